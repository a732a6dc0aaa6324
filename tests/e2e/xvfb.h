// Le vrai programme sur un serveur X virtuel à soi : lancement, entrées par
// xdotool, fenêtres visibles, captures, fin et rapport des sanitizers. Les
// tests attendent ce qu'ils veulent voir (une fenêtre, des pixels, une fin),
// chaque fois avec une borne, plutôt qu'un temps fixé d'avance.
#pragma once

#include <sys/types.h>

#include <QImage>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometrie.h"

namespace e2e {

using namespace std::chrono_literals;

// Sortie standard d'une commande du shell.
std::string sortie(const std::string &cmd);
// xdotool avec ces arguments (sur l'écran de DISPLAY).
void xdotool(const std::string &args);
// Attend que la condition soit vraie, au plus le délai.
bool attend(const std::function<bool()> &condition, std::chrono::milliseconds delai);

// Dossier temporaire d'un test, sous testing::TempDir() : captures, sortie
// d'erreur du programme. Effacé après un test réussi ; gardé après un échec,
// et son chemin écrit, pour y regarder.
class DossierEssai {
  public:
    explicit DossierEssai(const std::string &prefixe);
    ~DossierEssai();
    DossierEssai(const DossierEssai &) = delete;
    DossierEssai &operator=(const DossierEssai &) = delete;
    const std::string &Chemin() const { return chemin_; }

  private:
    std::string chemin_;
};

// Capture de l'écran entier (fenetre « root ») ou d'une fenêtre, écrite dans
// le dossier donné ; image nulle si import échoue.
QImage Capture(const std::string &dossier, const std::string &fenetre = "root");

// Le damier lu au centre de chaque case, depuis le coin (x0, y0) de l'image,
// au format de TMoteur::pose_position (« - », « X », « O », « ? » sinon).
bool Vert(QRgb p);
std::string LitDamier(const QImage &img, int x0, int y0);

struct Rectangle {
    int x = 0, y = 0, largeur = 0, hauteur = 0;
};

// La place d'un composant, lue dans la description de la forme du programme
// (fmmain/TFORM1.txt) : dans la zone cliente, ses parents comptés ; pour la
// forme elle-même, sa zone cliente. Rien si le nom n'y est pas.
std::optional<Rectangle> PlaceDansLaForme(const std::string &nom);
// Hauteur de la zone cliente de la forme, sous la barre de menus.
int HauteurClient();

// Titres de la barre de menus, dans l'ordre.
enum class Menu { Fichier, Niveau };

// Un Xvfb au numéro libre qu'il choisit lui-même (-displayfd), sans
// gestionnaire de fenêtres tant qu'on ne lui en donne pas ; DISPLAY le désigne.
class Ecran {
  public:
    Ecran();
    ~Ecran();
    Ecran(const Ecran &) = delete;
    Ecran &operator=(const Ecran &) = delete;
    bool Pret() const { return !nom_.empty(); }
    const std::string &Nom() const { return nom_; }
    // Lance ou arrête openbox.
    void Gestionnaire(bool avec);
    bool AvecGestionnaire() const { return openbox_ > 0; }

  private:
    pid_t xvfb_ = -1, openbox_ = -1;
    std::string nom_;
};

// Variables posées dans l'environnement du programme (nom, valeur).
using Environnement = std::vector<std::pair<std::string, std::string>>;

// Le programme tavilo lancé sur l'écran (sur X11, sauf si l'environnement
// donné choisit une autre plateforme de Qt) : celui de cette construction ou,
// si TAVILO_LANCEUR nomme un programme, celui-ci à sa place (ainsi
// outils/windows_jeu.sh fait passer ces tests à tavilo.exe sous Wine). Sa sortie d'erreur va dans
// un fichier (rapports des sanitizers) ; un faux xdg-open, premier dans PATH, note les adresses que
// le programme demande d'ouvrir au lieu de les ouvrir. Un autre programme d'essai se lance de même,
// avec ses arguments.
class Jeu {
  public:
    explicit Jeu(const std::string &dossier, const Environnement &environnement = {},
                 const std::vector<std::string> &commande = {});
    ~Jeu();
    Jeu(const Jeu &) = delete;
    Jeu &operator=(const Jeu &) = delete;

    // Attend la fenêtre principale, lit sa géométrie, puis attend qu'elle
    // soit dessinée : les titres de sa barre de menus se lisent à l'écran.
    bool AttendFenetre();
    // Clic (bouton 1 gauche, 2 milieu, 3 droit) ou survol, en coordonnées de
    // la zone cliente (sous la barre de menus) ; y < 0 tombe dans la barre.
    void Clique(int x, int y, int bouton = 1);
    void Survole(int x, int y);
    void CliqueMenu(int x) { Clique(x, -HauteurBarre() / 2); }
    // Clic sur un titre, à la place où il se lit sur l'écran.
    void CliqueMenu(Menu menu) { CliqueMenu(titres_.at(static_cast<std::size_t>(menu))); }
    // Clic sur l'article rang (à partir de 0) du menu ouvert, qui en a nombre
    // de même hauteur, d'après la place du menu à l'écran ; faux sans menu ouvert.
    bool CliqueArticle(int rang, int nombre);
    // « Quitter », deuxième des deux articles de « Fichier » (menu ouvert).
    bool CliqueQuitter() { return CliqueArticle(1, 2); }
    // Capture de la fenêtre (barre de menus comprise) dans le dossier du jeu.
    QImage Capture() const { return e2e::Capture(dossier_, fenetre_); }
    // Le damier tel que la fenêtre le montre.
    std::string Damier() const;
    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }
    int HauteurBarre() const { return hauteur_ - HauteurClient(); }

    // Fenêtres visibles du programme autres que la principale : surgissantes
    // (menus, bulles) ou non (boîtes).
    int Fenetres(bool surgissantes) const;
    int Surgissantes() const { return Fenetres(true); }
    int Boites() const { return Fenetres(false); }
    // Place à l'écran de la fenêtre surgissante la plus haute (un menu ouvert
    // sous la barre, plutôt que son sous-menu ou une bulle).
    std::optional<Rectangle> Surgissante() const;

    // Envoie un signal au programme ; Intercepte : le programme a-t-il posé
    // son gestionnaire de ce signal (SigCgt de /proc) ?
    void Signale(int signal) const;
    bool Intercepte(int signal) const;
    // Temps de processeur pris par le programme jusqu'ici (/proc).
    std::chrono::milliseconds TempsProcesseur() const;
    // Le programme est-il fini ? Rend son statut (waitpid) une fois fini.
    std::optional<int> Fini();
    std::optional<int> AttendFin(std::chrono::milliseconds delai);
    // Lignes des rapports des sanitizers dans sa sortie d'erreur.
    std::string RapportSanitizer() const;
    std::string Erreurs() const;
    // Adresses passées à xdg-open.
    std::string AdressesOuvertes() const;

  private:
    std::string dossier_, erreurs_, adresses_;
    pid_t pid_ = -1;
    std::optional<int> statut_;
    std::string fenetre_;
    std::string classe_ = "tavilo"; // WM_CLASS de la fenêtre principale, en motif
    int largeur_ = 0, hauteur_ = 0;
    std::vector<int> titres_; // abscisses du milieu des titres des menus
};

// « 0 » pour une sortie normale de code 0, sinon ce qui s'est passé.
std::string DecritStatut(std::optional<int> statut);

// Places calculées pour une police : préférer CliqueMenu(Menu) et
// CliqueQuitter, qui lisent l'écran.
constexpr int MENU_FICHIER = 29, MENU_NIVEAU = 84;
constexpr int QUITTER_X = 52, QUITTER_Y = 32; // « Quitter », menu « Fichier » ouvert
// Zone cliente, disposée au pixel par la forme : le bouton « passer » et le
// lien au centre de leur place dans la description de la forme ; le damier
// selon fmmain/geometrie.h.
int CentreDansLaForme(const std::string &nom, bool vertical);
inline const int PASSER_X = CentreDansLaForme("SBt_passer", false);
inline const int PASSER_Y = CentreDansLaForme("SBt_passer", true);
inline const int LIEN_X = CentreDansLaForme("Label5", false);
inline const int LIEN_Y = CentreDansLaForme("Label5", true);
using ::ORIGINE_X;
using ::ORIGINE_Y;
constexpr int COTE = COTE_CASE;

} // namespace e2e
