// Le vrai programme tavilo sous Xvfb, joué comme par une personne : un clic
// sur une case légale, puis la réponse de l'ordinateur, vues sur des captures
// de l'écran entier (dans le dossier du test).
#include "moteur.h"
#include "xvfb.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

class PartieSousXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ecran_.Pret()) << "Xvfb ne démarre pas";
        ASSERT_TRUE(jeu_.AttendFenetre()) << "la fenêtre du jeu n'apparaît pas";
    }

    QImage capture() { return Capture(dossier_.Chemin()); }

    // Coin haut-gauche du damier : le premier pixel vert en descendant puis
    // en partant de la gauche.
    bool trouve_damier(const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Vert(img.pixel(x, y))) {
                    x0_ = x;
                    y0_ = y;
                    return true;
                }
        return false;
    }

    std::string lit_damier(const QImage &img) { return LitDamier(img, x0_, y0_); }

    void clique_case(int ncase) {
        const int r = (ncase - 10) / 9, c = (ncase - 10) % 9;
        const int x = x0_ + COTE * c + COTE / 2, y = y0_ + COTE * r + COTE / 2;
        xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    // La case dont le cadre du curseur (jaune) est dessiné, ou "" s'il n'y en a pas.
    std::string curseur(const QImage &img) {
        std::string trouve;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const QRgb p = img.pixel(x0_ + COTE * c + COTE / 2, y0_ + COTE * r + 3);
                if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80)
                    trouve += std::string{char('A' + c), char('1' + r)};
            }
        return trouve;
    }

    Ecran ecran_;
    DossierEssai dossier_{"tavilo-e2e"};
    Jeu jeu_{dossier_.Chemin()};
    int x0_ = 0, y0_ = 0;
};

// La position vue est-elle celle qui suit un coup blanc légal depuis avant ?
bool ReponseBlanche(const std::string &avant, const std::string &vue) {
    static TMoteur m{};
    uint8_t trait = 0;
    if (vue == avant || m.pose_position(avant, 'O', &trait) != "") return false;
    const int n = m.genere_coups(1, BLANC);
    for (int i = 0; i < n; ++i) {
        m.sauve_bilan(1);
        m.joue_coup(1, m.coups[1][i].ncase, BLANC);
        const bool egale = m.texte_position() == vue;
        m.annule_coup(1);
        if (egale) return true;
    }
    return false;
}

const char *const DEPART = "---------------------------OX------XO---------------------------";

TEST_F(PartieSousXvfb, LeJoueurJoueEtLOrdinateurRepond) {
    // Le damier de départ, dès qu'il est dessiné.
    QImage img;
    attend([&] { return trouve_damier(img = capture()) && lit_damier(img) == DEPART; }, 30s);
    ASSERT_FALSE(img.isNull());
    ASSERT_TRUE(trouve_damier(img));
    ASSERT_EQ(lit_damier(img), DEPART);
    // Compteurs : la zone au-dessus du damier, à droite, entre le menu et le damier.
    const QRect zone_compteurs(x0_ + 290, y0_ - 52, 80, 30);
    QImage compteurs_avant = img.copy(zone_compteurs);

    static TMoteur m{};
    uint8_t trait = 0;
    ASSERT_EQ(m.pose_position(DEPART, 'X', &trait), "");
    for (int tour = 0; tour < 4; ++tour) {
        // Le premier coup légal des Noirs, joué d'un clic.
        ASSERT_GT(m.genere_coups(1, NOIR), 0);
        const int coup = m.coups[1][0].ncase;
        m.joue_coup(1, coup, NOIR);
        const std::string apres_joueur = m.texte_position();
        clique_case(coup);

        // Attendre la réponse : une position qui suit un coup blanc légal.
        std::string vu;
        const bool repondu =
            attend([&] { return ReponseBlanche(apres_joueur, vu = lit_damier(capture())); }, 30s);
        ASSERT_TRUE(repondu) << "tour " << tour << " : après " << nom_case[coup]
                             << ", l'écran montre " << vu;
        ASSERT_EQ(m.pose_position(vu, 'X', &trait), "");
    }
    EXPECT_TRUE(attend([&] { return capture().copy(zone_compteurs) != compteurs_avant; }, 10s))
        << "les compteurs n'ont pas changé";

    // « &Quitter » au clavier : le programme se termine avec le code 0.
    xdotool("key alt+f");
    ASSERT_TRUE(attend([&] { return jeu_.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
    xdotool("key q");
    EXPECT_EQ(DecritStatut(jeu_.AttendFin(20s)), "0");
    EXPECT_EQ(jeu_.RapportSanitizer(), "");
}

// Au clavier seul : Tab fait le tour (bouton de passe, bouton des cases
// jouables, damier, où paraît le curseur), une flèche le mène sur D3, Entrée
// la joue et l'ordinateur répond ; le bouton de passe pressé au clavier
// montre le refus, puisque des coups existent.
TEST_F(PartieSousXvfb, UnePartieAuClavier) {
    QImage img;
    attend([&] { return trouve_damier(img = capture()) && lit_damier(img) == DEPART; }, 30s);
    ASSERT_TRUE(trouve_damier(img));
    ASSERT_EQ(lit_damier(img), DEPART);
    EXPECT_EQ(curseur(img), "");

    xdotool("key Tab Tab Tab");
    std::string vu;
    EXPECT_TRUE(attend([&] { return (vu = curseur(capture())) == "D4"; }, 10s))
        << "curseur sur « " << vu << " »";
    xdotool("key Up");
    EXPECT_TRUE(attend([&] { return (vu = curseur(capture())) == "D3"; }, 10s))
        << "curseur sur « " << vu << " »";
    xdotool("key Return");
    static TMoteur m{};
    uint8_t trait = 0;
    ASSERT_EQ(m.pose_position(DEPART, 'X', &trait), "");
    m.joue_coup(1, 10 + 9 * 2 + 3, NOIR); // D3
    const std::string apres_joueur = m.texte_position();
    ASSERT_TRUE(
        attend([&] { return ReponseBlanche(apres_joueur, vu = lit_damier(capture())); }, 30s))
        << "l'écran montre " << vu;
    EXPECT_EQ(curseur(capture()), "D3");

    xdotool("key Tab Return");
    EXPECT_TRUE(attend([&] { return jeu_.Boites() == 1; }, 10s)) << "pas de boîte de refus";
    xdotool("key Return");
    EXPECT_TRUE(attend([&] { return jeu_.Boites() == 0; }, 10s)) << "boîte restée";

    // Sans gestionnaire de fenêtres, la fenêtre que rien n'a cliquée n'est
    // jamais active et ses menus ne répondent pas à Alt : « Quitter » au clic.
    jeu_.CliqueMenu(MENU_FICHIER);
    EXPECT_TRUE(attend([&] { return jeu_.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
    jeu_.Clique(QUITTER_X, QUITTER_Y);
    EXPECT_EQ(DecritStatut(jeu_.AttendFin(20s)), "0");
    EXPECT_EQ(jeu_.RapportSanitizer(), "");
}

} // namespace
