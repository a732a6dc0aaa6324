// Menu principal et éléments de menu (QAction, sous-menus en QMenu).
#pragma once

#include <memory>

#include "composant.h"

class QAction;
class QMenu;
class TMainMenu;

// Élément : Caption (« & » souligne la lettre), Tag, Checked (la coche ne
// bouge que par le code : un clic ne la change pas), Enabled, Visible,
// OnClick, sous-éléments.
class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent *AOwner);
    ~TMenuItem() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    const AnsiString &Caption() const { return caption_; }
    void SetCaption(const AnsiString &c);
    bool Checked() const { return checked_; }
    void SetChecked(bool c);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem *Items(int index) const { return items_.at(index); }
    void Add(TMenuItem *item);
    TMenuItem *Parent() const { return parent_; }
    int MenuIndex() const;

    // Comme un choix de l'utilisateur : lance OnClick.
    virtual void Click();
    TNotifyEvent OnClick;

    // Flux : un élément s'écrit dans son menu et se lit dedans.
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent *parent) override;
    void GetChildren(std::vector<TComponent *> &enfants, TComponent *racine) const override;

    QAction *Action() const { return action_.get(); }
    QMenu *SousMenu() const { return sousMenu_.get(); }

  private:
    friend class TMainMenu;
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);
    void MetAJourAction();
    TMenuItem *parent_ = nullptr;
    TMainMenu *menu_ = nullptr; // pour la racine d'un menu principal
    std::vector<TMenuItem *> items_;
    AnsiString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    // L'action et le sous-menu appartiennent à l'élément seul : Qt ne prend
    // ni l'un (QMenuBar/QMenu::addAction) ni l'autre (QAction::setMenu).
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> sousMenu_; // détruit avant l'action qui le montre
};

class TForm;

// Menu principal : Items est la racine (sans légende) ; la forme dont Menu
// le désigne montre ses éléments dans sa barre de menus.
class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent *AOwner);
    ~TMainMenu() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TMenuItem *Items() const { return items_.get(); }
    void GetChildren(std::vector<TComponent *> &enfants, TComponent *racine) const override;

  private:
    friend class TForm;     // s'attache au menu qu'elle montre
    friend class TMenuItem; // prévient des éléments ajoutés ou retirés
    // La forme qui montre ce menu, prévenue des changements.
    void AttacheForme(TForm *forme) { forme_ = forme; }
    void ElementsChanges();
    // La racine n'a pas de propriétaire : le menu la possède.
    std::unique_ptr<TMenuItem> items_;
    TForm *forme_ = nullptr;
};
