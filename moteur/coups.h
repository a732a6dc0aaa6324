// Jouer et reprendre, en ligne : coups.cpp en fait joue_coup et annule_coup,
// la recherche les appelle directement. Les deux se lisent en miroir : la
// reprise n'a besoin que de l'enregistrement du demi-coup.
#pragma once

#include "bits.h"
#include "moteur.h"

#include <cstring>

// Toujours en ligne dans la recherche, dont chaque copie (recherche.cpp) a son
// exemplaire.
#if defined(__GNUC__)
#define TAVILO_EN_LIGNE inline __attribute__((always_inline))
#else
#define TAVILO_EN_LIGNE inline
#endif

namespace jeu {

inline void sauve_bilan(TMoteur &m, int32_t p) {
    int32_t *b = m.historique[p].bilan;
    b[1] = m.bilan[1];
    b[2] = m.bilan[2];
    b[4] = m.bilan[4];
    b[5] = m.bilan[5];
    b[7] = m.bilan[7];
    b[8] = m.bilan[8];
}

TAVILO_EN_LIGNE int32_t joue(TMoteur &m, int32_t p, int32_t s, uint8_t c) {
    CoupJoue &h = m.historique[p];
    if (m.nb_retournes_differes[p]) {
        // Une passe garde la liste d'avant : elle doit exister.
        if (s == PASSE) m.ecrit_retournes_differes(p);
        m.nb_retournes_differes[p] = 0;
    }
    const int8_t o = static_cast<int8_t>(3 - c);
    h.couleur = c;
    h.coup = s;
    if (s == PASSE) return 0;

    // Les suites se retournent direction par direction, chacune de son bout
    // vers s : l'ordre de la liste en dépend.
    const int b = bits::T.bit_de[s];
    uint8_t *liste = h.retournes;
    int32_t F = 0, W = 0;
    const uint64_t tous = bits::parcourt_retournes(b, m.pions_bits[c], m.pions_bits[o], [&](int x) {
        m.terrain[x] = static_cast<int8_t>(c);
        *liste++ = static_cast<uint8_t>(x);
        F += m.voisins_vides[x];
        W += poids[x];
    });
    const int32_t nb = static_cast<int32_t>(liste - h.retournes);
    // La fin de liste, suivie de trois 0 : annule lit la liste par quatre.
    std::memset(liste, 0, 4);
    if (nb > 0) {
        m.terrain[s] = static_cast<int8_t>(c);
        m.pions_bits[c] |= tous | bits::un(b);
        m.pions_bits[o] &= ~tous;
    }

    // s n'est plus vide : chaque voisin perd une case vide, compté pour la
    // couleur qu'il porte après les retournements (la part des cases vides,
    // bilan[0], n'est lue par personne).
    int32_t chez_c = 0, chez_o = 0;
    for (int k = 0; k < 8; ++k) {
        const int y = bits::T.voisins_case[s][k]; // 0 : la cellule factice, BORD
        m.voisins_vides[y] -= 1;
        chez_c += m.terrain[y] == static_cast<int8_t>(c);
        chez_o += m.terrain[y] == o;
    }
    m.voisins_vides[0] = 0;
    m.bilan[c] += m.voisins_vides[s] + F - chez_c;
    m.bilan[o] -= F + chez_o;
    m.bilan[3 + c] += nb + 1;
    m.bilan[3 + o] -= nb;
    m.bilan[6 + c] += poids[s] + W;
    m.bilan[6 + o] -= W;
    return nb;
}

TAVILO_EN_LIGNE void annule(TMoteur &m, int32_t p) {
    const CoupJoue &h = m.historique[p];
    const int8_t o = static_cast<int8_t>(3 - h.couleur);
    m.bilan[4] = h.bilan[4];
    m.bilan[5] = h.bilan[5];
    m.bilan[7] = h.bilan[7];
    m.bilan[8] = h.bilan[8];
    m.bilan[1] = h.bilan[1];
    m.bilan[2] = h.bilan[2];
    if (h.coup == PASSE) return;
    // Par quatre entrées : la fin de liste et les 0 qui la suivent ne touchent
    // que la cellule 0, remise ensuite au bord.
    uint64_t rendus = 0;
    for (const uint8_t *q = h.retournes;; q += 4) {
        for (int k = 0; k < 4; ++k) {
            m.terrain[q[k]] = o;
            rendus |= bits::T.masque_case[q[k]];
        }
        if (!(q[0] && q[1] && q[2] && q[3])) break;
    }
    m.terrain[0] = BORD;
    m.terrain[h.coup] = VIDE;
    m.pions_bits[h.couleur] &= ~(rendus | bits::un(bits::T.bit_de[h.coup]));
    m.pions_bits[o] |= rendus;
    for (int k = 0; k < 8; ++k)
        m.voisins_vides[bits::T.voisins_case[h.coup][k]] += 1;
    m.voisins_vides[0] = 0;
}

} // namespace jeu
