// Outils des tests de la fenêtre : la vraie TForm1, construite comme le fait
// le programme, pilotée par de vrais événements Qt (plateforme offscreen).
// Réutilisables par d'autres suites (entrées au hasard…).
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "fmmain.h"
#include "horloge.h"

namespace fenetre {

// Application initialisée puis Form1 créée par CreateForm, comme dans main.
TForm1 *Cree();
// Montre la fenêtre et attend son premier dessin.
void Montre();
// Attend le premier dessin de la fenêtre montrée ; faux s'il n'est pas venu en 5 s.
bool AttendPremierDessin();
// Libère Form1 (OnDestroy compris) ; la suivante créée sera la principale.
void Libere();
// Traite tout ce qui attend, y compris un WM_COUPORDI (et donc le coup de
// l'ordinateur, qui se joue dans le crochet).
void Traite();

// Clic (appui puis relâchement) dans la zone cliente d'un contrôle fenêtré.
void Clique(TWinControl *ou, int x, int y, Qt::MouseButton bouton = Qt::LeftButton,
            Qt::KeyboardModifiers touches = Qt::NoModifier);
// Clic au milieu d'un contrôle graphique (bouton, étiquette), par son parent.
void CliqueControle(TControl *c);
// Clic au milieu d'une case du damier (colonne et ligne 0 à 7).
void CliqueCase(int c, int r);

// Pose une position (64 caractères A1…H8, 'X' noir, 'O' blanc, '-' vide) :
// le joueur a la couleur donnée et la main ; partie en cours, derniers coups
// effacés ; le damier est redessiné.
void PosePosition(const std::string &texte, uint8_t couleurJoueur);
// Indice de terrain d'une case nommée (« D3 »).
int Case(const char *nom);

// Surface de la zone cliente de la forme, en pixels logiques.
QImage Surface();
QColor Pixel(int x, int y);
// Vrai si la case (c, r) montre exactement l'image donnée (chemin de ressource).
bool CaseMontre(int c, int r, const char *image);
// Vrai si le point rouge des cases jouables est dessiné sur la case (c, r).
bool PointRouge(int c, int r);
// Nombre de pixels sombres (texte) dans un rectangle de la surface.
int PixelsSombres(const QRect &zone);

// Boîtes de message et ouvertures d'adresses enregistrées au lieu d'être
// montrées ou ouvertes, le temps de la vie de l'objet.
class Enregistreur {
  public:
    Enregistreur();
    ~Enregistreur();
    struct Boite {
        TSorteBoite sorte;
        std::string titre, texte;
    };
    struct Ouverture {
        std::string verbe, fichier;
    };
    std::vector<Boite> boites;
    std::vector<Ouverture> ouvertures;
    // Appelé à chaque boîte, pendant qu'elle serait montrée.
    std::function<void()> pendantBoite;

  private:
    TCrochetBoite ancienneBoite_;
    TCrochetOuverture ancienneOuverture_;
};

// Se glisse entre le moteur de Form1 et la fenêtre : note chaque appel du
// moteur, laisse un test agir à ce moment-là, puis transmet à la fenêtre.
class Espion : public AffichageMoteur {
  public:
    Espion();
    ~Espion() override;
    void AnimeCoup(uint8_t ncase, uint8_t couleur) override;
    void AfficheTerrain() override;
    void MontreVariante(const char *texte) override;
    void TraiteMessages() override;
    // Transmise : les itérations tournent sur leur fil, comme sans espion.
    void Itere(IterationRecherche &iteration) override;

    int nbAnimeCoup = 0, nbAfficheTerrain = 0, nbVariantes = 0, nbTraite = 0;
    std::vector<int> casesAnimees;
    std::vector<TCursor> curseursVariante; // Screen->Cursor() à chaque variante
    // Appelés avant de transmettre ; l'argument est le rang de l'appel (1, 2…).
    std::function<void(int)> avantVariante;
    std::function<void(int)> avantTraite;
    std::function<void()> avantAnime;
    std::function<void()> avantAffiche;

  private:
    AffichageMoteur *fenetre_;
};

// Met une action dans la file d'événements : elle s'exécutera au prochain
// traitement des messages (par exemple entre deux itérations de la recherche).
void EnFile(std::function<void()> action);

} // namespace fenetre

// Une Form1 neuve, montrée, par test ; libérée à la fin. Le temps est celui
// de l'horloge d'essai : niveaux, itérations et clignotements sans attente
// (les tests sans cette classe, eux, vivent sur l'horloge réelle).
class FenetreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    horloge::Essai horloge;
    TForm1 *f = nullptr;
    fenetre::Enregistreur enr;
};

// Positions de fin de partie (la recherche y va au bout en une itération).
namespace positions {
// Noir n'a aucun coup, Blanc en a ; après le coup de Blanc, Noir rejoue.
extern const char *const JOUEUR_BLOQUE;
// Noir joue F1 ; Blanc n'a alors plus de coup, Noir en a encore.
extern const char *const ORDI_BLOQUE_APRES_F1;
// Une seule case vide, B8, jouable par Noir : après lui le damier est plein.
extern const char *const PLEIN_APRES_B8;
// Deux cases vides : Noir joue A3, Blanc remplit F8.
extern const char *const PLEIN_APRES_A3_F8;
// Que des pions noirs et quatre cases vides : personne ne peut jouer.
extern const char *const PERSONNE_NE_JOUE;
// Noir peut jouer A4, D1, H5 et E8, une case sur chaque bord du damier.
extern const char *const COUPS_SUR_LES_BORDS;
} // namespace positions
