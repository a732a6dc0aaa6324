// Dessin de l'étiquette, lu sur la surface de la forme parente et comparé à un
// rendu de référence fait directement avec QPainter.
#include <QPainter>

#include "outils.h"

namespace {

QFont PoliceDeDepart() {
    return PoliceReference("Arial", 16, true, true);
}

struct CasDessin {
    const char *nom;
    EnumRelief style;
    TColor haut;
    TColor bas;
    TColor texte; // couleur de la police
    const char *chaine;
};

std::ostream &operator<<(std::ostream &os, const CasDessin &c) {
    return os << c.nom;
}

class Dessin : public FormeEtiquette, public ::testing::WithParamInterface<CasDessin> {};

} // namespace

// Les cinq tracés, à leur place et dans leur couleur, sur le fond laissé tel
// quel ; les modificateurs redessinent aussitôt, sans attendre la boucle.
TEST_P(Dessin, CinqTracesSurLeFondExistant) {
    const CasDessin &c = GetParam();
    etiquette->get_fonte()->SetColor(c.texte);
    etiquette->set_enfonce(c.style);
    etiquette->set_prcolor_haut(c.haut);
    etiquette->set_prcolor_bas(c.bas);
    // Chaque dessin se fait par-dessus le précédent : fond neuf avant le dernier.
    PeintFond(Fond);
    etiquette->set_texte(c.chaine);

    const QImage attendue = ReferenceEtiquette(PoliceDeDepart(), c.chaine,
                                               TracesAttendues(c.style, c.haut, c.bas, c.texte));
    EXPECT_EQ(PixelsDifferents(ImageEtiquette(), attendue), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Etiquette, Dessin,
    ::testing::Values(CasDessin{"relief_defaut", relief, clWhite, clGray, clSilver, "LabelRelief"},
                      CasDessin{"creux_defaut", creux, clWhite, clGray, clSilver, "LabelRelief"},
                      CasDessin{"relief_vif", relief, clRed, clBlue, clLime, "Wgj|Ay"},
                      CasDessin{"creux_vif", creux, clRed, clBlue, clLime, "Wgj|Ay"},
                      CasDessin{"creux_noir", creux, clBlack, clYellow, clWhite, "Réversi"},
                      // plus long que l'étiquette : coupé au bord droit
                      CasDessin{"trop_long", relief, clWhite, clBlack, clSilver,
                                "Un texte bien plus long que cent vingt pixels"}),
    [](const ::testing::TestParamInfo<CasDessin> &i) { return std::string(i.param.nom); });

// Une étiquette neuve, sans rien changer : texte argent en (1, 1), reflet
// blanc en haut à gauche, ombre grise en bas à droite.
TEST_F(FormeEtiquette, EtiquetteNeuve) {
    PeintFond(Fond);
    etiquette->Refresh();
    EXPECT_EQ(etiquette->peintures, 1);
    const QImage image = ImageEtiquette();
    EXPECT_EQ(image.width(), qRound(120 * Rapport()));
    EXPECT_EQ(image.height(), qRound(16 * Rapport()));
    EXPECT_EQ(PixelsDifferents(
                  image, ReferenceEtiquette(PoliceDeDepart(), "LabelRelief",
                                            TracesAttendues(relief, clWhite, clGray, clSilver))),
              0);

    ASSERT_GT(PixelsDeCouleur(image, clSilver).n, 50);
    ASSERT_GT(PixelsDeCouleur(image, clWhite).n, 10);
    ASSERT_GT(PixelsDeCouleur(image, clGray).n, 10);
    const Decalage reflet = DecalageDe(image, clWhite, clSilver);
    const Decalage ombre = DecalageDe(image, clGray, clSilver);
    EXPECT_LT(reflet.dx, 0);
    EXPECT_LT(reflet.dy, 0);
    EXPECT_GT(ombre.dx, 0);
    EXPECT_GT(ombre.dy, 0);
}

// Le relief se lit à la position des couleurs autour du texte : en relief,
// reflet en haut à gauche et ombre en bas à droite ; en creux, le reflet ne
// reste qu'en bas à droite (la copie en (2, 1) est de la couleur d'ombre).
TEST_F(FormeEtiquette, PositionDuRefletEtDeLOmbre) {
    etiquette->get_fonte()->SetColor(clLime);
    etiquette->set_prcolor_haut(clRed);
    etiquette->set_prcolor_bas(clBlue);
    etiquette->set_texte("HIHIHI");
    for (EnumRelief style : {relief, creux}) {
        SCOPED_TRACE(style == relief ? "relief" : "creux");
        etiquette->set_enfonce(style);
        PeintFond(Fond);
        etiquette->Refresh();
        const QImage image = ImageEtiquette();
        ASSERT_GT(PixelsDeCouleur(image, clLime).n, 20);
        ASSERT_GT(PixelsDeCouleur(image, clRed).n, 5);
        ASSERT_GT(PixelsDeCouleur(image, clBlue).n, 5);
        const Decalage reflet = DecalageDe(image, clRed, clLime);
        const Decalage ombre = DecalageDe(image, clBlue, clLime);
        if (style == relief) {
            EXPECT_LT(reflet.dx, 0);
            EXPECT_LT(reflet.dy, 0);
            EXPECT_GT(ombre.dx, 0);
            EXPECT_GT(ombre.dy, 0);
        } else {
            EXPECT_GT(reflet.dx, 0);
            EXPECT_GT(reflet.dy, 0);
            EXPECT_LT(ombre.dy, 0) << "ombre au-dessus";
        }
    }
}

// En creux, un reflet en (2, 1) se verrait : le rendu diffère de celui où
// cette copie aurait la couleur du reflet.
TEST_F(FormeEtiquette, CreuxCopieDeDroiteEnOmbre) {
    PeintFond(Fond);
    etiquette->set_enfonce(creux);
    const QImage image = ImageEtiquette();
    const std::vector<Trace> refletADroite = {
        {0, 0, clGray}, {0, 1, clGray}, {2, 2, clWhite}, {2, 1, clWhite}, {1, 1, clSilver}};
    EXPECT_GT(
        PixelsDifferents(image, ReferenceEtiquette(PoliceDeDepart(), "LabelRelief", refletADroite)),
        0);
    EXPECT_EQ(PixelsDifferents(
                  image, ReferenceEtiquette(PoliceDeDepart(), "LabelRelief",
                                            TracesAttendues(creux, clWhite, clGray, clSilver))),
              0);
}

// Un texte vide ne dessine rien : ce qui était sous l'étiquette reste.
TEST_F(FormeEtiquette, TexteVideNeDessineRien) {
    for (EnumRelief style : {relief, creux}) {
        SCOPED_TRACE(style == relief ? "relief" : "creux");
        etiquette->set_enfonce(style);
        PeintFond(clOlive);
        TCanvas *c = forme->Canvas();
        c->Brush()->SetColor(clFuchsia);
        c->FillRect(Rect(Gauche + 10, Haut + 2, Gauche + 40, Haut + 12));
        const QImage avant = forme->Surface();
        const int peintures = etiquette->peintures;
        etiquette->set_texte("");
        EXPECT_EQ(etiquette->peintures, peintures + 1) << "set_texte redessine";
        EXPECT_EQ(PixelsDifferents(forme->Surface(), avant), 0);
    }
}

// set_fonte : la police copiée sert au dessin suivant, tout de suite.
TEST_F(FormeEtiquette, AutrePolice) {
    TFont autre;
    autre.SetName("Times New Roman");
    autre.SetSize(10);
    autre.SetColor(clYellow);
    PeintFond(Fond);
    etiquette->set_fonte(&autre);
    EXPECT_EQ(
        PixelsDifferents(ImageEtiquette(),
                         ReferenceEtiquette(PoliceReference("Times New Roman", 13, false, false),
                                            "LabelRelief",
                                            TracesAttendues(relief, clWhite, clGray, clYellow))),
        0);
}

// La couleur de la police sert au texte lui-même et se retrouve intacte après
// la peinture ; la changer directement ne redessine pas, elle se voit à la
// peinture suivante.
TEST_F(FormeEtiquette, CouleurDeLaPoliceRetablie) {
    for (EnumRelief style : {relief, creux}) {
        SCOPED_TRACE(style == relief ? "relief" : "creux");
        etiquette->set_enfonce(style);
        for (TColor couleur : {clLime, clSilver, clBlack}) {
            PeintFond(Fond);
            etiquette->Refresh();
            const QImage avant = ImageEtiquette();
            const int peintures = etiquette->peintures;
            etiquette->get_fonte()->SetColor(couleur);
            TraiteAttente();
            EXPECT_EQ(etiquette->peintures, peintures);
            EXPECT_EQ(PixelsDifferents(ImageEtiquette(), avant), 0);

            PeintFond(Fond);
            etiquette->Refresh();
            EXPECT_EQ(etiquette->get_fonte()->Color(), couleur);
            EXPECT_EQ(PixelsDifferents(
                          ImageEtiquette(),
                          ReferenceEtiquette(PoliceDeDepart(), "LabelRelief",
                                             TracesAttendues(style, clWhite, clGray, couleur))),
                      0);
        }
    }
}

// Un texte plus court se dessine par-dessus l'ancien : les lettres que le
// nouveau ne couvre pas restent jusqu'à ce que la forme repeigne la zone.
TEST_F(FormeEtiquette, TexteRaccourciLaisseLesAnciennesLettres) {
    PeintFond(Fond);
    etiquette->set_texte("LabelRelief");
    const QImage longue = ImageEtiquette();
    etiquette->set_texte("L");
    const QImage courte = ImageEtiquette();

    // Au-delà de « L » et de ses copies décalées, rien n'a changé.
    const qreal r = Rapport();
    const int fin = qRound((etiquette->Canvas()->TextWidth("L") + 4) * r);
    const QRect droite(fin, 0, longue.width() - fin, longue.height());
    EXPECT_EQ(PixelsDifferents(courte.copy(droite), longue.copy(droite)), 0);
    EXPECT_GT(PixelsDeCouleur(courte.copy(droite), clSilver).n, 20) << "anciennes lettres";

    // La forme se repeint : il ne reste que « L » sur le fond de la forme.
    forme->Refresh();
    EXPECT_EQ(
        PixelsDifferents(ImageEtiquette(),
                         ReferenceEtiquette(PoliceDeDepart(), "L",
                                            TracesAttendues(relief, clWhite, clGray, clSilver))),
        0);
}
