// La géométrie de la fenêtre principale, en pixels de la zone cliente, sans
// rien de Qt : la fenêtre la dessine, les tests de bout en bout la lisent ici
// (et outils/windows_jeu.sh, par sed : une constante par ligne).
#pragma once

// --- Géométrie du damier, en pixels de la zone cliente
constexpr int ORIGINE_X = 20; // coin haut gauche de A1
constexpr int ORIGINE_Y = 55;
constexpr int COTE_CASE = 46;
constexpr int NB_CASES = 8;                                  // par ligne et par colonne
constexpr int COTE_TERRAIN = COTE_CASE * NB_CASES;           // 368
constexpr int DROITE_TERRAIN = ORIGINE_X + COTE_TERRAIN - 1; // 387, dernier pixel de H
constexpr int BAS_TERRAIN = ORIGINE_Y + COTE_TERRAIN - 1;    // 422, dernier pixel de 8
// Coordonnées : lettres au-dessus des colonnes, chiffres à gauche des lignes.
constexpr int LETTRE_X = ORIGINE_X + 18;
constexpr int LETTRE_Y = 40;
constexpr int CHIFFRE_X = 5;
constexpr int CHIFFRE_Y = ORIGINE_Y + 14;
// Point rouge des cases jouables : 5 pixels, à 20 pixels du coin de la case.
constexpr int DECALAGE_POINT = 20;
constexpr int DIAMETRE_POINT = 5;

// Curseur du clavier : un cadre (couleur dans fmmain.h), en retrait du bord de la case.
constexpr int RETRAIT_CURSEUR = 2;
constexpr int EPAISSEUR_CURSEUR = 3;
