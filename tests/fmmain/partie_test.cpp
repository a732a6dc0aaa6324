// Déroulement d'une partie par la fenêtre : clics sur le damier, passe,
// cases jouables, coup de l'ordinateur par le message posté, fins de partie,
// nouvelles parties, niveaux, sablier.
#include <QAction>
#include <QTest>
#include <set>

#include "fenetre.h"

using namespace fenetre;

namespace {
const std::string DEPART = "---------------------------OX------XO---------------------------";

// Les points rouges sont exactement sur les cases nommées.
void VerifiePoints(const std::set<std::string> &cases) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const std::string nom{char('A' + c), char('1' + r)};
            EXPECT_EQ(PointRouge(c, r), cases.count(nom) == 1) << nom;
        }
}

// Les points rouges sont sur les cases où le joueur peut jouer, d'après le moteur.
void VerifiePointsDuMoteur(TMoteur &m) {
    std::set<std::string> cases;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int k = 10 + 9 * r + c;
            if (m.terrain[k] == VIDE && m.nb_retournes(k, m.couleur_joueur) > 0)
                cases.insert(nom_case[k]);
        }
    VerifiePoints(cases);
}

void Declenche(TMenuItem *item) {
    item->Action()->trigger();
}
} // namespace

// Un clic sur une case jouable la joue, montre le coup, passe la main et
// poste WM_COUPORDI ; l'ordinateur répond quand la boucle prend le message.
TEST_F(FenetreTest, CoupJoueEtReponseDeLOrdinateur) {
    Espion espion;
    CliqueCase(3, 2); // D3
    TMoteur &m = f->moteur;
    EXPECT_EQ(m.terrain[Case("D3")], NOIR);
    EXPECT_EQ(m.terrain[Case("D4")], NOIR);
    EXPECT_EQ(m.dernier_coup_joueur, Case("D3"));
    EXPECT_EQ(m.tour_joueur, 0);
    EXPECT_TRUE(f->CoupOrdiEnAttente());
    EXPECT_TRUE(CaseMontre(3, 2, ":/images/img_pn.png"));
    EXPECT_TRUE(CaseMontre(3, 3, ":/images/img_pn.png"));
    EXPECT_EQ(f->LblNoir->Caption(), "4");
    EXPECT_EQ(f->LblBlanc->Caption(), "1");
    EXPECT_EQ(espion.nbVariantes, 0); // rien encore : le message attend dans la file

    Traite();
    EXPECT_FALSE(f->CoupOrdiEnAttente());
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.partie_finie, 0);
    ASSERT_EQ(espion.nbAnimeCoup, 1);
    const int reponse = m.dernier_coup_ordi;
    EXPECT_EQ(espion.casesAnimees[0], reponse);
    const std::set<int> reponses = {Case("C3"), Case("E3"), Case("C5")};
    EXPECT_EQ(reponses.count(reponse), 1u) << nom_case[reponse];
    EXPECT_EQ(m.terrain[reponse], BLANC);
    EXPECT_EQ(m.bilan[PIONS + NOIR] + m.bilan[PIONS + BLANC], 6);
    EXPECT_EQ(f->LblBlanc->Caption(), IntToStr(m.bilan[PIONS + BLANC]));
    const std::string nom = nom_case[reponse];
    EXPECT_TRUE(CaseMontre(nom[0] - 'A', nom[1] - '1', ":/images/img_pb.png"));
    EXPECT_EQ(f->LblVariante->Caption().rfind("[p", 0), 0u) << f->LblVariante->Caption();
    EXPECT_NE(f->LblVariante->Caption().find(" " + nom), std::string::npos);
}

// Tous les boutons de la souris jouent ; Maj, Ctrl et Alt n'y changent rien.
TEST_F(FenetreTest, ToutBoutonJoue) {
    struct Cas {
        Qt::MouseButton bouton;
        Qt::KeyboardModifiers touches;
    };
    const Cas table[] = {
        {Qt::LeftButton, Qt::NoModifier},
        {Qt::RightButton, Qt::NoModifier},
        {Qt::MiddleButton, Qt::NoModifier},
        {Qt::LeftButton, Qt::ShiftModifier},
        {Qt::LeftButton, Qt::ControlModifier},
        {Qt::LeftButton, Qt::AltModifier},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier},
    };
    for (const Cas &c : table) {
        SCOPED_TRACE(testing::Message() << "bouton " << c.bouton << " touches " << c.touches);
        Declenche(f->aveclesNoirs1);
        Clique(f, ORIGINE_X + COTE_CASE * 3 + 10, ORIGINE_Y + COTE_CASE * 2 + 10, c.bouton,
               c.touches);
        EXPECT_EQ(f->moteur.terrain[Case("D3")], NOIR);
        EXPECT_EQ(f->moteur.tour_joueur, 0);
    }
    // Les coups de l'ordinateur restés en file appartiennent aux parties abandonnées.
    Declenche(f->aveclesNoirs1);
    Espion espion;
    Traite();
    EXPECT_EQ(espion.nbVariantes, 0);
    EXPECT_EQ(f->moteur.texte_position(), DEPART);
}

// Clics refusés sans bruit : partie finie, pas au tour du joueur, hors du
// damier, case occupée, case qui ne retourne rien.
TEST_F(FenetreTest, ClicsRefuses) {
    struct Cas {
        const char *quoi;
        int x, y;
        std::function<void(TMoteur &)> prepare;
    };
    const int xD = ORIGINE_X + COTE_CASE * 3 + 23, y3 = ORIGINE_Y + COTE_CASE * 2 + 23;
    const Cas table[] = {
        {"partie finie", xD, y3, [](TMoteur &m) { m.partie_finie = 1; }},
        {"pas son tour", xD, y3, [](TMoteur &m) { m.tour_joueur = 0; }},
        {"case blanche", ORIGINE_X + COTE_CASE * 3 + 5, ORIGINE_Y + COTE_CASE * 3 + 5, nullptr},
        {"case noire", ORIGINE_X + COTE_CASE * 4 + 5, ORIGINE_Y + COTE_CASE * 3 + 5, nullptr},
        {"A1 ne retourne rien", ORIGINE_X + 5, ORIGINE_Y + 5, nullptr},
        {"C3 ne retourne rien", ORIGINE_X + COTE_CASE * 2 + 5, y3, nullptr},
        {"marge des chiffres", 8, y3, nullptr},
        {"marge des lettres", xD, 45, nullptr},
        {"sous le damier", xD, 440, nullptr},
        {"à droite du damier", 400, y3, nullptr},
    };
    for (const Cas &c : table) {
        SCOPED_TRACE(c.quoi);
        PosePosition(DEPART, NOIR);
        if (c.prepare) c.prepare(f->moteur);
        const int tour = f->moteur.tour_joueur;
        const QImage avant = Surface();
        Clique(f, c.x, c.y);
        EXPECT_EQ(f->moteur.texte_position(), DEPART);
        EXPECT_EQ(f->moteur.tour_joueur, tour);
        EXPECT_EQ(f->moteur.dernier_coup_joueur, 0);
        EXPECT_FALSE(f->CoupOrdiEnAttente());
        EXPECT_EQ(Surface(), avant);
    }
    EXPECT_TRUE(enr.boites.empty());
}

// Les bords du damier au pixel près : 20 et 387 en x, 55 et 422 en y sont
// des cases ; 19, 388, 54 et 423 n'en sont pas.
TEST_F(FenetreTest, BordsDuDamierAuPixelPres) {
    struct Cas {
        int x, y;
        const char *joue; // nullptr : refusé
    };
    const int yA4 = ORIGINE_Y + COTE_CASE * 3 + 23, yH5 = ORIGINE_Y + COTE_CASE * 4 + 23;
    const int xD = ORIGINE_X + COTE_CASE * 3 + 23, xE = ORIGINE_X + COTE_CASE * 4 + 23;
    const Cas table[] = {
        {19, yA4, nullptr}, {20, yA4, "A4"}, {388, yH5, nullptr}, {387, yH5, "H5"},
        {xD, 54, nullptr},  {xD, 55, "D1"},  {xE, 423, nullptr},  {xE, 422, "E8"},
        {20, 55, nullptr}, // A1 : une case, mais injouable ici
    };
    for (const Cas &c : table) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        Declenche(f->aveclesNoirs1); // oublie le coup de l'ordinateur laissé en file
        PosePosition(positions::COUPS_SUR_LES_BORDS, NOIR);
        Clique(f, c.x, c.y);
        if (c.joue) {
            EXPECT_EQ(f->moteur.terrain[Case(c.joue)], NOIR);
            EXPECT_EQ(f->moteur.dernier_coup_joueur, Case(c.joue));
            EXPECT_TRUE(f->CoupOrdiEnAttente());
        } else {
            EXPECT_EQ(f->moteur.texte_position(), positions::COUPS_SUR_LES_BORDS);
            EXPECT_FALSE(f->CoupOrdiEnAttente());
        }
    }
}

// Un clic arrivé avant le premier dessin trouve case_grille à zéro : indice 0,
// qui n'est pas une case vide ; il est ignoré.
TEST(Demarrage, ClicAvantLePremierDessinIgnore) {
    Cree();
    std::fill(std::begin(case_grille), std::end(case_grille), 0); // comme au lancement
    Form1->FormMouseDown(Form1, mbLeft, TShiftState{}, ORIGINE_X + COTE_CASE * 3 + 5,
                         ORIGINE_Y + COTE_CASE * 2 + 5);
    EXPECT_EQ(Form1->moteur.terrain[Case("D3")], VIDE);
    EXPECT_EQ(Form1->moteur.tour_joueur, 1);
    EXPECT_FALSE(Form1->CoupOrdiEnAttente());
    Libere();
}

// Passer alors qu'un coup existe : la boîte « Vous ne pouvez pas passer »,
// puis, une fois fermée, les points rouges ; rien d'autre ne change.
TEST_F(FenetreTest, PasseRefuseeQuandUnCoupExiste) {
    bool pointsPendantBoite = true;
    enr.pendantBoite = [&] { pointsPendantBoite = PointRouge(3, 2); };
    CliqueControle(f->SBt_passer);
    ASSERT_EQ(enr.boites.size(), 1u);
    EXPECT_EQ(enr.boites[0].texte, "Vous ne pouvez pas passer");
    EXPECT_EQ(enr.boites[0].titre, Application->Title());
    EXPECT_EQ(enr.boites[0].sorte, TSorteBoite::Information);
    EXPECT_FALSE(pointsPendantBoite);
    VerifiePoints({"D3", "C4", "F5", "E6"});
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_EQ(f->moteur.dernier_coup_joueur, 0);
    EXPECT_FALSE(f->CoupOrdiEnAttente());
    // Le prochain AfficheTerrain efface les points.
    f->AfficheTerrain();
    VerifiePoints({});
}

// Passer sans coup possible : la main à l'ordinateur, qui joue, puis le joueur
// rejoue. Un second appui avant la réponse ne poste pas un second coup.
TEST_F(FenetreTest, PasseAccepteeQuandAucunCoup) {
    PosePosition(positions::JOUEUR_BLOQUE, NOIR);
    ASSERT_EQ(f->moteur.genere_coups(1, NOIR), 0);
    Espion espion;
    CliqueControle(f->SBt_passer);
    EXPECT_TRUE(enr.boites.empty());
    EXPECT_EQ(f->moteur.tour_joueur, 0);
    EXPECT_EQ(f->moteur.dernier_coup_joueur, PASSE);
    EXPECT_TRUE(f->CoupOrdiEnAttente());
    CliqueControle(f->SBt_passer);
    Traite();
    Traite();
    EXPECT_EQ(espion.nbAnimeCoup, 1);
    const std::set<int> coups = {Case("H1"), Case("A5"), Case("G7"), Case("H7")};
    EXPECT_EQ(coups.count(f->moteur.dernier_coup_ordi), 1u);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_EQ(f->moteur.partie_finie, 0);
    EXPECT_TRUE(enr.boites.empty());
}

// Personne ne peut jouer : la passe met la partie à l'arrêt sans rien poster ;
// la repasser ne change rien ; seul une nouvelle partie en sort.
TEST_F(FenetreTest, PartieALArret) {
    PosePosition(positions::PERSONNE_NE_JOUE, NOIR);
    Espion espion;
    for (int i = 0; i < 2; ++i) {
        CliqueControle(f->SBt_passer);
        Traite();
        EXPECT_EQ(f->moteur.tour_joueur, 0);
        EXPECT_EQ(f->moteur.dernier_coup_joueur, PASSE);
        EXPECT_EQ(f->moteur.partie_finie, 0);
        EXPECT_FALSE(f->CoupOrdiEnAttente());
    }
    EXPECT_EQ(espion.nbVariantes, 0);
    EXPECT_TRUE(enr.boites.empty());
    CliqueCase(7, 7); // H8, vide
    EXPECT_EQ(f->moteur.terrain[Case("H8")], VIDE);
    CliqueControle(f->SpeedButton2);
    VerifiePoints({});
    Declenche(f->aveclesNoirs1);
    EXPECT_EQ(f->moteur.texte_position(), DEPART);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
}

// L'ordinateur sans coup passe : rien ne clignote, le damier ne bouge pas, le
// joueur a de nouveau la main.
TEST_F(FenetreTest, LOrdinateurPasse) {
    PosePosition(positions::ORDI_BLOQUE_APRES_F1, NOIR);
    Espion espion;
    CliqueCase(5, 0); // F1
    const std::string apresF1 = f->moteur.texte_position();
    ASSERT_EQ(f->moteur.genere_coups(1, BLANC), 0);
    Traite();
    EXPECT_EQ(f->moteur.dernier_coup_ordi, PASSE);
    EXPECT_EQ(f->moteur.texte_position(), apresF1);
    EXPECT_EQ(f->moteur.tour_joueur, 1);
    EXPECT_EQ(f->moteur.partie_finie, 0);
    EXPECT_NE(f->LblVariante->Caption().find("Ps"), std::string::npos) << f->LblVariante->Caption();
}

// Le coup du joueur remplit le damier : l'ordinateur ne cherche rien, la
// partie est finie ; clics et passe sont ensuite refusés sans bruit.
TEST_F(FenetreTest, DamierRempliParLeJoueur) {
    PosePosition(positions::PLEIN_APRES_B8, NOIR);
    f->LblVariante->SetCaption("ligne précédente");
    Espion espion;
    CliqueCase(1, 7); // B8
    Traite();
    EXPECT_EQ(f->moteur.partie_finie, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 0);
    EXPECT_EQ(espion.nbVariantes, 0);
    EXPECT_EQ(espion.nbAfficheTerrain, 0);
    EXPECT_EQ(f->LblVariante->Caption(), "ligne précédente");
    CliqueControle(f->SBt_passer);
    EXPECT_TRUE(enr.boites.empty());
    EXPECT_NE(f->moteur.dernier_coup_joueur, PASSE);
}

// Le coup de l'ordinateur remplit le damier : joué et montré, puis fin de partie.
TEST_F(FenetreTest, DamierRempliParLOrdinateur) {
    PosePosition(positions::PLEIN_APRES_A3_F8, NOIR);
    CliqueCase(0, 2); // A3
    Traite();
    EXPECT_EQ(f->moteur.dernier_coup_ordi, Case("F8"));
    EXPECT_EQ(f->moteur.terrain[Case("F8")], BLANC);
    EXPECT_TRUE(CaseMontre(5, 7, ":/images/img_pb.png"));
    EXPECT_EQ(f->moteur.partie_finie, 1);
    EXPECT_EQ(f->moteur.tour_joueur, 0);
    CliqueCase(0, 2);
    EXPECT_EQ(f->moteur.partie_finie, 1);
}

// « avec les Blancs » : la position de départ et 2 / 2 s'affichent pendant que
// l'ordinateur cherche son premier coup, sans sablier ; il le joue dans la commande.
TEST_F(FenetreTest, AvecLesBlancsLOrdinateurCommence) {
    PosePosition(positions::JOUEUR_BLOQUE, NOIR);
    Espion espion;
    std::string positionPendant, noirPendant, blancPendant;
    espion.avantVariante = [&](int n) {
        if (n != 1) return;
        positionPendant = f->moteur.texte_position();
        noirPendant = f->LblNoir->Caption();
        blancPendant = f->LblBlanc->Caption();
    };
    Declenche(f->aveclesBlancs1);
    EXPECT_EQ(positionPendant, DEPART);
    EXPECT_EQ(noirPendant, "2");
    EXPECT_EQ(blancPendant, "2");
    for (TCursor c : espion.curseursVariante)
        EXPECT_EQ(c, crDefault);
    ASSERT_EQ(espion.nbAnimeCoup, 1);
    TMoteur &m = f->moteur;
    const std::set<int> ouvertures = {Case("D3"), Case("C4"), Case("F5"), Case("E6")};
    EXPECT_EQ(ouvertures.count(m.dernier_coup_ordi), 1u);
    EXPECT_EQ(m.couleur_joueur, BLANC);
    EXPECT_EQ(m.couleur_ordi, NOIR);
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.bilan[PIONS + NOIR], 4);
    EXPECT_EQ(m.bilan[PIONS + BLANC], 1);
    EXPECT_EQ(f->LblNoir->Caption(), "4");
    EXPECT_EQ(f->LblBlanc->Caption(), "1");
    EXPECT_FALSE(f->CoupOrdiEnAttente());
    // Les cases jouables sont désormais celles de Blanc.
    f->MontreJouables();
    VerifiePointsDuMoteur(m);
}

// « avec les Noirs » ne joue rien : position de départ, le joueur a la main,
// la ligne de la partie précédente reste affichée.
TEST_F(FenetreTest, AvecLesNoirsNeJoueRien) {
    PosePosition(positions::PLEIN_APRES_A3_F8, BLANC);
    f->moteur.partie_finie = 1;
    f->moteur.dernier_coup_joueur = PASSE;
    f->moteur.dernier_coup_ordi = Case("F8");
    f->LblVariante->SetCaption("[p2 = +4]  F8 Ps");
    Espion espion;
    Declenche(f->aveclesNoirs1);
    Traite();
    const TMoteur &m = f->moteur;
    EXPECT_EQ(m.texte_position(), DEPART);
    EXPECT_EQ(m.couleur_joueur, NOIR);
    EXPECT_EQ(m.couleur_ordi, BLANC);
    EXPECT_EQ(m.tour_joueur, 1);
    EXPECT_EQ(m.partie_finie, 0);
    EXPECT_EQ(m.dernier_coup_joueur, 0);
    EXPECT_EQ(m.dernier_coup_ordi, 0);
    EXPECT_EQ(espion.nbVariantes, 0);
    EXPECT_EQ(espion.nbAnimeCoup, 0);
    EXPECT_EQ(f->LblVariante->Caption(), "[p2 = +4]  F8 Ps");
    EXPECT_EQ(f->LblNoir->Caption(), "2");
    EXPECT_EQ(f->LblBlanc->Caption(), "2");
    EXPECT_TRUE(CaseMontre(3, 3, ":/images/img_pb.png"));
    EXPECT_TRUE(CaseMontre(3, 4, ":/images/img_pn.png"));
    EXPECT_TRUE(CaseMontre(0, 0, ":/images/img_vide.png"));
}

// Chaque niveau déplace la coche et règle le moteur ; rechoisir le niveau
// coché le garde.
TEST_F(FenetreTest, NiveauxDeplacentLaCoche) {
    TMenuItem *niveaux[] = {f->Facile1sec1, f->Dbutant1, f->Moyen2seccoup1, f->fort1};
    for (TMenuItem *choisi :
         {f->Dbutant1, f->fort1, f->Moyen2seccoup1, f->Moyen2seccoup1, f->Facile1sec1}) {
        SCOPED_TRACE(choisi->Caption());
        Declenche(choisi);
        EXPECT_EQ(f->NiveauCoche, choisi);
        EXPECT_EQ(f->moteur.niveau, choisi->Tag());
        for (TMenuItem *i : niveaux) {
            EXPECT_EQ(i->Checked(), i == choisi) << i->Caption();
            EXPECT_EQ(i->Action()->isChecked(), i == choisi) << i->Caption();
        }
    }
}

// Le bouton des cases jouables marque toujours les coups de la couleur du
// joueur, quel que soit l'état de la partie.
TEST_F(FenetreTest, CasesJouablesDansChaqueEtat) {
    struct Cas {
        const char *etat;
        std::function<void()> prepare;
        std::set<std::string> points;
    };
    const Cas table[] = {
        {"au joueur", [] { PosePosition(DEPART, NOIR); }, {"D3", "C4", "F5", "E6"}},
        {"le joueur a Blanc", [] { PosePosition(DEPART, BLANC); }, {"E3", "F4", "C5", "D6"}},
        {"partie finie",
         [] {
             PosePosition(DEPART, NOIR);
             Form1->moteur.partie_finie = 1;
         },
         {"D3", "C4", "F5", "E6"}},
        {"ordinateur attendu",
         [] {
             PosePosition(DEPART, NOIR);
             CliqueCase(3, 2); // D3 ; WM_COUPORDI en file
         },
         {"E6", "F5", "F6"}},
        {"à l'arrêt", [] { PosePosition(positions::PERSONNE_NE_JOUE, NOIR); }, {}},
    };
    for (const Cas &c : table) {
        SCOPED_TRACE(c.etat);
        Declenche(f->aveclesNoirs1);
        c.prepare();
        CliqueControle(f->SpeedButton2);
        VerifiePoints(c.points);
        VerifiePointsDuMoteur(f->moteur);
    }
    Declenche(f->aveclesNoirs1);
}

// Sablier pendant le coup de l'ordinateur, puis le curseur d'avant (pas celui
// par défaut).
TEST_F(FenetreTest, SablierPendantLeCoupDeLOrdinateur) {
    PosePosition(positions::PLEIN_APRES_A3_F8, NOIR);
    Screen->SetCursor(crCross);
    Espion espion;
    CliqueCase(0, 2);
    Traite();
    ASSERT_FALSE(espion.curseursVariante.empty());
    for (TCursor c : espion.curseursVariante)
        EXPECT_EQ(c, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crCross);
    Screen->SetCursor(crDefault);
}
