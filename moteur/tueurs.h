// Coups meurtriers dans la recherche, en ligne : tueurs.cpp en fait les
// membres de TMoteur, la recherche les appelle directement.
#pragma once

#include "bits.h"
#include "moteur.h"

namespace meurtriers {

inline void maj(TMoteur &m, uint8_t ncase, int32_t score, int32_t ply) {
    Coup *t = m.tueurs[ply];
    if (ncase == t[0].ncase) {
        t[0].valeur += 10;
    } else if (ncase == t[1].ncase) {
        t[1].valeur += 5;
    } else if (t[0].valeur < score) {
        t[1] = t[0];
        t[0] = Coup{ncase, score};
    } else if (t[1].valeur < score) {
        t[1] = Coup{ncase, score};
    }
}

// ordonne_tueurs pour une liste que genere_coups vient d'écrire sans ses
// valeurs : celle des bits de legaux, par cases croissantes, si bien que la
// place d'un coup est le nombre de coups avant lui. Les valeurs de la liste
// et celle d'echange ne sont pas encore écrites (cherche les complète) : on
// n'échange que les cases, octet par octet, sans relire des entrées entières
// dont l'octet vient d'être écrit. Les échanges sont faits sans branche (un
// échange d'une entrée avec elle-même ne change rien) ; la mémoire de travail
// finit comme avec ordonne_tueurs.
inline void ordonne_legaux(TMoteur &m, int32_t ply, int32_t nb, uint64_t legaux, uint64_t P,
                           uint64_t O) {
    if (nb < 2) return;
    const uint8_t k1 = m.tueurs[ply][0].ncase, k2 = m.tueurs[ply][1].ncase;
    if (k1 == 0 && k2 == 0) return;
    const auto echange_differe_de = [&m, P, O] {
        m.echange_position[0] = P;
        m.echange_position[1] = O;
        m.echange_differe = 1;
    };
    if (nb == NB_COUPS_MAX) { // liste coupée
        m.ordonne_tueurs(ply, nb);
        if (m.pos_tueur1 >= 0 || m.pos_tueur2 >= 0) echange_differe_de();
        return;
    }
    const auto place = [legaux](uint8_t k) {
        const uint64_t un = k <= 80 ? bits::T.masque_case[k] : 0; // 0 : absent ou PASSE
        const int32_t present = -static_cast<int32_t>((legaux & un) != 0);
        return (bits::compte(legaux & (un - 1)) & present) | ~present;
    };
    const int32_t p1 = place(k1);
    int32_t p2 = place(k2);
    Coup *liste = m.coups[ply];
    const auto echange_cases = [liste](int32_t a, int32_t b) {
        const uint8_t t = liste[a].ncase;
        liste[a].ncase = liste[b].ncase;
        liste[b].ncase = t;
    };
    const int32_t tete = p1 >= 0 ? 1 : 0;
    echange_cases(p1 >= 0 ? p1 : 0, 0);
    if (p1 >= 0 && p2 == 0) p2 = p1; // le tueur 2 a été déplacé
    if (p2 >= 0 || p1 >= 0) {
        m.echange.ncase = liste[p2 >= 0 ? p2 : 0].ncase;
        echange_differe_de();
    }
    echange_cases(p2 >= 0 ? p2 : tete, tete);
    m.pos_tueur1 = p1;
    m.pos_tueur2 = p2;
}

} // namespace meurtriers
