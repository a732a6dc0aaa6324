// Ce que la recherche fait des coups meurtriers à chaque nœud, écrit une
// fois : TMoteur (tueurs.cpp) et chaque copie de la recherche s'en servent.
// Espace sans nom : voir bits.h.
#pragma once

#include "moteur.h"

namespace tueurs {
namespace {

// maj_tueurs : la coupure du coup ncase, de score score, au demi-coup ply.
inline void maj(TMoteur &m, uint8_t ncase, int32_t score, int32_t ply) {
    Coup *t = m.tueurs[ply];
    if (ncase == t[0].ncase) {
        t[0].valeur += 10;
    } else if (ncase == t[1].ncase) {
        t[1].valeur += 5;
    } else if (t[0].valeur < score) {
        t[1] = t[0];
        t[0] = Coup{ncase, score};
    } else if (t[1].valeur < score) {
        t[1] = Coup{ncase, score};
    }
}

// L'ordre des tueurs : le tueur 1, trouvé à la place p1, passe en tête par un
// échange, puis le tueur 2, trouvé à la place p2, juste derrière par un
// autre ; -1 : pas trouvé. Les entrées sont échangées entières.
template <class E> inline void echange_tueurs(E *liste, int32_t p1, int32_t p2) {
    int32_t tete = 0;
    if (p1 >= 0) {
        const E e = liste[p1];
        liste[p1] = liste[0];
        liste[0] = e;
        if (p2 == 0) p2 = p1; // le tueur 2 a été déplacé
        tete = 1;
    }
    if (p2 >= 0) {
        const E e = liste[p2];
        liste[p2] = liste[tete];
        liste[tete] = e;
    }
}

} // namespace
} // namespace tueurs
