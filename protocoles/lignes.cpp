#include "lignes.h"

#include <cstdlib>

bool lit_ligne(std::FILE *entree, Ligne &ligne) {
    return lit_ligne([entree] { return std::getc(entree); }, ligne);
}

bool lit_ligne(const std::function<int()> &octet, Ligne &ligne) {
    ligne.texte.clear();
    ligne.trop_longue = false;
    int c;
    bool lu = false;
    while ((c = octet()) != EOF) {
        lu = true;
        if (c == '\n') return true;
        if (c == '\t') c = ' ';
        if (c < 32 || c == 127) continue;
        if (ligne.texte.size() >= LIGNE_MAX) {
            ligne.trop_longue = true;
            continue;
        }
        ligne.texte.push_back(static_cast<char>(c));
    }
    return lu;
}

std::string premier_mot(const std::string &texte, std::string *reste) {
    std::size_t debut = texte.find_first_not_of(' ');
    if (debut == std::string::npos) {
        if (reste) reste->clear();
        return {};
    }
    std::size_t fin = texte.find(' ', debut);
    if (fin == std::string::npos) fin = texte.size();
    std::string mot = texte.substr(debut, fin - debut);
    if (reste) { // reste peut être texte lui-même
        std::size_t suite = texte.find_first_not_of(' ', fin);
        *reste = suite == std::string::npos ? std::string() : texte.substr(suite);
        while (!reste->empty() && reste->back() == ' ')
            reste->pop_back();
    }
    return mot;
}

bool entier(const std::string &mot, long *n) {
    if (mot.empty() || mot.size() > 9) return false;
    char *fin = nullptr;
    *n = std::strtol(mot.c_str(), &fin, 10);
    return *fin == '\0';
}
