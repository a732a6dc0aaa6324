// Le vrai programme lancé dans chaque langue (LANG=…) sous Xvfb : le titre que
// le serveur X porte, la fenêtre à sa taille, les deux titres de la barre de
// menus lus à l'écran sur une ligne, le menu « Niveau » ouvert sur l'écran,
// et la fin par « Quitter ».
#include "xvfb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

struct Langue {
    const char *lang, *titre;
};

const Langue LANGUES[] = {
    {"C", "Tavilo Tavilo / Jeu de Réversi"},
    {"fr_FR.UTF-8", "Tavilo Tavilo / Jeu de Réversi"},
    {"en_US.UTF-8", "Tavilo Tavilo / Reversi Game"},
    {"de_DE.UTF-8", "Tavilo Tavilo / Reversi-Spiel"},
    {"es_ES.UTF-8", "Tavilo Tavilo / Juego de Reversi"},
    {"it_IT.UTF-8", "Tavilo Tavilo / Gioco di Reversi"},
    {"nl_NL.UTF-8", "Tavilo Tavilo / Reversi-spel"},
    {"ja_JP.UTF-8", "Tavilo Tavilo / リバーシ"},
};

class LangueSousXvfb : public ::testing::TestWithParam<Langue> {};

TEST_P(LangueSousXvfb, TitreMenusEtFin) {
    Ecran ecran;
    ASSERT_TRUE(ecran.Pret()) << "Xvfb ne démarre pas";
    DossierEssai dossier("langue");
    Jeu jeu(dossier.Chemin(),
            {{"LANG", GetParam().lang}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}});
    ASSERT_TRUE(jeu.AttendFenetre()) << "fenêtre absente ou sans ses deux titres de menus";
    EXPECT_EQ(jeu.Largeur(), 407);
    const std::string id = sortie("xdotool search --onlyvisible --name 'Tavilo / ' | head -1");
    std::string titre = sortie("xdotool getwindowname " + id);
    while (!titre.empty() && titre.back() == '\n')
        titre.pop_back();
    EXPECT_EQ(titre, GetParam().titre);

    // « Niveau » ouvert : le menu est à l'écran, sous la barre, tout entier.
    jeu.CliqueMenu(Menu::Niveau);
    ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
    const std::optional<Rectangle> menu = jeu.Surgissante();
    ASSERT_TRUE(menu);
    const QImage ecranEntier = Capture(dossier.Chemin());
    ASSERT_FALSE(ecranEntier.isNull());
    EXPECT_LE(menu->x + menu->largeur, ecranEntier.width());
    EXPECT_LE(menu->y + menu->hauteur, ecranEntier.height());
    xdotool("key Escape");
    ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 0; }, 10s)) << "menu resté ouvert";

    jeu.CliqueMenu(Menu::Fichier);
    ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
    ASSERT_TRUE(jeu.CliqueQuitter());
    EXPECT_EQ(DecritStatut(jeu.AttendFin(60s)), "0");
    EXPECT_EQ(jeu.RapportSanitizer(), "");
}

INSTANTIATE_TEST_SUITE_P(Langues, LangueSousXvfb, ::testing::ValuesIn(LANGUES),
                         [](const ::testing::TestParamInfo<Langue> &i) {
                             std::string nom = i.param.lang;
                             return nom.substr(0, nom.find('.'));
                         });

} // namespace
