#include "controle.h"

#include <algorithm>

#include "interne.h"

const TNomsValeurs NomsAlignment{
    {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}};

namespace {
const TNomsValeurs NomsAlign{{{"alNone", alNone},
                              {"alTop", alTop},
                              {"alBottom", alBottom},
                              {"alLeft", alLeft},
                              {"alRight", alRight},
                              {"alClient", alClient}}};
} // namespace

TClass TControl::Classe() {
    static TClass c =
        DeclareClasse<TControl>("TControl", TComponent::Classe(), [](TPublication<TControl> &p) {
            p.Entier("Left", &TControl::Left, &TControl::SetLeft);
            p.Entier("Top", &TControl::Top, &TControl::SetTop);
            p.Entier("Width", &TControl::Width, &TControl::SetWidth);
            p.Entier("Height", &TControl::Height, &TControl::SetHeight);
            p.Curseur("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault);
            p.Chaine("Hint", &TControl::Hint, &TControl::SetHint);
            // Connues, publiées au besoin par les classes dérivées.
            const bool cache = false;
            p.Enumeration("Align", NomsAlign, &TControl::Align, &TControl::SetAlign, alNone, cache);
            p.Chaine("Caption", &TControl::Caption, &TControl::SetCaption, cache);
            p.Couleur("Color", &TControl::Color, &TControl::SetColor, clBtnFace, cache)
                .Stocke([](TControl *c) { return !c->ParentColor(); });
            p.Booleen("Enabled", &TControl::Enabled, &TControl::SetEnabled, true, cache);
            p.Objet("Font", &TControl::Font, cache).Stocke([](TControl *c) {
                return !c->ParentFont();
            });
            p.Booleen("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false,
                      cache);
            p.Booleen("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true, cache);
            p.Booleen("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, std::nullopt, cache)
                .Stocke([](TControl *c) { return !c->parentShowHint_; });
            p.Booleen("Visible", &TControl::Visible, &TControl::SetVisible, true, cache);
            p.Evenement("OnClick", &TControl::OnClick, cache);
            p.Evenement("OnDblClick", &TControl::OnDblClick, cache);
            p.Evenement("OnMouseDown", &TControl::OnMouseDown, cache);
            p.Evenement("OnMouseUp", &TControl::OnMouseUp, cache);
        });
    return c;
}

TControl::TControl(TComponent *AOwner) : TComponent(AOwner), font_(std::make_unique<TFont>()) {
    controlStyle_ = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    font_->OnChange = [this](TObject *) {
        if (!changePoliceParent_) parentFont_ = false;
        ChangementPolice();
    };
}

TControl::~TControl() {
    MarqueDestruction();
    if (parent_) {
        TWinControl *p = parent_;
        const QRect zone = VersQRect(BoundsRect());
        p->RetireControle(this);
        parent_ = nullptr;
        if (visible_ && !p->ComponentState().Contains(csDestroying)) p->InvalideZone(zone);
    }
}

void TControl::SetParent(TWinControl *parent) {
    if (parent == parent_) return;
    if (parent == this) throw Exception("un contrôle ne peut pas être son propre parent");
    if (parent_) {
        const QRect zone = VersQRect(BoundsRect());
        TWinControl *ancien = parent_;
        ancien->RetireControle(this);
        parent_ = nullptr;
        if (visible_) ancien->InvalideZone(zone);
        if (align_ != alNone) ancien->Realign();
    }
    parent_ = parent;
    if (parent_) {
        parent_->AjouteControle(this);
        PoliceParentChangee();
        CouleurParentChangee();
        if (align_ != alNone) parent_->Realign();
        Invalidate();
    }
}

void TControl::SetBounds(int gauche, int haut, int largeur, int hauteur) {
    largeur = std::max(0, largeur);
    hauteur = std::max(0, hauteur);
    if (gauche == left_ && top_ == haut && width_ == largeur && height_ == hauteur) return;
    const TRect avant = BoundsRect();
    left_ = gauche;
    top_ = haut;
    width_ = largeur;
    height_ = hauteur;
    LimitesChangees(avant);
}

void TControl::LimitesChangees(const TRect &avant) {
    if (!parent_) return;
    if (visible_) {
        parent_->InvalideZone(VersQRect(avant));
        parent_->InvalideZone(VersQRect(BoundsRect()));
    }
    if (align_ != alNone) parent_->Realign();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (parent_) {
        parent_->InvalideZone(VersQRect(BoundsRect()));
        if (align_ != alNone) parent_->Realign();
    }
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Invalidate();
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->Realign();
}

void TControl::SetCaption(const AnsiString &texte) {
    if (texte == caption_) return;
    caption_ = texte;
    ChangementTexte();
}

void TControl::SetName(const AnsiString &nom) {
    // Sans chargement en cours, un contrôle csSetCaption dont la légende était
    // son nom suit le nouveau nom.
    const bool suit = controlStyle_.Contains(csSetCaption) &&
                      !ComponentState().Contains(csLoading) && Name() == caption_;
    TComponent::SetName(nom);
    if (suit) SetCaption(nom);
}

void TControl::SetColor(TColor c) {
    parentColor_ = false;
    if (c == color_) return;
    color_ = c;
    ChangementCouleur();
}

void TControl::SetParentColor(bool p) {
    if (p == parentColor_) return;
    parentColor_ = p;
    CouleurParentChangee();
}

void TControl::CouleurParentChangee() {
    if (!parentColor_ || !parent_) return;
    if (parent_->Color() == color_) return;
    color_ = parent_->Color();
    ChangementCouleur();
}

void TControl::SetParentFont(bool p) {
    if (p == parentFont_) return;
    parentFont_ = p;
    PoliceParentChangee();
}

void TControl::PoliceParentChangee() {
    if (!parentFont_ || !parent_) return;
    changePoliceParent_ = true;
    font_->Assign(parent_->Font());
    changePoliceParent_ = false;
}

void TControl::SetShowHint(bool s) {
    showHint_ = s;
    parentShowHint_ = false;
}

// ShowHint effectif : celui du parent tant qu'on n'a pas donné le sien.
AnsiString TControl::HintAffiche() const {
    const TControl *c = this;
    while (c->parentShowHint_ && c->parent_)
        c = c->parent_;
    if (!c->showHint_) return {};
    for (const TControl *h = this; h; h = h->parent_)
        if (!h->hint_.empty()) return h->hint_;
    return {};
}

void TControl::SetCursor(TCursor c) {
    cursor_ = c;
}

void TControl::Invalidate() {
    if (parent_ && visible_) parent_->InvalideZone(VersQRect(BoundsRect()));
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::MouseDown(TMouseButton bouton, TShiftState etat, int x, int y) {
    if (OnMouseDown) {
        TMouseEvent e = OnMouseDown;
        AppelGestionnaire([&] { e(this, bouton, etat, x, y); });
    }
}

void TControl::MouseUp(TMouseButton bouton, TShiftState etat, int x, int y) {
    if (OnMouseUp) {
        TMouseEvent e = OnMouseUp;
        AppelGestionnaire([&] { e(this, bouton, etat, x, y); });
    }
}

void TControl::Click() {
    if (OnClick) {
        TNotifyEvent e = OnClick;
        AppelGestionnaire([&] { e(this); });
    }
}

void TControl::DblClick() {
    if (OnDblClick) {
        TNotifyEvent e = OnDblClick;
        AppelGestionnaire([&] { e(this); });
    }
}

void TControl::SetParentComponent(TComponent *parent) {
    auto *conteneur = dynamic_cast<TWinControl *>(parent);
    if (!conteneur)
        throw Exception("le contrôle " + Name() + " doit être dans un contrôle fenêtré");
    SetParent(conteneur);
}
