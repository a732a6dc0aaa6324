// Lecture des commandes d'un protocole, une ligne à la fois, sur une entrée
// qui vient d'un autre programme : rien n'y est supposé bien formé.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Au-delà, une ligne n'est pas gardée : le reste est lu et jeté jusqu'à la
// fin de ligne. Une partie GGF entière, notes et temps compris, tient loin
// en dessous.
constexpr std::size_t LIGNE_MAX = 16384;

struct Ligne {
    std::string texte; // sans fin de ligne ni caractère de contrôle
    bool trop_longue = false;
};

// Lit la ligne suivante. Rend faux à la fin de l'entrée (une dernière ligne
// sans fin de ligne est rendue avant). Les octets de contrôle (dont NUL et
// retour chariot) disparaissent, la tabulation devient une espace.
bool lit_ligne(std::FILE *entree, Ligne &ligne);
// La même, sur une source qui rend l'octet suivant ou EOF.
bool lit_ligne(const std::function<int()> &octet, Ligne &ligne);

// Les mots d'une ligne séparés par des espaces.
std::string premier_mot(const std::string &texte, std::string *reste);

// Entier décimal d'au plus neuf caractères, sans rien derrière ; faux sinon.
bool entier(const std::string &mot, long *n);
