// Le vrai programme sous Wayland (Weston) : chaque démarrage suivi d'une
// fermeture finit, avec le code 0. Qt 6.4 reste parfois bloqué en fermant sa
// connexion (2 à 3 % des fins sous Weston sans écran, sur une machine
// chargée) : la boucle compte assez de cycles pour le voir (120 : au moins un
// blocage avec une probabilité d'environ 0,9 ; sans la garde du programme,
// le test a échoué au cycle 53), et le programme doit finir quand même.
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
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
bool FinSansQt(const Jeu &jeu) {
    return jeu.Erreurs().find("fin sans lui") != std::string::npos;
}

// Sans écran, rien n'entre : la fin vient de SIGTERM, qui prend le chemin de
// « Quitter » (la fenêtre se ferme, la boucle finit, tout est libéré).
TEST(SousWayland, DemarrerPuisFermerParSigterm) {
    Weston weston(Weston::Sorte::SansEcran);
    ASSERT_TRUE(weston.Pret()) << "Weston ne démarre pas";
    DossierEssai dossier("tavilo-wayland");
    Environnement env = weston.PourLeJeu();
#ifdef __SANITIZE_ADDRESS__
    // Sous les sanitizers, sans l'intégration EGL de Qt : Mesa (swrast) y perd
    // 128 octets et se décharge avant le rapport de fuites, qui ne peut plus le
    // nommer pour l'écarter. Sans écran, rien ne dépend d'EGL ; dans X, le
    // cadre de Qt en a besoin : l'autre test garde EGL, sans rapport de fuites.
    env.emplace_back("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "aucune");
#endif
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
}

// Dans une fenêtre X, Weston reçoit le pointeur et le clavier de xdotool : le
// bouton de fermeture dessiné par Qt, puis Fichier → Quitter.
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
        Jeu jeu(dossier.Chemin(), env);
        ASSERT_TRUE(Lance(jeu)) << "cycle " << cycle << " : " << DecritStatut(jeu.Fini()) << "\n"
                                << jeu.Erreurs();
        Weston::Rectangle f;
        ASSERT_TRUE(attend(
            [&] {
                f = weston.FenetreVisible();
                return f.largeur > 300 && f.hauteur > 400;
            },
            20s))
            << "cycle " << cycle << " : fenêtre introuvable sur la capture";
        // Le cadre de Qt : bouton de fermeture à droite de la barre de titre,
        // menu « Fichier » sous elle ; Q choisit « Quitter » dans le menu ouvert.
        for (int essai = 0; essai < 3 && !jeu.Fini(); ++essai) {
            if (parQuitter) {
                xdotool(Weston::Pointe(f.x + 33, f.y + 38) + " click 1 sleep 0.7 key q");
            } else {
                xdotool(Weston::Pointe(f.x + f.largeur - 17, f.y + 14) + " click 1");
            }
            jeu.AttendFin(DELAI_FIN);
        }
        ASSERT_EQ(DecritStatut(jeu.AttendFin(1s)), "0")
            << "cycle " << cycle << (parQuitter ? " (Quitter)" : " (bouton)") << "\n"
            << jeu.Erreurs();
        ASSERT_EQ(jeu.RapportSanitizer(), "") << "cycle " << cycle;
    }
}

} // namespace
