// Jouer et reprendre un coup (le détail est dans coups.h).
#include "coups.h"

void TMoteur::sauve_bilan(int32_t p) {
    jeu::sauve_bilan(*this, p);
}

int32_t TMoteur::joue_coup(int32_t p, int32_t s, uint8_t c) {
    return jeu::joue(*this, p, s, c);
}

void TMoteur::annule_coup(int32_t p) {
    jeu::annule(*this, p);
}
