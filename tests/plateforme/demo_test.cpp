// Petite forme de démonstration lue d'une description en ressource : elle
// dessine, prend un clic, se poste un message que son crochet traite, et se
// ferme par son menu, ce qui termine Run.
#include <QTest>
#include <QTimer>

#include "outils.h"

namespace {

// Runs one form through a real event loop and records the order of events in a journal. The form
// loads itself from its description, hooks the application's messages when created, then paints,
// reacts to a click and closes from its menu. Run blocks the test, so timers queued beforehand
// drive the scenario from inside the loop, and most checks wait until it returns.
constexpr UINT WM_DEMO = WM_USER + 100;

class TDemo : public TForm {
  public:
    TLabel *Etat = nullptr;
    TMainMenu *Menu1 = nullptr;
    TMenuItem *Quitter1 = nullptr;
    std::vector<std::string> journal;

    // Loading belongs in this constructor body: during TForm's own construction, a virtual call
    // would not reach the DeclareChamps override.
    explicit TDemo(TComponent *Owner) : TForm(Owner) { ChargeDescription(":/essai/TDEMO.txt"); }

    void FormCreate(TObject *) {
        journal.push_back("FormCreate");
        Application->OnMessage = Methode(this, &TDemo::AppMessage);
    }
    void FormPaint(TObject *) {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(Rect(10, 10, 30, 30));
    }
    void FormMouseDown(TObject *, TMouseButton, TShiftState, int X, int Y) {
        journal.push_back("clic " + std::to_string(X) + "," + std::to_string(Y));
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->Pen()->SetColor(clRed);
        // Right and bottom edges are excluded, so a click at (80, 60) gives the box 77..83 by
        // 57..63, centred on the click.
        Canvas()->Ellipse(X - 3, Y - 3, X + 4, Y + 4);
        // Only queues the message, so "posté" enters the journal before AppMessage runs; the click
        // position travels in wParam and lParam.
        PostMessage(Handle(), WM_DEMO, X, Y);
        journal.push_back("posté");
    }
    void AppMessage(TMsg &Msg, bool &Handled) {
        // The hook is set on the application, so other messages must leave with Handled untouched.
        if (Msg.message != WM_DEMO) return;
        journal.push_back("message " + std::to_string(Msg.wParam) + "," +
                          std::to_string(Msg.lParam));
        Etat->SetCaption("clic en " + std::to_string(Msg.wParam) + "," +
                         std::to_string(Msg.lParam));
        Handled = true;
    }
    void Quitter1Click(TObject *) {
        journal.push_back("Quitter1Click");
        Close();
    }

  protected:
    // AppMessage is not listed because FormCreate attaches it in code.
    void DeclareChamps(TChampsForme &c) override {
        VCL_COMPOSANT(c, Etat);
        VCL_COMPOSANT(c, Menu1);
        VCL_COMPOSANT(c, Quitter1);
        VCL_GESTIONNAIRE(c, TDemo, FormCreate);
        VCL_GESTIONNAIRE(c, TDemo, FormPaint);
        VCL_GESTIONNAIRE(c, TDemo, FormMouseDown);
        VCL_GESTIONNAIRE(c, TDemo, Quitter1Click);
    }
};

TDemo *Demo = nullptr;

using Demonstration = TestPlateforme;

TEST_F(Demonstration, DessinePrendUnClicEtSePosteUnMessage) {
    Application->CreateForm(&Demo);
    ASSERT_NE(Demo, nullptr);
    ASSERT_EQ(Application->MainForm(), Demo);
    EXPECT_EQ(Demo->Etat->Caption(), "prêt");
    EXPECT_EQ(Demo->Fenetre()->windowTitle(), QStringLiteral("Démonstration"));

    QColor carreAvantClic;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Demo->Fenetre()));
        carreAvantClic = PixelEcran(Demo, 20, 20);
        QTest::mouseClick(Demo->Widget(), Qt::LeftButton, {}, QPoint(80, 60));
        // Le point rouge est à l'écran avant que la boucle ne reprenne la main.
        EXPECT_TRUE(Proche(PixelEcran(Demo, 80, 60), Qt::red));
        // The delay lets the loop deliver WM_DEMO before the menu closes the form.
        QTimer::singleShot(20, [&] { Demo->Quitter1->Action()->trigger(); });
    });
    Application->Run();

    EXPECT_EQ(Demo->journal, (std::vector<std::string>{"FormCreate", "clic 80,60", "posté",
                                                       "message 80,60", "Quitter1Click"}));
    EXPECT_TRUE(Proche(carreAvantClic, Qt::blue)) << "OnPaint a dessiné à la première peinture";
    EXPECT_EQ(Demo->Etat->Caption(), "clic en 80,60");
    EXPECT_TRUE(Proche(Demo->PixelSurface(80, 60), Qt::red));
    // (60, 40) lies outside both the blue square and the red dot, so it shows the background.
    EXPECT_TRUE(Proche(Demo->PixelSurface(60, 40), Qt::white));
    EXPECT_FALSE(Demo->Fenetre()->isVisible());
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
