// Jouer sans souris : Tab passe du damier aux deux boutons, les flèches
// déplacent le curseur, Entrée ou Espace jouent sa case par FormMouseDown
// (mêmes refus qu'un clic) ; le curseur ne se dessine que quand le clavier
// sert. Les lecteurs d'écran agissent par les mêmes gestionnaires.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "fenetre.h"

using namespace fenetre;

namespace {
void Touche(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
    QApplication::sendEvent(Form1->Widget(), &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs);
    QApplication::sendEvent(Form1->Widget(), &relache);
}

void Touches(std::initializer_list<int> touches) {
    for (int t : touches)
        Touche(t);
}

// Curseur en A1, quelle que soit sa place.
void CurseurEnA1() {
    for (int i = 0; i < 7; ++i)
        Touches({Qt::Key_Up, Qt::Key_Left});
}

// Le cadre du curseur est dessiné sur la case (c, r) : ses quatre côtés, au milieu.
bool CurseurSur(int c, int r) {
    const QColor jaune = VersQColor(COULEUR_CURSEUR);
    const int x = ORIGINE_X + COTE_CASE * c, y = ORIGINE_Y + COTE_CASE * r;
    const int bord = RETRAIT_CURSEUR + 1, milieu = COTE_CASE / 2;
    return Pixel(x + milieu, y + bord) == jaune &&
           Pixel(x + milieu, y + COTE_CASE - 1 - bord) == jaune &&
           Pixel(x + bord, y + milieu) == jaune &&
           Pixel(x + COTE_CASE - 1 - bord, y + milieu) == jaune;
}

int CasesAvecCurseur() {
    int n = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            n += CurseurSur(c, r);
    return n;
}
} // namespace

// La marque n'existe qu'entre une touche et le prochain appui de souris : la
// fenêtre redevient alors celle d'un joueur à la souris, pixel pour pixel.
TEST_F(FenetreTest, CurseurSeulementQuandLeClavierSert) {
    const QImage souris = Surface();
    EXPECT_EQ(CasesAvecCurseur(), 0);
    Touche(Qt::Key_Right);
    EXPECT_TRUE(CurseurSur(4, 3)); // de D4 à E4
    EXPECT_EQ(CasesAvecCurseur(), 1);
    Clique(f->Panel2, 395, 9); // un appui sans effet, dans le panneau du bas
    EXPECT_FALSE(f->CurseurDessine());
    EXPECT_EQ(Surface(), souris);
    // La touche suivante le ramène où il était.
    Touche(Qt::Key_Down);
    EXPECT_TRUE(CurseurSur(4, 4));
    EXPECT_EQ(CasesAvecCurseur(), 1);
}

// Entrée ou Espace sur le curseur font ce que ferait un clic sur sa case :
// jouer une case légale, ignorer en silence une case occupée ou illégale ;
// aux bords, le curseur ne va pas plus loin.
TEST_F(FenetreTest, EntreeOuEspaceJouentCommeUnClic) {
    struct Cas {
        const char *nom;
        std::vector<int> touches; // depuis A1
        const char *joue;         // nullptr : refusé
        int colonne, ligne;
    };
    const Cas cas[] = {
        {"D3 légale",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         "D3",
         3,
         2},
        {"C4 à l'Espace",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space},
         "C4",
         2,
         3},
        {"Entrée du pavé",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
          Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter},
         "F5",
         5,
         4},
        {"D4 occupée",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
          Qt::Key_Return},
         nullptr,
         3,
         3},
        {"A1 illégale", {Qt::Key_Return}, nullptr, 0, 0},
        {"au bord", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Space}, nullptr, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        f->aveclesNoirs1Click(f->aveclesNoirs1);
        CurseurEnA1();
        const std::string avant = f->moteur.texte_position();
        for (int t : c.touches)
            Touche(t);
        EXPECT_EQ(f->ColonneCurseur(), c.colonne);
        EXPECT_EQ(f->LigneCurseur(), c.ligne);
        EXPECT_TRUE(CurseurSur(c.colonne, c.ligne));
        if (c.joue) {
            EXPECT_EQ(f->moteur.terrain[Case(c.joue)], NOIR);
            EXPECT_EQ(f->moteur.dernier_coup_joueur, Case(c.joue));
            EXPECT_EQ(f->moteur.tour_joueur, 0);
            EXPECT_TRUE(f->CoupOrdiEnAttente());
            EXPECT_EQ(f->moteur.bilan[PIONS + NOIR], 4);
        } else {
            EXPECT_EQ(f->moteur.texte_position(), avant);
            EXPECT_EQ(f->moteur.tour_joueur, 1);
            EXPECT_FALSE(f->CoupOrdiEnAttente());
        }
    }
}

// Pendant la réflexion de l'ordinateur, les touches du damier ne font rien,
// pas plus qu'un clic : le curseur ne bouge pas et rien n'est joué.
TEST_F(FenetreTest, RienSurLeDamierPendantLaReflexion) {
    Touches({Qt::Key_Up, Qt::Key_Return}); // D3
    ASSERT_TRUE(f->CoupOrdiEnAttente());
    bool pendant = false;
    Espion espion;
    espion.avantTraite = [&](int n) {
        if (n == 1)
            EnFile([&] {
                pendant = f->OrdiEnCours();
                Touches({Qt::Key_Left, Qt::Key_Return, Qt::Key_Down, Qt::Key_Space});
            });
    };
    Traite();
    ASSERT_TRUE(pendant) << "les touches ne sont pas arrivées pendant la réflexion";
    EXPECT_EQ(f->ColonneCurseur(), 3);
    EXPECT_EQ(f->LigneCurseur(), 2);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_EQ(f->moteur.bilan[PIONS + NOIR] + f->moteur.bilan[PIONS + BLANC], 6); // un coup chacun
    EXPECT_TRUE(CurseurSur(3, 2));
}

// Le curseur revient après tout ce qui redessine le damier, et l'effacer ne
// retire pas le point rouge d'une case jouable.
TEST_F(FenetreTest, LeCurseurSurvitAuxDessins) {
    Touche(Qt::Key_Up); // D3
    f->AfficheTerrain();
    EXPECT_TRUE(CurseurSur(3, 2));
    f->Repaint();
    Traite();
    EXPECT_TRUE(CurseurSur(3, 2));
    f->AnimeCoup(Case("D3"), BLANC);
    EXPECT_TRUE(CurseurSur(3, 2));
    EXPECT_EQ(CasesAvecCurseur(), 1);

    f->AfficheTerrain();
    f->MontreJouables();
    Touches({Qt::Key_Left, Qt::Key_Down}); // C3 puis C4, jouable
    EXPECT_TRUE(CurseurSur(2, 3));
    EXPECT_TRUE(PointRouge(2, 3));
    Touche(Qt::Key_Right);
    EXPECT_TRUE(PointRouge(2, 3));
    EXPECT_TRUE(PointRouge(3, 2));
    EXPECT_EQ(CasesAvecCurseur(), 1);
}

// Tab : damier, bouton de passe, bouton des cases jouables, puis le damier ;
// Maj+Tab en arrière. Entrée ou Espace pressent le bouton qui a le focus.
TEST_F(FenetreTest, TabVaAuxBoutonsQuiSePressentAuClavier) {
    const QImage boutons = f->Panel1->Surface();
    Touche(Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), f->SBt_passer);
    EXPECT_TRUE(f->FocusMontre(f->SBt_passer));
    EXPECT_EQ(CasesAvecCurseur(), 0);
    EXPECT_NE(f->Panel1->Surface(), boutons); // la marque du focus sur le bouton

    Touche(Qt::Key_Return); // des coups existent : refusé, puis les points rouges
    ASSERT_EQ(enr.boites.size(), 1u);
    EXPECT_EQ(enr.boites[0].texte, "Vous ne pouvez pas passer");
    EXPECT_TRUE(PointRouge(3, 2));
    EXPECT_EQ(f->moteur.tour_joueur, 1);

    f->AfficheTerrain();
    Touche(Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), f->SpeedButton2);
    Touche(Qt::Key_Space);
    EXPECT_TRUE(PointRouge(3, 2));
    EXPECT_EQ(enr.boites.size(), 1u);

    Touche(Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_TRUE(CurseurSur(3, 3));
    EXPECT_EQ(f->Panel1->Surface(), boutons);
    Touche(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f->ActiveControl(), f->SpeedButton2);
    Touche(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->ActiveControl(), f->SBt_passer);
    // Sur un bouton, les flèches ne bougent rien.
    Touche(Qt::Key_Left);
    EXPECT_EQ(f->ColonneCurseur(), 3);
}

// Ce qu'un lecteur d'écran lit et fait : la fenêtre, les boutons, le damier
// en 64 cases ; son action sur une case ou un bouton passe par les mêmes
// gestionnaires qu'un clic, avec les mêmes refus.
TEST_F(FenetreTest, LecteurDEcranParLesMemesGestionnaires) {
    QAccessibleInterface *fenetre = QAccessible::queryAccessibleInterface(f->Fenetre());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->role(), QAccessible::Window);
    EXPECT_EQ(fenetre->text(QAccessible::Name).toStdString(), f->Caption());

    QAccessibleInterface *zone = QAccessible::queryAccessibleInterface(f->Widget());
    ASSERT_NE(zone, nullptr);
    QAccessibleInterface *damier = zone->child(0);
    ASSERT_NE(damier, nullptr);
    EXPECT_EQ(damier->role(), QAccessible::Table);
    ASSERT_EQ(damier->childCount(), 64);
    EXPECT_EQ(damier->parent(), zone);
    QAccessibleInterface *d3 = damier->tableInterface()->cellAt(2, 3);
    ASSERT_NE(d3, nullptr);
    EXPECT_EQ(d3->text(QAccessible::Name), "D3, vide");
    EXPECT_EQ(damier->child(2 * 8 + 3), d3);
    EXPECT_EQ(damier->child(3 * 8 + 4)->text(QAccessible::Name), "E4, noir");

    QAccessibleInterface *passer = QAccessible::queryAccessibleInterface(f->Panel1->Widget());
    ASSERT_NE(passer, nullptr);
    std::vector<QAccessibleInterface *> boutons;
    for (int i = 0; i < passer->childCount(); ++i)
        if (passer->child(i)->role() == QAccessible::Button) boutons.push_back(passer->child(i));
    ASSERT_EQ(boutons.size(), 2u);
    EXPECT_EQ(boutons[0]->text(QAccessible::Name), "Passer son tour");
    EXPECT_EQ(boutons[1]->text(QAccessible::Name), "Montrer les cases jouables");

    // Les marques ajoutent « jouable » aux cases légales, jusqu'au prochain damier.
    boutons[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Traite();
    EXPECT_EQ(d3->text(QAccessible::Name), "D3, vide, jouable");
    EXPECT_EQ(damier->child(0)->text(QAccessible::Name), "A1, vide");

    // Une case occupée est refusée ; D3 se joue comme d'un clic.
    damier->child(3 * 8 + 3)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    Traite();
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_EQ(f->moteur.bilan[PIONS + NOIR], 2);
    d3->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Traite();
    EXPECT_EQ(f->moteur.dernier_coup_joueur, Case("D3"));
    EXPECT_EQ(d3->text(QAccessible::Name), "D3, noir");
    EXPECT_EQ(f->ColonneCurseur(), 3);
    EXPECT_EQ(f->LigneCurseur(), 2);

    // Passer par le lecteur : la même boîte de refus qu'au clic.
    boutons[0]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Traite();
    ASSERT_EQ(enr.boites.size(), 1u);
    EXPECT_EQ(enr.boites[0].texte, "Vous ne pouvez pas passer");
}
