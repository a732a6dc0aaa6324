// Formes, objet application et écran.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <new>

#include "controle.h"
#include "flux.h"
#include "menu.h"

class QMenuBar;
class TFenetreForme;

namespace plateforme {
using WORD = std::uint16_t;

// Touches virtuelles que reçoit OnKeyDown ; lettres et chiffres : leur code
// ASCII en capitale.
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
} // namespace plateforme

using TKeyEvent = std::function<void(TObject *Sender, plateforme::WORD &Key, TShiftState Shift)>;

// Grille dessinée par la forme (un damier), que les lecteurs d'écran voient
// comme un tableau de cases nommées, dont une peut être la case courante
// (celle du curseur, qui a le focus quand la forme elle-même l'a). Lignes et
// colonnes comptées depuis 0. Les lecteurs d'écran voient aussi la fenêtre,
// un cadre nommé par sa légende, ses contrôles fenêtrés, et ses contrôles
// graphiques visibles comme enfants de leur parent : étiquette (texte, lien
// si elle a un OnClick), image, bouton (nommé par sa bulle, cliqué par
// l'action « appuyer »).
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

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };

// Forme : fenêtre de premier niveau avec barre de menus et zone cliente
// (ClientWidth × ClientHeight en pixels logiques, sous la barre de menus).
// Canvas dessine sur la surface de la zone cliente.
class TForm : public TWinControl {
  public:
    explicit TForm(TComponent *AOwner);
    ~TForm() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    // Fenêtre de premier niveau (barre de menus + zone cliente).
    QWidget *Fenetre() const;
    QMenuBar *BarreMenus() const { return barre_; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TMainMenu *Menu() const { return menu_; }
    void SetMenu(TMainMenu *m);
    TIcon *Icon() const { return icon_.get(); }
    void SetClientWidth(int w) override;
    void SetClientHeight(int h) override;
    void SetBounds(int gauche, int haut, int largeur, int hauteur) override;

    // Montre la fenêtre (centrée à la première fois si poScreenCenter).
    void SetVisible(bool v) override;
    // Cache la forme ; celle-ci étant la principale, la boucle de Run s'arrête.
    void Close();

    // Lit une description (ressource Qt, ou texte) dans cette forme : à
    // appeler en tête du corps du constructeur de la forme dérivée.
    void ChargeDescription(const AnsiString &cheminRessource);
    void ChargeDescriptionTexte(const AnsiString &texte);

    // Événements de la forme.
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TNotifyEvent OnClose;

    // Cache la forme et lance OnDestroy (une seule fois).
    void BeforeDestruction() override;

    // Clavier (clavier.cpp). Les arrêts de Tab sont la forme elle-même si elle
    // est TabStop, puis ses contrôles TabStop visibles et actifs, dans l'ordre
    // de l'arbre des contrôles. ActiveControl est l'arrêt qui a le focus
    // (nullptr : la forme elle-même). Espace ou Entrée cliquent un contrôle ;
    // quand la forme elle-même a le focus, les touches vont à OnKeyDown.
    TControl *ActiveControl() const { return activeControl_; }
    // Vrai si c (la forme si nullptr) est l'arrêt qui a le focus, que la zone
    // cliente l'a, et qu'une touche a servi depuis le dernier appui de souris :
    // alors seulement se dessine la marque du focus, qu'un joueur à la souris
    // ne voit donc jamais.
    bool FocusMontre(const TControl *c = nullptr) const;
    TKeyEvent OnKeyDown;
    // FocusMontre() de la forme elle-même vient de changer : sa marque est à
    // dessiner ou à effacer.
    TNotifyEvent OnMarqueFocus;

    // Grille que la forme dessine et décrit aux lecteurs d'écran.
    void DefinitGrilleAccessible(const TGrilleAccessible &grille);

  protected:
    // Champs et gestionnaires par nom pour la lecture des descriptions.
    virtual void DeclareChamps(TChampsForme & /*champs*/) {}
    void Paint() override;
    void ChangementTexte() override;
    void Notification(TComponent *composant, bool insertion) override;

  private:
    friend class TFenetreForme;
    friend struct AccesForme; // ce que la couche seule en voit (interne/clavier.h)
    void FermetureDemandee();
    // Lance OnCreate (CreateForm l'appelle après le constructeur).
    void AfterConstruction();
    // Donne le focus à l'arrêt c (nullptr : la forme elle-même).
    void SetActiveControl(TControl *c);
    // La barre de menus se reconstruit depuis Menu.
    void ReconstruitMenu();
    // Touche reçue par la zone cliente (vrai si elle a servi) ; la marque
    // suit l'état du focus et du clavier (clavier.cpp).
    bool ToucheRecue(int toucheQt, TShiftState etat, bool repetition);
    void ZoneFocus(bool a);
    void ActualiseMarque();
    // La fenêtre n'appartient qu'à la forme : ce pointeur la libère. Elle tient
    // (parent Qt) sa disposition et la barre de menus ; la zone cliente
    // (widget_) y est posée mais en sort avant qu'elle parte (~TForm), comme
    // tout widget de contrôle (voir TWinControl::widget_).
    std::unique_ptr<TFenetreForme> fenetre_;
    QMenuBar *barre_ = nullptr; // à fenetre_
    // Filtre des touches et du focus de la zone cliente (BrancheClavier).
    std::unique_ptr<QObject> clavier_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TMainMenu *menu_ = nullptr;
    std::unique_ptr<TIcon> icon_;
    bool dejaMontree_ = false;
    bool detruiteAnnoncee_ = false;
    TControl *activeControl_ = nullptr;
    // Vrai si la zone cliente a le focus du clavier : depuis qu'elle l'a reçu
    // ou qu'une touche y est arrivée, jusqu'à ce qu'elle le perde.
    bool zoneAFocus_ = false;
    // L'arrêt qui porte la marque du focus à l'écran (this : la forme), et si
    // elle y est dessinée.
    const TControl *marque_ = nullptr;
    bool marqueMontree_ = false;
    std::unique_ptr<TGrilleAccessible> grille_;
};

using TMessageEvent = std::function<void(TMsg &Msg, bool &Handled)>;

class TApplication : public TComponent {
  public:
    explicit TApplication(TComponent *AOwner);
    ~TApplication() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    // Crée la QApplication si elle n'existe pas encore, installe le filtre
    // des messages postés et fixe le titre d'après le nom de l'exécutable.
    void Initialize();

    // Alloue la forme remplie de zéros, range son adresse dans *ref avant le
    // constructeur, construit avec l'application pour propriétaire, puis lance
    // OnCreate. La première forme créée devient la forme principale.
    template <class T> void CreateForm(T **ref) {
        void *memoire = AlloueZero(sizeof(T));
        *ref = static_cast<T *>(memoire);
        T *forme = nullptr;
        try {
            forme = new (memoire) T(this);
        } catch (...) {
            *ref = nullptr;
            ::operator delete(memoire);
            throw;
        }
        FormeCreee(forme);
    }

    TForm *MainForm() const { return mainForm_; }
    // Montre la forme principale et traite les messages jusqu'à sa fermeture.
    // Une exception sortie du crochet OnMessage arrête la boucle et sort d'ici.
    void Run();
    // Traite les messages en attente (réentrant) ; relance l'exception d'un
    // crochet OnMessage survenue pendant ce traitement.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Fait tourner travail sur un autre fil et rend la main quand il a fini ;
    // une exception qui en sort ressort ici. Pendant ce temps la boucle ne
    // sert que ce qui n'est pas le joueur : peinture et exposé, pings du
    // bureau, requêtes des lecteurs d'écran, demandes de fermeture, signaux.
    // Entrées (souris, clavier, molette), actions des lecteurs d'écran,
    // messages postés et minuteries attendent dans une seule file, remise
    // dans celle de Qt au retour, dans l'ordre d'arrivée. Une fin demandée
    // pendant le travail (Terminate) appelle interruption, qui doit le faire
    // cesser au plus vite ; la file retenue est alors jetée.
    void TravailAPart(const std::function<void()> &travail,
                      const std::function<void()> &interruption);
    // Vrai pendant TravailAPart.
    bool TravailEnCours() const { return travailEnCours_; }
    // Nombre d'événements et d'actions retenus jusqu'ici par TravailAPart.
    std::size_t Retenus() const;

    // Boîte d'erreur titrée du titre de l'application.
    void ShowException(const std::exception *e);
    void ShowException(const Exception *e) {
        ShowException(static_cast<const std::exception *>(e));
    }
    // Montre l'exception en cours (à appeler dans un catch).
    void HandleException(TObject *Sender);

    // Nom de l'exécutable sans extension, première lettre en capitale, les
    // suivantes en minuscules (« tavilo » → « Tavilo »).
    const AnsiString &Title() const { return title_; }
    static AnsiString TitreDepuisExecutable(const AnsiString &chemin);

    // Voit chaque message posté avant sa distribution ; Handled = consommé.
    TMessageEvent OnMessage;

  protected:
    void Notification(TComponent *composant, bool insertion) override;

  private:
    friend class TForm;          // sa fermeture arrête la boucle
    friend class FiltreMessages; // y passe chaque message posté
    void FormeCreee(TForm *forme);
    void FormePrincipaleFermee();
    bool TraiteMessagePoste(TMsg &msg);
    static void *AlloueZero(std::size_t taille);
    struct Boucle;
    TForm *mainForm_ = nullptr;
    bool terminated_ = false;
    AnsiString title_;
    std::exception_ptr exceptionCrochet_;
    bool exceptionDansTraitement_ = false;
    int profondeurTraitement_ = 0;
    Boucle *boucle_ = nullptr;
    bool initialisee_ = false;
    bool travailEnCours_ = false;
    bool travailInterrompu_ = false;
    std::function<void()> interruption_;
    const std::size_t *retenus_ = nullptr;
};

class TScreen : public TComponent {
  public:
    explicit TScreen(TComponent *AOwner);
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }
    // Curseur de toute l'application (curseur de surcharge de Qt) ;
    // crDefault rend la main aux curseurs des contrôles.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    int Width() const;
    int Height() const;

  private:
    TCursor cursor_ = crDefault;
};

extern TApplication *Application;
extern TScreen *Screen;

// Libère les formes (OnDestroy compris), l'écran, l'objet application et la
// QApplication que celui-ci a créée, dans cet ordre ; Application et Screen
// deviennent nuls. À appeler avant la sortie de main : après, les objets
// statiques de Qt ne sont plus sûrs. Une QApplication créée par l'appelant
// reste à lui et doit lui survivre. Sous Wayland, une garde (GardeFin, 3 s)
// borne la destruction de Qt.
void LibereApplication();

// SIGTERM (fermeture de session), SIGINT (Ctrl+C dans un terminal) et SIGHUP
// (terminal fermé) appellent la fermeture dans la boucle de Qt. Le
// gestionnaire n'écrit qu'un octet dans une paire de sockets, que la boucle
// lit ; elle ferme les boîtes modales ouvertes puis appelle la fermeture,
// pendant un travail à part (TravailAPart) aussi. Une fois LibereApplication
// commencée, un signal termine le programme aussitôt (code 0). À appeler
// une fois la QApplication créée ; ne fait rien hors des systèmes POSIX.
void FermeAuxSignaux(std::function<void()> fermeture);

// Vrai si la marque du focus de c est à dessiner (voir TForm::FocusMontre) ;
// c'est ce que regarde un contrôle graphique qui se peint.
bool FocusMontre(const TControl *c);

// Ce qui a changé, dit aux lecteurs d'écran (rien quand aucun n'écoute) :
// les cases de la grille dont le nom a changé depuis la dernière fois ;
void GrilleAccessibleChangee(TForm *forme);
// le focus passé à un autre arrêt de la forme, ou à une autre case.
void FocusAccessibleChange(TForm *forme);
// Description lue après le nom d'un contrôle (« Pions noirs » pour un compteur).
void DefinitDescriptionAccessible(TControl *controle, const AnsiString &description);
