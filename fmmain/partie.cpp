// Déroulement d'une partie : coups du joueur à la souris, passe, cases
// jouables, nouvelles parties, niveau, et main donnée à l'ordinateur.
#include "fmmain.h"

void TForm1::FormMouseDown(TObject * /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                           int X, int Y) {
    if (moteur.partie_finie || !moteur.tour_joueur) return;
    // Pendant la mise en place d'une partie avec les Blancs, tour_joueur n'est
    // pas encore effacé : le drapeau refuse les clics de ce moment-là.
    if (ordiEnCours_) return;
    if (X < ORIGINE_X || X > DROITE_TERRAIN || Y < ORIGINE_Y || Y > BAS_TERRAIN) return;
    const int c = (X - ORIGINE_X) / COTE_CASE;
    const int r = (Y - ORIGINE_Y) / COTE_CASE;
    const int k = case_grille[NB_CASES * r + c];
    if (moteur.terrain[k] != VIDE || moteur.nb_retournes(k, moteur.couleur_joueur) < 1) return;
    moteur.joue_coup(1, k, moteur.couleur_joueur);
    moteur.dernier_coup_joueur = k;
    AfficheTerrain();
    moteur.tour_joueur = 0;
    PosteCoupOrdi();
}

void TForm1::PosteCoupOrdi() {
    // Un seul coup de l'ordinateur à la fois, en file ou en cours.
    if (coupOrdiEnAttente_ || ordiEnCours_) return;
    coupOrdiEnAttente_ = true;
    PostMessage(Handle(), WM_COUPORDI, 0, 0);
}

void TForm1::AppMessage(TMsg &Msg, bool &Handled) {
    if (Msg.message != WM_COUPORDI) return;
    Handled = true;
    // Message en trop (pendant la réflexion, ou resté d'une partie abandonnée) : jeté.
    if (ordiEnCours_ || !coupOrdiEnAttente_) return;
    coupOrdiEnAttente_ = false;
    const TCursor avant = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    {
        Drapeau enCours(ordiEnCours_);
        moteur.coup_ordi(moteur.couleur_ordi);
    }
    Screen->SetCursor(avant);
    JoueNouvellePartieDemandee();
}

void TForm1::JoueNouvellePartieDemandee() {
    // Fenêtre fermée pendant la réflexion : plus de partie à commencer.
    if (fermeePendantCoupOrdi_) nouvellePartieDemandee_ = 0;
    while (nouvellePartieDemandee_ != 0 && !ordiEnCours_) {
        const uint8_t couleur = nouvellePartieDemandee_;
        nouvellePartieDemandee_ = 0;
        if (couleur == NOIR)
            aveclesNoirs1Click(aveclesNoirs1);
        else
            aveclesBlancs1Click(aveclesBlancs1);
    }
}

void TForm1::SBt_passerClick(TObject * /*Sender*/) {
    if (moteur.partie_finie) return;
    // Au tour de l'ordinateur (coup en file ou en réflexion), passer est refusé.
    if (ordiEnCours_ || coupOrdiEnAttente_) return;
    if (moteur.genere_coups(1, moteur.couleur_joueur) != 0) {
        ShowMessage(Traduit("TForm1", "Vous ne pouvez pas passer"));
        MontreJouables();
        return;
    }
    moteur.tour_joueur = 0;
    moteur.dernier_coup_joueur = PASSE;
    if (moteur.genere_coups(1, moteur.couleur_ordi) > 0) PosteCoupOrdi();
}

void TForm1::SpeedButton2Click(TObject * /*Sender*/) {
    MontreJouables();
}

void TForm1::MontreJouables() {
    if (!iterationEnCours_) CopieMontree();
    TCanvas *toile = Canvas();
    for (int r = 0; r < NB_CASES; ++r)
        for (int c = 0; c < NB_CASES; ++c) {
            const int k = 10 + 9 * r + c;
            case_grille[NB_CASES * r + c] = k;
            if (!montree_.jouable[k]) continue;
            toile->Brush()->SetColor(clRed);
            toile->Pen()->SetColor(clRed);
            const int x = ORIGINE_X + DECALAGE_POINT + COTE_CASE * c;
            const int y = ORIGINE_Y + DECALAGE_POINT + COTE_CASE * r;
            toile->Ellipse(x, y, x + DIAMETRE_POINT, y + DIAMETRE_POINT);
        }
    jouablesMontres_ = true;
    GrilleAccessibleChangee(this);
}

void TForm1::aveclesNoirs1Click(TObject * /*Sender*/) {
    // Pendant la réflexion, la nouvelle partie attend que le coup soit joué.
    if (ordiEnCours_) {
        nouvellePartieDemandee_ = NOIR;
        return;
    }
    // Un coup de l'ordinateur encore en file appartient à la partie abandonnée.
    coupOrdiEnAttente_ = false;
    moteur.nouvelle_partie(NOIR);
    AfficheTerrain();
}

void TForm1::aveclesBlancs1Click(TObject * /*Sender*/) {
    // Pendant la réflexion, la nouvelle partie attend que le coup soit joué.
    if (ordiEnCours_) {
        nouvellePartieDemandee_ = BLANC;
        return;
    }
    coupOrdiEnAttente_ = false;
    {
        // Levé dès le début : les messages traités avant la réflexion ne
        // doivent pas non plus toucher à la partie qui se met en place.
        Drapeau enCours(ordiEnCours_);
        moteur.init_terrain();
        Refresh();
        LblBlanc->SetCaption(IntToStr(moteur.bilan[PIONS + BLANC]));
        LblNoir->SetCaption(IntToStr(moteur.bilan[PIONS + NOIR]));
        TraiteMessages(); // comme ProcessMessages, en surveillant une fermeture
        moteur.nouvelle_partie(BLANC);
    }
    JoueNouvellePartieDemandee();
}

void TForm1::Facile1sec1Click(TObject *Sender) {
    auto *choisi = dynamic_cast<TMenuItem *>(Sender);
    if (!choisi) return;
    if (NiveauCoche) NiveauCoche->SetChecked(false);
    choisi->SetChecked(true);
    NiveauCoche = choisi;
    moteur.set_niveau(choisi->Tag());
}
