// Comparaison du score de la racine avec le négamax du modèle, sur des
// positions tirées de parties au hasard à graines fixes.
#pragma once

#include "modele.h"
#include "moteur.h"

namespace differentiel {

// Profondeurs 1 à prof_max par l'approfondissement réel, sur une position ;
// vérifie aussi la ligne et que la position revient intacte.
void compare(TMoteur &m, const modele::Grille &p, int trait, int prof_max);
// nb positions de toutes les étapes (graines graine, graine + 1, …).
void profondeurs(unsigned graine, int nb, int prof_max);
// nb positions de 1 à 10 cases vides, cherchées jusqu'au bout.
void fins(unsigned graine, int nb);

} // namespace differentiel
