// Le protocole GTP, dans le dialecte que parlent Quarry et gtp-rhino pour
// l'Othello : couleurs black/white (b/w), cases a1…h8, passe « pass ».
#pragma once

#include "partie.h"

#include <cstdio>

// Répond aux commandes de l'entrée jusqu'à quit ou la fin de l'entrée ;
// rend le code de sortie du programme (0).
int boucle_gtp(Partie &partie, std::FILE *entree, std::FILE *sortie);

// Le niveau (secondes par coup) le plus fort qui tient dans un temps par coup.
int niveau_pour(double secondes_par_coup);
