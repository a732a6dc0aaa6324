// Outils communs des tests de l'étiquette : une forme qui l'accueille, une
// étiquette qui compte ses peintures, et un rendu de référence fait
// directement avec QPainter pour comparer les pixels.
#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <vector>

#include "Lbrelief.h"

// Étiquette qui compte les appels de Paint.
class TLabelCompte : public TLabelRelief {
  public:
    using TLabelRelief::TLabelRelief;
    int peintures = 0;
    void Paint() override {
        ++peintures;
        TLabelRelief::Paint();
    }
};

// Un tracé du texte : coin haut gauche dans l'étiquette, et couleur.
struct Trace {
    int x;
    int y;
    TColor couleur;
};

// Les cinq tracés attendus pour un style : copies de reflet et d'ombre, puis
// le texte lui-même en (1, 1).
std::vector<Trace> TracesAttendues(EnumRelief style, TColor haut, TColor bas, TColor texte);

// Police Qt de référence, construite sans passer par la couche.
QFont PoliceReference(const char *famille, int pixels, bool gras, bool italique);

// Texte tracé par QPainter (coin haut gauche de la cellule = ligne de base
// moins l'ascendante) sur un fond uni, à la taille et au rapport de pixels donnés.
QImage Reference(const QFont &police, const AnsiString &texte, const std::vector<Trace> &traces,
                 TColor fond, QSize taille, qreal rapport);

// Pixels d'une couleur exacte : nombre et centre de gravité (pixels physiques).
struct Nuage {
    int n = 0;
    double x = 0;
    double y = 0;
};
Nuage PixelsDeCouleur(const QImage &image, TColor couleur);

// Où une couleur se trouve par rapport à celle du texte : écart moyen en x
// mesuré ligne par ligne, en y colonne par colonne (l'italique penche les
// lettres : un centre de gravité global ne dirait rien en x).
struct Decalage {
    double dx = 0;
    double dy = 0;
};
Decalage DecalageDe(const QImage &image, TColor couleur, TColor texte);

// Nombre de pixels où deux images de même taille diffèrent.
int PixelsDifferents(const QImage &a, const QImage &b);

// Une forme visible, de couleur bleu marine, avec une étiquette posée dessus.
class FormeEtiquette : public ::testing::Test {
  protected:
    static constexpr int Gauche = 30;
    static constexpr int Haut = 20;
    static constexpr TColor Fond = clNavy;

    void SetUp() override;
    void TearDown() override;

    // Laisse passer les peintures en attente (affichage de la forme…).
    void TraiteAttente();
    // Remplit le rectangle de l'étiquette d'une couleur, par le canevas de la forme.
    void PeintFond(TColor couleur);
    // Ce qu'il y a sous l'étiquette sur la surface de la forme (pixels physiques).
    QImage ImageEtiquette() const;
    qreal Rapport() const;
    QImage ReferenceEtiquette(const QFont &police, const AnsiString &texte,
                              const std::vector<Trace> &traces) const;

    TForm *forme = nullptr;
    TLabelCompte *etiquette = nullptr;
};
