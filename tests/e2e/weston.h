// Un compositeur Weston à soi, pour le vrai programme sous Wayland : sans
// écran (rien n'y entre, seuls les signaux atteignent le programme) ou dans
// une fenêtre de l'écran X courant (DISPLAY), où xdotool clique et tape.
#pragma once

#include <sys/types.h>

#include <QImage>

#include <string>

#include "xvfb.h"

namespace e2e {

class Weston {
  public:
    enum class Sorte { SansEcran, DansX };
    explicit Weston(Sorte sorte);
    ~Weston();
    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;
    bool Pret() const { return pret_; }
    // Ce qu'il faut au programme pour s'afficher chez lui, par Qt sous Wayland.
    Environnement PourLeJeu() const;

    // DansX : sortie de 1000 × 740 au coin de l'écran X (1024 × 768), fond
    // noir, sans panneau ; les fenêtres y sont placées au hasard. Rend le
    // rectangle de la fenêtre du jeu (cadre de Qt compris) lu sur une capture
    // de l'écran, ou une largeur nulle.
    struct Rectangle {
        int x = 0, y = 0, largeur = 0, hauteur = 0;
    };
    static Rectangle FenetreVisible(const QImage &ecran);

    // Arguments de xdotool qui mènent le pointeur de Weston en (x, y) de
    // l'écran. Weston ne suit le pointeur de X que par déplacements relatifs,
    // bornés à sa sortie : sa position dérive dès qu'un geste la dépasse, ou
    // s'il n'a pas vu le pointeur entrer. Elle n'est exacte qu'à l'entrée dans
    // sa fenêtre X : le geste sort donc par la marge de l'écran, puis y entre
    // (Weston lit les deux dans l'ordre où X les donne).
    static std::string Pointe(int x, int y);

  private:
    pid_t pid_ = -1;
    std::string dossier_;
    bool pret_ = false;
};

} // namespace e2e
