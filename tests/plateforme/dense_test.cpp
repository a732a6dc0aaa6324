// Écran dense (rapport 2) : la mise en page reste en pixels logiques, la
// surface et les images suivent le rapport de pixels, sans flou.
#include <QApplication>
#include <QWidget>

#include "outils.h"

namespace {

using Dense = TestPlateforme;

TEST_F(Dense, LaFormeGardeSaTailleLogiqueEtDessineAuDouble) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    auto *f = new TForm(Application);
    f->SetClientWidth(407);
    f->SetClientHeight(467);
    MontreEtAttend(f);
    EXPECT_EQ(f->Widget()->size(), QSize(407, 467));
    const QImage surface = f->Surface();
    EXPECT_EQ(surface.size(), QSize(814, 934));
    EXPECT_EQ(surface.devicePixelRatio(), 2.0);

    // Un pixel logique couvre 2 × 2 pixels physiques, pas davantage.
    f->Canvas()->Brush()->SetColor(clRed);
    f->Canvas()->FillRect(Rect(10, 10, 11, 11));
    const QImage apres = f->Surface();
    for (const QPoint p : {QPoint(20, 20), QPoint(21, 21)})
        EXPECT_EQ(apres.pixelColor(p), QColor(Qt::red));
    EXPECT_NE(apres.pixelColor(22, 22), QColor(Qt::red));
    EXPECT_NE(apres.pixelColor(19, 19), QColor(Qt::red));
}

// Une image qui a sa variante « @2x » se dessine avec ses pixels physiques.
TEST_F(Dense, LaVarianteDenseDUneImageEstDessineeSansAgrandissement) {
    QImage simple(10, 10, QImage::Format_RGB32);
    simple.fill(Qt::green);
    QImage dense(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            dense.setPixelColor(x, y, x % 2 ? Qt::blue : Qt::green);
    const AnsiString chemin = EnregistreImage(simple, "carre.png");
    EnregistreImage(dense, "carre@2x.png");

    auto *f = new TForm(Application);
    auto *image = new TImage(f);
    image->Picture()->LoadFromFile(chemin);
    EXPECT_EQ(image->Picture()->Width(), 10) << "taille logique";
    f->Canvas()->Draw(4, 4, image->Picture()->Bitmap());
    const QImage s = f->Surface();
    EXPECT_EQ(s.pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(s.pixelColor(9, 8), QColor(Qt::blue));
    EXPECT_EQ(s.pixelColor(10, 8), QColor(Qt::green));

    // L'image tampon est, elle aussi, au rapport de l'écran.
    auto *tampon = new TImage(f);
    tampon->SetWidth(368);
    tampon->SetHeight(368);
    tampon->Canvas()->Draw(0, 0, image->Picture()->Bitmap());
    EXPECT_EQ(tampon->Picture()->Bitmap()->Image().size(), QSize(736, 736));
    EXPECT_EQ(tampon->Picture()->Bitmap()->Image().pixelColor(1, 0), QColor(Qt::blue));
}

} // namespace
