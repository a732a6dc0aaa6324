// Une recherche de référence, écrite pas à pas d'après l'algorithme avec les
// opérations du moteur lui-même (genere_coups, ordonne_tueurs, joue_coup,
// annule_coup, maj_tueurs, evalue…), et la comparaison, champ par champ, de
// ce que la recherche rapide laisse avec ce qu'elle laisse.
#pragma once

#include "moteur.h"

#include <gtest/gtest.h>

#include <string>

namespace reference {

// cherche, coup par coup sur le plateau du moteur.
int32_t cherche(TMoteur &m, int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                int32_t passe);

// L'approfondissement sans pendule, itérations 1 à prof_max, sur deux moteurs
// posés sur la même position : rapide (cherche du moteur, copie donnée) et
// reference (cherche ci-dessus). Après chaque itération, compare le score,
// la variante entière, coups_racine, racine_triee, les tueurs, les nœuds et
// le plateau rendu ; le premier écart dit le champ, le demi-coup, la place et
// les deux valeurs.
::testing::AssertionResult compare(TMoteur &rapide, TMoteur &reference, const CopieRecherche *copie,
                                   const std::string &position, char camp, int prof_max);

} // namespace reference
