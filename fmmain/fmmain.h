// La fenêtre principale de Tavilo : le damier, les compteurs, les menus, et
// le passage de la main entre le joueur et l'ordinateur.
#pragma once

#include <atomic>
#include <cstdint>

#include "geometrie.h"
#include "moteur.h"
#include "vcl.h"

// Curseur du clavier, dans le retrait et l'épaisseur de geometrie.h.
constexpr TColor COULEUR_CURSEUR = clYellow;

// Clignotement de la case choisie par l'ordinateur : quatre fois vide puis
// pleine, chaque image tenue la moitié de DUREE_CLIGNOTEMENT (Attente).
constexpr int NB_CLIGNOTEMENTS = 4;
constexpr int DUREE_CLIGNOTEMENT = 200;

// Message que la forme se poste : l'ordinateur doit jouer.
constexpr UINT WM_COUPORDI = WM_USER + 2000;

// Le lien du crédit mène aux règles du jeu, en français.
constexpr char ADRESSE_CREDIT[] = "https://fr.wikipedia.org/wiki/Othello_(jeu)";

// Description de la forme dans les ressources du programme.
constexpr char RESSOURCE_TFORM1[] = ":/TFORM1.txt";

// Lève un drapeau le temps d'une portée, même si une exception en sort.
class Drapeau {
  public:
    explicit Drapeau(bool &d) : d_(d) { d_ = true; }
    ~Drapeau() { d_ = false; }
    Drapeau(const Drapeau &) = delete;
    Drapeau &operator=(const Drapeau &) = delete;

  private:
    bool &d_;
};

class TForm1 : public TForm, public AffichageMoteur {
  public:
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Fichier1 = nullptr;
    TMenuItem *Quitter1 = nullptr;
    TPanel *Panel1 = nullptr;
    TPanel *Panel2 = nullptr;
    TSpeedButton *SBt_passer = nullptr;
    TSpeedButton *SpeedButton2 = nullptr;
    TLabel *LblVariante = nullptr;
    TMenuItem *Nouvellepartie1 = nullptr;
    TMenuItem *aveclesNoirs1 = nullptr;
    TMenuItem *aveclesBlancs1 = nullptr;
    TSpeedButton *SpeedButton3 = nullptr;
    TSpeedButton *SpeedButton4 = nullptr;
    TSpeedButton *SpeedButton9 = nullptr;
    TSpeedButton *SpeedButton10 = nullptr;
    TLabel *Label1 = nullptr;
    TMenuItem *Niveau1 = nullptr;
    TMenuItem *Facile1sec1 = nullptr;
    TMenuItem *Moyen2seccoup1 = nullptr;
    TMenuItem *fort1 = nullptr;
    TMenuItem *Dbutant1 = nullptr;
    TImage *img_pb = nullptr;
    TImage *img_pn = nullptr;
    TImage *img_vide = nullptr;
    TImage *Image1 = nullptr;
    TLabel *LblNoir = nullptr;
    TLabel *LblBlanc = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label2 = nullptr;

    void Quitter1Click(TObject *Sender);
    void FormPaint(TObject *Sender);
    void FormMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormCreate(TObject *Sender);
    void SBt_passerClick(TObject *Sender);
    void aveclesNoirs1Click(TObject *Sender);
    void aveclesBlancs1Click(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void Facile1sec1Click(TObject *Sender);
    void FormDestroy(TObject *Sender);
    void Label5Click(TObject *Sender);

    TMoteur moteur{};
    TMenuItem *NiveauCoche = nullptr;
    TImage *ImageTampon = nullptr; // le damier hors écran, 368 × 368

    void AfficheTerrain() override;
    void AnimeCoup(uint8_t ncase, uint8_t couleur) override;
    void MontreJouables();
    void AppMessage(TMsg &Msg, bool &Handled);

    explicit TForm1(TComponent *Owner);

    // Ce que le moteur demande encore à la fenêtre pendant sa réflexion.
    void MontreVariante(const char *texte) override;
    void TraiteMessages() override;
    // Chaque itération tourne sur un autre fil ; la fenêtre reste vivante
    // (dessin, lecteurs d'écran, fermeture) et le joueur attend la suivante.
    void Itere(IterationRecherche &iteration) override;

    // Clavier et lecteurs d'écran (clavier.cpp) : un curseur de case que les
    // flèches déplacent et qu'Entrée ou Espace jouent comme un clic, dessiné
    // seulement quand le clavier sert ; le damier décrit comme un tableau.
    void FormKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void FormMarqueFocus(TObject *Sender);
    int ColonneCurseur() const { return colonneCurseur_; }
    int LigneCurseur() const { return ligneCurseur_; }
    bool CurseurDessine() const { return curseurDessine_; }

    // État du tour de l'ordinateur, lu par les tests.
    bool OrdiEnCours() const { return ordiEnCours_; }
    bool CoupOrdiEnAttente() const { return coupOrdiEnAttente_; }
    uint8_t NouvellePartieDemandee() const { return nouvellePartieDemandee_; }
    bool FermeePendantCoupOrdi() const { return fermeePendantCoupOrdi_; }
    bool IterationEnCours() const { return iterationEnCours_; }

  protected:
    void DeclareChamps(TChampsForme &c) override;

  private:
    void PosteCoupOrdi();
    void JoueNouvellePartieDemandee();

    void PrepareClavier();
    bool OrdiALaMain() const { return ordiEnCours_ || coupOrdiEnAttente_; }
    void PlaceCurseur(int colonne, int ligne);
    void JoueCase(int colonne, int ligne);
    void DessineCurseur();
    void EffaceCurseur();
    // Après tout dessin du damier entier : le curseur revient par-dessus et
    // les lecteurs d'écran apprennent les cases changées.
    void DamierRedessine();
    AnsiString NomCaseLu(int ligne, int colonne);
    // Prend dans le moteur ce que la fenêtre montre ; jamais pendant une itération.
    void CopieMontree();

    // Vrai pendant coup_ordi (et pendant toute la commande « avec les Blancs ») :
    // les messages que la réflexion laisse passer ne doivent pas relancer le jeu.
    bool ordiEnCours_ = false;
    // Un WM_COUPORDI est dans la file : on n'en poste jamais un second.
    bool coupOrdiEnAttente_ = false;
    // Nouvelle partie demandée pendant la réflexion (NOIR ou BLANC), 0 sinon.
    uint8_t nouvellePartieDemandee_ = 0;
    // La fenêtre a été fermée pendant un coup de l'ordinateur.
    bool fermeePendantCoupOrdi_ = false;
    // Une itération tourne sur son fil : le moteur n'est pas à lire.
    bool iterationEnCours_ = false;
    // Levé par une fermeture pendant une itération : la recherche
    // l'abandonne (moteur.arret pointe ici).
    std::atomic<bool> arret_{false};

    // Ce que montre le damier, copié du moteur entre deux itérations : le
    // dessin, les compteurs et les lecteurs d'écran ne lisent que cela.
    struct Montree {
        int8_t terrain[91];
        int32_t pions[3]; // [BLANC], [NOIR]
        bool jouable[91]; // vide et jouable par le joueur
    } montree_{};

    // Curseur du clavier (colonne et ligne 0 à 7), et s'il est à l'écran.
    int colonneCurseur_ = 3, ligneCurseur_ = 3;
    bool curseurDessine_ = false;
    // Les points rouges des cases jouables sont à l'écran (jusqu'au prochain damier).
    bool jouablesMontres_ = false;
};

extern TForm1 *Form1;

// Indice de terrain de chaque case de l'écran (ligne par ligne depuis le
// haut) ; zéro tant que le damier n'a pas été parcouru.
extern int32_t case_grille[64];

// Attend, en lisant le compteur de millisecondes, la moitié de la durée donnée.
void Attente(int32_t duree);
