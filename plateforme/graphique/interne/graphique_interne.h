// Déclarations internes aux graphiques de la couche : ce que les contrôles
// fenêtrés et graphiques donnent à leur canevas. Hors du chemin d'inclusion
// public (seules les sources de la couche le voient).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

// Où un canevas dessine : une image en pixels physiques, une origine et une
// découpe en pixels logiques du canevas, et une suite donnée à chaque dessin
// (rafraîchir l'écran tout de suite, ou rien).
class TCibleDessin {
  public:
    virtual ~TCibleDessin() = default;
    virtual QImage *ImageCible() = 0;              // nullptr : rien à dessiner
    virtual QPoint Origine() const { return {}; }  // du canevas dans l'image
    virtual QRegion Decoupe() const = 0;           // en coordonnées du canevas
    virtual void Touche(const QRect & /*zone*/) {} // zone dessinée, coordonnées du canevas
};

// Rapport de pixels physiques par pixel logique de l'écran principal.
qreal RapportPixelsEcran();
