// Les échanges de GTP et de NBoard, commande par commande, et ce que
// deviennent les entrées mal formées : toujours la forme d'erreur du
// protocole, jamais un changement de position.
#include "gtp.h"
#include "lignes.h"
#include "modele.h"
#include "nboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

using Boucle = int (*)(Partie &, std::FILE *, std::FILE *);

// Passe toute l'entrée par la boucle d'un protocole ; rend la sortie.
std::string session(Boucle boucle, Partie &partie, const std::string &entree, int *code = nullptr) {
    std::FILE *in = std::tmpfile();
    std::FILE *out = std::tmpfile();
    std::fwrite(entree.data(), 1, entree.size(), in);
    std::rewind(in);
    const int c = boucle(partie, in, out);
    if (code) *code = c;
    std::string s;
    std::rewind(out);
    for (int ch; (ch = std::getc(out)) != EOF;)
        s.push_back(static_cast<char>(ch));
    std::fclose(out);
    std::fclose(in);
    return s;
}

// Réponses GTP : chacune finit par une ligne vide.
std::vector<std::string> reponses(const std::string &sortie) {
    std::vector<std::string> v;
    std::size_t i = 0, fin;
    while ((fin = sortie.find("\n\n", i)) != std::string::npos) {
        v.push_back(sortie.substr(i, fin - i));
        i = fin + 2;
    }
    EXPECT_EQ(i, sortie.size()) << "reste sans ligne vide : " << sortie.substr(i);
    return v;
}

struct Echange {
    std::string commande;
    std::string reponse;
};

// Joue la table dans une seule partie : chaque commande a sa réponse exacte.
void verifie_gtp(Partie &partie, const std::vector<Echange> &table) {
    std::string entree;
    for (const Echange &e : table)
        entree += e.commande + "\n";
    const std::vector<std::string> r = reponses(session(boucle_gtp, partie, entree));
    ASSERT_EQ(r.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(r[i], table[i].reponse) << "commande « " << table[i].commande << " »";
}

std::string plateau(const std::string &lignes) {
    return "= \n    a b c d e f g h\n" + lignes;
}

const std::string DEPART_DESSIN = plateau("  1 . . . . . . . .\n"
                                          "  2 . . . . . . . .\n"
                                          "  3 . . . . . . . .\n"
                                          "  4 . . . O X . . .\n"
                                          "  5 . . . X O . . .\n"
                                          "  6 . . . . . . . .\n"
                                          "  7 . . . . . . . .\n"
                                          "  8 . . . . . . . .");

// La plus courte partie possible : Noir prend tout en neuf coups, et les
// deux camps n'ont plus de coup (13 pions contre 0, vides au gagnant).
const char *const NEUF_COUPS[] = {"e6", "f4", "e3", "f6", "g5", "d6", "e7", "f5", "c5"};

// Une partie de gtp-rhino contre tavilo-moteur où les Blancs passent au
// 56e coup (pass), puis jouent le dernier coup.
const char *const AVEC_PASSE =
    "F5 F4 C3 G6 E3 D6 G5 G4 H3 D3 F6 E6 H6 F3 E2 F2 D2 G3 C4 B4 G1 B3 H4 E1 C2 B1 H5 C1 C5 F1 "
    "G2 B6 H7 H1 D1 H2 G7 F7 F8 H8 E7 G8 E8 D8 C7 D7 A1 B7 B2 A2 A3 A4 A5 B5 A6 pass C6 A7 A8 B8 "
    "C8";

std::vector<std::string> mots(const std::string &texte) {
    std::vector<std::string> v;
    std::string reste = texte;
    for (std::string m; !(m = premier_mot(reste, &reste)).empty();)
        v.push_back(m);
    return v;
}

TEST(Gtp, ChaqueCommandeASaReponse) {
    Partie partie;
    verifie_gtp(partie, {
                            {"protocol_version", "= 2"},
                            {"name", "= Tavilo"},
                            {"version", "= " TAVILO_VERSION},
                            {"12 known_command genmove", "=12 true"},
                            {"known_command noir", "= false"},
                            {"list_games", "= Othello"},
                            {"set_game Othello", "="},
                            {"set_game Go", "? unsupported game"},
                            {"boardsize 8", "="},
                            {"boardsize 19", "? unacceptable size"},
                            {"komi 6.5", "="},
                            {"time_settings 300 0 0", "="},
                            {"time_left black 40 0", "="},
                            {"clear_board", "="},
                            {"showboard", DEPART_DESSIN},
                            {"final_score", "? cannot score"},
                            {"undo", "? cannot undo"},
                            {"play black d3", "="},
                            {"play W C5", "="},
                            {"play black pass", "? illegal move"}, // Noir a des coups
                            {"play white d3", "? illegal move"},   // case prise
                            {"undo", "="},
                            {"undo", "="},
                            {"showboard", DEPART_DESSIN},
                            {"  3   name   # commentaire", "=3 Tavilo"},
                            {"quit", "="},
                        });
}

// Après quit, plus rien n'est lu.
TEST(Gtp, QuitTermineLaSession) {
    Partie partie;
    int code = -1;
    EXPECT_EQ(session(boucle_gtp, partie, "quit\nname\n", &code), "=\n\n");
    EXPECT_EQ(code, 0);
}

TEST(Gtp, PartieFinieParDeuxPasses) {
    Partie partie;
    std::vector<Echange> table;
    uint8_t c = NOIR;
    for (const char *coup : NEUF_COUPS) {
        table.push_back({std::string("play ") + (c == NOIR ? "black " : "white ") + coup, "="});
        c = static_cast<uint8_t>(3 - c);
    }
    table.insert(table.end(), {
                                  {"final_score", "= B+64"},
                                  {"genmove white", "= pass"},
                                  {"genmove black", "= pass"},
                                  {"play black e2", "? illegal move"},
                                  {"play white pass", "="},
                                  {"final_score", "= B+64"},
                              });
    verifie_gtp(partie, table);
    EXPECT_TRUE(partie.finie());
    EXPECT_EQ(partie.pions(NOIR), 13);
}

// Une partie entière avec un passe : le passe n'est accepté qu'au moment où
// les Blancs n'ont aucun coup, et le score final est celui du modèle.
TEST(Gtp, PartieAvecUnPasse) {
    Partie partie;
    modele::Grille g = modele::Grille::depart();
    std::vector<Echange> table;
    int c = modele::NOIR_M;
    for (const std::string &coup : mots(AVEC_PASSE)) {
        const std::string couleur = c == modele::NOIR_M ? "black" : "white";
        if (coup == "pass") {
            ASSERT_FALSE(g.peut_jouer(c));
        } else {
            ASSERT_TRUE(g.peut_jouer(c));
            // Passer quand on peut jouer est refusé.
            table.push_back({"play " + couleur + " pass", "? illegal move"});
            g.joue(modele::indice_nom(coup), c);
        }
        table.push_back({"play " + couleur + " " + coup, "="});
        c = 3 - c;
    }
    const int ecart = g.pions(modele::NOIR_M) - g.pions(modele::BLANC_M);
    ASSERT_EQ(g.vides(), 0);
    table.push_back({"final_score", ecart == 0  ? "= 0"
                                    : ecart > 0 ? "= B+" + std::to_string(ecart)
                                                : "= W+" + std::to_string(-ecart)});
    verifie_gtp(partie, table);
    EXPECT_EQ(partie.position(), g.texte());
}

// Chaque ligne mal formée reçoit « ? … » et laisse la position telle quelle.
TEST(Gtp, EntreesMalFormees) {
    const std::string longue(LIGNE_MAX + 100, 'a');
    const std::vector<Echange> table = {
        {"foo", "? unknown command"},
        {"play", "? syntax error"},
        {"play black", "? syntax error"},
        {"play purple d3", "? syntax error"},
        {"play black i9", "? syntax error"},
        {"play black d33", "? syntax error"},
        {"play black d3 e3", "? syntax error"},
        {"play black a1", "? illegal move"},
        {"play white pass", "? illegal move"},
        {"genmove", "? syntax error"},
        {"genmove vert", "? syntax error"},
        {"boardsize huit", "? syntax error"},
        {"komi x", "? syntax error"},
        {"komi nan", "? syntax error"},
        {"time_settings 1 2", "? syntax error"},
        {"time_left black -5 0", "? syntax error"},
        {"tavilo-niveau 3", "? level must be 1, 2, 5 or 10"},
        {"tavilo-profondeur 30", "? depth must be 0 to 29"},
        {"tavilo-profondeur -1", "? depth must be 0 to 29"},
        {"99999999999 name", "? unknown command"},
        {longue, "? line too long"},
        {"\x01\x02\xff\xfe\x7f", "? unknown command"},
        {std::string("na\0me", 5), "= Tavilo"}, // octets de contrôle effacés
        {"name\r", "= Tavilo"},
        {"\tname\t", "= Tavilo"},
        {"showboard", DEPART_DESSIN},
    };
    Partie partie;
    verifie_gtp(partie, table);
    EXPECT_EQ(partie.position(), Partie().position());
    EXPECT_FALSE(partie.peut_reprendre());
}

// Fin d'entrée au milieu d'une ligne : la ligne est traitée, la boucle rend 0.
TEST(Gtp, FinDEntreeSansFinDeLigne) {
    Partie partie;
    int code = -1;
    EXPECT_EQ(session(boucle_gtp, partie, "name", &code), "= Tavilo\n\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(session(boucle_gtp, partie, "", &code), "");
    EXPECT_EQ(code, 0);
}

// --- NBoard

// Chaque commande est suivie d'un ping : sa sortie est ce qui précède le pong.
std::vector<std::string> sorties_nboard(Partie &partie, const std::vector<std::string> &commandes) {
    std::string entree;
    for (std::size_t i = 0; i < commandes.size(); ++i)
        entree += commandes[i] + "\nping " + std::to_string(i) + "\n";
    const std::string sortie = session(boucle_nboard, partie, entree);
    std::vector<std::string> v;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < commandes.size(); ++i) {
        const std::string pong = "pong " + std::to_string(i) + "\n";
        const std::size_t p = sortie.find(pong, debut);
        if (p == std::string::npos) {
            ADD_FAILURE() << "pas de " << pong << "dans :\n" << sortie;
            break;
        }
        v.push_back(sortie.substr(debut, p - debut));
        debut = p + pong.size();
    }
    EXPECT_EQ(debut, sortie.size()) << "sortie après le dernier pong";
    return v;
}

// Les réponses attendues sont des expressions régulières, ligne par ligne.
void verifie_nboard(Partie &partie, const std::vector<Echange> &table) {
    std::vector<std::string> commandes;
    for (const Echange &e : table)
        commandes.push_back(e.commande);
    const std::vector<std::string> s = sorties_nboard(partie, commandes);
    ASSERT_EQ(s.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_TRUE(std::regex_match(s[i], std::regex(table[i].reponse)))
            << "commande « " << table[i].commande << " » a donné :\n"
            << s[i];
}

const std::string DEPART_GGF =
    "(;GM[Othello]PC[NBoard]DT[2014-02-21 20:52:27 GMT]PB[Edax]PW[moi]RE[?]TI[15:00]TY[8]"
    "BO[8 ---------------------------O*------*O--------------------------- *]";

// Une itération de la réflexion : son état et ses nœuds.
const std::string ITERATION = R"(status Tavilo is thinking \[p\d+ = [+-]\d+\] ( [A-H][1-8]| Ps)+
nodestats \d+ \d+\.\d\d
)";

TEST(Nboard, ChaqueCommandeASaReponse) {
    Partie partie;
    verifie_nboard(
        partie,
        {
            {"nboard 2", "set myname Tavilo\n"},
            {"set depth 1", ""},
            {"set contempt 0", ""},
            {"set game " + DEPART_GGF + "B[F5]W[F6]B[D3]W[C5]B[E6]W[F7]B[E7]W[F4];)", ""},
            // Au trait : Noir. La note de go est en pions, du point de vue du trait.
            {"go", "status Tavilo is thinking\n" + ITERATION + R"(=== [A-H][1-8]/-?\d+\.\d\d/\d+\.\d
)"},
            {"move D6/1.00/2.5", ""}, // note et temps ignorés
            {"move c6", ""},
            {"hint 3", "status Tavilo is thinking\n" + ITERATION +
                           R"(search [A-H][1-8] -?\d+\.\d\d 0 1
search [A-H][1-8] -?\d+\.\d\d 0 1
search [A-H][1-8] -?\d+\.\d\d 0 1
status
)"},
            {"learn", "learned\n"},
        });
    // set game puis les deux coups : la position en dépend, et rien d'autre.
    modele::Grille g = modele::Grille::depart();
    int c = modele::NOIR_M;
    for (const char *coup : {"F5", "F6", "D3", "C5", "E6", "F7", "E7", "F4", "D6", "C6"}) {
        g.joue(modele::indice_nom(coup), c);
        c = 3 - c;
    }
    EXPECT_EQ(partie.position(), g.texte());
}

// Une fin calculée jusqu'au bout (au niveau 1, la première itération va
// jusqu'à la fin à 10 cases vides ou moins) : profondeur « 100% » et note en
// pions, celle du négamax du modèle.
TEST(Nboard, FinExacteEnPions) {
    std::vector<std::string> coups = mots(AVEC_PASSE);
    coups.resize(coups.size() - 8); // 7 cases vides, Blancs au trait
    std::string ggf = DEPART_GGF;
    modele::Grille g = modele::Grille::depart();
    int c = modele::NOIR_M;
    for (const std::string &coup : coups) {
        ggf += (c == modele::NOIR_M ? "B[" : "W[") + coup + "]";
        g.joue(modele::indice_nom(coup), c);
        c = 3 - c;
    }
    ASSERT_EQ(g.vides(), 7);
    ASSERT_TRUE(g.peut_jouer(c));
    const int score = modele::negamax(g, 1, g.vides(), c, false);
    // Vides au gagnant : le gagnant a score - 10000 pions, le perdant le reste.
    const int ecart = score >= 10000    ? 2 * (score - 10000) - 64
                      : score <= -10000 ? 64 - 2 * (-score - 10000)
                                        : score;
    char note[16];
    std::snprintf(note, sizeof note, "%.2f", double(ecart));
    // Sans ping derrière : un ping en file arrêterait la fin de partie avant son bout.
    Partie partie;
    const std::string sortie = session(boucle_nboard, partie, "set game " + ggf + ";)\nhint 1\n");
    EXPECT_TRUE(
        std::regex_match(sortie, std::regex("status Tavilo is thinking\n" + ITERATION +
                                            "search [A-H][1-8]-.* " + note + " 0 100%\nstatus\n")))
        << sortie;
}

// Le passe d'une partie GGF et une fin par deux passes.
TEST(Nboard, PartiesGgfAvecPasses) {
    // Noir au trait n'a aucun coup (B1 ne peut rien prendre) ; Blanc prend
    // B1 en C1 ; Noir n'a plus de pion : deux passes finissent la partie.
    std::string bo(64, '-');
    bo[0] = 'O';
    bo[1] = '*';
    const std::string debut = "set game (;GM[Othello]TY[8]BO[8 " + bo + " *]";
    Partie partie;
    verifie_nboard(partie, {
                               {debut + "B[PA]W[C1];)", ""},
                               {"go", "status game over\n"},
                               {debut + "B[PA]W[C1]B[PA]W[PA];)", ""},
                               {"hint 2", "status game over\n"},
                           });
    EXPECT_TRUE(partie.finie());
    EXPECT_EQ(partie.ecart_final(), -64);

    // Le passe d'une partie entière, écrit PA, à la place où il tombe.
    std::string ggf = DEPART_GGF;
    bool noir = true;
    for (const std::string &coup : mots(AVEC_PASSE)) {
        ggf += std::string(noir ? "B[" : "W[") + (coup == "pass" ? "PA" : coup) + "//1.5]";
        noir = !noir;
    }
    Partie entiere;
    verifie_nboard(entiere, {{"set game " + ggf + ";)", ""}});
    EXPECT_EQ(entiere.position().find('-'), std::string::npos);

    // Le passe peut manquer : le coup suivant le rend évident.
    std::string sans = ggf;
    sans.erase(sans.find("W[PA//1.5]"), 10);
    Partie implicite;
    verifie_nboard(implicite, {{"set game " + sans + ";)", ""}});
    EXPECT_EQ(implicite.position(), entiere.position());

    // Mais un camp qui joue hors de son tour, quand l'autre avait un coup, est
    // refusé et l'ancienne partie reste.
    verifie_nboard(implicite, {{"set game " + DEPART_GGF + "B[F5]B[D3];)",
                                "status illegal move: B\\[D3\\]\n"}});
    EXPECT_EQ(implicite.position(), entiere.position());
}

// Chaque ligne mal formée est ignorée, avec un état qui dit pourquoi, et la
// position ne bouge pas.
TEST(Nboard, EntreesMalFormees) {
    const std::vector<Echange> table = {
        {"foo", "status unknown command: foo\n"},
        {"nboard", "status malformed version: \n"},
        {"nboard 1", "status unknown version 1, Tavilo speaks version 2\nset myname Tavilo\n"},
        {"move", "status malformed move: \n"},
        {"move Z9", "status malformed move: Z9\n"},
        {"move A1", "status illegal move: A1\n"},
        {"move PA", "status illegal move: PA\n"},
        {"set", "status unknown setting: \n"},
        {"set depth abc", "status malformed depth: abc\n"},
        {"set depth 0", "status malformed depth: 0\n"},
        {"set contempt x", "status malformed contempt: x\n"},
        {"set game", "status malformed GGF game: \"\\(;\" expected\n"},
        {"set game garbage", "status malformed GGF game: \"\\(;\" expected\n"},
        {"set game (;GM[Go]SZ[19];)", "status unknown game Go\n"},
        {"set game (;GM[Othello]TY[10];)", "status board size 10 not supported\n"},
        {"set game (;GM[Othello]BO[8 --- *];)", "status malformed BO position: 8 --- \\*\n"},
        {"set game (;GM[Othello]B[A1];)", "status illegal move: B\\[A1\\]\n"},
        {"set game (;GM[Othello]B[F5", "status malformed GGF game: \"\\]\" missing\n"},
        {"set game (;GM[Othello]B[F5]W(F6);)", "status malformed GGF game near W\\(F6\\);\\)\n"},
        {"hint x", "status malformed hint: x\n"},
        {"hint -2", "status malformed hint: -2\n"},
        {std::string(LIGNE_MAX + 1, 'm'), "status line too long, ignored\n"},
        {"\x01\xff\xfe garbage", "status unknown command: \xff\xfe\n"},
    };
    Partie partie;
    partie.joue(modele::indice_nom("D3"), NOIR);
    const std::string avant = partie.position();
    verifie_nboard(partie, table);
    EXPECT_EQ(partie.position(), avant);
    EXPECT_EQ(partie.trait(), BLANC);
    EXPECT_EQ(partie.profondeur, 0);
}

// Les notes en pions : fins de partie exactes (vides au gagnant), plateau
// plein à la profondeur des vides, et l'échelle du milieu de partie.
TEST(Nboard, NotesEnPions) {
    EXPECT_EQ(en_pions(FIN_GAGNEE, false), 64);         // le perdant n'a plus rien
    EXPECT_EQ(en_pions(FIN_GAGNEE - 31, false), 2);     // 33 à 31
    EXPECT_EQ(en_pions(-(FIN_GAGNEE - 20), true), -24); // 20 pions contre 44
    EXPECT_EQ(en_pions(6, true), 6);
    EXPECT_EQ(en_pions(250, false), 2.5);
    EXPECT_EQ(en_pions(-4000, false), -40);
}

} // namespace
