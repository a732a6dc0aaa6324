/*
 * Gives the platform tests one application object for the whole run, hooks that record boxes and
 * opened addresses, a form read from text, and helpers to make images and read pixels. The global
 * environment initialises Application before the first test and releases it after the last. Around
 * each test, SetUp installs the hooks and TearDown removes them and destroys what Application
 * owns. FormeEssai reads its description in its constructor, using the names given by
 * DeclareChamps. MontreEtAttend comes before PixelEcran, which reads what the screen shows.
 */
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
// Registered during static initialisation, hence before RUN_ALL_TESTS. GoogleTest owns the
// environment and deletes it, so nothing else may.
[[maybe_unused]] ::testing::Environment *const gApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEssai);
} // namespace

void TestPlateforme::SetUp() {
    // The hooks capture this, so they must not outlive the fixture; TearDown removes them.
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
    // Goes first, since the test's hook may refer to locals that are already gone and events are
    // still processed below. The box hook goes near the end, so a box shown during destruction is
    // still recorded.
    Application->OnMessage = nullptr;
    Application->DestroyComponents();
    Screen->SetCursor(crDefault);
    QCoreApplication::processEvents();
    DefinitCrochetBoite(nullptr);
    DefinitCrochetOuverture(nullptr);
}

FormeEssai::FormeEssai(TComponent *o, const AnsiString &description) : TForm(o) {
    // Loaded here and not in the base constructor: the fields have been set to null by now, and
    // virtual calls reach this class's DeclareChamps.
    ChargeDescriptionTexte(description);
}

void FormeEssai::Quitter1Click(TObject *Sender) {
    journal.push_back("Quitter1Click " + static_cast<TComponent *>(Sender)->Name());
}

void FormeEssai::Label1Click(TObject *) {
    journal.push_back("Label1Click");
}

void FormeEssai::FormMouseDown(TObject *, TMouseButton, TShiftState, int X, int Y) {
    journal.push_back("FormMouseDown " + std::to_string(X) + "," + std::to_string(Y));
}

// A new field or handler needs its line here. An undeclared handler makes the reading fail, while
// a component without a field can still be found by name.
void FormeEssai::DeclareChamps(TChampsForme &c) {
    VCL_COMPOSANT(c, Panel1);
    VCL_COMPOSANT(c, Label1);
    VCL_COMPOSANT(c, Image1);
    VCL_COMPOSANT(c, SBt);
    VCL_COMPOSANT(c, MainMenu1);
    VCL_COMPOSANT(c, Fichier1);
    VCL_COMPOSANT(c, Quitter1);
    VCL_GESTIONNAIRE(c, FormeEssai, Quitter1Click);
    VCL_GESTIONNAIRE(c, FormeEssai, Label1Click);
    VCL_GESTIONNAIRE(c, FormeEssai, FormMouseDown);
}

void MontreEtAttend(TForm *forme) {
    forme->Show();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forme->Fenetre()));
    QCoreApplication::processEvents();
}

QColor PixelEcran(TForm *forme, int x, int y) {
    QWidget *fenetre = forme->Fenetre();
    const QPoint origine = forme->Widget()->mapTo(fenetre, QPoint(0, 0));
    const QImage ecran = fenetre->screen()->grabWindow(fenetre->winId()).toImage();
    // The capture is in physical pixels: with a ratio of 1.5 and an origin at (0, 20), point (10,
    // 10) is read at (15, 45).
    const qreal r = ecran.devicePixelRatio();
    const QPoint p(static_cast<int>((origine.x() + x) * r),
                   static_cast<int>((origine.y() + y) * r));
    // An invalid colour marks a point outside the capture; its components read 0, like black.
    if (!ecran.rect().contains(p)) return QColor();
    return ecran.pixelColor(p);
}

// The bound is inclusive, and alpha is not compared.
bool Proche(const QColor &a, const QColor &b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

AnsiString EnregistreImage(const QImage &image, const QString &nom) {
    // The folder lasts until the program ends; saving under the same name again replaces the
    // earlier file.
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(nom);
    image.save(chemin);
    return chemin.toStdString();
}

QImage ImageCarre(int w, int h, QColor fond, QColor centre, int cote) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fond);
    // Half-open bounds centre the square: 10 in 20 covers pixels 5 to 14. cote must not exceed w
    // or h.
    for (int y = (h - cote) / 2; y < (h + cote) / 2; ++y)
        for (int x = (w - cote) / 2; x < (w + cote) / 2; ++x)
            image.setPixelColor(x, y, centre);
    return image;
}
