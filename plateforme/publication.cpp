// Métaclasses des classes de la couche et leurs propriétés publiées, avec
// les valeurs par défaut déclarées que l'écriture des descriptions omet.
#include "controles.h"
#include "flux.h"
#include "forme.h"
#include "interne.h"
#include "menu.h"

namespace {
// These tables pair the words of the text format with the values of each enumeration. Their names
// are part of the format: renaming one would stop existing descriptions that use it from being
// read.
const TNomsValeurs NomsCharset{{{"ANSI_CHARSET", ANSI_CHARSET},
                                {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                {"OEM_CHARSET", 255}}};
const TNomsValeurs NomsBorderStyle{{{"bsNone", bsNone},
                                    {"bsSingle", bsSingle},
                                    {"bsSizeable", bsSizeable},
                                    {"bsDialog", bsDialog},
                                    {"bsToolWindow", bsToolWindow},
                                    {"bsSizeToolWin", bsSizeToolWin}}};
const TNomsValeurs NomsPosition{{{"poDesigned", poDesigned},
                                 {"poDefault", poDefault},
                                 {"poScreenCenter", poScreenCenter},
                                 {"poMainFormCenter", poMainFormCenter}}};
const TNomsValeurs NomsPenStyle{
    {{"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"psClear", psClear}}};
const TNomsValeurs NomsBrushStyle{{{"bsSolid", bsSolid}, {"bsClear", bsClear}}};

// Ce que montrent la plupart des contrôles.
template <class T> void PublieCommun(TPublication<T> &p) {
    p.Herite("ParentShowHint").Herite("ShowHint").Herite("Visible");
    p.Herite("OnClick").Herite("OnDblClick").Herite("OnMouseDown").Herite("OnMouseUp");
}
} // namespace

// Root of the metaclasses, hence the null parent. As in each Classe below, the local static
// declares the class once, on the first call. Derived classes pass their parent's Classe() as an
// argument, so the parent is declared first whatever the order in which the program asks for them.
TClass TObject::Classe() {
    static TClass c = DeclareClasse<TObject>("TObject", nullptr);
    return c;
}

TClass TPersistent::Classe() {
    static TClass c = DeclareClasse<TPersistent>("TPersistent", TObject::Classe());
    return c;
}

TClass TComponent::Classe() {
    static TClass c = DeclareClasse<TComponent>(
        "TComponent", TPersistent::Classe(), [](TPublication<TComponent> &p) {
            // Name has no declared default, while Tag has 0: an untouched Tag is left out of a
            // written description.
            p.Chaine("Name", &TComponent::Name, &TComponent::SetName);
            p.Entier("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
        });
    return c;
}

// TFont publishes its own Name, the typeface, distinct from the Name of a component, because it
// derives from TPersistent and not from TComponent.
TClass TFont::Classe() {
    static TClass c =
        DeclareClasse<TFont>("TFont", TPersistent::Classe(), [](TPublication<TFont> &p) {
            p.Enumeration("Charset", NomsCharset, &TFont::Charset, &TFont::SetCharset,
                          DEFAULT_CHARSET);
            p.Couleur("Color", &TFont::Color, &TFont::SetColor, clWindowText);
            // Height has no declared default to be compared with, unlike Charset, Color and Style.
            p.Entier("Height", &TFont::Height, &TFont::SetHeight);
            p.Chaine("Name", &TFont::Name, &TFont::SetName);
            // Size se lit mais ne s'écrit pas : Height dit la même chose.
            p.Entier("Size", &TFont::Size, &TFont::SetSize).Stocke([](TFont *) { return false; });
            // The default is given as bits: 0 is the empty set, so a font without any style writes
            // no Style.
            p.Ensemble("Style", NomsFontStyle, &TFont::Style, &TFont::SetStyle, 0);
        });
    return c;
}

// The defaults describe a solid black pen one pixel wide. They only decide what is omitted when
// writing; they set nothing on the object, so they must stay equal to what a new pen really holds,
// or a reread description would differ.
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

// Declared without a publication function: the class has a name and a parent but adds no property
// of its own to the text format.
TClass TCanvas::Classe() {
    static TClass c = DeclareClasse<TCanvas>("TCanvas", TPersistent::Classe());
    return c;
}

TClass TBitmap::Classe() {
    static TClass c = DeclareClasse<TBitmap>("TBitmap", TPersistent::Classe());
    return c;
}

// No property here either: a picture reaches the descriptions as a path, through the Picture
// property of TImage.
TClass TPicture::Classe() {
    static TClass c = DeclareClasse<TPicture>("TPicture", TPersistent::Classe());
    return c;
}

TClass TIcon::Classe() {
    static TClass c = DeclareClasse<TIcon>("TIcon", TPersistent::Classe());
    return c;
}

// Declares in one place the properties that controls share. The first group, up to Hint, is
// published for all controls. The second is declared with cache, which is false, so it stays
// unpublished until a derived class names it with Herite: TPanel does so for Caption, TSpeedButton
// does not.
TClass TControl::Classe() {
    static TClass c =
        DeclareClasse<TControl>("TControl", TComponent::Classe(), [](TPublication<TControl> &p) {
            // Position and size carry no default, so no value of theirs, not even 0, counts as a
            // default to omit.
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
            // An inherited colour belongs to the parent. Writing it on the child would freeze a
            // copy there, so it is kept only when ParentColor is false.
            p.Couleur("Color", &TControl::Color, &TControl::SetColor, clBtnFace, cache)
                .Stocke([](TControl *c) { return !c->ParentColor(); });
            p.Booleen("Enabled", &TControl::Enabled, &TControl::SetEnabled, true, cache);
            // Same rule as Color: the font is described only when the control has its own. As an
            // object property it is reached by dotted names such as "Font.Color".
            p.Objet("Font", &TControl::Font, cache).Stocke([](TControl *c) {
                return !c->ParentFont();
            });
            p.Booleen("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false,
                      cache);
            p.Booleen("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true, cache);
            p.Booleen("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint,
                      true, cache);
            // No fixed default is possible, because the usual value comes from the parent. With a
            // default of false, a control that sets ShowHint to false against a parent showing
            // hints would lose that choice when written; here the condition on ParentShowHint
            // decides.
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

// Adds no property but keeps its place in the chain: TPanel and TForm reach the properties of
// TControl through it.
TClass TWinControl::Classe() {
    static TClass c = DeclareClasse<TWinControl>("TWinControl", TControl::Classe());
    return c;
}

TClass TGraphicControl::Classe() {
    static TClass c = DeclareClasse<TGraphicControl>("TGraphicControl", TControl::Classe());
    return c;
}

TClass TPanel::Classe() {
    static TClass c =
        DeclareClasse<TPanel>("TPanel", TWinControl::Classe(), [](TPublication<TPanel> &p) {
            p.Herite("Align");
            p.Enumeration("Alignment", NomsAlignment, &TPanel::Alignment, &TPanel::SetAlignment,
                          taCenter);
            p.Enumeration("BevelInner", NomsBevel, &TPanel::BevelInner, &TPanel::SetBevelInner,
                          bvNone);
            // The two bevels have different defaults. A panel with bvRaised outside and bvNone
            // inside writes neither, while a flat panel has to write BevelOuter = bvNone.
            p.Enumeration("BevelOuter", NomsBevel, &TPanel::BevelOuter, &TPanel::SetBevelOuter,
                          bvRaised);
            p.Entier("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
            p.Herite("Caption").Herite("Color").Herite("Enabled").Herite("Font");
            p.Herite("ParentColor").Herite("ParentFont");
            PublieCommun(p);
        });
    return c;
}

TClass TLabel::Classe() {
    static TClass c =
        DeclareClasse<TLabel>("TLabel", TGraphicControl::Classe(), [](TPublication<TLabel> &p) {
            p.Herite("Align");
            p.Enumeration("Alignment", NomsAlignment, &TLabel::Alignment, &TLabel::SetAlignment,
                          taLeftJustify);
            p.Booleen("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true);
            p.Herite("Caption").Herite("Color").Herite("Enabled").Herite("Font");
            // The second argument replaces the inherited default, false in TControl, with true for
            // labels. A label that follows its parent's colour therefore omits ParentColor, and
            // one with its own colour writes it as false; for a panel it is the reverse.
            p.Herite("ParentColor", 1).Herite("ParentFont");
            p.Booleen("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false);
            p.Booleen("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
            PublieCommun(p);
        });
    return c;
}

TClass TImage::Classe() {
    static TClass c =
        DeclareClasse<TImage>("TImage", TGraphicControl::Classe(), [](TPublication<TImage> &p) {
            p.Herite("Align");
            p.Booleen("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false);
            p.Booleen("Center", &TImage::Center, &TImage::SetCenter, false);
            // The text value is a path, not pixel data: writing asks the picture for its path, and
            // reading loads the file at once into the picture the image already owns.
            p.Image(
                "Picture", [](TImage *i) { return i->Picture()->Chemin(); },
                [](TImage *i, const AnsiString &chemin) { i->Picture()->LoadFromFile(chemin); });
            p.Booleen("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
            p.Booleen("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
            p.Herite("Enabled");
            PublieCommun(p);
        });
    return c;
}

TClass TSpeedButton::Classe() {
    static TClass c = DeclareClasse<TSpeedButton>(
        "TSpeedButton", TGraphicControl::Classe(), [](TPublication<TSpeedButton> &p) {
            p.Herite("Enabled");
            p.Booleen("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false);
            // Exchanges a path like Picture in TImage, but through two methods of the button
            // itself.
            p.Image("Glyph", &TSpeedButton::CheminGlyphe, &TSpeedButton::ChargeGlyphe);
            // The default is -1, so a margin of 0 is a real setting and gets written.
            p.Entier("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1);
            p.Entier("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
            PublieCommun(p);
        });
    return c;
}

// A menu item is a TComponent, not a TControl. It cannot inherit Caption, Enabled, Visible or
// OnClick, so it declares them itself, published directly.
TClass TMenuItem::Classe() {
    static TClass c =
        DeclareClasse<TMenuItem>("TMenuItem", TComponent::Classe(), [](TPublication<TMenuItem> &p) {
            p.Chaine("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
            p.Booleen("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false);
            p.Booleen("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true);
            p.Booleen("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true);
            p.Evenement("OnClick", &TMenuItem::OnClick);
        });
    return c;
}

// Only Name and Tag, inherited from TComponent, are published.
TClass TMainMenu::Classe() {
    static TClass c = DeclareClasse<TMainMenu>("TMainMenu", TComponent::Classe());
    return c;
}

TClass TForm::Classe() {
    static TClass c =
        DeclareClasse<TForm>("TForm", TWinControl::Classe(), [](TPublication<TForm> &p) {
            // La taille d'une forme s'écrit par sa zone cliente.
            p.Herite("Width").Stocke([](TForm *) { return false; });
            // The condition only stops writing; the inherited accessors remain, so a description
            // that gives Width or Height can still be read. Writing them beside ClientWidth and
            // ClientHeight would state the size twice, with the result depending on the order of
            // reading.
            p.Herite("Height").Stocke([](TForm *) { return false; });
            p.Enumeration("BorderStyle", NomsBorderStyle, &TForm::BorderStyle,
                          &TForm::SetBorderStyle, bsSizeable);
            p.Herite("Caption");
            p.Entier("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
            p.Entier("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
            p.Herite("Color").Herite("Enabled").Herite("Font");
            p.Image(
                "Icon", [](TForm *f) { return f->Icon()->Chemin(); },
                [](TForm *f, const AnsiString &chemin) { f->Icon()->LoadFromFile(chemin); });
            // Refers to a separate component, unlike Font, which is a sub-object of the form; the
            // template argument gives the type that component must have.
            p.Reference<TMainMenu>("Menu", &TForm::Menu, &TForm::SetMenu);
            p.Enumeration("Position", NomsPosition, &TForm::Position, &TForm::SetPosition,
                          poDesigned);
            // Replaces the condition set in TControl, which depends on ParentShowHint, a property
            // forms do not publish. The value itself decides: true is written, false is omitted.
            p.Herite("ShowHint").Stocke([](TForm *f) { return f->ShowHint(); });
            // The default is reversed for forms: a hidden form omits Visible and a visible one
            // writes it, whereas other controls write it only when hidden.
            p.Herite("Visible", 0);
            // Listed by hand because PublieCommun would also publish ParentShowHint and name
            // ShowHint and Visible again, which have their own rules here.
            p.Herite("OnClick").Herite("OnDblClick").Herite("OnMouseDown").Herite("OnMouseUp");
            p.Evenement("OnClose", &TForm::OnClose);
            p.Evenement("OnCreate", &TForm::OnCreate);
            p.Evenement("OnDestroy", &TForm::OnDestroy);
            p.Evenement("OnPaint", &TForm::OnPaint);
        });
    return c;
}

// Gives the application object a metaclass, but neither it nor TScreen is registered below, so
// this file does not offer them for creation by name.
TClass TApplication::Classe() {
    static TClass c = DeclareClasse<TApplication>("TApplication", TComponent::Classe());
    return c;
}

TClass TScreen::Classe() {
    static TClass c = DeclareClasse<TScreen>("TScreen", TComponent::Classe());
    return c;
}

// Makes these classes available by name to the reading of descriptions, so it must run before a
// nested TPanel or TLabel is read. The local static runs the list once, however often the function
// is called. TForm is not needed: the root already exists when a description is read into it, and
// its class is not checked. A new component class that descriptions may create has to be added to
// this list or registered elsewhere.
void EnregistreClassesStandard() {
    static const bool fait = [] {
        for (TClass c : {TPanel::Classe(), TLabel::Classe(), TImage::Classe(),
                         TSpeedButton::Classe(), TMainMenu::Classe(), TMenuItem::Classe()})
            RegisterClass(c);
        return true;
    }();
    (void)fait;
}
