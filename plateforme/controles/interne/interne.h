// Déclarations internes à la couche plateforme : hors du chemin d'inclusion
// public (seules les sources de la couche le voient).
#pragma once

#include <QRect>
#include <Qt>

#include "composant_interne.h"
#include "graphique_interne.h"
#include "messages.h"

// Boîte modale commune à ShowMessage et ShowException (crochet compris).
void MontreBoite(TSorteBoite sorte, const AnsiString &texte);
// Forme Qt d'un curseur.
Qt::CursorShape FormeCurseur(TCursor curseur);
// Nombre de peintures de surfaces en cours (pas de repeinte synchrone alors).
extern int gPeinturesEnCours;
// Vrai pendant une capture : les peintures ne font que recopier les surfaces.
extern bool gCaptureEnCours;

inline QRect VersQRect(const TRect &r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
