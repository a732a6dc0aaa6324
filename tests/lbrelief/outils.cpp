/*
 * Builds the picture a label is expected to give, using QPainter alone, and compares it with what
 * the label painted on its parent form. A list of traces, each an offset and a colour, is painted
 * in order over a plain background to make the reference, while the fixture crops the label's area
 * out of the form's surface at the same pixel ratio. Pixel tests ignore alpha, and the fixture's
 * helpers need the form and label that SetUp creates.
 */
#include "outils.h"

#include <QFontMetrics>
#include <QPainter>

// La suite entière partage l'objet application (et la QApplication qu'il crée).
namespace {
class ApplicationEssai : public ::testing::Environment {
  public:
    void SetUp() override { Application->Initialize(); }
    // Comme le programme : tout est libéré avant la sortie de main.
    void TearDown() override { LibereApplication(); }
};
// GoogleTest takes ownership of the environment, so nothing deletes it here; the variable exists
// only to make the registration run before main.
[[maybe_unused]] ::testing::Environment *const gApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEssai);
} // namespace

// Order matters: later traces cover earlier ones, so the text at (1, 1) comes last and stays
// whole.
std::vector<Trace> TracesAttendues(EnumRelief style, TColor haut, TColor bas, TColor texte) {
    if (style == relief)
        return {{0, 0, haut}, {0, 1, haut}, {2, 2, bas}, {2, 1, bas}, {1, 1, texte}};
    return {{0, 0, bas}, {0, 1, bas}, {2, 2, haut}, {2, 1, bas}, {1, 1, texte}};
}

QFont PoliceReference(const char *famille, int pixels, bool gras, bool italique) {
    QFont f;
    f.setFamilies({QString::fromUtf8(famille)});
    // Size in pixels, not points: at 96 dpi, 12 points make 16 pixels and 10 points make 13.
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setItalic(italique);
    // Texte net, sans lissage, comme le canevas le dessine.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

static QColor EnQColor(TColor c) {
    // Red sits in the low byte, the reverse of QRgb: 0xFF0000 gives (0, 0, 255), blue.
    const auto v = static_cast<std::uint32_t>(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QImage Reference(const QFont &police, const AnsiString &texte, const std::vector<Trace> &traces,
                 TColor fond, QSize taille, qreal rapport) {
    QImage image(QSize(qRound(taille.width() * rapport), qRound(taille.height() * rapport)),
                 QImage::Format_RGB32);
    // Lets the painter work in logical units: 120 by 16 at ratio 1.5 is a 180 by 24 image, yet
    // offsets stay unscaled.
    image.setDevicePixelRatio(rapport);
    image.fill(EnQColor(fond));
    QPainter p(&image);
    p.setFont(police);
    // drawText places the baseline, so the ascent is added to make a trace's y the top of the
    // text.
    const int ascendante = QFontMetrics(police).ascent();
    for (const Trace &t : traces) {
        p.setPen(EnQColor(t.couleur));
        p.drawText(QPoint(t.x, t.y + ascendante), QString::fromStdString(texte));
    }
    return image;
}

Nuage PixelsDeCouleur(const QImage &image, TColor couleur) {
    const QRgb cherchee = EnQColor(couleur).rgb();
    Nuage n;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (cherchee & 0xFFFFFF)) {
                ++n.n;
                n.x += x;
                n.y += y;
            }
    // With no matching pixel, the division is skipped and n stays 0.
    if (n.n) {
        n.x /= n.n;
        n.y /= n.n;
    }
    return n;
}

// Negative means left of or above the text: on a row with the colour at columns 3 and 5 and the
// text at 6 and 8, the gap is 4 - 7 = -3.
Decalage DecalageDe(const QImage &image, TColor couleur, TColor texte) {
    const QRgb c = EnQColor(couleur).rgb() & 0xFFFFFF;
    const QRgb t = EnQColor(texte).rgb() & 0xFFFFFF;
    // Moyenne, sur les lignes (colonnes) où les deux couleurs sont, de l'écart
    // entre leurs abscisses (ordonnées) moyennes.
    auto ecart = [&](int lignes, int colonnes, auto pixel) {
        double somme = 0;
        int n = 0;
        for (int i = 0; i < lignes; ++i) {
            double sc = 0, st = 0;
            int nc = 0, nt = 0;
            for (int j = 0; j < colonnes; ++j) {
                const QRgb v = pixel(i, j) & 0xFFFFFF;
                if (v == c) sc += j, ++nc;
                if (v == t) st += j, ++nt;
            }
            if (nc && nt) {
                somme += sc / nc - st / nt;
                ++n;
            }
        }
        // Zero also comes back when no line holds both colours, so callers check first that both
        // are present.
        return n ? somme / n : 0.0;
    };
    Decalage d;
    d.dx = ecart(image.height(), image.width(), [&](int y, int x) { return image.pixel(x, y); });
    d.dy = ecart(image.width(), image.height(), [&](int x, int y) { return image.pixel(x, y); });
    return d;
}

int PixelsDifferents(const QImage &a, const QImage &b) {
    // Differing sizes count every pixel of both images, which also keeps the loop within bounds.
    if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++n;
    return n;
}

void FormeEtiquette::SetUp() {
    forme = new TForm(Application);
    forme->SetClientWidth(200);
    forme->SetClientHeight(60);
    forme->SetColor(Fond);
    forme->Show();
    etiquette = new TLabelCompte(forme);
    etiquette->SetLeft(Gauche);
    etiquette->SetTop(Haut);
    etiquette->SetParent(forme);
    TraiteAttente();
    // Paints caused by the setup are processed first, so tests count from zero.
    etiquette->peintures = 0;
}

void FormeEtiquette::TearDown() {
    // The label was created with the form as owner, so it is not deleted separately.
    delete forme;
}

void FormeEtiquette::TraiteAttente() {
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

void FormeEtiquette::PeintFond(TColor couleur) {
    TCanvas *c = forme->Canvas();
    c->Brush()->SetColor(couleur);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(etiquette->BoundsRect());
}

qreal FormeEtiquette::Rapport() const {
    return forme->Surface().devicePixelRatio();
}

QImage FormeEtiquette::ImageEtiquette() const {
    const qreal r = Rapport();
    // Width and height are rounded as in Reference, so both images have equal sizes.
    const QRect zone(qRound(Gauche * r), qRound(Haut * r), qRound(etiquette->Width() * r),
                     qRound(etiquette->Height() * r));
    QImage image = forme->Surface().copy(zone).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(r);
    return image;
}

QImage FormeEtiquette::ReferenceEtiquette(const QFont &police, const AnsiString &texte,
                                          const std::vector<Trace> &traces) const {
    return Reference(police, texte, traces, Fond, QSize(etiquette->Width(), etiquette->Height()),
                     Rapport());
}
