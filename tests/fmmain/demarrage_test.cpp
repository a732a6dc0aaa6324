// Démarrage et disposition de la fenêtre : état initial du jeu, géométrie,
// composants de la description, menus, bulles d'aide, liaisons d'événements.
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <map>

#include "fenetre.h"

using namespace fenetre;

// Jusqu'au premier dessin les compteurs gardent la légende « 02 » de la
// description ; le jeu est à l'état de départ, niveau 1, le joueur a Noir et la main.
TEST(Demarrage, EtatInitialPuisPremierDessin) {
    TForm1 *f = Cree();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Application->MainForm(), f);
    EXPECT_EQ(f->LblNoir->Caption(), "02");
    EXPECT_EQ(f->LblBlanc->Caption(), "02");
    EXPECT_EQ(f->LblVariante->Caption(), "");

    const TMoteur &m = f->moteur;
    EXPECT_EQ(m.niveau, 1);
    EXPECT_EQ(m.couleur_joueur, NOIR);
    EXPECT_EQ(m.couleur_ordi, BLANC);
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.partie_finie, 0);
    EXPECT_EQ(m.dernier_coup_joueur, 0);
    EXPECT_EQ(m.dernier_coup_ordi, 0);
    EXPECT_EQ(m.texte_position(),
              "---------------------------OX------XO---------------------------");
    EXPECT_EQ(m.affichage, static_cast<AffichageMoteur *>(f));

    EXPECT_EQ(f->NiveauCoche, f->Facile1sec1);
    EXPECT_TRUE(f->Facile1sec1->Checked());
    for (TMenuItem *i : {f->Dbutant1, f->Moyen2seccoup1, f->fort1})
        EXPECT_FALSE(i->Checked());

    // Le tampon du damier appartient à la forme mais n'est jamais montré.
    ASSERT_NE(f->ImageTampon, nullptr);
    EXPECT_EQ(f->ImageTampon->Owner(), f);
    EXPECT_EQ(f->ImageTampon->Parent(), nullptr);
    EXPECT_EQ(f->ImageTampon->Width(), COTE_TERRAIN);
    EXPECT_EQ(f->ImageTampon->Height(), COTE_TERRAIN);

    Montre();
    EXPECT_EQ(f->LblNoir->Caption(), "2");
    EXPECT_EQ(f->LblBlanc->Caption(), "2");
    EXPECT_EQ(f->LblVariante->Caption(), "");
    Libere();
}

// Fenêtre outil de taille fixe, zone cliente 407 × 467 sous la barre de menus,
// centrée sur l'écran, avec son titre, sa police et son icône.
TEST_F(FenetreTest, FenetreOutilFixeCentree) {
    EXPECT_EQ(f->ClientWidth(), 407);
    EXPECT_EQ(f->ClientHeight(), 467);
    QWidget *client = f->Widget();
    QWidget *fen = f->Fenetre();
    EXPECT_EQ(client->size(), QSize(407, 467));
    ASSERT_TRUE(f->BarreMenus()->isVisible());
    EXPECT_GE(client->geometry().top(), f->BarreMenus()->geometry().bottom() + 1);
    EXPECT_EQ(fen->height(), client->geometry().bottom() + 1);

    EXPECT_EQ(f->BorderStyle(), bsToolWindow);
    EXPECT_EQ(fen->minimumSize(), fen->maximumSize());
    const Qt::WindowFlags d = fen->windowFlags();
    EXPECT_TRUE(d.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(d.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(d.testFlag(Qt::WindowMaximizeButtonHint));

    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint ecart = fen->frameGeometry().center() - ecran.center();
    EXPECT_LE(std::abs(ecart.x()), 2);
    EXPECT_LE(std::abs(ecart.y()), 2);

    EXPECT_EQ(fen->windowTitle().toStdString(), "Tavilo Tavilo / Jeu de Réversi");
    EXPECT_EQ(f->Color(), clBtnFace);
    EXPECT_EQ(f->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f->Font()->Height(), -11);
    EXPECT_EQ(f->Font()->Color(), clWindowText);
    EXPECT_EQ(f->Icon()->Chemin(), ":/images/icone.png");
    EXPECT_FALSE(f->Icon()->Empty());
}

// Chaque contrôle de la description à sa place, avec son parent et sa visibilité.
TEST_F(FenetreTest, ComposantsALeurPlace) {
    struct Attendu {
        TControl *c;
        TWinControl *parent;
        int gauche, haut, largeur, hauteur;
        bool visible;
    };
    const Attendu table[] = {
        {f->LblVariante, f, 16, 424, 377, 13, true},
        {f->img_pb, f, 312, 128, 46, 46, false},
        {f->img_pn, f, 312, 184, 46, 46, false},
        {f->img_vide, f, 312, 240, 46, 46, false},
        {f->Panel1, f, 0, 0, 407, 32, true},
        {f->Panel2, f, 0, 449, 407, 18, true},
        {f->Image3, f->Panel1, 358, 1, 28, 28, true},
        {f->Image2, f->Panel1, 322, 1, 28, 28, true},
        {f->SBt_passer, f->Panel1, 8, 3, 25, 25, true},
        {f->SpeedButton2, f->Panel1, 35, 3, 25, 25, true},
        {f->SpeedButton3, f->Panel1, 253, 3, 22, 26, false},
        {f->SpeedButton4, f->Panel1, 276, 3, 22, 26, false},
        {f->SpeedButton9, f->Panel1, 230, 3, 22, 26, false},
        {f->SpeedButton10, f->Panel1, 298, 3, 22, 26, false},
        {f->Image1, f->Panel1, 143, 3, 121, 26, true},
        {f->LblNoir, f->Panel1, 321, 6, 31, 18, true},
        {f->LblBlanc, f->Panel1, 356, 6, 31, 18, true},
        {f->Label1, f->Panel2, 240, 2, 3, 13, true},
        {f->Label5, f->Panel2, 16, 2, 117, 13, true},
        {f->Label2, f->Panel2, 305, 2, 89, 16, true},
    };
    for (const Attendu &a : table) {
        ASSERT_NE(a.c, nullptr);
        SCOPED_TRACE(a.c->Name());
        EXPECT_EQ(a.c->Parent(), a.parent);
        EXPECT_EQ(a.c->Owner(), f);
        EXPECT_EQ(a.c->Left(), a.gauche);
        EXPECT_EQ(a.c->Top(), a.haut);
        // Label5 et Label1 suivent la largeur de leur légende : seule leur place est fixée.
        if (a.c != f->Label5 && a.c != f->Label1) {
            EXPECT_EQ(a.c->Width(), a.largeur);
            EXPECT_EQ(a.c->Height(), a.hauteur);
        }
        EXPECT_EQ(a.c->Visible(), a.visible);
    }
    // Ordre de création : sur le panneau du haut, les compteurs passent devant les pions.
    EXPECT_LT(f->Image2->ComponentIndex(), f->LblNoir->ComponentIndex());
    EXPECT_LT(f->Image3->ComponentIndex(), f->LblBlanc->ComponentIndex());
    EXPECT_LT(f->LblVariante->ComponentIndex(), f->Panel1->ComponentIndex());
}

// Réglages, polices et images des composants.
TEST_F(FenetreTest, ReglagesPolicesImages) {
    EXPECT_EQ(f->Panel1->Align(), alTop);
    EXPECT_EQ(f->Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(f->Panel1->BevelInner(), bvNone);
    EXPECT_EQ(f->Panel1->Caption(), "");
    EXPECT_EQ(f->Panel2->Align(), alBottom);
    EXPECT_EQ(f->Panel2->BevelInner(), bvLowered);
    EXPECT_EQ(f->Panel2->BevelOuter(), bvNone);
    EXPECT_EQ(f->Panel2->Alignment(), taLeftJustify);
    EXPECT_EQ(f->Panel2->Caption(), "");

    EXPECT_FALSE(f->LblVariante->AutoSize());
    EXPECT_FALSE(f->LblVariante->Transparent());
    EXPECT_EQ(f->LblVariante->Font()->Color(), clBlue);
    EXPECT_EQ(f->LblVariante->Font()->Height(), -11);

    for (TLabel *compteur : {f->LblNoir, f->LblBlanc}) {
        SCOPED_TRACE(compteur->Name());
        EXPECT_EQ(compteur->Alignment(), taCenter);
        EXPECT_FALSE(compteur->AutoSize());
        EXPECT_TRUE(compteur->Transparent());
        EXPECT_EQ(compteur->Font()->Name(), "Arial");
        EXPECT_EQ(compteur->Font()->Height(), -15);
        EXPECT_EQ(compteur->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
        EXPECT_EQ(compteur->Font()->Charset(), ANSI_CHARSET);
    }
    EXPECT_EQ(f->LblNoir->Font()->Color(), clWhite);
    EXPECT_EQ(f->LblBlanc->Font()->Color(), clBlack);

    EXPECT_EQ(f->Label5->Caption(), "v1.2 par Paul Ridet");
    EXPECT_TRUE(f->Label5->AutoSize());
    EXPECT_EQ(f->Label5->Cursor(), crHandPoint);
    EXPECT_EQ(f->Label5->Font()->Color(), clBlue);
    EXPECT_EQ(f->Label5->Font()->Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(f->Label2->Caption(), "Pour mes filles ...");
    EXPECT_FALSE(f->Label2->Enabled());
    EXPECT_TRUE(f->Label2->Transparent());
    EXPECT_TRUE(f->Label2->WordWrap());
    EXPECT_EQ(f->Label2->Alignment(), taCenter);
    EXPECT_EQ(f->Label1->Caption(), "");
    EXPECT_FALSE(f->Label1->Enabled());

    const std::map<TImage *, const char *> images = {
        {f->img_vide, ":/images/img_vide.png"},  {f->img_pb, ":/images/img_pb.png"},
        {f->img_pn, ":/images/img_pn.png"},      {f->Image1, ":/images/logo.png"},
        {f->Image2, ":/images/disque_noir.png"}, {f->Image3, ":/images/disque_blanc.png"},
    };
    for (const auto &[image, chemin] : images) {
        SCOPED_TRACE(image->Name());
        EXPECT_EQ(image->Picture()->Chemin(), chemin);
        EXPECT_FALSE(image->Picture()->Empty());
        EXPECT_TRUE(image->AutoSize());
    }
    for (TImage *i : {f->Image1, f->Image2, f->Image3})
        EXPECT_TRUE(i->Transparent());

    struct Bouton {
        TSpeedButton *b;
        const char *glyphe;
        int nbGlyphes, marge;
        const char *bulle;
    };
    const Bouton boutons[] = {
        {f->SBt_passer, ":/images/glyphe_passer.png", 2, -1, "Passer son tour"},
        {f->SpeedButton2, ":/images/glyphe_jouables.png", 2, -1, "Montrer les cases jouables"},
        {f->SpeedButton3, ":/images/glyphe_reculer.png", 1, -1, "Reculer"},
        {f->SpeedButton4, ":/images/glyphe_avancer.png", 1, -1, "Avancer"},
        {f->SpeedButton9, ":/images/glyphe_debut.png", 1, 2, "Début de partie"},
        {f->SpeedButton10, ":/images/glyphe_fin.png", 1, -1, "Fin de partie"},
    };
    for (const Bouton &b : boutons) {
        SCOPED_TRACE(b.b->Name());
        EXPECT_EQ(b.b->CheminGlyphe(), b.glyphe);
        EXPECT_FALSE(b.b->Glyph()->Empty());
        EXPECT_EQ(b.b->NumGlyphs(), b.nbGlyphes);
        EXPECT_EQ(b.b->Margin(), b.marge);
        EXPECT_EQ(b.b->Hint(), b.bulle);
    }
}

// Les seuls gestionnaires liés sont ceux de la fenêtre, chacun à sa source.
TEST_F(FenetreTest, LiaisonsDesEvenements) {
    using Liaisons = std::map<AnsiString, AnsiString>;
    const std::map<TComponent *, Liaisons> attendues = {
        {f,
         {{"OnCreate", "FormCreate"},
          {"OnDestroy", "FormDestroy"},
          {"OnPaint", "FormPaint"},
          {"OnMouseDown", "FormMouseDown"}}},
        {f->SBt_passer, {{"OnClick", "SBt_passerClick"}}},
        {f->SpeedButton2, {{"OnClick", "SpeedButton2Click"}}},
        {f->aveclesNoirs1, {{"OnClick", "aveclesNoirs1Click"}}},
        {f->aveclesBlancs1, {{"OnClick", "aveclesBlancs1Click"}}},
        {f->Quitter1, {{"OnClick", "Quitter1Click"}}},
        {f->Facile1sec1, {{"OnClick", "Facile1sec1Click"}}},
        {f->Dbutant1, {{"OnClick", "Facile1sec1Click"}}},
        {f->Moyen2seccoup1, {{"OnClick", "Facile1sec1Click"}}},
        {f->fort1, {{"OnClick", "Facile1sec1Click"}}},
        {f->Label5, {{"OnClick", "Label5Click"}}},
    };
    EXPECT_EQ(f->NomsGestionnaires(), attendues.at(f));
    int nbAvecGestionnaire = 0;
    for (int i = 0; i < f->ComponentCount(); ++i) {
        TComponent *c = f->Components(i);
        if (c->NomsGestionnaires().empty()) continue;
        ++nbAvecGestionnaire;
        SCOPED_TRACE(c->Name());
        auto it = attendues.find(c);
        ASSERT_NE(it, attendues.end()) << "gestionnaire inattendu";
        EXPECT_EQ(c->NomsGestionnaires(), it->second);
    }
    EXPECT_EQ(nbAvecGestionnaire, static_cast<int>(attendues.size()) - 1);
    // Les quatre boutons de navigation cachés ne font rien.
    for (TSpeedButton *b : {f->SpeedButton3, f->SpeedButton4, f->SpeedButton9, f->SpeedButton10})
        EXPECT_FALSE(static_cast<bool>(b->OnClick)) << b->Name();
}

// Menus : légendes, ordre, Tag, coche, et la barre de menus telle que Qt la montre.
TEST_F(FenetreTest, MenusLegendesTagsOrdre) {
    TMenuItem *racine = f->MainMenu1->Items();
    ASSERT_EQ(f->Menu(), f->MainMenu1);
    ASSERT_EQ(racine->Count(), 2);
    EXPECT_EQ(racine->Items(0), f->Fichier1);
    EXPECT_EQ(racine->Items(1), f->Niveau1);

    struct Element {
        TMenuItem *item;
        TMenuItem *parent;
        int rang;
        const char *legende;
        int tag;
        bool coche;
    };
    const Element table[] = {
        {f->Fichier1, racine, 0, "&Fichier", 0, false},
        {f->Nouvellepartie1, f->Fichier1, 0, "Nouvelle partie", 0, false},
        {f->aveclesNoirs1, f->Nouvellepartie1, 0, "avec les Noirs", 0, false},
        {f->aveclesBlancs1, f->Nouvellepartie1, 1, "avec les Blancs", 0, false},
        {f->Quitter1, f->Fichier1, 1, "&Quitter", 0, false},
        {f->Niveau1, racine, 1, "&Niveau", 0, false},
        {f->Facile1sec1, f->Niveau1, 0, "&1 Facile (1 sec/coup)", 1, true},
        {f->Dbutant1, f->Niveau1, 1, "&2 Débutant (2 sec/coup)", 2, false},
        {f->Moyen2seccoup1, f->Niveau1, 2, "&3 Moyen (5 sec/ coup)", 5, false},
        {f->fort1, f->Niveau1, 3, "&4 costaud (10 sec/coup)", 10, false},
    };
    for (const Element &e : table) {
        ASSERT_NE(e.item, nullptr);
        SCOPED_TRACE(e.legende);
        EXPECT_EQ(e.item->Parent(), e.parent);
        EXPECT_EQ(e.item->MenuIndex(), e.rang);
        EXPECT_EQ(e.item->Caption(), e.legende);
        EXPECT_EQ(e.item->Tag(), e.tag);
        EXPECT_EQ(e.item->Checked(), e.coche);
        EXPECT_EQ(e.item->Action()->text().toStdString(), e.legende);
        EXPECT_EQ(e.item->Action()->isChecked(), e.coche);
    }
    EXPECT_EQ(f->Fichier1->Count(), 2);
    EXPECT_EQ(f->Nouvellepartie1->Count(), 2);
    EXPECT_EQ(f->Niveau1->Count(), 4);

    const QList<QAction *> barre = f->BarreMenus()->actions();
    ASSERT_EQ(barre.size(), 2);
    EXPECT_EQ(barre[0]->text().toStdString(), "&Fichier");
    EXPECT_EQ(barre[1]->text().toStdString(), "&Niveau");
    ASSERT_NE(barre[1]->menu(), nullptr);
    EXPECT_EQ(barre[1]->menu()->actions().size(), 4);
}

// Bulles : le bouton de passe et tout le panneau du haut sans bulle propre
// montrent « Passer son tour » ; le second bouton la sienne ; le damier, le
// reste de la forme et le panneau du bas rien.
TEST_F(FenetreTest, BullesDAide) {
    struct Survol {
        const char *ou;
        TWinControl *w;
        int x, y;
        const char *bulle; // "" : aucune
    };
    const Survol table[] = {
        {"bouton passer", f->Panel1, 20, 15, "Passer son tour"},
        {"bouton cases jouables", f->Panel1, 47, 15, "Montrer les cases jouables"},
        {"panneau vide", f->Panel1, 100, 15, "Passer son tour"},
        {"logo", f->Panel1, 200, 15, "Passer son tour"},
        {"bouton caché « Reculer »", f->Panel1, 264, 15, "Passer son tour"},
        {"pion noir et compteur", f->Panel1, 336, 15, "Passer son tour"},
        {"pion blanc et compteur", f->Panel1, 372, 15, "Passer son tour"},
        {"damier", f, 100, 100, ""},
        {"marge des lettres", f, 100, 45, ""},
        {"ligne de variante", f, 100, 430, ""},
        {"panneau du bas", f->Panel2, 200, 9, ""},
        {"lien du crédit", f->Panel2, 30, 8, ""},
        {"« Pour mes filles »", f->Panel2, 340, 8, ""},
    };
    for (const Survol &s : table) {
        SCOPED_TRACE(s.ou);
        QWidget *w = s.w->Widget();
        const QPoint p(s.x, s.y);
        QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
        QCoreApplication::sendEvent(w, &e);
        if (*s.bulle) {
            EXPECT_TRUE(e.isAccepted());
            EXPECT_EQ(QToolTip::text().toStdString(), s.bulle);
        } else {
            EXPECT_FALSE(e.isAccepted());
        }
    }
    EXPECT_EQ(f->Image1->HintAffiche(), "Passer son tour");
    EXPECT_EQ(f->LblNoir->HintAffiche(), "Passer son tour");
    EXPECT_EQ(f->Label5->HintAffiche(), "");
    EXPECT_EQ(f->LblVariante->HintAffiche(), "");
}
