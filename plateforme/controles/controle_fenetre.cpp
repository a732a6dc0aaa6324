/*
 * Gives each windowed control a Qt widget and an off-screen image, and paints the control and its
 * graphic children into that image. Invalidated areas gather in the surface's aExposer region; the
 * widget's paintEvent takes the part it must show, has Expose redraw it in the image, then copies
 * the image to the screen. Drawing outside such a pass goes to the same image and is copied by
 * Blit. Mouse events enter through the widget, which passes them to the graphic control under the
 * pointer or to the control itself. Two globals keep painting from re-entering itself and captures
 * from running Paint.
 */
#include "controle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "clavier.h"
#include "interne.h"

// Counts the Expose calls in progress over all controls, where Surface_::peinture counts for one
// control. Above zero, Update returns and Blit only queues an update, because Qt does not support
// a synchronous repaint from inside a paint event.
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

// For a release, Qt's buttons() no longer holds the button just let go: a lone left click gives
// ssLeft on MouseDown but no button on MouseUp.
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

namespace {

// Writes sortie only when it returns true; the callers drop the event for other buttons before
// reading it.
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

bool EstGraphique(const TControl *c) {
    return dynamic_cast<const TGraphicControl *>(c) != nullptr;
}

// Une peinture en cours le temps d'une portée.
class PeintureEnCours {
  public:
    // Keeps a reference, so the counter must outlive the scope. The destructor takes the count
    // back on every way out, an exception included.
    explicit PeintureEnCours(int &compteur) : compteur_(compteur) { ++compteur_; }
    ~PeintureEnCours() { --compteur_; }
    PeintureEnCours(const PeintureEnCours &) = delete;
    PeintureEnCours &operator=(const PeintureEnCours &) = delete;

  private:
    int &compteur_;
};

} // namespace

// Surface d'un contrôle fenêtré, et cible de son canevas : hors exposé, tout
// le contrôle, chaque dessin recopié aussitôt à l'écran ; pendant un exposé,
// la zone exposée.
struct TWinControl::Surface_ : TCibleDessin {
    explicit Surface_(TWinControl *c) : c(c) {}
    QImage *ImageCible() override { return &image; }
    QRegion Decoupe() const override {
        const QRegion tout(0, 0, c->Width(), c->Height());
        // The depth decides, not an empty zone: during an exposure the zone may well be empty,
        // when opaque children cover it all, and Paint must then draw nothing.
        return peinture > 0 ? (zone & tout) : tout;
    }
    void Touche(const QRect &z) override {
        // No copy during a paint pass: paintEvent draws the image once Expose returns, and
        // PeintControleGraphique does its own Blit at the end.
        if (peinture == 0) c->Blit(z);
    }

    TWinControl *c;
    QImage image;     // pixels physiques
    QRegion aExposer; // zones à exposer (logiques)
    int peinture = 0; // profondeur d'exposé en cours
    QRegion zone;     // découpe de l'exposé en cours
};

// Widget qui montre la surface d'un contrôle fenêtré et lui passe la souris.
class TWinControl::WidgetSurface_ : public QWidget {
  public:
    explicit WidgetSurface_(TWinControl *c) : c_(c) {
        // The surface image covers the exposed region, so Qt need not erase it first. Mouse
        // tracking makes moves arrive with no button held, which the per-control cursor relies on.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
    }
    void Detache() { c_ = nullptr; }
    // Le contrôle quitte la surface : plus de capture ni d'appui sur lui.
    void Oublie(const TControl *c) {
        if (capture_ == c || presse_ == c) capture_ = presse_ = nullptr;
    }

  protected:
    void paintEvent(QPaintEvent *e) override {
        if (!c_) return;
        auto &s = *c_->surface_;
        const qreal rapport = devicePixelRatioF();
        // The widget may now be on a screen with another pixel ratio. The new image is then marked
        // for exposure as a whole, which must happen before aExposer is read below.
        if (!qFuzzyCompare(rapport, s.image.devicePixelRatio())) c_->AjusteSurface();
        if (!gCaptureEnCours) {
            const QRegion ex = s.aExposer & e->region();
            if (!ex.isEmpty()) {
                // Taken out before Expose runs, so that an area which Paint invalidates again
                // stays pending for a later pass instead of being lost.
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
        // A captured control gets the release wherever the pointer is. Both pointers are cleared
        // before the handlers run, so code called from MouseUp or Click finds no press still in
        // progress.
        TControl *cible = capture_ ? capture_ : Cible(pos);
        const bool etaitPresse = cible == presse_;
        capture_ = nullptr;
        presse_ = nullptr;
        if (!cible) return;
        const TShiftState etat = EtatTouches(e->modifiers(), e->buttons());
        const QPoint local = Local(cible, pos);
        cible->MouseUp(b, etat, local.x(), local.y());
        // Click needs the left button, a press that began on this same control and a release
        // inside it. After a double click presse_ is null, so etaitPresse is false and no Click is
        // added.
        if (b == mbLeft && etaitPresse && cible->ControlStyle().Contains(csClickEvents) &&
            QRect(0, 0, cible->Width(), cible->Height()).contains(local))
            cible->Click();
    }

    void mouseMoveEvent(QMouseEvent *e) override {
        if (!c_) return;
        // Cible skips disabled graphic controls here, so over one of them the cursor of what lies
        // beneath is shown.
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
            // Passing true includes disabled controls, which thus still show their hint. The
            // rectangle given to showText is in widget coordinates, and Qt hides the tip once the
            // pointer leaves it.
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
        // A windowed child has its own widget for the mouse, so only graphic controls are kept as
        // targets.
        if (g && EstGraphique(g)) return g;
        return c_;
    }
    QPoint Local(TControl *c, const QPoint &pos) const {
        if (c == c_) return pos;
        // A child's Left and Top are relative to this widget: the point 50,20 over a control
        // placed at 40,15 becomes 10,5.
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
        // From here the release and the cursor stay with this control even if the pointer leaves
        // it. Without csCaptureMouse, the target is looked up again at the release.
        if (cible->ControlStyle().Contains(csCaptureMouse)) capture_ = cible;
        const QPoint local = Local(cible, pos);
        if (dbl) cible->DblClick();
        cible->MouseDown(b, etat, local.x(), local.y());
    }

    TWinControl *c_;
    TControl *capture_ = nullptr;
    TControl *presse_ = nullptr;
};

// ---------------------------------------------------------------- TWinControl

TClass TWinControl::Classe() {
    static TClass c = DeclareClasse<TWinControl>("TWinControl", TControl::Classe());
    return c;
}

TWinControl::TWinControl(TComponent *AOwner)
    : TControl(AOwner), widget_(std::make_unique<WidgetSurface_>(this)),
      surface_(std::make_unique<Surface_>(this)),
      canvas_(std::make_unique<TCanvas>(surface_.get())) {
    // canvas_ draws through a raw pointer to surface_, so surface_ must stay alive as long as the
    // canvas is used. AjusteSurface comes last because it needs both widget and surface, and it
    // makes an image of at least one pixel even for an empty control.
    controlStyle_ = controlStyle_ << csAcceptsControls;
    widget_->hide();
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(Color());
    AjusteSurface();
}

TWinControl::~TWinControl() {
    MarqueDestruction();
    // Children go first: their widgets are Qt children of this one, and Qt would delete them with
    // it although each child control owns its widget through a unique_ptr.
    DetruitEnfants();
    // Le widget d'abord : sa destruction ne doit plus rien demander au contrôle.
    widget_->Detache();
    widget_.reset();
}

QWidget *TWinControl::Widget() const {
    return widget_.get();
}

void TWinControl::DetruitEnfants() {
    while (!controls_.empty()) {
        TControl *c = controls_.back();
        c->Free();
        // Free may already have taken the child out of controls_; if not, it is popped here, so
        // the loop advances either way. After Free, c is only compared as an address.
        if (!controls_.empty() && controls_.back() == c) controls_.pop_back();
    }
}

void TWinControl::AjouteControle(TControl *c) {
    controls_.push_back(c);
    if (auto *w = dynamic_cast<TWinControl *>(c)) {
        // setParent hides the widget, so visibility is set after it. Graphic controls have no
        // widget and only join the list, whose end is the front of the z order.
        w->widget_->setParent(widget_.get());
        w->widget_->setGeometry(w->Left(), w->Top(), w->Width(), w->Height());
        w->widget_->setVisible(w->Visible());
    }
}

void TWinControl::RetireControle(TControl *c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) controls_.erase(it);
    if (auto *w = dynamic_cast<TWinControl *>(c)) {
        // Without a Qt parent the widget would be a window of its own, hence the hide. Unparenting
        // leaves the child control as its sole owner.
        w->widget_->hide();
        w->widget_->setParent(nullptr);
    }
    widget_->Oublie(c);
}

TControl *TWinControl::ControlAtPos(TPoint p, bool inclureInactifs) const {
    // Walks from front to back, so the control painted last wins. Right and bottom edges are
    // excluded: Left 10 and Width 5 cover x 10 to 14.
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
    // A hidden widget uses the screen's ratio instead of its own; paintEvent calls back here if
    // the two turn out to differ.
    const qreal r = widget_->isVisible() ? widget_->devicePixelRatioF() : RapportPixelsEcran();
    const int w = std::max(1, Width());
    const int h = std::max(1, Height());
    // Rounded up so that a fractional ratio still covers the last logical pixel: 185 wide at 1.5
    // gives 277.5, hence 278 physical pixels.
    const QSize physique(static_cast<int>(std::ceil(w * r)), static_cast<int>(std::ceil(h * r)));
    if (!s.image.isNull() && s.image.size() == physique &&
        qFuzzyCompare(s.image.devicePixelRatio(), r))
        return;
    QImage nouvelle(physique, QImage::Format_RGB32);
    nouvelle.setDevicePixelRatio(r);
    nouvelle.fill(VersQColor(Color()));
    // With the same ratio, old pixels are kept and only the gained part is exposed: growing from
    // 100 by 40 to 120 by 40 at ratio 1 adds the strip from x 100 to 119. A first image or a new
    // ratio exposes everything.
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

QImage *TWinControl::ImageSurface() {
    return &surface_->image;
}

// Takes logical coordinates and reads one physical pixel: at ratio 1.5, x 10 reads column 15.
// Outside the image the colour returned is an invalid QColor.
QColor TWinControl::PixelSurface(int x, int y) const {
    const QImage &img = surface_->image;
    const qreal r = img.devicePixelRatio();
    const QPoint d(static_cast<int>(x * r), static_cast<int>(y * r));
    if (!img.rect().contains(d)) return QColor();
    return img.pixelColor(d);
}

QImage TWinControl::Capture() {
    // With the flag up, paintEvent skips Expose, in child widgets too, so the grab shows the
    // surfaces as they stand and pending areas stay pending.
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
    // Both steps are needed: aExposer says what Paint must redraw, while update only asks Qt for a
    // paint event, which alone would copy the old pixels again.
    surface_->aExposer += z;
    widget_->update(z);
}

void TWinControl::Invalidate() {
    InvalideZone(QRect(0, 0, Width(), Height()));
}

void TWinControl::Update() {
    if (!widget_->isVisible() || surface_->aExposer.isEmpty()) return;
    if (gPeinturesEnCours > 0) return; // déjà demandé : la peinture en cours ou la suivante
    widget_->repaint(surface_->aExposer);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// Recopie tout de suite une zone de la surface à l'écran.
void TWinControl::Blit(const QRect &zone) {
    if (!widget_->isVisible()) return;
    if (gPeinturesEnCours > 0)
        widget_->update(zone);
    else
        widget_->repaint(zone);
}

void TWinControl::Expose(const QRegion &region) {
    auto &s = *surface_;
    // Both counters stay raised until the function ends. The previous zone is put back at the end,
    // so a nested exposure returns the outer one to its own clipping.
    const PeintureEnCours globale(gPeinturesEnCours), locale(s.peinture);
    const QRegion zonePrecedente = s.zone;
    // Le fond est effacé sur toute la zone exposée, sous les contrôles
    // opaques aussi : seul le Paint de la forme les laisse de côté, puisqu'ils
    // se peignent eux-mêmes par-dessus.
    QRegion opaques;
    for (TControl *c : controls_)
        if (c->Visible() && EstGraphique(c) && c->ControlStyle().Contains(csOpaque))
            opaques += VersQRect(c->BoundsRect());
    {
        // The block ends this painter before canvas_ draws on the image, since Qt allows one
        // active painter per paint device.
        QPainter p(&s.image);
        p.setClipRegion(region);
        p.fillRect(QRect(0, 0, Width(), Height()), VersQColor(Color()));
    }
    s.zone = region - opaques;
    canvas_->Invalide();
    // Paint starts from the control's own font and colour each time, whatever an earlier Paint
    // left on the canvas.
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(Color());
    canvas_->Brush()->SetStyle(bsSolid);
    Paint();
    s.zone = region;
    PeintGraphiques(region, nullptr);
    canvas_->Invalide();
    s.zone = zonePrecedente;
}

void TWinControl::PeintControleGraphique(TControl *controle) {
    auto *g = dynamic_cast<TGraphicControl *>(controle);
    if (!g || g->Parent() != this || !g->Visible()) return;
    const QRegion zone = QRegion(VersQRect(g->BoundsRect())) & QRect(0, 0, Width(), Height());
    if (zone.isEmpty()) return;
    {
        // Only this control's counter rises, not gPeinturesEnCours: drawing inside the block
        // causes no copy, yet the Blit after it can still repaint at once.
        const PeintureEnCours locale(surface_->peinture);
        PeintGraphiques(zone, g);
    }
    Blit(zone.boundingRect());
}

// Peint les contrôles graphiques visibles dans l'ordre z, à partir de premier
// (tous si nullptr), chacun découpé à zone.
void TWinControl::PeintGraphiques(const QRegion &zone, const TControl *premier) {
    bool devant = premier == nullptr;
    // Sur une copie : une peinture peut ajouter ou retirer des contrôles.
    for (TControl *c : std::vector<TControl *>(controls_)) {
        // With children A, B and C and premier at B, A is skipped and B then C are painted, so
        // what lies in front of B is drawn over it again.
        devant = devant || c == premier;
        auto *g = dynamic_cast<TGraphicControl *>(c);
        if (!devant || !g || !g->Visible()) continue;
        const QRegion z = zone & VersQRect(g->BoundsRect());
        if (!z.isEmpty()) g->PeintDans(z);
    }
}

void TWinControl::SetBounds(int gauche, int haut, int largeur, int hauteur) {
    TControl::SetBounds(gauche, haut, largeur, hauteur);
    // Without a parent the widget keeps its geometry; AjouteControle applies the bounds later. The
    // base call must come first, as the steps after it read the new size.
    if (Parent()) widget_->setGeometry(Left(), Top(), Width(), Height());
    AjusteSurface();
    Realign();
}

void TWinControl::SetVisible(bool v) {
    TControl::SetVisible(v);
    if (Parent()) {
        // Showing marks the whole surface, so the next paint event redraws everything, whatever
        // changed while the control was hidden.
        if (v) surface_->aExposer = QRegion(0, 0, Width(), Height());
        widget_->setVisible(v);
    }
}

void TWinControl::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    widget_->setEnabled(v);
}

void TWinControl::SetCursor(TCursor c) {
    TControl::SetCursor(c);
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(FormeCurseur(c));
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
    // The four edges bound the space still free, and each placed child shrinks it. In a 200 by 100
    // client, a top child 20 high gets 0,0,200,20, a left child 30 wide then gets 0,20,30,80, and
    // an alClient child gets the remaining 30,20,170,80. The order of the place calls therefore
    // gives top and bottom the full width.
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
    // Filters on the owner, not the parent: a child placed here but owned by a component other
    // than racine is left out.
    for (TControl *c : controls_)
        if (c->Owner() == racine) enfants.push_back(c);
}
