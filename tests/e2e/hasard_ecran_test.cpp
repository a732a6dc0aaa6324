// Entrées au hasard sur la vraie fenêtre, sous Xvfb : clics de tous boutons
// n'importe où dans la fenêtre, survols, touches des menus, Échap et Entrée ;
// de temps en temps on quitte et on relance, avec ou sans openbox. Toute fin
// autre que le code 0, ou tout rapport des sanitizers, est une faute.
// Complète le test au hasard hors écran : ici, c'est un vrai serveur X qui
// décide des fenêtres, des focus et des saisies.
//
// TAVILO_GRAINE change la graine (graine.h) ; TAVILO_HASARD_SECONDES=S la
// durée (60 s par défaut).
#include "graine.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

namespace {

using namespace e2e;

unsigned long EntierEnv(const char *nom, unsigned long defaut) {
    const char *v = std::getenv(nom);
    return v && *v ? std::strtoul(v, nullptr, 10) : defaut;
}

TEST(HasardSurEcran, ToujoursUneFinPropre) {
    const unsigned graine = graine::Graine();
    const auto duree = std::chrono::seconds(EntierEnv("TAVILO_HASARD_SECONDES", 60));
    SCOPED_TRACE("graine " + std::to_string(graine));
    std::mt19937 hasard(graine);
    auto tire = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };

    Ecran ecran;
    ASSERT_TRUE(ecran.Pret()) << "Xvfb ne démarre pas";
    const DossierEssai dossier("tavilo-hasard");
    std::unique_ptr<Jeu> jeu;
    int lancements = 0, actions = 0;
    std::string journal; // les dernières actions, pour comprendre une faute

    auto note = [&](const std::string &quoi) {
        journal += quoi + "\n";
        if (journal.size() > 3000) journal.erase(0, journal.find('\n', journal.size() - 3000) + 1);
    };
    // Vérifie une fin : code 0, aucun rapport.
    auto verifie_fin = [&](std::optional<int> statut) {
        EXPECT_EQ(DecritStatut(statut), "0")
            << "lancement " << lancements << ", action " << actions << "\n"
            << journal << jeu->Erreurs();
        EXPECT_EQ(jeu->RapportSanitizer(), "") << journal;
        jeu.reset();
    };
    auto lance = [&] {
        // Un lancement sur deux change de gestionnaire de fenêtres.
        if (tire(2) == 0) ecran.Gestionnaire(!ecran.AvecGestionnaire());
        jeu = std::make_unique<Jeu>(dossier.Chemin());
        ++lancements;
        note(std::string("lancement") + (ecran.AvecGestionnaire() ? " sous openbox" : ""));
        ASSERT_TRUE(jeu->AttendFenetre()) << "la fenêtre du jeu n'apparaît pas";
    };
    // Quitte par le menu, après avoir fermé une boîte éventuelle.
    auto quitte = [&] {
        note("quitter");
        for (int essai = 0; essai < 10 && !jeu->Fini(); ++essai) {
            if (jeu->Boites() > 0) {
                xdotool("key Return");
                attend([&] { return jeu->Boites() == 0; }, 2s);
                continue;
            }
            if (jeu->Surgissantes() > 0) xdotool("key Escape key Escape");
            jeu->CliqueMenu(Menu::Fichier);
            if (attend([&] { return jeu->Surgissantes() > 0; }, 2s)) jeu->CliqueQuitter();
            jeu->AttendFin(3s);
        }
        verifie_fin(jeu->AttendFin(10s));
    };

    const char *const touches[] = {"alt+f", "alt+n", "Escape", "Return", "Down", "Up",
                                   "Left",  "Right", "q",      "1",      "2",    "4"};
    const auto fin = std::chrono::steady_clock::now() + duree;
    lance();
    while (!HasFailure() && std::chrono::steady_clock::now() < fin) {
        if (!jeu) lance();
        if (HasFailure()) break;
        ++actions;
        const int sorte = tire(100);
        if (sorte < 60) {
            const int x = tire(jeu->Largeur()), y = tire(jeu->Hauteur()) - jeu->HauteurBarre();
            const int bouton = tire(4) == 0 ? 2 + tire(2) : 1;
            note("clic " + std::to_string(bouton) + " en " + std::to_string(x) + "," +
                 std::to_string(y));
            jeu->Clique(x, y, bouton);
        } else if (sorte < 70) {
            const int x = tire(jeu->Largeur()), y = tire(jeu->Hauteur()) - jeu->HauteurBarre();
            note("survol de " + std::to_string(x) + "," + std::to_string(y));
            jeu->Survole(x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + tire(1200)));
        } else if (sorte < 97) {
            const char *t = touches[tire(static_cast<int>(std::size(touches)))];
            note(std::string("touche ") + t);
            xdotool(std::string("key ") + t);
        } else {
            quitte();
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + tire(250)));
        // Le hasard a pu choisir « Quitter » lui-même.
        if (auto statut = jeu->Fini()) {
            note("fin du programme");
            verifie_fin(statut);
        }
    }
    if (jeu && !HasFailure()) quitte();
    std::cout << lancements << " lancements, " << actions << " actions" << std::endl;
}

} // namespace
