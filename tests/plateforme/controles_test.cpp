// Contrôles : images transparentes, glyphes, bulles, menus, curseurs,
// panneaux alignés, étiquettes, et la règle des contrôles graphiques opaques.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <cstdlib>

#include "outils.h"

namespace {

class Controles : public TestPlateforme {
  protected:
    TForm *forme = nullptr;
    void SetUp() override {
        TestPlateforme::SetUp();
        forme = new TForm(Application);
        forme->SetClientWidth(200);
        forme->SetClientHeight(150);
        forme->SetColor(clYellow);
    }
};

// La couleur du pixel en bas à gauche d'une image transparente ne se dessine pas.
TEST_F(Controles, ImageTransparenteParLePixelEnBasAGauche) {
    const AnsiString chemin =
        EnregistreImage(ImageCarre(20, 20, QColor(224, 223, 227), Qt::darkGray, 10), "disque.png");
    for (const bool transparente : {false, true}) {
        SCOPED_TRACE(transparente);
        auto *image = new TImage(forme);
        image->SetParent(forme);
        image->SetBounds(30, 30, 50, 50);
        image->SetAutoSize(true);
        image->SetTransparent(transparente);
        image->Picture()->LoadFromFile(chemin);
        EXPECT_EQ(image->Width(), 20) << "AutoSize : la taille suit l'image";
        MontreEtAttend(forme);
        forme->Refresh();
        EXPECT_TRUE(Proche(forme->PixelSurface(40, 40), Qt::darkGray));
        EXPECT_TRUE(Proche(forme->PixelSurface(31, 48),
                           transparente ? QColor(Qt::yellow) : QColor(224, 223, 227)));
        delete image;
    }
}

// Glyphe à deux moitiés : la normale, puis celle du bouton inactif ; l'olive
// du coin bas gauche est transparente et laisse voir la face du bouton.
TEST_F(Controles, GlypheNormalEtInactif) {
    QImage glyphe(32, 16, QImage::Format_RGB32);
    glyphe.fill(QColor(128, 128, 0));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            glyphe.setPixelColor(x, y, Qt::red);
            glyphe.setPixelColor(x + 16, y, Qt::gray);
        }
    auto *bouton = new TSpeedButton(forme);
    bouton->SetParent(forme);
    bouton->SetBounds(10, 10, 25, 25);
    bouton->ChargeGlyphe(EnregistreImage(glyphe, "glyphe.png"));
    bouton->SetNumGlyphs(2);
    MontreEtAttend(forme);
    const int cx = 10 + (25 - 16) / 2 + 8, cy = 10 + (25 - 16) / 2 + 8;
    EXPECT_TRUE(Proche(forme->PixelSurface(cx, cy), Qt::red));
    const QColor face = VersQColor(clBtnFace);
    EXPECT_TRUE(Proche(forme->PixelSurface(cx - 6, cy + 6), face)) << "olive transparente";
    bouton->SetEnabled(false);
    forme->Refresh();
    EXPECT_TRUE(Proche(forme->PixelSurface(cx, cy), Qt::gray));
    // Un clic sur un bouton inactif ne fait rien ; actif, il lance OnClick.
    int clics = 0;
    bouton->OnClick = [&](TObject *s) {
        EXPECT_EQ(s, bouton);
        ++clics;
    };
    QTest::mouseClick(forme->Widget(), Qt::LeftButton, {}, QPoint(cx, cy));
    EXPECT_EQ(clics, 0);
    bouton->SetEnabled(true);
    QTest::mouseClick(forme->Widget(), Qt::LeftButton, {}, QPoint(cx, cy));
    EXPECT_EQ(clics, 1);
}

// Sans bulle à lui, un contrôle montre celle du parent le plus proche qui en a.
TEST_F(Controles, BullesHeriteesDuParent) {
    forme->SetShowHint(true);
    auto *haut = new TPanel(forme);
    haut->SetParent(forme);
    haut->SetAlign(alTop);
    haut->SetHeight(32);
    haut->SetHint("Passer son tour");
    auto *bouton = new TSpeedButton(forme);
    bouton->SetParent(haut);
    bouton->SetBounds(8, 3, 25, 25);
    auto *logo = new TImage(forme);
    logo->SetParent(haut);
    logo->SetBounds(60, 3, 50, 20);
    auto *autre = new TSpeedButton(forme);
    autre->SetParent(haut);
    autre->SetBounds(35, 3, 25, 25);
    autre->SetHint("Montrer les cases jouables");
    auto *bas = new TPanel(forme);
    bas->SetParent(forme);
    bas->SetAlign(alBottom);
    bas->SetHeight(18);
    auto *credit = new TLabel(forme);
    credit->SetParent(bas);
    auto *muet = new TImage(forme);
    muet->SetParent(haut);
    muet->SetBounds(150, 3, 10, 10);
    muet->SetShowHint(false);

    const std::pair<TControl *, const char *> cas[] = {
        {bouton, "Passer son tour"},
        {logo, "Passer son tour"},
        {haut, "Passer son tour"},
        {autre, "Montrer les cases jouables"},
        {bas, ""},
        {credit, ""},
        {forme, ""},
        {muet, ""},
    };
    for (const auto &[c, attendu] : cas)
        EXPECT_EQ(c->HintAffiche(), attendu) << c->ClassName();

    // La vraie bulle, par l'événement d'aide de Qt.
    MontreEtAttend(forme);
    QHelpEvent aide(QEvent::ToolTip, QPoint(70, 10), haut->Widget()->mapToGlobal(QPoint(70, 10)));
    QApplication::sendEvent(haut->Widget(), &aide);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Passer son tour"));
    EXPECT_TRUE(QToolTip::isVisible());
    // Sur un contrôle sans aide, la bulle se retire après un court délai.
    QHelpEvent aideBas(QEvent::ToolTip, QPoint(5, 5), bas->Widget()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bas->Widget(), &aideBas);
    EXPECT_TRUE(AttendQue([] { return !QToolTip::isVisible(); }))
        << "la bulle retirée sur un contrôle sans aide";
}

// La coche ne bouge que par le code ; le Tag reste ce qu'on lui donne.
TEST_F(Controles, CochesEtTagsDesMenus) {
    auto *menu = new TMainMenu(forme);
    auto *niveau = new TMenuItem(forme);
    niveau->SetCaption("&Niveau");
    menu->Items()->Add(niveau);
    TMenuItem *items[3];
    TMenuItem *coche = nullptr;
    for (int i = 0; i < 3; ++i) {
        items[i] = new TMenuItem(forme);
        items[i]->SetTag(i == 2 ? 10 : i + 1);
        items[i]->OnClick = [&, i](TObject *s) {
            EXPECT_EQ(s, items[i]);
            if (coche) coche->SetChecked(false);
            static_cast<TMenuItem *>(s)->SetChecked(true);
            coche = static_cast<TMenuItem *>(s);
        };
        niveau->Add(items[i]);
    }
    items[0]->SetChecked(true);
    coche = items[0];
    forme->SetMenu(menu);
    ASSERT_NE(niveau->SousMenu(), nullptr);
    EXPECT_EQ(niveau->SousMenu()->actions().size(), 3);

    items[2]->Action()->trigger();
    EXPECT_TRUE(items[2]->Checked());
    EXPECT_TRUE(items[2]->Action()->isChecked());
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_FALSE(items[0]->Action()->isChecked());
    EXPECT_EQ(coche->Tag(), 10);
    // Choisir l'élément déjà coché le laisse coché.
    items[2]->Action()->trigger();
    EXPECT_TRUE(items[2]->Action()->isChecked());
    // Sans gestionnaire qui coche, un clic ne coche rien.
    items[1]->OnClick = nullptr;
    items[1]->Action()->trigger();
    EXPECT_FALSE(items[1]->Checked());
    EXPECT_FALSE(items[1]->Action()->isChecked());
}

TEST_F(Controles, LeCurseurDeLEcranFaitLAllerRetour) {
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    const TCursor garde = Screen->Cursor();
    EXPECT_EQ(garde, crHourGlass);
    Screen->SetCursor(crHandPoint);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    Screen->SetCursor(garde);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Controles, CurseurDUnControleGraphiqueSousLaSouris) {
    auto *lien = new TLabel(forme);
    lien->SetParent(forme);
    lien->SetBounds(20, 20, 60, 15);
    lien->SetCursor(crHandPoint);
    MontreEtAttend(forme);
    QTest::mouseMove(forme->Widget(), QPoint(30, 25));
    EXPECT_EQ(forme->Widget()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(forme->Widget(), QPoint(150, 100));
    EXPECT_EQ(forme->Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Controles, PanneauxAlignesEnHautEtEnBas) {
    forme->SetClientWidth(407);
    forme->SetClientHeight(467);
    auto *haut = new TPanel(forme);
    haut->SetParent(forme);
    haut->SetHeight(32);
    haut->SetAlign(alTop);
    auto *bas = new TPanel(forme);
    bas->SetParent(forme);
    bas->SetAlign(alBottom);
    bas->SetHeight(18);
    EXPECT_EQ((std::vector<int>{haut->Left(), haut->Top(), haut->Width(), haut->Height()}),
              (std::vector<int>{0, 0, 407, 32}));
    EXPECT_EQ((std::vector<int>{bas->Left(), bas->Top(), bas->Width(), bas->Height()}),
              (std::vector<int>{0, 449, 407, 18}));
    auto *interieur = new TPanel(forme);
    interieur->SetParent(bas);
    interieur->SetAlign(alClient);
    EXPECT_EQ(interieur->Width(), 407);
    forme->SetClientWidth(300);
    EXPECT_EQ(haut->Width(), 300);
    EXPECT_EQ(interieur->Width(), 300) << "l'alignement suit dans un panneau lui-même aligné";
    forme->SetClientWidth(407);
    MontreEtAttend(forme);
    EXPECT_EQ(haut->Widget()->geometry(), QRect(0, 0, 407, 32));
    EXPECT_EQ(bas->Widget()->geometry(), QRect(0, 449, 407, 18));
    EXPECT_EQ(forme->Widget()->size(), QSize(407, 467));
    // Biseau extérieur enfoncé : ombre en haut à gauche, reflet en bas à droite.
    haut->SetBevelOuter(bvLowered);
    haut->Refresh();
    EXPECT_TRUE(Proche(haut->PixelSurface(0, 10), VersQColor(clBtnShadow)));
    EXPECT_TRUE(Proche(haut->PixelSurface(406, 10), VersQColor(clBtnHighlight)));
    // La capture de la forme assemble sa surface et celles des panneaux.
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(0, 0, 407, 467));
    const QImage capture = forme->Capture();
    EXPECT_EQ(capture.size(), QSize(407, 467));
    EXPECT_TRUE(Proche(capture.pixelColor(0, 10), VersQColor(clBtnShadow)));
    EXPECT_TRUE(Proche(capture.pixelColor(200, 200), Qt::red));
}

// Premier pixel d'encre (loin du jaune du fond) d'une ligne de la surface,
// -1 s'il n'y en a pas.
int PremierSombre(TForm *f, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        if (!Proche(f->PixelSurface(x, y), Qt::yellow, 80)) return x;
    return -1;
}

TEST_F(Controles, EtiquettesTailleAlignementFondEtGrise) {
    auto *l = new TLabel(forme);
    l->SetParent(forme);
    l->SetLeft(10);
    l->SetTop(10);
    l->SetCaption("iii");
    const int court = l->Width();
    l->SetCaption("v1.2 par Paul Ridet");
    EXPECT_GT(l->Width(), court) << "AutoSize : la largeur suit la légende";
    EXPECT_EQ(l->Height(), QFontMetrics(l->Font()->VersQFont()).height());

    // Non transparente, l'étiquette prend la couleur de son parent.
    auto *variante = new TLabel(forme);
    variante->SetParent(forme);
    variante->SetAutoSize(false);
    variante->SetBounds(10, 40, 150, 14);
    variante->Font()->SetColor(clBlue);
    MontreEtAttend(forme);
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(0, 40, 200, 60));
    variante->SetCaption("[p5 = +12]  D3 C5 F6");
    EXPECT_TRUE(AttendQue([&] { return Proche(forme->PixelSurface(158, 41), Qt::yellow); }))
        << "le fond de l'étiquette repeint de la couleur de la forme";
    EXPECT_TRUE(Proche(forme->PixelSurface(170, 41), Qt::red))
        << "hors de l'étiquette, rien n'est effacé";

    // Centrée : le texte se décale de la moitié de la place libre.
    const int gauche = PremierSombre(forme, 47, 10, 160);
    ASSERT_GE(gauche, 0);
    const int largeur = QFontMetrics(variante->Font()->VersQFont())
                            .horizontalAdvance(QString::fromStdString(variante->Caption()));
    const int attendu = gauche + (150 - largeur) / 2;
    variante->SetAlignment(taCenter);
    EXPECT_TRUE(AttendQue([&] {
        return std::abs(PremierSombre(forme, 47, 10, 160) - attendu) <= 1;
    })) << "le texte centré : il commence en "
        << PremierSombre(forme, 47, 10, 160) << ", attendu en " << attendu << " (à 1 près)";

    // Inactive : le texte est grisé, sans pixel noir.
    auto *grise = new TLabel(forme);
    grise->SetParent(forme);
    grise->SetBounds(10, 80, 100, 20);
    grise->Font()->SetColor(clBlack);
    grise->SetCaption("Pour mes filles");
    grise->SetEnabled(false);
    forme->Refresh();
    bool noir = false, gris = false;
    for (int y = 80; y < 95; ++y)
        for (int x = 10; x < 100; ++x) {
            const QColor c = forme->PixelSurface(x, y);
            noir |= c.lightness() < 40;
            gris |= Proche(c, VersQColor(clBtnShadow), 30);
        }
    EXPECT_FALSE(noir);
    EXPECT_TRUE(gris);
}

// Clic : sur une étiquette active, son OnClick ; sur une inactive, la forme.
TEST_F(Controles, ClicsSurLesControlesGraphiques) {
    auto *lien = new TLabel(forme);
    lien->SetParent(forme);
    lien->SetBounds(20, 20, 60, 15);
    auto *inactive = new TLabel(forme);
    inactive->SetParent(forme);
    inactive->SetBounds(20, 60, 60, 15);
    inactive->SetEnabled(false);
    std::vector<std::string> journal;
    lien->OnClick = [&](TObject *) { journal.push_back("lien"); };
    inactive->OnClick = [&](TObject *) { journal.push_back("inactive"); };
    forme->OnMouseDown = [&](TObject *s, TMouseButton b, TShiftState etat, int x, int y) {
        EXPECT_EQ(s, forme);
        journal.push_back("forme " + std::to_string(b) + " " + std::to_string(x) + "," +
                          std::to_string(y) + (etat.Contains(ssShift) ? " maj" : ""));
    };
    MontreEtAttend(forme);
    QTest::mouseClick(forme->Widget(), Qt::LeftButton, {}, QPoint(30, 25));
    QTest::mouseClick(forme->Widget(), Qt::RightButton, Qt::ShiftModifier, QPoint(30, 65));
    QTest::mouseClick(forme->Widget(), Qt::MiddleButton, {}, QPoint(150, 120));
    EXPECT_EQ(journal, (std::vector<std::string>{"lien", "forme 1 30,65 maj", "forme 2 150,120"}));

    // Double clic : un clic, puis DblClick sans second clic ; sur la forme,
    // le second appui porte ssDouble.
    journal.clear();
    lien->OnDblClick = [&](TObject *) { journal.push_back("lien double"); };
    // Ce que Qt livre d'un vrai double clic : appui, relâchement, double, relâchement.
    auto doubleClic = [&](QPoint p) {
        QTest::mouseClick(forme->Widget(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(forme->Widget(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(forme->Widget(), Qt::LeftButton, {}, p);
    };
    doubleClic(QPoint(30, 25));
    EXPECT_EQ(journal, (std::vector<std::string>{"lien", "lien double"}));
    journal.clear();
    forme->OnMouseDown = [&](TObject *, TMouseButton, TShiftState etat, int, int) {
        journal.push_back(etat.Contains(ssDouble) ? "double" : "simple");
    };
    doubleClic(QPoint(150, 120));
    EXPECT_EQ(journal, (std::vector<std::string>{"simple", "double"}));
}

// Contrôle graphique d'essai : peint un carré bleu de 2 × 2 en (1, 1).
class Pastille : public TGraphicControl {
  public:
    explicit Pastille(TComponent *o) : TGraphicControl(o) {
        SetControlStyle(ControlStyle() << csOpaque);
        SetBounds(0, 0, 10, 10);
    }
    QColor couleur = Qt::blue;
    int peintures = 0;

  protected:
    void Paint() override {
        ++peintures;
        Canvas()->Brush()->SetColor(DepuisQColor(couleur));
        Canvas()->FillRect(Rect(1, 1, 3, 3));
    }
};

// Opaque : Refresh peint par-dessus ce qui est là sans effacer ; l'exposé du
// parent efface tout le fond mais son Paint laisse le rectangle de côté.
TEST_F(Controles, ControleGraphiqueOpaque) {
    auto *p = new Pastille(forme);
    p->SetParent(forme);
    p->SetBounds(50, 50, 10, 10);
    MontreEtAttend(forme);
    forme->Canvas()->Brush()->SetColor(clGreen);
    forme->Canvas()->FillRect(Rect(40, 40, 70, 70));
    p->Refresh();
    EXPECT_TRUE(Proche(PixelEcran(forme, 51, 51), Qt::blue)) << "à l'écran avant tout message";
    EXPECT_TRUE(Proche(forme->PixelSurface(55, 55), QColor(0, 128, 0))) << "rien d'effacé";
    // Le Paint de la forme remplit tout de rouge, sauf sous la pastille.
    forme->OnPaint = [&](TObject *) {
        forme->Canvas()->Brush()->SetColor(clRed);
        forme->Canvas()->FillRect(Rect(0, 0, 200, 200));
    };
    forme->Refresh();
    EXPECT_TRUE(Proche(forme->PixelSurface(55, 55), Qt::yellow)) << "fond effacé, Paint écarté";
    EXPECT_TRUE(Proche(forme->PixelSurface(45, 45), Qt::red));
    EXPECT_TRUE(Proche(forme->PixelSurface(51, 51), Qt::blue));
    forme->OnPaint = nullptr;

    // Cachée ou sans parent : Refresh ne peint rien.
    p->couleur = Qt::red;
    p->Hide();
    const int avant = p->peintures;
    p->Refresh();
    EXPECT_EQ(p->peintures, avant);
    auto *orpheline = new Pastille(forme);
    orpheline->Refresh();
    EXPECT_EQ(orpheline->peintures, 0);
}

// Refresh peint aussi les contrôles graphiques placés devant, découpés au
// rectangle de celui qu'on rafraîchit.
TEST_F(Controles, RefreshRepeintCeuxQuiSontDevant) {
    auto *dessous = new Pastille(forme);
    dessous->SetParent(forme);
    dessous->SetBounds(50, 50, 10, 10);
    auto *dessus = new Pastille(forme);
    dessus->SetParent(forme);
    dessus->SetBounds(51, 51, 10, 10);
    dessus->couleur = Qt::red;
    MontreEtAttend(forme);
    const int avant = dessus->peintures;
    dessous->Refresh();
    EXPECT_EQ(dessus->peintures, avant + 1);
    EXPECT_TRUE(Proche(forme->PixelSurface(51, 51), Qt::blue));
    EXPECT_TRUE(Proche(forme->PixelSurface(52, 52), Qt::red)) << "celui de devant reste devant";
}

} // namespace
