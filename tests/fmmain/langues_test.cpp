// Langues : le choix fait comme gettext, puis la vraie fenêtre dans chaque
// traduction — textes de la description, boîte de refus, noms lus par les
// lecteurs d'écran — et chaque texte mesuré dans la police de son contrôle.
#include <QAbstractButton>
#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <climits>

#include "fenetre.h"
#include "langue.h"

using namespace fenetre;

namespace {

struct CasEnvironnement {
    TEnvironnementLangue env;
    const char *langue;
};

} // namespace

TEST(Langue, ChoisieCommeGettext) {
    const QStringList parlees = LanguesParlees();
    const CasEnvironnement cas[] = {
        {{}, "fr"},
        {{"", "", "C", ""}, "fr"},
        {{"", "", "C.UTF-8", ""}, "fr"},
        {{"", "", "POSIX", ""}, "fr"},
        {{"", "", "C", "de"}, "fr"}, // LANGUAGE ignoré en locale C
        {{"", "", "", "de"}, "fr"},  // … comme sans locale
        {{"", "", "fr_FR.UTF-8", ""}, "fr"},
        {{"", "", "fr_CA.UTF-8", ""}, "fr"},
        {{"", "", "de_CH.UTF-8", ""}, "de"},
        {{"", "", "nl_BE.UTF-8", ""}, "nl"},
        {{"", "", "ja_JP.UTF-8", ""}, "ja"},
        {{"", "", "en_US.UTF-8", "es:fr"}, "es"},
        {{"", "", "pl_PL.UTF-8", ""}, "en"},
        {{"", "", "pl_PL.UTF-8", "pl:it"}, "it"},            // la liste passe une langue absente
        {{"de_DE.UTF-8", "it_IT.UTF-8", "ja_JP", ""}, "de"}, // LC_ALL d'abord
        {{"", "it_IT.UTF-8", "ja_JP.UTF-8", ""}, "it"},      // puis LC_MESSAGES
        {{"C", "", "ja_JP.UTF-8", "ja"}, "fr"},              // LC_ALL=C l'emporte
        {{"", "", "sr_RS.UTF-8@latin", ""}, "en"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ChoisitLangue(c.env, parlees), c.langue)
            << "LC_ALL=" << c.env.lcAll.toStdString()
            << " LC_MESSAGES=" << c.env.lcMessages.toStdString()
            << " LANG=" << c.env.lang.toStdString() << " LANGUAGE=" << c.env.language.toStdString();
    // La langue d'affichage de Windows : une liste de préférences.
    EXPECT_EQ(ChoisitLangueDansListe({"pt-BR", "nl-BE", "en-US"}, parlees), "nl");
    EXPECT_EQ(ChoisitLangueDansListe({"fr-CH"}, parlees), "fr");
    EXPECT_EQ(ChoisitLangueDansListe({"ko-KR"}, parlees), "en");
}

TEST(Langue, ToutesLesTraductionsSontEmbarquees) {
    QStringList parlees = LanguesParlees();
    parlees.sort();
    EXPECT_EQ(parlees, QStringList({"de", "en", "es", "fr", "it", "ja", "nl"}));
}

// L'aide et les erreurs de la ligne de commande, avant toute fenêtre et
// sans écran, dans la langue de l'environnement.
TEST(Langue, AideDansLaLangue) {
#ifdef _WIN32
    GTEST_SKIP() << "sous Windows, la langue d'affichage décide, pas LANG";
#endif
    struct Cas {
        const char *lang, *aide, *erreur;
    };
    const Cas cas[] = {
        {"C", "Utilisation : tavilo [OPTION]…",
         "tavilo : option inconnue « -x » (voir tavilo --help)"},
        {"fr_CA.UTF-8", "Utilisation : tavilo [OPTION]…",
         "tavilo : option inconnue « -x » (voir tavilo --help)"},
        {"en_US.UTF-8", "Usage: tavilo [OPTION]…",
         "tavilo: unknown option '-x' (see tavilo --help)"},
        {"de_AT.UTF-8", "Aufruf: tavilo [OPTION]…",
         "tavilo: unbekannte Option „-x“ (siehe tavilo --help)"},
        {"es_MX.UTF-8", "Uso: tavilo [OPCIÓN]…",
         "tavilo: opción desconocida «-x» (véase tavilo --help)"},
        {"it_CH.UTF-8", "Uso: tavilo [OPZIONE]…",
         "tavilo: opzione sconosciuta «-x» (vedere tavilo --help)"},
        {"nl_BE.UTF-8", "Gebruik: tavilo [OPTIE]…",
         "tavilo: onbekende optie '-x' (zie tavilo --help)"},
        {"ja_JP.UTF-8", "使い方: tavilo [オプション]…",
         "tavilo: 不明なオプション「-x」 (tavilo --help を参照)"},
    };
    for (const Cas &c : cas) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert("LANG", c.lang);
        for (const char *option : {"--help", "-x"}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(PROGRAMME_TAVILO), {QString::fromLatin1(option)});
            ASSERT_TRUE(p.waitForFinished(10000)) << c.lang << " " << option;
            const bool aide = std::string(option) == "--help";
            EXPECT_EQ(p.exitCode(), aide ? 0 : 2);
            const QString sortie =
                QString::fromUtf8(aide ? p.readAllStandardOutput() : p.readAllStandardError());
            EXPECT_EQ(sortie.split('\n').first().toStdString(), aide ? c.aide : c.erreur)
                << "LANG=" << c.lang;
        }
    }
}

namespace {

// Ce que le joueur lit, langue par langue : de quoi reconnaître la bonne
// traduction chargée au bon endroit (le reste est contrôlé en bloc).
struct Attendu {
    const char *langue;
    const char *titre, *fichier, *niveau4, *passer, *filles, *credit, *refus, *damier, *d3,
        *pionsNoirs, *ok;
};

const Attendu kAttendus[] = {
    {"en", "Tavilo Tavilo / Reversi Game", "&File", "&4 Strong (10 sec/move)", "Pass",
     "For my daughters", "v1.2 by Paul Ridet", "You cannot pass", "Board", "D3, empty, playable",
     "Black discs", "OK"},
    {"de", "Tavilo Tavilo / Reversi-Spiel", "&Datei", "&4 Stark (10 Sek./Zug)", "Passen",
     "Meinen Töchtern", "v1.2 von Paul Ridet", "Sie können nicht passen", "Spielbrett",
     "D3, leer, spielbar", "Schwarze Steine", "OK"},
    {"es", "Tavilo Tavilo / Juego de Reversi", "&Archivo", "&4 Fuerte (10 seg/jugada)", "Pasar",
     "Para mis hijas ...", "v1.2 por Paul Ridet", "No puede pasar", "Tablero", "D3, vacía, jugable",
     "Fichas negras", "Aceptar"},
    {"it", "Tavilo Tavilo / Gioco di Reversi", "&File", "&4 Forte (10 sec/mossa)", "Passare",
     "Per le mie figlie", "v1.2 di Paul Ridet", "Non può passare", "Tavoliere",
     "D3, vuota, giocabile", "Pedine nere", "OK"},
    {"nl", "Tavilo Tavilo / Reversi-spel", "&Bestand", "&4 Sterk (10 sec/zet)", "Passen",
     "Voor mijn meisjes", "v1.2 door Paul Ridet", "U kunt niet passen", "Speelbord",
     "D3, leeg, speelbaar", "Zwarte schijven", "OK"},
    {"ja", "Tavilo Tavilo / リバーシ", "ファイル(&F)", "&4 上級 (1手10秒)", "パス", "娘たちへ…",
     "v1.2 作者 Paul Ridet", "パスできません", "盤面", "D3、空き、打てる", "黒石", "OK"},
};

// Textes qui peuvent rester ceux du français (le mot est le même).
bool PeutResterFrancais(const QString &langue, const AnsiString &texte) {
    return langue == "nl" && texte == "&Niveau";
}

// Largeur et hauteur d'un texte dans la police d'une étiquette, coupé aux
// mots dans sa largeur s'il y a lieu, comme TLabel le dessine.
QSize Etendue(TLabel *l, int largeur) {
    const QFontMetrics fm(l->Font()->VersQFont());
    const QString t = QString::fromStdString(l->Caption());
    if (!l->WordWrap()) return fm.size(Qt::TextShowMnemonic, t);
    return fm
        .boundingRect(QRect(0, 0, largeur, INT_MAX / 4),
                      Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignHCenter, t)
        .size();
}

class FenetreTraduite : public ::testing::TestWithParam<Attendu> {
  protected:
    void SetUp() override {
        Application->Initialize();
        InstalleTraductions(GetParam().langue);
        f = Cree();
        ASSERT_NE(f, nullptr);
        Montre();
    }
    void TearDown() override {
        Traite();
        Libere();
        InstalleTraductions(QString()); // aucune langue : plus rien d'installé
    }
    horloge::Essai horloge;
    TForm1 *f = nullptr;
    Enregistreur enr;
};

} // namespace

TEST_P(FenetreTraduite, TextesDansLaLangue) {
    const Attendu &a = GetParam();
    EXPECT_EQ(f->Caption(), a.titre);
    EXPECT_EQ(f->Fenetre()->windowTitle().toStdString(), a.titre);
    EXPECT_EQ(f->Fichier1->Caption(), a.fichier);
    EXPECT_EQ(f->fort1->Caption(), a.niveau4);
    EXPECT_EQ(f->SBt_passer->Hint(), a.passer);
    EXPECT_EQ(f->Label2->Caption(), a.filles);
    EXPECT_EQ(f->Label5->Caption(), a.credit);

    // Chaque légende et chaque bulle de la description est traduite.
    for (const TTexteDescription &t : TextesATraduire(LitRessource(RESSOURCE_TFORM1))) {
        const AnsiString chemin = t.precision;
        const size_t point = chemin.rfind('.');
        const AnsiString propriete = chemin.substr(point + 1);
        const AnsiString objet = chemin.substr(chemin.rfind('.', point - 1) + 1,
                                               point - chemin.rfind('.', point - 1) - 1);
        TComponent *c = objet == f->Name() ? f : f->FindComponent(objet);
        ASSERT_NE(c, nullptr) << chemin;
        const AnsiString lu = LitProprieteTexte(c, propriete);
        const AnsiString francais = "'" + t.texte + "'";
        if (!PeutResterFrancais(a.langue, t.texte))
            EXPECT_NE(lu, francais) << chemin << " n'est pas traduit";
        EXPECT_NE(lu, "''") << chemin;
    }
    // Les niveaux gardent leurs secondes.
    const std::pair<TMenuItem *, const char *> secondes[] = {
        {f->Facile1sec1, "1"}, {f->Dbutant1, "2"}, {f->Moyen2seccoup1, "5"}, {f->fort1, "10"}};
    for (const auto &[article, s] : secondes)
        EXPECT_NE(article->Caption().find(s), AnsiString::npos) << article->Caption();

    // La boîte de refus, et le bouton que Qt lui donne dans la langue.
    CliqueControle(f->SBt_passer);
    ASSERT_EQ(enr.boites.size(), 1u);
    EXPECT_EQ(enr.boites[0].texte, a.refus);
    QMessageBox boite(QMessageBox::NoIcon, "", "", QMessageBox::Ok);
    EXPECT_EQ(boite.button(QMessageBox::Ok)->text().remove('&').toStdString(), a.ok);

    // Ce que lit un lecteur d'écran (la boîte fermée, les cases jouables sont marquées).
    QAccessibleInterface *zone = QAccessible::queryAccessibleInterface(f->Widget());
    ASSERT_NE(zone, nullptr);
    QAccessibleInterface *damier = zone->child(0);
    ASSERT_NE(damier, nullptr);
    EXPECT_EQ(damier->text(QAccessible::Name).toStdString(), a.damier);
    EXPECT_EQ(damier->tableInterface()->cellAt(2, 3)->text(QAccessible::Name).toStdString(), a.d3);
    QAccessibleInterface *noirs = QAccessible::queryAccessibleInterface(f->Panel1->Widget());
    bool trouve = false;
    for (int i = 0; i < noirs->childCount(); ++i)
        trouve |= noirs->child(i)->text(QAccessible::Description).toStdString() == a.pionsNoirs;
    EXPECT_TRUE(trouve) << "compteur « " << a.pionsNoirs << " » absent";
}

// Les tailles restent celles de la description : chaque texte y tient,
// mesuré dans la police de son contrôle.
TEST_P(FenetreTraduite, ChaqueTexteTientDansSonControle) {
    EXPECT_EQ(f->ClientWidth(), 407);
    EXPECT_EQ(f->ClientHeight(), 467);
    // « Pour mes filles ... » : 89 × 16, coupé aux mots.
    EXPECT_EQ(f->Label2->Width(), 89);
    EXPECT_EQ(f->Label2->Height(), 16);
    const QSize filles = Etendue(f->Label2, 89);
    EXPECT_LE(filles.width(), 89) << f->Label2->Caption();
    EXPECT_LE(filles.height(), 16) << f->Label2->Caption();
    // Le crédit se dimensionne sur son texte : il garde la place du français.
    const QSize credit = Etendue(f->Label5, 0);
    EXPECT_LE(credit.width(), 117) << f->Label5->Caption();
    EXPECT_LE(f->Label5->Left() + f->Label5->Width(), f->Label2->Left());
    // Les titres de la barre de menus tiennent sur une ligne.
    QMenuBar *barre = f->BarreMenus();
    const QList<QAction *> titres = barre->actions();
    ASSERT_EQ(titres.size(), 2);
    const QRect premier = barre->actionGeometry(titres.first());
    const QRect dernier = barre->actionGeometry(titres.last());
    EXPECT_EQ(dernier.top(), premier.top());
    EXPECT_LE(dernier.right(), 407);
}

// Le japonais demande une police qui en a les caractères.
TEST(Langue, PoliceJaponaiseInstallee) {
    Application->Initialize(); // la base des polices demande l'application
    // Une police installée porte les caractères que la fenêtre montre (fontconfig
    // la prend en secours de la police des contrôles).
    bool porte = false;
    for (const QString &famille : QFontDatabase::families(QFontDatabase::Japanese)) {
        const QFontMetrics fm{QFont(famille)};
        bool tous = true;
        for (const char32_t c : {U'娘', U'盤', U'石', U'級', U'ァ'})
            tous &= fm.inFontUcs4(c);
        porte |= tous;
    }
    EXPECT_TRUE(porte) << "aucune police japonaise (paquet fonts-vlgothic)";
}

INSTANTIATE_TEST_SUITE_P(Langues, FenetreTraduite, ::testing::ValuesIn(kAttendus),
                         [](const ::testing::TestParamInfo<Attendu> &i) {
                             return std::string(i.param.langue);
                         });
