// Ce que les lecteurs d'écran voient des formes, par l'accessibilité de Qt :
// la fenêtre, un cadre nommé par sa légende ; ses contrôles fenêtrés ; ses
// contrôles graphiques visibles, qui n'ont pas de widget à eux, comme enfants
// de leur parent : étiquette (texte, lien si elle a un OnClick), image,
// bouton (nommé par sa bulle, cliqué par l'action « appuyer »). Une forme peut
// y ajouter une grille qu'elle dessine elle-même, vue comme un tableau.
#pragma once

#include <functional>

#include "systeme.h"

class TControl;
class TForm;

// Grille dessinée par la forme (un damier) : un tableau de cases nommées,
// dont une peut être la case courante (celle du curseur, qui a le focus quand
// la forme elle-même l'a). Lignes et colonnes comptées depuis 0.
struct TGrilleAccessible {
    AnsiString nom;
    TRect zone; // dans la zone cliente de la forme
    int lignes = 0, colonnes = 0;
    std::function<AnsiString(int ligne, int colonne)> nomCase;
    // Action « appuyer » d'une case ; lancée depuis la boucle des messages.
    std::function<void(int ligne, int colonne)> activeCase;
    // La case courante ; faux s'il n'y en a pas.
    std::function<bool(int &ligne, int &colonne)> caseCourante;
};

// Ce qui a changé, dit aux lecteurs d'écran (rien quand aucun n'écoute).
// Les cases dont le nom a changé depuis la dernière fois.
void GrilleAccessibleChangee(TForm *forme);
// Le focus est passé à un autre arrêt de la forme, ou à une autre case.
void FocusAccessibleChange(TForm *forme);
// La légende d'un contrôle graphique.
void TexteAccessibleChange(TControl *controle);

// Description lue après le nom d'un contrôle (« Pions noirs » pour un compteur).
void DefinitDescriptionAccessible(TControl *controle, const AnsiString &description);

// Interne : installe la fabrique des interfaces (à l'initialisation de
// l'application, avant tout widget) ; oublie un contrôle graphique ou la
// grille d'une forme qui disparaissent.
void InstalleAccessibilite();
void OublieAccessible(const void *objet);
