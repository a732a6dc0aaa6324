#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "accessibilite.h"
#include "clavier.h"
#include "fin.h"
#include "interne.h"

using namespace plateforme;

// Injecte un événement de souris comme venu du système (exportée par Qt Gui
// pour QTest, qui la déclare de même).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace {
QEvent::Type TypeMessage();
QEvent::Type TypeAction();
} // namespace

// Filtre de l'application : chaque message posté passe par le crochet
// OnMessage avant d'aller au contrôle visé ; les actions postées s'exécutent.
class FiltreMessages : public QObject {
  protected:
    bool eventFilter(QObject *objet, QEvent *e) override;
};

namespace {

QEvent::Type TypeMessage() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type TypeAction() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Message posté, transporté par la file d'événements de Qt. Copiable : une
// file retenue pendant un travail à part le garde en copie (clone).
class EvenementMessage : public QEvent {
  public:
    explicit EvenementMessage(const TMsg &m) : QEvent(TypeMessage()), msg(m) {}
    EvenementMessage *clone() const override { return new EvenementMessage(*this); }
    TMsg msg;
};

// Action postée (PosteAction).
class EvenementAction : public QEvent {
  public:
    explicit EvenementAction(std::function<void()> a)
        : QEvent(TypeAction()), action(std::move(a)) {}
    EvenementAction *clone() const override { return new EvenementAction(*this); }
    std::function<void()> action;
};

// Ce que l'objet application crée de Qt n'appartient qu'à lui (ces
// pointeurs) ; ~TApplication le libère dans cet ordre : les filtres (retirés
// d'abord), le destinataire, la QApplication. Une QApplication créée par
// l'appelant reste à lui.
std::unique_ptr<QObject> gRecepteur; // destinataire des messages sans fenêtre

// Pendant un travail à part : retient ce qui vient du joueur et de la
// fenêtre elle-même (voir TravailAPart), laisse passer le reste. Installé
// après FiltreMessages, il le précède : un message posté est retenu avant
// d'atteindre le crochet OnMessage.
class FiltreAttente : public QObject {
  public:
    struct Retenu {
        QPointer<QObject> cible;
        std::unique_ptr<QEvent> evenement;
    };
    std::vector<Retenu> retenus;
    std::size_t nombre = 0;

    // Après le travail, jusqu'à ce que la file remise soit passée : une
    // minuterie retenue reste armée (son événement n'a pas atteint l'objet) et
    // Windows la sert avant les événements postés ; ses nouveaux tours sont
    // jetés, la copie remise arrive à sa place dans l'ordre.
    void Purge(std::set<QEvent *> copies) {
        purge_ = true;
        copies_ = std::move(copies);
    }

  protected:
    bool eventFilter(QObject *objet, QEvent *e) override {
        if (purge_) {
            if (e->type() != QEvent::Timer) return false;
            const auto cle = std::make_pair(objet, static_cast<QTimerEvent *>(e)->timerId());
            return minuteries_.count(cle) && !copies_.erase(e);
        }
        if (!ARetenir(objet, e)) return false;
        if (objet->isWindowType() && e->spontaneous() && RetientSouris(objet, e)) {
            nombre = retenus.size();
            return true;
        }
        if (e->type() == QEvent::Timer) {
            // Une minuterie qui revient pendant l'attente ne compte qu'une
            // fois, comme quand la boucle est arrêtée.
            const auto cle = std::make_pair(objet, static_cast<QTimerEvent *>(e)->timerId());
            if (!minuteries_.insert(cle).second) return true;
        }
        // Qt détruit l'événement reçu (posté ou sur la pile) : une copie attend.
        retenus.push_back({QPointer<QObject>(objet), std::unique_ptr<QEvent>(e->clone())});
        nombre = retenus.size();
        return true;
    }

  private:
    // La souris venue du système se rejoue par le système (comme QTest) :
    // Qt y refait sa position connue du pointeur, les doubles clics et les
    // menus surgissants, comme si elle arrivait à ce moment-là. Une copie
    // postée à la fenêtre garderait la position actuelle du pointeur : un
    // menu ouvert par un clic retenu refuserait l'élément cliqué ensuite.
    bool RetientSouris(QObject *objet, QEvent *e) {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonDblClick) return true; // refait par l'appui rejoué
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease &&
            t != QEvent::MouseMove)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        QPointer<QWindow> fenetre(static_cast<QWindow *>(objet));
        const QPointF local = m->position(), global = m->globalPosition();
        const Qt::MouseButtons boutons = m->buttons();
        const Qt::MouseButton bouton = m->button();
        const Qt::KeyboardModifiers touches = m->modifiers();
        const int instant = static_cast<int>(m->timestamp());
        auto rejoue = [=] {
            if (fenetre)
                qt_handleMouseEvent(fenetre, local, global, boutons, bouton, t, touches, instant);
        };
        retenus.push_back({QPointer<QObject>(gRecepteur.get()),
                           std::make_unique<EvenementAction>(std::move(rejoue))});
        return true;
    }

    static bool ARetenir(QObject *objet, QEvent *e) {
        const QEvent::Type t = e->type();
        if (t == TypeMessage() || t == TypeAction()) return true;
        switch (t) {
        case QEvent::ShortcutOverride: // une question au widget, pas un geste
            return false;
        case QEvent::Leave:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
            return true;
        case QEvent::Timer:
            // Celles des widgets et des QTimer qu'ils possèdent ; pas celles
            // de Qt lui-même (accessibilité, bureau), qui doivent répondre.
            if (objet->isWidgetType()) return true;
            if (auto *m = qobject_cast<QTimer *>(objet))
                return m->parent() && m->parent()->isWidgetType();
            return false;
        default:
            return e->isInputEvent();
        }
    }
    std::set<std::pair<QObject *, int>> minuteries_;
    bool purge_ = false;
    std::set<QEvent *> copies_;
};

std::unique_ptr<QApplication> gQApplicationPossedee;
std::unique_ptr<FiltreMessages> gFiltre;
std::unique_ptr<QObject> gFiltreSouris; // celui du clavier (clavier.cpp)
bool gCurseurSurcharge = false;

// Arguments du programme pour la QApplication que la couche crée elle-même.
struct Arguments {
    std::vector<std::string> textes;
    std::vector<char *> pointeurs;
    int argc = 0;
};
Arguments &ArgumentsProgramme() {
    static Arguments a;
    if (a.textes.empty()) {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray brut = f.readAll();
            for (const QByteArray &morceau : brut.split('\0'))
                if (!morceau.isEmpty()) a.textes.push_back(morceau.toStdString());
        }
        if (a.textes.empty()) a.textes.push_back("tavilo");
        for (auto &t : a.textes)
            a.pointeurs.push_back(t.data());
        a.pointeurs.push_back(nullptr);
        a.argc = static_cast<int>(a.textes.size());
    }
    return a;
}

} // namespace

bool FiltreMessages::eventFilter(QObject *objet, QEvent *e) {
    if (e->type() == TypeAction()) {
        const std::function<void()> action = static_cast<EvenementAction *>(e)->action;
        AppelGestionnaire(action);
        return true;
    }
    if (e->type() != TypeMessage() || !Application) return QObject::eventFilter(objet, e);
    TMsg msg = static_cast<EvenementMessage *>(e)->msg;
    if (Application->TraiteMessagePoste(msg)) return true;
    if (msg.hwnd) {
        TMessage m;
        m.Msg = msg.message;
        m.WParam = msg.wParam;
        m.LParam = msg.lParam;
        AppelGestionnaire([&] { msg.hwnd->WndProc(m); });
    }
    return true;
}

struct TApplication::Boucle {
    QEventLoop boucle;
};

// ---------------------------------------------------------------- TApplication

TClass TApplication::Classe() {
    static TClass c = DeclareClasse<TApplication>("TApplication", TComponent::Classe());
    return c;
}

TApplication::TApplication(TComponent *AOwner) : TComponent(AOwner) {
    // Les couches du dessous appellent les gestionnaires par AppelGestionnaire :
    // une exception qui en sort est montrée par l'application.
    DefinitCrochetGestionnaire([] {
        if (Application) Application->HandleException(nullptr);
    });
}

TApplication::~TApplication() {
    MarqueDestruction();
    DestroyComponents();
    const auto retire = [](auto &filtre) {
        if (filtre && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(filtre.get());
        filtre.reset();
    };
    retire(gFiltreSouris);
    retire(gFiltre);
    gRecepteur.reset();
    gQApplicationPossedee.reset();
}

void TApplication::Initialize() {
    if (initialisee_ && QCoreApplication::instance()) return;
    if (!QCoreApplication::instance()) {
        Arguments &a = ArgumentsProgramme();
        gQApplicationPossedee = std::make_unique<QApplication>(a.argc, a.pointeurs.data());
    }
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app) app->setQuitOnLastWindowClosed(false);
    if (!gFiltre) {
        gFiltre = std::make_unique<FiltreMessages>();
        QCoreApplication::instance()->installEventFilter(gFiltre.get());
        gFiltreSouris = FiltreSourisClavier();
        QCoreApplication::instance()->installEventFilter(gFiltreSouris.get());
    }
    if (!gRecepteur) gRecepteur = std::make_unique<QObject>();
    // Avant tout widget : Qt garde la première interface qu'il donne à un objet.
    InstalleAccessibilite();
    if (title_.empty())
        title_ = TitreDepuisExecutable(QCoreApplication::applicationFilePath().toStdString());
    initialisee_ = true;
}

// Nom sans extension ; première lettre en capitale, les autres en minuscules.
AnsiString TApplication::TitreDepuisExecutable(const AnsiString &chemin) {
    QString nom = QFileInfo(QString::fromStdString(chemin)).completeBaseName();
    if (nom.isEmpty()) return {};
    nom = nom.left(1).toUpper() + nom.mid(1).toLower();
    return nom.toStdString();
}

void *TApplication::AlloueZero(std::size_t taille) {
    void *memoire = ::operator new(taille);
    std::memset(memoire, 0, taille);
    return memoire;
}

void TApplication::FormeCreee(TForm *forme) {
    if (!mainForm_) {
        mainForm_ = forme;
        terminated_ = false;
        // L'icône de la forme principale est celle de l'application.
        if (!forme->Icon()->Empty())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(forme->Icon()->Image())));
    }
    AccesForme::AfterConstruction(forme);
}

void TApplication::Notification(TComponent *composant, bool insertion) {
    TComponent::Notification(composant, insertion);
    if (!insertion && composant == mainForm_) mainForm_ = nullptr;
}

void TApplication::Run() {
    Initialize();
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    Boucle boucle;
    boucle_ = &boucle;
    while (!terminated_ && !exceptionCrochet_)
        boucle.boucle.exec();
    boucle_ = nullptr;
    if (exceptionCrochet_) std::rethrow_exception(std::exchange(exceptionCrochet_, nullptr));
}

void TApplication::ProcessMessages() {
    Initialize();
    ++profondeurTraitement_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --profondeurTraitement_;
    if (exceptionCrochet_ && exceptionDansTraitement_) {
        exceptionDansTraitement_ = false;
        std::rethrow_exception(std::exchange(exceptionCrochet_, nullptr));
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    if (boucle_) boucle_->boucle.exit();
    if (!travailEnCours_) return;
    travailInterrompu_ = true;
    if (interruption_) interruption_();
}

void TApplication::TravailAPart(const std::function<void()> &travail,
                                const std::function<void()> &interruption) {
    Initialize();
    // Le répartiteur de ce fil : le travail le réveille en finissant, sans
    // rien poster (rien d'alloué d'un fil pour l'autre).
    QAbstractEventDispatcher *repartiteur = QAbstractEventDispatcher::instance();
    auto filtre = std::make_shared<FiltreAttente>();
    QCoreApplication::instance()->installEventFilter(filtre.get());
    travailEnCours_ = true;
    travailInterrompu_ = false;
    interruption_ = interruption;
    retenus_ = &filtre->nombre;
    std::atomic<bool> fini{false};
    std::exception_ptr erreur;
    std::thread fil([&] {
        try {
            travail();
        } catch (...) {
            erreur = std::current_exception();
        }
        fini.store(true);
        if (repartiteur) repartiteur->wakeUp();
    });
    {
        // Un gestionnaire servi pendant le travail peut faire tourner la
        // boucle lui-même et y consommer ce réveil : l'attente ci-dessous ne
        // reverrait alors plus rien (sous Windows, rien d'autre n'arrive). Une
        // minuterie à soi la relance de temps en temps.
        QTimer releve;
        releve.start(100);
        while (!fini.load())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    fil.join();
    interruption_ = nullptr;
    retenus_ = nullptr;
    travailEnCours_ = false;
    // Fin demandée : ce que le joueur a fait entre-temps ne s'adresse plus à rien.
    std::set<QEvent *> copies;
    if (!travailInterrompu_)
        for (auto &r : filtre->retenus)
            if (r.cible) {
                QEvent *e = r.evenement.release();
                if (e->type() == QEvent::Timer) copies.insert(e);
                QCoreApplication::postEvent(r.cible, e);
            }
    if (copies.empty()) {
        QCoreApplication::instance()->removeEventFilter(filtre.get());
    } else {
        // Le filtre purge jusqu'à ce dernier de la file remise, qui le retire.
        filtre->Purge(std::move(copies));
        QCoreApplication::postEvent(gRecepteur.get(), new EvenementAction([filtre] {
                                        QCoreApplication::instance()->removeEventFilter(
                                            filtre.get());
                                    }));
    }
    if (erreur) std::rethrow_exception(erreur);
}

void TApplication::FormePrincipaleFermee() {
    Terminate();
}

bool TApplication::TraiteMessagePoste(TMsg &msg) {
    if (!OnMessage) return false;
    TMessageEvent crochet = OnMessage; // le crochet peut se remplacer lui-même
    bool traite = false;
    try {
        crochet(msg, traite);
    } catch (...) {
        // L'exception quitte la boucle qui a sorti le message : ProcessMessages
        // la relance, sinon Run.
        exceptionCrochet_ = std::current_exception();
        exceptionDansTraitement_ = profondeurTraitement_ > 0;
        if (!exceptionDansTraitement_ && boucle_) boucle_->boucle.exit();
        return true;
    }
    return traite;
}

void TApplication::ShowException(const std::exception *e) {
    MontreBoite(TSorteBoite::Erreur, e ? e->what() : "Exception");
}

void TApplication::HandleException(TObject *) {
    try {
        throw;
    } catch (const std::exception &e) {
        ShowException(&e);
    } catch (...) {
        MontreBoite(TSorteBoite::Erreur, "Exception inconnue");
    }
}

// ---------------------------------------------------------------- messages postés

BOOL plateforme::PostMessage(HWND fenetre, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Application) return 0;
    Application->Initialize();
    QObject *cible = fenetre ? static_cast<QObject *>(fenetre->Widget()) : gRecepteur.get();
    if (!cible) return 0;
    TMsg m;
    m.hwnd = fenetre;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    const QPoint p = QCursor::pos();
    m.pt = Point(p.x(), p.y());
    QCoreApplication::postEvent(cible, new EvenementMessage(m));
    return 1;
}

std::size_t TApplication::Retenus() const {
    return retenus_ ? *retenus_ : 0;
}

void PosteAction(std::function<void()> action) {
    if (!Application) return;
    Application->Initialize();
    QCoreApplication::postEvent(gRecepteur.get(), new EvenementAction(std::move(action)));
}

// ---------------------------------------------------------------- TScreen

TClass TScreen::Classe() {
    static TClass c = DeclareClasse<TScreen>("TScreen", TComponent::Classe());
    return c;
}

TScreen::TScreen(TComponent *AOwner) : TComponent(AOwner) {}

void TScreen::SetCursor(TCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    if (!qGuiApp) return;
    if (c == crDefault) {
        if (gCurseurSurcharge) QGuiApplication::restoreOverrideCursor();
        gCurseurSurcharge = false;
    } else if (gCurseurSurcharge) {
        QGuiApplication::changeOverrideCursor(QCursor(FormeCurseur(c)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(FormeCurseur(c)));
        gCurseurSurcharge = true;
    }
}

int TScreen::Width() const {
    QScreen *e = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return e ? e->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen *e = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return e ? e->geometry().height() : 0;
}

// ---------------------------------------------------------------- objets globaux

TApplication *Application = new TApplication(nullptr);
TScreen *Screen = new TScreen(nullptr);

// Tout ce qui est de Qt meurt ici, avant la sortie de main : Qt crée à la
// demande des objets statiques (tel le stockage par fil des contextes
// OpenGL, à la première fenêtre de plus) qui sont détruits dès que main rend
// la main ; une fenêtre détruite après eux plante. Les formes passent
// d'abord (OnDestroy compris), la QApplication en dernier.
//
// Défaut de Qt 6.4 sous Wayland (qtwayland, EventThread de
// qwaylanddisplay.cpp) : quand l'arrêt du fil d'événements tombe juste après
// que le fil principal a préparé une lecture pour lui
// (wl_display_prepare_read), ce fil sort sans l'annuler ; le fil des rappels
// d'image attend alors sans fin dans wl_display_read_events, et
// ~QWaylandDisplay l'attend à son tour (environ une fermeture sur trente
// sous Weston). L'ordre de destruction n'y est pour rien. Rien ne reste à
// écrire à ce moment : passé le délai, le programme finit sans Qt.
void LibereApplication() {
    // Plus personne ne lit les signaux : le prochain termine le programme.
    SignauxSansBoucle();
    std::optional<GardeFin> garde;
    if (qGuiApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        garde.emplace(std::chrono::seconds(3), QCoreApplication::applicationName().toStdString());
    if (Application) Application->DestroyComponents();
    if (Screen && gCurseurSurcharge && qGuiApp) QGuiApplication::restoreOverrideCursor();
    gCurseurSurcharge = false;
    delete Screen;
    Screen = nullptr;
    delete std::exchange(Application, nullptr);
}
