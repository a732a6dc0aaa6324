// Contrôles : TControl (position, parent, visibilité, bulle, curseur,
// événements), TWinControl (fenêtré : une surface à lui) et TGraphicControl
// (sans fenêtre : peint sur la surface de son parent).
#pragma once

#include <QImage>
#include <QRegion>
#include <memory>

#include "graphique.h"
#include "messages.h"

class QWidget;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const TNomsValeurs NomsAlignment;

enum TControlStyleElement {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
};
using TControlStyle = Set<TControlStyleElement>;

class TControl : public TComponent {
  public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    // Parent : le contrôle fenêtré qui l'affiche (nullptr : pas affiché).
    TWinControl *Parent() const { return parent_; }
    virtual void SetParent(TWinControl *parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int gauche, int haut, int largeur, int hauteur);
    TRect BoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }
    TRect ClientRect() const { return Rect(0, 0, width_, height_); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    const AnsiString &Caption() const { return caption_; }
    void SetCaption(const AnsiString &texte); // ne fait rien si le texte ne change pas

    // Couleur de fond ; ParentColor : suit celle du parent.
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool p);

    // Police ; ParentFont : suit celle du parent jusqu'à ce qu'on la change.
    TFont *Font() const { return font_.get(); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool p);

    // Bulle d'aide. HintAffiche : ce que la bulle montre sur ce contrôle
    // (le sien, sinon celui du parent le plus proche qui en a un ; rien si
    // ShowHint est faux).
    const AnsiString &Hint() const { return hint_; }
    void SetHint(const AnsiString &h) { hint_ = h; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s);
    AnsiString HintAffiche() const;

    TCursor Cursor() const { return cursor_; }
    virtual void SetCursor(TCursor c);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle s) { controlStyle_ = s; }

    // Arrêt de Tab : le contrôle (même graphique) prend le focus du clavier de
    // sa forme (voir TForm::ActiveControl).
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool t) { tabStop_ = t; }

    // Redessin : Invalidate demande un dessin plus tard, Repaint/Refresh le
    // fait tout de suite (Update, protégé, ne fait que ce qui est en attente).
    virtual void Invalidate();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // Événements (publiés par les classes qui les montrent).
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    virtual void Click();
    virtual void DblClick();

    void SetName(const AnsiString &nom) override;

    // Flux : un contrôle s'écrit dans son parent fenêtré et se lit dedans.
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent *parent) override;

  protected:
    // Dessine tout de suite ce qui attend un dessin.
    virtual void Update();
    // Souris, appelées par le parent fenêtré ; coordonnées du contrôle.
    virtual void MouseDown(TMouseButton bouton, TShiftState etat, int x, int y);
    virtual void MouseUp(TMouseButton bouton, TShiftState etat, int x, int y);
    virtual void ChangementTexte() { Invalidate(); }
    virtual void ChangementPolice() { Invalidate(); }
    virtual void ChangementCouleur() { Invalidate(); }
    // Le parent a changé sa police ou sa couleur.
    virtual void PoliceParentChangee();
    virtual void CouleurParentChangee();
    // Position ou visibilité changée : le parent se redispose et se redessine.
    virtual void LimitesChangees(const TRect &avant);
    TControlStyle controlStyle_;

  private:
    friend class TWinControl;
    TWinControl *parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = alNone;
    AnsiString caption_;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool changePoliceParent_ = false;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true; // ShowHint suit le parent tant qu'on ne l'a pas donné
    TCursor cursor_ = crDefault;
    bool tabStop_ = false;
};

// Contrôle fenêtré : un QWidget avec une surface persistante (image au
// rapport de pixels de l'écran). Un « exposé » remplit la zone de la couleur
// du contrôle (sauf les rectangles de ses contrôles graphiques opaques),
// appelle Paint, puis peint ses contrôles graphiques dans l'ordre z.
// Hors peinture, tout dessin du canevas atteint l'écran aussitôt.
class TWinControl : public TControl {
  public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    plateforme::HWND Handle() { return this; }
    // Le QWidget qui porte la surface (zone cliente).
    QWidget *Widget() const;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl *Controls(int index) const { return controls_.at(index); }
    int ClientWidth() const;
    int ClientHeight() const;
    virtual void SetClientWidth(int w);
    virtual void SetClientHeight(int h);

    TCanvas *Canvas() { return canvas_.get(); }

    // Surface (copie, pixels physiques), pixel logique, et capture de la
    // zone cliente avec ses contrôles fenêtrés enfants, telle qu'à l'écran.
    QImage Surface() const;
    QColor PixelSurface(int x, int y) const;
    QImage Capture();

    void Invalidate() override;
    void Repaint() override;
    void SetBounds(int gauche, int haut, int largeur, int hauteur) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void SetCursor(TCursor c) override;

    // Messages postés non traités par le crochet de l'application.
    virtual void WndProc(TMessage &message);

    // Flux : les contrôles enfants que racine possède.
    void GetChildren(std::vector<TComponent *> &enfants, TComponent *racine) const override;

  protected:
    void Update() override;
    // Contenu propre (appelé pendant un exposé, canevas découpé à la zone).
    virtual void Paint() {}
    void ChangementCouleur() override;
    // Libère les contrôles enfants (le parent détruit ses enfants).
    void DetruitEnfants();
    void ChangementPolice() override;
    // Demande de redessin d'une zone (coordonnées clientes).
    void InvalideZone(const QRect &zone);

  private:
    friend class TControl;        // le lien parent-enfant se tient des deux côtés
    friend class TGraphicControl; // dessine sur la surface de son parent
    // Contrôle visible et actif le plus haut sous un point (coordonnées clientes).
    TControl *ControlAtPos(TPoint p, bool inclureInactifs = false) const;
    // Vrai entre le début et la fin d'un exposé de ce contrôle.
    bool EnPeinture() const;
    // Dispose les enfants alignés (alTop, alBottom…).
    void Realign();
    // Peint tout de suite le contrôle graphique enfant sur la surface (sans
    // effacer), découpé à son rectangle, avec ceux qui sont devant lui.
    void PeintControleGraphique(TControl *controle);
    struct Surface_;
    class WidgetSurface_;
    void AjouteControle(TControl *c);
    void RetireControle(TControl *c);
    void Expose(const QRegion &region);
    void PeintGraphiques(const QRegion &zone, const TControl *premier);
    void Blit(const QRect &zone);
    void AjusteSurface();
    QImage *ImageSurface();

    // Le QWidget de ce contrôle n'appartient qu'à lui : ce pointeur le libère,
    // Qt jamais. Posé dans le QWidget du parent (AjouteControle ; celui d'une
    // forme, dans sa fenêtre), Qt le libérerait avec lui ; cela n'arrive pas car
    // un parent libère ses contrôles enfants (DetruitEnfants) avant son QWidget,
    // un contrôle retiré de son parent en sort (RetireControle), et une forme
    // en sort le sien avant de détruire sa fenêtre. Les contrôles enfants
    // appartiennent à leur Owner (voir TComponent).
    std::unique_ptr<WidgetSurface_> widget_;
    bool realignEnCours_ = false;
    std::vector<TControl *> controls_;
    std::unique_ptr<Surface_> surface_; // avant le canevas, qui la désigne
    std::unique_ptr<TCanvas> canvas_;
};

// Contrôle sans fenêtre : son canevas dessine sur la surface de son parent,
// décalé à sa position et découpé à son rectangle.
// Style par défaut : csCaptureMouse, csClickEvents, csDoubleClicks,
// csAcceptsControls et csSetCaption absents.
// Refresh d'un contrôle csOpaque : peint aussitôt sur la surface du parent,
// découpé à son rectangle, SANS effacer, lui puis les contrôles graphiques
// devant lui ; rien s'il est caché, sans parent, ou si le parent n'a pas de
// fenêtre. Sinon : la zone du parent est ré-exposée aussitôt.
class TGraphicControl : public TControl {
  public:
    explicit TGraphicControl(TComponent *AOwner);
    ~TGraphicControl() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TCanvas *Canvas() { return canvas_.get(); }
    void Repaint() override;

  protected:
    virtual void Paint() {}

  private:
    friend class TWinControl; // le parent le peint pendant son exposé
    // Appelée par le parent pendant sa peinture (ou par Repaint) ; peint sur
    // la surface du parent, découpé à zone (coordonnées du parent).
    void PeintDans(const QRegion &zone);
    class Cible;
    std::unique_ptr<Cible> cible_; // avant le canevas, qui la désigne
    std::unique_ptr<TCanvas> canvas_;
};
