// Graine des tests au hasard. Fixe par défaut : une suite donne le même
// résultat à chaque passage, et une faute vue dans le journal (la graine y
// est écrite) se rejoue telle quelle. TAVILO_GRAINE=N rejoue la graine N ;
// TAVILO_GRAINE=hasard en tire une nouvelle, pour chercher plus loin.
#pragma once

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

namespace graine {

constexpr unsigned PAR_DEFAUT = 20261216;

// La graine à prendre, écrite sur la sortie standard.
inline unsigned Graine() {
    const char *v = std::getenv("TAVILO_GRAINE");
    const std::string texte = v ? v : "";
    unsigned g = PAR_DEFAUT;
    if (texte == "hasard") {
        g = std::random_device{}();
    } else if (!texte.empty()) {
        char *fin = nullptr;
        const unsigned long n = std::strtoul(texte.c_str(), &fin, 10);
        if (*fin != '\0' || n > 0xFFFFFFFFul)
            throw std::invalid_argument("TAVILO_GRAINE : un entier ou « hasard », pas " + texte);
        g = static_cast<unsigned>(n);
    }
    std::cout << "graine " << g << " (TAVILO_GRAINE=" << g << " pour la rejouer)" << std::endl;
    return g;
}

} // namespace graine
