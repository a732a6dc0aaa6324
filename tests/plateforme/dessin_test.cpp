// Surface de la forme et canevas : dessin immédiat hors peinture, exposé par
// OnPaint, mode de fond du texte, ellipse, bitmaps et image tampon.
#include <QApplication>
#include <QPalette>

#include "outils.h"

namespace {

class Dessin : public TestPlateforme {
  protected:
    TForm *forme = nullptr;
    int peintures = 0;

    void SetUp() override {
        TestPlateforme::SetUp();
        forme = new TForm(Application);
        forme->SetClientWidth(200);
        forme->SetClientHeight(150);
        forme->SetColor(clYellow);
        forme->OnPaint = [this](TObject *) {
            ++peintures;
            // Un carré bleu en (10, 10) à chaque peinture.
            forme->Canvas()->Brush()->SetColor(clBlue);
            forme->Canvas()->FillRect(Rect(10, 10, 20, 20));
        };
    }
};

// Hors peinture, le dessin atteint l'écran avant tout traitement de messages
// (ce qui précède une attente active doit se voir pendant elle).
TEST_F(Dessin, HorsPeintureLeDessinEstALEcranAussitot) {
    MontreEtAttend(forme);
    ASSERT_TRUE(Proche(PixelEcran(forme, 60, 60), Qt::yellow));
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(50, 50, 70, 70));
    EXPECT_TRUE(Proche(PixelEcran(forme, 60, 60), Qt::red));
    EXPECT_TRUE(Proche(forme->PixelSurface(60, 60), Qt::red));
    TBitmap b;
    b.Charge(ImageCarre(10, 10, Qt::green, Qt::green, 0));
    forme->Canvas()->Draw(100, 100, &b);
    EXPECT_TRUE(Proche(PixelEcran(forme, 105, 105), Qt::green));
    EXPECT_TRUE(Proche(PixelEcran(forme, 111, 105), Qt::yellow));
}

// Un exposé remplit de la couleur de la forme puis lance OnPaint, dont le
// dessin est à l'écran à la fin de la peinture.
TEST_F(Dessin, UnExposeRemplitPuisLanceOnPaint) {
    MontreEtAttend(forme);
    EXPECT_GE(peintures, 1);
    EXPECT_TRUE(Proche(PixelEcran(forme, 15, 15), Qt::blue));
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(50, 50, 70, 70));
    const int avant = peintures;
    forme->Invalidate();
    EXPECT_EQ(peintures, avant) << "Invalidate ne peint pas tout de suite";
    EXPECT_TRUE(AttendQue([&] { return peintures > avant; }))
        << "la peinture demandée par Invalidate";
    EXPECT_TRUE(Proche(PixelEcran(forme, 60, 60), Qt::yellow))
        << "la zone est effacée à la couleur";
    EXPECT_TRUE(Proche(PixelEcran(forme, 15, 15), Qt::blue));
}

TEST_F(Dessin, RefreshRepeintTouteDeSuite) {
    MontreEtAttend(forme);
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(0, 0, 200, 150));
    const int avant = peintures;
    forme->Refresh();
    EXPECT_EQ(peintures, avant + 1);
    EXPECT_TRUE(Proche(PixelEcran(forme, 15, 15), Qt::blue));
    EXPECT_TRUE(Proche(PixelEcran(forme, 100, 100), Qt::yellow));
}

TEST_F(Dessin, UneFormeCacheeGardeSonDessinDansLaSurface) {
    forme->Canvas()->Brush()->SetColor(clRed);
    forme->Canvas()->FillRect(Rect(0, 0, 5, 5));
    EXPECT_TRUE(Proche(forme->PixelSurface(2, 2), Qt::red));
    EXPECT_EQ(peintures, 0);
}

// Fond du texte : opaque à la brosse par défaut ; SetBkMode(TRANSPARENT) sur
// le contexte le rend transparent jusqu'à ce que la brosse change.
TEST_F(Dessin, ModeDeFondDuTexte) {
    TCanvas *c = forme->Canvas();
    c->Brush()->SetColor(clYellow);
    c->FillRect(Rect(0, 0, 200, 150));
    c->Font()->SetColor(clBlack);
    c->Font()->SetHeight(-11);
    auto fondApresTexte = [&](int x) {
        c->TextOut(x, 40, "A");
        // Coin haut gauche de la cellule : jamais couvert par la lettre.
        return forme->PixelSurface(x, 40);
    };
    c->Brush()->SetColor(clWhite);
    EXPECT_TRUE(Proche(fondApresTexte(10), Qt::white)) << "opaque : fond de la brosse";
    EXPECT_EQ(SetBkMode(c->Handle(), TRANSPARENT), OPAQUE);
    EXPECT_TRUE(Proche(fondApresTexte(40), Qt::yellow)) << "transparent : fond intact";
    // Sans changement de brosse, le mode reste transparent.
    c->Font()->SetColor(clRed);
    EXPECT_TRUE(Proche(fondApresTexte(70), Qt::yellow));
    c->Brush()->SetColor(clWhite);
    EXPECT_TRUE(Proche(fondApresTexte(100), Qt::white)) << "brosse resélectionnée : opaque";
}

TEST_F(Dessin, UnTexteTransparentRedessineSurLuiMemeNeChangePas) {
    TCanvas *c = forme->Canvas();
    c->Brush()->SetColor(clYellow);
    c->FillRect(Rect(0, 0, 200, 150));
    SetBkMode(c->Handle(), TRANSPARENT);
    c->TextOut(20, 20, "ABC");
    const QImage une = forme->Surface().copy(20, 20, 40, 15);
    c->TextOut(20, 20, "ABC");
    EXPECT_EQ(forme->Surface().copy(20, 20, 40, 15), une);
    EXPECT_NE(une, ImageCarre(40, 15, Qt::yellow, Qt::yellow, 0).convertToFormat(une.format()))
        << "le texte doit avoir été dessiné";
}

// Ellipse : rectangle englobant dont le bord droit et le bas sont exclus.
TEST_F(Dessin, EllipseDansSonRectangleEnglobant) {
    TCanvas *c = forme->Canvas();
    c->Brush()->SetColor(clRed);
    c->Pen()->SetColor(clRed);
    c->Ellipse(40, 75, 45, 80);
    struct Cas {
        int x, y;
        bool rouge;
    } cas[] = {{42, 77, true},  {40, 77, true},  {44, 77, true},  {42, 75, true}, {42, 79, true},
               {45, 77, false}, {39, 77, false}, {42, 80, false}, {42, 74, false}};
    for (const Cas &k : cas)
        EXPECT_EQ(Proche(forme->PixelSurface(k.x, k.y), Qt::red), k.rouge) << k.x << "," << k.y;
}

// Image tampon : possédée, sans parent ; son canevas crée un bitmap de sa
// taille au premier usage et le garde d'un dessin à l'autre.
TEST_F(Dessin, ImageTamponSansParent) {
    auto *tampon = new TImage(forme);
    tampon->SetHeight(36);
    tampon->SetWidth(24);
    EXPECT_TRUE(tampon->Picture()->Empty());
    TCanvas *c = tampon->Canvas();
    EXPECT_EQ(tampon->Picture()->Width(), 24);
    EXPECT_EQ(tampon->Picture()->Height(), 36);
    TBitmap vert;
    vert.Charge(ImageCarre(12, 12, Qt::green, Qt::green, 0));
    c->Draw(12, 24, &vert);
    c->Draw(0, 0, &vert);
    TBitmap *b = tampon->Picture()->Bitmap();
    EXPECT_TRUE(Proche(b->Pixel(15, 30), Qt::green));
    EXPECT_TRUE(Proche(b->Pixel(5, 5), Qt::green));
    EXPECT_FALSE(Proche(b->Pixel(15, 5), Qt::green));
    forme->Canvas()->Draw(20, 55, b);
    EXPECT_TRUE(Proche(forme->PixelSurface(20 + 15, 55 + 30), Qt::green));
    EXPECT_TRUE(Proche(forme->PixelSurface(20 + 15, 55 + 5), Qt::white));
}

TEST_F(Dessin, LesCouleursNommeesSontCellesDeLaTable) {
    const std::pair<TColor, QColor> cas[] = {
        {clBlack, QColor(0, 0, 0)},
        {clWhite, QColor(255, 255, 255)},
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clSilver, QColor(192, 192, 192)},
        {clGray, QColor(128, 128, 128)},
        {clOlive, QColor(128, 128, 0)},
        {static_cast<TColor>(0x65B963), QColor(0x63, 0xB9, 0x65)},
    };
    for (const auto &[c, q] : cas)
        EXPECT_EQ(VersQColor(c), q) << NomCouleur(c);
    // Les couleurs système sont celles d'un bureau clair, même sous un thème sombre.
    const QPalette ancienne = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(53, 53, 53)));
    EXPECT_EQ(VersQColor(clBtnFace), QColor(239, 239, 239));
    EXPECT_EQ(VersQColor(clWindowText), QColor(0, 0, 0));
    QApplication::setPalette(ancienne);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
}

} // namespace
