// La formule de l'évaluation, partagée par evalue et par la recherche, qui
// l'applique aux statistiques qu'aurait une feuille sans y jouer le coup.
#pragma once

#include <cstdint>

// Score du point de vue des Blancs, en cinq phases selon le nombre de cases
// vides ; la division tronque vers zéro. f : frontière, n : pions, p : sommes
// positionnelles ; w blanc, b noir.
inline int32_t evalue_blanc(int32_t fw, int32_t fb, int32_t nw, int32_t nb, int32_t pw,
                            int32_t pb) {
    const int32_t vides = 64 - nw - nb;
    if (vides == 0) return nw - nb;
    if (vides <= 10) return fb - fw;
    if (vides <= 20) return (pw - pb) / 3 + 3 * (fb - fw) + (nb - nw);
    if (vides <= 24) return (pw - pb) / 3 + 10 * (fb - fw) + 5 * (nb - nw);
    return 8 * (fb - fw) + (pw - pb) / 4 + 8 * (nb - nw);
}
