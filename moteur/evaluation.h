// La formule de l'évaluation, partagée par evalue et par la recherche, qui
// l'applique aux statistiques qu'aurait une feuille sans y jouer le coup.
#pragma once

#include <cstdint>

// La phase de l'évaluation selon le nombre de cases vides : 0 (plateau
// plein) à 4 (début de partie).
inline int32_t phase_evaluation(int32_t vides) {
    return vides == 0 ? 0 : vides <= 10 ? 1 : vides <= 20 ? 2 : vides <= 24 ? 3 : 4;
}

// Score d'un camp c contre l'autre, o, sur les différences df = fo - fc
// (frontière), dn = no - nc (pions) et dp = pc - po (sommes positionnelles) ;
// la division tronque vers zéro, si bien que le score de l'autre camp est
// l'opposé. La recherche s'en sert telle quelle pour les feuilles, dont la
// phase est la même sous un nœud.
inline int32_t evalue_differences(int32_t phase, int32_t df, int32_t dn, int32_t dp) {
    switch (phase) {
    case 0:
        return -dn;
    case 1:
        return df;
    case 2:
        return dp / 3 + 3 * df + dn;
    case 3:
        return dp / 3 + 10 * df + 5 * dn;
    default:
        return 8 * df + dp / 4 + 8 * dn;
    }
}

// Score du point de vue des Blancs, en cinq phases selon le nombre de cases
// vides. f : frontière, n : pions, p : sommes positionnelles ; w blanc, b noir.
inline int32_t evalue_blanc(int32_t fw, int32_t fb, int32_t nw, int32_t nb, int32_t pw,
                            int32_t pb) {
    return evalue_differences(phase_evaluation(64 - nw - nb), fb - fw, nb - nw, pw - pb);
}
