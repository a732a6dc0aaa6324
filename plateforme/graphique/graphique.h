// Objets graphiques : couleurs, police, crayon, brosse, bitmap, image, icône,
// canevas.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <memory>

#include "composant.h"

class QColor;

// Valeur RGB (0x00BBGGRR) d'une couleur, couleurs système résolues par la
// palette de l'application.
TColor ColorToRGB(TColor couleur);
QColor VersQColor(TColor couleur);
TColor DepuisQColor(const QColor &couleur);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
using TFontCharset = int;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;

// Police. Height < 0 : hauteur des caractères en pixels logiques (taille
// de pixels Qt) ; Size : points à 96 ppp (Size 8 = Height -11).
// Par défaut : « MS Sans Serif », Height -11, clWindowText, DEFAULT_CHARSET.
// « MS Sans Serif » désigne une police sans empattement étroite (Liberation Sans
// si elle est là), sinon celle du système.
class TFont : public TPersistent {
  public:
    TFont();
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    const AnsiString &Name() const { return name_; }
    void SetName(const AnsiString &nom);
    int Height() const { return height_; }
    void SetHeight(int hauteur);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor couleur);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset jeu);

    void Assign(TPersistent *source) override;
    QFont VersQFont() const;

    // Prévenu à chaque changement (le contrôle propriétaire se redessine).
    TNotifyEvent OnChange;

  private:
    void Change();
    AnsiString name_;
    int height_;
    TFontStyles style_;
    TColor color_;
    TFontCharset charset_;
};

enum TPenStyle { psSolid, psDash, psDot, psClear };
class TPen : public TPersistent {
  public:
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int Width() const { return width_; }
    void SetWidth(int w);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s);
    void Assign(TPersistent *source) override;
    TNotifyEvent OnChange;

  private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

enum TBrushStyle { bsSolid, bsClear };
class TBrush : public TPersistent {
  public:
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s);
    void Assign(TPersistent *source) override;
    TNotifyEvent OnChange;

  private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TBitmap;
class TCibleDessin; // où dessine un canevas (graphique_interne.h)
class TCanvas;

namespace plateforme {
using HDC = ::TCanvas *; // « contexte de périphérique » : un canevas
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Mode de fond du texte du canevas ; rend l'ancien mode (0 si hdc est nul).
int SetBkMode(HDC hdc, int mode);
} // namespace plateforme

// Canevas : dessine sur sa cible avec sa police, son crayon et sa brosse.
class TCanvas : public TPersistent {
  public:
    explicit TCanvas(TCibleDessin *cible = nullptr);
    ~TCanvas() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    // Police, crayon, brosse : vivent aussi longtemps que le canevas.
    TFont *Font() const { return font_.get(); }
    TPen *Pen() const { return pen_.get(); }
    TBrush *Brush() const { return brush_.get(); }

    // Contexte de périphérique : l'obtenir sélectionne la brosse si elle a
    // changé, ce qui remet le fond du texte en OPAQUE pour une brosse pleine
    // (SetBkMode(TRANSPARENT) se fait donc après).
    plateforme::HDC Handle();
    int SetBkMode(int mode);

    void Draw(int x, int y, TBitmap *bitmap);
    // Recopie un rectangle d'un canevas (celui-ci compris) dans un rectangle de
    // même taille de celui-ci.
    void CopyRect(const TRect &vers, TCanvas *source, const TRect &depuis);
    void TextOut(int x, int y, const AnsiString &texte);
    // Texte dans un rectangle avec des drapeaux d'alignement Qt (Qt::AlignHCenter,
    // Qt::TextWordWrap, Qt::TextShowMnemonic…), sans fond.
    void DessineTexte(const TRect &r, const AnsiString &texte, int drapeauxQt);
    int TextWidth(const AnsiString &texte) const;
    // Rectangle englobant (droite et bas exclus), bord au crayon, fond à la brosse.
    void Ellipse(int gauche, int haut, int droite, int bas);
    void Rectangle(int gauche, int haut, int droite, int bas);
    void FillRect(const TRect &r);
    TColor Pixel(int x, int y);

  private:
    // Les contrôles donnent à leur canevas la surface où il dessine.
    friend class TBitmap;
    friend class TWinControl;
    friend class TGraphicControl;
    // Cible de dessin ; l'état de sélection est perdu à chaque changement.
    void SetCible(TCibleDessin *cible);
    TCibleDessin *Cible() const { return cible_; }
    // La brosse et la police devront être resélectionnées (nouveau contexte).
    void Invalide();
    struct Peintre;
    void Selectionne(bool brosse);
    template <class F> void Dessine(const QRect &zone, F &&dessin);

    TCibleDessin *cible_;
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    int bkMode_ = plateforme::OPAQUE;
    bool brosseASelectionner_ = true;
};

// Image en mémoire, de taille logique Width × Height, stockée au rapport de
// pixels de l'écran (nette sur un écran dense).
class TBitmap : public TPersistent {
  public:
    TBitmap();
    ~TBitmap() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Chemin Qt (« :/images/img_vide.png ») ; prend la variante « @2x » si
    // l'écran est dense et qu'elle existe. Lève Exception si l'image manque.
    void LoadFromFile(const AnsiString &chemin);
    void Assign(TPersistent *source) override;
    void Charge(const QImage &image); // adopte une image (son rapport de pixels compris)

    TCanvas *Canvas();
    // Pixels physiques ; Pixel lit un pixel logique.
    const QImage &Image() const { return image_; }
    QImage &Image() { return image_; }
    QColor Pixel(int x, int y) const;

    // Transparence : la couleur du pixel en bas à gauche est transparente.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    TNotifyEvent OnChange;

  private:
    friend class TCanvas; // la dessine
    // L'image telle qu'elle se dessine (masque de transparence appliqué).
    QImage ImageADessiner() const;
    class Cible;
    void Change();
    int width_ = 0;
    int height_ = 0;
    QImage image_;
    bool transparent_ = false;
    std::unique_ptr<Cible> cible_;
    std::unique_ptr<TCanvas> canvas_;
};

// Conteneur d'image d'un TImage ou d'un bouton ; retient son chemin pour l'écriture.
class TPicture : public TPersistent {
  public:
    TPicture();
    ~TPicture() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TBitmap *Bitmap(); // crée un bitmap vide au besoin
    bool Empty() const;
    int Width() const;
    int Height() const;
    void LoadFromFile(const AnsiString &chemin);
    const AnsiString &Chemin() const { return chemin_; }
    void Assign(TPersistent *source) override;

    TNotifyEvent OnChange;

  private:
    void Clear();
    std::unique_ptr<TBitmap> bitmap_;
    AnsiString chemin_;
};

// Icône de fenêtre (chemin Qt d'une image).
class TIcon : public TPersistent {
  public:
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }
    void LoadFromFile(const AnsiString &chemin);
    const AnsiString &Chemin() const { return chemin_; }
    bool Empty() const { return image_.isNull(); }
    const QImage &Image() const { return image_; }
    void Assign(TPersistent *source) override;
    TNotifyEvent OnChange;

  private:
    AnsiString chemin_;
    QImage image_;
};
