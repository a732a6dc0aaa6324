// Vie de la fenêtre : construction depuis la description, création,
// destruction, fermeture, lien du crédit.
#include "fmmain.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(TComponent *Owner) : TForm(Owner) {
    ChargeDescription(RESSOURCE_TFORM1);
    moteur.init_terrain();
    moteur.couleur_ordi = BLANC;
    moteur.couleur_joueur = NOIR;
    moteur.tour_joueur = 1;
    moteur.affichage = this;
    moteur.arret = &arret_;
    CopieMontree();
    PrepareClavier();
}

void TForm1::DeclareChamps(TChampsForme &c) {
    VCL_COMPOSANT(c, MainMenu1);
    VCL_COMPOSANT(c, Fichier1);
    VCL_COMPOSANT(c, Quitter1);
    VCL_COMPOSANT(c, Panel1);
    VCL_COMPOSANT(c, Panel2);
    VCL_COMPOSANT(c, SBt_passer);
    VCL_COMPOSANT(c, SpeedButton2);
    VCL_COMPOSANT(c, LblVariante);
    VCL_COMPOSANT(c, Nouvellepartie1);
    VCL_COMPOSANT(c, aveclesNoirs1);
    VCL_COMPOSANT(c, aveclesBlancs1);
    VCL_COMPOSANT(c, SpeedButton3);
    VCL_COMPOSANT(c, SpeedButton4);
    VCL_COMPOSANT(c, SpeedButton9);
    VCL_COMPOSANT(c, SpeedButton10);
    VCL_COMPOSANT(c, Label1);
    VCL_COMPOSANT(c, Niveau1);
    VCL_COMPOSANT(c, Facile1sec1);
    VCL_COMPOSANT(c, Moyen2seccoup1);
    VCL_COMPOSANT(c, fort1);
    VCL_COMPOSANT(c, Dbutant1);
    VCL_COMPOSANT(c, img_pb);
    VCL_COMPOSANT(c, img_pn);
    VCL_COMPOSANT(c, img_vide);
    VCL_COMPOSANT(c, Image1);
    VCL_COMPOSANT(c, LblNoir);
    VCL_COMPOSANT(c, LblBlanc);
    VCL_COMPOSANT(c, Image2);
    VCL_COMPOSANT(c, Image3);
    VCL_COMPOSANT(c, Label5);
    VCL_COMPOSANT(c, Label2);

    VCL_GESTIONNAIRE(c, TForm1, Quitter1Click);
    VCL_GESTIONNAIRE(c, TForm1, FormPaint);
    VCL_GESTIONNAIRE(c, TForm1, FormMouseDown);
    VCL_GESTIONNAIRE(c, TForm1, FormCreate);
    VCL_GESTIONNAIRE(c, TForm1, SBt_passerClick);
    VCL_GESTIONNAIRE(c, TForm1, aveclesNoirs1Click);
    VCL_GESTIONNAIRE(c, TForm1, aveclesBlancs1Click);
    VCL_GESTIONNAIRE(c, TForm1, SpeedButton2Click);
    VCL_GESTIONNAIRE(c, TForm1, Facile1sec1Click);
    VCL_GESTIONNAIRE(c, TForm1, FormDestroy);
    VCL_GESTIONNAIRE(c, TForm1, Label5Click);
}

void TForm1::FormCreate(TObject * /*Sender*/) {
    Application->OnMessage = [this](TMsg &Msg, bool &Handled) { AppMessage(Msg, Handled); };
    NiveauCoche = Facile1sec1;
    moteur.set_niveau(Facile1sec1->Tag());
    // Sans parent : jamais montrée, elle ne sert que de tampon au damier.
    ImageTampon = new TImage(this);
    ImageTampon->SetHeight(COTE_TERRAIN);
    ImageTampon->SetWidth(COTE_TERRAIN);
}

void TForm1::FormDestroy(TObject * /*Sender*/) {
    if (ImageTampon) ImageTampon->Free();
    // Le crochet de l'application ne doit pas survivre à la forme qu'il appelle.
    Application->OnMessage = nullptr;
}

void TForm1::Quitter1Click(TObject * /*Sender*/) {
    Close();
}

void TForm1::Label5Click(TObject *Sender) {
    auto *etiquette = dynamic_cast<TControl *>(Sender);
    if (!etiquette) return;
    TFont *police = etiquette->Font();
    const TColor avant = police->Color();
    police->SetColor(clRed);
    Application->ProcessMessages();
    Sleep(150);
    police->SetColor(avant);
    Application->ProcessMessages();
    Sleep(20);
    Application->ProcessMessages();
    ShellExecuteA(nullptr, "open", ADRESSE_CREDIT, nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::MontreVariante(const char *texte) {
    LblVariante->SetCaption(texte);
}

void TForm1::Itere(IterationRecherche &iteration) {
    Drapeau enCours(iterationEnCours_);
    Application->TravailAPart([&iteration] { iteration.Lance(); },
                              [this] {
                                  // Fermée pendant l'itération : elle est abandonnée, rien
                                  // n'est joué, puis la boucle se termine.
                                  fermeePendantCoupOrdi_ = true;
                                  arret_.store(true);
                              });
}

void TForm1::TraiteMessages() {
    const bool montree = Visible();
    Application->ProcessMessages();
    if (montree && !Visible()) {
        // Fermée entre deux itérations (« Quitter ») : la recherche s'arrête
        // au prochain contrôle du temps, le coup finit sans écran, puis la
        // boucle se termine. Pendant une itération, c'est Itere qui arrête.
        fermeePendantCoupOrdi_ = true;
        moteur.niveau = 0;
    }
}
