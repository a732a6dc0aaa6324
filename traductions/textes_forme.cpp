// Outil de construction : lit une description de forme avec le lecteur du
// jeu et en écrit les légendes et les bulles en QT_TRANSLATE_NOOP3, une source
// que lupdate sait lire (il ne lit pas les descriptions). La source produite
// n'est pas compilée dans le jeu.
//   textes_forme DESCRIPTION SORTIE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "flux.h"

namespace {

AnsiString Litteral(const AnsiString &s) {
    AnsiString r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::cerr << "utilisation : textes_forme DESCRIPTION SORTIE\n";
        return 2;
    }
    std::ifstream entree(argv[1], std::ios::binary);
    if (!entree) {
        std::cerr << "textes_forme : " << argv[1] << " illisible\n";
        return 1;
    }
    std::ostringstream description;
    description << entree.rdbuf();
    std::ostringstream sortie;
    sortie << "// Produit à la construction depuis " << argv[1] << " : ne pas modifier.\n"
           << "#include <QtGlobal>\n\n"
           << "static const struct {\n    const char *texte, *precision;\n} textes[] = {\n";
    try {
        for (const TTexteDescription &t : TextesATraduire(description.str()))
            sortie << "    QT_TRANSLATE_NOOP3(" << Litteral(t.contexte) << ", " << Litteral(t.texte)
                   << ", " << Litteral(t.precision) << "),\n";
    } catch (const Exception &e) {
        std::cerr << "textes_forme : " << argv[1] << " : " << e.what() << "\n";
        return 1;
    }
    sortie << "};\n";
    // Réécrit seulement si le texte change : lupdate et make ne refont rien sinon.
    std::ifstream ancien(argv[2], std::ios::binary);
    std::ostringstream avant;
    if (ancien) avant << ancien.rdbuf();
    if (avant.str() == sortie.str()) return 0;
    std::ofstream(argv[2], std::ios::binary) << sortie.str();
    return 0;
}
