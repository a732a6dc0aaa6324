// Plateau en bits, tenu à côté de terrain (usage interne du moteur).
// La case de rangée r et de colonne col (0 à 7) est le bit 8 × r + col : l'ordre
// des bits est celui des indices de terrain, si bien qu'un parcours des bits
// par poids croissant rend les cases dans l'ordre de genere_coups.
#pragma once

#include "moteur.h"

#include <cstdint>
// Avec SSE2, des paires de mots de 64 bits ; sans SSE2, ou avec l'option
// TAVILO_PORTABLE de CMake (pour tester ce chemin sur x86-64), des mots seuls.
#if defined(__SSE2__) && !defined(TAVILO_PORTABLE)
#define TAVILO_SSE2 1
#include <emmintrin.h>
#endif

namespace bits {
// Chaque copie de la recherche compile ces fonctions avec ses propres jeux
// d'instructions : elles restent propres à chaque fichier (espace sans nom),
// pour que l'éditeur de liens ne donne pas à l'une la version d'une autre.
namespace {

constexpr int case_de_bit(int b) {
    return 10 + 9 * (b >> 3) + (b & 7);
}
constexpr bool sur_plateau(int i) {
    return i >= 10 && i <= 80 && i % 9 != 0;
}
constexpr int bit_de_case(int i) {
    return 8 * ((i - 10) / 9) + (i - 10) % 9;
}
constexpr uint64_t un(int b) {
    return uint64_t{1} << b;
}

// Les directions dans l'ordre de `directions` : (rangée, colonne) de chaque pas.
// Les pas pairs (+1, +9, +8, +10) vont vers les bits de poids fort, les
// impairs vers les bits de poids faible.
constexpr int DR[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int DC[8] = {1, -1, 0, 0, -1, 1, 1, -1};

// Le plateau retourné de haut en bas (rangée r vers 7 - r) : l'ordre des
// octets inversé. Les pas -9, -8 et -7 y deviennent +7, +8 et +9 : vers les
// bits forts, comme les pas +8, +9 et +10 de terrain.
constexpr uint64_t miroir(uint64_t x) {
    return __builtin_bswap64(x);
}
constexpr int MIROIR_BIT = 56; // bit q du plateau retourné : q ^ 56 sur le plateau

struct Tables {
    uint64_t rayon[64][8]; // cases parcourues depuis une case, dans chaque direction
    // Les rayons des six pas verticaux et diagonaux par paires : (+9, -9),
    // (+8, -10), (+10, -8) en pas de terrain, le second sur le plateau retourné.
    alignas(16) uint64_t rayon_paires[64][6];
    uint64_t voisins[64]; // les voisins d'une case sur le plateau
    int32_t nb_voisins[64];
    uint8_t case_de[64]; // indice de terrain de chaque bit
    int8_t bit_de[91];   // bit de chaque indice de terrain, -1 au bord
    // Indices de terrain des voisins sur le plateau, complétés par des 0 : la
    // cellule 0, au bord, sert de voisin factice aux boucles de huit tours.
    int8_t voisins_case[91][8];
    uint64_t masque_case[91]; // le bit de chaque indice de terrain, 0 au bord
    // POIDS_CASES recopiés à la compilation : la recherche lit ainsi tout
    // depuis T (lus à part, une adresse de plus à tenir : signature -3 %).
    int32_t poids_bit[64];
};

// Les poids des cases qu'un coup peut retourner (pas les coins), en plans de
// bits, pour les sommer par comptes de bits (recherche) : le poids d'une case
// est BASE plus le coefficient de chaque plan qui la contient. Les plans se
// déduisent de POIDS_CASES ; un poids qui ne s'écrit pas ainsi arrête la
// compilation. Avec les poids de moteur.h : -150 = 20 - 170, et les sept
// autres valeurs, 20 à 36, sont 20 plus des sommes de 1, 5 et 10.
struct PlansPoids {
    static constexpr int32_t BASE = 20;
    static constexpr int NB = 4;
    static constexpr int32_t COEF[NB] = {-170, 1, 5, 10};
    uint64_t plan[NB];
};

constexpr int32_t somme_plans(int choix) { // choix : un bit par plan
    int32_t w = PlansPoids::BASE;
    for (int k = 0; k < PlansPoids::NB; ++k)
        if (choix >> k & 1) w += PlansPoids::COEF[k];
    return w;
}

constexpr PlansPoids construit_plans_poids() {
    PlansPoids t{};
    for (int b = 0; b < 64; ++b) {
        if (b == 0 || b == 7 || b == 56 || b == 63) continue; // coins
        int choix = 0;
        while (somme_plans(choix) != POIDS_CASES[b])
            if (++choix == 1 << PlansPoids::NB)
                throw "poids sans décomposition"; // à la compilation
        for (int k = 0; k < PlansPoids::NB; ++k)
            if (choix >> k & 1) t.plan[k] |= un(b);
    }
    return t;
}

constexpr PlansPoids PLANS_POIDS = construit_plans_poids();

// Les directions (indices dans `directions`) traitées par paires : la première
// sur le plateau, la seconde sur le plateau retourné de haut en bas.
constexpr int PAIRES[3][2] = {{2, 3}, {4, 7}, {6, 5}};

constexpr Tables construit() {
    Tables t{};
    for (int i = 0; i < 91; ++i) {
        t.bit_de[i] = sur_plateau(i) ? static_cast<int8_t>(bit_de_case(i)) : int8_t{-1};
        int n = 0;
        if (sur_plateau(i)) {
            const int r = (i - 10) / 9, col = (i - 10) % 9;
            for (int k = 0; k < 8; ++k) {
                const int r2 = r + DR[k], c2 = col + DC[k];
                if (r2 >= 0 && r2 < 8 && c2 >= 0 && c2 < 8)
                    t.voisins_case[i][n++] = static_cast<int8_t>(10 + 9 * r2 + c2);
            }
        }
        t.masque_case[i] = sur_plateau(i) ? un(bit_de_case(i)) : 0;
    }
    for (int b = 0; b < 64; ++b) {
        t.case_de[b] = static_cast<uint8_t>(case_de_bit(b));
        t.poids_bit[b] = POIDS_CASES[b];
        const int r = b >> 3, col = b & 7;
        for (int k = 0; k < 8; ++k) {
            uint64_t m = 0;
            for (int r2 = r + DR[k], c2 = col + DC[k]; r2 >= 0 && r2 < 8 && c2 >= 0 && c2 < 8;
                 r2 += DR[k], c2 += DC[k])
                m |= un(8 * r2 + c2);
            t.rayon[b][k] = m;
            if (r + DR[k] >= 0 && r + DR[k] < 8 && col + DC[k] >= 0 && col + DC[k] < 8) {
                t.voisins[b] |= un(8 * (r + DR[k]) + col + DC[k]);
                ++t.nb_voisins[b];
            }
        }
    }
    for (int b = 0; b < 64; ++b) {
        for (int k = 0; k < 3; ++k) {
            t.rayon_paires[b][2 * k] = t.rayon[b][PAIRES[k][0]];
            t.rayon_paires[b][2 * k + 1] = miroir(t.rayon[b][PAIRES[k][1]]);
        }
    }
    return t;
}

constexpr Tables T = construit();

inline int compte(uint64_t x) {
#if defined(__POPCNT__)
    return __builtin_popcountll(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

inline int premier(uint64_t x) {
    return __builtin_ctzll(x);
} // x non nul
inline int dernier(uint64_t x) {
    return 63 - __builtin_clzll(x);
} // x non nul

// Les bits de x par rangs croissants.
inline void rangs(uint64_t x, uint8_t *ordre) {
    for (; x; x &= x - 1)
        *ordre++ = static_cast<uint8_t>(premier(x));
}

// Pions de O retournés dans une direction de rayon r, selon le sens du pas :
// la suite de O depuis la case, si la première case qui n'est pas à O est à P.
// Sans branche : le résultat dépend des données et se prédit mal.
inline uint64_t suite_montante(uint64_t r, uint64_t P, uint64_t O) {
    const uint64_t b = r & ~O;
    const uint64_t o = b & (0 - b) & P; // la case qui ferme la suite, ou 0
    const uint64_t sous = o - 1;        // o nul : tous les bits, le 63e compris
    return sous & r & ~static_cast<uint64_t>(static_cast<int64_t>(sous) >> 63);
}

inline uint64_t suite_descendante(uint64_t r, uint64_t P, uint64_t O) {
    const uint64_t b = r & ~O;
    const uint64_t o = un(dernier(b | 1)) & P & r; // b vide : bit 0, hors du rayon ou à O
    return r & ~((o << 1) - 1);                    // o nul : rien
}
inline uint64_t suite(int k, uint64_t r, uint64_t P, uint64_t O) {
    return (k & 1) ? suite_descendante(r, P, O) : suite_montante(r, P, O);
}

// Tous les pions que P posé sur le bit b retourne (la case b n'est pas regardée).
inline uint64_t retournes(int b, uint64_t P, uint64_t O) {
    const uint64_t *r = T.rayon[b];
    return suite_montante(r[0], P, O) | suite_descendante(r[1], P, O) | suite_montante(r[2], P, O) |
           suite_descendante(r[3], P, O) | suite_montante(r[4], P, O) |
           suite_descendante(r[5], P, O) | suite_montante(r[6], P, O) |
           suite_descendante(r[7], P, O);
}

// Les pas horizontaux, +1 et -1, sur le plateau lui-même.
inline uint64_t suites_horizontales(int b, uint64_t P, uint64_t O) {
    return suite_montante(T.rayon[b][0], P, O) | suite_descendante(T.rayon[b][1], P, O);
}

#if defined(TAVILO_SSE2)
// Deux voies de 64 bits : (P, P retourné), (O, O retourné). Les six pas
// verticaux et diagonaux s'y calculent par paires, trois calculs pour six
// directions ; les deux pas horizontaux restent sur le plateau.
struct Plateau2 {
    uint64_t P, O;
    __m128i P2, O2;
    Plateau2(uint64_t p, uint64_t o)
        : P(p), O(o),
          P2(_mm_set_epi64x(static_cast<long long>(miroir(p)), static_cast<long long>(p))),
          O2(_mm_set_epi64x(static_cast<long long>(miroir(o)), static_cast<long long>(o))) {}
};

// suite_montante sur les deux voies.
inline __m128i suites2(__m128i r, const Plateau2 &j) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i b = _mm_andnot_si128(j.O2, r);
    const __m128i o = _mm_and_si128(_mm_and_si128(b, _mm_sub_epi64(zero, b)), j.P2);
    const __m128i sous = _mm_sub_epi64(o, _mm_set1_epi64x(1));
    const __m128i nul = _mm_sub_epi64(zero, _mm_srli_epi64(sous, 63)); // o nul : tout à 1
    return _mm_andnot_si128(nul, _mm_and_si128(sous, r));
}

inline uint64_t voie0(__m128i x) {
    return static_cast<uint64_t>(_mm_cvtsi128_si64(x));
}
inline uint64_t voie1(__m128i x) {
    return voie0(_mm_unpackhi_epi64(x, x));
}

// Les retournés des six pas par paires, réunis sur deux voies.
inline __m128i suites_paires(int b, const Plateau2 &j) {
    const __m128i *r = reinterpret_cast<const __m128i *>(T.rayon_paires[b]);
    return _mm_or_si128(
        _mm_or_si128(suites2(_mm_load_si128(r), j), suites2(_mm_load_si128(r + 1), j)),
        suites2(_mm_load_si128(r + 2), j));
}

// Tous les retournés, sur le plateau.
inline uint64_t retournes(int b, const Plateau2 &j) {
    const __m128i f = suites_paires(b, j);
    return voie0(f) | miroir(voie1(f)) | suites_horizontales(b, j.P, j.O);
}

inline int compte2(__m128i x) {
    const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0F);
    x = _mm_sub_epi64(x, _mm_and_si128(_mm_srli_epi64(x, 1), m1));
    x = _mm_add_epi64(_mm_and_si128(x, m2), _mm_and_si128(_mm_srli_epi64(x, 2), m2));
    x = _mm_and_si128(_mm_add_epi64(x, _mm_srli_epi64(x, 4)), m4);
    x = _mm_sad_epu8(x, _mm_setzero_si128()); // somme des octets de chaque voie
    return _mm_cvtsi128_si32(_mm_add_epi64(x, _mm_unpackhi_epi64(x, x)));
}

// Nombre de pions retournés.
inline int32_t nb_retournes(int b, const Plateau2 &j) {
    const __m128i h = _mm_cvtsi64_si128(static_cast<long long>(suites_horizontales(b, j.P, j.O)));
    return compte2(_mm_or_si128(suites_paires(b, j), h));
}

// Cases vides où P retourne au moins un pion : dans chaque direction, une suite
// de O partie d'un pion de P et prolongée jusqu'à une case vide.
inline uint64_t mobilite(uint64_t P, uint64_t O) {
    const Plateau2 j(P, O);
    const __m128i Oh = _mm_and_si128(j.O2, _mm_set1_epi8(0x7E)); // sans les colonnes A et H
    __m128i m = _mm_setzero_si128(), t;
    // Une suite de un ou deux pions, puis de quatre, puis de six : le masque
    // décalé une fois sert aux pas doubles (deux cases de O à la suite).
#define TAVILO_SUITE(masque, n)                                                                    \
    t = _mm_and_si128(masque, _mm_slli_epi64(j.P2, n));                                            \
    t = _mm_or_si128(t, _mm_and_si128(masque, _mm_slli_epi64(t, n)));                              \
    double_ = _mm_and_si128(masque, _mm_slli_epi64(masque, n));                                    \
    t = _mm_or_si128(t, _mm_and_si128(double_, _mm_slli_epi64(t, 2 * n)));                         \
    t = _mm_or_si128(t, _mm_and_si128(double_, _mm_slli_epi64(t, 2 * n)));                         \
    m = _mm_or_si128(m, _mm_slli_epi64(t, n));
    __m128i double_;
    TAVILO_SUITE(j.O2, 8)
    TAVILO_SUITE(Oh, 7)
    TAVILO_SUITE(Oh, 9)
#undef TAVILO_SUITE
    const uint64_t Oh1 = O & 0x7E7E7E7E7E7E7E7EULL;
    const uint64_t Og = Oh1 & (Oh1 << 1), Od = Oh1 & (Oh1 >> 1);
    uint64_t g = Oh1 & (P << 1), d = Oh1 & (P >> 1);
    g |= Oh1 & (g << 1);
    d |= Oh1 & (d >> 1);
    for (int k = 0; k < 2; ++k) {
        g |= Og & (g << 2);
        d |= Od & (d >> 2);
    }
    return (voie0(m) | miroir(voie1(m)) | (g << 1) | (d >> 1)) & ~(P | O);
}
#else
struct Plateau2 {
    uint64_t P, O;
    Plateau2(uint64_t p, uint64_t o) : P(p), O(o) {}
};
inline uint64_t retournes(int b, const Plateau2 &j) {
    return retournes(b, j.P, j.O);
}
inline int32_t nb_retournes(int b, const Plateau2 &j) {
    return compte(retournes(b, j.P, j.O));
}

// Cases vides où P retourne au moins un pion : dans chaque direction, une suite
// de O partie d'un pion de P et prolongée jusqu'à une case vide. Pas de 1, 8,
// 7 et 9, vers les bits forts puis vers les bits faibles.
inline uint64_t mobilite(uint64_t P, uint64_t O) {
    const uint64_t Oh = O & 0x7E7E7E7E7E7E7E7EULL; // sans les colonnes A et H
    const int pas[4] = {1, 8, 7, 9};
    const uint64_t masque[4] = {Oh, O, Oh, Oh};
    uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
        const int n = pas[k];
        uint64_t g = masque[k] & (P << n), d = masque[k] & (P >> n);
        for (int i = 0; i < 5; ++i) {
            g |= masque[k] & (g << n);
            d |= masque[k] & (d >> n);
        }
        m |= (g << n) | (d >> n);
    }
    return m & ~(P | O);
}
#endif

inline int32_t nb_retournes(int b, uint64_t P, uint64_t O) {
    return nb_retournes(b, Plateau2(P, O));
}

// La liste des coups de P par cases croissantes, chacun avec le nombre de pions
// qu'il retourne (genere_coups), legaux étant mobilite(P, O).
inline int32_t genere(Coup *liste, uint64_t P, uint64_t O, uint64_t legaux) {
    const Plateau2 j(P, O);
    int32_t nb = 0;
    for (; legaux && nb < NB_COUPS_MAX; legaux &= legaux - 1, ++nb) {
        const int b = premier(legaux);
        liste[nb].ncase = T.case_de[b];
        liste[nb].valeur = nb_retournes(b, j);
    }
    return nb;
}

// Parcourt les pions que P posé sur le bit b retourne, dans l'ordre de
// joue_coup : direction par direction, chaque suite de son bout vers la case.
// Rend l'ensemble des retournés.
template <class F> inline uint64_t parcourt_retournes(int b, uint64_t P, uint64_t O, F &&f) {
    // Pour chaque direction : ses retournés, le plateau où ils sont pris
    // (bit q ou q ^ 56) et le sens du parcours. Le bout d'une suite est son
    // bit le plus fort, sauf pour le pas -1 sur le plateau lui-même.
    uint64_t suites[8];
#if defined(TAVILO_SSE2)
    const Plateau2 j(P, O);
    const __m128i *r = reinterpret_cast<const __m128i *>(T.rayon_paires[b]);
    alignas(16) uint64_t paires[6];
    for (int k = 0; k < 3; ++k)
        _mm_store_si128(reinterpret_cast<__m128i *>(paires) + k, suites2(_mm_load_si128(r + k), j));
    suites[0] = suite_montante(T.rayon[b][0], P, O);
    suites[1] = suite_descendante(T.rayon[b][1], P, O);
    for (int k = 0; k < 3; ++k) {
        suites[PAIRES[k][0]] = paires[2 * k];
        suites[PAIRES[k][1]] = paires[2 * k + 1];
    }
    constexpr int retourne[8] = {0, 0, 0, MIROIR_BIT, 0, MIROIR_BIT, 0, MIROIR_BIT};
    constexpr unsigned montants = 0xFD; // tous sauf le pas -1
#else
    for (int k = 0; k < 8; ++k)
        suites[k] = suite(k, T.rayon[b][k], P, O);
    constexpr int retourne[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    constexpr unsigned montants = 0x55; // les pas pairs
#endif
    unsigned directions_pleines = 0;
    for (int k = 0; k < 8; ++k)
        directions_pleines |= unsigned{suites[k] != 0} << k;
    uint64_t tous = 0;
    for (; directions_pleines; directions_pleines &= directions_pleines - 1) {
        const int k = premier(directions_pleines);
        const bool du_haut = (montants >> k) & 1;
        uint64_t x = suites[k];
        do {
            const int q = du_haut ? dernier(x) : premier(x);
            x ^= un(q);
            const int vrai = q ^ retourne[k];
            tous |= un(vrai);
            f(T.case_de[vrai]);
        } while (x);
    }
    return tous;
}

} // namespace
} // namespace bits
