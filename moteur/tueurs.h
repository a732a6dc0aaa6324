// Les deux opérations des coups meurtriers que la recherche fait à chaque
// nœud, écrites une fois : TMoteur (tueurs.cpp) et chaque copie de la
// recherche s'en servent. Espace sans nom : voir bits.h.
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

// ordonne_tueurs sur les nb premières entrées de liste, dont case_de(e) est
// la case : le tueur 1 trouvé passe en tête, puis le tueur 2 juste derrière,
// chacun par un échange. Rend leurs places d'avant dans *p1 et *p2 (-1 : pas
// trouvé ou pas de tueur ; -2 : rien à ordonner).
template <class E, class Case>
inline void ordonne(E *liste, int32_t nb, const Coup (&t)[2], Case case_de, int32_t *p1,
                    int32_t *p2) {
    const uint8_t k1 = t[0].ncase, k2 = t[1].ncase;
    *p1 = *p2 = -2;
    if (nb < 2 || (k1 == 0 && k2 == 0)) return;
    *p1 = *p2 = -1;
    for (int32_t i = 0; i < nb; ++i) {
        const uint8_t s = case_de(liste[i]);
        if (k1 != 0 && s == k1) *p1 = i;
        if (k2 != 0 && s == k2) *p2 = i;
        if ((k1 == 0 || *p1 >= 0) && (k2 == 0 || *p2 >= 0)) break;
    }
    int32_t tete = 0, place2 = *p2;
    if (*p1 >= 0) {
        const E e = liste[*p1];
        liste[*p1] = liste[0];
        liste[0] = e;
        if (place2 == 0) place2 = *p1; // le tueur 2 a été déplacé
        tete = 1;
    }
    if (place2 >= 0) {
        const E e = liste[place2];
        liste[place2] = liste[tete];
        liste[tete] = e;
    }
}

} // namespace
} // namespace tueurs
