#include "controle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "accessibilite.h"
#include "interne.h"

using namespace plateforme;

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

int gPeinturesEnCours = 0;
bool gCaptureEnCours = false;

Qt::CursorShape FormeCurseur(TCursor curseur) {
    switch (curseur) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    case crNo:
        return Qt::ForbiddenCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

namespace {

TShiftState EtatTouches(Qt::KeyboardModifiers mods, Qt::MouseButtons boutons) {
    TShiftState s;
    if (mods & Qt::ShiftModifier) s <<= ssShift;
    if (mods & Qt::AltModifier) s <<= ssAlt;
    if (mods & Qt::ControlModifier) s <<= ssCtrl;
    if (boutons & Qt::LeftButton) s <<= ssLeft;
    if (boutons & Qt::RightButton) s <<= ssRight;
    if (boutons & Qt::MiddleButton) s <<= ssMiddle;
    return s;
}

bool BoutonSouris(Qt::MouseButton b, TMouseButton &sortie) {
    switch (b) {
    case Qt::LeftButton:
        sortie = mbLeft;
        return true;
    case Qt::RightButton:
        sortie = mbRight;
        return true;
    case Qt::MiddleButton:
        sortie = mbMiddle;
        return true;
    default:
        return false;
    }
}

QRect VersQRect(const TRect &r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

bool EstGraphique(const TControl *c) {
    return dynamic_cast<const TGraphicControl *>(c) != nullptr;
}

} // namespace

// ---------------------------------------------------------------- TControl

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
            p.Booleen("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint,
                      true, cache);
            p.Booleen("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, std::nullopt, cache)
                .Stocke([](TControl *c) { return !c->ParentShowHint(); });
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

void TControl::SetParentShowHint(bool p) {
    parentShowHint_ = p;
}

// ShowHint effectif : celui du parent tant que ParentShowHint est vrai.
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

void TControl::Loaded() {
    TComponent::Loaded();
}

void TControl::SetParentComponent(TComponent *parent) {
    auto *conteneur = dynamic_cast<TWinControl *>(parent);
    if (!conteneur)
        throw Exception("le contrôle " + Name() + " doit être dans un contrôle fenêtré");
    SetParent(conteneur);
}

// ---------------------------------------------------------------- surface

struct TWinControl::Surface_ {
    QImage image;     // pixels physiques
    QRegion aExposer; // zones à exposer (logiques)
    int peinture = 0; // profondeur d'exposé en cours
    QRegion zone;     // découpe de l'exposé en cours
};

// Cible du canevas d'un contrôle fenêtré : sa propre surface.
class CibleSurface : public TCibleDessin {
  public:
    CibleSurface(TWinControl *c, QImage *image, const int *peinture, const QRegion *zone)
        : c_(c), image_(image), peinture_(peinture), zone_(zone) {}
    QImage *ImageCible() override { return image_; }
    QRegion Decoupe() const override {
        const QRegion tout(0, 0, c_->Width(), c_->Height());
        return *peinture_ > 0 ? (*zone_ & tout) : tout;
    }
    void Touche(const QRect &zone) override;

  private:
    TWinControl *c_;
    QImage *image_;
    const int *peinture_;
    const QRegion *zone_;
};

// Widget qui montre la surface d'un contrôle fenêtré et lui passe la souris.
class TSurfaceWidget : public QWidget {
  public:
    TSurfaceWidget(TWinControl *c) : c_(c) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
    }
    TWinControl *Controle() const { return c_; }
    void Detache() { c_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent *e) override {
        if (!c_) return;
        auto &s = *c_->surface_;
        const qreal rapport = devicePixelRatioF();
        if (!qFuzzyCompare(rapport, s.image.devicePixelRatio())) c_->AjusteSurface();
        if (!gCaptureEnCours) {
            const QRegion ex = s.aExposer & e->region();
            if (!ex.isEmpty()) {
                s.aExposer -= ex;
                c_->Expose(ex);
            }
        }
        QPainter p(this);
        p.setClipRegion(e->region());
        p.drawImage(QPoint(0, 0), s.image);
    }

    void mousePressEvent(QMouseEvent *e) override { Presse(e, false); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { Presse(e, true); }

    void mouseReleaseEvent(QMouseEvent *e) override {
        if (!c_) return;
        TMouseButton b;
        if (!BoutonSouris(e->button(), b)) return;
        const QPoint pos = e->position().toPoint();
        TControl *cible = capture_ ? capture_ : Cible(pos);
        const bool etaitPresse = cible == presse_;
        capture_ = nullptr;
        presse_ = nullptr;
        if (!cible) return;
        const TShiftState etat = EtatTouches(e->modifiers(), e->buttons());
        const QPoint local = Local(cible, pos);
        cible->MouseUp(b, etat, local.x(), local.y());
        if (b == mbLeft && etaitPresse && cible->ControlStyle().Contains(csClickEvents) &&
            QRect(0, 0, cible->Width(), cible->Height()).contains(local))
            cible->Click();
    }

    void mouseMoveEvent(QMouseEvent *e) override {
        if (!c_) return;
        TControl *sous = capture_ ? capture_ : Cible(e->position().toPoint());
        const TCursor curseur = sous ? sous->Cursor() : crDefault;
        if (curseur == crDefault)
            unsetCursor();
        else
            setCursor(FormeCurseur(curseur));
    }

    bool event(QEvent *e) override {
        if (e->type() == QEvent::ToolTip && c_) {
            auto *he = static_cast<QHelpEvent *>(e);
            TControl *sous = Cible(he->pos(), true);
            const AnsiString texte = sous ? sous->HintAffiche() : AnsiString();
            if (texte.empty()) {
                QToolTip::hideText();
                e->ignore();
                return true;
            }
            QRect zone(0, 0, width(), height());
            if (sous != c_) zone = QRect(sous->Left(), sous->Top(), sous->Width(), sous->Height());
            QToolTip::showText(he->globalPos(), QString::fromStdString(texte), this, zone);
            return true;
        }
        return QWidget::event(e);
    }

  private:
    // Contrôle graphique visé, ou le contrôle fenêtré lui-même.
    TControl *Cible(const QPoint &pos, bool inactifs = false) const {
        TControl *g = c_->ControlAtPos(Point(pos.x(), pos.y()), inactifs);
        if (g && EstGraphique(g)) return g;
        return c_;
    }
    QPoint Local(TControl *c, const QPoint &pos) const {
        if (c == c_) return pos;
        return pos - QPoint(c->Left(), c->Top());
    }
    void Presse(QMouseEvent *e, bool double_) {
        if (!c_) return;
        TMouseButton b;
        if (!BoutonSouris(e->button(), b)) return;
        const QPoint pos = e->position().toPoint();
        TControl *cible = Cible(pos);
        if (!cible->Enabled()) return;
        TShiftState etat = EtatTouches(e->modifiers(), e->buttons());
        // Double clic : DblClick puis MouseDown avec ssDouble, et pas de Click
        // au relâchement ; sans csDoubleClicks, c'est un appui ordinaire.
        const bool dbl = double_ && cible->ControlStyle().Contains(csDoubleClicks);
        if (dbl) etat <<= ssDouble;
        presse_ = dbl ? nullptr : cible;
        if (cible->ControlStyle().Contains(csCaptureMouse)) capture_ = cible;
        const QPoint local = Local(cible, pos);
        if (dbl) cible->DblClick();
        cible->MouseDown(b, etat, local.x(), local.y());
    }

    TWinControl *c_;
    TControl *capture_ = nullptr;
    TControl *presse_ = nullptr;
    friend class TWinControl;
};

// Cible d'un contrôle graphique pendant qu'on le peint sur son parent :
// la surface du parent, décalée à sa position, découpée à la zone peinte.
class CibleEnfant : public TCibleDessin {
  public:
    CibleEnfant(QImage *image, TGraphicControl *g, const QRegion &zone)
        : image_(image), g_(g), zone_(zone) {}
    QImage *ImageCible() override { return image_; }
    QPoint Origine() const override { return QPoint(g_->Left(), g_->Top()); }
    QRegion Decoupe() const override {
        return zone_.translated(-g_->Left(), -g_->Top()) & QRect(0, 0, g_->Width(), g_->Height());
    }

  private:
    QImage *image_;
    TGraphicControl *g_;
    QRegion zone_;
};

void CibleSurface::Touche(const QRect &zone) {
    if (*peinture_ == 0) c_->Blit(zone);
}

// ---------------------------------------------------------------- TWinControl

TClass TWinControl::Classe() {
    static TClass c = DeclareClasse<TWinControl>("TWinControl", TControl::Classe());
    return c;
}

TWinControl::TWinControl(TComponent *AOwner)
    : TControl(AOwner), surface_(std::make_unique<Surface_>()) {
    controlStyle_ = controlStyle_ << csAcceptsControls;
    auto *w = new TSurfaceWidget(this);
    w->hide();
    widget_ = w;
    canvas_ = std::make_unique<TCanvas>(
        new CibleSurface(this, &surface_->image, &surface_->peinture, &surface_->zone));
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(Color());
    AjusteSurface();
}

TWinControl::~TWinControl() {
    MarqueDestruction();
    DetruitEnfants();
    if (widget_) {
        static_cast<TSurfaceWidget *>(widget_)->Detache();
        delete widget_;
        widget_ = nullptr;
    }
    if (canvas_) {
        TCibleDessin *cible = canvas_->Cible();
        canvas_.reset();
        delete cible;
    }
}

void TWinControl::DetruitEnfants() {
    while (!controls_.empty()) {
        TControl *c = controls_.back();
        c->Free();
        if (!controls_.empty() && controls_.back() == c) controls_.pop_back();
    }
}

void TWinControl::AjouteControle(TControl *c) {
    controls_.push_back(c);
    if (auto *w = dynamic_cast<TWinControl *>(c)) {
        w->widget_->setParent(widget_);
        w->widget_->setGeometry(w->Left(), w->Top(), w->Width(), w->Height());
        w->widget_->setVisible(w->Visible());
    }
}

void TWinControl::RetireControle(TControl *c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) controls_.erase(it);
    if (auto *w = dynamic_cast<TWinControl *>(c); w && w->widget_) {
        w->widget_->hide();
        w->widget_->setParent(nullptr);
    }
    auto *sw = static_cast<TSurfaceWidget *>(widget_);
    if (sw && (sw->capture_ == c || sw->presse_ == c)) sw->capture_ = sw->presse_ = nullptr;
}

TControl *TWinControl::ControlAtPos(TPoint p, bool inclureInactifs) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl *c = *it;
        if (!c->Visible() || (!c->Enabled() && !inclureInactifs)) continue;
        if (p.x >= c->Left() && p.x < c->Left() + c->Width() && p.y >= c->Top() &&
            p.y < c->Top() + c->Height())
            return c;
    }
    return nullptr;
}

int TWinControl::ClientWidth() const {
    return Width();
}
int TWinControl::ClientHeight() const {
    return Height();
}
void TWinControl::SetClientWidth(int w) {
    SetWidth(w);
}
void TWinControl::SetClientHeight(int h) {
    SetHeight(h);
}

// Surface à la taille et au rapport de pixels du widget ; ce qui change de
// taille est à exposer.
void TWinControl::AjusteSurface() {
    auto &s = *surface_;
    const qreal r =
        widget_ && widget_->isVisible() ? widget_->devicePixelRatioF() : RapportPixelsEcran();
    const int w = std::max(1, Width());
    const int h = std::max(1, Height());
    const QSize physique(static_cast<int>(std::ceil(w * r)), static_cast<int>(std::ceil(h * r)));
    if (!s.image.isNull() && s.image.size() == physique &&
        qFuzzyCompare(s.image.devicePixelRatio(), r))
        return;
    QImage nouvelle(physique, QImage::Format_RGB32);
    nouvelle.setDevicePixelRatio(r);
    nouvelle.fill(VersQColor(Color()));
    if (!s.image.isNull() && qFuzzyCompare(s.image.devicePixelRatio(), r)) {
        QPainter p(&nouvelle);
        p.drawImage(QPoint(0, 0), s.image);
        s.aExposer +=
            QRegion(0, 0, w, h) - QRegion(0, 0, s.image.width() / r, s.image.height() / r);
    } else {
        s.aExposer = QRegion(0, 0, w, h);
    }
    s.image = nouvelle;
}

QImage TWinControl::Surface() const {
    return surface_->image;
}

QColor TWinControl::PixelSurface(int x, int y) const {
    const QImage &img = surface_->image;
    const qreal r = img.devicePixelRatio();
    const QPoint d(static_cast<int>(x * r), static_cast<int>(y * r));
    if (!img.rect().contains(d)) return QColor();
    return img.pixelColor(d);
}

QImage TWinControl::Capture() {
    gCaptureEnCours = true;
    const QImage img = widget_->grab().toImage();
    gCaptureEnCours = false;
    return img;
}

bool TWinControl::EnPeinture() const {
    return surface_->peinture > 0;
}

void TWinControl::InvalideZone(const QRect &zone) {
    const QRect z = zone & QRect(0, 0, Width(), Height());
    if (z.isEmpty()) return;
    surface_->aExposer += z;
    if (widget_) widget_->update(z);
}

void TWinControl::Invalidate() {
    InvalideZone(QRect(0, 0, Width(), Height()));
}

void TWinControl::Update() {
    if (!widget_ || !widget_->isVisible() || surface_->aExposer.isEmpty()) return;
    if (gPeinturesEnCours > 0) return; // déjà demandé : la peinture en cours ou la suivante
    widget_->repaint(surface_->aExposer);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// Recopie tout de suite une zone de la surface à l'écran.
void TWinControl::Blit(const QRect &zone) {
    if (!widget_ || !widget_->isVisible()) return;
    if (gPeinturesEnCours > 0)
        widget_->update(zone);
    else
        widget_->repaint(zone);
}

void TWinControl::Expose(const QRegion &region) {
    auto &s = *surface_;
    ++gPeinturesEnCours;
    ++s.peinture;
    const QRegion zonePrecedente = s.zone;
    // Le fond est effacé sur toute la zone exposée, sous les contrôles
    // opaques aussi : seul le Paint de la forme les laisse de côté, puisqu'ils
    // se peignent eux-mêmes par-dessus.
    QRegion opaques;
    for (TControl *c : controls_)
        if (c->Visible() && EstGraphique(c) && c->ControlStyle().Contains(csOpaque))
            opaques += VersQRect(c->BoundsRect());
    {
        QPainter p(&s.image);
        p.setClipRegion(region);
        p.fillRect(QRect(0, 0, Width(), Height()), VersQColor(Color()));
    }
    s.zone = region - opaques;
    canvas_->Invalide();
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(Color());
    canvas_->Brush()->SetStyle(bsSolid);
    Paint();
    s.zone = region;
    for (TControl *c : std::vector<TControl *>(controls_)) {
        auto *g = dynamic_cast<TGraphicControl *>(c);
        if (!g || !g->Visible()) continue;
        const QRegion z = region & VersQRect(g->BoundsRect());
        if (z.isEmpty()) continue;
        CibleEnfant cible(&surface_->image, g, z);
        g->PeintDans(&cible);
    }
    canvas_->Invalide();
    s.zone = zonePrecedente;
    --s.peinture;
    --gPeinturesEnCours;
}

void TWinControl::PeintControleGraphique(TControl *controle) {
    auto *g = dynamic_cast<TGraphicControl *>(controle);
    if (!g || g->Parent() != this || !g->Visible() || !widget_) return;
    const QRegion zone = QRegion(VersQRect(g->BoundsRect())) & QRect(0, 0, Width(), Height());
    if (zone.isEmpty()) return;
    auto &s = *surface_;
    ++s.peinture;
    bool devant = false;
    for (TControl *c : std::vector<TControl *>(controls_)) {
        if (c == g) devant = true;
        auto *d = dynamic_cast<TGraphicControl *>(c);
        if (!devant || !d || !d->Visible()) continue;
        const QRegion z = zone & VersQRect(d->BoundsRect());
        if (z.isEmpty()) continue;
        CibleEnfant cible(&surface_->image, d, z);
        d->PeintDans(&cible);
    }
    --s.peinture;
    Blit(zone.boundingRect());
}

void TWinControl::SetBounds(int gauche, int haut, int largeur, int hauteur) {
    TControl::SetBounds(gauche, haut, largeur, hauteur);
    if (widget_ && Parent()) widget_->setGeometry(Left(), Top(), Width(), Height());
    AjusteSurface();
    Realign();
}

void TWinControl::SetVisible(bool v) {
    TControl::SetVisible(v);
    if (widget_ && Parent()) {
        if (v) surface_->aExposer = QRegion(0, 0, Width(), Height());
        widget_->setVisible(v);
    }
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    if (widget_) widget_->setEnabled(v);
}

void TWinControl::SetCursor(TCursor c) {
    TControl::SetCursor(c);
    if (!widget_) return;
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(FormeCurseur(c));
}

void TWinControl::SetParent(TWinControl *parent) {
    TControl::SetParent(parent);
}

void TWinControl::ChangementCouleur() {
    canvas_->Brush()->SetColor(Color());
    Invalidate();
    for (TControl *c : controls_)
        c->CouleurParentChangee();
}

void TWinControl::ChangementPolice() {
    canvas_->Font()->Assign(Font());
    Invalidate();
    for (TControl *c : controls_)
        c->PoliceParentChangee();
}

void TWinControl::WndProc(TMessage &) {}

void TWinControl::Realign() {
    // Placer un enfant aligné le fait revenir ici : une passe à la fois.
    if (realignEnCours_) return;
    realignEnCours_ = true;
    int gauche = 0, haut = 0, droite = ClientWidth(), bas = ClientHeight();
    auto place = [&](TAlign a) {
        for (TControl *c : controls_) {
            if (c->Align() != a || !c->Visible()) continue;
            switch (a) {
            case alTop:
                c->SetBounds(gauche, haut, droite - gauche, c->Height());
                haut += c->Height();
                break;
            case alBottom:
                c->SetBounds(gauche, bas - c->Height(), droite - gauche, c->Height());
                bas -= c->Height();
                break;
            case alLeft:
                c->SetBounds(gauche, haut, c->Width(), bas - haut);
                gauche += c->Width();
                break;
            case alRight:
                c->SetBounds(droite - c->Width(), haut, c->Width(), bas - haut);
                droite -= c->Width();
                break;
            case alClient:
                c->SetBounds(gauche, haut, droite - gauche, bas - haut);
                break;
            default:
                break;
            }
        }
    };
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
    realignEnCours_ = false;
}

void TWinControl::GetChildren(std::vector<TComponent *> &enfants, TComponent *racine) const {
    for (TControl *c : controls_)
        if (c->Owner() == racine) enfants.push_back(c);
}

// ---------------------------------------------------------------- TGraphicControl

TClass TGraphicControl::Classe() {
    static TClass c = DeclareClasse<TGraphicControl>("TGraphicControl", TControl::Classe());
    return c;
}

// Cible du canevas d'un contrôle graphique hors peinture : la surface du
// parent, décalée et découpée au rectangle du contrôle.
class TGraphicControl::Cible : public TCibleDessin {
  public:
    explicit Cible(TGraphicControl *g) : g_(g) {}
    QImage *ImageCible() override {
        return g_->Parent() ? &g_->Parent()->surface_->image : nullptr;
    }
    QPoint Origine() const override { return QPoint(g_->Left(), g_->Top()); }
    QRegion Decoupe() const override {
        TWinControl *p = g_->Parent();
        if (!p) return {};
        return QRegion(0, 0, g_->Width(), g_->Height()) &
               QRect(-g_->Left(), -g_->Top(), p->Width(), p->Height());
    }
    void Touche(const QRect &zone) override {
        TWinControl *p = g_->Parent();
        if (p && !p->EnPeinture()) p->Blit(zone.translated(g_->Left(), g_->Top()));
    }

  private:
    TGraphicControl *g_;
};

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner) {
    controlStyle_ = controlStyle_ >> csAcceptsControls;
    canvas_ = std::make_unique<TCanvas>(new Cible(this));
}

TGraphicControl::~TGraphicControl() {
    OublieAccessible(this);
    TCibleDessin *cible = canvas_->Cible();
    canvas_.reset();
    delete cible;
}

void TGraphicControl::PeintDans(TCibleDessin *cible) {
    TCibleDessin *hors = canvas_->Cible();
    canvas_->SetCible(cible);
    AppelGestionnaire([this] { Paint(); });
    canvas_->SetCible(hors);
}

// Opaque : peint tout de suite par-dessus ce qui est là, sans effacer ;
// sinon, la zone du parent est ré-exposée tout de suite.
void TGraphicControl::Repaint() {
    TWinControl *p = Parent();
    if (!p || !Visible()) return;
    if (ControlStyle().Contains(csOpaque)) {
        p->PeintControleGraphique(this);
    } else {
        Invalidate();
        p->Update();
    }
}
