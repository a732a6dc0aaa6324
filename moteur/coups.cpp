// Jouer et reprendre un coup. Les deux opérations se lisent en miroir :
// la reprise n'a besoin que de l'enregistrement du demi-coup.
#include "moteur.h"

void TMoteur::sauve_bilan(int32_t p) {
    int32_t *b = historique[p].bilan;
    b[1] = bilan[1];
    b[2] = bilan[2];
    b[4] = bilan[4];
    b[5] = bilan[5];
    b[7] = bilan[7];
    b[8] = bilan[8];
}

int32_t TMoteur::joue_coup(int32_t p, int32_t s, uint8_t c) {
    CoupJoue &h = historique[p];
    const int8_t o = static_cast<int8_t>(3 - c);
    h.couleur = c;
    h.coup = s;
    if (s == PASSE) return 0;

    uint8_t *liste = h.retournes;
    int32_t nb = 0, F = 0, W = 0;
    for (int k = 0; k < 8; ++k) {
        const int d = directions[k];
        int n = 0;
        int x = s + d;
        while (terrain[x] == o) {
            ++n;
            x += d;
        }
        if (terrain[x] != static_cast<int8_t>(c)) n = 0;
        nb += n;
        if (n > 0) {
            // Du bout de la suite vers s : l'ordre de la liste en dépend.
            for (x -= d; terrain[x] == o; x -= d) {
                terrain[x] = static_cast<int8_t>(c);
                *liste++ = static_cast<uint8_t>(x);
                F += voisins_vides[x];
                W += poids[x];
            }
        }
    }
    *liste = 0;
    if (nb > 0) terrain[s] = static_cast<int8_t>(c);

    bilan[c] += voisins_vides[s] + F;
    bilan[o] -= F;
    // s n'est plus vide : chaque voisin perd une case vide, compté pour la
    // couleur qu'il porte après les retournements.
    for (int k = 0; k < 8; ++k) {
        const int y = s + directions[k];
        if (terrain[y] != BORD) {
            bilan[terrain[y]] -= 1;
            voisins_vides[y] -= 1;
        }
    }
    bilan[3 + c] += nb + 1;
    bilan[3 + o] -= nb;
    bilan[6 + c] += poids[s] + W;
    bilan[6 + o] -= W;
    return nb;
}

void TMoteur::annule_coup(int32_t p) {
    const CoupJoue &h = historique[p];
    const int8_t o = static_cast<int8_t>(3 - h.couleur);
    bilan[4] = h.bilan[4];
    bilan[5] = h.bilan[5];
    bilan[7] = h.bilan[7];
    bilan[8] = h.bilan[8];
    bilan[1] = h.bilan[1];
    bilan[2] = h.bilan[2];
    if (h.coup == PASSE) return;
    for (const uint8_t *q = h.retournes; *q; ++q) terrain[*q] = o;
    terrain[h.coup] = VIDE;
    for (int k = 0; k < 8; ++k) {
        const int y = h.coup + directions[k];
        if (terrain[y] != BORD) voisins_vides[y] += 1;
    }
}
