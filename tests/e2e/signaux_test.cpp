// Les signaux de fin (SIGTERM d'une fermeture de session, SIGINT, SIGHUP)
// ferment le vrai programme comme « Quitter » : fin normale de code 0, tout
// libéré avant la sortie de main (aucun rapport des sanitizers), que le jeu
// attende un clic, que l'ordinateur réfléchisse ou qu'une boîte soit ouverte.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <thread>

#include "xvfb.h"

namespace {

using namespace e2e;

enum class Moment { Repos, Reflexion, Boite };

struct Cas {
    const char *nom;
    int signal;
    Moment moment;
};

const Cas CAS[] = {
    {"SigtermAuRepos", SIGTERM, Moment::Repos},
    {"SigintAuRepos", SIGINT, Moment::Repos},
    {"SighupAuRepos", SIGHUP, Moment::Repos},
    {"SigtermPendantLaReflexion", SIGTERM, Moment::Reflexion},
    {"SigintPendantLaReflexion", SIGINT, Moment::Reflexion},
    {"SighupPendantLaReflexion", SIGHUP, Moment::Reflexion},
    {"SigtermBoiteOuverte", SIGTERM, Moment::Boite},
};

void PrintTo(const Cas &cas, std::ostream *os) {
    *os << cas.nom;
}

class FinParSignal : public ::testing::TestWithParam<Cas> {};

TEST_P(FinParSignal, CommeQuitter) {
    const Cas &cas = GetParam();
    Ecran ecran;
    ASSERT_TRUE(ecran.Pret()) << "Xvfb ne démarre pas";
    DossierEssai dossier("tavilo-signaux");
    Jeu jeu(dossier.Chemin());
    ASSERT_TRUE(jeu.AttendFenetre()) << "la fenêtre du jeu n'apparaît pas\n"
                                     << DecritStatut(jeu.Fini()) << "\n"
                                     << jeu.Erreurs();
    auto delai = 10s;
    if (cas.moment == Moment::Reflexion) {
        // 10 s par coup : le signal tombe au milieu de la réflexion, qui
        // s'arrête à son prochain contrôle du temps, bien avant la fin du coup.
        jeu.CliqueMenu(MENU_NIVEAU);
        ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
        xdotool("key 4");
        ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 0; }, 10s)) << "menu resté ouvert";
        jeu.Clique(ORIGINE_X + COTE * 3 + COTE / 2, ORIGINE_Y + COTE * 2 + COTE / 2); // D3
        std::this_thread::sleep_for(1500ms);
        delai = 7s;
    } else if (cas.moment == Moment::Boite) {
        jeu.Clique(PASSER_X, PASSER_Y); // des coups existent : passer est refusé
        ASSERT_TRUE(attend([&] { return jeu.Boites() == 1; }, 10s)) << "pas de boîte";
    }
    ASSERT_FALSE(jeu.Fini()) << DecritStatut(jeu.Fini());
    jeu.Signale(cas.signal);
    EXPECT_EQ(DecritStatut(jeu.AttendFin(delai)), "0") << jeu.Erreurs();
    EXPECT_EQ(jeu.RapportSanitizer(), "");
}

INSTANTIATE_TEST_SUITE_P(, FinParSignal, ::testing::ValuesIn(CAS),
                         [](const auto &info) { return std::string(info.param.nom); });

} // namespace
