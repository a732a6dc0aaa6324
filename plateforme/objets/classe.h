// Métaclasses : création par nom, propriétés publiées avec leur valeur par
// défaut déclarée, registre des classes et palette.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "systeme.h"

class TPersistent;
class TComponent;
class TMetaClasse;
template <class T> class TPublication;
using TClass = const TMetaClasse *;

enum class TSortePropriete {
    Entier,
    Booleen,
    Chaine,
    Couleur,
    Enumeration, // valeur = rang ; écrite par son nom
    Ensemble,    // valeur = masque de bits ; écrite [a, b]
    Curseur,
    Objet,     // sous-objet persistant : propriétés écrites Font.Name = …
    Image,     // chemin Qt d'une image : Picture = ':/images/x.png'
    Reference, // autre composant de la forme, par son nom (Menu = MainMenu1)
    Evenement, // gestionnaire de la forme, par son nom (OnClick = Quitter1Click)
};

// Noms des valeurs d'une énumération ou des éléments d'un ensemble.
struct TNomsValeurs {
    std::vector<std::pair<AnsiString, long long>> noms;
    const AnsiString *Nom(long long valeur) const;
    bool Valeur(const AnsiString &nom, long long &valeur) const;
};

struct TPropriete {
    AnsiString nom;
    TSortePropriete sorte = TSortePropriete::Entier;
    const TNomsValeurs *noms = nullptr;
    // Entier, Booleen, Couleur, Enumeration, Ensemble, Curseur.
    std::function<long long(TPersistent *)> litEntier;
    std::function<void(TPersistent *, long long)> ecritEntier;
    // Chaine, Image.
    std::function<AnsiString(TPersistent *)> litChaine;
    std::function<void(TPersistent *, const AnsiString &)> ecritChaine;
    // Objet.
    std::function<TPersistent *(TPersistent *)> litObjet;
    // Reference.
    std::function<TComponent *(TPersistent *)> litReference;
    std::function<void(TPersistent *, TComponent *)> ecritReference;
    // Evenement : type attendu du gestionnaire et liaison.
    const std::type_info *typeGestionnaire = nullptr;
    std::function<void(TPersistent *, const std::any &)> lieEvenement;
    std::function<bool(TPersistent *)> evenementLie;
    // Défaut déclaré (sortes à valeur entière) : l'écriture omet cette valeur.
    // Une chaîne vide, une image vide, une référence nulle ne s'écrivent pas.
    std::optional<long long> defaut;
    // Facultatif : faux = ne pas écrire (Font quand ParentFont est vrai…).
    std::function<bool(TPersistent *)> stocke;
    // Chaine : défaut déclaré ; l'écriture omet alors cette valeur et écrit
    // la chaîne vide.
    std::optional<AnsiString> defautChaine;
    // Objet : quand il s'écrit, toutes ses propriétés s'écrivent, défauts
    // compris (son état de départ n'est pas celui d'un objet neuf de sa classe).
    bool objetComplet = false;
};

class TMetaClasse {
  public:
    using Fabrique = std::function<TComponent *(TComponent *owner)>;
    TMetaClasse(AnsiString nom, TClass parent, Fabrique fabrique);

    const AnsiString &Nom() const { return nom_; }
    TClass Parent() const { return parent_; }
    TComponent *Cree(TComponent *owner) const; // lève Exception si abstraite

    // Propriétés publiées, héritées comprises, dans l'ordre (ancêtres d'abord).
    std::vector<const TPropriete *> Publiees() const;
    const TPropriete *ChercheProprietePubliee(const AnsiString &nom) const;

  private:
    // La table se remplit par TPublication (DeclareClasse), seulement.
    template <class T> friend class TPublication;
    friend class TObject; // InheritsFrom
    bool HeriteDe(TClass autre) const;
    // Connues mais non publiées (une sous-classe peut les publier).
    const TPropriete *ChercheProprieteConnue(const AnsiString &nom) const;
    // Rendent la propriété rangée (valable jusqu'au prochain ajout).
    TPropriete *Publie(TPropriete p);
    TPropriete *Connait(TPropriete p);
    // Publie une propriété connue d'un ancêtre, avec au besoin un autre
    // défaut déclaré ; lève Exception si inconnue.
    TPropriete *PublieHeritee(const AnsiString &nom,
                              std::optional<long long> defaut = std::nullopt);

    AnsiString nom_;
    TClass parent_;
    Fabrique fabrique_;
    std::vector<TPropriete> publiees_;
    std::vector<TPropriete> connues_;
};

// Aide à déclarer les propriétés d'une classe T. « lit » et « ecrit » sont
// des pointeurs de méthode, de champ, ou des lambdas prenant T*.
template <class T> class TPublication {
  public:
    explicit TPublication(TMetaClasse &classe) : classe_(classe) {}

    // publie = false : propriété connue mais non publiée (protégée).
    template <class L, class E>
    TPublication &Entier(const AnsiString &nom, L lit, E ecrit,
                         std::optional<long long> defaut = std::nullopt, bool publie = true) {
        return Scalaire(nom, TSortePropriete::Entier, nullptr, lit, ecrit, defaut, publie);
    }
    template <class L, class E>
    TPublication &Booleen(const AnsiString &nom, L lit, E ecrit,
                          std::optional<bool> defaut = std::nullopt, bool publie = true) {
        std::optional<long long> d;
        if (defaut) d = *defaut ? 1 : 0;
        return Scalaire(nom, TSortePropriete::Booleen, nullptr, lit, ecrit, d, publie);
    }
    template <class L, class E>
    TPublication &Couleur(const AnsiString &nom, L lit, E ecrit,
                          std::optional<long long> defaut = std::nullopt, bool publie = true) {
        return Scalaire(nom, TSortePropriete::Couleur, nullptr, lit, ecrit, defaut, publie);
    }
    template <class L, class E>
    TPublication &Curseur(const AnsiString &nom, L lit, E ecrit,
                          std::optional<long long> defaut = 0, bool publie = true) {
        return Scalaire(nom, TSortePropriete::Curseur, nullptr, lit, ecrit, defaut, publie);
    }
    // noms : table statique des valeurs (durée de vie du programme).
    template <class L, class E>
    TPublication &Enumeration(const AnsiString &nom, const TNomsValeurs &noms, L lit, E ecrit,
                              std::optional<long long> defaut = std::nullopt, bool publie = true) {
        return Scalaire(nom, TSortePropriete::Enumeration, &noms, lit, ecrit, defaut, publie);
    }
    // Ensemble : lit rend un Set<E>, ecrit en reçoit un.
    template <class L, class E>
    TPublication &Ensemble(const AnsiString &nom, const TNomsValeurs &noms, L lit, E ecrit,
                           std::optional<long long> defaut = 0, bool publie = true) {
        TPropriete p = Base(nom, TSortePropriete::Ensemble);
        p.noms = &noms;
        p.litEntier = [lit](TPersistent *o) {
            return static_cast<long long>(std::invoke(lit, Objet(o)).Bits());
        };
        using S = std::decay_t<decltype(std::invoke(lit, std::declval<T *>()))>;
        p.ecritEntier = [ecrit](TPersistent *o, long long v) {
            Ecrit(ecrit, Objet(o), S::FromBits(static_cast<std::uint64_t>(v)));
        };
        p.defaut = defaut;
        return Ajoute(std::move(p), publie);
    }
    template <class L, class E>
    TPublication &Chaine(const AnsiString &nom, L lit, E ecrit, bool publie = true) {
        TPropriete p = Base(nom, TSortePropriete::Chaine);
        p.litChaine = [lit](TPersistent *o) { return AnsiString(std::invoke(lit, Objet(o))); };
        p.ecritChaine = [ecrit](TPersistent *o, const AnsiString &v) { Ecrit(ecrit, Objet(o), v); };
        return Ajoute(std::move(p), publie);
    }
    // Sous-objet (TFont*…) : ses propriétés publiées s'écrivent préfixées.
    template <class L> TPublication &Objet(const AnsiString &nom, L lit, bool publie = true) {
        TPropriete p = Base(nom, TSortePropriete::Objet);
        p.litObjet = [lit](TPersistent *o) -> TPersistent * { return std::invoke(lit, Objet(o)); };
        return Ajoute(std::move(p), publie);
    }
    // Image : lit rend le chemin retenu, ecrit charge depuis un chemin.
    template <class L, class E>
    TPublication &Image(const AnsiString &nom, L lit, E ecrit, bool publie = true) {
        TPropriete p = Base(nom, TSortePropriete::Image);
        p.litChaine = [lit](TPersistent *o) { return AnsiString(std::invoke(lit, Objet(o))); };
        p.ecritChaine = [ecrit](TPersistent *o, const AnsiString &v) { Ecrit(ecrit, Objet(o), v); };
        return Ajoute(std::move(p), publie);
    }
    // Référence à un composant de classe C.
    template <class C, class L, class E>
    TPublication &Reference(const AnsiString &nom, L lit, E ecrit, bool publie = true) {
        TPropriete p = Base(nom, TSortePropriete::Reference);
        p.litReference = [lit](TPersistent *o) -> TComponent * {
            return std::invoke(lit, Objet(o));
        };
        p.ecritReference = [ecrit, nom](TPersistent *o, TComponent *c) {
            C *cible = dynamic_cast<C *>(c);
            if (c && !cible)
                throw Exception("propriété " + nom + " : composant de classe inattendue");
            Ecrit(ecrit, Objet(o), cible);
        };
        return Ajoute(std::move(p), publie);
    }
    // Événement : champ std::function de la classe (ou d'un ancêtre).
    template <class F, class B>
    TPublication &Evenement(const AnsiString &nom, F B::*champ, bool publie = true) {
        static_assert(std::is_base_of_v<B, T>, "champ d'une autre classe");
        TPropriete p = Base(nom, TSortePropriete::Evenement);
        p.typeGestionnaire = &typeid(F);
        p.lieEvenement = [champ](TPersistent *o, const std::any &g) {
            Objet(o)->*champ = std::any_cast<F>(g);
        };
        p.evenementLie = [champ](TPersistent *o) { return static_cast<bool>(Objet(o)->*champ); };
        return Ajoute(std::move(p), publie);
    }
    // Publie ce qu'un ancêtre a déclaré connu (OnClick, Caption, Font…).
    TPublication &Herite(const AnsiString &nom, std::optional<long long> defaut = std::nullopt) {
        dernier_ = classe_.PublieHeritee(nom, defaut);
        return *this;
    }
    // Condition d'écriture de la dernière propriété déclarée.
    template <class P> TPublication &Stocke(P predicat) {
        dernier_->stocke = [predicat](TPersistent *o) { return std::invoke(predicat, Objet(o)); };
        return *this;
    }
    // Défaut déclaré de la dernière propriété chaîne déclarée.
    TPublication &DefautChaine(const AnsiString &defaut) {
        dernier_->defautChaine = defaut;
        return *this;
    }
    // La dernière propriété objet déclarée s'écrit en entier.
    TPublication &Complet() {
        dernier_->objetComplet = true;
        return *this;
    }

  private:
    static T *Objet(TPersistent *o) { return static_cast<T *>(o); }
    template <class E, class V> static void Ecrit(E ecrit, T *o, V &&v) {
        if constexpr (std::is_member_object_pointer_v<E>)
            o->*ecrit = std::forward<V>(v);
        else
            std::invoke(ecrit, o, std::forward<V>(v));
    }
    static TPropriete Base(const AnsiString &nom, TSortePropriete sorte) {
        TPropriete p;
        p.nom = nom;
        p.sorte = sorte;
        return p;
    }
    template <class L, class E>
    TPublication &Scalaire(const AnsiString &nom, TSortePropriete sorte, const TNomsValeurs *noms,
                           L lit, E ecrit, std::optional<long long> defaut, bool publie) {
        TPropriete p = Base(nom, sorte);
        p.noms = noms;
        p.litEntier = [lit](TPersistent *o) {
            return static_cast<long long>(std::invoke(lit, Objet(o)));
        };
        using V = std::decay_t<decltype(std::invoke(lit, std::declval<T *>()))>;
        p.ecritEntier = [ecrit](TPersistent *o, long long v) {
            Ecrit(ecrit, Objet(o), static_cast<V>(v));
        };
        p.defaut = defaut;
        return Ajoute(std::move(p), publie);
    }
    TPublication &Ajoute(TPropriete p, bool publie) {
        dernier_ = publie ? classe_.Publie(std::move(p)) : classe_.Connait(std::move(p));
        return *this;
    }

    TMetaClasse &classe_;
    TPropriete *dernier_ = nullptr;
};

// Crée la métaclasse de T, fille de parent. publie remplit sa table.
// À appeler une fois, dans la fonction statique T::Classe() :
//   TClass TMaClasse::Classe() {
//       static TClass c = DeclareClasse<TMaClasse>("TMaClasse", TGraphicControl::Classe(),
//           [](TPublication<TMaClasse>& p) { p.Chaine("prtexte", …); p.Herite("OnClick"); });
//       return c;
//   }
template <class T>
TClass DeclareClasse(const AnsiString &nom, TClass parent,
                     std::function<void(TPublication<T> &)> publie = {}) {
    TMetaClasse::Fabrique fabrique;
    if constexpr (std::is_constructible_v<T, TComponent *> && !std::is_abstract_v<T>)
        fabrique = [](TComponent *owner) -> TComponent * { return new T(owner); };
    auto *classe = new TMetaClasse(nom, parent, std::move(fabrique)); // vit tout le programme
    if (publie) {
        TPublication<T> p(*classe);
        publie(p);
    }
    return classe;
}

// ---------------------------------------------------------------- registre
// Rend la classe créable par son nom (sans page de palette).
void RegisterClass(TClass classe);
// Inscrit des classes sur une page de la palette et les rend créables par nom.
void RegisterComponents(const AnsiString &page, std::initializer_list<TClass> classes);
std::vector<TClass> ClassesDeLaPalette(const AnsiString &page);
TClass GetClass(const AnsiString &nom);  // nullptr si inconnue
TClass FindClass(const AnsiString &nom); // lève Exception si inconnue
TComponent *CreeComposant(const AnsiString &nomClasse, TComponent *owner);
