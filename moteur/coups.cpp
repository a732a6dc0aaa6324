// Jouer et reprendre un coup (le détail est dans coups.h).
#include "coups.h"

void TMoteur::sauve_bilan(int32_t p) {
    int32_t *b = historique[p].bilan;
    b[1] = bilan[1];
    b[2] = bilan[2];
    b[4] = bilan[4];
    b[5] = bilan[5];
    b[7] = bilan[7];
    b[8] = bilan[8];
}

int32_t TMoteur::joue_coup(int32_t p, int32_t s, uint8_t c) { return jeu::joue(*this, p, s, c); }

void TMoteur::annule_coup(int32_t p) { jeu::annule(*this, p); }
