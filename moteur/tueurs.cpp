// Coups meurtriers : deux par demi-coup, essayés en premier sous la racine.
#include "tueurs.h"

void TMoteur::raz_tueurs() {
    for (int p = 0; p < PROF_MAX; ++p)
        for (int k = 0; k < 2; ++k)
            tueurs[p][k] = Coup{0, -SCORE_INFINI};
}

void TMoteur::maj_tueurs(const Coup &m, int32_t score, int32_t ply) {
    tueurs::maj(*this, m.ncase, score, ply);
}

void TMoteur::tueurs_depuis_variante() {
    // Les entrées sont prises telles quelles, même au-delà de la fin de ligne.
    for (int p = 0; p < PROF_MAX; ++p) {
        const Coup &e = variante[1][p];
        tueurs[p][0] = Coup{e.ncase, e.valeur / 5};
        tueurs[p][1] = Coup{0, -999};
    }
}

void TMoteur::ordonne_tueurs(int32_t ply, int32_t nb) {
    if (nb < 2) return;
    const uint8_t k1 = tueurs[ply][0].ncase, k2 = tueurs[ply][1].ncase;
    if (k1 == 0 && k2 == 0) return;
    Coup *liste = coups[ply];
    pos_tueur1 = pos_tueur2 = -1;
    for (int32_t i = 0; i < nb; ++i) {
        if (k1 != 0 && liste[i].ncase == k1) pos_tueur1 = i;
        if (k2 != 0 && liste[i].ncase == k2) pos_tueur2 = i;
        if ((k1 == 0 || pos_tueur1 >= 0) && (k2 == 0 || pos_tueur2 >= 0)) break;
    }
    tueurs::echange_tueurs(liste, pos_tueur1, pos_tueur2);
}
