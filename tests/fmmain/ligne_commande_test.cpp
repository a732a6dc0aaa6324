// Options du programme : l'aide et la version sans fenêtre, les options de
// Qt laissées passer, une option inconnue refusée d'une ligne (code 2). Puis
// le vrai programme, lancé sans affichage : s'il ouvrait Qt, il échouerait.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ligne_commande.h"

namespace {

struct Cas {
    std::vector<const char *> args; // sans le nom du programme
    std::optional<int> code;        // rien : le jeu démarre
    const char *sortie;             // début attendu de la sortie, "" si vide
    const char *erreur;             // erreur attendue exactement, "" si vide
};

const Cas kCas[] = {
    {{}, std::nullopt, "", ""},
    {{"--help"}, 0, "Utilisation : tavilo", ""},
    {{"-h"}, 0, "Utilisation : tavilo", ""},
    {{"--version"}, 0, "Tavilo " TAVILO_VERSION "\n", ""},
    {{"-v"}, 0, "Tavilo " TAVILO_VERSION "\n", ""},
    // Options de Qt, avec leur valeur séparée ou jointe, un tiret ou deux.
    {{"-platform", "offscreen"}, std::nullopt, "", ""},
    {{"--platform", "xcb", "-reverse", "-style=Fusion"}, std::nullopt, "", ""},
    {{"-qwindowtitle", "--help"}, std::nullopt, "", ""}, // « --help » est le titre
    {{"-style", "Fusion", "--version"}, 0, "Tavilo", ""},
    // Refus, d'une ligne ; l'aide après une option inconnue n'est pas lue.
    {{"--jouer"}, 2, "", "tavilo : option inconnue « --jouer » (voir tavilo --help)\n"},
    {{"-x", "--help"}, 2, "", "tavilo : option inconnue « -x » (voir tavilo --help)\n"},
    {{"-reverse=oui"}, 2, "", "tavilo : option inconnue « -reverse=oui » (voir tavilo --help)\n"},
    {{"partie.txt"}, 2, "", "tavilo : argument inattendu « partie.txt » (voir tavilo --help)\n"},
    {{"-platform"},
     2,
     "",
     "tavilo : l'option « -platform » attend une valeur (voir tavilo --help)\n"},
};

} // namespace

TEST(LigneDeCommande, TableDesCas) {
    for (const Cas &c : kCas) {
        std::vector<const char *> argv{"tavilo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char *a : c.args)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        std::ostringstream sortie, erreurs;
        EXPECT_EQ(LigneDeCommande(static_cast<int>(argv.size()), argv.data(), sortie, erreurs),
                  c.code);
        EXPECT_EQ(sortie.str().rfind(c.sortie, 0), 0u) << sortie.str();
        if (!*c.sortie) {
            EXPECT_EQ(sortie.str(), "");
        }
        EXPECT_EQ(erreurs.str(), c.erreur);
    }
}

namespace {

struct Resultat {
    int code = -1;
    bool fini = false;
    QString sortie, erreurs;
};

// Le programme tavilo, sans affichage ni plateforme imposée : Qt n'y
// trouverait aucun écran et arrêterait le programme.
Resultat Lance(const QStringList &args, int attente_ms = 10000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PROGRAMME_TAVILO), args);
    Resultat r;
    if (!p.waitForStarted()) return r;
    r.fini = p.waitForFinished(attente_ms);
    if (!r.fini) {
        p.kill();
        p.waitForFinished();
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = QString::fromUtf8(p.readAllStandardOutput());
    r.erreurs = QString::fromUtf8(p.readAllStandardError());
#ifdef _WIN32
    // Sorties en mode texte : Windows écrit chaque fin de ligne en \r\n.
    for (QString *texte : {&r.sortie, &r.erreurs})
        texte->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return r;
}

} // namespace

TEST(ProgrammeTavilo, AideEtVersionSansAffichage) {
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const Resultat r = Lance({QString::fromLatin1(option)});
        ASSERT_TRUE(r.fini);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.erreurs, "");
        EXPECT_FALSE(r.sortie.isEmpty());
    }
    EXPECT_EQ(Lance({"--version"}).sortie.split('\n').first(), "Tavilo " TAVILO_VERSION);
    EXPECT_TRUE(Lance({"--help"}).sortie.contains("affiche la version et s'arrête"));
}

TEST(ProgrammeTavilo, OptionInconnueRefuseeDUneLigne) {
    const Resultat r = Lance({"--jouer"});
    ASSERT_TRUE(r.fini);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "tavilo : option inconnue « --jouer » (voir tavilo --help)\n");
}

// Sans affichage, le jeu ne tient que si Qt a pris « -platform offscreen » :
// il tourne encore quand on l'arrête, au lieu d'échouer au démarrage. Sous
// Windows, le greffon « windows » n'attend aucun serveur d'affichage : le jeu
// sans option y démarre aussi, seule la première moitié vaut.
TEST(ProgrammeTavilo, OptionDeQtLaisseeAQt) {
    const Resultat r = Lance({"-platform", "offscreen"}, 1500);
    EXPECT_FALSE(r.fini) << r.erreurs.toStdString();
#ifndef _WIN32
    const Resultat sansPlateforme = Lance({});
    EXPECT_TRUE(sansPlateforme.fini);
    EXPECT_NE(sansPlateforme.code, 0);
#endif
}
