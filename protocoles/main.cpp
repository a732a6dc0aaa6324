// tavilo-moteur : le moteur de Tavilo, sans fenêtre, derrière un protocole
// texte sur l'entrée et la sortie standard (GTP par défaut, NBoard).
#include "gtp.h"
#include "lignes.h"
#include "nboard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// TAVILO_VERSION vient de CMake (fichier VERSION).

namespace {

const char *const AIDE =
    "Usage: tavilo-moteur [--nboard] [--niveau N | --profondeur P]\n"
    "Tavilo's Reversi engine for another program, on standard input and output.\n"
    "  --nboard         speak the NBoard protocol (version 2) instead of GTP\n"
    "  --niveau N       seconds per move, as in the game: 1, 2, 5 or 10 (default 1)\n"
    "  --profondeur P   search to a fixed depth, from 1 to 29\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n";

int usage(const char *message) {
    std::fprintf(stderr, "tavilo-moteur: %s\n%s", message, AIDE);
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    Partie partie;
    bool nboard = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        long n;
        if (std::strcmp(a, "--help") == 0) {
            std::fputs(AIDE, stdout);
            return 0;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("tavilo-moteur %s\n", TAVILO_VERSION);
            return 0;
        }
        if (std::strcmp(a, "--nboard") == 0) {
            nboard = true;
        } else if (std::strcmp(a, "--niveau") == 0 && i + 1 < argc) {
            if (!entier(argv[++i], &n) || niveau_pour(n) != n)
                return usage("invalid level (1, 2, 5 or 10)");
            partie.niveau = static_cast<int>(n);
        } else if (std::strcmp(a, "--profondeur") == 0 && i + 1 < argc) {
            if (!entier(argv[++i], &n) || n < 1 || n >= PROF_MAX)
                return usage("invalid depth (1 to 29)");
            partie.profondeur = static_cast<int>(n);
        } else {
            return usage((std::string("unknown option: ") + a).c_str());
        }
    }
    return nboard ? boucle_nboard(partie, stdin, stdout) : boucle_gtp(partie, stdin, stdout);
}
