// Flux de composants : valeurs des propriétés publiées en texte, lecture et
// écriture des descriptions de formes (format texte, voir vcl.h). Les enfants
// et le parent d'un composant se demandent au composant lui-même
// (TComponent::GetChildren, SetParentComponent, HasParent).
#pragma once

#include "classe.h"
#include "composant.h"

// ---------------------------------------------------------------- valeurs
// Lecture et écriture d'une propriété publiée en texte du format
// (« clBlue », « [fsBold, fsItalic] », « 'texte' », « -11 »). Un nom pointé
// traverse un sous-objet (« Font.Color »). Lèvent Exception si inconnue.
AnsiString LitProprieteTexte(TPersistent *objet, const AnsiString &nom);
void EcritProprieteTexte(TPersistent *objet, const AnsiString &nom, const AnsiString &valeur);

// ---------------------------------------------------------------- descriptions
// Champs et gestionnaires d'une forme, désignés par leur nom ; la forme les
// déclare dans DeclareChamps (voir forme.h).
class TChampsForme {
  public:
    // Champ pointeur d'un composant : rempli à la création du composant de ce nom.
    template <class C> void Composant(const AnsiString &nom, C *&champ) {
        static_assert(std::is_base_of_v<TComponent, C>, "champ qui n'est pas un composant");
        champs_[nom] = [&champ, nom](TComponent *c) {
            C *cible = dynamic_cast<C *>(c);
            if (!cible) throw Exception("le champ " + nom + " n'accepte pas un " + c->ClassName());
            champ = cible;
        };
    }
    // Gestionnaire : méthode de la forme, liée à l'objet.
    template <class F, class R, class... A>
    void Gestionnaire(const AnsiString &nom, F *forme, R (F::*methode)(A...)) {
        std::function<void(A...)> g = [forme, methode](A... args) { (forme->*methode)(args...); };
        gestionnaires_[nom] = std::any(g);
    }

  private:
    friend struct AccesFlux; // la lecture des descriptions (interne/flux_interne.h)
    bool AffecteChamp(const AnsiString &nom, TComponent *composant) const;
    const std::any *ChercheGestionnaire(const AnsiString &nom) const;
    std::map<AnsiString, std::function<void(TComponent *)>> champs_;
    std::map<AnsiString, std::any> gestionnaires_;
};

// Macros de confort : le nom écrit une seule fois.
#define VCL_COMPOSANT(champs, nom) (champs).Composant(#nom, nom)
#define VCL_GESTIONNAIRE(champs, Classe, nom) (champs).Gestionnaire(#nom, this, &Classe::nom)

// Lit une description dans racine (la forme) : l'objet de tête décrit la
// racine elle-même (son nom devient celui de la racine, sa classe n'est pas
// contrôlée) ; chaque objet imbriqué est créé par le nom de sa classe avec la
// racine pour propriétaire et l'objet englobant pour parent, rangé dans le
// champ de même nom s'il existe ; les événements sont liés par le nom du
// gestionnaire. Classe, propriété, valeur ou gestionnaire inconnus : Exception
// (avec le numéro de ligne).
void LitDescription(TComponent *racine, const AnsiString &texte, const TChampsForme &champs);
// Les légendes (Caption) et les bulles (Hint) non vides se traduisent à la
// lecture par Traduit(classe de l'objet de tête, texte, précision), la
// précision nommant l'objet par ses noms depuis la racine
// (« Form1.Panel1.SBt_passer.Hint »). TextesATraduire les énumère, dans
// l'ordre, sans rien créer : de quoi les donner à lupdate.
struct TTexteDescription {
    AnsiString contexte, precision, texte;
};
std::vector<TTexteDescription> TextesATraduire(const AnsiString &texte);
// Écrit la description de racine et des composants qu'elle possède, en
// omettant chaque propriété égale à son défaut déclaré.
AnsiString EcritDescription(TComponent *racine);
// Texte d'une ressource Qt (« :/TFORM1.txt ») ; lève Exception si absente.
AnsiString LitRessource(const AnsiString &chemin);
