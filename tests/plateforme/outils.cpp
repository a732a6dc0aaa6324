#include "outils.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// La suite entière partage l'objet application (et la QApplication qu'il crée).
namespace {
class ApplicationEssai : public ::testing::Environment {
  public:
    void SetUp() override {
#ifdef TAVILO_ECHELLE_ECRAN
        qputenv("QT_SCALE_FACTOR", QByteArray::number(TAVILO_ECHELLE_ECRAN));
#endif
        Application->Initialize();
    }
    // Comme le programme : tout est libéré avant la sortie de main.
    void TearDown() override {
        LibereApplication();
    }
};
[[maybe_unused]] ::testing::Environment *const gApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEssai);
} // namespace

void TestPlateforme::SetUp() {
    DefinitCrochetBoite(
        [this](TSorteBoite sorte, const AnsiString &titre, const AnsiString &texte) {
            boites.push_back({sorte, titre, texte});
        });
    DefinitCrochetOuverture([this](const AnsiString &verbe, const AnsiString &fichier) {
        ouvertures.emplace_back(verbe, fichier);
        return true;
    });
}

void TestPlateforme::TearDown() {
    Application->OnMessage = nullptr;
    Application->DestroyComponents();
    Screen->SetCursor(crDefault);
    QCoreApplication::processEvents();
    DefinitCrochetBoite(nullptr);
    DefinitCrochetOuverture(nullptr);
}

void MontreEtAttend(TForm *forme) {
    forme->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forme->Fenetre()));
    QCoreApplication::processEvents();
}

QColor PixelEcran(TForm *forme, int x, int y) {
    QWidget *fenetre = forme->Fenetre();
    const QPoint origine = forme->Widget()->mapTo(fenetre, QPoint(0, 0));
    const QImage ecran = fenetre->screen()->grabWindow(fenetre->winId()).toImage();
    const qreal r = ecran.devicePixelRatio();
    const QPoint p(static_cast<int>((origine.x() + x) * r),
                   static_cast<int>((origine.y() + y) * r));
    if (!ecran.rect().contains(p)) return QColor();
    return ecran.pixelColor(p);
}

bool Proche(const QColor &a, const QColor &b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

AnsiString EnregistreImage(const QImage &image, const QString &nom) {
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nom);
    image.save(chemin);
    return chemin.toStdString();
}

QImage ImageCarre(int w, int h, QColor fond, QColor centre, int cote) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fond);
    for (int y = (h - cote) / 2; y < (h + cote) / 2; ++y)
        for (int x = (w - cote) / 2; x < (w + cote) / 2; ++x)
            image.setPixelColor(x, y, centre);
    return image;
}
