// Descriptions de formes : lecture en composants, propriétés et
// gestionnaires ; écriture sans les valeurs par défaut ; erreurs claires ;
// classes créables par leur nom et palette.
#include <QAction>

#include "outils.h"

namespace {

// Description canonique : tout ce qui n'est pas marqué « défaut » revient à
// l'écriture, dans cet ordre.
AnsiString Description(const AnsiString &image, const AnsiString &glyphe, bool avecDefauts) {
    const AnsiString d = avecDefauts ? "" : "#";
    // The marker comes before the indentation, so dropping that one character leaves a correctly
    // indented line. A doubled quote inside a string stands for one: ''1'' in Caption is read as
    // '1'. Menu names MainMenu1 well before that object appears, which makes it a forward
    // reference.
    AnsiString t = "object Form1: TForm\n"
                   "  Left = 277\n"
                   "  Top = 122\n"
                   "  BorderStyle = bsToolWindow\n"
                   "  Caption = 'Tavilo / Jeu de Réversi ''1'''\n"
                   "  ClientHeight = 120\n"
                   "  ClientWidth = 200\n"
                   "#  Color = clBtnFace\n"
                   "#  Font.Charset = DEFAULT_CHARSET\n"
                   "#  Font.Color = clWindowText\n"
                   "  Font.Height = -11\n"
                   "  Font.Name = 'MS Sans Serif'\n"
                   "#  Font.Style = []\n"
                   "  Menu = MainMenu1\n"
                   "  Position = poScreenCenter\n"
                   "  ShowHint = True\n"
                   "  OnMouseDown = FormMouseDown\n"
                   "  object Panel1: TPanel\n"
                   "    Left = 0\n"
                   "    Top = 0\n"
                   "    Width = 200\n"
                   "    Height = 32\n"
                   "    Hint = 'Passer son tour'\n"
                   "    Align = alTop\n"
                   "    BevelOuter = bvLowered\n"
                   "#    BevelWidth = 1\n"
                   "    object Image1: TImage\n"
                   "      Left = 143\n"
                   "      Top = 3\n"
                   "      Width = 20\n"
                   "      Height = 20\n"
                   "      AutoSize = True\n"
                   "      Picture = '" +
                   image +
                   "'\n"
                   "      Transparent = True\n"
                   "    end\n"
                   "    object SBt: TSpeedButton\n"
                   "      Left = 8\n"
                   "      Top = 3\n"
                   "      Width = 25\n"
                   "      Height = 25\n"
                   "      Glyph = '" +
                   glyphe +
                   "'\n"
                   "      Margin = 2\n"
                   "      NumGlyphs = 2\n"
                   "#      Visible = True\n"
                   "      OnClick = Quitter1Click\n"
                   "    end\n"
                   "    object Label1: TLabel\n"
                   "      Left = 321\n"
                   "      Top = 6\n"
                   "      Width = 31\n"
                   "      Height = 18\n"
                   "      Cursor = crHandPoint\n"
                   "      Alignment = taCenter\n"
                   "      AutoSize = False\n"
                   "      Caption = '02'\n"
                   "      Font.Charset = ANSI_CHARSET\n"
                   "      Font.Color = clWhite\n"
                   "      Font.Height = -15\n"
                   "      Font.Name = 'Arial'\n"
                   "      Font.Style = [fsBold, fsItalic]\n"
                   "#      ParentColor = True\n"
                   "      ParentFont = False\n"
                   "      Transparent = True\n"
                   "      OnClick = Label1Click\n"
                   "    end\n"
                   "  end\n"
                   "  object MainMenu1: TMainMenu\n"
                   "    object Fichier1: TMenuItem\n"
                   "      Caption = '&Fichier'\n"
                   "      object Quitter1: TMenuItem\n"
                   "        Tag = 5\n"
                   "        Caption = '&Quitter'\n"
                   "        Checked = True\n"
                   "        OnClick = Quitter1Click\n"
                   "      end\n"
                   "    end\n"
                   "  end\n"
                   "end\n";
    // Les lignes « # » sont les valeurs par défaut : gardées ou retirées.
    AnsiString sortie;
    size_t pos = 0;
    // Each line is taken with its newline. The text has to end with one: otherwise find would give
    // npos, fin + 1 would wrap to 0 and the loop would start over.
    while (pos < t.size()) {
        const size_t fin = t.find('\n', pos);
        AnsiString ligne = t.substr(pos, fin - pos + 1);
        // Moved on before the test below, so that continue does not meet the same line again.
        pos = fin + 1;
        if (ligne[0] == '#') {
            if (!avecDefauts) continue;
            ligne = ligne.substr(1);
        }
        sortie += ligne;
    }
    (void)d;
    return sortie;
}

class Flux : public TestPlateforme {
  protected:
    // Paths of the saved images. They go into the description as they are, and the writer is
    // expected to give the same paths back.
    AnsiString image, glyphe;
    void SetUp() override {
        TestPlateforme::SetUp();
        image =
            EnregistreImage(ImageCarre(20, 20, QColor(224, 223, 227), Qt::black, 10), "icone.png");
        // 32 × 16 holds two 16-pixel images side by side, to match NumGlyphs = 2 in the
        // description.
        glyphe = EnregistreImage(ImageCarre(32, 16, QColor(128, 128, 0), Qt::red, 6), "g.png");
    }
};

TEST_F(Flux, LaDescriptionCreeLesComposantsAvecLeursProprietes) {
    // Application owns the form, so the test does not delete it: TearDown destroys it with the
    // other components of Application.
    auto *f = new FormeEssai(Application, Description(image, glyphe, true));
    EXPECT_EQ(f->Name(), "Form1");
    EXPECT_EQ(f->Caption(), "Tavilo / Jeu de Réversi '1'");
    EXPECT_EQ(f->BorderStyle(), bsToolWindow);
    EXPECT_EQ(f->ClientWidth(), 200);
    EXPECT_EQ(f->ClientHeight(), 120);
    EXPECT_EQ(f->Position(), poScreenCenter);
    EXPECT_TRUE(f->ShowHint());
    // The menu did not exist yet when its line was read, so the link has to be made later, once
    // MainMenu1 has been created.
    EXPECT_EQ(f->Menu(), f->MainMenu1);

    // Fatal checks, because the lines below dereference these pointers; a field stays null if no
    // object of the description was attached to it.
    ASSERT_NE(f->Panel1, nullptr);
    ASSERT_NE(f->Label1, nullptr);
    ASSERT_NE(f->Image1, nullptr);
    ASSERT_NE(f->SBt, nullptr);
    ASSERT_NE(f->Quitter1, nullptr);
    EXPECT_EQ(f->Panel1->Parent(), f);
    EXPECT_EQ(f->Label1->Parent(), f->Panel1);
    // Parent follows the nesting in the text, while the form owns even a nested component. That is
    // why FindComponent on the form finds SBt, which sits inside Panel1.
    EXPECT_EQ(f->Label1->Owner(), f);
    EXPECT_EQ(f->FindComponent("SBt"), f->SBt);
    EXPECT_EQ((std::vector<int>{f->Panel1->Left(), f->Panel1->Top(), f->Panel1->Width()}),
              (std::vector<int>{0, 0, 200}));
    EXPECT_EQ(f->Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(f->Panel1->HintAffiche(), "Passer son tour");
    // Image1 has no Hint of its own and shows that of its parent, Panel1.
    EXPECT_EQ(f->Image1->HintAffiche(), "Passer son tour");

    TFont *police = f->Label1->Font();
    EXPECT_EQ(police->Name(), "Arial");
    EXPECT_EQ(police->Height(), -15);
    EXPECT_EQ(police->Color(), clWhite);
    EXPECT_EQ(police->Charset(), ANSI_CHARSET);
    EXPECT_EQ(police->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_FALSE(f->Label1->ParentFont());
    EXPECT_EQ(f->Label1->Cursor(), crHandPoint);
    EXPECT_EQ(f->Label1->Alignment(), taCenter);
    EXPECT_EQ(f->Label1->Width(), 31) << "AutoSize False garde la taille lue";
    EXPECT_TRUE(f->Label1->Transparent());
    EXPECT_EQ(f->Image1->Picture()->Width(), 20);
    EXPECT_TRUE(f->Image1->Transparent());
    EXPECT_EQ(f->SBt->NumGlyphs(), 2);
    EXPECT_EQ(f->SBt->Margin(), 2);
    // Width of the whole bitmap, not of one of its two images.
    EXPECT_EQ(f->SBt->Glyph()->Width(), 32);
    EXPECT_EQ(f->Quitter1->Tag(), 5);
    EXPECT_TRUE(f->Quitter1->Checked());
    EXPECT_EQ(f->Quitter1->Parent(), f->Fichier1);
    EXPECT_EQ(f->Fichier1->Caption(), "&Fichier");

    // Les gestionnaires sont liés par leur nom, un même pour deux sources.
    f->Quitter1->Action()->trigger();
    // The action triggered above covers the path from Qt to OnClick, while these calls go straight
    // to the controls. Their order matters, since the journal is compared as a whole.
    f->SBt->Click();
    f->Label1->Click();
    // Called directly with made-up coordinates, so no mouse event is needed; 3 and 4 come back in
    // the journal as "3,4".
    f->OnMouseDown(f, mbLeft, TShiftState(), 3, 4);
    EXPECT_EQ(f->journal, (std::vector<std::string>{"Quitter1Click Quitter1", "Quitter1Click SBt",
                                                    "Label1Click", "FormMouseDown 3,4"}));
}

// L'écriture omet chaque valeur égale à son défaut déclaré ; relue, elle
// redonne le même texte.
TEST_F(Flux, LEcritureOmetLesValeursParDefaut) {
    auto *f = new FormeEssai(Application, Description(image, glyphe, true));
    const AnsiString ecrit = EcritDescription(f);
    // Whole texts are compared, so this also fixes the order of the properties, the quoting and
    // the indentation.
    EXPECT_EQ(ecrit, Description(image, glyphe, false));
    auto *relue = new FormeEssai(Application, ecrit);
    // Values left out of the first text must have come back as defaults, or they would show up
    // here.
    EXPECT_EQ(EcritDescription(relue), ecrit);
}

TEST_F(Flux, ProprietesEnTexte) {
    auto *f = new FormeEssai(Application, Description(image, glyphe, false));
    // The text has the same form as in a description: square brackets round a set, quotes round a
    // string, a bare name for a constant or a handler.
    EXPECT_EQ(LitProprieteTexte(f->Label1, "Font.Style"), "[fsBold, fsItalic]");
    EXPECT_EQ(LitProprieteTexte(f->Label1, "Font.Color"), "clWhite");
    EXPECT_EQ(LitProprieteTexte(f->Label1, "OnClick"), "Label1Click");
    EXPECT_EQ(LitProprieteTexte(f, "BorderStyle"), "bsToolWindow");
    EXPECT_EQ(LitProprieteTexte(f->Label1, "Caption"), "'02'");
    // A TColor is laid out as $00BBGGRR, so FF in the lowest byte is pure red.
    EcritProprieteTexte(f->Label1, "Font.Color", "$000000FF");
    EXPECT_EQ(f->Label1->Font()->Color(), clRed);
    // Size is in points and Height in pixels, negative when it measures the characters: at 96 dots
    // per inch, 12 × 96 / 72 = 16, hence -16.
    EcritProprieteTexte(f->Label1, "Font.Size", "12");
    EXPECT_EQ(f->Label1->Font()->Height(), -16);
    // Font exists but has no such sub-property: the whole path must be known, or the write is
    // refused.
    EXPECT_THROW(EcritProprieteTexte(f->Label1, "Font.Couleur", "clRed"), Exception);
}

// One faulty description with the two fragments its error message must contain; the rest of the
// wording stays free.
struct CasErreur {
    const char *texte;
    const char *attendu; // morceaux du message
    const char *ligne;
};

TEST_F(Flux, LesErreursSontClairesEtSitueesALaLigne) {
    const CasErreur cas[] = {
        {"object F: TForm\n  object X: TInconnue\n  end\nend\n", "classe inconnue : TInconnue",
         "ligne 2"},
        {"object F: TForm\n  Couleur = clRed\nend\n", "propriété inconnue : TForm.Couleur",
         "ligne 2"},
        {"object F: TForm\n\n  OnPaint = Absent\nend\n", "gestionnaire inconnu : Absent",
         "ligne 3"},
        {"object F: TForm\n  OnPaint = FormMouseDown\nend\n", "signature", "ligne 2"},
        {"object F: TForm\n  BorderStyle = bsRond\nend\n", "valeur inconnue", "ligne 2"},
        {"object F: TForm\n  Caption = 'non fermée\nend\n", "chaîne non terminée", "ligne 2"},
        {"object F: TForm\n  Menu = MenuAbsent\nend\n", "composant inconnu : MenuAbsent",
         "ligne 2"},
        {"object F: TForm\n  Caption = 'x'\n", "« end » manquant", "ligne"},
        {"object F: TForm\n  Font.Style = [fsGras]\nend\n", "élément inconnu", "ligne 2"},
        {"object F: TForm\n  ClientWidth = douze\nend\n", "attend un nombre", "ligne 2"},
        {"object F: TForm\n  ShowHint = Oui\nend\n", "True ou False", "ligne 2"},
        {"object F: TForm\n  object L: TLabel\n    object M: TLabel\n    end\n  end\nend\n",
         "contrôle fenêtré", "ligne 3"},
        {"object F: TForm\n  object P: TImage\n    Picture = '/nulle/part.png'\n  end\nend\n",
         "image introuvable", "ligne 3"},
        {"object F: TForm\n  object A: TLabel\n  end\n  object A: TLabel\n  end\nend\n",
         "nom déjà pris", "ligne 4"},
        {"object F: TForm\nend\nobject G: TForm\nend\n", "après la fin", "ligne 3"},
    };
    for (const CasErreur &c : cas) {
        SCOPED_TRACE(c.texte);
        try {
            // The reading happens in the constructor, so an exception leaves no finished form: C++
            // destroys the TForm base and frees the memory, and there is nothing to delete. The
            // next line is reached only if nothing was thrown.
            new FormeEssai(Application, c.texte);
            ADD_FAILURE() << "aucune exception";
        } catch (const Exception &e) {
            const AnsiString m = e.Message();
            EXPECT_NE(m.find(c.attendu), AnsiString::npos) << m;
            EXPECT_NE(m.find(c.ligne), AnsiString::npos) << m;
        }
    }
}

// Une lecture interrompue, en cours de texte ou en liant les références à la
// fin, ne laisse ni la racine ni les composants déjà créés en chargement.
TEST_F(Flux, UneErreurSortLesComposantsCreesDuChargement) {
    const char *cas[] = {
        "object F: TForm\n  object L: TLabel\n  end\n  Couleur = clRed\nend\n",
        "object F: TForm\n  Menu = MenuAbsent\n  object L: TLabel\n  end\nend\n",
    };
    for (const char *texte : cas) {
        SCOPED_TRACE(texte);
        // A plain TForm filled from outside its constructor survives the exception and can be
        // inspected, which a FormeEssai could not. The empty TChampsForme offers no fields or
        // handlers, and these texts need none.
        auto *f = new TForm(Application);
        EXPECT_THROW(LitDescription(f, texte, TChampsForme()), Exception);
        TComponent *l = f->FindComponent("L");
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(f->ComponentState().Contains(csLoading));
        EXPECT_FALSE(l->ComponentState().Contains(csLoading));
        // Frees L along with the form that owns it, so the next case starts without either.
        delete f;
    }
}

// Contrôle graphique d'essai publié comme le ferait un composant de palette.
class TPastilleEssai : public TGraphicControl {
  public:
    explicit TPastilleEssai(TComponent *o) : TGraphicControl(o) { texte_ = "Pastille"; }
    static TClass Classe();
    // Virtual, so that an object held through a base pointer still gives its own descriptor.
    TClass ClassType() const override { return Classe(); }
    void set_texte(const AnsiString t) { texte_ = t; }
    void set_couleur(TColor c) { couleur_ = c; }
    TColor couleur() const { return couleur_; }
    const AnsiString &texte() const { return texte_; }

  private:
    AnsiString texte_;
    // Starts white although the declared default is 0, black. The end of the palette test relies
    // on this difference.
    TColor couleur_ = clWhite;
};

TClass TPastilleEssai::Classe() {
    // Built on the first call and kept in a static, so later calls give the same pointer and
    // classes can be compared with ==. The lambda sits inside a member function, which lets it
    // name the private fields.
    static TClass c = DeclareClasse<TPastilleEssai>(
        "TPastilleEssai", TGraphicControl::Classe(), [](TPublication<TPastilleEssai> &p) {
            p.Chaine("prtexte", &TPastilleEssai::texte_, &TPastilleEssai::set_texte);
            // The last argument is the default that the writer compares with; it does not set the
            // field of a new object.
            p.Couleur("prcouleur", &TPastilleEssai::couleur_, &TPastilleEssai::set_couleur, 0);
            // OnClick belongs to the base and is published here; it is listed after the two
            // properties declared above it.
            p.Herite("OnClick");
        });
    return c;
}

// Not passed to RegisterComponents, so a search by its name has to fail.
class TNonInscrite : public TGraphicControl {
  public:
    explicit TNonInscrite(TComponent *o) : TGraphicControl(o) {}
    static TClass Classe() {
        static TClass c = DeclareClasse<TNonInscrite>("TNonInscrite", TGraphicControl::Classe());
        return c;
    }
    TClass ClassType() const override { return Classe(); }
};

TEST_F(Flux, UneClasseDeLaPaletteSeCreeParSonNom) {
    // Holds only if nothing has registered the class earlier in the same process: TearDown does
    // not undo a registration.
    EXPECT_EQ(GetClass("TPastilleEssai"), nullptr) << "pas encore inscrite";
    RegisterComponents("Essai", {TPastilleEssai::Classe()});
    EXPECT_EQ(GetClass("TPastilleEssai"), TPastilleEssai::Classe());
    EXPECT_EQ(ClassesDeLaPalette("Essai"), std::vector<TClass>{TPastilleEssai::Classe()});
    // A page with no classes gives an empty list, not an error.
    EXPECT_TRUE(ClassesDeLaPalette("PR").empty());
    EXPECT_EQ(GetClass("TNonInscrite"), nullptr);
    // For an unknown name, GetClass answers null where FindClass throws.
    EXPECT_THROW(FindClass("TNonInscrite"), Exception);

    auto *f = new TForm(Application);
    // Creation by name depends on the registration above; the second argument becomes the owner.
    TComponent *c = CreeComposant("TPastilleEssai", f);
    auto *p = dynamic_cast<TPastilleEssai *>(c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Owner(), f);
    EXPECT_EQ(p->ClassName(), "TPastilleEssai");
    EXPECT_TRUE(p->InheritsFrom(TGraphicControl::Classe()));

    // Propriétés publiées : les huit des bases, puis les siennes.
    std::vector<AnsiString> noms;
    for (const TPropriete *q : TPastilleEssai::Classe()->Publiees())
        noms.push_back(q->nom);
    EXPECT_EQ(noms, (std::vector<AnsiString>{"Name", "Tag", "Left", "Top", "Width", "Height",
                                             "Cursor", "Hint", "prtexte", "prcouleur", "OnClick"}));

    // Une couleur égale au défaut déclaré (0, clBlack) ne s'écrit pas : relue,
    // elle reprend la valeur du constructeur.
    p->SetName("P1");
    p->SetParent(f);
    p->set_couleur(clBlack);
    const AnsiString texte = EcritDescription(f);
    EXPECT_EQ(texte.find("prcouleur"), AnsiString::npos) << texte;
    EXPECT_NE(texte.find("object P1: TPastilleEssai"), AnsiString::npos) << texte;
    EXPECT_NE(texte.find("prtexte = 'Pastille'"), AnsiString::npos) << texte;
    // FormeEssai has no field for P1, so the component has to be fetched with FindComponent. Its
    // class is found by its registered name.
    auto *relue = new FormeEssai(Application, texte);
    auto *p2 = dynamic_cast<TPastilleEssai *>(relue->FindComponent("P1"));
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->couleur(), clWhite);
    EXPECT_EQ(p2->Parent(), relue);
}

} // namespace
