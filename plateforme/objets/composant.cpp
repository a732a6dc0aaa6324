/*
 * Implements the base classes of the object layer: class queries, destruction and the owner's list
 * of components. Building a component with an owner enters it in that owner's list; Free runs
 * BeforeDestruction and then deletes, and the component's destructor frees what it owns before
 * leaving its own owner's list. Event handlers run through AppelGestionnaire, which passes control
 * to a replaceable hook when an exception escapes.
 */
#include "composant.h"

#include <algorithm>
#include <utility>

#include "composant_interne.h"

// ---------------------------------------------------------------- gestionnaires

namespace {
TCrochetGestionnaire &CrochetGestionnaire() {
    static TCrochetGestionnaire c;
    return c;
}
} // namespace

// Returns the previous hook, so a caller can install its own for a while and put the old one back.
TCrochetGestionnaire DefinitCrochetGestionnaire(TCrochetGestionnaire crochet) {
    return std::exchange(CrochetGestionnaire(), std::move(crochet));
}

void AppelGestionnaire(const std::function<void()> &appel) {
    try {
        appel();
    } catch (...) {
        // The hook is copied first, so it may replace itself while running. It is called inside
        // the catch block, where a bare throw can still recover the exception.
        if (TCrochetGestionnaire crochet = CrochetGestionnaire()) crochet();
    }
}

// ---------------------------------------------------------------- TObject

TClass TObject::Classe() {
    static TClass c = DeclareClasse<TObject>("TObject", nullptr);
    return c;
}

TObject::~TObject() = default;

AnsiString TObject::ClassName() const {
    return ClassType()->Nom();
}

bool TObject::InheritsFrom(TClass classe) const {
    return ClassType()->HeriteDe(classe);
}

void TObject::Free() {
    BeforeDestruction();
    delete this;
}

// ---------------------------------------------------------------- TPersistent

TClass TPersistent::Classe() {
    static TClass c = DeclareClasse<TPersistent>("TPersistent", TObject::Classe());
    return c;
}

void TPersistent::Assign(TPersistent *source) {
    throw Exception("impossible d'affecter un " +
                    (source ? source->ClassName() : AnsiString("objet nul")) + " à un " +
                    ClassName());
}

// ---------------------------------------------------------------- TComponent

TClass TComponent::Classe() {
    static TClass c = DeclareClasse<TComponent>(
        "TComponent", TPersistent::Classe(), [](TPublication<TComponent> &p) {
            p.Chaine("Name", &TComponent::Name, &TComponent::SetName);
            p.Entier("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
        });
    return c;
}

TComponent::TComponent(TComponent *AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Virtual calls made from here on stop at TComponent, so an override of Notification no longer
    // hears of the components freed below.
    state_ <<= csDestroying;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const AnsiString &nom) {
    name_ = nom;
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto &l = owner_->components_;
    auto it = std::find(l.begin(), l.end(), this);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

TComponent *TComponent::FindComponent(const AnsiString &nom) const {
    if (nom.empty()) return nullptr;
    for (TComponent *c : components_)
        if (c->name_ == nom) return c;
    return nullptr;
}

void TComponent::DestroyComponents() {
    // Chaque composant libéré se retire lui-même de la liste.
    while (!components_.empty()) {
        TComponent *c = components_.back();
        c->Free();
        // Guarantees progress: an entry still last after Free is dropped by address, without
        // touching the freed object.
        if (!components_.empty() && components_.back() == c) components_.pop_back();
    }
}

void TComponent::InsertComponent(TComponent *composant) {
    if (!composant || composant->owner_ == this) return;
    // The old owner lets go first, so a component is never in two lists and both owners are
    // notified.
    if (composant->owner_) composant->owner_->RemoveComponent(composant);
    components_.push_back(composant);
    composant->owner_ = this;
    Notification(composant, true);
}

void TComponent::RemoveComponent(TComponent *composant) {
    auto it = std::find(components_.begin(), components_.end(), composant);
    if (it == components_.end()) return;
    components_.erase(it);
    composant->owner_ = nullptr;
    // When the call comes from the destructor, only the TComponent part of composant is left:
    // overrides should just compare the pointer.
    Notification(composant, false);
}

void TComponent::Loaded() {
    state_ >>= csLoading;
}

void TComponent::MarqueChargement(bool enCours) {
    if (enCours)
        state_ = state_ << csLoading << csReading;
    else
        state_ = state_ >> csReading;
}

void TComponent::NoteGestionnaire(const AnsiString &evenement, const AnsiString &gestionnaire) {
    if (gestionnaire.empty())
        gestionnaires_.erase(evenement);
    else
        gestionnaires_[evenement] = gestionnaire;
}

void TComponent::Notification(TComponent *, bool) {}
