// Outils communs aux tests de la couche plateforme.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "attente.h"
#include "vcl.h"

// Remet l'application en l'état après chaque test : formes libérées,
// crochets retirés, curseur rendu.
class TestPlateforme : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Boîtes montrées pendant le test (sorte, titre, texte).
    struct Boite {
        TSorteBoite sorte;
        AnsiString titre;
        AnsiString texte;
    };
    std::vector<Boite> boites;
    std::vector<std::pair<AnsiString, AnsiString>> ouvertures;
};

// Forme lue d'une description texte : les champs et les gestionnaires
// qu'une description d'essai peut nommer (ceux qu'elle ne nomme pas restent
// nuls) ; chaque gestionnaire note son appel dans le journal.
class FormeEssai : public TForm {
  public:
    FormeEssai(TComponent *o, const AnsiString &description);

    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr;
    TImage *Image1 = nullptr;
    TSpeedButton *SBt = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Fichier1 = nullptr;
    TMenuItem *Quitter1 = nullptr;
    std::vector<std::string> journal;

    void Quitter1Click(TObject *Sender);
    void Label1Click(TObject *);
    void FormMouseDown(TObject *, TMouseButton, TShiftState, int X, int Y);

  protected:
    void DeclareChamps(TChampsForme &c) override;
};

// Montre la forme et attend qu'elle soit exposée et peinte.
void MontreEtAttend(TForm *forme);
// Ce que l'écran montre (mémoire de la fenêtre) au point client (x, y).
QColor PixelEcran(TForm *forme, int x, int y);
// Compare deux couleurs à une tolérance près par composante.
bool Proche(const QColor &a, const QColor &b, int tolerance = 0);
// Enregistre une image de test et rend son chemin.
AnsiString EnregistreImage(const QImage &image, const QString &nom);
// Image unie de w × h avec un carré central d'une autre couleur.
QImage ImageCarre(int w, int h, QColor fond, QColor centre, int cote);
