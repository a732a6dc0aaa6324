// Perft du banc : compte les feuilles par genere_coups, joue_coup et
// annule_coup du moteur. Partagé avec le test qui vérifie qu'il n'alloue rien.
#pragma once

#include "moteur.h"

#include <cstdint>

namespace banc {

// Feuilles à la profondeur voulue : un passe compte pour un demi-coup quand
// l'adversaire peut jouer ; une partie finie est une feuille.
inline uint64_t perft(TMoteur &m, int ply, int prof, uint8_t couleur, bool passe) {
    if (prof == 0) return 1;
    // Au dernier demi-coup, chaque coup est une feuille, et une passe (ou la
    // fin de partie) en fait une : le nombre de coups suffit, sans la liste.
    if (prof == 1) {
        const int n = m.nb_coups(couleur);
        return n > 0 ? static_cast<uint64_t>(n) : 1;
    }
    const int n = m.genere_coups(ply, couleur);
    const uint8_t adv = static_cast<uint8_t>(3 - couleur);
    m.sauve_bilan(ply);
    if (n == 0) {
        if (passe) return 1;
        m.joue_coup(ply, PASSE, couleur);
        uint64_t total = perft(m, ply + 1, prof - 1, adv, true);
        m.annule_coup(ply);
        return total;
    }
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        m.joue_coup(ply, m.coups[ply][i].ncase, couleur);
        total += perft(m, ply + 1, prof - 1, adv, false);
        m.annule_coup(ply);
    }
    return total;
}

} // namespace banc
