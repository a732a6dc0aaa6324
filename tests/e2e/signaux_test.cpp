// Les signaux de fin (SIGTERM d'une fermeture de session, SIGINT, SIGHUP)
// ferment le vrai programme comme « Quitter » : fin normale de code 0, tout
// libéré avant la sortie de main (aucun rapport des sanitizers), que le jeu
// attende un clic, que l'ordinateur réfléchisse ou qu'une boîte soit ouverte.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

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

// Après D3 au départ, avant la réponse de l'ordinateur.
constexpr char APRES_D3[] = "-------------------X-------XX------XO---------------------------";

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
        // 10 s par coup : le signal tombe pendant la réflexion, vue d'abord
        // (D3 joué, pas encore de réponse, et le programme qui calcule : une
        // demi-seconde de processeur depuis le clic, quand il n'en prend
        // presque pas à attendre un clic) ; elle s'arrête à son prochain
        // contrôle du temps, bien avant la fin du coup.
        jeu.CliqueMenu(MENU_NIVEAU);
        ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 1; }, 10s)) << "menu non ouvert";
        xdotool("key 4");
        ASSERT_TRUE(attend([&] { return jeu.Surgissantes() == 0; }, 10s)) << "menu resté ouvert";
        const auto avant = jeu.TempsProcesseur();
        jeu.Clique(ORIGINE_X + COTE * 3 + COTE / 2, ORIGINE_Y + COTE * 2 + COTE / 2); // D3
        std::string damier;
        std::chrono::milliseconds calcul{};
        ASSERT_TRUE(attend(
            [&] {
                calcul = jeu.TempsProcesseur() - avant;
                damier = jeu.Damier();
                return damier == APRES_D3 && calcul >= 500ms;
            },
            10s))
            << "la réflexion ne se voit pas : damier " << damier << " (attendu " << APRES_D3
            << "), " << calcul.count() << " ms de processeur depuis le clic";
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
