// Les notes des feuilles huit à la fois de la copie AVX-512 de la recherche,
// pour feuilles_test.cpp (ce fichier seul est compilé pour AVX-512).
#include "feuilles_avx512.h"

void notes_par_huit(const TMoteur &m, int couleur, const uint8_t *ordre, int nb, int32_t *notes,
                    int32_t *n) {
    const Position v = position(m, couleur);
    const feuilles_avx512::Plateau8 j(v.P, v.O);
    for (int debut = 0; debut < nb; debut += 8) {
        alignas(64) long long b[8], note[8], nr[8];
        for (int k = 0; k < 8; ++k) // au-delà de nb, des voies pour rien
            b[k] = debut + k < nb ? ordre[debut + k] : ordre[0];
        __m512i vn, vr;
        feuilles_avx512::note8(v, j, _mm512_load_si512(b), &vn, &vr);
        _mm512_store_si512(note, vn);
        _mm512_store_si512(nr, vr);
        for (int k = 0; k < 8 && debut + k < nb; ++k) {
            notes[debut + k] = static_cast<int32_t>(note[k]);
            n[debut + k] = static_cast<int32_t>(nr[k]);
        }
    }
}
