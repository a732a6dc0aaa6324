// Dessin du damier, des coordonnées et des compteurs ; clignotement du coup
// de l'ordinateur.
#include <cstring>

#include "fmmain.h"

int32_t case_grille[64];

namespace {
TImage *ImageDeCase(TForm1 *f, int8_t valeur) {
    if (valeur == VIDE) return f->img_vide;
    if (valeur == BLANC) return f->img_pb;
    if (valeur == NOIR) return f->img_pn;
    return nullptr;
}
} // namespace

void TForm1::FormPaint(TObject * /*Sender*/) {
    AfficheTerrain();
}

void TForm1::CopieMontree() {
    std::memcpy(montree_.terrain, moteur.terrain, sizeof montree_.terrain);
    montree_.pions[BLANC] = moteur.bilan[PIONS + BLANC];
    montree_.pions[NOIR] = moteur.bilan[PIONS + NOIR];
    for (int k = 0; k < 91; ++k)
        montree_.jouable[k] =
            moteur.terrain[k] == VIDE && moteur.nb_retournes(k, moteur.couleur_joueur) > 0;
}

// Pendant une itération (un exposé), le damier se redessine tel qu'il était.
void TForm1::AfficheTerrain() {
    if (!iterationEnCours_) CopieMontree();
    LblBlanc->SetCaption(IntToStr(montree_.pions[BLANC]));
    LblNoir->SetCaption(IntToStr(montree_.pions[NOIR]));

    TCanvas *toile = Canvas();
    // Après Handle : prendre le contexte resélectionne la brosse, ce qui
    // remettrait un fond opaque.
    SetBkMode(toile->Handle(), TRANSPARENT);
    char lettre[] = "A";
    char chiffre[] = "1";
    for (int i = 0; i < NB_CASES; ++i) {
        toile->TextOut(LETTRE_X + COTE_CASE * i, LETTRE_Y, lettre);
        toile->TextOut(CHIFFRE_X, CHIFFRE_Y + COTE_CASE * i, chiffre);
        ++lettre[0];
        ++chiffre[0];
    }
    toile->Pen()->SetWidth(1);

    TCanvas *tampon = ImageTampon->Canvas();
    for (int r = 0; r < NB_CASES; ++r)
        for (int c = 0; c < NB_CASES; ++c) {
            const int k = 10 + 9 * r + c;
            case_grille[NB_CASES * r + c] = k;
            if (TImage *image = ImageDeCase(this, montree_.terrain[k]))
                tampon->Draw(COTE_CASE * c, COTE_CASE * r, image->Picture()->Bitmap());
            // Une copie par case : le damier se remplace case après case.
            toile->Draw(ORIGINE_X, ORIGINE_Y, ImageTampon->Picture()->Bitmap());
        }
    DamierRedessine();
}

void TForm1::AnimeCoup(uint8_t ncase, uint8_t couleur) {
    if (ncase == PASSE) return;
    // Fenêtre déjà fermée : personne ne verrait le clignotement.
    if (fermeePendantCoupOrdi_) return;
    const char *nom = nom_case[ncase];
    const int x = ORIGINE_X + COTE_CASE * (nom[0] - 'A');
    const int y = ORIGINE_Y + COTE_CASE * (nom[1] - '1');
    TBitmap *pion = (couleur == BLANC ? img_pb : img_pn)->Picture()->Bitmap();
    TBitmap *vide = img_vide->Picture()->Bitmap();
    for (int i = 0; i < NB_CLIGNOTEMENTS; ++i) {
        Canvas()->Draw(x, y, vide);
        if (curseurDessine_) DessineCurseur(); // il peut être sur cette case
        Attente(DUREE_CLIGNOTEMENT);
        Canvas()->Draw(x, y, pion);
        if (curseurDessine_) DessineCurseur();
        Attente(DUREE_CLIGNOTEMENT);
    }
}

void Attente(int32_t duree) {
    const DWORD debut = GetTickCount();
    const int64_t moitie = duree >> 1;
    DWORD ecoule;
    do {
        ecoule = GetTickCount() - debut; // différence sur 32 bits : le compteur repasse par 0
    } while (static_cast<int64_t>(ecoule) < moitie);
}
