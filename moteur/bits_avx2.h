// Les coups légaux avec AVX2 : quatre directions par opération, pour la copie
// de la recherche choisie à l'exécution sur les processeurs qui l'ont. À
// n'inclure que dans une région compilée pour AVX2 (cible.h).
#pragma once

#include "bits.h"

#include <immintrin.h>

namespace bits_avx2 {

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

// Les rayons d'une case par quatre : les pas +1, +8, +7 et +9 sur le plateau,
// puis -8, -7 et -9 sur le plateau retourné de haut en bas, où ils montent
// aussi (+8, +9, +7) ; le pas -1 reste à part.
struct Rayons4 {
    alignas(32) uint64_t haut[64][4];
    alignas(32) uint64_t miroir[64][4];
};

constexpr Rayons4 construit_rayons4() {
    Rayons4 t{};
    for (int b = 0; b < 64; ++b) {
        const uint64_t *r = bits::T.rayon[b];
        t.haut[b][0] = r[0];
        t.haut[b][1] = r[2];
        t.haut[b][2] = r[4];
        t.haut[b][3] = r[6];
        t.miroir[b][0] = bits::miroir(r[3]);
        t.miroir[b][1] = bits::miroir(r[5]);
        t.miroir[b][2] = bits::miroir(r[7]);
    }
    return t;
}

inline constexpr Rayons4 R4 = construit_rayons4();

// Le plateau répété sur quatre voies, tel quel et retourné.
struct Plateau4 {
    uint64_t P, O;
    __m256i P4, O4, Pm4, Om4;
    Plateau4(uint64_t p, uint64_t o)
        : P(p), O(o), P4(_mm256_set1_epi64x(static_cast<long long>(p))),
          O4(_mm256_set1_epi64x(static_cast<long long>(o))),
          Pm4(_mm256_set1_epi64x(static_cast<long long>(bits::miroir(p)))),
          Om4(_mm256_set1_epi64x(static_cast<long long>(bits::miroir(o)))) {}
};

// bits::suite_montante sur quatre voies.
inline __m256i suites4(__m256i r, __m256i P4, __m256i O4) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i b = _mm256_andnot_si256(O4, r);
    const __m256i o = _mm256_and_si256(_mm256_and_si256(b, _mm256_sub_epi64(zero, b)), P4);
    const __m256i sous = _mm256_add_epi64(o, _mm256_set1_epi64x(-1));
    return _mm256_andnot_si256(_mm256_cmpeq_epi64(o, zero), _mm256_and_si256(sous, r));
}

// bits::retournes : les sept pas qui montent en deux calculs, les voies du
// plateau retourné remises à l'endroit (octets inversés dans chaque voie)
// avant de tout réunir, et le pas -1.
inline uint64_t retournes(int b, const Plateau4 &j) {
    const __m256i h =
        suites4(_mm256_load_si256(reinterpret_cast<const __m256i *>(R4.haut[b])), j.P4, j.O4);
    const __m256i m =
        suites4(_mm256_load_si256(reinterpret_cast<const __m256i *>(R4.miroir[b])), j.Pm4, j.Om4);
    const __m256i inverse = _mm256_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                            9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i t = _mm256_or_si256(h, _mm256_shuffle_epi8(m, inverse));
    __m128i x = _mm_or_si128(_mm256_castsi256_si128(t), _mm256_extracti128_si256(t, 1));
    x = _mm_or_si128(x, _mm_unpackhi_epi64(x, x));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(x)) |
           bits::suite_descendante(bits::T.rayon[b][1], j.P, j.O);
}

} // namespace bits_avx2
