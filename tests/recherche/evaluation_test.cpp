// Évaluation statique : phases selon les cases vides, division tronquée vers zéro.
#include "outils_test.h"

namespace {

struct CasEval {
    const char *nom;
    int nw, nb; // pions blancs, noirs
    int fw, fb; // sommes de frontière
    int pw, pb; // sommes positionnelles
    int s;      // score attendu pour les Blancs
};

// Chaque cas donne aux termes des valeurs qui se distinguent : une formule de
// la mauvaise phase ou un terme oublié change le résultat.
const CasEval CAS_EVAL[] = {
    // E = 0 : seule la différence de pions compte.
    {"plein_40_24", 40, 24, 10, 13, 500, 100, 16},
    {"plein_24_40", 24, 40, 13, 10, 100, 500, -16},
    // E = 10 : frontière seule ; pions et positions ignorés.
    {"vides_10", 30, 24, 10, 13, 500, 100, 3},
    // E = 11 : (P ÷ 3) + 3 F + N.
    {"vides_11", 30, 23, 10, 13, 400, 300, 100 / 3 + 9 - 7},
    {"vides_20", 24, 20, 10, 13, 400, 300, 33 + 9 - 4},
    // E = 21 : (P ÷ 3) + 10 F + 5 N.
    {"vides_21", 23, 20, 10, 13, 400, 300, 33 + 30 - 15},
    {"vides_24", 21, 19, 10, 13, 400, 300, 33 + 30 - 10},
    // E = 25 : 8 F + (P ÷ 4) + 8 N.
    {"vides_25", 20, 19, 10, 13, 400, 300, 24 + 25 - 8},
    {"vides_60", 2, 2, 10, 10, 72, 72, 0},
    // Troncature vers zéro, appliquée à la seule différence positionnelle.
    {"troncature_quart", 17, 17, 20, 20, 100, 107, -1},
    {"troncature_tiers", 25, 24, 20, 21, 100, 107, -2 + 3 - 1},
    {"troncature_tiers_24", 20, 20, 20, 20, 100, 107, -2},
    {"troncature_positive", 17, 17, 20, 20, 107, 100, 1},
    // Plus de pions blancs avec 30 vides, le reste égal : mauvais pour les Blancs.
    {"plus_de_blancs_30_vides", 18, 16, 40, 40, 300, 300, -16},
};

class Evaluation : public ::testing::TestWithParam<CasEval> {};

TEST_P(Evaluation, ScoreDesDeuxCouleurs) {
    const CasEval &c = GetParam();
    auto m = outils::nouveau_moteur();
    m->bilan[FRONTIERE + BLANC] = c.fw;
    m->bilan[FRONTIERE + NOIR] = c.fb;
    m->bilan[PIONS + BLANC] = c.nw;
    m->bilan[PIONS + NOIR] = c.nb;
    m->bilan[POSITIONS + BLANC] = c.pw;
    m->bilan[POSITIONS + NOIR] = c.pb;
    // Les entrées qui ne sont pas des statistiques ne jouent aucun rôle.
    m->bilan[FRONTIERE] = 777;
    m->bilan[PIONS] = -55;
    m->bilan[POSITIONS] = 999;
    EXPECT_EQ(m->evalue(BLANC), c.s);
    EXPECT_EQ(m->evalue(NOIR), -c.s);
}

INSTANTIATE_TEST_SUITE_P(Phases, Evaluation, ::testing::ValuesIn(CAS_EVAL),
                         [](const auto &info) { return std::string(info.param.nom); });

TEST(EvaluationPlateau, DepartVautZero) {
    auto m = outils::nouveau_moteur();
    m->init_terrain();
    m->calcule_frontiere();
    EXPECT_EQ(m->evalue(BLANC), 0);
    EXPECT_EQ(m->evalue(NOIR), 0);
}

TEST(EvaluationPlateau, PlateauPleinSansBonusDeFin) {
    // 40 blancs, 24 noirs, aucune case vide.
    std::string t(64, 'O');
    for (int k = 0; k < 24; ++k)
        t[(k * 37) % 64] = 'X';
    ASSERT_EQ(std::count(t.begin(), t.end(), 'X'), 24);
    auto m = outils::nouveau_moteur();
    outils::pose(*m, t, BLANC);
    EXPECT_EQ(m->evalue(BLANC), 16);
    EXPECT_EQ(m->evalue(NOIR), -16);
}

TEST(EvaluationPlateau, ConcordeAvecLeRecomptageSurDesPositionsAuHasard) {
    auto m = outils::nouveau_moteur();
    std::mt19937 rng(4242);
    for (int essai = 0; essai < 300; ++essai) {
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, essai % 61, &trait);
        outils::pose(*m, p.texte(), trait);
        ASSERT_EQ(m->evalue(BLANC), modele::evalue(p, modele::BLANC_M)) << p.texte();
        ASSERT_EQ(m->evalue(NOIR), modele::evalue(p, modele::NOIR_M)) << p.texte();
    }
}

} // namespace
