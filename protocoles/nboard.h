// Le protocole NBoard, version 2 : le programme du plateau envoie la partie
// (set game, en GGF) et les coups ; le moteur propose ses coups (go) et ses
// analyses (hint). Un ping (ou go, ou quit) reçu pendant la réflexion
// l'arrête aussitôt : le coup donné est celui de la dernière itération
// achevée, puis la ligne est traitée.
#pragma once

#include "partie.h"

#include <cstdio>
#include <string>

// Lit l'entrée dans un second fil, pour voir un ping pendant la réflexion ;
// rend le code de sortie du programme (0) après quit ou la fin de l'entrée,
// le fil de lecture fini.
int boucle_nboard(Partie &partie, std::FILE *entree, std::FILE *sortie);

// Pose la partie GGF (position de départ BO[…] et coups B[…]/W[…]) ; rend
// un message d'erreur, et la partie intacte, si elle n'est pas lisible ou si
// un coup n'est pas légal.
std::string pose_ggf(Partie &partie, const std::string &ggf);
