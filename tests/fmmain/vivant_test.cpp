// La fenêtre pendant une itération de la recherche, qui tourne sur son fil :
// elle se redessine et répond aux lecteurs d'écran d'après sa propre copie
// du damier ; les gestes du joueur attendent la fin de l'itération ; une
// fermeture ou un signal l'abandonnent, et rien n'est joué.
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <iostream>

#include "attente.h"
#include "fenetre.h"

using namespace fenetre;

namespace {

// L'itération du moteur, lancée seulement au feu vert.
class Tenue final : public IterationRecherche {
  public:
    Tenue(IterationRecherche &iteration, Feu &feu) : iteration_(iteration), feu_(feu) {}
    void Lance() override {
        feu_.Attend();
        struct Fin {
            std::atomic<bool> &f;
            ~Fin() { f.store(true); }
        } fin{finie};
        iteration_.Lance();
    }
    std::atomic<bool> finie{false};

  private:
    IterationRecherche &iteration_;
    Feu &feu_;
};

// Espion qui tient l'itération de rang donné sur son fil : pendant ce temps,
// la boucle de la fenêtre exécute « pendant », puis l'itération part.
class Retenue : public Espion {
  public:
    int rang = 0;
    int nbIterations = 0;
    std::function<void()> pendant;
    // Pendant l'itération lâchée, en même temps qu'elle (après « pendant »).
    std::function<bool()> tantQue;
    Tenue *tenue = nullptr;

    void Itere(IterationRecherche &iteration) override {
        if (++nbIterations != rang) {
            Espion::Itere(iteration);
            return;
        }
        Feu feu;
        Tenue t(iteration, feu);
        tenue = &t;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, &feu] {
                {
                    struct Fin {
                        Feu &feu;
                        ~Fin() { feu.Donne(); }
                    } fin{feu};
                    if (pendant) pendant();
                }
                if (tantQue)
                    while (tantQue()) {
                    }
            },
            Qt::QueuedConnection);
        Espion::Itere(t);
        tenue = nullptr;
    }
};

void Declenche(TMenuItem *item) {
    item->Action()->trigger();
}

QAccessibleInterface *Damier() {
    QAccessibleInterface *zone = QAccessible::queryAccessibleInterface(Form1->Widget());
    return zone ? zone->child(0) : nullptr;
}

QString NomCase(int ligne, int colonne) {
    QAccessibleInterface *damier = Damier();
    if (!damier) return {};
    return damier->tableInterface()->cellAt(ligne, colonne)->text(QAccessible::Name);
}

// Après D3 des Noirs depuis le départ.
const std::string APRES_D3 = "-------------------X-------XX------XO---------------------------";

} // namespace

// Pendant la troisième itération : le niveau choisi deux fois au menu (comme
// par un lecteur d'écran) et un clic sur les cases jouables attendent ; le damier effacé se
// redessine tel que la fenêtre le montre, et les lecteurs d'écran le lisent. Après l'itération,
// tout passe dans l'ordre : le dernier niveau choisi reste coché et arrête la réflexion au contrôle
// suivant.
TEST_F(FenetreTest, PendantUneIterationLaFenetreVitEtLeJoueurAttend) {
    Declenche(f->fort1);
    Retenue r;
    r.rang = 3;
    int niveauPendant = -1;
    TMenuItem *cochePendant = nullptr;
    bool effacee = false, redessinee = false, enCours = false, pointsPendant = false;
    QString d3, d4, e5;
    AnsiString noirs, blancs;
    r.pendant = [&] {
        enCours = f->IterationEnCours() && Application->TravailEnCours();
        Declenche(f->Moyen2seccoup1);
        Declenche(f->Facile1sec1);
        // Le bouton des cases jouables, pressé par un lecteur d'écran.
        QAccessibleInterface *boutons = QAccessible::queryAccessibleInterface(f->Panel1->Widget());
        for (int i = 0; boutons && i < boutons->childCount(); ++i)
            if (boutons->child(i)->text(QAccessible::Name) == "Montrer les cases jouables")
                boutons->child(i)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
        CliqueControle(f->SpeedButton2);
        for (int c = 0; c < NB_CASES; ++c)
            for (int l = 0; l < NB_CASES; ++l)
                if (PointRouge(c, l)) pointsPendant = true;
        niveauPendant = f->moteur.niveau;
        cochePendant = f->NiveauCoche;
        // Le damier effacé, puis invalidé : la boucle le redessine.
        TCanvas *toile = f->Canvas();
        toile->Brush()->SetColor(clWhite);
        toile->FillRect(
            Rect(ORIGINE_X, ORIGINE_Y, ORIGINE_X + COTE_TERRAIN, ORIGINE_Y + COTE_TERRAIN));
        effacee = !CaseMontre(3, 2, ":/images/img_pn.png");
        f->Invalidate();
        redessinee = AttendQue([] { return CaseMontre(3, 2, ":/images/img_pn.png"); }) &&
                     CaseMontre(4, 4, ":/images/img_pb.png") &&
                     CaseMontre(0, 0, ":/images/img_vide.png");
        d3 = NomCase(2, 3);
        d4 = NomCase(3, 3);
        e5 = NomCase(4, 4);
        noirs = f->LblNoir->Caption();
        blancs = f->LblBlanc->Caption();
    };
    // Au clignotement, après l'itération : les cases jouables sont montrées.
    int jouables = 0, montrees = 0;
    r.avantAnime = [&] {
        for (int l = 0; l < NB_CASES; ++l)
            for (int c = 0; c < NB_CASES; ++c) {
                const int k = 10 + 9 * l + c;
                if (f->moteur.terrain[k] != VIDE || f->moteur.nb_retournes(k, NOIR) <= 0) continue;
                ++jouables;
                if (PointRouge(c, l) && NomCase(l, c).endsWith(", jouable")) ++montrees;
            }
    };
    CliqueCase(3, 2); // D3
    Traite();

    EXPECT_GT(jouables, 0);
    EXPECT_EQ(montrees, jouables);
    EXPECT_TRUE(enCours);
    EXPECT_FALSE(pointsPendant) << "clic sur les cases jouables traité pendant l'itération";
    EXPECT_EQ(niveauPendant, 10);
    EXPECT_EQ(cochePendant, f->fort1);
    EXPECT_TRUE(effacee);
    EXPECT_TRUE(redessinee);
    EXPECT_EQ(d3, "D3, noir");
    EXPECT_EQ(d4, "D4, noir");
    EXPECT_EQ(e5, "E5, blanc");
    EXPECT_EQ(noirs, "4");
    EXPECT_EQ(blancs, "1");
    // Après : Moyen puis Facile, dans cet ordre ; le niveau 1 arrête la
    // réflexion après l'itération retenue.
    EXPECT_EQ(f->NiveauCoche, f->Facile1sec1);
    EXPECT_TRUE(f->Facile1sec1->Checked());
    EXPECT_FALSE(f->Moyen2seccoup1->Checked());
    EXPECT_FALSE(f->fort1->Checked());
    EXPECT_EQ(f->moteur.niveau, 1);
    EXPECT_EQ(r.nbIterations, 3);
    EXPECT_EQ(r.nbAnimeCoup, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_FALSE(f->IterationEnCours());
}

// Pendant que la recherche tourne vraiment sur son fil, la fenêtre se
// redessine et les lecteurs d'écran lisent le damier et les compteurs : ce
// qu'ils lisent est la position montrée (le preset tsan y cherche aussi des
// accès concurrents au moteur).
TEST_F(FenetreTest, PendantQueLaRechercheTourneLaFenetreSeRedessineEtSeLit) {
    Declenche(f->fort1);
    Retenue r;
    r.rang = 6;
    int tours = 0, lecturesFausses = 0, dessinsFaux = 0;
    r.tantQue = [&] {
        ++tours;
        f->Repaint();
        if (!CaseMontre(3, 2, ":/images/img_pn.png") || !CaseMontre(4, 4, ":/images/img_pb.png"))
            ++dessinsFaux;
        for (int l = 0; l < NB_CASES; ++l)
            for (int c = 0; c < NB_CASES; ++c) {
                const int k = 10 + 9 * l + c;
                const char v = APRES_D3[static_cast<size_t>(8 * l + c)];
                const QString attendu = QString::fromLatin1(nom_case[k]) + (v == 'X'   ? ", noir"
                                                                            : v == 'O' ? ", blanc"
                                                                                       : ", vide");
                if (NomCase(l, c) != attendu) ++lecturesFausses;
            }
        if (f->LblNoir->Caption() != "4" || f->LblBlanc->Caption() != "1") ++lecturesFausses;
        QCoreApplication::processEvents();
        // Au moins trois tours, puis jusqu'à la fin de l'itération.
        return tours < 3 || !r.tenue->finie.load();
    };
    CliqueCase(3, 2); // D3
    Traite();
    EXPECT_GE(tours, 3);
    EXPECT_EQ(dessinsFaux, 0);
    EXPECT_EQ(lecturesFausses, 0);
    EXPECT_EQ(r.nbAnimeCoup, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
}

// Une fermeture pendant une itération (bouton de fermeture, Alt+F4) lève le
// drapeau d'arrêt : la recherche abandonne l'itération, rien n'est joué ni
// redessiné, la réflexion n'est plus en cours et le curseur revient.
TEST_F(FenetreTest, FermeePendantUneIterationRienNEstJoue) {
    Declenche(f->fort1);
    Retenue r;
    r.rang = 3;
    bool arretLeve = false, fermee = false;
    TCursor curseurPendant = crDefault;
    r.pendant = [&] {
        curseurPendant = Screen->Cursor();
        f->Fenetre()->close();
        arretLeve = f->moteur.arret && f->moteur.arret->load();
        fermee = !f->Visible() && Application->Terminated();
    };
    CliqueCase(3, 2); // D3
    Traite();

    EXPECT_EQ(curseurPendant, crHourGlass);
    EXPECT_TRUE(arretLeve);
    EXPECT_TRUE(fermee);
    EXPECT_TRUE(f->FermeePendantCoupOrdi());
    EXPECT_EQ(f->moteur.reflexion_arretee, 1);
    EXPECT_EQ(f->moteur.profondeur, 2); // la dernière itération achevée
    EXPECT_EQ(r.nbIterations, 3);
    EXPECT_EQ(r.nbAnimeCoup, 0);
    EXPECT_EQ(r.nbAfficheTerrain, 0);
    EXPECT_EQ(f->moteur.texte_position(), APRES_D3);
    EXPECT_EQ(f->moteur.tour_joueur, 0);
    EXPECT_FALSE(f->OrdiEnCours());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// ---------------------------------------------------------------- signal
// Comme le programme (Run, puis libération) : SIGTERM, SIGINT ou SIGHUP
// pendant une itération ferme la fenêtre aussitôt, sans rien jouer, et le
// programme sort avec le code 0. Sous Windows, la couche ne pose pas de
// gestionnaire de signaux (il n'y a pas de SIGHUP).
#ifndef _WIN32

namespace {
Retenue *gRetenue = nullptr; // vit jusqu'à la sortie, comme l'espion de reentree_test

int ScenarioSignal(int signal) {
    Application->Initialize();
    FermeAuxSignaux([] {
        if (Application->MainForm()) Form1->Quitter1Click(nullptr);
    });
    Application->CreateForm(&Form1);
    Declenche(Form1->fort1);
    gRetenue = new Retenue;
    gRetenue->rang = 3;
    bool vuPendant = false;
    gRetenue->pendant = [&] {
        std::raise(signal);
        // Le signal est lu par la boucle pendant que l'itération attend.
        vuPendant = AttendQue([] { return Form1->FermeePendantCoupOrdi(); });
    };
    EnFile([] {
        if (!QTest::qWaitForWindowExposed(Form1->Fenetre(), 5000)) std::cerr << "non exposée\n";
        CliqueCase(3, 2);
    });
    Application->Run();
    int code = 0;
    if (!vuPendant)
        code = 20;
    else if (Form1->Visible())
        code = 21;
    else if (Form1->moteur.reflexion_arretee != 1 || gRetenue->nbAnimeCoup != 0)
        code = 22;
    else if (Form1->moteur.texte_position() != APRES_D3)
        code = 23;
    LibereApplication();
    Form1 = nullptr;
    return code;
}
} // namespace

TEST(FermetureVive, SignalPendantUneIterationFermeSansRienJouer) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(std::exit(ScenarioSignal(signal)), testing::ExitedWithCode(0), "");
    }
}
#endif
