// Quitter le vrai programme après ce qu'une personne a pu ouvrir avant :
// la fin doit être propre quoi qu'il soit venu avant (code 0, aucun rapport
// des sanitizers). Sans gestionnaire de fenêtres, on quitte par le menu ;
// sous openbox, par Alt+F4, comme le bouton de fermeture.
#include "xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace e2e;

void Ouvre(Jeu &jeu, Menu menu) {
    jeu.CliqueMenu(menu);
    ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
}

void Ferme(Jeu &jeu) {
    ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 0; }, 10s)) << "menu resté ouvert";
}

void CliqueCase(Jeu &jeu, int colonne, int rangee) {
    jeu.Clique(ORIGINE_X + COTE * colonne + COTE / 2, ORIGINE_Y + COTE * rangee + COTE / 2);
}

constexpr std::size_t D3 = 8 * 2 + 3; // rang dans Jeu::Damier()

long Compte(const std::string &damier, char pion) {
    return std::count(damier.begin(), damier.end(), pion);
}

struct Avant {
    const char *nom;
    void (*fait)(Jeu &);
};

const Avant AVANTS[] = {
    {"BoitePasser",
     [](Jeu &jeu) {
         jeu.Clique(PASSER_X, PASSER_Y); // des coups existent : passer est refusé
         ASSERT_TRUE(attend([&] { return jeu.Boites() == 1; }, 10s)) << "pas de boîte";
         xdotool("key Return");
         ASSERT_TRUE(attend([&] { return jeu.Boites() == 0; }, 10s)) << "boîte restée";
     }},
    {"MenusOuvertsPuisFermes",
     [](Jeu &jeu) {
         Ouvre(jeu, Menu::Fichier);
         xdotool("key Escape");
         Ferme(jeu);
         Ouvre(jeu, Menu::Niveau);
         jeu.CliqueMenu(Menu::Niveau);
         Ferme(jeu);
     }},
    {"BulleAffichee",
     [](Jeu &jeu) {
         // Les bulles ne viennent qu'à une fenêtre active : sans gestionnaire,
         // un clic sur le panneau du bas (sans action) l'active.
         jeu.Clique(395, 458);
         jeu.Survole(PASSER_X, PASSER_Y);
         ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "pas de bulle";
     }},
    {"LienDuCredit",
     [](Jeu &jeu) {
         jeu.Clique(LIEN_X, LIEN_Y);
         ASSERT_TRUE(
             attend([&] { return jeu.AdressesOuvertes().find("://") != std::string::npos; }, 10s))
             << "aucune adresse ouverte";
     }},
    {"PartieEnCours",
     [](Jeu &jeu) {
         // D3, puis la réponse de l'ordinateur : des deux Blancs du départ, il
         // n'en reste qu'un après D3, et au moins trois après un coup blanc.
         CliqueCase(jeu, 3, 2);
         ASSERT_TRUE(attend([&] { return Compte(jeu.Damier(), 'O') >= 3; }, 30s))
             << "pas de réponse : " << jeu.Damier();
     }},
    {"PendantLeCoupDeLOrdinateur",
     [](Jeu &jeu) {
         Ouvre(jeu, Menu::Niveau);
         xdotool("key 4"); // 10 s par coup
         Ferme(jeu);
         // D3 montré : l'ordinateur réfléchit aussitôt, pour 10 s.
         CliqueCase(jeu, 3, 2);
         ASSERT_TRUE(attend([&] { return jeu.Damier()[D3] == 'X'; }, 10s))
             << "D3 non joué : " << jeu.Damier();
     }},
};

class QuitterApres : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(QuitterApres, FinPropre) {
    const Avant &avant = AVANTS[std::get<0>(GetParam())];
    const bool openbox = std::get<1>(GetParam());
    Ecran ecran;
    ASSERT_TRUE(ecran.Pret()) << "Xvfb ne démarre pas";
    ecran.Gestionnaire(openbox);
    DossierEssai dossier("tavilo-fermeture");
    Jeu jeu(dossier.Chemin());
    ASSERT_TRUE(jeu.AttendFenetre()) << "la fenêtre du jeu n'apparaît pas\n"
                                     << DecritStatut(jeu.Fini()) << "\n"
                                     << jeu.Erreurs();

    avant.fait(jeu);
    if (HasFatalFailure()) return;
    // Pendant la réflexion, la demande n'est vue qu'entre deux itérations, qui
    // peuvent durer sous une machine chargée ; on la refait au cas où un clic
    // se serait perdu. Le contrat est la fin propre, pas sa vitesse.
    for (int essai = 0; essai < 4 && !jeu.Fini(); ++essai) {
        if (openbox) {
            xdotool("key alt+F4");
        } else {
            jeu.CliqueMenu(Menu::Fichier);
            if (attend([&] { return jeu.Surgissantes() > 0; }, 5s)) jeu.CliqueQuitter();
        }
        jeu.AttendFin(10s);
    }
    EXPECT_EQ(DecritStatut(jeu.AttendFin(2s)), "0") << jeu.Erreurs();
    EXPECT_EQ(jeu.RapportSanitizer(), "");
}

INSTANTIATE_TEST_SUITE_P(
    , QuitterApres,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(AVANTS))), ::testing::Bool()),
    [](const auto &info) {
        return std::string(AVANTS[std::get<0>(info.param)].nom) +
               (std::get<1>(info.param) ? "_SousOpenbox" : "_SansGestionnaire");
    });

} // namespace
