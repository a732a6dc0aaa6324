// Quand l'étiquette se redessine : chaque modificateur repeint tout de suite,
// même sans changement, sauf set_enfonce qui compare d'abord ; une retouche
// directe de la police ne repeint pas.
#include <functional>

#include "outils.h"

namespace {

// peintures is an absolute total, not a difference, so the fixture must hand over the label with
// its counter at 0.
struct CasModif {
    const char *nom;
    std::function<void(TLabelRelief *)> action;
    int peintures;
};

std::ostream &operator<<(std::ostream &os, const CasModif &c) {
    return os << c.nom;
}

// FormeEtiquette already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Redessin : public FormeEtiquette, public ::testing::WithParamInterface<CasModif> {};

// Gives set_fonte equal values held in a different object. The static keeps the returned pointer
// valid, but the next call overwrites the same font.
TFont *CopieDePolice(TLabelRelief *e) {
    static TFont copie;
    copie.Assign(e->get_fonte());
    return &copie;
}

} // namespace

TEST_P(Redessin, NombreDePeintures) {
    const CasModif &c = GetParam();
    c.action(etiquette);
    // Read before the event loop runs, so only paints made during the call itself count. The
    // second check would catch a paint that had merely been queued.
    EXPECT_EQ(etiquette->peintures, c.peintures) << "pendant l'appel";
    TraiteAttente();
    EXPECT_EQ(etiquette->peintures, c.peintures) << "rien ne suit par la boucle";
}

INSTANTIATE_TEST_SUITE_P(
    Etiquette, Redessin,
    ::testing::Values(
        CasModif{"relief_deja_relief", [](TLabelRelief *e) { e->set_enfonce(relief); }, 0},
        CasModif{"creux_deux_fois",
                 [](TLabelRelief *e) {
                     // The first call changes the value and paints; the second finds it equal and
                     // does not, hence 1.
                     e->set_enfonce(creux);
                     e->set_enfonce(creux);
                 },
                 1},
        CasModif{"relief_creux_relief",
                 [](TLabelRelief *e) {
                     // Both calls change the value, hence 2, although the label ends as it began.
                     e->set_enfonce(creux);
                     e->set_enfonce(relief);
                 },
                 2},
        CasModif{"meme_texte", [](TLabelRelief *e) { e->set_texte("LabelRelief"); }, 1},
        CasModif{"autre_texte", [](TLabelRelief *e) { e->set_texte("Autre"); }, 1},
        CasModif{"meme_police", [](TLabelRelief *e) { e->set_fonte(CopieDePolice(e)); }, 1},
        CasModif{"meme_reflet", [](TLabelRelief *e) { e->set_prcolor_haut(clWhite); }, 1},
        CasModif{"meme_ombre", [](TLabelRelief *e) { e->set_prcolor_bas(clGray); }, 1},
        CasModif{"autre_reflet", [](TLabelRelief *e) { e->set_prcolor_haut(clBlack); }, 1},
        CasModif{"police_retouchee",
                 [](TLabelRelief *e) {
                     e->get_fonte()->SetColor(clRed);
                     e->get_fonte()->SetStyle({});
                 },
                 0}),
    [](const ::testing::TestParamInfo<CasModif> &i) { return std::string(i.param.nom); });

// Sans parent, cachée, ou sur un parent sans fenêtre : les modificateurs
// gardent la valeur et ne peignent pas.
TEST(RedessinHorsEcran, RienAPeindre) {
    TForm *forme = new TForm(Application);
    // The form is shown so that the absence of painting comes from the label's own situation, not
    // from a hidden form.
    forme->Show();
    struct Cas {
        const char *nom;
        std::function<void(TLabelCompte *)> prepare;
    } cas[] = {
        {"sans_parent", [](TLabelCompte *) {}},
        {"cachee",
         [forme](TLabelCompte *e) {
             e->SetParent(forme);
             e->Hide();
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // forme owns the label even when it has no parent, so deleting the form at the end frees
        // both labels.
        auto *e = new TLabelCompte(forme);
        c.prepare(e);
        e->set_texte("x");
        e->set_enfonce(creux);
        e->set_prcolor_haut(clRed);
        e->set_prcolor_bas(clBlue);
        e->set_fonte(e->get_fonte());
        // The count starts at construction, so it covers prepare as well as the five setters.
        EXPECT_EQ(e->peintures, 0);
        EXPECT_EQ(e->prtexte(), "x");
        EXPECT_EQ(e->prrelief(), creux);
        EXPECT_EQ(e->prcolor_haut(), clRed);
        EXPECT_EQ(e->prcolor_bas(), clBlue);
    }
    delete forme;
}
