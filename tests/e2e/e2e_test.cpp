// Le vrai programme tavilo sous Xvfb, joué comme par une personne : un clic
// sur une case légale, puis la réponse de l'ordinateur, vues sur des captures
// de l'écran entier.
#include "moteur.h"
#include "xvfb.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

class PartieSousXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ecran_.Pret()) << "Xvfb ne démarre pas";
        ASSERT_TRUE(jeu_.AttendFenetre()) << "la fenêtre du jeu n'apparaît pas";
        std::this_thread::sleep_for(500ms);
    }

    QImage capture() {
        const std::string fichier = "/tmp/tavilo-e2e-" + std::to_string(getpid()) + ".png";
        std::system(("import -window root " + fichier).c_str());
        QImage img(QString::fromStdString(fichier));
        return img.convertToFormat(QImage::Format_RGB32);
    }

    static bool vert(QRgb p) { return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40; }

    // Coin haut-gauche du damier : le premier pixel vert en descendant puis
    // en partant de la gauche.
    bool trouve_damier(const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (vert(img.pixel(x, y))) {
                    x0_ = x;
                    y0_ = y;
                    return true;
                }
        return false;
    }

    // Le damier lu au centre de chaque case, au format de pose_position.
    std::string lit_damier(const QImage &img) {
        std::string t;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                QRgb p = img.pixel(x0_ + COTE * c + COTE / 2, y0_ + COTE * r + COTE / 2);
                if (vert(p))
                    t += '-';
                else if (qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) > 170)
                    t += 'O';
                else if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100)
                    t += 'X';
                else
                    t += '?';
            }
        return t;
    }

    void clique_case(int ncase) {
        const int r = (ncase - 10) / 9, c = (ncase - 10) % 9;
        const int x = x0_ + COTE * c + COTE / 2, y = y0_ + COTE * r + COTE / 2;
        std::system(
            ("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1")
                .c_str());
    }

    Ecran ecran_;
    Jeu jeu_{"/tmp/tavilo-e2e-" + std::to_string(getpid())};
    int x0_ = 0, y0_ = 0;
};

const char *const DEPART = "---------------------------OX------XO---------------------------";

TEST_F(PartieSousXvfb, LeJoueurJoueEtLOrdinateurRepond) {
    QImage img = capture();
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
        bool repondu = false;
        for (int essai = 0; essai < 60 && !repondu; ++essai) {
            std::this_thread::sleep_for(250ms);
            vu = lit_damier(capture());
            if (vu == apres_joueur) continue;
            static TMoteur essai_m{};
            uint8_t t2 = 0;
            essai_m.pose_position(apres_joueur, 'O', &t2);
            const int n = essai_m.genere_coups(1, BLANC);
            for (int i = 0; i < n && !repondu; ++i) {
                essai_m.sauve_bilan(1);
                essai_m.joue_coup(1, essai_m.coups[1][i].ncase, BLANC);
                if (essai_m.texte_position() == vu) repondu = true;
                essai_m.annule_coup(1);
            }
        }
        ASSERT_TRUE(repondu) << "tour " << tour << " : après " << nom_case[coup]
                             << ", l'écran montre " << vu;
        ASSERT_EQ(m.pose_position(vu, 'X', &trait), "");
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(capture().copy(zone_compteurs), compteurs_avant) << "les compteurs n'ont pas changé";

    // « &Quitter » au clavier : le programme se termine avec le code 0.
    std::system("xdotool key alt+f");
    std::this_thread::sleep_for(400ms);
    std::system("xdotool key q");
    EXPECT_EQ(DecritStatut(jeu_.AttendFin(20s)), "0");
    EXPECT_EQ(jeu_.RapportSanitizer(), "");
}

} // namespace
