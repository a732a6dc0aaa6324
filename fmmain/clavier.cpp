// Jouer sans souris : Tab passe du damier au bouton de passe et à celui des
// cases jouables ; sur le damier, les flèches déplacent un curseur de case et
// Entrée ou Espace jouent sa case par FormMouseDown, comme un clic (mêmes
// refus). Le damier est aussi décrit aux lecteurs d'écran, case par case.
#include <algorithm>
#include <array>

#include "fmmain.h"

namespace {
// Les quatre bandes du cadre du curseur sur la case (c, r), en coordonnées du damier.
std::array<TRect, 4> BandesCurseur(int c, int r) {
    const int g = COTE_CASE * c + RETRAIT_CURSEUR, h = COTE_CASE * r + RETRAIT_CURSEUR;
    const int d = COTE_CASE * (c + 1) - RETRAIT_CURSEUR, b = COTE_CASE * (r + 1) - RETRAIT_CURSEUR;
    const int e = EPAISSEUR_CURSEUR;
    return {Rect(g, h, d, h + e), Rect(g, b - e, d, b), Rect(g, h + e, g + e, b - e),
            Rect(d - e, h + e, d, b - e)};
}

TRect SurFenetre(const TRect &r) {
    return Rect(r.Left + ORIGINE_X, r.Top + ORIGINE_Y, r.Right + ORIGINE_X, r.Bottom + ORIGINE_Y);
}
} // namespace

void TForm1::PrepareClavier() {
    SetTabStop(true); // le damier
    SBt_passer->SetTabStop(true);
    SpeedButton2->SetTabStop(true);
    OnKeyDown = Methode(this, &TForm1::FormKeyDown);
    OnMarqueFocus = Methode(this, &TForm1::FormMarqueFocus);

    TGrilleAccessible damier;
    damier.nom = "Damier";
    damier.zone = Rect(ORIGINE_X, ORIGINE_Y, ORIGINE_X + COTE_TERRAIN, ORIGINE_Y + COTE_TERRAIN);
    damier.lignes = damier.colonnes = NB_CASES;
    damier.nomCase = [this](int ligne, int colonne) { return NomCaseLu(ligne, colonne); };
    damier.activeCase = [this](int ligne, int colonne) {
        if (OrdiALaMain()) return;
        PlaceCurseur(colonne, ligne);
        JoueCase(colonne, ligne);
    };
    damier.caseCourante = [this](int &ligne, int &colonne) {
        ligne = ligneCurseur_;
        colonne = colonneCurseur_;
        return true;
    };
    DefinitGrilleAccessible(damier);
    DefinitDescriptionAccessible(LblNoir, "Pions noirs");
    DefinitDescriptionAccessible(LblBlanc, "Pions blancs");
    DefinitDescriptionAccessible(LblVariante, "Ligne de jeu de l'ordinateur");
}

void TForm1::FormKeyDown(TObject * /*Sender*/, WORD &Key, TShiftState /*Shift*/) {
    // L'ordinateur a la main : rien ne bouge sur le damier, comme pour un clic.
    if (OrdiALaMain()) return;
    switch (Key) {
    case VK_LEFT:
        PlaceCurseur(colonneCurseur_ - 1, ligneCurseur_);
        break;
    case VK_RIGHT:
        PlaceCurseur(colonneCurseur_ + 1, ligneCurseur_);
        break;
    case VK_UP:
        PlaceCurseur(colonneCurseur_, ligneCurseur_ - 1);
        break;
    case VK_DOWN:
        PlaceCurseur(colonneCurseur_, ligneCurseur_ + 1);
        break;
    case VK_RETURN:
    case VK_SPACE:
        JoueCase(colonneCurseur_, ligneCurseur_);
        break;
    default:
        break;
    }
}

void TForm1::FormMarqueFocus(TObject * /*Sender*/) {
    if (FocusMontre())
        DessineCurseur();
    else
        EffaceCurseur();
}

// Le curseur reste sur le damier : aux bords, il ne va pas plus loin.
void TForm1::PlaceCurseur(int colonne, int ligne) {
    colonne = std::clamp(colonne, 0, NB_CASES - 1);
    ligne = std::clamp(ligne, 0, NB_CASES - 1);
    if (colonne == colonneCurseur_ && ligne == ligneCurseur_) return;
    EffaceCurseur();
    colonneCurseur_ = colonne;
    ligneCurseur_ = ligne;
    if (FocusMontre()) DessineCurseur();
    FocusAccessibleChange(this);
}

void TForm1::JoueCase(int colonne, int ligne) {
    FormMouseDown(this, mbLeft, TShiftState(), ORIGINE_X + COTE_CASE * colonne + COTE_CASE / 2,
                  ORIGINE_Y + COTE_CASE * ligne + COTE_CASE / 2);
}

void TForm1::DessineCurseur() {
    TCanvas *toile = Canvas();
    const TColor couleur = toile->Brush()->Color();
    const TBrushStyle style = toile->Brush()->Style();
    toile->Brush()->SetColor(COULEUR_CURSEUR);
    toile->Brush()->SetStyle(bsSolid);
    for (const TRect &bande : BandesCurseur(colonneCurseur_, ligneCurseur_))
        toile->FillRect(SurFenetre(bande));
    toile->Brush()->SetColor(couleur);
    toile->Brush()->SetStyle(style);
    curseurDessine_ = true;
}

// Le cadre seul revient à ce que montre le damier : un point rouge au milieu
// de la case reste.
void TForm1::EffaceCurseur() {
    if (!curseurDessine_) return;
    curseurDessine_ = false;
    for (const TRect &bande : BandesCurseur(colonneCurseur_, ligneCurseur_))
        Canvas()->CopyRect(SurFenetre(bande), ImageTampon->Canvas(), bande);
}

void TForm1::DamierRedessine() {
    jouablesMontres_ = false;
    curseurDessine_ = false; // le damier est passé dessus
    if (FocusMontre()) DessineCurseur();
    GrilleAccessibleChangee(this);
}

// « D3, vide », « D3, noir » ; « , jouable » tant que les points rouges sont montrés.
AnsiString TForm1::NomCaseLu(int ligne, int colonne) {
    const int k = 10 + 9 * ligne + colonne;
    AnsiString nom = nom_case[k];
    // La copie de la fenêtre : une itération peut tourner pendant la requête.
    const int8_t v = montree_.terrain[k];
    nom += v == NOIR ? ", noir" : v == BLANC ? ", blanc" : ", vide";
    if (jouablesMontres_ && montree_.jouable[k]) nom += ", jouable";
    return nom;
}
