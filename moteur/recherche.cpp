// Recherche négamax alpha-bêta, forme « variante principale », fail-soft.
// Un seul plateau en bits, modifié par joue_vite et rétabli par annule_vite
// (terrain n'y change pas). Pour aller vite, les deux derniers demi-coups se
// passent de jouer : un nœud de profondeur 1 et ses feuilles sont calculés sur
// le plateau en bits et les statistiques qu'ils auraient, et la plupart des
// nœuds sous la racine n'écrivent pas leur liste de coups. Les listes et les
// enregistrements que cela laisse incomplets sont complétés quand cherche
// finit : ce qu'elle laisse derrière elle est ce qu'aurait laissé la recherche
// coup par coup.
#include "bits.h"
#include "cible.h"
#include "coups.h"
#include "evaluation.h"
#include "moteur.h"
#include "tueurs.h"

#include <cstdlib>
#include <cstring>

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
    return Vue{m.pions_bits[c], m.pions_bits[o], m.bilan[c],     m.bilan[o], m.bilan[3 + c],
               m.bilan[3 + o],  m.bilan[6 + c],  m.bilan[6 + o], 0};
}

// Les parts d'une entrée de TMoteur::cumuls.
constexpr uint32_t CUMUL_VIDE = 1;
constexpr int CUMUL_POIDS = 8, CUMUL_PION = 22;
constexpr int32_t DECALAGE_POIDS = 150;

// maj_variante, en ligne dans la recherche, l'entrée e donnée : e puis la ligne de l'enfant
// jusqu'à son 0 (au plus jusqu'à PROF_MAX), puis un 0.
TAVILO_EN_LIGNE void maj_variante_vite(TMoteur &m, int32_t p, const Coup &e) {
    Coup *ligne = m.variante[p];
    const Coup *suite = m.variante[p + 1];
    ligne[p] = e;
    int32_t q = p + 1;
    for (; q <= PROF_MAX && suite[q].ncase != 0; ++q)
        ligne[q] = suite[q];
    if (q <= PROF_MAX) ligne[q].ncase = 0;
}

// TMoteur::complete_entree avec les coups légaux et les comptes de retournés
// d'une copie de la recherche (I::mobilite, I::nb_retournes) : la valeur de
// l'entrée i du demi-coup ply, calculée dans la position où sa liste a été
// écrite, la plus courte des listes qui la contiennent (et sa case, si cette
// liste ne l'a pas écrite). Une entrée PASSE a déjà la sienne.
template <class I> TAVILO_EN_LIGNE void complete_entree_avec(TMoteur &m, int32_t ply, int32_t i) {
    Coup &e = m.coups[ply][i];
    const uint64_t couvrantes = m.longueurs_differees[ply] & ~((uint64_t{2} << i) - 1);
    if (couvrantes == 0) return;
    const int32_t nb = bits::premier(couvrantes);
    const uint64_t P = m.listes_differees[ply][nb][0], O = m.listes_differees[ply][nb][1];
    if ((m.cases_differees[ply] >> nb) & 1)
        e.ncase = bits::T.case_de[bits::kieme(I::mobilite(P, O), m.rang_differe(ply, nb, i))];
    if (e.ncase == PASSE) return;
    e.valeur = I::nb_retournes(bits::T.bit_de[e.ncase], P, O);
}

// Les statistiques que joue_coup laisserait après le coup du bit b, qui
// retourne f, vues du camp qui joue ; n : pions retournés.
struct Apres {
    int32_t fc, fo, nc, no, pc, po, n;
};

// La copie ordinaire, celle qui compte les bits par l'instruction popcnt,
// celle qui cherche aussi les coups légaux avec AVX2 et la même compilée pour
// AVX-512, choisies à l'exécution selon le processeur. Les retournements d'un
// coup restent sur deux voies (bits::Plateau2) dans toutes : sur quatre voies
// AVX2, ils rendaient la recherche plus lente au banc.
#define TAVILO_COMPTE(x) bits::compte(x)
#define TAVILO_MOBILITE(P, O) bits::mobilite(P, O)
#define TAVILO_PLANS 0
#define TAVILO_PAR_HUIT 0
namespace ordinaire {
#include "recherche_noeud.inc"
} // namespace ordinaire
#undef TAVILO_COMPTE
#undef TAVILO_MOBILITE

#if defined(TAVILO_CIBLES)
#define TAVILO_COPIES 1
TAVILO_CIBLE_DEBUT("popcnt")
#define TAVILO_COMPTE(x) __builtin_popcountll(x)
#define TAVILO_MOBILITE(P, O) bits::mobilite(P, O)
#undef TAVILO_PLANS
#define TAVILO_PLANS 1
namespace avec_popcnt {
#include "recherche_noeud.inc"
} // namespace avec_popcnt
#undef TAVILO_MOBILITE
TAVILO_CIBLE_FIN

TAVILO_CIBLE_DEBUT("popcnt,bmi,bmi2,avx2")
#include "bits_avx2.h"
#define TAVILO_MOBILITE(P, O) bits_avx2::mobilite(P, O)
namespace avec_avx2 {
#include "recherche_noeud.inc"
} // namespace avec_avx2
TAVILO_CIBLE_FIN

// La même que la précédente, compilée aussi pour AVX-512 (plus de registres,
// comptes de bits vectoriels) ; seules les feuilles qui suivent la première
// d'un nœud y sont notées à la main, huit à la fois (feuilles_avx512.h).
TAVILO_AVX512_DEBUT
#include "feuilles_avx512.h"
#undef TAVILO_PAR_HUIT
#define TAVILO_PAR_HUIT 1
namespace avec_avx512 {
#include "recherche_noeud.inc"
} // namespace avec_avx512
#undef TAVILO_PAR_HUIT
#undef TAVILO_MOBILITE
#undef TAVILO_COMPTE
TAVILO_AVX512_FIN
#endif
#undef TAVILO_PLANS

using Noeud = int32_t (*)(TMoteur &, int32_t, int32_t, int32_t, int32_t, uint8_t, int32_t);

struct Copie {
    const char *nom;
    Noeud noeud;
    bool (*disponible)();
};

const Copie COPIES[] = {
#if defined(TAVILO_COPIES)
    {"avx512", avec_avx512::noeud,
     [] {
         __builtin_cpu_init();
         return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
                __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512vpopcntdq") &&
                __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
     }},
    {"avx2", avec_avx2::noeud,
     [] {
         __builtin_cpu_init();
         return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
     }},
    {"popcnt", avec_popcnt::noeud,
     [] {
         __builtin_cpu_init();
         return static_cast<bool>(__builtin_cpu_supports("popcnt"));
     }},
#endif
    {"ordinaire", ordinaire::noeud, [] { return true; }},
};

// La première copie que le processeur peut faire tourner.
const Copie *copie_choisie() {
    static const Copie *c = [] {
        for (const Copie &x : COPIES)
            if (x.disponible()) return &x;
        return &COPIES[0];
    }();
    return c;
}

const Copie *copie_imposee = nullptr;

} // namespace

bool impose_copie_recherche(const char *nom) {
    if (nom == nullptr) {
        copie_imposee = nullptr;
        return true;
    }
    for (const Copie &x : COPIES) {
        if (std::strcmp(x.nom, nom) == 0 && x.disponible()) {
            copie_imposee = &x;
            return true;
        }
    }
    return false;
}

const char *copie_recherche() {
    return (copie_imposee ? copie_imposee : copie_choisie())->nom;
}

int32_t TMoteur::cherche(int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                         int32_t passe) {
    const Noeud noeud = (copie_imposee ? copie_imposee : copie_choisie())->noeud;
    for (int b = 0; b < 64; ++b) {
        const int s = bits::T.case_de[b];
        cumuls[b] = static_cast<uint32_t>(voisins_vides[s]) +
                    (static_cast<uint32_t>(poids[s] + DECALAGE_POIDS) << CUMUL_POIDS) +
                    (uint32_t{1} << CUMUL_PION);
    }
    for (int k = 64; k < 72; ++k)
        cumuls[k] = 0;
    for (uint64_t &plan : plans_vides)
        plan = 0;
    for (int b = 0; b < 64; ++b) {
        const int32_t n = voisins_vides[bits::T.case_de[b]];
        for (int k = 0; k < 4; ++k)
            plans_vides[k] |= static_cast<uint64_t>((n >> k) & 1) << b;
    }
    const int32_t score = noeud(*this, ply, prof, alpha, beta, couleur, passe);
    complete_listes();
    return score;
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
    const int32_t coup = nb_retournes_differes[ply] == 2 ? coup_differe[ply] : h.coup;
    bits::parcourt_retournes(bits::T.bit_de[coup], retournes_differes[ply][0],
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
    cases_differees[ply] &= ~bits::un(nb);
    listes_differees[ply][nb][0] = P;
    listes_differees[ply][nb][1] = O;
}

// Une liste dont même les cases sont laissées à écrire.
void TMoteur::differe_cases(int32_t ply, int32_t nb, uint64_t P, uint64_t O, int32_t p1,
                            int32_t p2) {
    differe_liste(ply, nb, P, O);
    cases_differees[ply] |= bits::un(nb);
    places_differees[ply][nb][0] = static_cast<int8_t>(p1);
    places_differees[ply][nb][1] = static_cast<int8_t>(p2);
}

// Les cases debut à fin - 1 de la liste de nb coups laissée à écrire au
// demi-coup ply : les coups par cases croissantes, puis les deux échanges
// d'ordonne_tueurs. Chaque place est lue à travers les échanges, sans écrire
// la liste entière (une passe n'en demande qu'une).
void TMoteur::ecrit_cases_differees(int32_t ply, int32_t nb, int32_t debut, int32_t fin) {
    const uint64_t *position = listes_differees[ply][nb];
    const uint64_t legaux = bits::mobilite(position[0], position[1]);
    for (int32_t i = debut; i < fin; ++i)
        coups[ply][i].ncase = bits::T.case_de[bits::kieme(legaux, rang_differe(ply, nb, i))];
}

// Le rang, parmi les coups par cases croissantes, de celui qui occupe la place
// i de la liste de nb coups laissée à écrire.
int32_t TMoteur::rang_differe(int32_t ply, int32_t nb, int32_t i) const {
    const int32_t p1 = places_differees[ply][nb][0], p2 = places_differees[ply][nb][1];
    if (p1 == -2) return i;
    const int32_t tete = p1 >= 0 ? 1 : 0;
    const int32_t e1 = p1 >= 0 ? p1 : 0, e2 = p2 >= 0 ? p2 : tete; // places échangées
    const int32_t rang = i == tete ? e2 : i == e2 ? tete : i;
    return rang == 0 ? e1 : rang == e1 ? 0 : rang;
}

namespace {
struct Generiques {
    static uint64_t mobilite(uint64_t P, uint64_t O) { return bits::mobilite(P, O); }
    static int32_t nb_retournes(int b, uint64_t P, uint64_t O) {
        return bits::nb_retournes(b, P, O);
    }
};
} // namespace

void TMoteur::complete_entree(int32_t ply, int32_t i) {
    complete_entree_avec<Generiques>(*this, ply, i);
}

void TMoteur::complete_listes() {
    if (echange_differe && echange.ncase != PASSE && echange.ncase >= 10 && echange.ncase <= 80) {
        echange.valeur = bits::nb_retournes(bits::T.bit_de[echange.ncase], echange_position[0],
                                            echange_position[1]);
    }
    echange_differe = 0;
    for (int32_t p = 0; p < PROF_MAX; ++p) {
        if (nb_retournes_differes[p]) ecrit_retournes_differes(p);
        const uint64_t gardees = longueurs_differees[p];
        if (gardees == 0) continue;
        // Chaque liste gardée couvre les entrées que les plus courtes, plus
        // récentes, n'ont pas récrites.
        int32_t debut = 0;
        for (uint64_t x = gardees; x; x &= x - 1) {
            const int32_t nb = bits::premier(x);
            if ((cases_differees[p] >> nb) & 1) ecrit_cases_differees(p, nb, debut, nb);
            debut = nb;
        }
        cases_differees[p] = 0;
        for (int32_t i = 0; i < debut; ++i)
            complete_entree(p, i);
        longueurs_differees[p] = 0;
    }
}

void TMoteur::maj_variante(int32_t p, int32_t i) {
    maj_variante_vite(*this, p, coups[p][i]);
}

int TMoteur::compare_coups(const void *a, const void *b) {
    return static_cast<const Coup *>(b)->valeur - static_cast<const Coup *>(a)->valeur;
}

// Tri par insertion, stable : les coups de même score gardent leur ordre.
// Le qsort de la bibliothèque C les rangeait chacun à sa façon (la glibc
// 2.36 de façon stable, celle de Windows non), et la recherche changeait
// d'un système à l'autre ; au plus 50 coups, une fois par itération.
void TMoteur::trie_racine() {
    for (int32_t i = 1; i < nb_coups_racine; ++i) {
        const Coup c = coups_racine[i];
        int32_t j = i;
        for (; j > 0 && compare_coups(&coups_racine[j - 1], &c) > 0; --j)
            coups_racine[j] = coups_racine[j - 1];
        coups_racine[j] = c;
    }
}
