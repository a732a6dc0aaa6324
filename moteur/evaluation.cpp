// Évaluation statique en cinq phases selon le nombre de cases vides.
// Elle ne lit que les statistiques courantes : coût constant.
#include "evaluation.h"
#include "moteur.h"

int32_t TMoteur::evalue(int32_t couleur) const {
    const int32_t s = evalue_blanc(bilan[BLANC], bilan[NOIR], bilan[3 + BLANC], bilan[3 + NOIR],
                                   bilan[6 + BLANC], bilan[6 + NOIR]);
    return couleur == BLANC ? s : -s;
}
