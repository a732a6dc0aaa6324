// Objets, persistants et composants : la règle du propriétaire.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "classe.h"

class TObject {
  public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject();

    // Métaclasse : nom, fabrique, propriétés publiées (voir flux.h).
    static TClass Classe();
    virtual TClass ClassType() const { return Classe(); }
    AnsiString ClassName() const;
    bool InheritsFrom(TClass classe) const;

    // Appelée juste avant la destruction, quand l'objet est encore entier
    // (c'est là qu'une forme lance OnDestroy). Free l'appelle puis détruit.
    virtual void BeforeDestruction() {}
    void Free();
};

class TPersistent : public TObject {
  public:
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }
    // Copie l'état d'un autre objet ; lève Exception si les classes ne conviennent pas.
    virtual void Assign(TPersistent *source);
};

enum TComponentStateElement { csLoading, csReading, csDestroying };
using TComponentState = Set<TComponentStateElement>;

// Exécute un gestionnaire d'événement : une exception qui en sort va au
// crochet que l'application pose (qui la montre) et ne va pas plus loin ;
// sans crochet, elle est avalée.
void AppelGestionnaire(const std::function<void()> &appel);

// La règle du propriétaire, la seule de la couche : un composant appartient à
// son Owner et à lui seul. L'Owner le libère (DestroyComponents, du dernier au
// premier) ; Free le libère plus tôt, et il se retire alors de son Owner. Un
// parent (contrôle fenêtré, élément de menu) ne fait que montrer ses enfants :
// il libère ceux qui restent quand il disparaît, et tout enfant libéré se
// retire de lui. Ce que la couche crée pour un composant (QWidget, QAction,
// canevas, police…) est tenu par ce composant ; Qt ne libère jamais le
// QWidget d'un contrôle (voir TWinControl::widget_).
class TComponent : public TPersistent {
  public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TComponent *Owner() const { return owner_; }
    const AnsiString &Name() const { return name_; }
    virtual void SetName(const AnsiString &nom);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    TComponentState ComponentState() const { return state_; }

    // Composants possédés, dans l'ordre de création.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent *Components(int index) const { return components_.at(index); }
    int ComponentIndex() const;
    TComponent *FindComponent(const AnsiString &nom) const;
    // Libère tout ce que le composant possède, du dernier au premier.
    void DestroyComponents();

    // Transfert de propriétaire.
    void InsertComponent(TComponent *composant);

    // Chargement depuis une description : Loading pendant la lecture, puis Loaded.
    virtual void Loaded();

    // Nom du gestionnaire lié par la lecture d'une description à un événement
    // (« OnClick » → « Quitter1Click ») : c'est ce que l'écriture restitue.
    const std::map<AnsiString, AnsiString> &NomsGestionnaires() const { return gestionnaires_; }

    // Ce que le flux demande d'un composant ; les classes qui ont un parent
    // (contrôles, éléments de menu) les redéfinissent.
    // Vrai si le composant s'écrit dans son parent plutôt que dans la racine.
    virtual bool HasParent() const { return false; }
    // Pose le composant lu dans l'objet qui l'englobe ; lève Exception si
    // celui-ci ne peut pas le recevoir. Par défaut : rien (composant non visuel).
    virtual void SetParentComponent(TComponent * /*parent*/) {}
    // Ajoute les enfants à écrire dans ce composant, dans l'ordre (ceux que
    // racine possède, pour un contrôle fenêtré).
    virtual void GetChildren(std::vector<TComponent *> & /*enfants*/,
                             TComponent * /*racine*/) const {}

  protected:
    // Prévenu quand un composant possédé disparaît (pointeurs à effacer).
    virtual void Notification(TComponent *composant, bool insertion);
    void MarqueDestruction() { state_ <<= csDestroying; }

  private:
    friend struct AccesFlux; // la lecture des descriptions (interne/flux_interne.h)
    void MarqueChargement(bool enCours);
    void NoteGestionnaire(const AnsiString &evenement, const AnsiString &gestionnaire);
    void RemoveComponent(TComponent *composant);
    TComponent *owner_ = nullptr;
    AnsiString name_;
    int tag_ = 0;
    TComponentState state_;
    std::vector<TComponent *> components_;
    std::map<AnsiString, AnsiString> gestionnaires_;
};
