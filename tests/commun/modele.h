// Modèle de référence pour juger le moteur et la fenêtre : une grille 8 × 8
// parcourue par ligne et colonne, avec ses propres poids, son propre
// recomptage et un négamax sans élagage ni coups meurtriers. Il ne partage
// avec le moteur que la numérotation des cases (10 + 9 × ligne + colonne), le
// codage des couleurs et l'ordre des directions, qui font partie de ce que le
// moteur doit rendre.
#pragma once

#include "moteur.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace modele {

constexpr int VIDE_M = 0, BLANC_M = 1, NOIR_M = 2;

// Pas (ligne, colonne) des huit directions, dans l'ordre où le moteur les visite.
constexpr int DL[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int DC[8] = {1, -1, 0, 0, -1, 1, 1, -1};

// Poids positionnels, rangée 1 en haut, colonne A à gauche.
constexpr int POIDS[8][8] = {
    {400, -150, 20, 30, 30, 20, -150, 400},   {-150, -150, 21, 31, 31, 21, -150, -150},
    {20, 21, 25, 35, 35, 25, 21, 20},         {30, 31, 35, 36, 36, 35, 31, 30},
    {30, 31, 35, 36, 36, 35, 31, 30},         {20, 21, 25, 35, 35, 25, 21, 20},
    {-150, -150, 21, 31, 31, 21, -150, -150}, {400, -150, 20, 30, 30, 20, -150, 400},
};

inline int indice(int l, int c) {
    return 10 + 9 * l + c;
}
inline bool dedans(int l, int c) {
    return l >= 0 && l < 8 && c >= 0 && c < 8;
}

// "D3" -> 31
int indice_nom(const std::string &nom);

// Les six statistiques suivies par le moteur : frontière, pions, sommes
// positionnelles, pour le blanc puis le noir.
struct Stats {
    int frontiere[3] = {};
    int pions[3] = {};
    int positions[3] = {};
};

struct Grille {
    int g[8][8] = {};

    static Grille depart();
    // 64 caractères A1…H1, A2…H8 : X noir, O blanc, - vide.
    static Grille depuis_texte(const std::string &texte);
    // Position faite de jetons "D3O" (case puis couleur), séparés par des blancs.
    static Grille depuis_jetons(const std::string &jetons);
    static Grille depuis_moteur(const TMoteur &m);
    std::string texte() const;

    // Cases qu'un pion de c posé en (l, col) retournerait, direction par
    // direction, chaque suite de son bout vers la case jouée. Le contenu de la
    // case elle-même n'est pas regardé.
    std::vector<int> retournes(int l, int col, int c) const;
    // Coups légaux de c par indice croissant : (indice, pions retournés).
    std::vector<std::pair<int, int>> coups(int c) const;
    bool peut_jouer(int c) const { return !coups(c).empty(); }
    // Pose c sur la case d'indice s et retourne ; rend les cases retournées.
    std::vector<int> joue(int s, int c);

    int vides_autour(int l, int col) const;
    Stats stats() const;
    int pions(int c) const;
    int vides() const { return 64 - pions(BLANC_M) - pions(NOIR_M); }
};

// Évaluation recomptée depuis la grille, du point de vue de c.
int evalue(const Grille &g, int c);
// Score de fin de partie vu par celui qui a moi pions contre lui.
int score_fin(int moi, int lui);
// Valeur négamax exacte, mêmes règles de passe, de fin et de limite de demi-coups.
int negamax(const Grille &g, int ply, int prof, int c, bool passe);

// Position tirée au hasard : chaque case vide avec la probabilité 1 - densite,
// sinon noire ou blanche à parts égales.
Grille remplissage_aleatoire(std::mt19937 &rng, double densite);
// Position atteinte par nb coups légaux au hasard depuis le départ (passes
// comprises) ; s'arrête plus tôt si la partie finit.
Grille partie_aleatoire(std::mt19937 &rng, int nb, int *trait);
// Partie au hasard depuis le départ : joue au plus nb coups (les passes ne
// comptent pas), s'arrête si la partie finit. Rend la couleur au trait, qui
// peut n'avoir aucun coup.
Grille partie_au_hasard(std::mt19937 &rng, int nb, int *trait);

// Le moteur porte-t-il exactement la position de la grille, avec des
// voisins_vides et des statistiques égaux à un recomptage ?
::testing::AssertionResult conforme(const TMoteur &m, const Grille &g);

// Tout ce que reprendre un coup doit rétablir.
struct Etat {
    int8_t terrain[91];
    int32_t voisins_vides[91];
    int32_t bilan[6]; // entrées 1, 2, 4, 5, 7, 8

    static Etat de(const TMoteur &m);
};
::testing::AssertionResult identique(const Etat &attendu, const TMoteur &m);

// Liste retournes d'un enregistrement jusqu'au 0 qui la termine.
std::vector<int> liste_retournes(const CoupJoue &h);

} // namespace modele
