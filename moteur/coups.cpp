// Jouer et reprendre un coup. Les deux se lisent en miroir : la reprise n'a
// besoin que de l'enregistrement du demi-coup.
#include "bits.h"
#include "moteur.h"

#include <cstring>

void TMoteur::sauve_bilan(int32_t p) {
    int32_t *b = historique[p].bilan;
    for (int base : {FRONTIERE, PIONS, POSITIONS})
        for (int c : {BLANC, NOIR})
            b[base + c] = bilan[base + c];
}

int32_t TMoteur::joue_coup(int32_t p, int32_t s, uint8_t c) {
    CoupJoue &h = historique[p];
    const int8_t o = static_cast<int8_t>(3 - c);
    h.couleur = c;
    h.coup = s;
    if (s == PASSE) return 0;

    // Les suites se retournent direction par direction, chacune de son bout
    // vers s : l'ordre de la liste en dépend.
    const int b = bits::T.bit_de[s];
    uint8_t *liste = h.retournes;
    int32_t F = 0, W = 0;
    const uint64_t tous = bits::parcourt_retournes(b, pions_bits[c], pions_bits[o], [&](int x) {
        terrain[x] = static_cast<int8_t>(c);
        *liste++ = static_cast<uint8_t>(x);
        F += voisins_vides[x];
        W += poids[x];
    });
    const int32_t nb = static_cast<int32_t>(liste - h.retournes);
    // La fin de liste, suivie de trois 0 : annule lit la liste par quatre.
    std::memset(liste, 0, 4);
    if (nb > 0) {
        terrain[s] = static_cast<int8_t>(c);
        pions_bits[c] |= tous | bits::un(b);
        pions_bits[o] &= ~tous;
    }

    // s n'est plus vide : chaque voisin perd une case vide, compté pour la
    // couleur qu'il porte après les retournements (la part des cases vides,
    // bilan[FRONTIERE + VIDE], n'est lue par personne).
    int32_t chez_c = 0, chez_o = 0;
    for (int k = 0; k < 8; ++k) {
        const int y = bits::T.voisins_case[s][k]; // 0 : la cellule factice, BORD
        voisins_vides[y] -= 1;
        chez_c += terrain[y] == static_cast<int8_t>(c);
        chez_o += terrain[y] == o;
    }
    voisins_vides[0] = 0;
    bilan[FRONTIERE + c] += voisins_vides[s] + F - chez_c;
    bilan[FRONTIERE + o] -= F + chez_o;
    bilan[PIONS + c] += nb + 1;
    bilan[PIONS + o] -= nb;
    bilan[POSITIONS + c] += poids[s] + W;
    bilan[POSITIONS + o] -= W;
    return nb;
}

void TMoteur::annule_coup(int32_t p) {
    const CoupJoue &h = historique[p];
    const int8_t o = static_cast<int8_t>(3 - h.couleur);
    for (int base : {FRONTIERE, PIONS, POSITIONS})
        for (int c : {BLANC, NOIR})
            bilan[base + c] = h.bilan[base + c];
    if (h.coup == PASSE) return;
    // Par quatre entrées : la fin de liste et les 0 qui la suivent ne touchent
    // que la cellule 0, remise ensuite au bord.
    uint64_t rendus = 0;
    for (const uint8_t *q = h.retournes;; q += 4) {
        for (int k = 0; k < 4; ++k) {
            terrain[q[k]] = o;
            rendus |= bits::T.masque_case[q[k]];
        }
        if (!(q[0] && q[1] && q[2] && q[3])) break;
    }
    terrain[0] = BORD;
    terrain[h.coup] = VIDE;
    pions_bits[h.couleur] &= ~(rendus | bits::un(bits::T.bit_de[h.coup]));
    pions_bits[o] |= rendus;
    for (int k = 0; k < 8; ++k)
        voisins_vides[bits::T.voisins_case[h.coup][k]] += 1;
    voisins_vides[0] = 0;
}
