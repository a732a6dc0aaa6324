// Les coups légaux avec AVX2 : quatre directions par opération, pour les
// copies de la recherche compilées pour AVX2. Espace sans nom : voir bits.h.
#pragma once

#include "bits.h"

#include <immintrin.h>

namespace bits_avx2 {
namespace {

// bits::mobilite : dans chaque direction, une suite de O partie d'un pion de P
// et prolongée jusqu'à une case vide. Voies : pas de 1, 8, 7 et 9, vers les
// bits forts puis vers les bits faibles ; suites d'un ou deux pions, puis de
// quatre, puis de six.
inline uint64_t mobilite(uint64_t P, uint64_t O) {
    const long long sans_bords = 0x7E7E7E7E7E7E7E7ELL; // sans les colonnes A et H
    const __m256i P4 = _mm256_set1_epi64x(static_cast<long long>(P));
    const __m256i M = _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(O)),
                                       _mm256_set_epi64x(sans_bords, sans_bords, -1, sans_bords));
    const __m256i pas = _mm256_set_epi64x(9, 7, 8, 1);
    const __m256i pas2 = _mm256_add_epi64(pas, pas);

    __m256i t = _mm256_and_si256(M, _mm256_sllv_epi64(P4, pas));
    t = _mm256_or_si256(t, _mm256_and_si256(M, _mm256_sllv_epi64(t, pas)));
    __m256i double_ = _mm256_and_si256(M, _mm256_sllv_epi64(M, pas));
    t = _mm256_or_si256(t, _mm256_and_si256(double_, _mm256_sllv_epi64(t, pas2)));
    t = _mm256_or_si256(t, _mm256_and_si256(double_, _mm256_sllv_epi64(t, pas2)));
    __m256i m = _mm256_sllv_epi64(t, pas);

    t = _mm256_and_si256(M, _mm256_srlv_epi64(P4, pas));
    t = _mm256_or_si256(t, _mm256_and_si256(M, _mm256_srlv_epi64(t, pas)));
    double_ = _mm256_and_si256(M, _mm256_srlv_epi64(M, pas));
    t = _mm256_or_si256(t, _mm256_and_si256(double_, _mm256_srlv_epi64(t, pas2)));
    t = _mm256_or_si256(t, _mm256_and_si256(double_, _mm256_srlv_epi64(t, pas2)));
    m = _mm256_or_si256(m, _mm256_srlv_epi64(t, pas));

    __m128i x = _mm_or_si128(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
    x = _mm_or_si128(x, _mm_unpackhi_epi64(x, x));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(x)) & ~(P | O);
}

} // namespace
} // namespace bits_avx2
