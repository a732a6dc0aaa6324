// Modèle de jeu indépendant du moteur, pour juger la recherche : une grille
// 8 × 8 simple, les statistiques recomptées à chaque feuille et un négamax
// sans élagage ni coups meurtriers. Il ne partage avec le moteur que la
// numérotation des cases et le codage des couleurs.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ref {

constexpr int V = 0, B = 1, N = 2; // vide, blanc, noir

// Case du moteur (10 + 9 × rangée + colonne) d'une case 0–63 (8 × rangée + colonne).
inline int case_moteur(int k) {
    return 10 + 9 * (k / 8) + k % 8;
}

struct Position {
    int8_t c[64] = {};

    static Position depart();
    // 64 caractères A1…H1, A2…H8 : X noir, O blanc, - vide.
    static Position depuis_texte(const std::string &texte);
    std::string texte() const;

    int pions(int coul) const;
    int vides() const { return 64 - pions(B) - pions(N); }
    int retournes(int k, int coul) const;
    // Coups légaux par case croissante (0–63).
    std::vector<int> coups(int coul) const;
    void joue(int k, int coul);
};

// Évaluation recomptée depuis la grille, du point de vue de coul.
int evalue(const Position &p, int coul);
// Score de fin de partie vu par celui qui a moi pions contre lui.
int score_fin(int moi, int lui);
// Valeur négamax exacte, mêmes règles de passe, de fin et de limite de demi-coups.
int negamax(const Position &p, int ply, int prof, int coul, bool passe);

// Partie au hasard depuis le départ : joue au plus nb coups (les passes ne
// comptent pas), s'arrête si la partie finit. Rend la couleur au trait, qui
// peut n'avoir aucun coup.
Position partie_au_hasard(std::mt19937 &rng, int nb, int *trait);

} // namespace ref
