// Coups meurtriers : mise en tête dans la liste, mise à jour aux coupures,
// semis depuis la variante principale.
#include "outils_test.h"

namespace {

using outils::sq;

// Cases quelconques du plateau, distinctes.
const int K1 = 31, K2 = 39, X = 51, Y = 59, Z = 22;

struct CasOrdre {
    const char *nom;
    int tueur1, tueur2;     // 0 : absent
    std::vector<int> liste; // la liste générée ; elle peut déborder du compte
    int nb;                 // le compte passé à ordonne_tueurs
    std::vector<int> attendu;
};

class OrdonneTueurs : public ::testing::TestWithParam<CasOrdre> {};

TEST_P(OrdonneTueurs, Reordonne) {
    const CasOrdre &c = GetParam();
    auto m = outils::nouveau_moteur();
    const int ply = 7;
    m->raz_tueurs();
    m->tueurs[ply][0] = Coup{static_cast<uint8_t>(c.tueur1), 40};
    m->tueurs[ply][1] = Coup{static_cast<uint8_t>(c.tueur2), 20};
    // Chaque entrée porte une valeur liée à sa case : les échanges se font entiers.
    for (size_t i = 0; i < c.liste.size(); ++i)
        m->coups[ply][i] = Coup{static_cast<uint8_t>(c.liste[i]), 1000 + c.liste[i]};
    m->coups[ply][c.liste.size()] = Coup{static_cast<uint8_t>(Z), 5};
    m->ordonne_tueurs(ply, c.nb);
    for (size_t i = 0; i < c.attendu.size(); ++i) {
        EXPECT_EQ(m->coups[ply][i].ncase, c.attendu[i]) << "entrée " << i;
        EXPECT_EQ(m->coups[ply][i].valeur, 1000 + c.attendu[i]) << "entrée " << i;
    }
    EXPECT_EQ(m->coups[ply][c.liste.size()].ncase, Z);
    // Les tueurs eux-mêmes ne changent pas.
    EXPECT_EQ(m->tueurs[ply][0].ncase, c.tueur1);
    EXPECT_EQ(m->tueurs[ply][1].ncase, c.tueur2);
    EXPECT_EQ(m->tueurs[ply][0].valeur, 40);
    EXPECT_EQ(m->tueurs[ply][1].valeur, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OrdonneTueurs,
    ::testing::Values(
        CasOrdre{"k2_devant_k1_derriere", K1, K2, {K2, X, Y, K1}, 4, {K1, K2, Y, X}},
        CasOrdre{"k1_k2_au_milieu", K1, K2, {X, K1, K2, Y}, 4, {K1, K2, X, Y}},
        CasOrdre{"k1_devant_k2_au_bout", K1, K2, {K1, X, K2}, 3, {K1, K2, X}},
        CasOrdre{"k2_puis_k1", K1, K2, {K2, K1}, 2, {K1, K2}},
        CasOrdre{"deja_en_tete", K1, K2, {K1, K2, X}, 3, {K1, K2, X}},
        CasOrdre{"seul_k2_legal", K1, K2, {X, Y, K2}, 3, {K2, Y, X}},
        CasOrdre{"seul_k1_legal", K1, K2, {X, Y, K1, Z}, 4, {K1, Y, X, Z}},
        CasOrdre{"k1_absent", 0, K2, {X, K2, Y}, 3, {K2, X, Y}},
        CasOrdre{"k2_absent", K1, 0, {X, Y, K1}, 3, {K1, Y, X}},
        CasOrdre{"aucun_legal", K1, K2, {X, Y, Z}, 3, {X, Y, Z}},
        CasOrdre{"tous_deux_absents", 0, 0, {X, Y, K1}, 3, {X, Y, K1}},
        CasOrdre{"un_seul_coup", K1, K2, {X, K1}, 1, {X, K1}},
        // Un tueur hors du compte n'est pas dans la liste.
        CasOrdre{"tueur_hors_du_compte", K1, K2, {X, Y, K1, K2}, 2, {X, Y, K1, K2}},
        CasOrdre{"k2_hors_du_compte", K1, K2, {X, K1, K2}, 2, {K1, X, K2}},
        // PASSE, semé depuis une ligne qui finit par un passe, n'est jamais dans une liste.
        CasOrdre{"passe_en_tueur", PASSE, 0, {X, Y, Z}, 3, {X, Y, Z}}),
    [](const auto &info) { return std::string(info.param.nom); });

struct Coupure {
    int ncase, score;
};

struct CasMaj {
    const char *nom;
    Coup t1, t2; // état de départ
    std::vector<Coupure> coupures;
    Coup a1, a2; // état attendu
};

const Coup RAZ{0, -30000};
const Coup SEME_VIDE{0, -999};

class MajTueurs : public ::testing::TestWithParam<CasMaj> {};

TEST_P(MajTueurs, Regles) {
    const CasMaj &c = GetParam();
    auto m = outils::nouveau_moteur();
    const int ply = 5;
    m->raz_tueurs();
    m->tueurs[ply][0] = c.t1;
    m->tueurs[ply][1] = c.t2;
    for (const Coupure &k : c.coupures) {
        // L'entrée de la liste porte son nombre de pions retournés, sans rôle ici.
        const Coup entree{static_cast<uint8_t>(k.ncase), 3};
        m->maj_tueurs(entree, k.score, ply);
    }
    EXPECT_EQ(m->tueurs[ply][0].ncase, c.a1.ncase);
    EXPECT_EQ(m->tueurs[ply][0].valeur, c.a1.valeur);
    EXPECT_EQ(m->tueurs[ply][1].ncase, c.a2.ncase);
    EXPECT_EQ(m->tueurs[ply][1].valeur, c.a2.valeur);
    // Les tueurs des autres demi-coups ne bougent pas.
    for (int p = 0; p < PROF_MAX; ++p) {
        if (p == ply) continue;
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(m->tueurs[p][k].ncase, 0);
            EXPECT_EQ(m->tueurs[p][k].valeur, -30000);
        }
    }
}

Coup T(int ncase, int valeur) {
    return Coup{static_cast<uint8_t>(ncase), valeur};
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MajTueurs,
    ::testing::Values(
        // Après raz_tueurs, toute première coupure devient le tueur 1.
        CasMaj{"premiere_coupure", RAZ, RAZ, {{X, -10064}}, T(X, -10064), RAZ},
        CasMaj{"seconde_plus_haute", RAZ, RAZ, {{X, 5}, {Y, 9}}, T(Y, 9), T(X, 5)},
        CasMaj{"seconde_plus_basse", RAZ, RAZ, {{X, 5}, {Y, 3}}, T(X, 5), T(Y, 3)},
        // Le tueur 1 qui recoupe gagne 10, quel que soit son score.
        CasMaj{"tueur1_recoupe", RAZ, RAZ, {{X, 5}, {X, -500}}, T(X, 15), RAZ},
        CasMaj{"tueur1_recoupe_haut", RAZ, RAZ, {{X, 5}, {Y, 3}, {X, 900}}, T(X, 15), T(Y, 3)},
        // Le tueur 2 gagne 5 et ne passe jamais devant, même plus lourd.
        CasMaj{"tueur2_recoupe", RAZ, RAZ, {{X, 5}, {Y, 3}, {Y, 100}, {Y, 100}}, T(X, 5), T(Y, 13)},
        CasMaj{"tueur2_plus_lourd_reste_second",
               T(X, 5),
               T(Y, 3),
               {{Y, 0}, {Y, 0}},
               T(X, 5),
               T(Y, 13)},
        // Un nouveau coup qui bat le tueur 1 chasse l'ancien tueur 2.
        CasMaj{"troisieme_coup_en_tete", RAZ, RAZ, {{X, 5}, {Y, 3}, {Z, 7}}, T(Z, 7), T(X, 5)},
        CasMaj{"troisieme_coup_second", RAZ, RAZ, {{X, 5}, {Y, 3}, {Z, 4}}, T(X, 5), T(Z, 4)},
        // Un score égal au poids ne remplace pas.
        CasMaj{"egal_au_tueur1", T(X, 5), RAZ, {{Y, 5}}, T(X, 5), T(Y, 5)},
        CasMaj{"egal_aux_deux", T(X, 5), T(Y, 5), {{Z, 5}}, T(X, 5), T(Y, 5)},
        CasMaj{"plus_bas_que_les_deux", T(X, 5), T(Y, 3), {{Z, 2}}, T(X, 5), T(Y, 3)},
        // Juste après le semis : tueur 2 vide à -999.
        CasMaj{"apres_semis_sous_tueur1", T(X, 2), SEME_VIDE, {{Y, -500}}, T(X, 2), T(Y, -500)},
        CasMaj{"apres_semis_bat_tueur1", T(X, 2), SEME_VIDE, {{Y, 3}}, T(Y, 3), T(X, 2)},
        CasMaj{"apres_semis_egal_minus_999", T(X, 2), SEME_VIDE, {{Y, -999}}, T(X, 2), SEME_VIDE},
        CasMaj{"apres_semis_sous_minus_999", T(X, 2), SEME_VIDE, {{Y, -10040}}, T(X, 2), SEME_VIDE},
        // Ligne semée sans coup à ce demi-coup : le tueur 1 est vide.
        CasMaj{"apres_semis_tueur1_vide", T(0, 2), SEME_VIDE, {{Y, 1}}, T(0, 2), T(Y, 1)},
        CasMaj{"apres_semis_tueur1_vide_battu", T(0, 2), SEME_VIDE, {{Y, 3}}, T(Y, 3), T(0, 2)}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(RazTueurs, ToutVideAMoins30000) {
    auto m = outils::nouveau_moteur();
    for (int p = 0; p < PROF_MAX; ++p)
        m->tueurs[p][0] = m->tueurs[p][1] = Coup{33, 12};
    m->raz_tueurs();
    for (int p = 0; p < PROF_MAX; ++p)
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(m->tueurs[p][k].ncase, 0);
            EXPECT_EQ(m->tueurs[p][k].valeur, -30000);
        }
}

// Le semis prend les entrées de la ligne de la racine telles qu'elles sont,
// avant comme après la fin de ligne ; poids = valeur ÷ 5 tronqué vers zéro.
TEST(TueursDepuisVariante, SemisDepuisLaLigneDeLaRacine) {
    auto m = outils::nouveau_moteur();
    m->raz_tueurs();
    for (int p = 0; p < PROF_MAX; ++p)
        m->tueurs[p][1] = Coup{44, 77};
    m->variante[1][1] = Coup{static_cast<uint8_t>(sq("D3")), 37}; // score de la racine
    m->variante[1][2] = Coup{static_cast<uint8_t>(sq("C5")), -7};
    m->variante[1][3] = Coup{static_cast<uint8_t>(sq("F6")), 3};
    m->variante[1][4] = Coup{PASSE, 14};
    m->variante[1][5] = Coup{0, 12};                               // fin de ligne, ancienne valeur
    m->variante[1][6] = Coup{static_cast<uint8_t>(sq("E6")), -13}; // reste d'une ligne plus longue
    m->variante[1][29] = Coup{static_cast<uint8_t>(sq("H8")), 4};
    m->variante[1][30] = Coup{static_cast<uint8_t>(sq("A1")), 500}; // hors des 30 demi-coups
    m->tueurs_depuis_variante();

    struct Attendu {
        int p, ncase, poids;
    };
    const Attendu attendus[] = {
        {0, 0, 0}, // variante[1][0] n'est jamais écrite
        {1, sq("D3"), 7},  {2, sq("C5"), -1}, {3, sq("F6"), 0}, {4, PASSE, 2},     {5, 0, 2},
        {6, sq("E6"), -2}, {7, 0, 0},         {28, 0, 0},       {29, sq("H8"), 0},
    };
    for (const Attendu &a : attendus) {
        SCOPED_TRACE(a.p);
        EXPECT_EQ(m->tueurs[a.p][0].ncase, a.ncase);
        EXPECT_EQ(m->tueurs[a.p][0].valeur, a.poids);
    }
    for (int p = 0; p < PROF_MAX; ++p) {
        EXPECT_EQ(m->tueurs[p][1].ncase, 0);
        EXPECT_EQ(m->tueurs[p][1].valeur, -999);
    }
}

// Après une vraie itération, le tueur 1 de chaque demi-coup de la ligne est
// son coup : l'itération suivante l'essaie en premier là où il est légal.
TEST(TueursDepuisVariante, ApresUneRecherche) {
    auto m = outils::nouveau_moteur();
    m->init_terrain();
    m->reflechit(NOIR, 6);
    for (int p = 1; p <= 6; ++p) {
        ASSERT_NE(m->variante[1][p].ncase, 0);
        EXPECT_EQ(m->tueurs[p][0].ncase, m->variante[1][p].ncase);
    }
    // Aux demi-coups 2 et plus, la valeur d'une entrée de ligne est un nombre
    // de pions retournés : le poids semé est petit.
    for (int p = 2; p <= 6; ++p)
        EXPECT_LE(m->tueurs[p][0].valeur, 3);
}

} // namespace
