// Recherche : fins de partie, passes, variante, égalités, nœuds, déterminisme.
#include "outils_test.h"

#include <algorithm>

namespace {

using outils::Etat;
using outils::jetons;
using outils::ligne;
using outils::sq;

// 30 noirs, 20 blancs, 14 cases vides, et aucun des deux ne peut jouer.
const char *const BLOQUE_30_20 = "O-O--XXXOOO-XX-XOOOO-XXXOOOO-XXXOO--XXXXOO-XXXXXO-O-XXXX-O-XXXXX";

// Plateau plein : 40 blancs, 24 noirs.
std::string plein_40_24() {
    std::string t(64, 'O');
    for (int k = 0; k < 24; ++k)
        t[(k * 37) % 64] = 'X';
    return t;
}

TEST(PositionBloquee, ParLeModele) {
    const modele::Grille p = modele::Grille::depuis_texte(BLOQUE_30_20);
    EXPECT_EQ(p.pions(modele::NOIR_M), 30);
    EXPECT_EQ(p.pions(modele::BLANC_M), 20);
    EXPECT_TRUE(p.coups(modele::NOIR_M).empty());
    EXPECT_TRUE(p.coups(modele::BLANC_M).empty());
}

struct CasFin {
    const char *nom;
    std::string texte;
    int coul;
    int prof;
    int score;
    const char *ligne;
    uint64_t noeuds;
};

std::vector<CasFin> cas_fin() {
    return {
        // Fin anticipée : les cases vides vont au gagnant, 10064 - 20.
        {"bloques_30_20_gagnant", BLOQUE_30_20, NOIR, 3, 10044, "Ps Ps", 2},
        {"bloques_30_20_perdant", BLOQUE_30_20, BLANC, 3, -10044, "Ps Ps", 2},
        {"bloques_egalite", jetons("A1X H8O"), NOIR, 4, 0, "Ps Ps", 2},
        {"bloques_un_pion_d_avance", jetons("A1X B1X H8O"), NOIR, 1, 10063, "Ps Ps", 2},
        // Le camp au trait n'a plus de pion : perdu tout de suite.
        {"sans_pion", jetons("C3X D3X E3X"), BLANC, 5, -10064, "Ps", 1},
        {"adversaire_sans_pion", jetons("C3X D3X E3X"), NOIR, 5, 10064, "Ps Ps", 2},
        // Plateau plein avec de la profondeur : bonus de fin.
        {"plein_blanc", plein_40_24(), BLANC, 2, 10040, "Ps", 1},
        {"plein_noir", plein_40_24(), NOIR, 1, -10040, "Ps", 1},
        // Le même plateau à profondeur 0 : simple évaluation.
        {"plein_prof_0_blanc", plein_40_24(), BLANC, 0, 16, "", 1},
        {"plein_prof_0_noir", plein_40_24(), NOIR, 0, -16, "", 1},
    };
}

class RechercheFin : public ::testing::TestWithParam<CasFin> {};

TEST_P(RechercheFin, ScoreLigneEtNoeuds) {
    const CasFin &c = GetParam();
    auto m = outils::nouveau_moteur();
    outils::pose(*m, c.texte, c.coul);
    outils::prepare_recherche(*m);
    const Etat avant(*m);
    const int score = m->cherche(1, c.prof, -30000, 30000, static_cast<uint8_t>(c.coul), 0);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(ligne(*m), c.ligne);
    EXPECT_EQ(m->noeuds, c.noeuds);
    EXPECT_TRUE(Etat(*m) == avant);
    EXPECT_EQ(score,
              modele::negamax(modele::Grille::depuis_texte(c.texte), 1, c.prof, c.coul, false));
}

INSTANTIATE_TEST_SUITE_P(Cas, RechercheFin, ::testing::ValuesIn(cas_fin()),
                         [](const auto &info) { return std::string(info.param.nom); });

// Blanc n'a aucun coup, Noir en a un (C1) : Blanc passe.
TEST(RecherchePasse, LaLigneCommenceParPasseEtLEnfantGardeLaProfondeur) {
    const std::string t = jetons("A1X B1O");
    const modele::Grille p = modele::Grille::depuis_texte(t);
    for (int prof = 1; prof <= 3; ++prof) {
        SCOPED_TRACE(prof);
        auto m = outils::nouveau_moteur();
        outils::pose(*m, t, BLANC);
        outils::prepare_recherche(*m);
        const Etat avant(*m);
        const int score = m->cherche(1, prof, -30000, 30000, BLANC, 0);
        EXPECT_EQ(score, modele::negamax(p, 1, prof, modele::BLANC_M, false));
        EXPECT_EQ(m->variante[1][1].ncase, PASSE);
        EXPECT_EQ(m->variante[1][2].ncase, sq("C1"));
        EXPECT_TRUE(Etat(*m) == avant);
        if (prof == 1) {
            // Racine, Noir à profondeur 1 encore, puis la feuille après C1.
            EXPECT_EQ(m->noeuds, 3u);
            EXPECT_EQ(ligne(*m), "Ps C1");
            EXPECT_EQ(score, 29);
            // Si le passe usait la profondeur, Noir serait une feuille.
            EXPECT_NE(score, -modele::evalue(p, modele::NOIR_M));
        }
    }
}

// À la racine sans coup légal : aucune entrée dans coups_racine, et chaque
// itération redit « passe ».
TEST(RecherchePasse, RacineSansCoupAChaqueIteration) {
    auto m = outils::nouveau_moteur();
    outils::pose(*m, jetons("A1X B1O H8X"), BLANC);
    ASSERT_EQ(m->genere_coups(1, BLANC), 0);
    ASSERT_GT(m->genere_coups(1, NOIR), 0);
    outils::Journal j(*m);
    m->reflechit(BLANC, 4);
    ASSERT_EQ(j.textes.size(), 4u);
    for (const std::string &texte : j.textes)
        EXPECT_NE(texte.find("]  Ps"), std::string::npos) << texte;
    EXPECT_EQ(m->nb_coups_racine, 0);
    EXPECT_EQ(m->variante[1][1].ncase, PASSE);
}

// Au départ, les quatre coups noirs se valent par symétrie : le premier
// essayé reste dans la ligne, à chaque profondeur.
TEST(RechercheEgalite, LePremierCoupEssayeReste) {
    for (int prof = 1; prof <= 4; ++prof) {
        SCOPED_TRACE(prof);
        auto m = outils::nouveau_moteur();
        m->init_terrain();
        m->reflechit(NOIR, prof);
        ASSERT_EQ(m->nb_coups_racine, 4);
        for (int i = 1; i < 4; ++i)
            ASSERT_EQ(m->coups_racine[i].valeur, m->coups_racine[0].valeur);
        EXPECT_EQ(m->variante[1][1].ncase, m->coups[1][0].ncase);
        if (prof == 1) {
            EXPECT_EQ(m->variante[1][1].ncase, sq("D3"));
        }
    }
}

// À profondeur 1, aucun coup n'est cherché deux fois, même quand un coup
// suivant améliore le premier : un nœud plus un par coup.
TEST(RechercheProfondeur1, ChaqueCoupUneSeuleFois) {
    auto m = outils::nouveau_moteur();
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> borne(-300, 300);
    int vus = 0, ameliores = 0;
    for (int essai = 0; essai < 200; ++essai) {
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, 1 + essai % 56, &trait);
        const int nb = static_cast<int>(p.coups(trait).size());
        if (nb < 2) continue;
        ++vus;
        const uint8_t c = static_cast<uint8_t>(trait);
        outils::pose(*m, p.texte(), trait);
        outils::prepare_recherche(*m);
        m->cherche(1, 1, -30000, 30000, c, 0);
        ASSERT_EQ(m->noeuds, 1u + nb);
        for (int i = 1; i < nb; ++i)
            if (m->coups_racine[i].valeur > m->coups_racine[0].valeur) {
                ++ameliores;
                break;
            }
        // Deuxième itération, racine triée.
        m->noeuds = 0;
        m->cherche(1, 1, -30000, 30000, c, 0);
        ASSERT_EQ(m->noeuds, 1u + nb);
        // Sous la racine, coups meurtriers en tête.
        m->noeuds = 0;
        m->cherche(5, 1, -30000, 30000, c, 0);
        ASSERT_EQ(m->noeuds, 1u + nb);
        // Fenêtre étroite : une coupure peut arrêter la boucle, jamais la doubler.
        const int a = borne(rng);
        m->noeuds = 0;
        m->cherche(5, 1, a, a + 8, c, 0);
        ASSERT_LE(m->noeuds, 1u + nb);
    }
    EXPECT_GT(vus, 150);
    // Des cas où la fenêtre nulle échoue vers le haut : là, une seconde
    // recherche aurait eu lieu à une profondeur plus grande.
    EXPECT_GT(ameliores, 50);
}

// maj_variante recopie la ligne du demi-coup suivant derrière le coup et écrit
// la fin de ligne sans toucher au reste.
TEST(MajVariante, RecopieEtTermine) {
    auto m = outils::nouveau_moteur();
    const int p = 4;
    for (int q = 0; q <= PROF_MAX; ++q)
        m->variante[p][q] = Coup{static_cast<uint8_t>(20 + q), 100 + q};
    m->variante[p + 1][p + 1] = Coup{31, 7};
    m->variante[p + 1][p + 2] = Coup{39, -8};
    m->variante[p + 1][p + 3] = Coup{PASSE, 9};
    m->variante[p + 1][p + 4] = Coup{0, 55};
    m->variante[p + 1][p + 5] = Coup{50, 66}; // derrière la fin : pas recopié
    m->coups[p][2] = Coup{42, 3};
    m->maj_variante(p, 2);
    EXPECT_EQ(m->variante[p][p].ncase, 42);
    EXPECT_EQ(m->variante[p][p].valeur, 3);
    EXPECT_EQ(m->variante[p][p + 1].ncase, 31);
    EXPECT_EQ(m->variante[p][p + 1].valeur, 7);
    EXPECT_EQ(m->variante[p][p + 2].ncase, 39);
    EXPECT_EQ(m->variante[p][p + 2].valeur, -8);
    EXPECT_EQ(m->variante[p][p + 3].ncase, PASSE);
    EXPECT_EQ(m->variante[p][p + 3].valeur, 9);
    // La fin de ligne : ncase 0, valeur laissée telle quelle.
    EXPECT_EQ(m->variante[p][p + 4].ncase, 0);
    EXPECT_EQ(m->variante[p][p + 4].valeur, 100 + p + 4);
    for (int q = p + 5; q <= PROF_MAX; ++q) {
        EXPECT_EQ(m->variante[p][q].ncase, 20 + q);
        EXPECT_EQ(m->variante[p][q].valeur, 100 + q);
    }
    // Les colonnes avant p ne font pas partie de la ligne.
    for (int q = 0; q < p; ++q)
        EXPECT_EQ(m->variante[p][q].ncase, 20 + q);
}

TEST(MajVariante, LigneVideEtDernierDemiCoup) {
    auto m = outils::nouveau_moteur();
    for (int p : {1, 29}) {
        SCOPED_TRACE(p);
        for (int q = 0; q <= PROF_MAX; ++q)
            m->variante[p][q] = Coup{77, 1};
        m->variante[p + 1][p + 1] = Coup{0, 5};
        m->coups[p][0] = Coup{80, 2};
        m->maj_variante(p, 0);
        EXPECT_EQ(m->variante[p][p].ncase, 80);
        EXPECT_EQ(m->variante[p][p + 1].ncase, 0);
        if (p + 2 <= PROF_MAX) {
            EXPECT_EQ(m->variante[p][p + 2].ncase, 77);
        }
    }
}

// Ligne de 28 coups (demi-coups 2 à 29) recopiée en entier derrière le coup de la racine.
TEST(MajVariante, LigneLaPlusLongue) {
    auto m = outils::nouveau_moteur();
    for (int q = 2; q <= 29; ++q)
        m->variante[2][q] = Coup{static_cast<uint8_t>(10 + q), q};
    m->variante[2][30] = Coup{0, 0};
    m->coups[1][0] = Coup{10, 1};
    m->maj_variante(1, 0);
    EXPECT_EQ(m->variante[1][1].ncase, 10);
    for (int q = 2; q <= 29; ++q)
        EXPECT_EQ(m->variante[1][q].ncase, 10 + q);
    EXPECT_EQ(m->variante[1][30].ncase, 0);
}

TEST(TrieRacine, PlusHautScoreDAbord) {
    auto m = outils::nouveau_moteur();
    const int valeurs[] = {5, -10064, 300, 10044, 0, 300, -7};
    m->nb_coups_racine = 7;
    for (int i = 0; i < 7; ++i)
        m->coups_racine[i] = Coup{static_cast<uint8_t>(20 + i), valeurs[i]};
    m->coups_racine[7] = Coup{99, 99999}; // hors du compte : ne bouge pas
    m->trie_racine();
    const int attendu[] = {10044, 300, 300, 5, 0, -7, -10064};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m->coups_racine[i].valeur, attendu[i]);
        // Les entrées bougent entières.
        EXPECT_EQ(valeurs[m->coups_racine[i].ncase - 20], m->coups_racine[i].valeur);
    }
    EXPECT_EQ(m->coups_racine[7].ncase, 99);
    EXPECT_LT(TMoteur::compare_coups(&m->coups_racine[0], &m->coups_racine[1]), 0);
    EXPECT_GT(TMoteur::compare_coups(&m->coups_racine[6], &m->coups_racine[5]), 0);
    // Les deux 300 dans leur ordre d'avant.
    EXPECT_EQ(m->coups_racine[1].ncase, 22);
    EXPECT_EQ(m->coups_racine[2].ncase, 25);
}

// Des scores égaux en nombre (ce que donne une position symétrique) : chaque
// groupe garde l'ordre d'avant le tri, quel que soit le système, pour que la
// recherche y fasse partout le même travail.
TEST(TrieRacine, ScoresEgauxDansLeurOrdre) {
    auto m = outils::nouveau_moteur();
    m->nb_coups_racine = NB_COUPS_MAX;
    for (int i = 0; i < NB_COUPS_MAX; ++i)
        m->coups_racine[i] = Coup{static_cast<uint8_t>(10 + i), (i * 7) % 3};
    m->trie_racine();
    for (int i = 1; i < NB_COUPS_MAX; ++i) {
        const Coup &a = m->coups_racine[i - 1], &b = m->coups_racine[i];
        EXPECT_GE(a.valeur, b.valeur);
        if (a.valeur == b.valeur) {
            EXPECT_LT(a.ncase, b.ncase) << "rang " << i;
        }
    }
}

// Même recherche deux fois, sur le même moteur ou un moteur neuf : même
// ligne, même score, mêmes nœuds.
TEST(RechercheDeterminisme, MemeRecherchesMemesResultats) {
    std::mt19937 rng(2024);
    auto m = outils::nouveau_moteur();
    for (int essai = 0; essai < 12; ++essai) {
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, 4 * essai + 2, &trait);
        SCOPED_TRACE(p.texte());
        auto cherche = [&](TMoteur &mm, std::string *l, uint64_t *n) {
            outils::pose(mm, p.texte(), trait);
            mm.noeuds = 0;
            const int s = mm.reflechit(static_cast<uint8_t>(trait), 6);
            *l = ligne(mm);
            *n = mm.noeuds;
            return s;
        };
        std::string l1, l2, l3;
        uint64_t n1 = 0, n2 = 0, n3 = 0;
        const int s1 = cherche(*m, &l1, &n1);
        const int s2 = cherche(*m, &l2, &n2);
        auto neuf = outils::nouveau_moteur();
        const int s3 = cherche(*neuf, &l3, &n3);
        EXPECT_EQ(s1, s2);
        EXPECT_EQ(s1, s3);
        EXPECT_EQ(l1, l2);
        EXPECT_EQ(l1, l3);
        EXPECT_EQ(n1, n2);
        EXPECT_EQ(n1, n3);
        EXPECT_GT(n1, 0u);
    }
}

} // namespace
