// tavilo-moteur : le moteur de Tavilo, sans fenêtre, derrière un protocole
// texte sur l'entrée et la sortie standard (GTP par défaut, NBoard).
#include "gtp.h"
#include "nboard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef TAVILO_VERSION
#define TAVILO_VERSION "?"
#endif

namespace {

const char *const AIDE =
    "usage : tavilo-moteur [--nboard] [--niveau N | --profondeur P]\n"
    "Le moteur de Tavilo pour un autre programme, sur l'entrée et la sortie standard.\n"
    "  --nboard         protocole NBoard (version 2) au lieu de GTP\n"
    "  --niveau N       secondes par coup comme dans la fenêtre : 1, 2, 5 ou 10 (1 par défaut)\n"
    "  --profondeur P   recherche à profondeur fixe, de 1 à 29\n"
    "  --help           cette aide\n"
    "  --version        la version\n";

int usage(const char *message) {
    std::fprintf(stderr, "tavilo-moteur : %s\n%s", message, AIDE);
    return 2;
}

bool entier(const char *texte, long *n) {
    char *fin = nullptr;
    *n = std::strtol(texte, &fin, 10);
    return *texte != '\0' && *fin == '\0';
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
                return usage("niveau invalide (1, 2, 5 ou 10)");
            partie.niveau = static_cast<int>(n);
        } else if (std::strcmp(a, "--profondeur") == 0 && i + 1 < argc) {
            if (!entier(argv[++i], &n) || n < 1 || n >= PROF_MAX)
                return usage("profondeur invalide (1 à 29)");
            partie.profondeur = static_cast<int>(n);
        } else {
            return usage((std::string("option inconnue : ") + a).c_str());
        }
    }
    return nboard ? boucle_nboard(partie, stdin, stdout) : boucle_gtp(partie, stdin, stdout);
}
