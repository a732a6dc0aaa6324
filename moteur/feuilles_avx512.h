// Les feuilles d'un nœud de profondeur 1 notées huit à la fois avec AVX-512 :
// une voie par coup, retournements, sommes et note calculés pour tous ; et les
// coups légaux, quatre directions à la fois. Pour
// la copie AVX-512 de la recherche (recherche_avx512.cpp, compilé pour ce jeu
// d'instructions). Espace sans nom : voir bits.h.
#pragma once

#include "recherche.h"

#include <immintrin.h>

namespace feuilles_avx512 {
namespace {

// Les poids positionnels en mots de 16 bits, pour vpermi2w.
struct TablePoids {
    alignas(64) int16_t w[64];
};
constexpr TablePoids construit_table_poids() {
    TablePoids t{};
    for (int b = 0; b < 64; ++b) {
        t.w[b] = static_cast<int16_t>(POIDS_CASES[b]);
        if (t.w[b] != POIDS_CASES[b]) throw "poids hors de 16 bits"; // à la compilation
    }
    return t;
}
constexpr TablePoids TP = construit_table_poids();

// Pour chaque direction, un pas et le masque des pions de O qu'une suite peut
// traverser (sans les colonnes A et H hors de la verticale), et ce masque
// doublé (deux pions de O à la suite) pour les pas de deux.
template <int PAS, bool MONTE> inline __m512i decale(__m512i x) {
    return MONTE ? _mm512_slli_epi64(x, PAS) : _mm512_srli_epi64(x, PAS);
}

template <int PAS, bool MONTE>
inline __m512i suite8(__m512i coups, __m512i M, __m512i M2, __m512i P, __m512i f) {
    // t | (M & y) : la table de vpternlog pour (A, B, C) = (t, M, y) est 0xF8.
    // (Les pas sont nommés avant l'appel : chez Clang, l'intrinsèque est une
    // macro, qui lirait la virgule du modèle comme un séparateur.)
    __m512i t = _mm512_and_si512(M, decale<PAS, MONTE>(coups));
    __m512i d = decale<PAS, MONTE>(t);
    t = _mm512_ternarylogic_epi64(t, M, d, 0xF8);
    d = decale<2 * PAS, MONTE>(t);
    t = _mm512_ternarylogic_epi64(t, M2, d, 0xF8);
    d = decale<2 * PAS, MONTE>(t);
    t = _mm512_ternarylogic_epi64(t, M2, d, 0xF8);
    const __mmask8 fermee = _mm512_test_epi64_mask(decale<PAS, MONTE>(t), P);
    return _mm512_mask_or_epi64(f, fermee, f, t);
}

// Les retournés de chaque voie (coups : un bit par voie).
struct Plateau8 {
    __m512i P, Mh, Mv;
    __m512i M2[8];
    explicit Plateau8(uint64_t p, uint64_t o) {
        const uint64_t oh = o & 0x7E7E7E7E7E7E7E7EULL;
        P = _mm512_set1_epi64(static_cast<long long>(p));
        Mh = _mm512_set1_epi64(static_cast<long long>(oh));
        Mv = _mm512_set1_epi64(static_cast<long long>(o));
        const uint64_t d[8] = {oh & (oh << 1), oh & (oh >> 1), o & (o << 8),   o & (o >> 8),
                               oh & (oh << 7), oh & (oh >> 7), oh & (oh << 9), oh & (oh >> 9)};
        for (int k = 0; k < 8; ++k)
            M2[k] = _mm512_set1_epi64(static_cast<long long>(d[k]));
    }
    __m512i retournes(__m512i coups) const {
        __m512i f = _mm512_setzero_si512();
        f = suite8<1, true>(coups, Mh, M2[0], P, f);
        f = suite8<1, false>(coups, Mh, M2[1], P, f);
        f = suite8<8, true>(coups, Mv, M2[2], P, f);
        f = suite8<8, false>(coups, Mv, M2[3], P, f);
        f = suite8<7, true>(coups, Mh, M2[4], P, f);
        f = suite8<7, false>(coups, Mh, M2[5], P, f);
        f = suite8<9, true>(coups, Mh, M2[6], P, f);
        f = suite8<9, false>(coups, Mh, M2[7], P, f);
        return f;
    }
};

// bits::mobilite sur quatre voies : pas de 1, 8, 7 et 9, vers les bits forts
// puis vers les bits faibles ; suites d'un ou deux pions, puis de quatre, puis
// de six.
inline uint64_t mobilite(uint64_t P, uint64_t O) {
    const long long sans_bords = 0x7E7E7E7E7E7E7E7ELL; // sans les colonnes A et H
    const __m256i P4 = _mm256_set1_epi64x(static_cast<long long>(P));
    const __m256i M = _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(O)),
                                       _mm256_set_epi64x(sans_bords, sans_bords, -1, sans_bords));
    const __m256i pas = _mm256_set_epi64x(9, 7, 8, 1), pas2 = _mm256_add_epi64(pas, pas);
    const __m256i M2g = _mm256_and_si256(M, _mm256_sllv_epi64(M, pas));
    const __m256i M2d = _mm256_and_si256(M, _mm256_srlv_epi64(M, pas));
    __m256i g = _mm256_and_si256(M, _mm256_sllv_epi64(P4, pas));
    __m256i d = _mm256_and_si256(M, _mm256_srlv_epi64(P4, pas));
    g = _mm256_or_si256(g, _mm256_and_si256(M, _mm256_sllv_epi64(g, pas)));
    d = _mm256_or_si256(d, _mm256_and_si256(M, _mm256_srlv_epi64(d, pas)));
    for (int k = 0; k < 2; ++k) {
        g = _mm256_or_si256(g, _mm256_and_si256(M2g, _mm256_sllv_epi64(g, pas2)));
        d = _mm256_or_si256(d, _mm256_and_si256(M2d, _mm256_srlv_epi64(d, pas2)));
    }
    const __m256i m = _mm256_or_si256(_mm256_sllv_epi64(g, pas), _mm256_srlv_epi64(d, pas));
    __m128i x = _mm_or_si128(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
    x = _mm_or_si128(x, _mm_unpackhi_epi64(x, x));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(x)) & ~(P | O);
}

// bits::rangs d'un coup : les octets 0 à 63 des places des bits de x, tassés.
inline void rangs(uint64_t x, uint8_t *ordre) {
    const __m512i tous = _mm512_set_epi8(
        63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41,
        40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18,
        17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    _mm512_storeu_si512(ordre, _mm512_maskz_compress_epi8(x, tous));
}

inline __m512i compte(__m512i x) {
    return _mm512_popcnt_epi64(x);
}
inline __m512i et(__m512i x, uint64_t m) {
    return _mm512_and_si512(x, _mm512_set1_epi64(static_cast<long long>(m)));
}

// x × c, c constant une fois mis en ligne (le compilateur en fait des décalages
// quand il le peut).
inline __m512i fois(__m512i x, int32_t c) {
    return _mm512_mullo_epi64(x, _mm512_set1_epi64(c));
}

// Division tronquée vers zéro de petites valeurs (32 bits signés), pour les
// diviseurs des phases (PHASES, evaluation.h).
template <int32_t D> inline __m512i divise(__m512i x) {
    static_assert(D == 3 || D == 4, "division sur huit voies écrite pour 3 et 4 seulement");
    if constexpr (D == 3) {
        const __m512i q = _mm512_srai_epi64(_mm512_mul_epi32(x, _mm512_set1_epi64(0x55555556)), 32);
        return _mm512_sub_epi64(q, _mm512_srai_epi64(x, 63));
    } else {
        const __m512i r = _mm512_and_si512(_mm512_srai_epi64(x, 63), _mm512_set1_epi64(3));
        return _mm512_srai_epi64(_mm512_add_epi64(x, r), 2);
    }
}

// Notes et nombres de retournés des coups des voies (bits b).
inline void note8(const Position &v, const Plateau8 &j, __m512i b, __m512i *note, __m512i *nb_ret) {
    const __m512i coups = _mm512_sllv_epi64(_mm512_set1_epi64(1), b);
    const __m512i f = j.retournes(coups);
    const __m512i n = compte(f);
    const uint64_t *vides = v.vides;
    __m512i F =
        _mm512_add_epi64(compte(et(f, vides[0])), _mm512_slli_epi64(compte(et(f, vides[1])), 1));
    F = _mm512_add_epi64(F, _mm512_slli_epi64(compte(et(f, vides[2])), 2));
    F = _mm512_add_epi64(F, _mm512_slli_epi64(compte(et(f, vides[3])), 3));
    using bits::PlansPoids;
    __m512i W = fois(n, PlansPoids::BASE);
    for (int k = 0; k < PlansPoids::NB; ++k)
        W = _mm512_add_epi64(W,
                             fois(compte(et(f, bits::PLANS_POIDS.plan[k])), PlansPoids::COEF[k]));
    // Les voisins de la case : sa colonne et ses deux voisines, sur trois rangées.
    const __m512i ligne =
        _mm512_ternarylogic_epi64(coups, et(_mm512_slli_epi64(coups, 1), 0xFEFEFEFEFEFEFEFEULL),
                                  et(_mm512_srli_epi64(coups, 1), 0x7F7F7F7F7F7F7F7FULL), 0xFE);
    const __m512i voisins =
        _mm512_andnot_si512(coups, _mm512_ternarylogic_epi64(ligne, _mm512_slli_epi64(ligne, 8),
                                                             _mm512_srli_epi64(ligne, 8), 0xFE));
    const __m512i chez_c = compte(_mm512_and_si512(
        voisins, _mm512_or_si512(f, _mm512_set1_epi64(static_cast<long long>(v.P)))));
    const __m512i nbv = compte(voisins);
    // Le poids de la case : le mot b de la table, dans le mot bas de la voie.
    const __m512i t0 = _mm512_load_si512(TP.w), t1 = _mm512_load_si512(TP.w + 32);
    const __m512i pb =
        _mm512_srai_epi64(_mm512_slli_epi64(_mm512_permutex2var_epi16(t0, b, t1), 48), 48);

    const __m512i df = _mm512_sub_epi64(
        _mm512_add_epi64(_mm512_set1_epi64(v.fo - v.fc), _mm512_slli_epi64(chez_c, 1)),
        _mm512_add_epi64(_mm512_slli_epi64(F, 1), nbv));
    const __m512i dn =
        _mm512_sub_epi64(_mm512_set1_epi64(v.no - v.nc - 1), _mm512_slli_epi64(n, 1));
    const __m512i dp = _mm512_add_epi64(_mm512_add_epi64(_mm512_set1_epi64(v.pc - v.po), pb),
                                        _mm512_slli_epi64(W, 1));
    *note = selon_phase(phase_evaluation(63 - v.nc - v.no), [&](auto p) {
        constexpr TermesPhase t = PHASES[decltype(p)::value];
        const __m512i s = _mm512_add_epi64(fois(df, t.frontiere), fois(dn, t.pions));
        if constexpr (t.diviseur != 0) return _mm512_add_epi64(s, divise<t.diviseur>(dp));
        return s;
    });
    *nb_ret = n;
}

inline int32_t voie(__m512i x, int32_t k) {
    return static_cast<int32_t>(_mm_cvtsi128_si64(
        _mm512_castsi512_si128(_mm512_permutexvar_epi64(_mm512_set1_epi64(k), x))));
}

// Recherche::suivantes, huit feuilles à la fois : la coupure et le meilleur
// coup de chaque lot se lisent sur des masques, sans branche par feuille.
inline Suite suivantes(const Position &v, const uint8_t *ordre, int32_t nb, int32_t meilleur,
                       int32_t beta) {
    const Plateau8 j(v.P, v.O);
    Suite r{nb, meilleur, 0, 0, false};
    const __m512i vbeta = _mm512_set1_epi64(beta);
    for (int32_t debut = 1; debut < nb; debut += 8) {
        const int32_t lot = nb - debut < 8 ? nb - debut : 8;
        const __mmask8 valides = static_cast<__mmask8>((1u << lot) - 1);
        const __m512i b =
            _mm512_maskz_cvtepu8_epi64(valides, _mm_maskz_loadu_epi8(valides, ordre + debut));
        __m512i note, n;
        note8(v, j, b, &note, &n);
        const __mmask8 hautes = _mm512_mask_cmpge_epi64_mask(valides, note, vbeta);
        if (hautes) { // au-dessus de tout ce qui précède : le meilleur
            const int32_t k = __builtin_ctz(hautes);
            r.essayees = debut + k + 1;
            r.meilleur = voie(note, k);
            r.rang = debut + k;
            r.n = voie(n, k);
            r.coupe = true;
            return r;
        }
        const int64_t haut = _mm512_mask_reduce_max_epi64(valides, note);
        if (haut > r.meilleur) {
            const int32_t k =
                __builtin_ctz(_mm512_mask_cmpeq_epi64_mask(valides, note, _mm512_set1_epi64(haut)));
            r.meilleur = static_cast<int32_t>(haut);
            r.rang = debut + k;
            r.n = voie(n, k);
        }
    }
    return r;
}

} // namespace
} // namespace feuilles_avx512
