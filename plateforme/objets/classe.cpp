/*
 * Walks chains of metaclasses linked by their parent to test descent and to find or gather
 * properties, and keeps a process-wide registry that creates components by class name. Each
 * metaclass holds its own properties in two tables, published and known, filled while the class is
 * declared; lookups climb from the class to its ancestors. Creation by name goes from the registry
 * to the metaclass, then to its factory.
 */
#include "classe.h"

#include <algorithm>
#include <map>

// ---------------------------------------------------------------- noms

const AnsiString *TNomsValeurs::Nom(long long valeur) const {
    // The first match wins, and the pointer returned aims into this table, so it lasts no longer
    // than the table's entry.
    for (const auto &n : noms)
        if (n.second == valeur) return &n.first;
    return nullptr;
}

bool TNomsValeurs::Valeur(const AnsiString &nom, long long &valeur) const {
    for (const auto &n : noms)
        if (n.first == nom) {
            valeur = n.second;
            return true;
        }
    // On failure valeur keeps what the caller put in it.
    return false;
}

// ---------------------------------------------------------------- métaclasses

TMetaClasse::TMetaClasse(AnsiString nom, TClass parent, Fabrique fabrique)
    : nom_(std::move(nom)), parent_(parent), fabrique_(std::move(fabrique)) {}

TComponent *TMetaClasse::Cree(TComponent *owner) const {
    // The factory is empty when the class is abstract or has no constructor taking an owner.
    if (!fabrique_) throw Exception("la classe " + nom_ + " ne peut pas être créée par son nom");
    return fabrique_(owner);
}

bool TMetaClasse::HeriteDe(TClass autre) const {
    // The walk starts at the class itself, so a class descends from itself; a null autre gives
    // false.
    for (TClass c = this; c; c = c->parent_)
        if (c == autre) return true;
    return false;
}

std::vector<const TPropriete *> TMetaClasse::Publiees() const {
    std::vector<const TPropriete *> liste =
        parent_ ? parent_->Publiees() : std::vector<const TPropriete *>{};
    for (const TPropriete &p : publiees_) {
        // A redeclared property takes its ancestor's place: parent [A, B] and own [B, C] give [A,
        // own B, C].
        auto it = std::find_if(liste.begin(), liste.end(),
                               [&](const TPropriete *q) { return q->nom == p.nom; });
        if (it != liste.end())
            *it = &p;
        else
            liste.push_back(&p);
    }
    return liste;
}

const TPropriete *TMetaClasse::ChercheProprietePubliee(const AnsiString &nom) const {
    for (TClass c = this; c; c = c->parent_)
        for (const TPropriete &p : c->publiees_)
            if (p.nom == nom) return &p;
    return nullptr;
}

const TPropriete *TMetaClasse::ChercheProprieteConnue(const AnsiString &nom) const {
    for (TClass c = this; c; c = c->parent_) {
        for (const TPropriete &p : c->connues_)
            if (p.nom == nom) return &p;
        for (const TPropriete &p : c->publiees_)
            if (p.nom == nom) return &p;
    }
    return nullptr;
}

TPropriete *TMetaClasse::Publie(TPropriete p) {
    // Growth can move the elements, which also invalidates pointers obtained earlier from Publiees
    // or the lookups.
    publiees_.push_back(std::move(p));
    return &publiees_.back();
}

TPropriete *TMetaClasse::Connait(TPropriete p) {
    connues_.push_back(std::move(p));
    return &connues_.back();
}

TPropriete *TMetaClasse::PublieHeritee(const AnsiString &nom, std::optional<long long> defaut) {
    const TPropriete *p = parent_ ? parent_->ChercheProprieteConnue(nom) : nullptr;
    if (!p) throw Exception("la classe " + nom_ + " ne peut pas publier " + nom + " : inconnue");
    // Working on a copy keeps the ancestor's default intact; without a new default, the inherited
    // one stays.
    TPropriete copie = *p;
    if (defaut) copie.defaut = defaut;
    return Publie(std::move(copie));
}

// ---------------------------------------------------------------- registre

namespace {

struct Registre {
    std::map<AnsiString, TClass> classes;
    std::vector<std::pair<AnsiString, TClass>> palette;
};

Registre &LeRegistre() {
    // Built on first call, so registration during static initialisation doesn't depend on file
    // order.
    static Registre r;
    return r;
}

} // namespace

void RegisterClass(TClass classe) {
    if (!classe) return;
    LeRegistre().classes[classe->Nom()] = classe;
}

void RegisterComponents(const AnsiString &page, std::initializer_list<TClass> classes) {
    for (TClass c : classes) {
        if (!c) continue;
        RegisterClass(c);
        auto &palette = LeRegistre().palette;
        // Page and class are compared together: a class may sit on several pages, but once on
        // each.
        if (std::find(palette.begin(), palette.end(), std::make_pair(page, c)) == palette.end())
            palette.emplace_back(page, c);
    }
}

std::vector<TClass> ClassesDeLaPalette(const AnsiString &page) {
    std::vector<TClass> liste;
    for (const auto &e : LeRegistre().palette)
        if (e.first == page) liste.push_back(e.second);
    return liste;
}

TClass GetClass(const AnsiString &nom) {
    const auto &classes = LeRegistre().classes;
    auto it = classes.find(nom);
    return it == classes.end() ? nullptr : it->second;
}

TClass FindClass(const AnsiString &nom) {
    TClass c = GetClass(nom);
    if (!c) throw Exception("classe " + nom + " introuvable");
    return c;
}

TComponent *CreeComposant(const AnsiString &nomClasse, TComponent *owner) {
    return FindClass(nomClasse)->Cree(owner);
}
