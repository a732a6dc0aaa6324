// Les retournés par huit de la copie AVX-512 de la recherche, pour
// retournes_par_huit_test.cpp (ce fichier seul est compilé pour AVX-512).
#include "feuilles_avx512.h"

void retournes_par_huit(uint64_t P, uint64_t O, const int cases[8], uint64_t sortie[8]) {
    const feuilles_avx512::Plateau8 j(P, O);
    alignas(64) long long bits_cases[8];
    for (int k = 0; k < 8; ++k)
        bits_cases[k] = cases[k];
    const __m512i coups = _mm512_sllv_epi64(_mm512_set1_epi64(1), _mm512_load_si512(bits_cases));
    _mm512_storeu_si512(sortie, j.retournes(coups));
}
