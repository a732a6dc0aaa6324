/*
 * Reads the arguments from left to right and decides whether the program goes on to open its
 * window. Help and version texts go to one stream and errors to the other, all looked up through
 * TraduitPour because no translator is installed yet. Qt's own options are recognised only to be
 * stepped over, value included; nothing is removed from argv.
 */
#include "ligne_commande.h"

#include <QtGlobal>
#include <cstring>
#include <string>

#include "langue.h"

// TAVILO_VERSION vient de CMake (fichier VERSION).

namespace {

// Options que QGuiApplication et QApplication lisent elles-mêmes, avec un
// tiret ou deux ; celles de la première liste prennent la valeur suivante
// (ou « =valeur »).
const char *const kQtAvecValeur[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "dialogs", "fontengine",
};
const char *const kQtSansValeur[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The array is taken by reference so that its length N is deduced, and both lists can change size
// without a separate count.
template <std::size_t N> bool Parmi(const std::string &nom, const char *const (&liste)[N]) {
    for (const char *o : liste)
        if (nom == o) return true;
    return false;
}

// Dans la langue de l'environnement, lue ici : l'application n'existe pas encore.
std::string Texte(const char *source) {
    return TraduitPour(LangueDuSysteme(), "LigneDeCommande", source).toStdString();
}

// « tavilo : … « ARG » … » : le texte traduit, %1 remplacé par l'argument.
std::string Erreur(const char *source, const std::string &arg) {
    std::string t = Texte(source);
    // Only the first %1 is replaced; a translation without it is returned whole, and the argument
    // is then not shown.
    const auto i = t.find("%1");
    if (i != std::string::npos) t.replace(i, 2, arg);
    return t;
}

void Aide(std::ostream &sortie) {
    // QT_TRANSLATE_NOOP only marks the literal for extraction; the lookup happens in Texte, under
    // the same context « LigneDeCommande ». A literal changed here no longer matches its
    // translations and comes out in French.
    sortie << Texte(QT_TRANSLATE_NOOP(
        "LigneDeCommande",
        "Utilisation : tavilo [OPTION]…\n"
        "Jeu de Réversi (Othello) contre l'ordinateur, dans une fenêtre de bureau.\n"
        "\n"
        "  -h, --help     affiche cette aide et s'arrête\n"
        "  -v, --version  affiche la version et s'arrête\n"
        "\n"
        "Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.\n"));
}

void Version(std::ostream &sortie) {
    sortie << "Tavilo " TAVILO_VERSION "\n"
           << Texte(QT_TRANSLATE_NOOP(
                  "LigneDeCommande",
                  "Licence GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"));
}

} // namespace

// The first argument that settles the matter wins: « -style x --help » prints the help and returns
// 0, while an unknown option placed before --help returns 2 without printing it.
std::optional<int> LigneDeCommande(int argc, const char *const argv[], std::ostream &sortie,
                                   std::ostream &erreurs) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            Aide(sortie);
            return 0;
        }
        if (arg == "-v" || arg == "--version") {
            Version(sortie);
            return 0;
        }
        // Qt accepte « -nom » comme « --nom », et « -nom=valeur ».
        std::string nom = arg.size() > 1 && arg[0] == '-' ? arg.substr(arg[1] == '-' ? 2 : 1) : "";
        // « --style=fusion » is cut to « style » with valeurJointe true. A lone « - » has given an
        // empty name, which is in neither list and ends as an unexpected argument.
        const auto egal = nom.find('=');
        const bool valeurJointe = egal != std::string::npos;
        if (valeurJointe) nom.resize(egal);
        // An option without a value is refused when one is attached: « -reverse=1 » goes on to the
        // unknown option error.
        if (Parmi(nom, kQtSansValeur) && !valeurJointe) continue;
        if (Parmi(nom, kQtAvecValeur)) {
            if (valeurJointe) continue;
            // The next argument is swallowed unread, even if it starts with a dash: in « -platform
            // --help », --help is the value and no help is printed.
            if (i + 1 < argc) {
                ++i;
                continue;
            }
            erreurs << Erreur(QT_TRANSLATE_NOOP("LigneDeCommande",
                                                "tavilo : l'option « %1 » attend une valeur "
                                                "(voir tavilo --help)\n"),
                              arg);
            return 2;
        }
        // The full argument is quoted in the message, dashes and « =valeur » included, not the
        // shortened name used for the search.
        if (arg.size() > 1 && arg[0] == '-')
            erreurs << Erreur(
                QT_TRANSLATE_NOOP("LigneDeCommande",
                                  "tavilo : option inconnue « %1 » (voir tavilo --help)\n"),
                arg);
        else
            erreurs << Erreur(
                QT_TRANSLATE_NOOP("LigneDeCommande",
                                  "tavilo : argument inattendu « %1 » (voir tavilo --help)\n"),
                arg);
        return 2;
    }
    // Reached with no arguments at all, or when each one was a Qt option.
    return std::nullopt;
}
