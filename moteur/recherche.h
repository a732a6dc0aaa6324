// Le cœur de la recherche (cherche, Part de l'alpha-bêta), écrit une fois
// pour toutes les copies : chaque fichier recherche_*.cpp l'instancie sur les
// instructions I de son processeur, compilé avec ses propres options.
//
// I donne :
//   compte(x)          le nombre de bits de x ;
//   mobilite(P, O)     les coups légaux de P ;
//   LOT                combien de feuilles I::notes note à la fois (1 : une
//                      à une, par note_feuille) ;
//   notes(…)           si LOT > 1 : les notes et retournés d'un lot.
//
// La recherche ne touche pas au plateau du moteur : chaque nœud reçoit sa
// position par valeur (Position) et en fait celle de chaque enfant. Ce qu'elle
// laisse est ce que demande le contrat : score, variante (avec les valeurs de
// ses entrées), coups_racine, tueurs, nœuds ; les listes de coups et les
// enregistrements des demi-coups ne sont que de la mémoire de travail.
// Espace sans nom : voir bits.h.
#pragma once

#include "bits.h"
#include "evaluation.h"
#include "moteur.h"
#include "tueurs.h"

namespace {

// Une position vue du camp au trait (P) contre l'autre (O) : plateau en
// bits, nombre de cases vides voisines de chaque case en quatre plans de bits
// (plan k : bit k de ce nombre), et statistiques de bilan, f frontière, n
// pions, p sommes positionnelles, c le camp au trait, o l'autre.
struct Position {
    uint64_t P, O;
    uint64_t vides[4];
    int32_t fc, fo, nc, no, pc, po;
};

// Sommes sur les pions retournés f : F leurs cases vides voisines, W leurs
// poids, n leur nombre ; sans boucle, par comptes de bits.
struct Somme {
    int32_t F, W, n;
};

template <class I> struct Recherche {
    TMoteur &m;

    static Somme somme(const Position &v, uint64_t f) {
        const int32_t n = I::compte(f);
        const int32_t F = I::compte(f & v.vides[0]) + 2 * I::compte(f & v.vides[1]) +
                          4 * I::compte(f & v.vides[2]) + 8 * I::compte(f & v.vides[3]);
        const bits::PlansPoids &w = bits::PLANS_POIDS;
        const int32_t W = 20 * n - 170 * I::compte(f & w.cx) + I::compte(f & w.p1) +
                          5 * I::compte(f & w.p5) + 10 * I::compte(f & w.p10);
        return Somme{F, W, n};
    }

    static int32_t evalue(const Position &v) {
        return evalue_differences(phase_evaluation(64 - v.nc - v.no), v.fo - v.fc, v.no - v.nc,
                                  v.pc - v.po);
    }

    // La position après le coup du bit b, qui retourne f, vue de l'autre camp :
    // ce que joue_coup ferait du bilan. chez_c, chez_o : les voisins de b de
    // chaque couleur après les retournements ; vide_b : ses voisins vides.
    static Position apres(const Position &v, int b, uint64_t f) {
        const Somme S = somme(v, f);
        const uint64_t voisins = bits::T.voisins[b];
        const int32_t chez_c = I::compte(voisins & (v.P | f));
        const int32_t chez_o = I::compte(voisins & v.O & ~f);
        const int32_t vide_b = bits::T.nb_voisins[b] - chez_c - chez_o;
        Position e;
        e.P = v.O & ~f;
        e.O = v.P | f | bits::un(b);
        // b n'est plus vide : chacun de ses voisins perd une case vide voisine
        // (soustraction de 1 sur les plans ; tous en ont au moins une, b).
        uint64_t retenue = voisins;
        for (int k = 0; k < 4; ++k) {
            e.vides[k] = v.vides[k] ^ retenue;
            retenue &= ~v.vides[k];
        }
        e.fc = v.fo - S.F - chez_o;
        e.fo = v.fc + vide_b + S.F - chez_c;
        e.nc = v.no - S.n;
        e.no = v.nc + S.n + 1;
        e.pc = v.po - S.W;
        e.po = v.pc + bits::T.poids_bit[b] + S.W;
        return e;
    }

    static Position passe(const Position &v) {
        Position e = v;
        e.P = v.O, e.O = v.P;
        e.fc = v.fo, e.fo = v.fc, e.nc = v.no, e.no = v.nc, e.pc = v.po, e.po = v.pc;
        return e;
    }

    // evalue de la feuille après le coup du bit b (qui retourne f), vue du
    // camp qui le joue, sans construire la feuille : apres, réduit aux
    // différences que lit l'évaluation. n reçoit le nombre de retournés.
    static int32_t note_feuille(const Position &v, int b, uint64_t f, int32_t *n) {
        const Somme S = somme(v, f);
        *n = S.n;
        const int32_t chez_c = I::compte(bits::T.voisins[b] & (v.P | f));
        return evalue_differences(
            phase_evaluation(63 - v.nc - v.no),
            v.fo - v.fc - 2 * S.F + 2 * chez_c - bits::T.nb_voisins[b], v.no - v.nc - 2 * S.n - 1,
            v.pc - v.po + bits::T.poids_bit[b] + 2 * S.W);
    }

    // maj_variante, l'entrée e donnée : e puis la ligne du demi-coup suivant
    // jusqu'à sa fin, puis une fin de ligne.
    void maj_variante(int32_t ply, const Coup &e) {
        Coup *ligne = m.variante[ply];
        const Coup *suite = m.variante[ply + 1];
        ligne[ply] = e;
        int32_t q = ply + 1;
        for (; q <= PROF_MAX && suite[q].ncase != 0; ++q)
            ligne[q] = suite[q];
        if (q <= PROF_MAX) ligne[q].ncase = 0;
    }

    void vide_ligne(int32_t ply) { m.variante[ply][ply].ncase = 0; }

    // Un nœud de profondeur 1 sous la racine qui a des coups (legaux) : ses
    // enfants sont des feuilles, notées sans être construites, sans seconde
    // recherche ; alpha n'y décide de rien, seul beta coupe.
    int32_t avant_feuilles(int32_t ply, int32_t beta, const Position &v, uint64_t legaux) {
        // La liste : les bits des coups par cases croissantes, puis l'ordre
        // des tueurs. Entrées lues par lots de LOT : de la place pour le
        // dernier.
        uint8_t ordre[NB_COUPS_MAX + 8];
        int32_t nb = 0;
        for (; legaux && nb < NB_COUPS_MAX; legaux &= legaux - 1)
            ordre[nb++] = static_cast<uint8_t>(bits::premier(legaux));
        int32_t p1, p2;
        tueurs::ordonne(
            ordre, nb, m.tueurs[ply], [](uint8_t b) { return bits::T.case_de[b]; }, &p1, &p2);

        const bits::Plateau2 j(v.P, v.O);
        int32_t n;
        int b = ordre[0];
        int32_t meilleur = note_feuille(v, b, bits::retournes(b, j), &n);
        const Coup premier{bits::T.case_de[b], n};
        // Une passe à ce demi-coup reprendra la valeur de l'entrée 0.
        m.coups[ply][0] = premier;
        maj_variante(ply, premier);
        vide_ligne(ply + 1);
        if (meilleur >= beta) {
            ++m.noeuds;
            tueurs::maj(m, premier.ncase, meilleur, ply);
            return meilleur;
        }
        // Les suivantes : la ligne de l'enfant reste vide, un meilleur coup ne
        // change que l'entrée ply de la variante, écrite une fois à la fin.
        int32_t rang = 0, n_rang = n, i = 1;
        bool coupe = false;
        for (; i < nb && !coupe; i += I::LOT) {
            int32_t notes[I::LOT], retournes[I::LOT];
            const int32_t lot = nb - i < I::LOT ? nb - i : I::LOT;
            if constexpr (I::LOT == 1) {
                notes[0] = note_feuille(v, ordre[i], bits::retournes(ordre[i], j), &retournes[0]);
            } else {
                I::notes(v, ordre + i, lot, notes, retournes);
            }
            for (int32_t k = 0; k < lot; ++k) {
                if (notes[k] > meilleur) meilleur = notes[k], rang = i + k, n_rang = retournes[k];
                if (notes[k] >= beta) { // plus haut que tout ce qui précède : le meilleur
                    coupe = true;
                    nb = i + k + 1;
                    break;
                }
            }
        }
        m.noeuds += static_cast<uint64_t>(nb);
        const uint8_t s = bits::T.case_de[ordre[rang]];
        if (rang > 0) {
            m.variante[ply][ply] = Coup{s, n_rang};
            m.variante[ply][ply + 1].ncase = 0;
        }
        if (coupe) tueurs::maj(m, s, meilleur, ply);
        return meilleur;
    }

    int32_t noeud(int32_t ply, int32_t prof, int32_t alpha, int32_t beta, const Position &v,
                  int32_t passe_avant) {
        ++m.noeuds;
        // 1. Feuille : profondeur épuisée ou limite des tables.
        if (prof == 0 || ply >= PROF_MAX) return evalue(v);

        // 2. Liste des coups : à la racine, triée par l'itération précédente ;
        // dessous, par cases croissantes puis tueurs en tête.
        int32_t nb = 0;
        if (ply == 1 && m.racine_triee) {
            m.trie_racine();
            for (int32_t i = 0; i < m.nb_coups_racine; ++i)
                m.coups[1][i] = m.coups_racine[i];
            nb = m.nb_coups_racine;
        } else if (ply == 1) {
            nb = bits::genere(m.coups[1], v.P, v.O, I::mobilite(v.P, v.O)); // genere_coups
            m.nb_coups_racine = nb;
            for (int32_t i = 0; i < nb; ++i)
                m.coups_racine[i] = m.coups[1][i];
            m.racine_triee = 1;
        } else {
            uint64_t legaux = I::mobilite(v.P, v.O);
            if (prof == 1 && legaux) return avant_feuilles(ply, beta, v, legaux);
            for (; legaux && nb < NB_COUPS_MAX; legaux &= legaux - 1)
                m.coups[ply][nb++].ncase = bits::T.case_de[bits::premier(legaux)];
            m.ordonne_tueurs(ply, nb);
        }

        // 3. Pas de coup : fin de partie, ou passe sans user de profondeur.
        // L'entrée PASSE garde la valeur qu'avait l'entrée 0.
        int32_t passe_enfant = 0;
        if (nb == 0) {
            vide_ligne(ply + 1);
            m.coups[ply][0].ncase = PASSE;
            nb = 1;
            maj_variante(ply, m.coups[ply][0]);
            const int32_t moi = v.nc, lui = v.no;
            if (passe_avant || moi + lui == 64 || moi == 0)
                return lui < moi ? FIN_GAGNEE - lui : lui > moi ? moi - FIN_GAGNEE : 0;
            passe_enfant = 1;
            prof += 1;
        }

        // 4. Le premier coup à fenêtre pleine, les suivants à fenêtre nulle,
        // puis pleine si leur score y tombe (jamais à profondeur 1 : l'enfant
        // est une feuille exacte).
        const bits::Plateau2 j(v.P, v.O);
        int32_t meilleur = -SCORE_INFINI;
        for (int32_t i = 0; i < nb; ++i) {
            Coup &e = m.coups[ply][i];
            Position enfant;
            if (e.ncase == PASSE) {
                enfant = passe(v);
            } else {
                const int b = bits::T.bit_de[e.ncase];
                const uint64_t f = bits::retournes(b, j);
                enfant = apres(v, b, f);
                if (ply > 1) e.valeur = I::compte(f);
            }
            int32_t score;
            if (i == 0) {
                score = -noeud(ply + 1, prof - 1, -beta, -alpha, enfant, passe_enfant);
            } else {
                score = -noeud(ply + 1, prof - 1, -alpha - 1, -alpha, enfant, passe_enfant);
                if (alpha < score && score < beta && prof > 1) {
                    vide_ligne(ply + 1);
                    score = -noeud(ply + 1, prof - 1, -beta, -score, enfant, passe_enfant);
                }
            }
            if (ply == 1) m.coups_racine[i].valeur = score;
            if (score > meilleur) { // à égalité, le premier coup essayé reste
                meilleur = score;
                maj_variante(ply, e);
            }
            if (score > alpha) {
                if (score >= beta) {
                    vide_ligne(ply + 1);
                    tueurs::maj(m, e.ncase, score, ply);
                    return score;
                }
                alpha = score;
            }
            vide_ligne(ply + 1);
        }
        return meilleur;
    }

    // cherche : la position du moteur, vue de couleur.
    static int32_t cherche(TMoteur &m, int32_t ply, int32_t prof, int32_t alpha, int32_t beta,
                           uint8_t couleur, int32_t passe) {
        const int o = 3 - couleur;
        Position v{m.pions_bits[couleur],
                   m.pions_bits[o],
                   {0, 0, 0, 0},
                   m.bilan[couleur],
                   m.bilan[o],
                   m.bilan[3 + couleur],
                   m.bilan[3 + o],
                   m.bilan[6 + couleur],
                   m.bilan[6 + o]};
        for (int b = 0; b < 64; ++b)
            for (int k = 0; k < 4; ++k)
                v.vides[k] |= static_cast<uint64_t>((m.voisins_vides[bits::T.case_de[b]] >> k) & 1)
                              << b;
        return Recherche{m}.noeud(ply, prof, alpha, beta, v, passe);
    }
};

} // namespace
