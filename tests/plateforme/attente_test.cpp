// Travail à part (TravailAPart) : pendant qu'un autre fil travaille, la
// boucle dessine et répond aux lecteurs d'écran ; ce que le joueur fait et ce
// que la fenêtre se poste attend la fin du travail, puis passe dans l'ordre.
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "outils.h"

namespace {

constexpr UINT WM_ESSAI = WM_USER + 9;

// Forme qui note tout ce qui lui arrive.
class FormeJournal : public TForm {
  public:
    explicit FormeJournal(TComponent *o) : TForm(o) {
        SetClientWidth(120);
        SetClientHeight(80);
        SetTabStop(true); // les touches vont à OnKeyDown
        OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int x, int) {
            journal.push_back("souris " + std::to_string(x));
        };
        OnKeyDown = [this](TObject *, WORD &touche, TShiftState) {
            journal.push_back("touche " + std::to_string(touche));
        };
        OnPaint = [this](TObject *) { ++peintures; };
        bouton = new TSpeedButton(this);
        bouton->SetParent(this);
        bouton->SetBounds(80, 40, 30, 30);
        bouton->SetHint("Essai");
        bouton->OnClick = [this](TObject *) { journal.push_back("bouton"); };
    }
    void WndProc(TMessage &m) override { journal.push_back("message " + std::to_string(m.WParam)); }
    std::vector<std::string> journal;
    int peintures = 0;
    TSpeedButton *bouton = nullptr;
};

// Lance l'action depuis la boucle, une fois le travail commencé.
void PendantLeTravail(std::function<void()> action) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action),
                              Qt::QueuedConnection);
}

void Clique(QWidget *w, int x, int y) {
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &relache);
}

QAccessibleInterface *BoutonAccessible(FormeJournal *f) {
    QAccessibleInterface *zone = QAccessible::queryAccessibleInterface(f->Widget());
    for (int i = 0; zone && i < zone->childCount(); ++i)
        if (zone->child(i)->role() == QAccessible::Button) return zone->child(i);
    return nullptr;
}

using TravailAPart = TestPlateforme;

// Souris, clavier, messages postés, action d'un lecteur d'écran, minuterie :
// rien ne passe pendant le travail ; tout passe ensuite, dans l'ordre
// d'arrivée. Le dessin et les requêtes des lecteurs d'écran, eux, sont servis.
TEST_F(TravailAPart, EntreesRetenuesPuisRejoueesDansLOrdre) {
    auto *f = new FormeJournal(Application);
    MontreEtAttend(f);
    QAccessibleInterface *bouton = BoutonAccessible(f);
    ASSERT_NE(bouton, nullptr);
    auto *minuterie = new QTimer(f->Widget());
    minuterie->setSingleShot(true);
    QObject::connect(minuterie, &QTimer::timeout, [f] { f->journal.push_back("minuterie"); });

    Feu feu;
    std::vector<std::string> journalPendant;
    bool peintPendant = false, lu = false;
    size_t attendus = 0;
    // Chaque geste est retenu avant le suivant : l'ordre d'arrivée est connu.
    auto retenu = [&](size_t n = 1) {
        attendus += n;
        return AttendQue([&] { return Application->Retenus() == attendus; });
    };
    PendantLeTravail([&] {
        EXPECT_TRUE(Application->TravailEnCours());
        Clique(f->Widget(), 10, 10);
        EXPECT_TRUE(retenu(2)) << "appui et relâchement";
        PostMessage(f->Handle(), WM_ESSAI, 1, 0);
        EXPECT_TRUE(retenu()) << "message 1";
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(f->Widget(), &touche);
        EXPECT_TRUE(retenu()) << "touche";
        bouton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(retenu()) << "action du lecteur d'écran";
        minuterie->start(1);
        EXPECT_TRUE(retenu()) << "minuterie";
        PostMessage(f->Handle(), WM_ESSAI, 2, 0);
        EXPECT_TRUE(retenu()) << "message 2";
        // Servis pendant le travail : une peinture demandée, une lecture.
        const int avant = f->peintures;
        f->Invalidate();
        peintPendant = AttendQue([&] { return f->peintures > avant; });
        lu = bouton->text(QAccessible::Name) == QStringLiteral("Essai");
        journalPendant = f->journal;
        feu.Donne();
    });
    Application->TravailAPart([&] { feu.Attend(); }, [] {});

    EXPECT_TRUE(peintPendant);
    EXPECT_TRUE(lu);
    EXPECT_TRUE(journalPendant.empty());
    EXPECT_TRUE(f->journal.empty()) << "remis en file, pas encore traités";
    EXPECT_FALSE(Application->TravailEnCours());
    const std::vector<std::string> attendu{"souris 10", "message 1", "touche 39",
                                           "bouton",    "minuterie", "message 2"};
    EXPECT_TRUE(AttendQue([&] { return f->journal.size() >= attendu.size(); }));
    EXPECT_EQ(f->journal, attendu);
}

// Une fin demandée pendant le travail (fermeture de la forme principale,
// signal) appelle l'interruption aussitôt ; ce qui attendait est jeté.
TEST_F(TravailAPart, FinPendantLeTravailInterrompEtJetteLaFile) {
    auto *f = new FormeJournal(Application);
    MontreEtAttend(f);
    Feu feu;
    bool interrompu = false, interrompuPendant = false;
    PendantLeTravail([&] {
        Clique(f->Widget(), 10, 10);
        PostMessage(f->Handle(), WM_ESSAI, 1, 0);
        // Le message posté est d'abord retenu (sinon il serait encore dans la
        // file de Qt quand le travail finit, hors de ce qui est jeté).
        EXPECT_TRUE(AttendQue([] { return Application->Retenus() == 3; }))
            << "appui, relâchement et message retenus";
        Application->Terminate();
        interrompuPendant = interrompu;
    });
    // Le travail ne finit que par l'interruption.
    Application->TravailAPart([&] { feu.Attend(); },
                              [&] {
                                  interrompu = true;
                                  feu.Donne();
                              });
    EXPECT_TRUE(interrompuPendant);
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_TRUE(f->journal.empty()) << f->journal.front();
}

// L'exception du travail ressort sur le fil de la boucle ; sans travail en
// cours, rien n'est retenu.
TEST_F(TravailAPart, ExceptionDuTravailRessortIci) {
    EXPECT_THROW(Application->TravailAPart([] { throw std::runtime_error("essai"); }, [] {}),
                 std::runtime_error);
    EXPECT_FALSE(Application->TravailEnCours());
    auto *f = new FormeJournal(Application);
    PostMessage(f->Handle(), WM_ESSAI, 3, 0);
    Application->ProcessMessages();
    EXPECT_EQ(f->journal, std::vector<std::string>{"message 3"});
}

#if defined(Q_OS_UNIX)
// Une fois la libération commencée, plus de boucle pour lire le signal : il
// termine le programme aussitôt, avec le code 0 (ici, pendant OnDestroy).
TEST(SignauxALaFin, UnSignalPendantLaLiberationTermineAussitot) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                Application->Initialize();
                FermeAuxSignaux([] {});
                auto *f = new TForm(Application);
                f->OnDestroy = [signal](TObject *) { std::raise(signal); };
                LibereApplication();
                std::exit(3);
            },
            testing::ExitedWithCode(0), "");
    }
}
#endif

} // namespace
