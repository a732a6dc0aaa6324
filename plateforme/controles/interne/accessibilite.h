// Interne à la couche : l'accessibilité vue de ses propres sources (le reste,
// la grille et ce que la fenêtre dit aux lecteurs d'écran, est dans forme.h).
#pragma once

class TControl;

// Installe la fabrique des interfaces (à l'initialisation de l'application,
// avant tout widget).
void InstalleAccessibilite();
// Oublie un contrôle graphique ou la grille d'une forme qui disparaissent.
void OublieAccessible(const void *objet);
// La légende d'un contrôle graphique a changé.
void TexteAccessibleChange(TControl *controle);
