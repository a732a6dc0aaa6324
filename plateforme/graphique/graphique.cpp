#include "graphique.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <cmath>

#include "graphique_interne.h"

using namespace plateforme;

namespace {
const TNomsValeurs NomsCharset{{{"ANSI_CHARSET", ANSI_CHARSET},
                                {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                {"OEM_CHARSET", 255}}};
const TNomsValeurs NomsFontStyle{{{"fsBold", fsBold},
                                  {"fsItalic", fsItalic},
                                  {"fsUnderline", fsUnderline},
                                  {"fsStrikeOut", fsStrikeOut}}};
const TNomsValeurs NomsPenStyle{
    {{"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"psClear", psClear}}};
const TNomsValeurs NomsBrushStyle{{{"bsSolid", bsSolid}, {"bsClear", bsClear}}};
} // namespace

// ---------------------------------------------------------------- couleurs

namespace {

bool EstSysteme(TColor c) {
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}

// Couleur système : celle d'un bureau clair, quel que soit le thème du
// bureau. Les formes sont décrites pour ces couleurs (textes bleus ou noirs
// sur la face des boutons) : sous une palette sombre ou à fort contraste,
// suivre le bureau rendait leurs textes illisibles.
QColor CouleurSysteme(int index) {
    switch (index) {
    case 0x05: // clWindow
    case 0x09: // clCaptionText
    case 0x0E: // clHighlightText
    case 0x14: // clBtnHighlight
        return QColor(255, 255, 255);
    case 0x06: // clWindowFrame
    case 0x15: // cl3DDkShadow
        return QColor(118, 118, 118);
    case 0x07: // clMenuText
    case 0x08: // clWindowText
    case 0x12: // clBtnText
    case 0x17: // clInfoText
        return QColor(0, 0, 0);
    case 0x02: // clActiveCaption
    case 0x0D: // clHighlight
        return QColor(48, 140, 198);
    case 0x10: // clBtnShadow
        return QColor(159, 159, 159);
    case 0x11: // clGrayText
        return QColor(190, 190, 190);
    case 0x16: // cl3DLight
        return QColor(202, 202, 202);
    case 0x18: // clInfoBk
        return QColor(255, 255, 220);
    default: // clBtnFace, clMenu et les autres
        return QColor(239, 239, 239);
    }
}

} // namespace

QColor VersQColor(TColor couleur) {
    if (EstSysteme(couleur)) return CouleurSysteme(static_cast<int>(couleur) & 0xFF);
    if (couleur == clNone || couleur == clDefault) return QColor(Qt::transparent);
    const auto v = static_cast<std::uint32_t>(couleur);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor DepuisQColor(const QColor &c) {
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

TColor ColorToRGB(TColor couleur) {
    if (EstSysteme(couleur)) return DepuisQColor(VersQColor(couleur));
    return static_cast<TColor>(static_cast<std::uint32_t>(couleur) & 0xFFFFFFu);
}

qreal RapportPixelsEcran() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// ---------------------------------------------------------------- TFont

TClass TFont::Classe() {
    static TClass c =
        DeclareClasse<TFont>("TFont", TPersistent::Classe(), [](TPublication<TFont> &p) {
            p.Enumeration("Charset", NomsCharset, &TFont::Charset, &TFont::SetCharset,
                          DEFAULT_CHARSET);
            p.Couleur("Color", &TFont::Color, &TFont::SetColor, clWindowText);
            p.Entier("Height", &TFont::Height, &TFont::SetHeight);
            p.Chaine("Name", &TFont::Name, &TFont::SetName);
            // Size se lit mais ne s'écrit pas : Height dit la même chose.
            p.Entier("Size", &TFont::Size, &TFont::SetSize).Stocke([](TFont *) { return false; });
            p.Ensemble("Style", NomsFontStyle, &TFont::Style, &TFont::SetStyle, 0);
        });
    return c;
}

TFont::TFont()
    : name_("MS Sans Serif"), height_(-11), color_(clWindowText), charset_(DEFAULT_CHARSET) {}

void TFont::Change() {
    if (OnChange) OnChange(this);
}

void TFont::SetName(const AnsiString &nom) {
    if (nom == name_) return;
    name_ = nom;
    Change();
}

void TFont::SetHeight(int hauteur) {
    if (hauteur == height_) return;
    height_ = hauteur;
    Change();
}

// Points à 96 pixels par pouce logiques.
int TFont::Size() const {
    return static_cast<int>(std::lround(-height_ * 72.0 / 96.0));
}

void TFont::SetSize(int points) {
    SetHeight(-static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Change();
}

void TFont::SetColor(TColor couleur) {
    if (couleur == color_) return;
    color_ = couleur;
    Change();
}

void TFont::SetCharset(TFontCharset jeu) {
    if (jeu == charset_) return;
    charset_ = jeu;
    Change();
}

void TFont::Assign(TPersistent *source) {
    auto *f = dynamic_cast<TFont *>(source);
    if (!f) return TPersistent::Assign(source);
    if (f == this) return;
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
    color_ = f->color_;
    charset_ = f->charset_;
    Change();
}

QFont TFont::VersQFont() const {
    QFont f;
    if (name_ == "MS Sans Serif" || name_ == "MS Shell Dlg" || name_ == "MS Shell Dlg 2" ||
        name_.empty()) {
        // Police étroite d'abord : les légendes sont placées au pixel près et
        // la police par défaut du système, plus large, les couperait.
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                       QStringLiteral("Sans Serif")});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamilies({QString::fromStdString(name_)});
    }
    // Height < 0 : hauteur des caractères ; > 0 : hauteur de cellule (approchée).
    int pixels = height_ < 0 ? -height_ : (height_ > 0 ? std::max(1, height_ * 4 / 5) : 11);
    f.setPixelSize(std::max(1, pixels));
    f.setBold(style_.Contains(fsBold));
    f.setItalic(style_.Contains(fsItalic));
    f.setUnderline(style_.Contains(fsUnderline));
    f.setStrikeOut(style_.Contains(fsStrikeOut));
    // Texte net, sans lissage : redessiné sur lui-même en fond transparent,
    // il ne change pas.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// ---------------------------------------------------------------- TPen, TBrush

TClass TPen::Classe() {
    static TClass c = DeclareClasse<TPen>("TPen", TPersistent::Classe(), [](TPublication<TPen> &p) {
        p.Couleur("Color", &TPen::Color, &TPen::SetColor, clBlack);
        p.Enumeration("Style", NomsPenStyle, &TPen::Style, &TPen::SetStyle, psSolid);
        p.Entier("Width", &TPen::Width, &TPen::SetWidth, 1);
    });
    return c;
}

TClass TBrush::Classe() {
    static TClass c =
        DeclareClasse<TBrush>("TBrush", TPersistent::Classe(), [](TPublication<TBrush> &p) {
            p.Couleur("Color", &TBrush::Color, &TBrush::SetColor, clWhite);
            p.Enumeration("Style", NomsBrushStyle, &TBrush::Style, &TBrush::SetStyle, bsSolid);
        });
    return c;
}

void TPen::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    if (OnChange) OnChange(this);
}
void TPen::SetWidth(int w) {
    if (w == width_) return;
    width_ = w;
    if (OnChange) OnChange(this);
}
void TPen::SetStyle(TPenStyle s) {
    if (s == style_) return;
    style_ = s;
    if (OnChange) OnChange(this);
}
void TPen::Assign(TPersistent *source) {
    auto *p = dynamic_cast<TPen *>(source);
    if (!p) return TPersistent::Assign(source);
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    if (OnChange) OnChange(this);
}

void TBrush::SetColor(TColor c) {
    // Comme sous Windows : changer la couleur rend la brosse à resélectionner,
    // même si la valeur est la même.
    color_ = c;
    if (OnChange) OnChange(this);
}
void TBrush::SetStyle(TBrushStyle s) {
    style_ = s;
    if (OnChange) OnChange(this);
}
void TBrush::Assign(TPersistent *source) {
    auto *b = dynamic_cast<TBrush *>(source);
    if (!b) return TPersistent::Assign(source);
    color_ = b->color_;
    style_ = b->style_;
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- TCanvas

TClass TCanvas::Classe() {
    static TClass c = DeclareClasse<TCanvas>("TCanvas", TPersistent::Classe());
    return c;
}

TCanvas::TCanvas(TCibleDessin *cible)
    : cible_(cible), font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()) {
    brush_->OnChange = [this](TObject *) { brosseASelectionner_ = true; };
}

TCanvas::~TCanvas() = default;

void TCanvas::SetCible(TCibleDessin *cible) {
    cible_ = cible;
    Invalide();
}

void TCanvas::Invalide() {
    brosseASelectionner_ = true;
    bkMode_ = OPAQUE;
}

// Sélection de la brosse dans le contexte : une brosse pleine remet le fond
// du texte en opaque, une brosse vide en transparent.
void TCanvas::Selectionne(bool brosse) {
    if (brosse && brosseASelectionner_) {
        brosseASelectionner_ = false;
        bkMode_ = brush_->Style() == bsSolid ? OPAQUE : TRANSPARENT;
    }
}

plateforme::HDC TCanvas::Handle() {
    Selectionne(true);
    return this;
}

int TCanvas::SetBkMode(int mode) {
    const int ancien = bkMode_;
    bkMode_ = mode;
    return ancien;
}

template <class F> void TCanvas::Dessine(const QRect &zone, F &&dessin) {
    if (!cible_) return;
    QImage *image = cible_->ImageCible();
    if (!image || image->isNull()) return;
    const QRegion decoupe = cible_->Decoupe();
    if (decoupe.isEmpty()) return;
    {
        QPainter p(image);
        p.translate(cible_->Origine());
        p.setClipRegion(decoupe);
        dessin(p);
    }
    const QRect touche = zone.isNull() ? decoupe.boundingRect() : (zone & decoupe.boundingRect());
    if (!touche.isEmpty()) cible_->Touche(touche);
}

namespace {
QPen CrayonQt(const TPen *pen) {
    if (pen->Style() == psClear) return QPen(Qt::NoPen);
    QPen p(VersQColor(pen->Color()));
    p.setWidth(std::max(1, pen->Width()));
    if (pen->Style() == psDash) p.setStyle(Qt::DashLine);
    if (pen->Style() == psDot) p.setStyle(Qt::DotLine);
    return p;
}
QBrush BrosseQt(const TBrush *brush) {
    if (brush->Style() == bsClear) return QBrush(Qt::NoBrush);
    return QBrush(VersQColor(brush->Color()));
}
} // namespace

void TCanvas::Draw(int x, int y, TBitmap *bitmap) {
    if (!bitmap || bitmap->Empty()) return;
    const QImage img = bitmap->ImageADessiner();
    Dessine(QRect(x, y, bitmap->Width(), bitmap->Height()),
            [&](QPainter &p) { p.drawImage(QPoint(x, y), img); });
}

void TCanvas::CopyRect(const TRect &vers, TCanvas *source, const TRect &depuis) {
    if (!source || !source->cible_) return;
    const QImage *image = source->cible_->ImageCible();
    if (!image || image->isNull()) return;
    const qreal r = image->devicePixelRatio();
    const QPoint o = source->cible_->Origine();
    // Une copie : la source peut être l'image qu'on dessine.
    QImage morceau = image->copy(QRectF((depuis.Left + o.x()) * r, (depuis.Top + o.y()) * r,
                                        depuis.Width() * r, depuis.Height() * r)
                                     .toRect());
    morceau.setDevicePixelRatio(r);
    const QRect zone(vers.Left, vers.Top, vers.Width(), vers.Height());
    Dessine(zone, [&](QPainter &p) { p.drawImage(zone, morceau); });
}

void TCanvas::TextOut(int x, int y, const AnsiString &texte) {
    Selectionne(true);
    const QString t = QString::fromStdString(texte);
    const QFont f = font_->VersQFont();
    const QFontMetrics fm(f);
    const QRect cellule(x, y, fm.horizontalAdvance(t), fm.height());
    const bool opaque = bkMode_ == OPAQUE;
    Dessine(cellule, [&](QPainter &p) {
        if (opaque) p.fillRect(cellule, VersQColor(brush_->Color()));
        p.setFont(f);
        p.setPen(VersQColor(font_->Color()));
        p.drawText(QPoint(x, y + fm.ascent()), t);
    });
}

void TCanvas::DessineTexte(const TRect &r, const AnsiString &texte, int drapeauxQt) {
    Selectionne(true);
    const QRect zone(r.Left, r.Top, r.Width(), r.Height());
    const QFont f = font_->VersQFont();
    Dessine(zone, [&](QPainter &p) {
        p.setClipRect(zone, Qt::IntersectClip);
        p.setFont(f);
        p.setPen(VersQColor(font_->Color()));
        p.drawText(zone, drapeauxQt, QString::fromStdString(texte));
    });
}

int TCanvas::TextWidth(const AnsiString &texte) const {
    return QFontMetrics(font_->VersQFont()).horizontalAdvance(QString::fromStdString(texte));
}

void TCanvas::Ellipse(int gauche, int haut, int droite, int bas) {
    Selectionne(true);
    // Le rectangle englobant exclut son bord droit et son bord bas.
    const QRect boite(gauche, haut, droite - gauche - 1, bas - haut - 1);
    Dessine(QRect(gauche, haut, droite - gauche, bas - haut), [&](QPainter &p) {
        p.setPen(CrayonQt(pen_.get()));
        p.setBrush(BrosseQt(brush_.get()));
        p.drawEllipse(boite);
    });
}

void TCanvas::Rectangle(int gauche, int haut, int droite, int bas) {
    Selectionne(true);
    const QRect boite(gauche, haut, droite - gauche - 1, bas - haut - 1);
    Dessine(QRect(gauche, haut, droite - gauche, bas - haut), [&](QPainter &p) {
        p.setPen(CrayonQt(pen_.get()));
        p.setBrush(BrosseQt(brush_.get()));
        p.drawRect(boite);
    });
}

void TCanvas::FillRect(const TRect &r) {
    Selectionne(true);
    const QRect zone(r.Left, r.Top, r.Width(), r.Height());
    if (brush_->Style() == bsClear) return;
    Dessine(zone, [&](QPainter &p) { p.fillRect(zone, VersQColor(brush_->Color())); });
}

TColor TCanvas::Pixel(int x, int y) {
    if (!cible_) return clNone;
    QImage *image = cible_->ImageCible();
    if (!image || image->isNull()) return clNone;
    const QPoint o = cible_->Origine();
    const qreal r = image->devicePixelRatio();
    const QPoint d(static_cast<int>((x + o.x()) * r), static_cast<int>((y + o.y()) * r));
    if (!image->rect().contains(d)) return clNone;
    return DepuisQColor(image->pixelColor(d));
}

// ---------------------------------------------------------------- TBitmap

TClass TBitmap::Classe() {
    static TClass c = DeclareClasse<TBitmap>("TBitmap", TPersistent::Classe());
    return c;
}

class TBitmap::Cible : public TCibleDessin {
  public:
    explicit Cible(TBitmap *b) : b_(b) {}
    QImage *ImageCible() override { return b_->image_.isNull() ? nullptr : &b_->image_; }
    QRegion Decoupe() const override { return QRegion(0, 0, b_->width_, b_->height_); }
    void Touche(const QRect &) override { b_->Change(); }

  private:
    TBitmap *b_;
};

TBitmap::TBitmap() : cible_(std::make_unique<Cible>(this)) {}
TBitmap::~TBitmap() = default;

void TBitmap::Change() {
    if (OnChange) OnChange(this);
}

void TBitmap::SetWidth(int w) {
    SetSize(w, height_);
}
void TBitmap::SetHeight(int h) {
    SetSize(width_, h);
}

// Le contenu existant est gardé en haut à gauche, le reste est blanc.
void TBitmap::SetSize(int w, int h) {
    w = std::max(0, w);
    h = std::max(0, h);
    if (w == width_ && h == height_ && !image_.isNull()) return;
    width_ = w;
    height_ = h;
    if (w == 0 || h == 0) {
        image_ = QImage();
    } else {
        const qreal r = image_.isNull() ? RapportPixelsEcran() : image_.devicePixelRatio();
        QImage nouvelle(static_cast<int>(std::ceil(w * r)), static_cast<int>(std::ceil(h * r)),
                        QImage::Format_ARGB32_Premultiplied);
        nouvelle.setDevicePixelRatio(r);
        nouvelle.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&nouvelle);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), image_);
        }
        image_ = nouvelle;
    }
    if (canvas_) canvas_->Invalide();
    Change();
}

void TBitmap::LoadFromFile(const AnsiString &chemin) {
    const QString c = QString::fromStdString(chemin);
    QImage image;
    const qreal rapport = RapportPixelsEcran();
    if (rapport > 1.0) {
        // Variante dense : « nom@2x.png » à côté de « nom.png ».
        const QFileInfo fi(c);
        const QString dense = fi.path() + QLatin1Char('/') + fi.completeBaseName() +
                              QStringLiteral("@2x.") + fi.suffix();
        if (QFile::exists(dense) && image.load(dense)) image.setDevicePixelRatio(2.0);
    }
    if (image.isNull() && !image.load(c)) throw Exception("image introuvable : " + chemin);
    Charge(image);
}

void TBitmap::Charge(const QImage &image) {
    image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(image.devicePixelRatio());
    const qreal r = image_.devicePixelRatio();
    width_ = static_cast<int>(std::lround(image_.width() / r));
    height_ = static_cast<int>(std::lround(image_.height() / r));
    if (canvas_) canvas_->Invalide();
    Change();
}

void TBitmap::Assign(TPersistent *source) {
    if (!source) {
        image_ = QImage();
        width_ = height_ = 0;
        Change();
        return;
    }
    auto *b = dynamic_cast<TBitmap *>(source);
    if (!b) return TPersistent::Assign(source);
    if (b == this) return;
    image_ = b->image_;
    width_ = b->width_;
    height_ = b->height_;
    transparent_ = b->transparent_;
    Change();
}

TCanvas *TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(cible_.get());
    return canvas_.get();
}

QColor TBitmap::Pixel(int x, int y) const {
    const qreal r = image_.devicePixelRatio();
    const QPoint d(static_cast<int>(x * r), static_cast<int>(y * r));
    if (image_.isNull() || !image_.rect().contains(d)) return QColor();
    return image_.pixelColor(d);
}

void TBitmap::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    Change();
}

QImage TBitmap::ImageADessiner() const {
    if (!transparent_ || image_.isNull()) return image_;
    // Les pixels de la couleur du coin bas gauche deviennent transparents.
    QImage masquee = image_.convertToFormat(QImage::Format_ARGB32);
    const QRgb fond = masquee.pixel(0, masquee.height() - 1) | 0xFF000000u;
    for (int y = 0; y < masquee.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(masquee.scanLine(y));
        for (int x = 0; x < masquee.width(); ++x)
            if ((ligne[x] | 0xFF000000u) == fond && qAlpha(ligne[x]) == 255) ligne[x] = 0;
    }
    masquee.setDevicePixelRatio(image_.devicePixelRatio());
    return masquee;
}

// ---------------------------------------------------------------- TPicture

TClass TPicture::Classe() {
    static TClass c = DeclareClasse<TPicture>("TPicture", TPersistent::Classe());
    return c;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap *TPicture::Bitmap() {
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->OnChange = [this](TObject *) {
            if (OnChange) OnChange(this);
        };
    }
    return bitmap_.get();
}

bool TPicture::Empty() const {
    return !bitmap_ || bitmap_->Empty();
}
int TPicture::Width() const {
    return bitmap_ ? bitmap_->Width() : 0;
}
int TPicture::Height() const {
    return bitmap_ ? bitmap_->Height() : 0;
}

void TPicture::LoadFromFile(const AnsiString &chemin) {
    if (chemin.empty()) {
        Clear();
        return;
    }
    Bitmap()->LoadFromFile(chemin);
    chemin_ = chemin;
}

void TPicture::Clear() {
    chemin_.clear();
    if (bitmap_) bitmap_->Assign(nullptr);
}

void TPicture::Assign(TPersistent *source) {
    if (auto *p = dynamic_cast<TPicture *>(source)) {
        if (p == this) return;
        chemin_ = p->chemin_;
        if (p->bitmap_)
            Bitmap()->Assign(p->bitmap_.get());
        else if (bitmap_)
            bitmap_->Assign(nullptr);
        return;
    }
    if (auto *b = dynamic_cast<TBitmap *>(source)) {
        chemin_.clear();
        Bitmap()->Assign(b);
        return;
    }
    if (!source) return Clear();
    TPersistent::Assign(source);
}

// ---------------------------------------------------------------- TIcon

TClass TIcon::Classe() {
    static TClass c = DeclareClasse<TIcon>("TIcon", TPersistent::Classe());
    return c;
}

void TIcon::LoadFromFile(const AnsiString &chemin) {
    QImage image;
    if (!chemin.empty() && !image.load(QString::fromStdString(chemin)))
        throw Exception("icône introuvable : " + chemin);
    image_ = image;
    chemin_ = chemin;
    if (OnChange) OnChange(this);
}

void TIcon::Assign(TPersistent *source) {
    auto *i = dynamic_cast<TIcon *>(source);
    if (!i) return TPersistent::Assign(source);
    image_ = i->image_;
    chemin_ = i->chemin_;
    if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------- dessin

namespace plateforme {
int SetBkMode(HDC hdc, int mode) {
    if (!hdc) return 0;
    return hdc->SetBkMode(mode);
}
} // namespace plateforme
