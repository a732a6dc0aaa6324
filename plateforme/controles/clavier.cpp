// Le clavier d'une forme : Tab parcourt ses arrêts, Espace et Entrée cliquent
// un contrôle, les autres touches vont à OnKeyDown de la forme. La marque du
// focus ne se montre qu'entre une touche et le prochain appui de souris.
#include "clavier.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "accessibilite.h"

using namespace plateforme;

namespace {

// Une touche a servi depuis le dernier appui de souris (dans toute l'application).
bool gClavierSert = false;

void ClavierSert(bool sert) {
    if (sert == gClavierSert) return;
    gClavierSert = sert;
    ParcourtFormes([](TForm *f) {
        if (AccesForme::ZoneAFocus(f)) AccesForme::ActualiseMarque(f);
        return false;
    });
}

// Tout appui de souris, où qu'il tombe, range la marque du focus.
class FiltreSouris : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *objet, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            ClavierSert(false);
        return QObject::eventFilter(objet, e);
    }
};

// Touches de la zone cliente d'une forme, et son focus.
class FiltreZone : public QObject {
  public:
    explicit FiltreZone(TForm *f) : f_(f) {}

  protected:
    bool eventFilter(QObject *objet, QEvent *e) override {
        // Forme en destruction : ses widgets partent après elle.
        if (f_->ComponentState().Contains(csDestroying)) return QObject::eventFilter(objet, e);
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (AccesForme::ToucheRecue(f_, k->key(), EtatTouches(k->modifiers()),
                                        k->isAutoRepeat()))
                return true;
            break;
        }
        case QEvent::FocusIn:
            AccesForme::ZoneFocus(f_, true);
            break;
        case QEvent::FocusOut:
            AccesForme::ZoneFocus(f_, false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(objet, e);
    }

  private:
    TForm *f_;
};

bool ToucheVirtuelle(int touche, WORD &vk) {
    switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vk = VK_RETURN;
        return true;
    case Qt::Key_Escape:
        vk = VK_ESCAPE;
        return true;
    case Qt::Key_PageUp:
        vk = VK_PRIOR;
        return true;
    case Qt::Key_PageDown:
        vk = VK_NEXT;
        return true;
    case Qt::Key_End:
        vk = VK_END;
        return true;
    case Qt::Key_Home:
        vk = VK_HOME;
        return true;
    case Qt::Key_Left:
        vk = VK_LEFT;
        return true;
    case Qt::Key_Up:
        vk = VK_UP;
        return true;
    case Qt::Key_Right:
        vk = VK_RIGHT;
        return true;
    case Qt::Key_Down:
        vk = VK_DOWN;
        return true;
    default:
        // Espace, chiffres et lettres : Qt leur donne déjà leur code ASCII.
        if (touche == Qt::Key_Space || (touche >= Qt::Key_0 && touche <= Qt::Key_9) ||
            (touche >= Qt::Key_A && touche <= Qt::Key_Z)) {
            vk = static_cast<WORD>(touche);
            return true;
        }
        return false;
    }
}

void AjouteArrets(const TWinControl *w, std::vector<TControl *> &arrets) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl *c = w->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->TabStop()) arrets.push_back(c);
        if (auto *enfant = dynamic_cast<const TWinControl *>(c)) AjouteArrets(enfant, arrets);
    }
}

// Arrêts de Tab de la forme ; nullptr : la forme elle-même.
std::vector<TControl *> Arrets(const TForm *f) {
    std::vector<TControl *> arrets;
    if (f->TabStop()) arrets.push_back(nullptr);
    AjouteArrets(f, arrets);
    return arrets;
}

} // namespace

std::unique_ptr<QObject> BrancheClavier(TForm *forme) {
    QWidget *zone = forme->Widget();
    zone->setFocusPolicy(Qt::StrongFocus);
    auto filtre = std::make_unique<FiltreZone>(forme);
    zone->installEventFilter(filtre.get());
    return filtre;
}

std::unique_ptr<QObject> FiltreSourisClavier() {
    return std::make_unique<FiltreSouris>();
}

TForm *FormeDe(const TControl *c) {
    while (c && c->Parent())
        c = c->Parent();
    return dynamic_cast<TForm *>(const_cast<TControl *>(c));
}

bool FocusMontre(const TControl *c) {
    const TForm *f = FormeDe(c);
    if (!f) return false;
    return f->FocusMontre(c == f ? nullptr : c);
}

// ---------------------------------------------------------------- TForm

void TForm::SetActiveControl(TControl *c) {
    if (c == this) c = nullptr;
    if (c == activeControl_) return;
    activeControl_ = c;
    ActualiseMarque();
    FocusAccessibleChange(this);
}

bool TForm::FocusMontre(const TControl *c) const {
    if (c == this) c = nullptr;
    if (!gClavierSert || c != activeControl_ || detruiteAnnoncee_) return false;
    if (!c && !TabStop()) return false;
    return zoneAFocus_;
}

// Sans gestionnaire de fenêtres, une fenêtre reçoit les touches sans jamais
// devenir active : une touche arrivée ici vaut le focus.
void TForm::ZoneFocus(bool a) {
    if (a == zoneAFocus_) return;
    zoneAFocus_ = a;
    ActualiseMarque();
    if (a) FocusAccessibleChange(this);
}

bool TForm::ToucheRecue(int touche, TShiftState etat, bool repetition) {
    const bool tab = (touche == Qt::Key_Tab || touche == Qt::Key_Backtab) &&
                     !etat.Contains(ssCtrl) && !etat.Contains(ssAlt);
    WORD vk = 0;
    if (!tab && !ToucheVirtuelle(touche, vk)) return false;
    const std::vector<TControl *> arrets = Arrets(this);
    if (arrets.empty()) return false;
    // La marque se montre une fois, à l'arrêt qui aura le focus.
    gClavierSert = true;
    ZoneFocus(true);
    // L'arrêt qui a le focus a pu disparaître, se cacher ou devenir inactif.
    auto ici = std::find(arrets.begin(), arrets.end(), activeControl_);
    if (tab) {
        const int n = static_cast<int>(arrets.size());
        const bool arriere = touche == Qt::Key_Backtab || etat.Contains(ssShift);
        int i =
            ici == arrets.end() ? (arriere ? 0 : n - 1) : static_cast<int>(ici - arrets.begin());
        i = (i + (arriere ? n - 1 : 1)) % n;
        SetActiveControl(arrets[i]);
        ActualiseMarque();
        return true;
    }
    ActualiseMarque();
    if (ici == arrets.end()) return true;
    // Un appui ne se répète pas quand la touche reste enfoncée.
    const bool appui = vk == VK_SPACE || vk == VK_RETURN;
    if (appui && repetition) return true;
    if (activeControl_) {
        if (appui) activeControl_->Click();
        return true;
    }
    if (OnKeyDown) {
        TKeyEvent e = OnKeyDown;
        AppelGestionnaire([&] { e(this, vk, etat); });
    }
    return true;
}

void TForm::ActualiseMarque() {
    if (detruiteAnnoncee_ || ComponentState().Contains(csDestroying)) return;
    const TControl *qui = activeControl_ ? activeControl_ : this;
    const bool montre = FocusMontre(activeControl_);
    if (qui == marque_ && montre == marqueMontree_) return;
    const TControl *ancien = marque_;
    const bool ancienMontre = marqueMontree_;
    marque_ = qui;
    marqueMontree_ = montre;
    const auto redessine = [this](const TControl *c) {
        if (c != this) {
            const_cast<TControl *>(c)->Repaint();
        } else if (OnMarqueFocus) {
            TNotifyEvent e = OnMarqueFocus;
            AppelGestionnaire([&] { e(this); });
        }
    };
    if (ancienMontre && ancien) redessine(ancien);
    if (montre) redessine(qui);
}
