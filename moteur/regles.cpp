// Règles : pions retournés, liste des coups légaux, frontière recomptée.
#include "moteur.h"

#include <cstring>

int32_t TMoteur::nb_retournes(int32_t s, uint8_t c) const {
    const int8_t o = static_cast<int8_t>(3 - c);
    int32_t total = 0;
    for (int k = 0; k < 8; ++k) {
        const int d = directions[k];
        int n = 0;
        int x = s + d;
        while (terrain[x] == o) {
            ++n;
            x += d;
        }
        // Une suite non fermée par un pion du joueur ne retourne rien.
        if (terrain[x] != static_cast<int8_t>(c)) n = 0;
        total += n;
    }
    return total;
}

int32_t TMoteur::genere_coups(int32_t p, uint8_t c) {
    int32_t nb = 0;
    for (int i = 10; i <= 80; ++i) {
        if (terrain[i] != VIDE) continue;
        int32_t n = nb_retournes(i, c);
        if (n != 0 && nb < NB_COUPS_MAX) {
            coups[p][nb].ncase = static_cast<uint8_t>(i);
            coups[p][nb].valeur = n;
            ++nb;
        }
    }
    return nb;
}

void TMoteur::calcule_frontiere() {
    bilan[1] = bilan[2] = bilan[0] = 0;
    std::memset(voisins_vides, 0, sizeof voisins_vides);
    for (int i = 10; i <= 80; ++i) {
        if (terrain[i] == BORD) continue;
        int n = 0;
        for (int k = 0; k < 8; ++k)
            if (terrain[i + directions[k]] == VIDE) ++n;
        voisins_vides[i] = n;
        bilan[terrain[i]] += n;
    }
}
