// Une étiquette neuve : taille, texte, police, style de relief, couleurs et
// style de contrôle que le constructeur lui donne.
#include "outils.h"

TEST(Construction, ValeursDUneEtiquetteNeuve) {
    TLabelRelief e(nullptr);
    EXPECT_EQ(e.Width(), 120);
    EXPECT_EQ(e.Height(), 16);
    EXPECT_EQ(e.prtexte(), "LabelRelief");
    EXPECT_EQ(e.get_texte(), "LabelRelief");
    EXPECT_EQ(e.prrelief(), relief);
    EXPECT_EQ(e.get_enfonce(), relief);
    EXPECT_EQ(e.prcolor_haut(), clWhite);
    EXPECT_EQ(e.prcolor_bas(), clGray);

    TFont *f = e.get_fonte();
    EXPECT_EQ(f, e.Canvas()->Font()) << "la police est celle du canevas";
    EXPECT_EQ(f->Name(), "Arial");
    EXPECT_EQ(f->Size(), 12);
    EXPECT_EQ(f->Height(), -16);
    EXPECT_EQ(f->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(f->Color(), clSilver);
}

TEST(Construction, StyleDeControle) {
    TLabelRelief e(nullptr);
    EXPECT_EQ(e.ControlStyle(),
              (TControlStyle{csCaptureMouse, csClickEvents, csFramed, csOpaque, csDoubleClicks}));
}

TEST(Construction, LeStyleDeReliefTientSurUnOctet) {
    EXPECT_EQ(sizeof(EnumRelief), 1u);
    EXPECT_EQ(static_cast<int>(relief), 0);
    EXPECT_EQ(static_cast<int>(creux), 1);
}

// Sans csSetCaption, nommer l'étiquette ne touche pas à son texte.
TEST(Construction, LeNomNeDevientPasLeTexte) {
    TLabelRelief e(nullptr);
    e.SetName("LabelRelief1");
    EXPECT_EQ(e.prtexte(), "LabelRelief");
    e.set_texte("");
    e.SetName("LabelRelief2");
    EXPECT_EQ(e.prtexte(), "");
}

// set_fonte copie les attributs ; l'objet passé reste à l'appelant.
TEST(Construction, SetFonteCopieLaPolice) {
    TLabelRelief e(nullptr);
    TFont autre;
    autre.SetName("Times New Roman");
    autre.SetSize(10);
    autre.SetColor(clBlue);
    e.set_fonte(&autre);
    TFont *f = e.get_fonte();
    EXPECT_NE(f, &autre);
    EXPECT_EQ(f->Name(), "Times New Roman");
    EXPECT_EQ(f->Size(), 10);
    EXPECT_TRUE(f->Style().Empty());
    EXPECT_EQ(f->Color(), clBlue);

    autre.SetName("Courier New");
    autre.SetColor(clRed);
    EXPECT_EQ(f->Name(), "Times New Roman");
    EXPECT_EQ(f->Color(), clBlue);
}
