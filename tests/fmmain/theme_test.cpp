// Sous un thème de bureau sombre, la fenêtre garde les couleurs de sa
// description : chaque texte reste aussi lisible que sur un bureau clair
// (contraste WCAG d'au moins 4,5:1 entre le texte et son fond).
#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "fenetre.h"

using namespace fenetre;

namespace {

double Luminance(const QColor &c) {
    const auto lineaire = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.red()) + 0.7152 * lineaire(c.green()) + 0.0722 * lineaire(c.blue());
}

double Contraste(const QColor &a, const QColor &b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contraste du texte d'une zone de la fenêtre telle qu'elle est vue : le fond
// est la couleur la plus fréquente, le texte celle qui s'en distingue le plus
// (la police est dessinée sans lissage). 1 quand la zone n'a qu'une couleur.
double ContrasteTexte(const QImage &image, const QRect &zone) {
    QHash<QRgb, int> compte;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            ++compte[image.pixel(x, y)];
    QRgb fond = 0;
    int plus = -1;
    for (auto it = compte.cbegin(); it != compte.cend(); ++it)
        if (it.value() > plus) plus = it.value(), fond = it.key();
    double meilleur = 1.0;
    for (auto it = compte.cbegin(); it != compte.cend(); ++it)
        meilleur = std::max(meilleur, Contraste(QColor(it.key()), QColor(fond)));
    return meilleur;
}

struct Texte {
    const char *nom;
    QRect zone;
};

// La zone cliente avec ses panneaux, comme l'écran la montre, sous la palette
// de bureau donnée (la ligne de jeu montre une variante) ; et où sont ses textes.
QImage VueSous(const QPalette &palette, std::vector<Texte> &textes) {
    Application->Initialize();
    const QPalette ancienne = QApplication::palette();
    QApplication::setPalette(palette);
    Enregistreur enr;
    TForm1 *f = Cree();
    Montre();
    f->LblVariante->SetCaption("D3 C3 C4 E3 F4 C5 F3");
    Traite();
    const QImage vue = f->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    textes = {
        {"crédit", QRect(f->Label5->Left(), f->Panel2->Top() + f->Label5->Top(), f->Label5->Width(),
                         f->Label5->Height())},
        {"ligne de jeu", QRect(f->LblVariante->Left(), f->LblVariante->Top(),
                               f->LblVariante->Width(), f->LblVariante->Height())},
        {"lettre A", QRect(LETTRE_X - 1, LETTRE_Y, 12, 14)},
    };
    Libere();
    QApplication::setPalette(ancienne);
    return vue;
}

} // namespace

// Bureau clair (celui des autres tests), sombre, à fort contraste : la même
// fenêtre au pixel près, et ses textes lisibles.
TEST(Theme, FenetreIdentiqueSousToutePalette) {
    Application->Initialize();
    struct Cas {
        const char *nom;
        QPalette palette;
    };
    const Cas cas[] = {
        {"clair", QApplication::palette()},
        {"sombre", QPalette(QColor(53, 53, 53))},
        {"fort contraste", QPalette(Qt::black)},
    };
    QImage reference;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Texte> textes;
        const QImage vue = VueSous(c.palette, textes);
        for (const Texte &t : textes) {
            const double contraste = ContrasteTexte(vue, t.zone);
            ::testing::Test::RecordProperty(std::string(c.nom) + " " + t.nom,
                                            std::to_string(contraste));
            EXPECT_GE(contraste, 4.5) << t.nom;
        }
        if (reference.isNull())
            reference = vue;
        else
            EXPECT_TRUE(vue == reference) << "la fenêtre change avec la palette du bureau";
    }
}
