// Recherche négamax alpha-bêta, forme « variante principale », fail-soft.
// Un seul plateau, modifié par joue_coup et rétabli par annule_coup. Pour aller
// vite, les deux derniers demi-coups se passent de jouer : un nœud de
// profondeur 1 et ses feuilles sont calculés sur le plateau en bits et les
// statistiques qu'ils auraient. Les listes et les enregistrements que cela
// laisse incomplets sont complétés quand cherche finit : ce qu'elle laisse
// derrière elle est ce qu'aurait laissé la recherche coup par coup.
#include "bits.h"
#include "coups.h"
#include "evaluation.h"
#include "moteur.h"
#include "tueurs.h"

#include <cstdlib>

namespace {

// Une position vue du camp au trait : plateau en bits, statistiques (f
// frontière, n pions, p sommes positionnelles ; c le camp, o l'autre), et les
// voisins d'un coup noté sans être joué, dont voisins_vides compte une case
// vide de trop.
struct Vue {
    uint64_t P, O;
    int32_t fc, fo, nc, no, pc, po;
    uint64_t voisins_de;
};

Vue vue_du_terrain(const TMoteur &m, uint8_t c) {
    const int o = 3 - c;
    return Vue{m.pions_bits[c], m.pions_bits[o], m.bilan[c],      m.bilan[o], m.bilan[3 + c],
               m.bilan[3 + o],  m.bilan[6 + c],  m.bilan[6 + o], 0};
}

// Les statistiques que joue_coup laisserait après le coup du bit b, qui
// retourne f, vues du camp qui joue ; n : pions retournés.
struct Apres {
    int32_t fc, fo, nc, no, pc, po, n;
};

inline Apres apres_coup(const int32_t *vv, const Vue &v, int b, uint64_t f) {
    // Un coup retourne au moins un pion, souvent deux ou trois : les trois
    // premiers se comptent sans branche, le reste dans une boucle.
    uint64_t x = f;
    int32_t q = bits::premier(x);
    int32_t F = vv[bits::T.case_de[q]], W = bits::T.poids_bit[q], n = 1;
    x &= x - 1;
    for (int k = 0; k < 2; ++k) {
        const int32_t present = -static_cast<int32_t>(x != 0);
        q = bits::premier(x | (uint64_t{1} << 63));
        F += vv[bits::T.case_de[q]] & present;
        W += bits::T.poids_bit[q] & present;
        n -= present;
        x &= x - 1;
    }
    for (; x; x &= x - 1, ++n) {
        q = bits::premier(x);
        F += vv[bits::T.case_de[q]];
        W += bits::T.poids_bit[q];
    }
    const int s = bits::T.case_de[b];
    int32_t vide_s = vv[s];
    if (v.voisins_de) {
        F -= bits::compte(f & v.voisins_de);
        vide_s -= static_cast<int32_t>((v.voisins_de >> b) & 1);
    }
    // Voisins de s après les retournements, par couleur.
    const uint64_t voisins = bits::T.voisins[b];
    const int32_t chez_c = bits::compte(voisins & (v.P | f));
    const int32_t chez_o = bits::compte(voisins & v.O & ~f);
    return Apres{v.fc + vide_s + F - chez_c, v.fo - F - chez_o, v.nc + n + 1, v.no - n,
                 v.pc + poids[s] + W,        v.po - W,          n};
}

} // namespace

// Les coups d'un nœud de profondeur 1 : chaque enfant est une feuille, notée
// par evalue sur les statistiques que joue_coup lui donnerait, calculées sans
// toucher au plateau. Le reste est la boucle de cherche telle quelle (à
// profondeur 1, jamais de seconde recherche), et l'enregistrement du demi-coup
// finit comme si chaque coup avait été joué puis repris.
static int32_t avant_feuilles(TMoteur &m, int32_t ply, int32_t nb, int32_t alpha, int32_t beta,
                              uint8_t couleur, const Vue &v) {
    const bits::Plateau2 j(v.P, v.O);
    int32_t meilleur = -SCORE_INFINI;
    int32_t i = 0;
    for (;; ++i) {
        Coup &e = m.coups[ply][i];
        const int b = bits::T.bit_de[e.ncase];
        const Apres a = apres_coup(m.voisins_vides, v, b, bits::retournes(b, j));
        if (ply > 1) e.valeur = a.n;
        ++m.noeuds; // l'enfant
        const int32_t score = couleur == BLANC ? evalue_blanc(a.fc, a.fo, a.nc, a.no, a.pc, a.po)
                                               : -evalue_blanc(a.fo, a.fc, a.no, a.nc, a.po, a.pc);

        if (ply == 1) m.coups_racine[i].valeur = score;
        if (score > meilleur) {
            meilleur = score;
            m.maj_variante(ply, i);
        }
        if (score > alpha) {
            if (score >= beta) {
                m.variante[ply + 1][ply + 1].ncase = 0;
                meurtriers::maj(m, e.ncase, score, ply);
                meilleur = score;
                break;
            }
            alpha = score;
        }
        m.variante[ply + 1][ply + 1].ncase = 0;
        if (i + 1 == nb) break;
    }
    m.note_coup(ply, couleur, m.coups[ply][i].ncase, v.P, v.O);
    return meilleur;
}

// Un nœud de profondeur 1 atteint par un coup noté sans être joué : ce que
// cherche y ferait, sur la vue de la position. legaux n'est pas vide.
static int32_t noeud_avant_feuilles(TMoteur &m, int32_t ply, uint64_t legaux, int32_t alpha,
                                    int32_t beta, uint8_t couleur, const Vue &v) {
    ++m.noeuds;
    const int32_t nb = bits::genere_cases(m.coups[ply], legaux);
    m.differe_liste(ply, nb, v.P, v.O);
    meurtriers::ordonne_legaux(m, ply, nb, legaux, v.P, v.O);
    int32_t *instantane = m.historique[ply].bilan; // sauve_bilan
    const int o = 3 - couleur;
    instantane[couleur] = v.fc;
    instantane[o] = v.fo;
    instantane[3 + couleur] = v.nc;
    instantane[3 + o] = v.no;
    instantane[6 + couleur] = v.pc;
    instantane[6 + o] = v.po;
    return avant_feuilles(m, ply, nb, alpha, beta, couleur, v);
}

int32_t TMoteur::cherche(int32_t ply, int32_t prof, int32_t alpha, int32_t beta,
                         uint8_t couleur, int32_t passe) {
    const int32_t score = cherche_noeud(ply, prof, alpha, beta, couleur, passe);
    complete_listes();
    return score;
}

int32_t TMoteur::cherche_noeud(int32_t ply, int32_t prof, int32_t alpha, int32_t beta,
                               uint8_t couleur, int32_t passe) {
    ++noeuds;
    const uint8_t adv = static_cast<uint8_t>(3 - couleur);
    int32_t meilleur = -SCORE_INFINI;

    // 1. Feuille : profondeur épuisée ou limite des tables.
    if (prof == 0 || ply >= PROF_MAX) return evalue(couleur);

    // 2. Liste des coups : à la racine, triée par l'itération précédente.
    // Sous la racine, la liste est écrite sans les nombres de retournés, que
    // chaque coup reçoit quand il est essayé ; complete_listes fait le reste.
    const uint64_t P = pions_bits[couleur], O = pions_bits[adv];
    int32_t nb;
    if (ply == 1 && racine_triee) {
        trie_racine();
        for (int i = 0; i < nb_coups_racine; ++i) coups[1][i] = coups_racine[i];
        nb = nb_coups_racine;
    } else if (ply == 1) {
        nb = bits::genere(coups[1], P, O, bits::mobilite(P, O));
        nb_coups_racine = nb;
        for (int i = 0; i < nb; ++i) coups_racine[i] = coups[1][i];
        racine_triee = 1;
    } else {
        const uint64_t legaux = bits::mobilite(P, O);
        nb = bits::genere_cases(coups[ply], legaux);
        differe_liste(ply, nb, P, O);
        meurtriers::ordonne_legaux(*this, ply, nb, legaux, P, O);
    }
    jeu::sauve_bilan(*this, ply);
    if (prof == 1 && nb > 0)
        return avant_feuilles(*this, ply, nb, alpha, beta, couleur, vue_du_terrain(*this, couleur));

    // 3. Pas de coup : fin de partie, ou passe sans user de profondeur.
    int32_t passe_enfant = 0;
    if (nb == 0) {
        variante[ply + 1][ply + 1].ncase = 0;
        complete_entree(ply, 0); // l'entrée garde sa valeur sous PASSE
        coups[ply][0].ncase = PASSE;
        nb = 1;
        maj_variante(ply, 0);
        const int32_t moi = bilan[3 + couleur], lui = bilan[3 + adv];
        if (passe || moi + lui == 64 || moi == 0) {
            if (lui < moi) return FIN_GAGNEE - lui;
            if (lui > moi) return moi - FIN_GAGNEE;
            return 0;
        }
        passe_enfant = 1;
        prof += 1;
    }
    const bool valeur_a_ecrire = ply > 1 && !passe_enfant;
    // Enfants de profondeur 1 : le coup est noté sans être joué quand l'enfant
    // a des coups (sinon il passe, et le chemin ordinaire s'en charge).
    const bool enfants_avant_feuilles = prof == 2 && !passe_enfant && ply + 1 < PROF_MAX;
    const Vue vue = vue_du_terrain(*this, couleur);
    const bits::Plateau2 plateau(vue.P, vue.O);

    // 4. Le premier coup à fenêtre pleine, les suivants à fenêtre nulle.
    for (int32_t i = 0; i < nb; ++i) {
        Coup &m = coups[ply][i];
        int32_t score;
        uint64_t legaux_enfant = 0;
        Vue enfant{};
        if (enfants_avant_feuilles) {
            const int b = bits::T.bit_de[m.ncase];
            const uint64_t f = bits::retournes(b, plateau);
            const Apres a = apres_coup(voisins_vides, vue, b, f);
            enfant = Vue{vue.O & ~f, vue.P | f | bits::un(b), a.fo, a.fc, a.no, a.nc, a.po, a.pc,
                         bits::T.voisins[b]};
            legaux_enfant = bits::mobilite(enfant.P, enfant.O);
            if (legaux_enfant) {
                if (valeur_a_ecrire) m.valeur = a.n;
                note_coup(ply, couleur, m.ncase, vue.P, vue.O);
            }
        }
        if (legaux_enfant) {
            if (i == 0) {
                score = -noeud_avant_feuilles(*this, ply + 1, legaux_enfant, -beta, -alpha, adv,
                                              enfant);
            } else {
                score = -noeud_avant_feuilles(*this, ply + 1, legaux_enfant, -alpha - 1, -alpha,
                                              adv, enfant);
                if (alpha < score && score < beta) {
                    variante[ply + 1][ply + 1].ncase = 0;
                    score = -noeud_avant_feuilles(*this, ply + 1, legaux_enfant, -beta, -score,
                                                  adv, enfant);
                }
            }
        } else {
            const int32_t n = jeu::joue(*this, ply, m.ncase, couleur);
            if (valeur_a_ecrire) m.valeur = n;
            if (i == 0) {
                score = -cherche_noeud(ply + 1, prof - 1, -beta, -alpha, adv, passe_enfant);
            } else {
                score = -cherche_noeud(ply + 1, prof - 1, -alpha - 1, -alpha, adv, passe_enfant);
                // À prof 1 l'enfant est une feuille exacte : pas de seconde recherche.
                if (alpha < score && score < beta && prof > 1) {
                    variante[ply + 1][ply + 1].ncase = 0;
                    score = -cherche_noeud(ply + 1, prof - 1, -beta, -score, adv, passe_enfant);
                }
            }
            jeu::annule(*this, ply);
        }

        if (ply == 1) coups_racine[i].valeur = score;
        if (score > meilleur) { // à égalité, le premier coup essayé reste
            meilleur = score;
            maj_variante(ply, i);
        }
        if (score > alpha) {
            if (score >= beta) {
                variante[ply + 1][ply + 1].ncase = 0;
                meurtriers::maj(*this, m.ncase, score, ply);
                return score;
            }
            alpha = score;
        }
        variante[ply + 1][ply + 1].ncase = 0;
    }
    return meilleur;
}

// L'enregistrement du coup s de c au demi-coup ply, noté sans être joué dans
// la position (P, O) : sa liste de retournés n'est écrite que si elle reste
// visible (ecrit_retournes_differes).
void TMoteur::note_coup(int32_t ply, uint8_t c, int32_t s, uint64_t P, uint64_t O) {
    CoupJoue &h = historique[ply];
    h.couleur = c;
    h.coup = s;
    retournes_differes[ply][0] = P;
    retournes_differes[ply][1] = O;
    nb_retournes_differes[ply] = 1;
}

void TMoteur::ecrit_retournes_differes(int32_t ply) {
    CoupJoue &h = historique[ply];
    uint8_t *liste = h.retournes;
    bits::parcourt_retournes(bits::T.bit_de[h.coup], retournes_differes[ply][0],
                             retournes_differes[ply][1],
                             [&](int x) { *liste++ = static_cast<uint8_t>(x); });
    *liste = 0;
    nb_retournes_differes[ply] = 0;
}

// Une liste écrite sans ses valeurs ne les perd pas : seule la dernière liste
// de chaque demi-coup reste visible après la recherche, avec au-delà de sa fin
// les entrées des listes plus longues écrites avant elle. Pour chaque
// demi-coup on garde, par longueur, la position des listes dont des entrées
// restent : une nouvelle liste efface celles qui ne sont pas plus longues.
void TMoteur::differe_liste(int32_t ply, int32_t nb, uint64_t P, uint64_t O) {
    if (nb == 0) return;
    longueurs_differees[ply] =
        (longueurs_differees[ply] & ~((uint64_t{2} << nb) - 1)) | bits::un(nb);
    listes_differees[ply][nb][0] = P;
    listes_differees[ply][nb][1] = O;
}

// La valeur de l'entrée i du demi-coup ply, calculée dans la position où sa
// liste a été écrite : la plus courte des listes qui la contiennent. Une
// entrée PASSE a déjà la sienne.
void TMoteur::complete_entree(int32_t ply, int32_t i) {
    Coup &e = coups[ply][i];
    const uint64_t couvrantes = longueurs_differees[ply] & ~((uint64_t{2} << i) - 1);
    if (e.ncase == PASSE || couvrantes == 0) return;
    const uint64_t *position = listes_differees[ply][bits::premier(couvrantes)];
    e.valeur = bits::nb_retournes(bits::T.bit_de[e.ncase], position[0], position[1]);
}

void TMoteur::complete_listes() {
    if (echange_differe && echange.ncase != PASSE && echange.ncase >= 10 && echange.ncase <= 80) {
        echange.valeur = bits::nb_retournes(bits::T.bit_de[echange.ncase], echange_position[0],
                                            echange_position[1]);
    }
    echange_differe = 0;
    for (int32_t p = 0; p < PROF_MAX; ++p) {
        if (nb_retournes_differes[p]) ecrit_retournes_differes(p);
        if (longueurs_differees[p] == 0) continue;
        const int32_t nb = bits::dernier(longueurs_differees[p]); // la plus longue
        for (int32_t i = 0; i < nb; ++i) complete_entree(p, i);
        longueurs_differees[p] = 0;
    }
}

void TMoteur::maj_variante(int32_t p, int32_t i) {
    variante[p][p] = coups[p][i];
    int32_t q = p + 1;
    for (int32_t copies = 0; q <= PROF_MAX && variante[p + 1][q].ncase != 0 && copies < 30 - p;
         ++copies, ++q)
        variante[p][q] = variante[p + 1][q];
    if (q <= PROF_MAX) variante[p][q].ncase = 0;
}

int TMoteur::compare_coups(const void *a, const void *b) {
    return static_cast<const Coup *>(b)->valeur - static_cast<const Coup *>(a)->valeur;
}

void TMoteur::trie_racine() {
    std::qsort(coups_racine, static_cast<size_t>(nb_coups_racine), sizeof(Coup), compare_coups);
}
