// Évaluation statique en cinq phases selon le nombre de cases vides.
// Elle ne lit que les statistiques courantes : coût constant.
#include "moteur.h"

int32_t TMoteur::evalue(int32_t couleur) const {
    const int32_t fw = bilan[BLANC], fb = bilan[NOIR];
    const int32_t nw = bilan[3 + BLANC], nb = bilan[3 + NOIR];
    const int32_t pw = bilan[6 + BLANC], pb = bilan[6 + NOIR];
    const int32_t vides = 64 - nw - nb;
    int32_t s; // du point de vue des Blancs ; la division tronque vers zéro
    if (vides == 0)
        s = nw - nb;
    else if (vides <= 10)
        s = fb - fw;
    else if (vides <= 20)
        s = (pw - pb) / 3 + 3 * (fb - fw) + (nb - nw);
    else if (vides <= 24)
        s = (pw - pb) / 3 + 10 * (fb - fw) + 5 * (nb - nw);
    else
        s = 8 * (fb - fw) + (pw - pb) / 4 + 8 * (nb - nw);
    return couleur == BLANC ? s : -s;
}
