// Le vrai tavilo-moteur, lancé comme le lance un programme de plateau :
// parties entières contre gtp-rhino sous un arbitre, ping pendant la
// réflexion, même coup et mêmes nœuds que tavilo-bench cherche, fin
// d'entrée et octets quelconques.
#include "arbitre.h"
#include "modele.h"
#include "partie.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

// Rejoue une partie arbitrée dans le modèle des règles : chaque coup légal,
// un passe seulement sans coup possible, fin quand personne ne peut jouer.
// Rend le nombre de passes.
int rejoue(const PartieArbitree &p) {
    modele::Grille g = modele::Grille::depart();
    int trait = modele::NOIR_M, passes = 0;
    for (const CoupArbitre &c : p.coups) {
        EXPECT_EQ(c.couleur, trait);
        bool legal = false;
        for (const auto &m : g.coups(trait))
            legal = legal || m.first == c.ncase;
        if (c.ncase == PASSE) {
            EXPECT_FALSE(g.peut_jouer(trait)) << "passe alors qu'un coup existe";
            ++passes;
        } else {
            EXPECT_TRUE(legal) << "coup illégal " << nom_case[c.ncase];
            g.joue(c.ncase, trait);
        }
        trait = 3 - trait;
    }
    EXPECT_FALSE(g.peut_jouer(modele::NOIR_M) || g.peut_jouer(modele::BLANC_M))
        << "partie arrêtée avant la fin";
    const int noirs = g.pions(modele::NOIR_M), blancs = g.pions(modele::BLANC_M);
    const int ecart = noirs == blancs  ? 0
                      : noirs > blancs ? noirs - blancs + g.vides()
                                       : noirs - blancs - g.vides();
    EXPECT_EQ(p.ecart, ecart);
    return passes;
}

// Parties entières contre gtp-rhino : les deux programmes jouent chacun sa
// couleur, l'arbitre vérifie chaque coup et que les deux scores finals sont
// le sien. Des ouvertures tirées jusqu'à avoir vu un passe.
TEST(MoteurExterne, PartiesContreGtpRhino) {
    ASSERT_STRNE(GTP_RHINO, "GTP_RHINO-NOTFOUND")
        << "gtp-rhino absent : installer le paquet grhino";
    MoteurGtp tavilo({TAVILO_MOTEUR, "--profondeur", "2"});
    MoteurGtp rhino({GTP_RHINO, "--level=1"});
    int parties = 0, passes = 0;
    for (uint32_t graine = 1; graine <= 40 && (parties < 4 || passes == 0); ++graine) {
        const std::vector<int> ouverture = tire_ouverture(graine, 4);
        for (bool tavilo_noir : {true, false}) {
            SCOPED_TRACE("graine " + std::to_string(graine) +
                         (tavilo_noir ? ", Tavilo noir" : ", Tavilo blanc"));
            const PartieArbitree p = tavilo_noir ? arbitre_partie(tavilo, rhino, ouverture)
                                                 : arbitre_partie(rhino, tavilo, ouverture);
            ASSERT_EQ(p.erreur, "");
            passes += rejoue(p);
            ++parties;
            // La profondeur que rend tavilo-bilan est celle demandée, ou les
            // cases vides qui restent.
            for (const CoupArbitre &c : p.coups)
                if ((c.couleur == NOIR) == tavilo_noir && c.ncase != PASSE && c.profondeur >= 0)
                    EXPECT_LE(c.profondeur, 2);
        }
    }
    EXPECT_GT(passes, 0) << "aucune partie avec un passe en " << parties << " parties";
}

std::string position_apres(const std::vector<std::string> &coups) {
    modele::Grille g = modele::Grille::depart();
    int c = modele::NOIR_M;
    for (const std::string &coup : coups) {
        g.joue(modele::indice_nom(coup), c);
        c = 3 - c;
    }
    return g.texte();
}

// La dernière ligne de tavilo-bench cherche.
std::string bench_cherche(const std::string &position, char camp, int prof) {
    const std::string cmd = std::string(TAVILO_BENCH) + " cherche " + position + " " + camp + " " +
                            std::to_string(prof);
    std::FILE *f = popen(cmd.c_str(), "r");
    std::string derniere, l;
    for (int c; (c = std::getc(f)) != EOF;) {
        if (c == '\n') {
            derniere = l;
            l.clear();
        } else {
            l.push_back(static_cast<char>(c));
        }
    }
    EXPECT_EQ(pclose(f), 0);
    return derniere;
}

// genmove à profondeur fixe : le coup et le compte de nœuds du banc sur la
// même position (milieu de partie, et une fin où la profondeur dépasse les
// cases vides).
TEST(MoteurExterne, GenmoveCommeLeBanc) {
    struct Cas {
        std::vector<std::string> coups;
        int prof;
    };
    const std::vector<Cas> cas = {
        {{}, 7},
        {{"F5", "F4", "C3", "G6", "E3", "D6", "G5", "G4", "H3", "D3"}, 6},
        {{"F5", "F4", "C3", "G6", "E3", "D6", "G5", "G4", "H3", "D3", "F6"}, 5},
    };
    for (const Cas &c : cas) {
        MoteurGtp tavilo({TAVILO_MOTEUR});
        const bool noir = c.coups.size() % 2 == 0;
        std::string r;
        for (std::size_t i = 0; i < c.coups.size(); ++i)
            ASSERT_TRUE(
                tavilo.demande(std::string("play ") + (i % 2 ? "white " : "black ") + c.coups[i]));
        ASSERT_TRUE(tavilo.demande("tavilo-profondeur " + std::to_string(c.prof)));
        ASSERT_TRUE(tavilo.demande(std::string("genmove ") + (noir ? "black" : "white"), &r));
        std::string bilan;
        ASSERT_TRUE(tavilo.demande("tavilo-bilan", &bilan));
        const std::string banc = bench_cherche(position_apres(c.coups), noir ? 'X' : 'O', c.prof);
        EXPECT_EQ(bilan, "profondeur=" + std::to_string(c.prof) + " " + banc);
        EXPECT_EQ(banc.substr(banc.find("variante=") + 9, 2), r);
    }
}

// Un ping reçu au milieu d'une itération profonde est répondu aussitôt :
// l'itération est abandonnée, le coup donné est le meilleur de la dernière
// itération achevée (la première case de sa ligne d'état), puis le pong.
TEST(MoteurExterne, PingPendantLaReflexion) {
    Processus p({TAVILO_MOTEUR, "--nboard"});
    ASSERT_TRUE(p.ecrit("nboard 2"));
    ASSERT_TRUE(p.ecrit("set depth 25"));
    ASSERT_TRUE(p.ecrit("set game (;GM[Othello]TY[8]BO[8 "
                        "---------------------------O*------*O--------------------------- *];)"));
    ASSERT_TRUE(p.ecrit("go"));
    // « status Tavilo is thinking [p15 = -7]  D3 C5 … » : l'itération 15 est
    // achevée, la seizième (des secondes, 345 millions de nœuds) est en cours.
    const std::string etat = "status Tavilo is thinking [p";
    std::string l, meilleur;
    int prof = 0;
    while (prof < 15 && p.lit(l)) {
        if (l.rfind(etat, 0) != 0) continue;
        prof = std::stoi(l.substr(etat.size()));
        meilleur = l.substr(l.find("]  ") + 3, 2);
    }
    ASSERT_EQ(prof, 15) << "la réflexion n'a pas atteint la profondeur 15";
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_TRUE(p.ecrit("ping 7"));
    std::string coup;
    while (p.lit(l) && l != "pong 7") {
        if (l.rfind("=== ", 0) == 0) coup = l.substr(4, 2);
        // Une itération achevée entre-temps devient la dernière.
        if (l.rfind(etat, 0) == 0) meilleur = l.substr(l.find("]  ") + 3, 2);
    }
    const double attente =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_EQ(l, "pong 7");
    EXPECT_LT(attente, 0.5) << "ping répondu après " << attente << " s";
    EXPECT_EQ(coup, meilleur) << "le coup de la réflexion arrêtée vient avant le pong";
    ASSERT_TRUE(p.ecrit("quit"));
    EXPECT_EQ(p.attend(), 0);
}

int lance(const std::string &options, const std::string &entree) {
    const std::string fichier = ::testing::TempDir() + "tavilo_moteur_entree";
    std::ofstream(fichier, std::ios::binary) << entree;
    const int s = std::system(
        (std::string(TAVILO_MOTEUR) + " " + options + " < " + fichier + " > /dev/null 2>&1")
            .c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

// La fin de l'entrée termine le programme avec le code 0, quoi qu'il ait lu :
// rien, des octets au hasard (NUL et lignes démesurées compris), une
// commande à moitié écrite ; une option inconnue, elle, est une erreur.
TEST(MoteurExterne, FinDEntreeEtOctetsQuelconques) {
    std::mt19937 hasard(23);
    std::string octets;
    for (int i = 0; i < 200000; ++i)
        octets.push_back(static_cast<char>(hasard() % 256));
    octets += std::string(100000, 'x'); // une ligne plus longue que toutes
    for (const char *mode : {"", "--nboard"}) {
        SCOPED_TRACE(std::string("mode « ") + mode + " »");
        EXPECT_EQ(lance(mode, ""), 0);
        EXPECT_EQ(lance(mode, octets), 0);
        EXPECT_EQ(lance(mode, "genmove bl"), 0);
        EXPECT_EQ(lance(mode, "set game (;GM[Othello]B[F5"), 0);
    }
    EXPECT_EQ(lance("--niveau 3", ""), 2);
    EXPECT_EQ(lance("--profondeur 30", ""), 2);
    EXPECT_EQ(lance("--inconnue", ""), 2);
    EXPECT_EQ(lance("--version", ""), 0);
}

// Ce que le programme écrit de lui-même (aide, refus d'une option), comme
// ses protocoles : en anglais, comme les autres moteurs, quelle que soit la
// langue du bureau. Une ligne de l'aide par option, et rien que de l'ASCII,
// qui trahirait un texte français oublié.
TEST(MoteurExterne, AideEtRefusEnAnglais) {
    struct Cas {
        const char *options;
        int code;
        const char *premiere_ligne;
    };
    const Cas cas[] = {
        {"--help", 0, "Usage: tavilo-moteur [--nboard] [--niveau N | --profondeur P]"},
        {"--niveau 3", 2, "tavilo-moteur: invalid level (1, 2, 5 or 10)"},
        {"--niveau x", 2, "tavilo-moteur: invalid level (1, 2, 5 or 10)"},
        {"--profondeur 30", 2, "tavilo-moteur: invalid depth (1 to 29)"},
        {"--profondeur 0", 2, "tavilo-moteur: invalid depth (1 to 29)"},
        {"--inconnue", 2, "tavilo-moteur: unknown option: --inconnue"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.options);
        const std::string fichier = ::testing::TempDir() + "tavilo_moteur_sortie";
        const int s = std::system((std::string("LANG=fr_FR.UTF-8 LANGUAGE=fr ") + TAVILO_MOTEUR +
                                   " " + c.options + " > " + fichier + " 2>&1 < /dev/null")
                                      .c_str());
        ASSERT_TRUE(WIFEXITED(s));
        EXPECT_EQ(WEXITSTATUS(s), c.code);
        std::ifstream lu(fichier, std::ios::binary);
        const std::string texte((std::istreambuf_iterator<char>(lu)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(texte.substr(0, texte.find('\n')), c.premiere_ligne);
        for (const char *option :
             {"--nboard", "--niveau N", "--profondeur P", "--help", "--version"})
            EXPECT_NE(texte.find(std::string("\n  ") + option + " "), std::string::npos)
                << "l'aide ne décrit pas " << option << " :\n"
                << texte;
        for (const char o : texte)
            ASSERT_TRUE(o == '\n' || (o >= ' ' && o < 127)) << "hors de l'ASCII :\n" << texte;
    }
}

} // namespace
