// Règles : pions retournés, liste des coups légaux, frontière recomptée.
// Les deux premières lisent le plateau en bits (bits.h), qui suit terrain.
#include "bits.h"
#include "moteur.h"

#include <cstring>

int32_t TMoteur::nb_retournes(int32_t s, uint8_t c) const {
    return bits::nb_retournes(bits::T.bit_de[s], pions_bits[c], pions_bits[3 - c]);
}

int32_t TMoteur::genere_coups(int32_t p, uint8_t c) {
    const uint64_t P = pions_bits[c], O = pions_bits[3 - c];
    return bits::genere(coups[p], P, O, bits::mobilite(P, O));
}

int32_t TMoteur::nb_coups(uint8_t c) const {
    const int n = bits::compte(bits::mobilite(pions_bits[c], pions_bits[3 - c]));
    return n < NB_COUPS_MAX ? n : NB_COUPS_MAX;
}

void TMoteur::calcule_frontiere() {
    bilan[FRONTIERE + BLANC] = bilan[FRONTIERE + NOIR] = bilan[FRONTIERE + VIDE] = 0;
    std::memset(voisins_vides, 0, sizeof voisins_vides);
    for (int i = 10; i <= 80; ++i) {
        if (terrain[i] == BORD) continue;
        int n = 0;
        for (int k = 0; k < 8; ++k)
            if (terrain[i + directions[k]] == VIDE) ++n;
        voisins_vides[i] = n;
        bilan[FRONTIERE + terrain[i]] += n;
    }
}
