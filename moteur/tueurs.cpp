// Coups meurtriers : deux par demi-coup, essayés en premier sous la racine.
#include "bits.h"
#include "moteur.h"

void TMoteur::raz_tueurs() {
    for (int p = 0; p < PROF_MAX; ++p)
        for (int k = 0; k < 2; ++k) tueurs[p][k] = Coup{0, -SCORE_INFINI};
}

void TMoteur::maj_tueurs(const Coup &m, int32_t score, int32_t ply) {
    Coup *t = tueurs[ply];
    if (m.ncase == t[0].ncase) {
        t[0].valeur += 10;
    } else if (m.ncase == t[1].ncase) {
        t[1].valeur += 5;
    } else if (t[0].valeur < score) {
        t[1] = t[0];
        t[0] = Coup{m.ncase, score};
    } else if (t[1].valeur < score) {
        t[1] = Coup{m.ncase, score};
    }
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
    echange_tueurs(ply);
}

// Une liste que genere_coups vient d'écrire est celle des bits de legaux, par
// cases croissantes : la place d'un coup est le nombre de coups avant lui. Les
// échanges sont faits sans branche (un échange d'une entrée avec elle-même ne
// change rien) ; la mémoire de travail finit comme avec ordonne_tueurs.
void TMoteur::ordonne_tueurs_legaux(int32_t ply, int32_t nb, uint64_t legaux, uint64_t P,
                                    uint64_t O) {
    if (nb < 2) return;
    const uint8_t k1 = tueurs[ply][0].ncase, k2 = tueurs[ply][1].ncase;
    if (k1 == 0 && k2 == 0) return;
    // echange peut recevoir une entrée sans valeur : cherche la complétera.
    const auto echange_differe_de = [this, P, O] {
        echange_position[0] = P;
        echange_position[1] = O;
        echange_differe = 1;
    };
    if (nb == NB_COUPS_MAX) { // liste coupée
        ordonne_tueurs(ply, nb);
        if (pos_tueur1 >= 0 || pos_tueur2 >= 0) echange_differe_de();
        return;
    }
    const auto place = [legaux](uint8_t k) {
        const uint64_t un = k <= 80 ? bits::T.masque_case[k] : 0; // 0 : absent ou PASSE
        const int32_t present = -static_cast<int32_t>((legaux & un) != 0);
        return (bits::compte(legaux & (un - 1)) & present) | ~present;
    };
    const int32_t p1 = place(k1);
    int32_t p2 = place(k2);
    Coup *liste = coups[ply];
    const auto echange_entrees = [liste](int32_t a, int32_t b) {
        const Coup t = liste[a];
        liste[a] = liste[b];
        liste[b] = t;
    };
    const int32_t tete = p1 >= 0 ? 1 : 0;
    echange_entrees(p1 >= 0 ? p1 : 0, 0);
    if (p1 >= 0 && p2 == 0) p2 = p1; // le tueur 2 a été déplacé
    if (p2 >= 0 || p1 >= 0) {
        echange = p2 >= 0 ? liste[p2] : liste[0];
        echange_differe_de();
    }
    echange_entrees(p2 >= 0 ? p2 : tete, tete);
    pos_tueur1 = p1;
    pos_tueur2 = p2;
}

void TMoteur::echange_tueurs(int32_t ply) {
    Coup *liste = coups[ply];
    int32_t tete = 0;
    if (pos_tueur1 >= 0) {
        echange = liste[pos_tueur1];
        liste[pos_tueur1] = liste[0];
        liste[0] = echange;
        if (pos_tueur2 == 0) pos_tueur2 = pos_tueur1; // le tueur 2 a été déplacé
        tete = 1;
    }
    if (pos_tueur2 >= 0) {
        echange = liste[pos_tueur2];
        liste[pos_tueur2] = liste[tete];
        liste[tete] = echange;
    }
}
