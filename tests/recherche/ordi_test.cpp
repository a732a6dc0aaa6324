// Le coup de l'ordinateur sans fenêtre : nouvelle partie, fin de partie,
// approfondissement sous la pendule du niveau, texte de la variante.
#include "outils_test.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace {

using outils::Etat;
using outils::jetons;
using outils::Journal;
using outils::sq;

const char *const DEPART = "---------------------------OX------XO---------------------------";

// Position de la partie au hasard qui a exactement `vides` cases vides et dont
// le camp au trait peut jouer. Les graines sont fixes : le choix aussi.
modele::Grille position_a_vides(int vides, int *trait, unsigned graine = 1) {
    for (;; ++graine) {
        std::mt19937 rng(graine);
        modele::Grille p = modele::partie_au_hasard(rng, 60 - vides, trait);
        if (p.vides() == vides && !p.coups(*trait).empty()) return p;
    }
}

// Le texte d'une itération commence par sa profondeur.
std::string entete(int prof) {
    return "[p" + std::to_string(prof) + " = ";
}

bool commence_par(const std::string &s, const std::string &debut) {
    return s.rfind(debut, 0) == 0;
}

// Joue dans le modèle le coup s (indice moteur) de coul.
modele::Grille apres(modele::Grille p, int s, int coul) {
    p.joue(s, coul);
    return p;
}

TEST(NouvellePartie, AvecLesNoirsRienNEstJoue) {
    auto m = outils::nouveau_moteur();
    outils::pose(*m, jetons("A1X B1O H8X"), NOIR);
    m->partie_finie = 1;
    m->dernier_coup_ordi = PASSE;
    m->dernier_coup_joueur = PASSE;
    m->couleur_ordi = NOIR;
    m->couleur_joueur = BLANC;
    m->tour_joueur = 0;
    m->niveau = 1;
    Journal j(*m);
    m->nouvelle_partie(NOIR);
    EXPECT_EQ(m->texte_position(), DEPART);
    EXPECT_EQ(m->tour_joueur, 1);
    EXPECT_EQ(m->couleur_ordi, BLANC);
    EXPECT_EQ(m->couleur_joueur, NOIR);
    EXPECT_EQ(m->dernier_coup_ordi, 0);
    EXPECT_EQ(m->dernier_coup_joueur, 0);
    EXPECT_EQ(m->partie_finie, 0);
    EXPECT_EQ(m->bilan[4], 2);
    EXPECT_EQ(m->bilan[5], 2);
    EXPECT_TRUE(j.evenements.empty());
    EXPECT_EQ(m->noeuds, 0u);
}

// Avec les Blancs, au niveau 1 : l'ordinateur joue le premier coup noir dans
// l'appel, en approfondissant 1, 2, 3, … tant que la seconde n'a pas changé.
TEST(NouvellePartie, AvecLesBlancsLOrdinateurJoueDAbordAuNiveau1) {
    auto m = outils::nouveau_moteur();
    m->set_niveau(1);
    m->partie_finie = 1;
    m->dernier_coup_joueur = PASSE;
    m->dernier_coup_ordi = PASSE;
    // La position que l'ordinateur regarde entre deux itérations.
    auto r = outils::nouveau_moteur();
    r->init_terrain();
    r->calcule_frontiere();
    const Etat cherchee(*r);

    Journal j(*m);
    std::vector<std::time_t> secondes;
    j.entre_iterations = [&](int) {
        secondes.push_back(std::time(nullptr));
        EXPECT_TRUE(Etat(*m) == cherchee);
    };
    int anime = 0;
    j.sur_anime = [&](uint8_t s, uint8_t) { anime = m->terrain[s] == VIDE ? s : -1; };
    int pose = 0;
    j.sur_terrain = [&]() { pose = anime > 0 ? m->terrain[anime] : -1; };

    const std::time_t avant = std::time(nullptr);
    m->nouvelle_partie(BLANC);
    const std::time_t apres_coup = std::time(nullptr);

    const size_t n = j.textes.size();
    ASSERT_GE(n, 1u);
    // Itérations consécutives depuis 1, chacune réécrit la ligne et laisse
    // passer les messages ; puis le clignotement et l'affichage du plateau.
    ASSERT_EQ(j.evenements.size(), 2 * n + 2);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(j.evenements[2 * i], "variante");
        EXPECT_EQ(j.evenements[2 * i + 1], "messages");
        EXPECT_EQ(j.profondeurs[i], static_cast<int>(i + 1));
        EXPECT_TRUE(commence_par(j.textes[i], entete(static_cast<int>(i + 1)))) << j.textes[i];
    }
    const int coup = m->dernier_coup_ordi;
    EXPECT_TRUE(coup == sq("D3") || coup == sq("C4") || coup == sq("F5") || coup == sq("E6"))
        << coup;
    EXPECT_EQ(j.evenements[2 * n], "anime " + std::to_string(coup) + " 2");
    EXPECT_EQ(j.evenements[2 * n + 1], "terrain");
    // Le coup clignote sur une case encore vide, le plateau est redessiné une fois joué.
    EXPECT_EQ(anime, coup);
    EXPECT_EQ(pose, NOIR);
    // Le coup joué est le premier de la dernière ligne montrée.
    EXPECT_NE(j.textes.back().find(std::string("]  ") + nom_case[coup]), std::string::npos);
    EXPECT_EQ(m->texte_position(), apres(modele::Grille::depart(), coup, modele::NOIR_M).texte());
    EXPECT_EQ(m->bilan[5], 4);
    EXPECT_EQ(m->bilan[4], 1);
    EXPECT_EQ(m->tour_joueur, 1);
    EXPECT_EQ(m->partie_finie, 0);
    EXPECT_EQ(m->couleur_ordi, NOIR);
    EXPECT_EQ(m->couleur_joueur, BLANC);
    EXPECT_EQ(m->dernier_coup_joueur, 0);
    // La pendule : la dernière itération finit une fois la seconde changée ;
    // toutes les autres ont fini dans la seconde de la première.
    EXPECT_GT(apres_coup, avant);
    for (size_t i = 0; i + 1 < n; ++i)
        EXPECT_LE(secondes[i], secondes[0]);
}

struct CasFinie {
    const char *nom;
    std::string texte;
    int32_t dernier_joueur, dernier_ordi, finie;
};

class PartieDejaFinie : public ::testing::TestWithParam<CasFinie> {};

// Partie finie avant de chercher : retour immédiat, rien cherché, montré,
// joué ni redessiné, et la main n'est pas rendue.
TEST_P(PartieDejaFinie, RetourImmediat) {
    const CasFinie &c = GetParam();
    auto m = outils::nouveau_moteur();
    outils::pose(*m, c.texte, BLANC);
    m->dernier_coup_joueur = c.dernier_joueur;
    m->dernier_coup_ordi = c.dernier_ordi;
    m->partie_finie = c.finie;
    m->tour_joueur = 0;
    m->niveau = 1;
    m->variante[1][1] = Coup{static_cast<uint8_t>(sq("C4")), 3};
    const Etat avant(*m);
    Journal j(*m);
    m->coup_ordi(BLANC);
    EXPECT_EQ(m->partie_finie, 1);
    EXPECT_EQ(m->tour_joueur, 0);
    EXPECT_TRUE(j.evenements.empty());
    EXPECT_EQ(m->noeuds, 0u);
    EXPECT_TRUE(Etat(*m) == avant);
    EXPECT_EQ(m->dernier_coup_ordi, c.dernier_ordi);
    EXPECT_EQ(m->variante[1][1].ncase, sq("C4"));
    EXPECT_EQ(m->couleur_ordi, BLANC);
    EXPECT_EQ(m->couleur_joueur, NOIR);
}

std::string plein() {
    std::string t(64, 'X');
    for (int k = 0; k < 64; k += 3)
        t[k] = 'O';
    return t;
}

INSTANTIATE_TEST_SUITE_P(Cas, PartieDejaFinie,
                         ::testing::Values(CasFinie{"deux_passes", DEPART, PASSE, PASSE, 0},
                                           CasFinie{"plateau_plein", plein(), 0, 0, 0},
                                           CasFinie{"plateau_plein_apres_coups", plein(), 31, 40,
                                                    0},
                                           CasFinie{"deja_marquee_finie", DEPART, 31, 40, 1}),
                         [](const auto &info) { return std::string(info.param.nom); });

struct CasNiveau {
    int niveau;
    int vides;
    int premiere; // profondeur de la première itération
    int derniere; // dernière itération (on arrête la pendule là si besoin)
    unsigned graine = 1;
};

class DepartSelonNiveau : public ::testing::TestWithParam<CasNiveau> {};

// Dans la limite du niveau, une seule itération, à la profondeur E ; au-delà,
// on part de 1. Pour rester déterministe, le niveau est levé après la première
// itération (la pendule ne peut plus arrêter) et, si l'on ne va pas jusqu'à E,
// remis à 0 après la dernière voulue.
TEST_P(DepartSelonNiveau, ProfondeurDeDepartEtArret) {
    const CasNiveau &c = GetParam();
    int trait = 0;
    const modele::Grille p = position_a_vides(c.vides, &trait, c.graine);
    auto m = outils::nouveau_moteur();
    outils::pose(*m, p.texte(), trait);
    m->set_niveau(c.niveau);
    m->tour_joueur = 0;
    Journal j(*m);
    j.entre_iterations = [&](int n) {
        if (n == 1) m->niveau = 1000000;
        // Quand la dernière itération voulue est à E, seule la fin de partie arrête.
        if (c.derniere < c.vides && n == c.derniere - c.premiere + 1) m->niveau = 0;
    };
    m->coup_ordi(static_cast<uint8_t>(trait));

    std::vector<int> attendues;
    for (int d = c.premiere; d <= c.derniere; ++d)
        attendues.push_back(d);
    EXPECT_EQ(j.profondeurs, attendues);
    ASSERT_EQ(j.textes.size(), attendues.size());
    for (size_t i = 0; i < attendues.size(); ++i)
        EXPECT_TRUE(commence_par(j.textes[i], entete(attendues[i]))) << j.textes[i];
    // Le coup de la ligne est joué et la main rendue.
    const int coup = m->dernier_coup_ordi;
    ASSERT_EQ(coup, m->variante[1][1].ncase);
    EXPECT_EQ(m->texte_position(), apres(p, coup, trait).texte());
    EXPECT_EQ(m->tour_joueur, m->partie_finie ? 0 : 1);
    EXPECT_EQ(m->partie_finie, m->terrain_plein());
}

INSTANTIATE_TEST_SUITE_P(Limites, DepartSelonNiveau,
                         ::testing::Values(CasNiveau{1, 10, 10, 10}, CasNiveau{1, 11, 1, 11},
                                           CasNiveau{2, 11, 11, 11}, CasNiveau{2, 12, 1, 3},
                                           CasNiveau{5, 12, 12, 12}, CasNiveau{5, 13, 1, 3},
                                           // graine choisie pour une fin courte à chercher
                                           CasNiveau{10, 15, 15, 15, 224}, CasNiveau{10, 16, 1, 3},
                                           CasNiveau{1, 1, 1, 1}),
                         [](const auto &info) {
                             return "niveau_" + std::to_string(info.param.niveau) + "_vides_" +
                                    std::to_string(info.param.vides);
                         });

// Le niveau est relu à chaque test de la pendule : changé pendant que les
// messages passent, il vaut dès la fin de cette itération.
TEST(Pendule, NiveauChangeEntreDeuxIterations) {
    // Témoin : niveau 0, une seule itération.
    {
        auto m = outils::nouveau_moteur();
        m->init_terrain();
        m->set_niveau(0);
        Journal j(*m);
        m->coup_ordi(NOIR);
        EXPECT_EQ(j.profondeurs, std::vector<int>({1}));
    }
    // Niveau 0, levé après la première itération, remis à 0 après la quatrième.
    auto m = outils::nouveau_moteur();
    m->init_terrain();
    m->set_niveau(0);
    Journal j(*m);
    j.entre_iterations = [&](int n) {
        if (n == 1) m->set_niveau(1000000);
        if (n == 4) m->set_niveau(0);
    };
    m->coup_ordi(NOIR);
    EXPECT_EQ(j.profondeurs, std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(m->dernier_coup_ordi, m->variante[1][1].ncase);
    EXPECT_EQ(m->tour_joueur, 1);
}

struct CasPasse {
    const char *nom;
    std::string texte; // Blanc (l'ordinateur) n'y a aucun coup
    int32_t dernier_joueur;
    int32_t finie, tour;
};

class OrdinateurPasse : public ::testing::TestWithParam<CasPasse> {};

TEST_P(OrdinateurPasse, PasseJoueEtMainRendueOuFin) {
    const CasPasse &c = GetParam();
    auto m = outils::nouveau_moteur();
    outils::pose(*m, c.texte, BLANC);
    ASSERT_EQ(m->genere_coups(1, BLANC), 0);
    m->set_niveau(0);
    m->dernier_coup_joueur = c.dernier_joueur;
    m->dernier_coup_ordi = sq("C4");
    m->tour_joueur = 0;
    Journal j(*m);
    m->coup_ordi(BLANC);
    ASSERT_EQ(j.textes.size(), 1u);
    EXPECT_NE(j.textes[0].find("]  Ps"), std::string::npos) << j.textes[0];
    EXPECT_EQ(m->dernier_coup_ordi, PASSE);
    // La fenêtre ignore le clignotement d'un passe ; le plateau est redessiné.
    EXPECT_EQ(j.evenements,
              std::vector<std::string>({"variante", "messages", "anime 81 1", "terrain"}));
    EXPECT_EQ(m->texte_position(), c.texte);
    EXPECT_EQ(m->historique[1].coup, PASSE);
    EXPECT_EQ(m->partie_finie, c.finie);
    EXPECT_EQ(m->tour_joueur, c.tour);
}

INSTANTIATE_TEST_SUITE_P(Cas, OrdinateurPasse,
                         ::testing::Values(
                             // Noir peut encore jouer : la main lui revient.
                             CasPasse{"humain_a_joue", jetons("A1X B1O H8X"), sq("H8"), 0, 1},
                             // L'humain vient de passer aussi : la partie s'arrête là.
                             CasPasse{"humain_a_passe", jetons("A1X B1X H8O"), PASSE, 1, 0}),
                         [](const auto &info) { return std::string(info.param.nom); });

// Le coup de l'ordinateur remplit la dernière case : joué, montré, fin de partie.
TEST(CoupOrdi, RemplitLePlateau) {
    std::string t(64, 'O');
    t[61] = 'X'; // F8
    t[63] = '-'; // H8
    auto m = outils::nouveau_moteur();
    outils::pose(*m, t, NOIR);
    m->set_niveau(1);
    m->dernier_coup_joueur = sq("G1");
    m->tour_joueur = 0;
    Journal j(*m);
    m->coup_ordi(NOIR);
    // Profondeur 1 : le plateau plein est une feuille, la différence de pions.
    EXPECT_EQ(j.textes, std::vector<std::string>({"[p1 = -58]  H8"}));
    EXPECT_EQ(j.evenements,
              std::vector<std::string>({"variante", "messages", "anime 80 2", "terrain"}));
    EXPECT_EQ(m->dernier_coup_ordi, sq("H8"));
    EXPECT_EQ(m->terrain_plein(), 1);
    EXPECT_EQ(m->terrain[sq("G8")], NOIR);
    EXPECT_EQ(m->partie_finie, 1);
    EXPECT_EQ(m->tour_joueur, 0);
    EXPECT_EQ(m->bilan[5], 3);
    EXPECT_EQ(m->bilan[4], 61);
}

struct CasTexte {
    const char *nom;
    int prof, score;
    std::vector<int> ligne; // indices moteur, 0 termine
    const char *texte;
};

class TexteVariante : public ::testing::TestWithParam<CasTexte> {};

TEST_P(TexteVariante, Format) {
    const CasTexte &c = GetParam();
    auto m = outils::nouveau_moteur();
    for (size_t i = 0; i < c.ligne.size(); ++i)
        m->variante[1][i + 1] = Coup{static_cast<uint8_t>(c.ligne[i]), 7};
    Journal j(*m);
    m->affiche_variante(c.prof, c.score);
    EXPECT_EQ(j.textes, std::vector<std::string>({c.texte}));
    EXPECT_EQ(j.evenements, std::vector<std::string>({"variante", "messages"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TexteVariante,
    ::testing::Values(
        CasTexte{"exemple", 5, 12, {sq("D3"), sq("C5"), sq("F6")}, "[p5 = +12]  D3 C5 F6"},
        CasTexte{"zero_et_passe", 3, 0, {sq("E6"), PASSE, sq("F4")}, "[p3 = +0]  E6 Ps F4"},
        CasTexte{"perte", 12, -10033, {sq("A1")}, "[p12 = -10033]  A1"},
        CasTexte{"gain", 1, 10064, {sq("H8")}, "[p1 = +10064]  H8"},
        CasTexte{"negatif", 2, -5, {sq("A8"), sq("H1")}, "[p2 = -5]  A8 H1"},
        // Rien derrière la fin de ligne n'est montré.
        CasTexte{"apres_la_fin", 4, 1, {sq("B2"), 0, sq("C3")}, "[p4 = +1]  B2"},
        CasTexte{"ligne_vide", 1, 0, {}, "[p1 = +0] "}),
    [](const auto &info) { return std::string(info.param.nom); });

// La plus longue ligne possible : profondeur 29, score -10064, 29 coups, 102
// caractères. Elle doit sortir entière (l'ASan verrait un débordement).
TEST(TexteVariante, LigneLaPlusLongue) {
    auto m = outils::nouveau_moteur();
    std::string attendu = "[p29 = -10064] ";
    for (int q = 1; q <= 29; ++q) {
        const int col = (q * 3) % 8, rang = (q * 5) % 8;
        m->variante[1][q] = Coup{static_cast<uint8_t>(10 + 9 * rang + col), 1};
        attendu += ' ';
        attendu += static_cast<char>('A' + col);
        attendu += static_cast<char>('1' + rang);
    }
    m->variante[1][30] = Coup{0, 0};
    ASSERT_EQ(attendu.size(), 102u);
    Journal j(*m);
    m->affiche_variante(29, -10064);
    EXPECT_EQ(j.textes, std::vector<std::string>({attendu}));
}

} // namespace

// Le drapeau d'arrêt abandonne l'itération en cours : la réflexion rend la
// ligne, le score et la profondeur de la dernière itération achevée, et le
// coup de l'ordinateur n'est pas joué.
TEST(Arret, RendLaDerniereIterationAchevee) {
    int trait = 0;
    const modele::Grille p = position_a_vides(40, &trait);
    // Témoin : les mêmes itérations jusqu'à 4, sans arrêt.
    auto t = outils::nouveau_moteur();
    outils::pose(*t, p.texte(), trait);
    const int score4 = t->reflechit(static_cast<uint8_t>(trait), 4);
    const std::string ligne4 = outils::ligne(*t);
    const std::vector<Coup> racine4(t->coups_racine, t->coups_racine + t->nb_coups_racine);

    auto m = outils::nouveau_moteur();
    outils::pose(*m, p.texte(), trait);
    std::atomic<bool> arret{false};
    m->arret = &arret;
    Journal j(*m);
    // Levé après la quatrième : la cinquième s'arrête dès sa racine.
    j.entre_iterations = [&](int n) {
        if (n == 4) arret = true;
    };
    const int score = m->reflechit(static_cast<uint8_t>(trait), 8);
    EXPECT_EQ(m->reflexion_arretee, 1);
    EXPECT_EQ(j.profondeurs, std::vector<int>({1, 2, 3, 4}));
    EXPECT_EQ(m->profondeur, 4);
    EXPECT_EQ(score, score4);
    EXPECT_EQ(outils::ligne(*m), ligne4);
    ASSERT_EQ(m->nb_coups_racine, static_cast<int32_t>(racine4.size()));
    for (size_t i = 0; i < racine4.size(); ++i) {
        EXPECT_EQ(m->coups_racine[i].ncase, racine4[i].ncase) << i;
        EXPECT_EQ(m->coups_racine[i].valeur, racine4[i].valeur) << i;
    }
    EXPECT_EQ(m->texte_position(), p.texte());

    // Sans drapeau levé, la réflexion suivante n'est plus marquée arrêtée.
    arret = false;
    m->reflechit(static_cast<uint8_t>(trait), 2);
    EXPECT_EQ(m->reflexion_arretee, 0);
}

TEST(Arret, CoupOrdiNeJoueRien) {
    auto m = outils::nouveau_moteur();
    m->init_terrain();
    m->set_niveau(0);
    m->tour_joueur = 0;
    std::atomic<bool> arret{false};
    m->arret = &arret;
    Journal j(*m);
    // Au niveau 0, la première itération part de 1 ; la pendule n'arrête plus ensuite.
    j.entre_iterations = [&](int n) {
        if (n == 1) m->set_niveau(1000000);
        if (n == 3) arret = true;
    };
    const std::string avant = m->texte_position();
    m->coup_ordi(NOIR);
    EXPECT_EQ(m->reflexion_arretee, 1);
    EXPECT_EQ(m->texte_position(), avant);
    EXPECT_EQ(m->dernier_coup_ordi, 0);
    EXPECT_EQ(m->tour_joueur, 0);
    // Ni clignotement ni damier : la fenêtre se ferme.
    EXPECT_EQ(std::count(j.evenements.begin(), j.evenements.end(), "terrain"), 0);
    EXPECT_EQ(j.profondeurs, std::vector<int>({1, 2, 3}));
}

// Arrêtée dès sa première itération (une fin résolue d'un coup), la
// réflexion a quand même un coup légal, d'une itération à un demi-coup.
TEST(Arret, DesLaPremiereIterationUnCoupQuandMeme) {
    int trait = 0;
    const modele::Grille p = position_a_vides(12, &trait);
    auto m = outils::nouveau_moteur();
    outils::pose(*m, p.texte(), trait);
    m->set_niveau(10);
    std::atomic<bool> arret{true};
    m->arret = &arret;
    m->reflechit(static_cast<uint8_t>(trait), 0);
    EXPECT_EQ(m->reflexion_arretee, 1);
    EXPECT_EQ(m->profondeur, 1);
    const int coup = m->variante[1][1].ncase;
    const auto legaux = p.coups(trait);
    EXPECT_TRUE(std::any_of(legaux.begin(), legaux.end(), [&](const auto &c) {
        return c.first == coup;
    })) << coup;
    EXPECT_EQ(m->texte_position(), p.texte());
}
