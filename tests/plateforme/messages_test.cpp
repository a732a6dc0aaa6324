// Messages postés, crochet de l'application, traitement réentrant, boucle
// de Run, exceptions, temps, boîtes et ouverture d'adresses.
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "outils.h"

namespace {

// WM_USER is 1024, which gives 1031, the number expected in the journals below.
constexpr UINT WM_ESSAI = WM_USER + 7;

// Form that notes each message it receives. WndProc passes nothing on to TForm, and with no
// journal set it simply swallows the message. The journal is borrowed, so it must outlive the last
// message the form receives.
class FormeMessages : public TForm {
  public:
    explicit FormeMessages(TComponent *o) : TForm(o) {}
    std::vector<std::string> *journal = nullptr;
    void WndProc(TMessage &m) override {
        if (journal)
            journal->push_back("WndProc " + std::to_string(m.Msg) + " " + std::to_string(m.WParam) +
                               " " + std::to_string(m.LParam));
    }
};

using Messages = TestPlateforme;

// Le crochet voit le message avant sa distribution ; « traité » l'arrête.
TEST_F(Messages, LeCrochetPasseAvantLaDistribution) {
    for (const bool traite : {false, true}) {
        SCOPED_TRACE(traite);
        std::vector<std::string> journal;
        auto *f = new FormeMessages(Application);
        f->journal = &journal;
        Application->OnMessage = [&](TMsg &m, bool &handled) {
            journal.push_back("crochet " + std::to_string(m.message));
            EXPECT_EQ(m.hwnd, f);
            handled = traite;
        };
        // 1 means that the message was queued. The negative lParam checks that its sign survives
        // the trip.
        EXPECT_EQ(PostMessage(f->Handle(), WM_ESSAI, 5, -3), 1);
        EXPECT_TRUE(journal.empty()) << "rien ne doit partir avant le traitement de la file";
        Application->ProcessMessages();
        std::vector<std::string> attendu{"crochet 1031"};
        if (!traite) attendu.push_back("WndProc 1031 5 -3");
        EXPECT_EQ(journal, attendu);
        // The hook and the form both refer to this round's journal, so both have to go before it
        // does; TearDown would come too late.
        Application->OnMessage = nullptr;
        delete f;
    }
}

TEST_F(Messages, UnMessageSansFenetreNeVaQuAuCrochet) {
    std::vector<TMsg> vus;
    // Captures a local by reference. TearDown clears the hook before it processes events, so the
    // hook is not called once vus is gone.
    Application->OnMessage = [&](TMsg &m, bool &) { vus.push_back(m); };
    PostMessage(nullptr, WM_ESSAI, 1, 2);
    Application->ProcessMessages();
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].hwnd, nullptr);
    EXPECT_EQ(vus[0].wParam, 1u);
    EXPECT_EQ(vus[0].lParam, 2);
}

// Un message posté pendant le traitement d'un autre passe dans le
// ProcessMessages que ce traitement appelle.
TEST_F(Messages, ProcessMessagesEstReentrant) {
    std::vector<std::string> journal;
    auto *f = new FormeMessages(Application);
    Application->OnMessage = [&](TMsg &m, bool &handled) {
        handled = true;
        if (m.wParam == 1) {
            journal.push_back("début 1");
            // Queued while message 1 is still being handled. If the nested ProcessMessages did not
            // deliver it, the journal would read début 1, fin 1, message 2.
            PostMessage(f->Handle(), WM_ESSAI, 2, 0);
            Application->ProcessMessages();
            journal.push_back("fin 1");
        } else {
            journal.push_back("message " + std::to_string(m.wParam));
        }
    };
    PostMessage(f->Handle(), WM_ESSAI, 1, 0);
    Application->ProcessMessages();
    EXPECT_EQ(journal, (std::vector<std::string>{"début 1", "message 2", "fin 1"}));
}

// Fermer la forme principale termine Run ; une exception du crochet sort de Run.
TEST_F(Messages, FermerLaFormePrincipaleTermineRun) {
    FormeMessages *f = nullptr;
    // The first form created this way becomes the main form, the one whose closing ends Run.
    Application->CreateForm(&f);
    Application->OnMessage = [&](TMsg &, bool &handled) {
        handled = true;
        f->Close();
    };
    // Fires once the event loop turns, so the message is posted with Run under way and Close is
    // called from inside it.
    QTimer::singleShot(0, [&] { PostMessage(f->Handle(), WM_ESSAI, 0, 0); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(f->Fenetre()->isVisible());
}

TEST_F(Messages, UneExceptionDuCrochetSortDeRun) {
    FormeMessages *f = nullptr;
    Application->CreateForm(&f);
    int vus = 0;
    Application->OnMessage = [&](TMsg &, bool &) {
        // Counted before the throw, so a second delivery of the same message would show.
        ++vus;
        throw Exception("boum");
    };
    QTimer::singleShot(0, [&] { PostMessage(f->Handle(), WM_ESSAI, 0, 0); });
    try {
        Application->Run();
        FAIL() << "Run aurait dû lever l'exception du crochet";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "boum");
    }
    EXPECT_EQ(vus, 1);
    EXPECT_TRUE(boites.empty()) << "l'exception va à l'appelant de Run, pas dans une boîte";
}

TEST_F(Messages, UneExceptionDuCrochetSortDeProcessMessages) {
    Application->OnMessage = [&](TMsg &, bool &) { throw Exception("dans le crochet"); };
    PostMessage(nullptr, WM_ESSAI, 0, 0);
    EXPECT_THROW(Application->ProcessMessages(), Exception);
    Application->OnMessage = nullptr;
    // The exception was delivered once and is not kept for the next call.
    EXPECT_NO_THROW(Application->ProcessMessages());
}

// Une exception d'un gestionnaire d'événement est montrée et s'arrête là.
TEST_F(Messages, UneExceptionDeGestionnaireEstMontree) {
    auto *item = new TMenuItem(Application);
    item->OnClick = [](TObject *) { throw Exception("erreur de gestionnaire"); };
    // Unlike one from the hook, a handler's exception is caught before Click returns and turned
    // into a box.
    EXPECT_NO_THROW(item->Click());
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].sorte, TSorteBoite::Erreur);
    EXPECT_EQ(boites[0].titre, Application->Title());
    EXPECT_EQ(boites[0].texte, "erreur de gestionnaire");
}

TEST_F(Messages, ShowMessageEtShowExceptionPortentLeTitreDeLApplication) {
    ShowMessage("Vous ne pouvez pas passer");
    const Exception e("perdu");
    Application->ShowException(&e);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[0].sorte, TSorteBoite::Information);
    EXPECT_EQ(boites[0].texte, "Vous ne pouvez pas passer");
    EXPECT_EQ(boites[1].sorte, TSorteBoite::Erreur);
    EXPECT_EQ(boites[1].texte, "perdu");
    for (const auto &b : boites)
        EXPECT_EQ(b.titre, Application->Title());
}

TEST_F(Messages, ShellExecuteAOuvreLAdresseEtRendLeSucces) {
    // ShellExecute reports success with a value above 32, and failure with 32 or less.
    EXPECT_GT(
        ShellExecuteA(nullptr, "open", "https://exemple.org/page", nullptr, nullptr, SW_SHOWNORMAL),
        32);
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0].first, "open");
    EXPECT_EQ(ouvertures[0].second, "https://exemple.org/page");
    // Replaces the recording hook with one that refuses, which ShellExecuteA has to report as a
    // failure.
    DefinitCrochetOuverture([](const AnsiString &, const AnsiString &) { return false; });
    EXPECT_LE(ShellExecuteA(nullptr, "open", "x", nullptr, nullptr, SW_SHOWNORMAL), 32);
}

TEST_F(Messages, TitreDeLApplicationDepuisLeNomDeLExecutable) {
    // The directory and a final .exe, in capitals or not, are dropped, and TAVILO comes out as
    // Tavilo. A dot inside the name stays, and an empty path gives an empty title.
    const std::pair<const char *, const char *> cas[] = {
        {"/usr/bin/tavilo", "Tavilo"},
        {"C:/Jeux/TAVILO.EXE", "Tavilo"},
        {"tavilo.exe", "Tavilo"},
        {"/opt/mon.jeu.exe", "Mon.jeu"},
        {"", ""},
    };
    for (const auto &[chemin, titre] : cas)
        EXPECT_EQ(TApplication::TitreDepuisExecutable(chemin), titre) << chemin;
    // Comes from the test program's own file name, so renaming the executable changes it.
    EXPECT_EQ(Application->Title(), "Tests_plateforme");
}

TEST_F(Messages, SleepAttendEtGetTickCountAvance) {
    const DWORD debut = GetTickCount();
    Sleep(30);
    // Unsigned subtraction stays right if the counter wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 0x20, that is 32 ms.
    const DWORD ecoule = GetTickCount() - debut; // différence sur 32 bits
    EXPECT_GE(ecoule, 30u);
    EXPECT_LT(ecoule, 2000u);
}

} // namespace
