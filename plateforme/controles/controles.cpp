/*
 * Implements four visual controls: a bevelled panel, a text label, an image and a flat-glyph
 * button. Each class declares its published properties in a table built on the first call to
 * Classe, and the initialiser at the end registers the four classes at start-up. Setters ignore an
 * unchanged value, otherwise store it and ask for a repaint or a new size; Paint then draws from
 * the stored state. The label and the image can also derive their bounds from their content, and
 * the button turns its own mouse events into clicks.
 */
#include "controles.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <climits>

#include "accessibilite.h"
#include "clavier.h"

namespace {
// Must stay above inscrits in this file: that initialiser calls TPanel::Classe() before main, and
// objects of one file are initialised in order of definition.
const TNomsValeurs NomsBevel{
    {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}}};

// Ce que montrent la plupart des contrôles.
template <class T> void PublieCommun(TPublication<T> &p) {
    p.Herite("ShowHint").Herite("Visible");
    p.Herite("OnClick").Herite("OnDblClick").Herite("OnMouseDown").Herite("OnMouseUp");
}
} // namespace

namespace {

int DrapeauxAlignement(TAlignment a) {
    switch (a) {
    case taCenter:
        return Qt::AlignHCenter;
    case taRightJustify:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Cadre en relief : haut et gauche d'une couleur, bas et droite de l'autre.
void Cadre3D(TCanvas *c, TRect &r, TColor hautGauche, TColor basDroite, int epaisseur) {
    // Each turn draws a ring one pixel thick, then shrinks r, so the caller gets back the inner
    // area: 0,0,185,41 with thickness 1 becomes 1,1,184,40. The second colour is drawn last and so
    // takes the top-right and bottom-left corners. The brush keeps that colour afterwards.
    for (int i = 0; i < epaisseur; ++i) {
        c->Brush()->SetColor(hautGauche);
        c->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
        c->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
        c->Brush()->SetColor(basDroite);
        c->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        c->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
}

} // namespace

// ---------------------------------------------------------------- TPanel

TClass TPanel::Classe() {
    // The function-local static is built on the first call, and the parent's Classe() is evaluated
    // before it, so a parent class is declared ahead of its child whatever the start-up order.
    static TClass c =
        DeclareClasse<TPanel>("TPanel", TWinControl::Classe(), [](TPublication<TPanel> &p) {
            p.Herite("Align");
            p.Enumeration("Alignment", NomsAlignment, &TPanel::Alignment, &TPanel::SetAlignment,
                          taCenter);
            p.Enumeration("BevelInner", NomsBevel, &TPanel::BevelInner, &TPanel::SetBevelInner,
                          bvNone);
            p.Enumeration("BevelOuter", NomsBevel, &TPanel::BevelOuter, &TPanel::SetBevelOuter,
                          bvRaised);
            p.Entier("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
            p.Herite("Caption").Herite("Color").Herite("Enabled").Herite("Font");
            p.Herite("ParentColor").Herite("ParentFont");
            PublieCommun(p);
        });
    return c;
}

TPanel::TPanel(TComponent *AOwner) : TWinControl(AOwner) {
    controlStyle_ = controlStyle_ << csOpaque;
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TPanelBevel b) {
    if (b == bevelInner_) return;
    bevelInner_ = b;
    Invalidate();
}
void TPanel::SetBevelOuter(TPanelBevel b) {
    if (b == bevelOuter_) return;
    bevelOuter_ = b;
    Invalidate();
}
void TPanel::SetBevelWidth(int w) {
    if (w == bevelWidth_) return;
    bevelWidth_ = w;
    Invalidate();
}
void TPanel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TPanel::Paint() {
    TCanvas *c = Canvas();
    // The background is already filled by TWinControl::Expose, so only bevels and caption are
    // drawn here. The lambda shrinks r at each bevel: with a width of 2 and both bevels shown, a
    // 185 by 41 panel leaves 4,4,181,37 for the caption.
    TRect r = ClientRect();
    auto biseau = [&](TPanelBevel b) {
        if (b == bvNone) return;
        if (b == bvLowered)
            Cadre3D(c, r, clBtnShadow, clBtnHighlight, bevelWidth_);
        else
            Cadre3D(c, r, clBtnHighlight, clBtnShadow, bevelWidth_);
    };
    biseau(bevelOuter_);
    biseau(bevelInner_);
    if (!Caption().empty()) {
        c->Font()->Assign(Font());
        c->DessineTexte(r, Caption(), DrapeauxAlignement(alignment_) | Qt::AlignVCenter);
    }
}

// ---------------------------------------------------------------- TLabel

TClass TLabel::Classe() {
    static TClass c =
        DeclareClasse<TLabel>("TLabel", TGraphicControl::Classe(), [](TPublication<TLabel> &p) {
            p.Herite("Align");
            p.Enumeration("Alignment", NomsAlignment, &TLabel::Alignment, &TLabel::SetAlignment,
                          taLeftJustify);
            p.Booleen("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true);
            p.Herite("Caption").Herite("Color").Herite("Enabled").Herite("Font");
            p.Herite("ParentColor", 1).Herite("ParentFont");
            p.Booleen("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
            p.Booleen("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
            PublieCommun(p);
        });
    return c;
}

TLabel::TLabel(TComponent *AOwner) : TGraphicControl(AOwner) {
    // Non transparente, l'étiquette couvre son rectangle elle-même.
    controlStyle_ = controlStyle_ << csOpaque;
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TLabel::SetAutoSize(bool a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    // Turning AutoSize off changes no bounds, since AjusteTaille returns at once and the label
    // keeps its last size.
    AjusteTaille();
}

void TLabel::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    // csOpaque must follow the property: Expose keeps the parent's Paint out of opaque graphic
    // children, so a transparent label still marked opaque would lack the parent's drawing behind
    // its text. The flag also chooses the path taken by TGraphicControl::Repaint.
    controlStyle_ = t ? (controlStyle_ >> csOpaque) : (controlStyle_ << csOpaque);
    Invalidate();
}

void TLabel::SetWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    AjusteTaille();
    Invalidate();
}

void TLabel::Loaded() {
    // The base call comes first, because AjusteTaille does nothing while csLoading is set; the
    // size skipped during loading is worked out here.
    TGraphicControl::Loaded();
    AjusteTaille();
}

void TLabel::ChangementTexte() {
    AjusteTaille();
    Invalidate();
    TexteAccessibleChange(this);
}

void TLabel::ChangementPolice() {
    AjusteTaille();
    Invalidate();
}

// AutoSize : la taille suit le texte (une légende vide mesure une espace) ;
// alignée à droite, l'étiquette garde son bord droit.
void TLabel::AjusteTaille() {
    // During loading the properties arrive one at a time, and sizing on a half-read set could move
    // a right-aligned label using bounds that are not final.
    if (!autoSize_ || ComponentState().Contains(csLoading)) return;
    const QFontMetrics fm(Font()->VersQFont());
    const QString t = Caption().empty() ? QStringLiteral(" ") : QString::fromStdString(Caption());
    QSize taille;
    if (wordWrap_)
        taille = fm.boundingRect(QRect(0, 0, std::max(1, Width()), INT_MAX / 4),
                                 Qt::TextWordWrap | Qt::TextShowMnemonic, t)
                     .size();
    else
        taille = fm.size(Qt::TextShowMnemonic, t);
    // Une ligne : la hauteur des caractères, sans l'interligne que certaines
    // polices ajoutent.
    if (!t.contains(QLatin1Char('\n'))) taille.setHeight(fm.height());
    // With WordWrap the width is an input, the one the lines are broken against, so it is kept.
    // Without it, the measured text sets the width.
    const int largeur = wordWrap_ ? Width() : taille.width();
    int gauche = Left();
    // Uses the old width before SetBounds replaces it: a label at 100 with width 65 ends at 165,
    // so a text 40 wide moves it to 125 and the right edge stays put.
    if (alignment_ == taRightJustify) gauche = Left() + Width() - largeur;
    SetBounds(gauche, Top(), largeur, taille.height());
}

void TLabel::Paint() {
    TCanvas *c = TGraphicControl::Canvas();
    const TRect r = ClientRect();
    // A transparent label skips the fill and lets the parent's pixels show. An opaque one fills
    // its rectangle even when the caption is empty, as nothing else covers that area for it.
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    if (Caption().empty()) return;
    // Reassigned at each Paint, since the disabled branch below changes the colour of the canvas
    // font.
    c->Font()->Assign(Font());
    const int drapeaux = DrapeauxAlignement(alignment_) | Qt::AlignTop | Qt::TextShowMnemonic |
                         (wordWrap_ ? Qt::TextWordWrap : 0);
    if (Enabled()) {
        c->DessineTexte(r, Caption(), drapeaux);
    } else {
        // Grisé : un reflet clair décalé d'un pixel, puis le texte en ombre.
        c->Font()->SetColor(clBtnHighlight);
        c->DessineTexte(Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1), Caption(),
                        drapeaux);
        c->Font()->SetColor(clBtnShadow);
        c->DessineTexte(r, Caption(), drapeaux);
    }
}

// ---------------------------------------------------------------- TImage

TClass TImage::Classe() {
    static TClass c =
        DeclareClasse<TImage>("TImage", TGraphicControl::Classe(), [](TPublication<TImage> &p) {
            p.Herite("Align");
            p.Booleen("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
            p.Image(
                "Picture", [](TImage *i) { return i->Picture()->Chemin(); },
                [](TImage *i, const AnsiString &chemin) { i->Picture()->LoadFromFile(chemin); });
            p.Booleen("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
            p.Herite("Enabled");
            PublieCommun(p);
        });
    return c;
}

TImage::TImage(TComponent *AOwner)
    : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
    // Loading or editing the picture reaches the control through this callback, which captures
    // this; the destructor therefore clears it before picture_ is destroyed.
    picture_->OnChange = [this](TObject *) { ImageChangee(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
    picture_->OnChange = nullptr;
}

void TImage::ImageChangee() {
    // A newly loaded bitmap does not know the control's setting, so transparency is applied again
    // here. An empty picture leaves the bounds alone, even with AutoSize.
    if (!picture_->Empty()) {
        picture_->Bitmap()->SetTransparent(transparent_);
        if (autoSize_) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    }
    Invalidate();
}

// Premier usage : un bitmap de la taille de l'image.
TCanvas *TImage::Canvas() {
    // Returns the canvas of the bitmap, not that of the screen, so what is drawn there survives
    // repaints. The bitmap is sized only while empty; later changes to the control's size do not
    // alter it here.
    TBitmap *b = picture_->Bitmap();
    if (b->Empty()) b->SetSize(Width(), Height());
    return b->Canvas();
}

void TImage::SetAutoSize(bool a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    if (a && !picture_->Empty()) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    if (!picture_->Empty()) picture_->Bitmap()->SetTransparent(t);
    Invalidate();
}

void TImage::Paint() {
    if (picture_->Empty()) return;
    // The base class must be named: plain Canvas() would give the bitmap's own canvas, and the
    // image would be drawn onto itself.
    TCanvas *c = TGraphicControl::Canvas();
    c->Draw(0, 0, picture_->Bitmap());
}

// ---------------------------------------------------------------- TSpeedButton

TClass TSpeedButton::Classe() {
    static TClass c = DeclareClasse<TSpeedButton>(
        "TSpeedButton", TGraphicControl::Classe(), [](TPublication<TSpeedButton> &p) {
            p.Herite("Enabled");
            p.Image("Glyph", &TSpeedButton::CheminGlyphe, &TSpeedButton::ChargeGlyphe);
            p.Entier("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1);
            p.Entier("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
            PublieCommun(p);
        });
    return c;
}

TSpeedButton::TSpeedButton(TComponent *AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    // Le bouton déclenche son clic lui-même au relâchement.
    controlStyle_ = TControlStyle{csCaptureMouse, csDoubleClicks};
    glyph_->OnChange = [this](TObject *) { Invalidate(); };
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
    glyph_->OnChange = nullptr;
}

void TSpeedButton::SetGlyph(TBitmap *b) {
    // A bitmap given directly comes from no known file, so the stored path is dropped and
    // CheminGlyphe does not name an outdated one.
    cheminGlyphe_.clear();
    glyph_->Assign(b);
}

void TSpeedButton::ChargeGlyphe(const AnsiString &chemin) {
    if (chemin.empty()) {
        glyph_->Assign(nullptr);
    } else {
        glyph_->LoadFromFile(chemin);
    }
    cheminGlyphe_ = chemin;
}

void TSpeedButton::SetNumGlyphs(int n) {
    // Clamped before the comparison, so 0 is stored as 1 and 9 as 4, and a value that clamps to
    // the current one causes no repaint.
    n = std::clamp(n, 1, 4);
    if (n == numGlyphs_) return;
    numGlyphs_ = n;
    Invalidate();
}

void TSpeedButton::SetMargin(int m) {
    if (m == margin_) return;
    margin_ = m;
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton bouton, TShiftState etat, int x, int y) {
    if (bouton == mbLeft && Enabled()) {
        // The pressed look is requested before the inherited call, so it does not wait for what
        // that call runs.
        down_ = true;
        Repaint();
    }
    TGraphicControl::MouseDown(bouton, etat, x, y);
}

void TSpeedButton::MouseUp(TMouseButton bouton, TShiftState etat, int x, int y) {
    // Saved because down_ is cleared before the inherited call, while Click must come after it.
    // The final test excludes the far edges: a 23 by 22 button accepts x 0 to 22 and y 0 to 21.
    const bool etaitEnfonce = down_;
    if (down_) {
        down_ = false;
        Repaint();
    }
    TGraphicControl::MouseUp(bouton, etat, x, y);
    if (bouton == mbLeft && etaitEnfonce && x >= 0 && y >= 0 && x < Width() && y < Height())
        Click();
}

void TSpeedButton::Paint() {
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    if (down_)
        Cadre3D(c, r, clBtnShadow, clBtnHighlight, 1);
    else
        Cadre3D(c, r, clBtnHighlight, cl3DDkShadow, 1);
    if (FocusMontre(this)) {
        // Marque du focus, en pointillés entre le cadre et le glyphe.
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetColor(clBlack);
        c->Pen()->SetWidth(1);
        c->Pen()->SetStyle(psDot);
        c->Rectangle(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
        c->Pen()->SetStyle(psSolid);
    }
    if (glyph_->Empty()) return;

    // Moitié normale, ou moitié « inactive » quand il y en a une.
    const int n = std::max(1, numGlyphs_);
    const int largeur = glyph_->Width() / n;
    const int hauteur = glyph_->Height();
    // Only the first two parts are ever drawn, even when NumGlyphs is 3 or 4.
    const int index = (!Enabled() && n > 1) ? 1 : 0;
    const QImage &tout = glyph_->Image();
    const qreal rapport = tout.devicePixelRatio();
    // Widths are logical while copy works in physical pixels. A glyph 32 wide with two parts gives
    // 16 each; at ratio 1.5 the disabled part starts at column 24 and is 24 wide.
    QImage partie = tout.copy(QRect(static_cast<int>(index * largeur * rapport), 0,
                                    static_cast<int>(largeur * rapport), tout.height()));
    // With a single glyph there is no disabled part to pick, so its grey version stands for that
    // state.
    if (!Enabled() && n == 1) partie = partie.convertToFormat(QImage::Format_Grayscale8);
    partie.setDevicePixelRatio(rapport);
    TBitmap image;
    image.Charge(partie);
    image.SetTransparent(true);
    // A negative margin centres the glyph: 16 by 16 in a 23 by 22 button lands at 3,3, and at 4,4
    // while pressed, in step with the inverted frame.
    int x = margin_ < 0 ? (Width() - largeur) / 2 : margin_;
    int y = (Height() - hauteur) / 2;
    if (down_) {
        ++x;
        ++y;
    }
    c->Draw(x, y, &image);
}

// ---------------------------------------------------------------- enregistrement
// Créables par leur nom dès le démarrage (descriptions de formes).
namespace {
// The constant exists for its initialiser, which runs during start-up, before any form description
// needs to find these classes by name.
const bool inscrits = [] {
    for (TClass c : {TPanel::Classe(), TLabel::Classe(), TImage::Classe(), TSpeedButton::Classe()})
        RegisterClass(c);
    return true;
}();
} // namespace
