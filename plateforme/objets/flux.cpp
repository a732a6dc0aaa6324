/*
 * Converts the published properties of a component tree to and from a line-based text, and gives
 * access to a single property as text. When reading, Analyse turns the text after "=" into a
 * Valeur, Resout finds the object and property, and Applique checks the kind and stores it.
 * References to components wait until the whole text is read, and Loaded runs last. Writing walks
 * the published properties, leaves out those at their default and nests the children.
 * TextesATraduire scans the same syntax without creating anything, and shares with the reader the
 * choice of translatable texts and the path that identifies them.
 */
#include "flux.h"

#include "flux_interne.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

// ---------------------------------------------------------------- valeurs en texte

namespace {

// Doubles inner quotes, which Analyse undoes: l'eau becomes 'l''eau'.
AnsiString Cite(const AnsiString &s) {
    AnsiString r = "'";
    for (char c : s) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

AnsiString FormateEntier(const TPropriete &p, long long v) {
    switch (p.sorte) {
    case TSortePropriete::Booleen:
        return v ? "True" : "False";
    case TSortePropriete::Couleur: {
        const AnsiString nom = NomCouleur(static_cast<TColor>(v));
        if (!nom.empty()) return nom;
        char tampon[16];
        // Keeps the low 32 bits, so a colour of -1 without a name is written $FFFFFFFF, which
        // Analyse turns back into -1.
        std::snprintf(tampon, sizeof tampon, "$%08X", static_cast<unsigned>(v) & 0xFFFFFFFFu);
        return tampon;
    }
    case TSortePropriete::Enumeration:
        if (p.noms)
            if (const AnsiString *n = p.noms->Nom(v)) return *n;
        return std::to_string(v);
    case TSortePropriete::Ensemble: {
        AnsiString r = "[";
        bool premier = true;
        for (int bit = 0; bit < 64; ++bit) {
            // Bit n stands for the element of value n: v = 5 (binary 101) lists the elements 0 and
            // 2, in rising order whatever order they were given in.
            if (!(static_cast<unsigned long long>(v) >> bit & 1u)) continue;
            const AnsiString *n = p.noms ? p.noms->Nom(bit) : nullptr;
            if (!premier) r += ", ";
            r += n ? *n : std::to_string(bit);
            premier = false;
        }
        return r + "]";
    }
    case TSortePropriete::Curseur: {
        const AnsiString nom = NomCurseur(static_cast<TCursor>(v));
        return nom.empty() ? std::to_string(v) : nom;
    }
    default:
        return std::to_string(v);
    }
}

// Valeur lue dans le texte.
struct Valeur {
    // The kind tells which field counts: texte for Chaine and Ident, entier for Entier, elements
    // for Ensemble.
    enum Sorte { Chaine, Entier, Ident, Ensemble } sorte = Entier;
    AnsiString texte;
    long long entier = 0;
    std::vector<AnsiString> elements;
};

bool EstDebutIdent(char c) {
    // The cast matters: the bytes of accented letters may be negative as char, and std::isalpha is
    // undefined for such values.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool EstIdent(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads exactly one value and picks its kind from the first non-blank character, without knowing
// the property. Whether the kind suits the property is checked later, by Applique and EntierDe.
Valeur Analyse(const AnsiString &s) {
    size_t i = 0;
    auto blancs = [&] {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
    };
    auto ident = [&] {
        const size_t debut = i;
        while (i < s.size() && EstIdent(s[i]))
            ++i;
        return s.substr(debut, i - debut);
    };
    Valeur v;
    blancs();
    if (i >= s.size()) throw Exception("valeur manquante");
    const char c = s[i];
    if (c == '\'') {
        v.sorte = Valeur::Chaine;
        ++i;
        for (;;) {
            if (i >= s.size()) throw Exception("chaîne non terminée");
            if (s[i] == '\'') {
                // Two quotes in a row stand for one quote in the text; a single one closes the
                // string. So 'a''b' gives a'b, and '' alone gives an empty string.
                if (i + 1 < s.size() && s[i + 1] == '\'') {
                    v.texte += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            v.texte += s[i++];
        }
    } else if (c == '[') {
        v.sorte = Valeur::Ensemble;
        ++i;
        blancs();
        // The empty set is handled apart because the loop below demands a name after the bracket
        // and after each comma: [] is accepted, [a,] is not.
        if (i < s.size() && s[i] == ']') {
            ++i;
        } else {
            for (;;) {
                blancs();
                if (i >= s.size() || !EstDebutIdent(s[i])) throw Exception("ensemble mal formé");
                v.elements.push_back(ident());
                blancs();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    break;
                }
                throw Exception("ensemble mal formé");
            }
        }
    } else if (c == '$') {
        ++i;
        const size_t debut = i;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])))
            ++i;
        // Eight digits at most, so the number fits in 32 bits and std::stoul cannot overflow.
        if (i == debut || i - debut > 8) throw Exception("nombre hexadécimal mal formé");
        // Going through 32 signed bits restores negative values: $FFFFFFFF gives -1, not
        // 4294967295.
        v.entier = static_cast<std::int32_t>(std::stoul(s.substr(debut, i - debut), nullptr, 16));
    } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
        const size_t debut = i;
        // Steps over the sign or the first digit; a sign with no digit after it is caught below.
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        const AnsiString nombre = s.substr(debut, i - debut);
        if (nombre == "-" || nombre == "+") throw Exception("nombre mal formé");
        try {
            v.entier = std::stoll(nombre);
        } catch (const std::exception &) {
            // Converted to Exception because that is the type Lit and TextesATraduire catch to add
            // the line number.
            throw Exception("nombre hors limites : " + nombre);
        }
    } else if (EstDebutIdent(c)) {
        v.sorte = Valeur::Ident;
        v.texte = ident();
    } else {
        throw Exception(AnsiString("valeur mal formée : ") + s);
    }
    blancs();
    // The whole text must be used up: "12 34" is refused rather than read as 12.
    if (i != s.size()) throw Exception("texte en trop après la valeur : " + s.substr(i));
    return v;
}

struct Renvoi {
    // A reference met while reading, kept until its target exists. The object and the property are
    // borrowed pointers, and the line is kept for error messages.
    TPersistent *objet;
    const TPropriete *propriete;
    AnsiString nom;
    int ligne;
};

// Ce qu'il faut pour appliquer une valeur : gestionnaires et renvois.
struct Contexte {
    // Null members change what Applique does: without renvois a reference is resolved at once, and
    // without champs no handler can be found.
    TComponent *racine = nullptr;
    const TChampsForme *champs = nullptr;
    std::vector<Renvoi> *renvois = nullptr;
};

// Composant de ce nom : la racine elle-même ou un composant qu'elle possède.
TComponent *Designe(TComponent *racine, const AnsiString &nom) {
    TComponent *c = nullptr;
    // The root is compared first because FindComponent searches only what it owns, never the root
    // itself.
    if (racine) c = nom == racine->Name() ? racine : racine->FindComponent(nom);
    if (!c) throw Exception("composant inconnu : " + nom);
    return c;
}

// Turns a parsed value into the integer form shared by all numeric kinds, or throws a message
// naming the property. It is the reverse of FormateEntier.
long long EntierDe(const TPropriete &p, const Valeur &v) {
    auto attendu = [&](const char *quoi) {
        return Exception("la propriété " + p.nom + " attend " + quoi);
    };
    switch (p.sorte) {
    case TSortePropriete::Entier:
        if (v.sorte != Valeur::Entier) throw attendu("un nombre");
        return v.entier;
    case TSortePropriete::Booleen:
        // The spelling is exact: "true" or 1 is refused for a boolean.
        if (v.sorte == Valeur::Ident && v.texte == "True") return 1;
        if (v.sorte == Valeur::Ident && v.texte == "False") return 0;
        throw attendu("True ou False");
    case TSortePropriete::Couleur: {
        if (v.sorte == Valeur::Entier) return v.entier;
        TColor c;
        if (v.sorte == Valeur::Ident && CouleurDepuisNom(v.texte, c)) return c;
        throw attendu("une couleur (nom ou nombre)");
    }
    case TSortePropriete::Curseur: {
        if (v.sorte == Valeur::Entier) return v.entier;
        TCursor c;
        if (v.sorte == Valeur::Ident && CurseurDepuisNom(v.texte, c)) return c;
        throw attendu("un curseur");
    }
    case TSortePropriete::Enumeration: {
        // Plain numbers are accepted because FormateEntier writes one when the value has no name.
        if (v.sorte == Valeur::Entier) return v.entier;
        long long r;
        if (v.sorte == Valeur::Ident && p.noms && p.noms->Valeur(v.texte, r)) return r;
        throw Exception("valeur inconnue pour " + p.nom + " : " + v.texte);
    }
    case TSortePropriete::Ensemble: {
        if (v.sorte != Valeur::Ensemble) throw attendu("un ensemble [a, b]");
        unsigned long long bits = 0;
        for (const AnsiString &e : v.elements) {
            long long r;
            if (!p.noms || !p.noms->Valeur(e, r))
                throw Exception("élément inconnu pour " + p.nom + " : " + e);
            // The value of a name is a bit position, not a mask: elements of values 0 and 2 give 1
            // + 4 = 5. Repeating an element changes nothing. Positions must lie between 0 and 63.
            bits |= 1ull << r;
        }
        return static_cast<long long>(bits);
    }
    default:
        throw Exception("la propriété " + p.nom + " n'est pas numérique");
    }
}

void Applique(TPersistent *objet, TComponent *composant, const AnsiString &chemin,
              const TPropriete &p, const Valeur &v, const Contexte &ctx, int ligne) {
    // objet carries the property, while composant is where chemin starts. They differ for a path
    // such as Font.Color, where objet is the font and composant the control.
    switch (p.sorte) {
    case TSortePropriete::Chaine:
    case TSortePropriete::Image:
        if (v.sorte != Valeur::Chaine)
            throw Exception("la propriété " + p.nom + " attend une chaîne");
        p.ecritChaine(objet, v.texte);
        return;
    case TSortePropriete::Objet:
        throw Exception("la propriété " + p.nom + " se donne par ses sous-propriétés (" + p.nom +
                        ".Nom = …)");
    case TSortePropriete::Reference: {
        if (v.sorte != Valeur::Ident) throw Exception("la propriété " + p.nom + " attend un nom");
        // During a full read the target may be declared further down, so the link is only noted
        // here and made at the end of Lit.
        if (ctx.renvois) {
            ctx.renvois->push_back({objet, &p, v.texte, ligne});
            return;
        }
        p.ecritReference(objet, Designe(ctx.racine, v.texte));
        return;
    }
    case TSortePropriete::Evenement: {
        if (v.sorte != Valeur::Ident)
            throw Exception("l'événement " + p.nom + " attend un nom de gestionnaire");
        const std::any *g =
            ctx.champs ? AccesFlux::ChercheGestionnaire(*ctx.champs, v.texte) : nullptr;
        if (!g) throw Exception("gestionnaire inconnu : " + v.texte);
        // The types must be identical: std::any does no conversion, so a handler that is merely
        // compatible is refused.
        if (g->type() != *p.typeGestionnaire)
            throw Exception("le gestionnaire " + v.texte + " n'a pas la signature de " + p.nom);
        p.lieEvenement(objet, *g);
        // A bound function cannot give back its name, so the name is noted under the full path,
        // the key EcritProprietes looks up when writing.
        if (composant) AccesFlux::NoteGestionnaire(composant, chemin, v.texte);
        return;
    }
    default:
        p.ecritEntier(objet, EntierDe(p, v));
        return;
    }
}

// Propriété d'un chemin pointé (« Font.Color ») et l'objet qui la porte.
std::pair<TPersistent *, const TPropriete *> Resout(TPersistent *objet, const AnsiString &chemin) {
    // Walks the path one name at a time. For "Font.Color", the first turn finds Font and moves
    // into that object, and the second finds Color there and returns the font with its Color
    // property.
    TPersistent *o = objet;
    size_t debut = 0;
    for (;;) {
        const size_t point = chemin.find('.', debut);
        const AnsiString nom =
            chemin.substr(debut, point == AnsiString::npos ? AnsiString::npos : point - debut);
        // Looked up in the actual class of the current object, so properties added by a derived
        // class are found too.
        const TPropriete *p = o->ClassType()->ChercheProprietePubliee(nom);
        if (!p) throw Exception("propriété inconnue : " + o->ClassName() + "." + nom);
        if (point == AnsiString::npos) return {o, p};
        if (p->sorte != TSortePropriete::Objet)
            throw Exception("la propriété " + nom + " n'a pas de sous-propriétés");
        o = p->litObjet(o);
        // A null sub-object cannot carry the rest of the path; stopping here avoids following it
        // on the next turn.
        if (!o) throw Exception("la propriété " + nom + " est vide");
        debut = point + 1;
    }
}

AnsiString Texte(TPersistent *o, const TPropriete &p) {
    switch (p.sorte) {
    case TSortePropriete::Chaine:
    case TSortePropriete::Image:
        return Cite(p.litChaine(o));
    case TSortePropriete::Reference: {
        TComponent *c = p.litReference(o);
        return c ? c->Name() : AnsiString();
    }
    case TSortePropriete::Objet:
        return "(" + p.nom + ")";
    case TSortePropriete::Evenement: {
        auto *c = dynamic_cast<TComponent *>(o);
        // Handler names are kept by components only, so an event of any other object reads as
        // empty text.
        if (!c) return {};
        auto it = c->NomsGestionnaires().find(p.nom);
        return it == c->NomsGestionnaires().end() ? AnsiString() : it->second;
    }
    default:
        return FormateEntier(p, p.litEntier(o));
    }
}

} // namespace

// Gives a text for every kind, defaults included: an object property gives its name in brackets,
// and a null reference gives an empty text.
AnsiString LitProprieteTexte(TPersistent *objet, const AnsiString &nom) {
    auto [o, p] = Resout(objet, nom);
    return Texte(o, *p);
}

void EcritProprieteTexte(TPersistent *objet, const AnsiString &nom, const AnsiString &valeur) {
    auto [o, p] = Resout(objet, nom);
    Contexte ctx;
    // Names are searched from the owner, so a component can refer to its siblings; one without an
    // owner serves as its own root.
    if (auto *c = dynamic_cast<TComponent *>(objet)) ctx.racine = c->Owner() ? c->Owner() : c;
    // The context has no renvois and no champs: a reference must name an existing component, and
    // setting an event throws. The text is stored as given, without translation.
    Applique(o, dynamic_cast<TComponent *>(objet), nom, *p, Analyse(valeur), ctx, 0);
}

// ---------------------------------------------------------------- champs de forme

bool TChampsForme::AffecteChamp(const AnsiString &nom, TComponent *composant) const {
    auto it = champs_.find(nom);
    // A name with no matching field is not an error: the result is false, and the reader goes on
    // without using it.
    if (it == champs_.end()) return false;
    it->second(composant);
    return true;
}

const std::any *TChampsForme::ChercheGestionnaire(const AnsiString &nom) const {
    auto it = gestionnaires_.find(nom);
    return it == gestionnaires_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- lecture

namespace {

// Also removes the carriage return left at the end of a line when the text uses CRLF, since lines
// are cut at the line feed alone.
AnsiString Nettoie(const AnsiString &s) {
    size_t d = 0, f = s.size();
    while (d < f && std::isspace(static_cast<unsigned char>(s[d])))
        ++d;
    while (f > d && std::isspace(static_cast<unsigned char>(s[f - 1])))
        --f;
    return s.substr(d, f - d);
}

// Les légendes et les bulles d'une description (avec une lettre) se traduisent à la lecture ;
// leur précision nomme l'objet par le chemin de ses noms depuis la racine
// (« Form1.MainMenu1.Fichier1.Quitter1.Caption ») : deux textes égaux ailleurs
// restent distincts, et les frères d'un menu se reconnaissent.
// Un texte sans lettre (« 02 ») reste tel quel.
bool EstTexteTraduit(const AnsiString &propriete, const Valeur &v) {
    // The whole path is compared, so a Caption inside a sub-object is not translated.
    return (propriete == "Caption" || propriete == "Hint") && v.sorte == Valeur::Chaine &&
           std::any_of(v.texte.begin(), v.texte.end(), [](char c) {
               // A byte with its high bit set counts as a letter, so UTF-8 text in accented or
               // non-Latin letters is translated too.
               return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80);
           });
}

AnsiString PrecisionTexte(const std::vector<AnsiString> &noms, const AnsiString &propriete) {
    // This path is a lookup key: the reader and TextesATraduire must build it alike. An unnamed
    // object leaves an empty step, as in "Form1..Caption".
    AnsiString r;
    for (const AnsiString &n : noms)
        r += n + ".";
    return r + propriete;
}

// « object Nom: Classe » : le nom et la classe, ou faux.
bool LitEntete(const AnsiString &entete, AnsiString &nom, AnsiString &classe) {
    // Only the colon is required; either part may come out empty. ": TButton" gives an empty name,
    // which the reader accepts for an unnamed component.
    const size_t deuxPoints = entete.find(':');
    if (deuxPoints == AnsiString::npos) return false;
    nom = Nettoie(entete.substr(0, deuxPoints));
    classe = Nettoie(entete.substr(deuxPoints + 1));
    return true;
}

// Erreur d'une description, située à sa ligne.
class ErreurDescription : public Exception {
  public:
    ErreurDescription(int ligne, const AnsiString &message)
        : Exception("description, ligne " + std::to_string(ligne) + " : " + message) {}
};

// Lecture d'une description, ligne à ligne. Chaque étape lève une Exception
// simple, que Lit situe à la ligne en cours ; si la lecture s'interrompt, le
// destructeur sort quand même du chargement les composants déjà créés.
class LecteurDescription {
  public:
    LecteurDescription(TComponent *racine, const TChampsForme &champs)
        : racine_(racine), ctx_{racine, &champs, &renvois_} {}
    ~LecteurDescription() {
        if (!charge_)
            for (TComponent *c : crees_)
                c->TComponent::Loaded();
    }
    // ctx_ holds the address of renvois_, so a copy would go on filling the list of the original.
    LecteurDescription(const LecteurDescription &) = delete;
    LecteurDescription &operator=(const LecteurDescription &) = delete;

    void Lit(const AnsiString &texte) {
        try {
            // With <=, a last line without a line feed is still read, and an empty text makes one
            // turn before it is reported as an empty description.
            for (size_t pos = 0; pos <= texte.size();) {
                const size_t fin = std::min(texte.find('\n', pos), texte.size());
                const AnsiString l = Nettoie(texte.substr(pos, fin - pos));
                pos = fin + 1;
                ++ligne_;
                // Only a line that starts with // is a comment; the same characters inside a value
                // are kept.
                if (!l.empty() && l.rfind("//", 0) != 0) LitLigne(l);
            }
            if (!fini_) throw Exception(crees_.empty() ? "description vide" : "« end » manquant");
            for (const Renvoi &r : renvois_) {
                // Goes back to the line where the reference was written, so an unknown name is
                // reported there and not at the end of the text.
                ligne_ = r.ligne;
                r.propriete->ecritReference(r.objet, Designe(racine_, r.nom));
            }
        } catch (const ErreurDescription &) {
            throw; // déjà située : celle d'un composant qui lit sa propre description
        } catch (const Exception &e) {
            throw ErreurDescription(ligne_, e.what());
        }
        // Set before the calls to Loaded: if one of them throws, the destructor does not go over
        // the components again.
        charge_ = true;
        // A separate loop, so that csReading is off everywhere before the first Loaded runs and
        // may look at other components. Both loops follow the order of the text, so a parent comes
        // before its children.
        for (TComponent *c : crees_)
            AccesFlux::MarqueChargement(c, false);
        for (TComponent *c : crees_)
            c->Loaded();
    }

  private:
    void LitLigne(const AnsiString &l) {
        if (fini_) throw Exception("texte après la fin de la description");
        if (l.rfind("object ", 0) == 0)
            Objet(Nettoie(l.substr(7)));
        else if (l == "end")
            Fin();
        else
            Propriete(l);
    }

    // « object Nom: Classe » : l'objet de tête est la racine elle-même.
    void Objet(const AnsiString &entete) {
        AnsiString nom, classe;
        if (!LitEntete(entete, nom, classe)) throw Exception("« object Nom: Classe » attendu");
        if (classe.empty()) throw Exception("classe manquante");
        // The first object is not created: the caller supplies it. Its written class is not
        // compared with the real one and serves only as translation context.
        if (pile_.empty()) {
            if (!crees_.empty()) throw Exception("une seule racine par description");
            contexte_ = classe;
            Charge(racine_, nom);
            return;
        }
        TClass cl = GetClass(classe);
        if (!cl) throw Exception("classe inconnue : " + classe);
        if (!nom.empty() && racine_->FindComponent(nom)) throw Exception("nom déjà pris : " + nom);
        // Cree gets the root, not the enclosing object; the nesting is passed on separately by
        // SetParentComponent. This keeps names searchable in one flat list.
        TComponent *c = cl->Cree(racine_);
        // Must be read before Charge, which pushes the new component on the same stack.
        TComponent *parent = pile_.back();
        // Comes before SetParentComponent, so the parent receives a component that already has its
        // name and is marked as loading.
        Charge(c, nom);
        c->SetParentComponent(parent);
        if (!nom.empty()) AccesFlux::AffecteChamp(*ctx_.champs, nom, c);
    }

    void Charge(TComponent *c, const AnsiString &nom) {
        // Recorded first, so the destructor still ends its loading if SetName or a later step
        // throws.
        crees_.push_back(c);
        AccesFlux::MarqueChargement(c, true);
        if (!nom.empty()) c->SetName(nom);
        pile_.push_back(c);
    }

    void Fin() {
        if (pile_.empty()) throw Exception("« end » sans objet");
        pile_.pop_back();
        // Closing the outermost object ends the description; after that LitLigne accepts only
        // blank lines and comments, which Lit filters out.
        fini_ = pile_.empty();
    }

    void Propriete(const AnsiString &l) {
        // Cuts at the first equals sign, so a quoted value may contain others.
        const size_t egal = l.find('=');
        if (egal == AnsiString::npos) throw Exception("« Propriété = valeur » attendu");
        if (pile_.empty()) throw Exception("propriété hors de tout objet");
        const AnsiString chemin = Nettoie(l.substr(0, egal));
        TComponent *composant = pile_.back();
        auto [objet, p] = Resout(composant, chemin);
        Valeur v = Analyse(l.substr(egal + 1));
        if (EstTexteTraduit(chemin, v)) {
            std::vector<AnsiString> noms;
            // The stack runs from the root to the current object, which gives the names in path
            // order.
            for (TComponent *c : pile_)
                noms.push_back(c->Name());
            v.texte =
                Traduit(contexte_.c_str(), v.texte.c_str(), PrecisionTexte(noms, chemin).c_str());
        }
        Applique(objet, composant, chemin, *p, v, ctx_, ligne_);
    }

    TComponent *racine_;
    AnsiString contexte_;         // classe de l'objet de tête : contexte des traductions
    std::vector<Renvoi> renvois_; // références à lier une fois tout créé
    Contexte ctx_;
    std::vector<TComponent *> pile_;  // objets ouverts, du plus externe au plus interne
    std::vector<TComponent *> crees_; // racine comprise
    int ligne_ = 0;
    bool fini_ = false; // « end » de la racine lu
    bool charge_ = false;
};

} // namespace

void LitDescription(TComponent *racine, const AnsiString &texte, const TChampsForme &champs) {
    // The temporary lives until the end of this statement, so its destructor also runs when Lit
    // throws.
    LecteurDescription(racine, champs).Lit(texte);
}

// Checks the syntax but not the classes or properties, so it needs no registered class and no
// component. The stack of names plays the part of pile_ in the reader.
std::vector<TTexteDescription> TextesATraduire(const AnsiString &texte) {
    std::vector<TTexteDescription> textes;
    AnsiString contexte;
    std::vector<AnsiString> noms;
    int ligne = 0;
    try {
        for (size_t pos = 0; pos <= texte.size();) {
            const size_t fin = std::min(texte.find('\n', pos), texte.size());
            const AnsiString l = Nettoie(texte.substr(pos, fin - pos));
            pos = fin + 1;
            ++ligne;
            if (l.empty() || l.rfind("//", 0) == 0) continue;
            AnsiString nom, classe;
            if (l.rfind("object ", 0) == 0) {
                if (!LitEntete(Nettoie(l.substr(7)), nom, classe))
                    throw Exception("« object Nom: Classe » attendu");
                // Only the outermost object sets the context, as in the reader; nested classes do
                // not change it.
                if (noms.empty()) contexte = classe;
                noms.push_back(nom);
            } else if (l == "end") {
                if (noms.empty()) throw Exception("« end » sans objet");
                noms.pop_back();
            } else {
                const size_t egal = l.find('=');
                if (egal == AnsiString::npos) throw Exception("« Propriété = valeur » attendu");
                const AnsiString chemin = Nettoie(l.substr(0, egal));
                // Every value is parsed, even one that is not translatable, so a malformed line is
                // reported here as well.
                const Valeur v = Analyse(l.substr(egal + 1));
                if (EstTexteTraduit(chemin, v))
                    textes.push_back({contexte, PrecisionTexte(noms, chemin), v.texte});
            }
        }
    } catch (const Exception &e) {
        throw ErreurDescription(ligne, e.what());
    }
    return textes;
}

// ---------------------------------------------------------------- écriture

namespace {

// Enfants écrits dans l'objet : ceux que le composant montre (contrôles
// possédés par la racine, éléments de menu), puis, pour la racine, ce qu'elle
// possède sans parent (menus, composants non visuels).
std::vector<TComponent *> EnfantsAEcrire(TComponent *c, TComponent *racine) {
    std::vector<TComponent *> enfants;
    c->GetChildren(enfants, racine);
    if (c == racine)
        for (int i = 0; i < racine->ComponentCount(); ++i) {
            TComponent *possede = racine->Components(i);
            // Those with a parent are skipped because that parent lists them through GetChildren;
            // adding them here would write them twice.
            if (!possede->HasParent()) enfants.push_back(possede);
        }
    return enfants;
}

// complet : rien n'est omis pour être égal à son défaut (sous-objet Complet).
void EcritProprietes(AnsiString &sortie, TPersistent *o, TComponent *composant,
                     const AnsiString &prefixe, const AnsiString &retrait, bool complet = false) {
    // Writes one line per property of o. composant stays the component that holds the whole chain
    // of sub-objects, and prefixe is the path from it to o, such as "Font.".
    for (const TPropriete *p : o->ClassType()->Publiees()) {
        // The name of a component is already in its header line. With a prefix, as in Font.Name,
        // it is an ordinary property and is written.
        if (prefixe.empty() && p->nom == "Name") continue;
        if (p->stocke && !p->stocke(o)) continue;
        AnsiString valeur;
        switch (p->sorte) {
        case TSortePropriete::Chaine:
        case TSortePropriete::Image: {
            const AnsiString s = p->litChaine(o);
            // A declared default decides alone, even in complete mode. Without one, an empty
            // string is left out, except in complete mode, where an empty Chaine is written but an
            // empty Image is not.
            if (p->defautChaine ? s == *p->defautChaine
                                : s.empty() && !(complet && p->sorte == TSortePropriete::Chaine))
                continue;
            valeur = Cite(s);
            break;
        }
        case TSortePropriete::Reference: {
            TComponent *c = p->litReference(o);
            // The reader finds targets by name, so a link to an unnamed component could not be
            // read back.
            if (!c || c->Name().empty()) continue;
            valeur = c->Name();
            break;
        }
        case TSortePropriete::Evenement: {
            // A name may still be noted after the event was unbound, hence this test. A handler
            // bound in code has no noted name and is skipped just below.
            if (p->evenementLie && !p->evenementLie(o)) continue;
            auto it = composant->NomsGestionnaires().find(prefixe + p->nom);
            if (it == composant->NomsGestionnaires().end()) continue;
            valeur = it->second;
            break;
        }
        case TSortePropriete::Objet: {
            // Sub-objects add lines at the same indent with a longer prefix instead of a nested
            // block. Once on, complet holds for all deeper levels.
            if (TPersistent *sous = p->litObjet(o))
                EcritProprietes(sortie, sous, composant, prefixe + p->nom + ".", retrait,
                                complet || p->objetComplet);
            continue;
        }
        default: {
            const long long v = p->litEntier(o);
            // For Tag, whose default is 0, the value 0 writes nothing and 3 writes "Tag = 3". A
            // property without a default is written each time.
            if (!complet && p->defaut && v == *p->defaut) continue;
            valeur = FormateEntier(*p, v);
        }
        }
        sortie += retrait + prefixe + p->nom + " = " + valeur + "\n";
    }
}

void EcritObjet(AnsiString &sortie, TComponent *c, TComponent *racine, const AnsiString &retrait) {
    sortie += retrait + "object " + c->Name() + ": " + c->ClassName() + "\n";
    // Properties come before the children, so on reading an object has its own values before
    // anything is placed in it.
    EcritProprietes(sortie, c, c, "", retrait + "  ");
    // The order of the children is kept, because the reader creates them in the order of the text.
    // The indent is for people only: the reader trims it.
    for (TComponent *enfant : EnfantsAEcrire(c, racine))
        EcritObjet(sortie, enfant, racine, retrait + "  ");
    sortie += retrait + "end\n";
}

} // namespace

AnsiString EcritDescription(TComponent *racine) {
    AnsiString sortie;
    EcritObjet(sortie, racine, racine, "");
    return sortie;
}

AnsiString LitRessource(const AnsiString &chemin) {
    QFile f(QString::fromStdString(chemin));
    // Opened without text mode, so line ends stay as stored. An empty file gives an empty string,
    // not an exception.
    if (!f.open(QIODevice::ReadOnly)) throw Exception("description introuvable : " + chemin);
    return f.readAll().toStdString();
}
