// Contrôles standard : panneau, étiquette, image, bouton à glyphe.
#pragma once

#include "controle.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// Panneau : contrôle fenêtré avec biseaux et légende ; accueille des enfants.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent *AOwner);
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

  protected:
    void Paint() override;

  private:
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TAlignment alignment_ = taCenter;
};

// Étiquette : texte sur la surface du parent. Inactive : texte grisé.
// AutoSize : la taille suit le texte. Non transparente : fond à sa couleur
// (celle du parent par défaut).
class TLabel : public TGraphicControl {
  public:
    explicit TLabel(TComponent *AOwner);
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    void Loaded() override;

  protected:
    void Paint() override;
    void ChangementTexte() override;
    void ChangementPolice() override;

  private:
    void AjusteTaille();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

// Image : montre son Picture en (0, 0). Transparent : la couleur du pixel en
// bas à gauche ne se dessine pas. AutoSize : la taille suit l'image.
// Canvas : crée au premier usage un bitmap de la taille du contrôle.
// Fonctionne avec un propriétaire et sans parent (jamais montrée).
class TImage : public TGraphicControl {
  public:
    explicit TImage(TComponent *AOwner);
    ~TImage() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TPicture *Picture() const { return picture_.get(); }
    TCanvas *Canvas();
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);

  protected:
    void Paint() override;

  private:
    void ImageChangee();
    std::unique_ptr<TPicture> picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
};

// Bouton à glyphe. NumGlyphs 2 : moitié gauche normale, moitié droite
// montrée quand le bouton est inactif. Couleur transparente : pixel en bas à
// gauche. Margin -1 : glyphe centré ; sinon à Margin pixels du bord gauche.
class TSpeedButton : public TGraphicControl {
  public:
    explicit TSpeedButton(TComponent *AOwner);
    ~TSpeedButton() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    TBitmap *Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap *b);
    void ChargeGlyphe(const AnsiString &chemin);
    const AnsiString &CheminGlyphe() const { return cheminGlyphe_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    bool Down() const { return down_; }

  protected:
    void MouseDown(TMouseButton bouton, TShiftState etat, int x, int y) override;
    void MouseUp(TMouseButton bouton, TShiftState etat, int x, int y) override;
    void Paint() override;

  private:
    std::unique_ptr<TBitmap> glyph_;
    AnsiString cheminGlyphe_;
    int numGlyphs_ = 1;
    int margin_ = -1;
    bool down_ = false;
};
