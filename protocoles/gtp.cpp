#include "gtp.h"

#include "lignes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// TAVILO_VERSION vient de CMake (fichier VERSION).

namespace {

const char *const COMMANDES[] = {
    "protocol_version",
    "name",
    "version",
    "known_command",
    "list_commands",
    "quit",
    "boardsize",
    "clear_board",
    "komi",
    "play",
    "genmove",
    "undo",
    "showboard",
    "final_score",
    "time_settings",
    "time_left",
    "list_games",
    "set_game",
    "tavilo-niveau",
    "tavilo-profondeur",
    "tavilo-bilan",
};

std::vector<std::string> mots(const std::string &texte) {
    std::vector<std::string> v;
    std::string reste = texte;
    for (;;) {
        std::string mot = premier_mot(reste, &reste);
        if (mot.empty()) return v;
        v.push_back(mot);
    }
}

std::string minuscules(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Couleur GTP : black, b, white, w, toute casse ; 0 sinon.
uint8_t couleur_de(const std::string &mot) {
    const std::string m = minuscules(mot);
    if (m == "black" || m == "b") return NOIR;
    if (m == "white" || m == "w") return BLANC;
    return 0;
}

bool reel(const std::string &mot, double *x) {
    if (mot.empty() || mot.size() > 32) return false;
    char *fin = nullptr;
    *x = std::strtod(mot.c_str(), &fin);
    return *fin == '\0' && std::isfinite(*x);
}

struct Reponse {
    bool ok = true;
    std::string texte;
};
Reponse succes(std::string t = {}) {
    return {true, std::move(t)};
}
Reponse erreur(std::string t) {
    return {false, std::move(t)};
}

class Gtp {
  public:
    explicit Gtp(Partie &p) : partie_(p) {}

    // Rend faux après quit.
    bool execute(const std::vector<std::string> &c, Reponse &r) {
        const std::string &nom = c[0];
        const std::size_t n = c.size() - 1; // arguments
        if (nom == "quit") {
            r = succes();
            return false;
        }
        if (nom == "protocol_version" && n == 0)
            r = succes("2");
        else if (nom == "name" && n == 0)
            r = succes("Tavilo");
        else if (nom == "version" && n == 0)
            r = succes(TAVILO_VERSION);
        else if (nom == "known_command" && n == 1)
            r = succes(connue(c[1]) ? "true" : "false");
        else if (nom == "list_commands" && n == 0)
            r = succes(liste());
        else if (nom == "boardsize" && n == 1)
            r = boardsize(c[1]);
        else if (nom == "clear_board" && n == 0) {
            partie_.nouvelle();
            r = succes();
        } else if (nom == "komi" && n == 1) {
            double x;
            r = reel(c[1], &x) ? succes() : erreur("syntax error");
        } else if (nom == "play" && n == 2)
            r = play(c[1], c[2]);
        else if (nom == "genmove" && n == 1)
            r = genmove(c[1]);
        else if (nom == "undo" && n == 0)
            r = partie_.reprend() ? succes() : erreur("cannot undo");
        else if (nom == "showboard" && n == 0)
            r = succes("\n" + partie_.dessin());
        else if (nom == "final_score" && n == 0)
            r = final_score();
        else if (nom == "time_settings" && n == 3)
            r = time_settings(c[1], c[2], c[3]);
        else if (nom == "time_left" && n == 3)
            r = time_left(c[1], c[2], c[3]);
        else if (nom == "list_games" && n == 0)
            r = succes("Othello");
        else if (nom == "set_game" && n == 1)
            r = minuscules(c[1]) == "othello" ? succes() : erreur("unsupported game");
        else if (nom == "tavilo-niveau" && n == 1)
            r = niveau(c[1]);
        else if (nom == "tavilo-profondeur" && n == 1)
            r = profondeur(c[1]);
        else if (nom == "tavilo-bilan" && n == 0)
            r = bilan();
        else
            r = connue(nom) ? erreur("syntax error") : erreur("unknown command");
        return true;
    }

  private:
    static bool connue(const std::string &nom) {
        for (const char *c : COMMANDES)
            if (nom == c) return true;
        return false;
    }

    static std::string liste() {
        std::string s;
        for (const char *c : COMMANDES) {
            if (!s.empty()) s += '\n';
            s += c;
        }
        return s;
    }

    Reponse boardsize(const std::string &mot) {
        long n;
        if (!entier(mot, &n)) return erreur("syntax error");
        return n == 8 ? succes() : erreur("unacceptable size");
    }

    Reponse play(const std::string &c, const std::string &v) {
        const uint8_t couleur = couleur_de(c);
        const int ncase = minuscules(v) == "pass" ? PASSE : case_de_nom(v);
        if (couleur == 0 || ncase == 0) return erreur("syntax error");
        return partie_.joue(ncase, couleur) ? succes() : erreur("illegal move");
    }

    Reponse genmove(const std::string &c) {
        const uint8_t couleur = couleur_de(c);
        if (couleur == 0) return erreur("syntax error");
        if (!partie_.peut_jouer(couleur)) {
            // Passer n'est pas un coup du moteur : rien n'est cherché.
            partie_.joue(PASSE, couleur);
            dernier_ = Reflexion{};
            dernier_.coup = PASSE;
            return succes("pass");
        }
        dernier_ = partie_.reflechit(couleur, nullptr);
        partie_.joue(dernier_.coup, couleur);
        return succes(nom_de_case(dernier_.coup));
    }

    Reponse final_score() {
        if (!partie_.finie()) return erreur("cannot score");
        const int e = partie_.ecart_final();
        if (e == 0) return succes("0");
        return succes((e > 0 ? "B+" : "W+") + std::to_string(std::abs(e)));
    }

    // Temps par coup : le byo-yomi s'il y en a, sinon le temps principal
    // réparti sur les 30 coups d'un camp. Sans limite, le niveau reste.
    Reponse time_settings(const std::string &a, const std::string &b, const std::string &c) {
        long principal, byo, pierres;
        if (!entier(a, &principal) || !entier(b, &byo) || !entier(c, &pierres) || principal < 0 ||
            byo < 0 || pierres < 0)
            return erreur("syntax error");
        if (byo > 0 && pierres > 0)
            partie_.niveau = niveau_pour(double(byo) / pierres);
        else if (principal > 0)
            partie_.niveau = niveau_pour(principal / 30.0);
        return succes();
    }

    // Le temps qui reste, réparti sur les pierres de la période ou sur les
    // coups qui restent à ce camp.
    Reponse time_left(const std::string &c, const std::string &t, const std::string &p) {
        long temps, pierres;
        if (couleur_de(c) == 0 || !entier(t, &temps) || !entier(p, &pierres) || temps < 0 ||
            pierres < 0)
            return erreur("syntax error");
        const int vides = 64 - partie_.pions(NOIR) - partie_.pions(BLANC);
        const double coups = pierres > 0 ? pierres : std::max(1, (vides + 1) / 2);
        partie_.niveau = niveau_pour(temps / coups);
        return succes();
    }

    Reponse niveau(const std::string &mot) {
        long n;
        if (!entier(mot, &n)) return erreur("syntax error");
        for (int v : NIVEAUX)
            if (n == v) {
                partie_.niveau = v;
                partie_.profondeur = 0;
                return succes();
            }
        return erreur("level must be 1, 2, 5 or 10");
    }

    Reponse profondeur(const std::string &mot) {
        long n;
        if (!entier(mot, &n)) return erreur("syntax error");
        if (n < 0 || n >= PROF_MAX) return erreur("depth must be 0 to 29");
        partie_.profondeur = static_cast<int>(n);
        return succes();
    }

    // La dernière réflexion de genmove, comme la dernière ligne de
    // tavilo-bench cherche.
    Reponse bilan() {
        return succes("profondeur=" + std::to_string(dernier_.profondeur) +
                      " score=" + std::to_string(dernier_.score) + " noeuds=" +
                      std::to_string(dernier_.noeuds) + " variante=" + dernier_.variante);
    }

    Partie &partie_;
    Reflexion dernier_;
};

} // namespace

int niveau_pour(double secondes_par_coup) {
    int n = NIVEAUX[0];
    for (int v : NIVEAUX)
        if (v <= secondes_par_coup) n = v;
    return n;
}

int boucle_gtp(Partie &partie, std::FILE *entree, std::FILE *sortie) {
    Gtp gtp(partie);
    Ligne ligne;
    bool encore = true;
    while (encore && lit_ligne(entree, ligne)) {
        std::string texte = ligne.texte.substr(0, ligne.texte.find('#'));
        std::vector<std::string> c = mots(texte);
        if (c.empty() && !ligne.trop_longue) continue;
        // Numéro de commande facultatif, repris dans la réponse.
        std::string id;
        if (!c.empty() && std::isdigit(static_cast<unsigned char>(c[0][0]))) {
            long n;
            if (entier(c[0], &n)) {
                id = c[0];
                c.erase(c.begin());
            }
        }
        Reponse r;
        if (ligne.trop_longue)
            r = erreur("line too long");
        else if (c.empty())
            r = erreur("syntax error");
        else
            encore = gtp.execute(c, r);
        std::fprintf(sortie, "%c%s%s%s\n\n", r.ok ? '=' : '?', id.c_str(),
                     r.texte.empty() ? "" : " ", r.texte.c_str());
        std::fflush(sortie);
    }
    return 0;
}
