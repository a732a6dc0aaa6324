// Le vrai programme sous Wayland (Weston) : chaque démarrage suivi d'une
// fermeture finit, avec le code 0. Qt 6.4 reste parfois bloqué en fermant sa
// connexion (2 à 3 % des fins sous Weston sans écran, sur une machine
// chargée) : la garde du programme le finit alors quand même. Elle est
// essayée à coup sûr sur un programme qui bloque en se fermant ; la boucle
// de démarrages et de fermetures du vrai programme reste un essai de fumée
// (sans la garde, il a échoué au cycle 53), qui compte les fins de la garde.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "weston.h"

namespace {

using namespace e2e;

// CYCLES_SIGTERM vient de CMake (moins de cycles sous les sanitizers).
constexpr int CYCLES_DANS_X = 4; // par bouton de fermeture, puis par « Quitter »
// La garde du programme laisse 3 s à Qt ; le reste pour une machine chargée.
constexpr auto DELAI_FIN = 20s;

// Le programme est lancé et a posé son gestionnaire de SIGTERM (avant de
// créer sa fenêtre). Pas de journal de Qt pour le savoir : en ralentissant
// sa fermeture, il cache son défaut.
bool Lance(Jeu &jeu) {
    return attend([&] { return jeu.Intercepte(SIGTERM) || jeu.Fini(); }, 60s) && !jeu.Fini();
}

// Ce que le programme a dit en finissant sans attendre Qt.
constexpr char MOT_DE_LA_GARDE[] = "Qt ne rend pas la main en se fermant, fin sans lui";
bool FinSansQt(const Jeu &jeu) {
    return jeu.Erreurs().find(MOT_DE_LA_GARDE) != std::string::npos;
}

// L'environnement d'un programme chez Weston sans écran.
Environnement SansEcran(const Weston &weston) {
    Environnement env = weston.PourLeJeu();
#ifdef __SANITIZE_ADDRESS__
    // Sous les sanitizers, sans l'intégration EGL de Qt : Mesa (swrast) y perd
    // 128 octets et se décharge avant le rapport de fuites, qui ne peut plus le
    // nommer pour l'écarter. Sans écran, rien ne dépend d'EGL ; dans X, le
    // cadre de Qt en a besoin : le test dans X garde EGL, sans rapport de fuites.
    env.emplace_back("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "aucune");
#endif
    return env;
}

// Un programme de la couche qui bloque (ou non) en se fermant, sous Wayland :
// la garde le finit avec le code 0 et le dit ; sans blocage, elle se tait.
TEST(SousWayland, LaGardeFinitUnProgrammeBloqueEnSeFermant) {
    Weston weston(Weston::Sorte::SansEcran);
    ASSERT_TRUE(weston.Pret()) << "Weston ne démarre pas";
    DossierEssai dossier("tavilo-garde");
    const struct {
        const char *argument;
        bool garde;
    } cas[] = {{"bloque", true}, {"libre", false}};
    for (const auto &c : cas) {
        Jeu programme(dossier.Chemin(), SansEcran(weston), {BLOQUE_EN_FERMANT, c.argument});
        EXPECT_EQ(DecritStatut(programme.AttendFin(DELAI_FIN)), "0") << c.argument << "\n"
                                                                     << programme.Erreurs();
        EXPECT_EQ(FinSansQt(programme), c.garde) << c.argument << "\n" << programme.Erreurs();
        EXPECT_EQ(programme.RapportSanitizer(), "") << c.argument;
    }
}

// Sans écran, rien n'entre : la fin vient de SIGTERM, qui prend le chemin de
// « Quitter » (la fenêtre se ferme, la boucle finit, tout est libéré).
TEST(SousWayland, DemarrerPuisFermerParSigterm) {
    Weston weston(Weston::Sorte::SansEcran);
    ASSERT_TRUE(weston.Pret()) << "Weston ne démarre pas";
    DossierEssai dossier("tavilo-wayland");
    const Environnement env = SansEcran(weston);
    int sansQt = 0;
    for (int cycle = 1; cycle <= CYCLES_SIGTERM; ++cycle) {
        Jeu jeu(dossier.Chemin(), env);
        ASSERT_TRUE(Lance(jeu)) << "cycle " << cycle << " : " << DecritStatut(jeu.Fini()) << "\n"
                                << jeu.Erreurs();
        // Le signal tombe à chaque moment de la première seconde, de la
        // création de la fenêtre au repos : le défaut de Qt vient surtout
        // quand la fenêtre vient de paraître.
        std::this_thread::sleep_for(100ms * (cycle % 10));
        jeu.Signale(SIGTERM);
        ASSERT_EQ(DecritStatut(jeu.AttendFin(DELAI_FIN)), "0") << "cycle " << cycle << "\n"
                                                               << jeu.Erreurs();
        ASSERT_EQ(jeu.RapportSanitizer(), "") << "cycle " << cycle;
        if (FinSansQt(jeu)) ++sansQt;
    }
    std::cout << CYCLES_SIGTERM << " cycles, " << sansQt << " fins sans attendre Qt\n";
    // Le défaut de Qt vient une fois sur trente à cinquante sur une machine
    // calme (1 fin sur 120 ici), plus souvent sous la charge (11 sur 120, une
    // construction à côté) : passé une fin sur quatre, la garde finit des
    // fermetures qui auraient abouti (délai trop court, fermeture devenue
    // lente) ou le défaut de Qt est devenu la règle.
    EXPECT_LE(sansQt, CYCLES_SIGTERM / 4) << "fins par la garde sur " << CYCLES_SIGTERM;
}

// Les places lues sur une capture de l'écran : le cadre de la fenêtre du jeu,
// le coin de sa zone cliente (d'après le damier), le titre « Fichier » de sa
// barre de menus et le bouton de fermeture que Qt dessine à droite de sa
// barre de titre. Rien tant que l'un d'eux manque.
struct Places {
    Weston::Rectangle cadre;
    QPoint client, fichier, fermer;
};

bool Encre(QRgb p) {
    return qGray(p) < 100;
}

std::optional<Places> LitPlaces(const QImage &ecran) {
    Places pl;
    pl.cadre = Weston::FenetreVisible(ecran);
    const Weston::Rectangle &f = pl.cadre;
    if (f.largeur < COTE_TERRAIN || f.hauteur < HauteurClient()) return std::nullopt;
    // Le damier : la première ligne du cadre verte sur plus d'un demi-côté
    // (l'icône de la barre de titre en a bien moins), entier jusqu'à H8.
    for (int y = f.y; y < f.y + f.hauteur && pl.client.isNull(); ++y) {
        int verts = 0, premier = -1;
        for (int x = f.x; x < f.x + f.largeur; ++x)
            if (Vert(ecran.pixel(x, y))) {
                ++verts;
                if (premier < 0) premier = x;
            }
        if (verts > COTE_TERRAIN / 2) pl.client = QPoint(premier - ORIGINE_X, y - ORIGINE_Y);
    }
    const QPoint h8 = pl.client + QPoint(DROITE_TERRAIN - 5, BAS_TERRAIN - 5);
    if (pl.client.isNull() || !ecran.valid(h8) || !Vert(ecran.pixel(h8))) return std::nullopt;

    // Les titres des menus : en remontant de la zone cliente, la première
    // bande de lignes où de l'encre (du texte, pas un trait) se lit.
    constexpr int BARRE = 150; // assez large pour « Fichier » et « Niveau »
    auto encre = [&](int y, int x0, int x1) {
        int n = 0;
        for (int x = std::max(x0, 0); x < std::min(x1, ecran.width()); ++x)
            n += Encre(ecran.pixel(x, y));
        return n;
    };
    auto texte = [&](int y) {
        const int n = encre(y, pl.client.x(), pl.client.x() + BARRE);
        return n > 0 && n < BARRE * 3 / 4;
    };
    int bas = pl.client.y() - 1;
    while (bas > f.y && !texte(bas))
        --bas;
    int haut = bas;
    while (haut > f.y && texte(haut - 1))
        --haut;
    if (bas <= f.y) return std::nullopt;
    // « Fichier » : le premier groupe de colonnes d'encre ; entre deux
    // titres, l'écart dépasse celui entre deux lettres.
    constexpr int ECART_TITRES = 5;
    auto colonne = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            if (Encre(ecran.pixel(x, y))) return true;
        return false;
    };
    int debut = -1, fin = -1;
    for (int x = pl.client.x(); x < pl.client.x() + BARRE && (fin < 0 || x - fin <= ECART_TITRES);
         ++x)
        if (colonne(x, haut, bas)) {
            if (debut < 0) debut = x;
            fin = x;
        }
    if (debut < 0) return std::nullopt;
    pl.fichier = QPoint((debut + fin) / 2, (haut + bas) / 2);

    // Le bouton de fermeture : le groupe d'encre le plus à droite de la barre
    // de titre, au-dessus des menus, en dedans du bord du cadre (aussi large
    // à droite qu'à gauche, où la zone cliente le dit).
    const int bord = pl.client.x() - f.x, titreHaut = f.y + bord, titreBas = haut - 3;
    int droite = -1, gauche = -1;
    for (int x = f.x + f.largeur - 1 - bord; x > f.x && (gauche < 0 || gauche - x <= 2); --x)
        if (colonne(x, titreHaut, titreBas)) {
            if (droite < 0) droite = x;
            gauche = x;
        }
    if (bord < 0 || droite < 0 || gauche < pl.fichier.x() + 200) return std::nullopt;
    int y0 = -1, y1 = -1;
    for (int y = titreHaut; y <= titreBas; ++y)
        if (encre(y, gauche, droite + 1) > 0) {
            if (y0 < 0) y0 = y;
            y1 = y;
        }
    pl.fermer = QPoint((gauche + droite) / 2, (y0 + y1) / 2);
    return pl;
}

std::string Decrit(const QPoint &p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// Le menu « Fichier » ouvert couvre le haut de la zone cliente sous son titre
// (son fond blanc sur le gris du panneau, ses textes, son cadre).
bool MenuOuvert(const QImage &avant, const QImage &apres, const Places &pl) {
    int changes = 0;
    for (int y = pl.client.y() + 2; y < pl.client.y() + 40; ++y)
        for (int x = pl.client.x(); x < pl.client.x() + 100; ++x) {
            if (!avant.valid(x, y) || !apres.valid(x, y)) continue;
            const QRgb a = avant.pixel(x, y), b = apres.pixel(x, y);
            changes += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b)) >
                       24;
        }
    return changes > 1000;
}

// Dans une fenêtre X, Weston reçoit le pointeur et le clavier de xdotool : le
// bouton de fermeture dessiné par Qt, puis Fichier → Quitter, chacun à la
// place où il se lit sur l'écran.
TEST(SousWayland, FermerParLeBoutonPuisParQuitter) {
    Ecran ecran;
    ASSERT_TRUE(ecran.Pret()) << "Xvfb ne démarre pas";
    Weston weston(Weston::Sorte::DansX);
    ASSERT_TRUE(weston.Pret()) << "Weston ne démarre pas";
    DossierEssai dossier("tavilo-wayland");
    Environnement env = weston.PourLeJeu();
#ifdef __SANITIZE_ADDRESS__
    // Le cadre de Qt demande EGL, donc Mesa et sa fuite (voir plus haut) : ici
    // les sanitizers gardent address et undefined, sans le rapport de fuites,
    // que le test sans écran fait sur le même chemin de fin.
    env.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
#endif
    for (int cycle = 1; cycle <= 2 * CYCLES_DANS_X; ++cycle) {
        const bool parQuitter = cycle > CYCLES_DANS_X;
        const std::string quoi =
            "cycle " + std::to_string(cycle) + (parQuitter ? " (Quitter)" : " (bouton)");
        Jeu jeu(dossier.Chemin(), env);
        ASSERT_TRUE(Lance(jeu)) << quoi << " : " << DecritStatut(jeu.Fini()) << "\n"
                                << jeu.Erreurs();
        QImage vu;
        std::optional<Places> pl;
        ASSERT_TRUE(attend(
            [&] {
                vu = Capture(dossier.Chemin());
                pl = LitPlaces(vu);
                return pl.has_value();
            },
            20s))
            << quoi << " : fenêtre, damier, menus ou bouton de fermeture introuvables sur "
            << dossier.Chemin() << "/capture.png";
        if (parQuitter) {
            xdotool(Weston::Pointe(pl->fichier.x(), pl->fichier.y()) + " click 1");
            ASSERT_TRUE(attend([&] { return MenuOuvert(vu, Capture(dossier.Chemin()), *pl); }, 10s))
                << quoi << " : le menu « Fichier » ne s'ouvre pas";
            xdotool("key q"); // « Quitter » dans le menu ouvert
        } else {
            xdotool(Weston::Pointe(pl->fermer.x(), pl->fermer.y()) + " click 1");
        }
        ASSERT_EQ(DecritStatut(jeu.AttendFin(DELAI_FIN)), "0")
            << quoi << " : clic en " << Decrit(parQuitter ? pl->fichier : pl->fermer)
            << ", zone cliente en " << Decrit(pl->client) << "\n"
            << jeu.Erreurs();
        ASSERT_EQ(jeu.RapportSanitizer(), "") << quoi;
    }
}

} // namespace
