// Dessin du damier, des coordonnées et des compteurs ; clignotement du coup
// de l'ordinateur ; attente active ; lien du crédit.
#include <QImage>

#include "fenetre.h"

using namespace fenetre;

namespace {
const char *ImageAttendue(int8_t valeur) {
    return valeur == NOIR    ? ":/images/img_pn.png"
           : valeur == BLANC ? ":/images/img_pb.png"
                             : ":/images/img_vide.png";
}

// Chaque case du damier montre, pixel pour pixel, l'image de sa valeur.
void VerifieDamier(const TMoteur &m) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int8_t v = m.terrain[10 + 9 * r + c];
            EXPECT_TRUE(CaseMontre(c, r, ImageAttendue(v)))
                << "case " << char('A' + c) << (r + 1) << " valeur " << int(v);
        }
}

QRect BoiteLettre(int i) {
    return QRect(LETTRE_X + COTE_CASE * i - 1, LETTRE_Y, 12, 14);
}
QRect BoiteChiffre(int i) {
    return QRect(CHIFFRE_X - 1, CHIFFRE_Y + COTE_CASE * i, 11, 14);
}
} // namespace

// Le premier dessin montre la position de départ, puis toute position posée
// se dessine case par case avec les trois images, et les compteurs suivent.
TEST_F(FenetreTest, DamierDessineAvecLesImages) {
    VerifieDamier(f->moteur);
    PosePosition(positions::JOUEUR_BLOQUE, NOIR);
    VerifieDamier(f->moteur);
    EXPECT_EQ(f->LblNoir->Caption(), IntToStr(f->moteur.bilan[PIONS + NOIR]));
    EXPECT_EQ(f->LblBlanc->Caption(), IntToStr(f->moteur.bilan[PIONS + BLANC]));
    EXPECT_EQ(f->LblNoir->Caption(), "26");
    EXPECT_EQ(f->LblBlanc->Caption(), "34");
    // Le tampon garde le damier : c'est lui qui est recopié sur la fenêtre.
    const QImage tampon =
        f->ImageTampon->Picture()->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(tampon.scaled(COTE_TERRAIN, COTE_TERRAIN),
              Surface().copy(ORIGINE_X, ORIGINE_Y, COTE_TERRAIN, COTE_TERRAIN));
}

// Lettres au-dessus des colonnes, chiffres à gauche des lignes, sur fond
// transparent : les redessiner par-dessus eux-mêmes ne change rien.
TEST_F(FenetreTest, CoordonneesASaPlaceSurFondTransparent) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(PixelsSombres(BoiteLettre(i)), 3);
        EXPECT_GT(PixelsSombres(BoiteChiffre(i)), 3);
        // Entre deux lettres, et entre deux chiffres, rien n'est écrit.
        EXPECT_EQ(PixelsSombres(QRect(LETTRE_X + COTE_CASE * i + 16, LETTRE_Y, 20, 14)), 0);
        EXPECT_EQ(PixelsSombres(QRect(CHIFFRE_X - 1, CHIFFRE_Y + COTE_CASE * i + 16, 11, 20)), 0);
    }
    const QImage avant = Surface();
    f->AfficheTerrain();
    f->AfficheTerrain();
    EXPECT_EQ(Surface(), avant);
}

// Un nouvel exposé de la fenêtre redessine tout : ce qui n'était que sur
// l'écran (points rouges, dessins étrangers) disparaît.
TEST_F(FenetreTest, ExposeRedessineTout) {
    const QImage propre = Surface();
    f->MontreJouables();
    ASSERT_TRUE(PointRouge(3, 2));
    f->Canvas()->Brush()->SetColor(clYellow);
    f->Canvas()->FillRect(Rect(0, 35, 120, 160)); // lettres A, B et trois cases
    ASSERT_NE(Surface(), propre);
    f->Repaint();
    Traite();
    EXPECT_EQ(Surface(), propre);
}

// AnimeCoup avec PASSE ne dessine rien et rend la main sans attendre.
TEST_F(FenetreTest, AnimeCoupPasseNeFaitRien) {
    const QImage avant = Surface();
    const DWORD debut = GetTickCount();
    f->AnimeCoup(PASSE, BLANC);
    // Le clignotement durerait 800 ms : la borne large ne mesure pas une vitesse.
    EXPECT_LT(GetTickCount() - debut, 400u);
    EXPECT_EQ(Surface(), avant);
}

// Après AnimeCoup la case choisie montre le pion de l'ordinateur, mais les
// pions à retourner gardent leur couleur jusqu'au prochain AfficheTerrain.
TEST_F(FenetreTest, AnimeCoupMontreLePionSansRetourner) {
    // Blanc (l'ordinateur) en F4 retournera E4.
    ASSERT_GT(f->moteur.nb_retournes(Case("F4"), BLANC), 0);
    const QImage avant = Surface();
    const DWORD debut = GetTickCount();
    f->AnimeCoup(static_cast<uint8_t>(Case("F4")), BLANC);
    EXPECT_GE(GetTickCount() - debut, 4u * 2u * (DUREE_CLIGNOTEMENT / 2));
    EXPECT_TRUE(CaseMontre(5, 3, ":/images/img_pb.png"));
    EXPECT_TRUE(CaseMontre(4, 3, ":/images/img_pn.png")); // E4, encore noir
    // Rien d'autre n'a bougé sur la fenêtre.
    QImage apres = Surface();
    QImage attendu = avant;
    const QRect f4(ORIGINE_X + COTE_CASE * 5, ORIGINE_Y + COTE_CASE * 3, COTE_CASE, COTE_CASE);
    for (int y = f4.top(); y <= f4.bottom(); ++y)
        for (int x = f4.left(); x <= f4.right(); ++x)
            attendu.setPixel(x, y, apres.pixel(x, y));
    EXPECT_EQ(apres, attendu);
    // Le pion noir de l'ordinateur s'il jouait Noir : l'autre image.
    f->AnimeCoup(static_cast<uint8_t>(Case("F4")), NOIR);
    EXPECT_TRUE(CaseMontre(5, 3, ":/images/img_pn.png"));
}

// Le clignotement se voit : pendant ses attentes, la case montre tour à tour
// le vide et le pion de l'ordinateur, quatre fois, et finit sur le pion.
TEST_F(FenetreTest, LeClignotementAlterneVideEtPion) {
    std::vector<std::string> vus;
    horloge.aChaqueLecture = [&] {
        const char *etat = CaseMontre(5, 3, ":/images/img_vide.png") ? "vide"
                           : CaseMontre(5, 3, ":/images/img_pb.png") ? "pion"
                                                                     : "autre";
        if (vus.empty() || vus.back() != etat) vus.push_back(etat);
    };
    f->AnimeCoup(static_cast<uint8_t>(Case("F4")), BLANC);
    horloge.aChaqueLecture = nullptr;
    const std::vector<std::string> attendu{"vide", "pion", "vide", "pion",
                                           "vide", "pion", "vide", "pion"};
    EXPECT_EQ(vus, attendu);
}

// Attente tient la moitié de sa durée ; 0, 1 et une durée négative rendent
// la main au premier relevé du compteur. Bornes basses seulement. Sur
// l'horloge réelle : le seul test de la fenêtre qui attend vraiment.
TEST(Attente, AttendLaMoitieDeLaDuree) {
    DWORD debut = GetTickCount();
    Attente(200);
    EXPECT_GE(GetTickCount() - debut, 100u);
    debut = GetTickCount();
    Attente(61);
    EXPECT_GE(GetTickCount() - debut, 30u);
    Attente(0);
    Attente(1);
    Attente(-10);
}

// Un clic sur le crédit le fait passer au rouge, lui rend son bleu, puis
// demande une seule fois l'ouverture de la page des règles.
TEST_F(FenetreTest, LienDuCreditOuvreLesRegles) {
    TColor pendant = clNone;
    size_t ouverturesPendant = 99;
    EnFile([&] {
        pendant = f->Label5->Font()->Color();
        ouverturesPendant = enr.ouvertures.size();
    });
    CliqueControle(f->Label5);
    EXPECT_EQ(pendant, clRed);
    EXPECT_EQ(ouverturesPendant, 0u);
    ASSERT_EQ(enr.ouvertures.size(), 1u);
    EXPECT_EQ(enr.ouvertures[0].verbe, "open");
    EXPECT_EQ(enr.ouvertures[0].fichier, ADRESSE_CREDIT);
    EXPECT_EQ(f->Label5->Font()->Color(), clBlue);
    EXPECT_TRUE(enr.boites.empty());
}

// Un second clic pendant le clignotement ouvre la page une seconde fois, et
// l'étiquette finit quand même dans sa couleur d'avant.
TEST_F(FenetreTest, DeuxClicsSurLeCredit) {
    EnFile([&] { CliqueControle(f->Label5); });
    CliqueControle(f->Label5);
    EXPECT_EQ(enr.ouvertures.size(), 2u);
    EXPECT_EQ(f->Label5->Font()->Color(), clBlue);
}
