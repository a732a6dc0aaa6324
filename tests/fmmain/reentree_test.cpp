// Commandes arrivées pendant la réflexion de l'ordinateur (entre deux
// itérations, quand la recherche laisse passer les messages) et fermeture de
// la fenêtre à ce moment-là.
#include <QAction>
#include <QTest>
#include <QWidget>
#include <iostream>

#include "fenetre.h"

using namespace fenetre;

namespace {
const std::string DEPART = "---------------------------OX------XO---------------------------";

void Declenche(TMenuItem *item) {
    item->Action()->trigger();
}

// Au tour de l'ordinateur depuis une fin de partie (une seule itération) :
// Noir n'a aucun coup et passe.
void PasseDepuisJoueurBloque() {
    PosePosition(positions::JOUEUR_BLOQUE, NOIR);
    CliqueControle(Form1->SBt_passer);
    ASSERT_TRUE(Form1->CoupOrdiEnAttente());
}
} // namespace

// Pendant la réflexion : la passe est refusée, un WM_COUPORDI posté est jeté,
// un clic sur le damier est refusé ; l'ordinateur ne joue qu'un coup.
TEST_F(FenetreTest, PendantLaReflexionRienNeRelanceLOrdinateur) {
    Espion espion;
    bool enCours = false;
    espion.avantTraite = [&](int n) {
        if (n != 1) return;
        enCours = f->OrdiEnCours();
        EnFile([&] {
            // Noir n'a toujours aucun coup : une passe acceptée reposterait un coup.
            CliqueControle(f->SBt_passer);
            PostMessage(f->Handle(), WM_COUPORDI, 0, 0);
            CliqueCase(0, 4); // A5, vide
        });
    };
    PasseDepuisJoueurBloque();
    Traite();
    Traite();
    EXPECT_TRUE(enCours);
    EXPECT_EQ(espion.nbVariantes, 1);
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_FALSE(f->CoupOrdiEnAttente());
    EXPECT_FALSE(f->OrdiEnCours());
    EXPECT_TRUE(enr.boites.empty());
}

// « avec les Noirs » pendant la réflexion attend que le coup soit joué, puis
// commence la nouvelle partie.
TEST_F(FenetreTest, AvecLesNoirsRetenueJusquAuCoupJoue) {
    Espion espion;
    std::string positionAuClignotement;
    uint8_t demandee = 0;
    espion.avantTraite = [&](int n) {
        if (n == 1) EnFile([&] { Declenche(f->aveclesNoirs1); });
    };
    espion.avantAnime = [&] {
        positionAuClignotement = f->moteur.texte_position();
        demandee = f->NouvellePartieDemandee();
    };
    PasseDepuisJoueurBloque();
    Traite();
    EXPECT_EQ(positionAuClignotement, positions::JOUEUR_BLOQUE);
    EXPECT_EQ(demandee, NOIR);
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    const TMoteur &m = f->moteur;
    EXPECT_EQ(m.texte_position(), DEPART);
    EXPECT_EQ(m.couleur_joueur, NOIR);
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.dernier_coup_joueur, 0);
    EXPECT_EQ(m.dernier_coup_ordi, 0);
    EXPECT_EQ(f->NouvellePartieDemandee(), 0);
    EXPECT_EQ(f->LblNoir->Caption(), "2");
    EXPECT_TRUE(CaseMontre(3, 3, ":/images/img_pb.png"));
}

// « avec les Blancs » pendant la réflexion : le coup en cours est joué, puis
// la nouvelle partie commence avec le premier coup de l'ordinateur.
TEST_F(FenetreTest, AvecLesBlancsRetenueJusquAuCoupJoue) {
    Espion espion;
    espion.avantTraite = [&](int n) {
        if (n == 1) EnFile([&] { Declenche(f->aveclesBlancs1); });
    };
    PasseDepuisJoueurBloque();
    Traite();
    EXPECT_EQ(espion.nbAnimeCoup, 2);
    const TMoteur &m = f->moteur;
    EXPECT_EQ(m.couleur_joueur, BLANC);
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.bilan[PIONS + NOIR], 4);
    EXPECT_EQ(m.bilan[PIONS + BLANC], 1);
    EXPECT_EQ(f->NouvellePartieDemandee(), 0);
    EXPECT_FALSE(f->OrdiEnCours());
}

// Deux demandes pendant la même réflexion : la dernière l'emporte, et une
// seule nouvelle partie commence.
TEST_F(FenetreTest, LaDerniereNouvellePartieDemandeeLEmporte) {
    Espion espion;
    espion.avantTraite = [&](int n) {
        if (n == 1)
            EnFile([&] {
                Declenche(f->aveclesBlancs1);
                Declenche(f->aveclesNoirs1);
            });
    };
    PasseDepuisJoueurBloque();
    Traite();
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    EXPECT_EQ(espion.nbVariantes, 1);
    EXPECT_EQ(f->moteur.texte_position(), DEPART);
    EXPECT_EQ(f->moteur.couleur_joueur, NOIR);
}

// Pendant « avec les Blancs » lui-même : un clic sur le damier traité avant la
// recherche est refusé, et une nouvelle partie demandée pendant la recherche
// vient après le premier coup de l'ordinateur.
TEST_F(FenetreTest, PendantAvecLesBlancsLesCommandesAttendent) {
    Espion espion;
    std::string positionPremiereVariante;
    espion.avantVariante = [&](int n) {
        if (n == 1) positionPremiereVariante = f->moteur.texte_position();
    };
    espion.avantTraite = [&](int n) {
        if (n == 1) EnFile([&] { Declenche(f->aveclesNoirs1); });
    };
    EnFile([&] { CliqueCase(3, 2); }); // traité par la commande avant sa recherche
    Declenche(f->aveclesBlancs1);
    Traite();
    EXPECT_EQ(positionPremiereVariante, DEPART);
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    EXPECT_EQ(f->moteur.texte_position(), DEPART);
    EXPECT_EQ(f->moteur.couleur_joueur, NOIR);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_FALSE(f->CoupOrdiEnAttente());
}

// Pendant la réflexion, le niveau change aussitôt (coche comprise) et compte
// au prochain contrôle du temps ; les cases jouables et le crédit marchent.
TEST_F(FenetreTest, PendantLaReflexionNiveauCasesJouablesEtCredit) {
    Declenche(f->fort1);
    Espion espion;
    int niveauApres = -1;
    TMenuItem *cocheApres = nullptr;
    bool pointsConformes = false;
    espion.avantTraite = [&](int n) {
        if (n != 1) return;
        EnFile([&] {
            Declenche(f->Facile1sec1);
            niveauApres = f->moteur.niveau;
            cocheApres = f->NiveauCoche;
            CliqueControle(f->SpeedButton2);
            // Le damier tient la position cherchée, après le coup du joueur.
            pointsConformes = PointRouge(4, 5) && PointRouge(5, 4) && PointRouge(5, 5) &&
                              !PointRouge(2, 3) && !PointRouge(3, 2);
            CliqueControle(f->Label5);
        });
    };
    const DWORD debut = GetTickCount();
    CliqueCase(3, 2); // D3
    Traite();
    // Au niveau 10 la recherche depuis l'ouverture durerait au moins 10 s.
    EXPECT_LT(GetTickCount() - debut, 9000u);
    EXPECT_EQ(niveauApres, 1);
    EXPECT_EQ(cocheApres, f->Facile1sec1);
    EXPECT_TRUE(f->Facile1sec1->Checked());
    EXPECT_FALSE(f->fort1->Checked());
    EXPECT_TRUE(pointsConformes);
    EXPECT_EQ(enr.ouvertures.size(), 1u);
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
}

// ---------------------------------------------------------------- fermeture
// Chaque scénario tourne dans un processus neuf, comme le programme : Run,
// puis sortie par la fin de main et la libération des objets. Le code de
// sortie dit ce qui a manqué (0 : tout va bien).

namespace {
struct Fermeture {
    const char *nom;
    bool pendantRecherche;       // fermer entre deux itérations, sinon dès le départ
    bool parBoutonDeFermeture;   // sinon par « &Quitter »
    bool avecLesBlancs;          // recherche lancée par « avec les Blancs », sinon par un clic
    bool nouvellePartieDemandee; // « avec les Noirs » demandé juste avant la fermeture
};

void Ferme(bool parBouton) {
    if (parBouton)
        Form1->Fenetre()->close();
    else
        Declenche(Form1->Quitter1);
}

// Faux si la fenêtre n'est pas dessinée dans la borne : le scénario ferme
// alors tout de suite et finit en échec.
bool PremierDessinVu() {
    if (!QTest::qWaitForWindowExposed(Form1->Fenetre(), 5000)) std::cerr << "fenêtre non exposée\n";
    return AttendPremierDessin();
}

int Echec(int code, const char *quoi) {
    std::cerr << "échec : " << quoi << std::endl;
    return code;
}

// Vit jusqu'à la sortie (le moteur le garde) ; tenu par un global pour que
// le détecteur de fuites ne le compte pas.
Espion *gEspion = nullptr;

int Scenario(const Fermeture &s) {
    Espion *&espion = gEspion;
    DWORD animeA = 0, afficheA = 0;
    bool runFini = false, dessinee = false;
    try {
        Application->Initialize();
        Application->CreateForm(&Form1);
        espion = new Espion;
        if (s.pendantRecherche) {
            Declenche(Form1->fort1);
            espion->avantTraite = [&](int n) {
                if (n != 1) return;
                EnFile([&] {
                    if (s.nouvellePartieDemandee) Declenche(Form1->aveclesNoirs1);
                    Ferme(s.parBoutonDeFermeture);
                });
            };
            espion->avantAnime = [&] { animeA = GetTickCount(); };
            espion->avantAffiche = [&] { afficheA = GetTickCount(); };
            EnFile([&] {
                dessinee = PremierDessinVu();
                if (!dessinee)
                    Ferme(s.parBoutonDeFermeture);
                else if (s.avecLesBlancs)
                    Declenche(Form1->aveclesBlancs1);
                else
                    CliqueCase(3, 2);
            });
        } else {
            EnFile([&] {
                dessinee = PremierDessinVu();
                Ferme(s.parBoutonDeFermeture);
            });
        }
        Application->Run();
        runFini = true;
    } catch (const Exception &e) {
        Application->ShowException(&e);
    }
    if (!runFini) return Echec(10, "Run n'est pas revenu normalement");
    if (!dessinee) return Echec(19, "premier dessin non vu en 5 s");
    if (Form1->Visible()) return Echec(11, "la fenêtre est encore visible");
    if (!s.pendantRecherche) return 0;
    const TMoteur &m = Form1->moteur;
    if (!Form1->FermeePendantCoupOrdi()) return Echec(12, "fermeture non vue pendant la réflexion");
    if (m.niveau != 0) return Echec(13, "niveau non remis à 0");
    if (m.profondeur != 1) return Echec(14, "la recherche a continué après la fermeture");
    if (m.bilan[PIONS + NOIR] + m.bilan[PIONS + BLANC] != (s.avecLesBlancs ? 5 : 6))
        return Echec(15, "le coup de l'ordinateur n'a pas été joué");
    if (m.texte_position() == DEPART || Form1->NouvellePartieDemandee() != 0)
        return Echec(16, "une nouvelle partie a commencé après la fermeture");
    if (animeA == 0 || afficheA - animeA >= 500)
        return Echec(17, "clignotement sur une fenêtre fermée");
    if (Form1->OrdiEnCours()) return Echec(18, "réflexion marquée en cours après la fin");
    return 0;
}

// Comme le programme : tout est libéré avant la sortie.
int ScenarioPuisLiberation(const Fermeture &s) {
    const int code = Scenario(s);
    LibereApplication();
    Form1 = nullptr;
    return code;
}
} // namespace

// « &Quitter » et le bouton de fermeture terminent Run, puis le programme
// sort avec le code 0 ; pendant une réflexion, la fenêtre disparaît aussitôt,
// la recherche s'arrête au contrôle du temps suivant, le coup se termine hors
// écran, et rien de libéré n'est touché à la sortie.
TEST(Fermeture, QuitterOuFermerTermineLeProgramme) {
    const Fermeture scenarios[] = {
        {"Quitter", false, false, false, false},
        {"bouton de fermeture", false, true, false, false},
        {"Quitter pendant la réflexion", true, false, false, false},
        {"bouton de fermeture pendant la réflexion", true, true, false, false},
        {"Quitter pendant « avec les Blancs »", true, false, true, false},
        {"Quitter avec une nouvelle partie en attente", true, false, false, true},
    };
    for (const Fermeture &s : scenarios) {
        SCOPED_TRACE(s.nom);
        EXPECT_EXIT(std::exit(ScenarioPuisLiberation(s)), testing::ExitedWithCode(0), "");
    }
}
