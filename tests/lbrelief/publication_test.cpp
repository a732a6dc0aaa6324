// Ce que l'étiquette montre au concepteur de formes : propriétés publiées,
// page de palette, événements, et descriptions de formes écrites puis relues.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <sstream>

#include "outils.h"

namespace {

// Registers the label's class and its palette page for the tests that look the class up by name.
// Those tests call this themselves, so they also pass when run alone or in another order.
void Inscrit() {
    // A local static is initialised once per process, so repeated calls do not register the class
    // twice. The comma operator discards Register's result and gives the variable its value.
    static const bool fait = (Lbrelief::Register(), true);
    (void)fait;
}

// Keeps the order of Publiees(), because the caller compares whole vectors and a moved property
// must fail just like a missing one.
std::vector<AnsiString> NomsPublies(TClass classe) {
    std::vector<AnsiString> noms;
    for (const TPropriete *p : classe->Publiees())
        noms.push_back(p->nom);
    return noms;
}

// Lignes des propriétés propres de l'étiquette dans une description.
std::vector<AnsiString> LignesPropres(const AnsiString &description) {
    std::vector<AnsiString> lignes;
    std::istringstream flot(description);
    AnsiString ligne;
    while (std::getline(flot, ligne)) {
        const auto debut = ligne.find_first_not_of(" \t");
        // A blank line gives npos, and substr(npos) would throw out_of_range.
        if (debut == AnsiString::npos) continue;
        ligne = ligne.substr(debut);
        // Searching from position 0 makes rfind a prefix test: "    prtexte = ''" is kept as
        // "prtexte = ''", while "Left = 12" is dropped. Lines starting with prfonte pass too;
        // AllerRetour separates them afterwards.
        if (ligne.rfind("pr", 0) == 0) lignes.push_back(ligne);
    }
    return lignes;
}

// Compares by value, so the two fonts can be distinct objects. EXPECT lets one run report each
// attribute that differs.
void ExpectMemePolice(const TFont *obtenue, const TFont *attendue) {
    EXPECT_EQ(obtenue->Name(), attendue->Name());
    EXPECT_EQ(obtenue->Height(), attendue->Height());
    EXPECT_EQ(obtenue->Style(), attendue->Style());
    EXPECT_EQ(obtenue->Color(), attendue->Color());
    EXPECT_EQ(obtenue->Charset(), attendue->Charset());
}

} // namespace

TEST(Publication, QuinzeProprietesDansLOrdre) {
    // Eight general properties come first, then the label's five own, then two events. Adding,
    // removing or moving a published property means updating this list.
    const std::vector<AnsiString> attendus = {"Name",        "Tag",     "Left",      "Top",
                                              "Width",       "Height",  "Cursor",    "Hint",
                                              "prtexte",     "prfonte", "prrelief",  "prcolor_haut",
                                              "prcolor_bas", "OnClick", "OnDblClick"};
    EXPECT_EQ(NomsPublies(TLabelRelief::Classe()), attendus);

    const TMetaClasse *c = TLabelRelief::Classe();
    EXPECT_EQ(c->ChercheProprietePubliee("prtexte")->sorte, TSortePropriete::Chaine);
    EXPECT_EQ(c->ChercheProprietePubliee("prfonte")->sorte, TSortePropriete::Objet);
    EXPECT_EQ(c->ChercheProprietePubliee("prrelief")->sorte, TSortePropriete::Enumeration);
    EXPECT_EQ(c->ChercheProprietePubliee("prcolor_haut")->sorte, TSortePropriete::Couleur);
    EXPECT_EQ(c->ChercheProprietePubliee("prcolor_bas")->sorte, TSortePropriete::Couleur);
    EXPECT_EQ(c->ChercheProprietePubliee("OnClick")->sorte, TSortePropriete::Evenement);
    EXPECT_EQ(c->ChercheProprietePubliee("OnDblClick")->sorte, TSortePropriete::Evenement);
    // Ni Caption, ni Font, ni Color : la police est celle du canevas.
    for (const char *absent : {"Caption", "Font", "Color", "Visible", "OnMouseDown"})
        EXPECT_EQ(c->ChercheProprietePubliee(absent), nullptr) << absent;
}

TEST(Publication, PagePRDeLaPalette) {
    Inscrit();
    const std::vector<TClass> page = ClassesDeLaPalette("PR");
    // Must stop the test on a wrong size, since page[0] does not exist on an empty page.
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0], TLabelRelief::Classe());
    EXPECT_EQ(GetClass("TLabelRelief"), TLabelRelief::Classe());

    // Créée par son nom, comme le fait le lecteur de descriptions.
    TComponent *c = CreeComposant("TLabelRelief", nullptr);
    auto *e = dynamic_cast<TLabelRelief *>(c);
    // The cast gives null if the name produced another class; the lines below dereference e.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ClassName(), "TLabelRelief");
    EXPECT_EQ(e->prtexte(), "LabelRelief");
    EXPECT_EQ(e->Width(), 120);
    EXPECT_EQ(e->get_fonte()->Name(), "Arial");
    // The component was created with a null owner, so the test has to delete it itself.
    delete c;
}

// Valeurs et lignes attendues à l'aller, valeurs identiques au retour.
namespace {

// modifie changes a new label, and the other fields say what its written description must contain.
// Values after rereading are not listed here: the test takes them from the label before it is
// destroyed.
struct CasDescription {
    const char *nom;
    std::function<void(TLabelRelief *)> modifie;
    // Lignes exactes des propriétés propres hors police ; pour la police, on
    // vérifie seulement qu'elle est écrite ou non.
    std::vector<AnsiString> lignes;
    bool policeEcrite = false;
};

// GoogleTest finds this operator through the argument's namespace and prints the case name on
// failure instead of the raw bytes of the structure.
std::ostream &operator<<(std::ostream &os, const CasDescription &c) {
    return os << c.nom;
}

class Description : public ::testing::TestWithParam<CasDescription> {
  protected:
    // Rereading creates the label from the class name found in the text, so registration has to
    // come before the test body.
    void SetUp() override { Inscrit(); }
};

} // namespace

// Writes a form holding one modified label, checks the lines produced, then reads the text into an
// empty form and compares the new label with the state saved from the first.
TEST_P(Description, AllerRetour) {
    const CasDescription &c = GetParam();
    TForm *source = new TForm(Application);
    source->SetName("FormeEssai");
    auto *e = new TLabelRelief(source);
    e->SetName("LabelRelief1");
    e->SetParent(source);
    e->SetLeft(12);
    e->SetTop(7);
    c.modifie(e);
    const AnsiString texte = EcritDescription(source);
    SCOPED_TRACE(texte);

    std::vector<AnsiString> propres = LignesPropres(texte);
    std::vector<AnsiString> police;
    // erase returns the iterator of the following element, so only the other branch advances.
    // Advancing after an erase too would leave the second of two consecutive prfonte lines in
    // propres and fail the comparison below.
    for (auto it = propres.begin(); it != propres.end();)
        if (it->rfind("prfonte", 0) == 0) {
            police.push_back(*it);
            it = propres.erase(it);
        } else {
            ++it;
        }
    EXPECT_EQ(propres, c.lignes);
    EXPECT_EQ(!police.empty(), c.policeEcrite);

    // Ce qu'on attend au retour : l'état de l'étiquette écrite.
    const AnsiString texteAttendu = e->prtexte();
    const EnumRelief reliefAttendu = e->prrelief();
    const TColor hautAttendu = e->prcolor_haut();
    const TColor basAttendu = e->prcolor_bas();
    // A copy is needed because the label and its font go away with source, before the comparison
    // at the end.
    TFont policeAttendue;
    policeAttendue.Assign(e->get_fonte());
    delete source;

    TForm *relue = new TForm(Application);
    // The empty TChampsForme binds no form field, which is why the label is then looked up by its
    // name.
    LitDescription(relue, texte, TChampsForme());
    auto *r = dynamic_cast<TLabelRelief *>(relue->FindComponent("LabelRelief1"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Parent(), relue);
    EXPECT_EQ(r->Left(), 12);
    EXPECT_EQ(r->Top(), 7);
    EXPECT_EQ(r->prtexte(), texteAttendu);
    EXPECT_EQ(r->prrelief(), reliefAttendu);
    EXPECT_EQ(r->prcolor_haut(), hautAttendu);
    EXPECT_EQ(r->prcolor_bas(), basAttendu);
    ExpectMemePolice(r->get_fonte(), &policeAttendue);
    delete relue;
}

// Each nom also becomes part of a test name, so it must be unique and use only ASCII letters,
// digits and underscores. An empty list with policeEcrite left false means that no property of the
// label's own is written.
INSTANTIATE_TEST_SUITE_P(
    Etiquette, Description,
    ::testing::Values(
        CasDescription{"neuve", [](TLabelRelief *) {}, {}},
        CasDescription{"reflet_et_ombre_noirs",
                       [](TLabelRelief *e) {
                           e->set_prcolor_haut(clBlack);
                           e->set_prcolor_bas(clBlack);
                       },
                       {"prcolor_haut = clBlack", "prcolor_bas = clBlack"}},
        CasDescription{"couleurs_echangees",
                       [](TLabelRelief *e) {
                           // Swapping the starting colours, clWhite and clGray, gives each
                           // property the other's default, so a mix-up between the two defaults
                           // would leave lines out.
                           e->set_prcolor_haut(clGray);
                           e->set_prcolor_bas(clWhite);
                       },
                       {"prcolor_haut = clGray", "prcolor_bas = clWhite"}},
        CasDescription{
            "creux", [](TLabelRelief *e) { e->set_enfonce(creux); }, {"prrelief = creux"}},
        CasDescription{"valeurs_de_depart_remises",
                       [](TLabelRelief *e) {
                           // Each property is changed and then put back. No line is expected, so
                           // what counts is the difference from the starting value, not the fact
                           // that a setter was called.
                           e->set_enfonce(creux);
                           e->set_enfonce(relief);
                           e->set_texte("x");
                           e->set_texte("LabelRelief");
                           e->set_prcolor_haut(clBlack);
                           e->set_prcolor_haut(clWhite);
                       },
                       {}},
        CasDescription{"texte_avec_apostrophes",
                       [](TLabelRelief *e) { e->set_texte("C'est l'été"); },
                       {"prtexte = 'C''est l''été'"}},
        CasDescription{"texte_vide", [](TLabelRelief *e) { e->set_texte(""); }, {"prtexte = ''"}},
        CasDescription{"couleur_de_police",
                       [](TLabelRelief *e) { e->get_fonte()->SetColor(clBlack); },
                       {},
                       true},
        // Une police ordinaire : nom, taille, style et couleur de toute police
        // neuve, qui ne sont pas ceux de l'étiquette neuve.
        CasDescription{"police_ordinaire",
                       [](TLabelRelief *e) {
                           // This local font is destroyed when the lambda returns, before the
                           // description is written, so the case holds only if set_fonte keeps no
                           // pointer to it.
                           TFont ordinaire;
                           e->set_fonte(&ordinaire);
                       },
                       {},
                       true},
        CasDescription{
            "police_sans_style", [](TLabelRelief *e) { e->get_fonte()->SetStyle({}); }, {}, true}),
    [](const ::testing::TestParamInfo<CasDescription> &i) { return std::string(i.param.nom); });

// Les clics et doubles clics de la souris arrivent aux gestionnaires liés par
// la description, et l'écriture les restitue par leur nom.
namespace {

class TFormeClics : public TForm {
  public:
    TLabelRelief *LabelRelief1 = nullptr;
    int clics = 0;
    int doubles = 0;
    // The comparison adds 1 or 0, so a call with the wrong Sender leaves the counter unchanged and
    // the test fails.
    void LabelRelief1Click(TObject *Sender) { clics += Sender == LabelRelief1; }
    void LabelRelief1DblClick(TObject *Sender) { doubles += Sender == LabelRelief1; }

    // Loading belongs in this constructor's body: by then LabelRelief1 has received its null
    // initialiser and virtual calls reach this class's DeclareChamps. Loading from the base
    // constructor would have neither.
    TFormeClics(TComponent *Owner, const AnsiString &description) : TForm(Owner) {
        ChargeDescriptionTexte(description);
    }

  protected:
    // The names declared here must match the object name and the handler names in the description
    // text.
    void DeclareChamps(TChampsForme &c) override {
        VCL_COMPOSANT(c, LabelRelief1);
        VCL_GESTIONNAIRE(c, TFormeClics, LabelRelief1Click);
        VCL_GESTIONNAIRE(c, TFormeClics, LabelRelief1DblClick);
    }
};

void Souris(QWidget *w, QEvent::Type type, QPoint pos) {
    const QPointF p(pos);
    // In Qt, buttons() gives the state after the event: on release the left button is no longer
    // held, though it remains the button that caused the event.
    const Qt::MouseButtons boutons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, boutons, Qt::NoModifier);
    // sendEvent delivers before returning, so the counters can be read at once and the event can
    // live on the stack.
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(Publication, EvenementsDeLaSouris) {
    Inscrit();
    const AnsiString description = "object FormeClics: TFormeClics\n"
                                   "  ClientWidth = 200\n"
                                   "  ClientHeight = 60\n"
                                   "  object LabelRelief1: TLabelRelief\n"
                                   "    Left = 20\n"
                                   "    Top = 10\n"
                                   "    OnClick = LabelRelief1Click\n"
                                   "    OnDblClick = LabelRelief1DblClick\n"
                                   "  end\n"
                                   "end\n";
    auto *forme = new TFormeClics(Application, description);
    ASSERT_NE(forme->LabelRelief1, nullptr);
    forme->Show();
    // Events go to the form's widget, so the form has to find the label under the position.
    QWidget *w = forme->Widget();
    // With Left = 20 and Top = 10, this point is (10, 5) inside the label.
    const QPoint dedans(30, 15);
    Souris(w, QEvent::MouseButtonPress, dedans);
    Souris(w, QEvent::MouseButtonRelease, dedans);
    EXPECT_EQ(forme->clics, 1);
    EXPECT_EQ(forme->doubles, 0);
    // Qt reports a double click as press, release, double click, release; the first pair was sent
    // above.
    Souris(w, QEvent::MouseButtonDblClick, dedans);
    Souris(w, QEvent::MouseButtonRelease, dedans);
    EXPECT_EQ(forme->doubles, 1);

    // Hors de l'étiquette : rien.
    const int clics = forme->clics;
    // x = 5 is left of the label, which starts at 20. clics is compared with its value just
    // before, so the test does not depend on whether the double click also counted as a click.
    Souris(w, QEvent::MouseButtonPress, QPoint(5, 50));
    Souris(w, QEvent::MouseButtonRelease, QPoint(5, 50));
    EXPECT_EQ(forme->clics, clics);
    EXPECT_EQ(forme->doubles, 1);

    const AnsiString ecrite = EcritDescription(forme);
    EXPECT_NE(ecrite.find("OnClick = LabelRelief1Click"), AnsiString::npos) << ecrite;
    EXPECT_NE(ecrite.find("OnDblClick = LabelRelief1DblClick"), AnsiString::npos) << ecrite;
    delete forme;
}
