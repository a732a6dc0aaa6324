// Le cœur de la recherche (cherche, Part de l'alpha-bêta), écrit une fois
// pour toutes les copies : chaque fichier recherche_*.cpp l'instancie sur les
// instructions I de son processeur, compilé avec ses propres options.
//
// I donne :
//   compte(x)          le nombre de bits de x ;
//   mobilite(P, O)     les coups légaux de P ;
//   rangs(x, ordre)    les bits de x par rangs croissants dans ordre (64
//                      octets, que la copie peut tous écrire) ;
//   PAR_HUIT           vrai si I::suivantes note les feuilles d'un nœud de
//                      profondeur 1 (sauf la première) à sa façon ; sinon
//                      Recherche::suivantes, une à une.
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

// TMoteur::maj_variante, l'entrée e donnée : e puis la ligne du demi-coup
// suivant jusqu'à sa fin, puis une fin de ligne. Écrite ici pour être mise
// en ligne dans la recherche (signature +3 % sur un appel à TMoteur).
inline void maj_variante(TMoteur &m, int32_t ply, const Coup &e) {
    Coup *ligne = m.variante[ply];
    const Coup *suite = m.variante[ply + 1];
    ligne[ply] = e;
    int32_t q = ply + 1;
    for (; q <= PROF_MAX && suite[q].ncase != 0; ++q)
        ligne[q] = suite[q];
    if (q <= PROF_MAX) ligne[q].ncase = 0;
}

// La position du moteur vue de couleur.
inline Position position(const TMoteur &m, int couleur) {
    const int o = 3 - couleur;
    Position v{m.pions_bits[couleur],  m.pions_bits[o],
               {0, 0, 0, 0},           m.bilan[FRONTIERE + couleur],
               m.bilan[FRONTIERE + o], m.bilan[PIONS + couleur],
               m.bilan[PIONS + o],     m.bilan[POSITIONS + couleur],
               m.bilan[POSITIONS + o]};
    for (int b = 0; b < 64; ++b)
        for (int k = 0; k < 4; ++k)
            v.vides[k] |= static_cast<uint64_t>((m.voisins_vides[bits::T.case_de[b]] >> k) & 1)
                          << b;
    return v;
}

// Sommes sur les pions retournés f : F leurs cases vides voisines, W leurs
// poids, n leur nombre ; sans boucle, par comptes de bits.
struct Somme {
    int32_t F, W, n;
};

// Ce que donnent les feuilles d'un nœud de profondeur 1 après la première.
struct Suite {
    int32_t essayees; // feuilles notées, la première comprise
    int32_t meilleur; // la meilleure note
    int32_t rang, n;  // la place du meilleur coup (0 : la première) et ses retournés
    bool coupe;       // la dernière notée a atteint beta
};

template <class I> struct Recherche {
    TMoteur &m;

    static Somme somme(const Position &v, uint64_t f) {
        const int32_t n = I::compte(f);
        const int32_t F = I::compte(f & v.vides[0]) + 2 * I::compte(f & v.vides[1]) +
                          4 * I::compte(f & v.vides[2]) + 8 * I::compte(f & v.vides[3]);
        using bits::PlansPoids;
        int32_t W = PlansPoids::BASE * n;
        for (int k = 0; k < PlansPoids::NB; ++k)
            W += PlansPoids::COEF[k] * I::compte(f & bits::PLANS_POIDS.plan[k]);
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
        return evalue_differences(phase_evaluation(63 - v.nc - v.no),
                                  v.fo - v.fc - 2 * S.F + 2 * chez_c - bits::T.nb_voisins[b],
                                  v.no - v.nc - 2 * S.n - 1,
                                  v.pc - v.po + bits::T.poids_bit[b] + 2 * S.W);
    }

    void vide_ligne(int32_t ply) { m.variante[ply][ply].ncase = 0; }

    // Les feuilles 1 à nb - 1 d'un nœud de profondeur 1 (ordre : leurs bits),
    // une à une, la feuille 0 notée meilleur sans atteindre beta.
    static Suite suivantes(const Position &v, const uint8_t *ordre, int32_t nb, int32_t meilleur,
                           int32_t beta) {
        const bits::Plateau2 j(v.P, v.O);
        Suite r{nb, meilleur, 0, 0, false};
        for (int32_t i = 1; i < nb; ++i) {
            int32_t n;
            const int32_t note = note_feuille(v, ordre[i], bits::retournes(ordre[i], j), &n);
            const bool mieux = note > r.meilleur;
            r.meilleur = mieux ? note : r.meilleur;
            r.rang = mieux ? i : r.rang;
            r.n = mieux ? n : r.n;
            if (note >= beta) { // plus haut que tout ce qui précède : le meilleur
                r.essayees = i + 1;
                r.coupe = true;
                break;
            }
        }
        return r;
    }

    // La liste des coups de legaux sous la racine, en bits : par cases
    // croissantes (genere_coups), puis les tueurs en tête (ordonne_tueurs,
    // leurs places comptées sur legaux).
    int32_t liste(int32_t ply, uint64_t legaux, uint8_t *ordre) const {
        while (I::compte(legaux) > NB_COUPS_MAX) // liste pleine : genere_coups s'arrête là
            legaux &= ~bits::un(bits::dernier(legaux));
        I::rangs(legaux, ordre);
        const int32_t nb = I::compte(legaux);
        if (nb < 2) return nb;
        const auto place = [&](const Coup &k) {
            const uint64_t u = bits::T.masque_case[k.ncase]; // 0 : pas de tueur, ou PASSE
            return (legaux & u) ? I::compte(legaux & (u - 1)) : -1;
        };
        tueurs::echange_tueurs(ordre, place(m.tueurs[ply][0]), place(m.tueurs[ply][1]));
        return nb;
    }

    // Un nœud de profondeur 1 sous la racine qui a des coups (legaux) : ses
    // enfants sont des feuilles, notées sans être construites, sans seconde
    // recherche ; alpha n'y décide de rien, seul beta coupe. Hors de noeud,
    // dont le cadre de pile, à chaque appel récursif, reste ainsi petit
    // (+3 % sur la signature) ; tout en ligne dedans (Clang laissait
    // note_feuille hors de la boucle des feuilles : copie popcnt +5 %).
    __attribute__((noinline, flatten)) int32_t avant_feuilles(int32_t ply, int32_t beta,
                                                              const Position &v, uint64_t legaux) {
        uint8_t ordre[64];
        ordre[0] = 0; // rempli par liste (legaux n'est pas vide), ce que GCC ne voit pas
        int32_t nb = liste(ply, legaux, ordre);
        const bits::Plateau2 j(v.P, v.O);
        int32_t n;
        int32_t meilleur = note_feuille(v, ordre[0], bits::retournes(ordre[0], j), &n);
        const Coup premier{bits::T.case_de[ordre[0]], n};
        // Une passe à ce demi-coup reprendra la valeur de l'entrée 0.
        m.coups[ply][0] = premier;
        maj_variante(m, ply, premier);
        vide_ligne(ply + 1);
        if (meilleur >= beta) {
            ++m.noeuds;
            tueurs::maj(m, premier.ncase, meilleur, ply);
            return meilleur;
        }
        // Les suivantes : la ligne de l'enfant reste vide, un meilleur coup ne
        // change que l'entrée ply de la variante, écrite une fois à la fin.
        Suite r;
        if constexpr (I::PAR_HUIT)
            r = I::suivantes(v, ordre, nb, meilleur, beta);
        else
            r = suivantes(v, ordre, nb, meilleur, beta);
        meilleur = r.meilleur;
        nb = r.essayees;
        const int32_t rang = r.rang, n_rang = r.rang ? r.n : n;
        const bool coupe = r.coupe;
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
        // Le drapeau d'arrêt, lu aux seuls nœuds de profondeur 3 et plus :
        // entre deux lectures, un millier de nœuds au plus. La recherche ne
        // touche pas au plateau : l'abandonner ne défait rien. Coût mesuré :
        // signature 0,99 (bench/compare.sh, médiane de 7 tours, machine
        // chargée), instructions de la signature sous callgrind (copie
        // popcnt) 17 331 446 346 contre 17 333 824 081 sans lui.
        if (prof >= 3 && m.arret && m.arret->load(std::memory_order_relaxed))
            throw RechercheArretee{};
        // 1. Feuille : profondeur épuisée ou limite des tables.
        if (prof == 0 || ply >= PROF_MAX) return evalue(v);

        // 2. Liste des coups, en bits : à la racine, celle de coups_racine,
        // triée par l'itération précédente.
        uint8_t ordre[64];
        int32_t nb;
        if (ply > 1) {
            const uint64_t legaux = I::mobilite(v.P, v.O);
            if (prof == 1 && legaux) return avant_feuilles(ply, beta, v, legaux);
            nb = liste(ply, legaux, ordre);
        } else {
            if (m.racine_triee) {
                m.trie_racine();
                nb = m.nb_coups_racine;
                for (int32_t i = 0; i < nb; ++i)
                    m.coups[1][i] = m.coups_racine[i];
            } else {
                nb = bits::genere(m.coups[1], v.P, v.O, I::mobilite(v.P, v.O)); // genere_coups
                m.nb_coups_racine = nb;
                for (int32_t i = 0; i < nb; ++i)
                    m.coups_racine[i] = m.coups[1][i];
                m.racine_triee = 1;
            }
            for (int32_t i = 0; i < nb; ++i)
                ordre[i] = static_cast<uint8_t>(bits::T.bit_de[m.coups[1][i].ncase]);
        }

        // 3. Pas de coup : fin de partie, ou passe sans user de profondeur.
        // L'entrée PASSE garde la valeur qu'avait l'entrée 0 de la liste.
        int32_t passe_enfant = 0;
        if (nb == 0) {
            vide_ligne(ply + 1);
            m.coups[ply][0].ncase = PASSE;
            maj_variante(m, ply, m.coups[ply][0]);
            const int32_t moi = v.nc, lui = v.no;
            if (passe_avant || moi + lui == 64 || moi == 0)
                return lui < moi ? FIN_GAGNEE - lui : lui > moi ? moi - FIN_GAGNEE : 0;
            passe_enfant = 1;
            prof += 1;
            nb = 1;
        }

        // 4. Le premier coup à fenêtre pleine, les suivants à fenêtre nulle,
        // puis pleine si leur score y tombe (jamais à profondeur 1 : l'enfant
        // est une feuille exacte).
        const bits::Plateau2 j(v.P, v.O);
        int32_t meilleur = -SCORE_INFINI;
        for (int32_t i = 0; i < nb; ++i) {
            Coup e = m.coups[ply][0]; // la passe
            Position enfant;
            if (passe_enfant) {
                enfant = passe(v);
            } else {
                const int b = ordre[i];
                const uint64_t f = bits::retournes(b, j);
                enfant = apres(v, b, f);
                e = ply == 1 ? m.coups[1][i] : Coup{bits::T.case_de[b], I::compte(f)};
                if (i == 0 && ply > 1) m.coups[ply][0] = e;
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
                maj_variante(m, ply, e);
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
        return Recherche{m}.noeud(ply, prof, alpha, beta, position(m, couleur), passe);
    }
};

} // namespace
