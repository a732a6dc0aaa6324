#include "menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "clavier.h"
#include "interne.h"

// ---------------------------------------------------------------- TMenuItem

TClass TMenuItem::Classe() {
    static TClass c =
        DeclareClasse<TMenuItem>("TMenuItem", TComponent::Classe(), [](TPublication<TMenuItem> &p) {
            p.Chaine("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
            p.Booleen("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false);
            p.Booleen("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true);
            p.Booleen("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true);
            p.Evenement("OnClick", &TMenuItem::OnClick);
        });
    return c;
}

TMenuItem::TMenuItem(TComponent *AOwner)
    : TComponent(AOwner), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, [this] {
        // La coche ne change que par le code : on défait la bascule de Qt.
        action_->setChecked(checked_);
        // Déclenché pendant un travail à part (action « appuyer » d'un
        // lecteur d'écran sur le menu) : le clic attend avec les entrées.
        if (Application && Application->TravailEnCours()) {
            PosteAction([action = QPointer<QAction>(action_.get()), this] {
                if (action) Click();
            });
            return;
        }
        Click();
    });
}

TMenuItem::~TMenuItem() {
    MarqueDestruction();
    // Un élément détruit ses sous-éléments, comme un parent ses contrôles.
    while (!items_.empty()) {
        TMenuItem *i = items_.back();
        i->Free();
        if (!items_.empty() && items_.back() == i) items_.pop_back();
    }
    if (parent_) parent_->Remove(this);
}

void TMenuItem::MetAJourAction() {
    action_->setText(QString::fromStdString(caption_));
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
}

void TMenuItem::SetCaption(const AnsiString &c) {
    caption_ = c;
    MetAJourAction();
}

void TMenuItem::SetChecked(bool c) {
    checked_ = c;
    MetAJourAction();
}

void TMenuItem::SetEnabled(bool e) {
    enabled_ = e;
    MetAJourAction();
}

void TMenuItem::SetVisible(bool v) {
    visible_ = v;
    MetAJourAction();
}

int TMenuItem::MenuIndex() const {
    if (!parent_) return -1;
    const auto &l = parent_->items_;
    return static_cast<int>(std::find(l.begin(), l.end(), this) - l.begin());
}

void TMenuItem::Add(TMenuItem *item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem *item) {
    if (!item) return;
    if (item->parent_) throw Exception("l'élément de menu " + item->Name() + " a déjà un parent");
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (menu_) {
        menu_->ElementsChanges();
    } else {
        if (!sousMenu_) {
            sousMenu_ = std::make_unique<QMenu>();
            action_->setMenu(sousMenu_.get());
        }
        QAction *avant = index + 1 < Count() ? items_[index + 1]->Action() : nullptr;
        sousMenu_->insertAction(avant, item->Action());
    }
}

void TMenuItem::Remove(TMenuItem *item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    if (menu_) {
        if (!menu_->ComponentState().Contains(csDestroying)) menu_->ElementsChanges();
    } else if (sousMenu_) {
        sousMenu_->removeAction(item->Action());
    }
}

void TMenuItem::Click() {
    if (OnClick) {
        TNotifyEvent e = OnClick;
        AppelGestionnaire([&] { e(this); });
    }
}

void TMenuItem::SetParentComponent(TComponent *parent) {
    if (auto *menu = dynamic_cast<TMainMenu *>(parent))
        menu->Items()->Add(this);
    else if (auto *item = dynamic_cast<TMenuItem *>(parent))
        item->Add(this);
    else
        throw Exception("l'élément de menu " + Name() + " doit être dans un menu");
}

void TMenuItem::GetChildren(std::vector<TComponent *> &enfants, TComponent *) const {
    enfants.insert(enfants.end(), items_.begin(), items_.end());
}

// ---------------------------------------------------------------- TMainMenu

TClass TMainMenu::Classe() {
    static TClass c = DeclareClasse<TMainMenu>("TMainMenu", TComponent::Classe());
    return c;
}

TMainMenu::TMainMenu(TComponent *AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMainMenu::~TMainMenu() {
    MarqueDestruction();
    if (forme_) forme_->SetMenu(nullptr);
}

void TMainMenu::ElementsChanges() {
    if (forme_) AccesForme::ReconstruitMenu(forme_);
}

void TMainMenu::GetChildren(std::vector<TComponent *> &enfants, TComponent *racine) const {
    items_->GetChildren(enfants, racine);
}

// ---------------------------------------------------------------- enregistrement
namespace {
const bool inscrits = [] {
    RegisterClass(TMainMenu::Classe());
    RegisterClass(TMenuItem::Classe());
    return true;
}();
} // namespace
