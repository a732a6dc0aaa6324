// Interne à la couche : le clavier des formes et leurs parcours, écrits une
// fois pour le clavier, l'accessibilité et les contrôles.
#pragma once

#include <QObject>
#include <memory>

#include "forme.h"

// Les touches de modification (et les boutons tenus) d'un événement de Qt.
TShiftState EtatTouches(Qt::KeyboardModifiers mods, Qt::MouseButtons boutons = Qt::NoButton);

// La forme qui contient c (c lui-même si c'est une forme) ; nullptr sans forme.
TForm *FormeDe(const TControl *c);

// Appelle f sur chaque forme vivante de l'application, jusqu'à ce qu'elle rende vrai.
template <class F> bool ParcourtFormes(F &&f) {
    if (!Application) return false;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto *forme = dynamic_cast<TForm *>(Application->Components(i));
        if (forme && !forme->ComponentState().Contains(csDestroying) && f(forme)) return true;
    }
    return false;
}

// Branche le clavier sur la zone cliente d'une forme qu'on construit : le
// filtre rendu appartient à la forme.
std::unique_ptr<QObject> BrancheClavier(TForm *forme);
// Filtre de l'application : tout appui de souris range la marque du focus.
// L'objet application le tient et le pose (Initialize).
std::unique_ptr<QObject> FiltreSourisClavier();

// Ce que la couche seule voit d'une forme (membres privés de TForm).
struct AccesForme {
    static void ReconstruitMenu(TForm *f) { f->ReconstruitMenu(); }
    static void AfterConstruction(TForm *f) { f->AfterConstruction(); }
    static bool ToucheRecue(TForm *f, int toucheQt, TShiftState etat, bool repetition) {
        return f->ToucheRecue(toucheQt, etat, repetition);
    }
    static void ZoneFocus(TForm *f, bool a) { f->ZoneFocus(a); }
    static bool ZoneAFocus(const TForm *f) { return f->zoneAFocus_; }
    static void ActualiseMarque(TForm *f) { f->ActualiseMarque(); }
    static const TGrilleAccessible *Grille(const TForm *f) { return f->grille_.get(); }
};
