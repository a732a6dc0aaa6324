// Évaluation statique en cinq phases selon le nombre de cases vides.
// Elle ne lit que les statistiques courantes : coût constant.
#include "evaluation.h"
#include "moteur.h"

int32_t TMoteur::evalue(int32_t couleur) const {
    const int32_t s =
        evalue_blanc(bilan[FRONTIERE + BLANC], bilan[FRONTIERE + NOIR], bilan[PIONS + BLANC],
                     bilan[PIONS + NOIR], bilan[POSITIONS + BLANC], bilan[POSITIONS + NOIR]);
    return couleur == BLANC ? s : -s;
}
