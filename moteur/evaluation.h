// L'évaluation, dite une fois avec les poids des cases (POIDS_CASES,
// moteur.h) : les phases et la formule de chaque phase. evalue et la
// recherche s'en servent telles quelles (la recherche les applique aux
// statistiques qu'aurait une feuille sans y jouer le coup) ; la copie AVX-512
// en dérive sa formule sur huit voies (feuilles_avx512.h). Espace sans nom :
// voir bits.h.
#pragma once

#include <cstdint>
#include <type_traits>

namespace {

// La phase de l'évaluation selon le nombre de cases vides : 0 (plateau
// plein) à 4 (début de partie).
inline int32_t phase_evaluation(int32_t vides) {
    return vides == 0 ? 0 : vides <= 10 ? 1 : vides <= 20 ? 2 : vides <= 24 ? 3 : 4;
}

// Le score d'une phase sur les différences df (frontière), dn (pions) et dp
// (sommes positionnelles) : frontiere × df + pions × dn + dp ÷ diviseur, la
// division tronquée vers zéro ; diviseur 0 : sans terme positionnel.
struct TermesPhase {
    int32_t frontiere, pions, diviseur;
};
constexpr int NB_PHASES = 5;
constexpr TermesPhase PHASES[NB_PHASES] = {
    {0, -1, 0}, // plateau plein : les pions seuls
    {1, 0, 0},  // 1 à 10 vides : la frontière seule
    {3, 1, 3},  // 11 à 20 vides
    {10, 5, 3}, // 21 à 24 vides
    {8, 8, 4},  // 25 vides et plus
};

// f(std::integral_constant<int, phase>) : chaque forme de la formule est
// compilée avec les termes de sa phase en constantes (multiplications et
// divisions par des constantes, sans table lue pendant la recherche).
template <class F> inline auto selon_phase(int32_t phase, F &&f) {
    static_assert(NB_PHASES == 5, "un cas par phase");
    switch (phase) {
    case 0:
        return f(std::integral_constant<int, 0>{});
    case 1:
        return f(std::integral_constant<int, 1>{});
    case 2:
        return f(std::integral_constant<int, 2>{});
    case 3:
        return f(std::integral_constant<int, 3>{});
    default:
        return f(std::integral_constant<int, 4>{});
    }
}

// Score d'un camp c contre l'autre, o, sur les différences df = fo - fc
// (frontière), dn = no - nc (pions) et dp = pc - po (sommes positionnelles) ;
// la division tronque vers zéro, si bien que le score de l'autre camp est
// l'opposé. La recherche s'en sert telle quelle pour les feuilles, dont la
// phase est la même sous un nœud.
inline int32_t evalue_differences(int32_t phase, int32_t df, int32_t dn, int32_t dp) {
    return selon_phase(phase, [&](auto p) {
        constexpr TermesPhase t = PHASES[decltype(p)::value];
        int32_t s = t.frontiere * df + t.pions * dn;
        if constexpr (t.diviseur != 0) s += dp / t.diviseur;
        return s;
    });
}

// Score du point de vue des Blancs. f : frontière, n : pions, p : sommes
// positionnelles ; w blanc, b noir.
inline int32_t evalue_blanc(int32_t fw, int32_t fb, int32_t nw, int32_t nb, int32_t pw,
                            int32_t pb) {
    return evalue_differences(phase_evaluation(64 - nw - nb), fb - fw, nb - nw, pw - pb);
}

} // namespace
