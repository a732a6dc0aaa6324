/*
 * Implements a form as a Qt window holding a menu bar above a fixed-size client widget, plus the
 * property table that lets a text description fill it in. The constructor builds the window, bar
 * and client widget before setting a size, because sizing, showing and menu rebuilding all work on
 * them. A close request from the window system is turned into Close(), which runs OnClose, hides
 * the form and, for the main form, informs Application. Destruction announces itself first, then
 * drops menu and children, and takes the client widget out before freeing the window.
 */
#include "forme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "accessibilite.h"
#include "clavier.h"

namespace {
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
} // namespace

// Fenêtre de premier niveau d'une forme : barre de menus puis zone cliente.
class TFenetreForme : public QWidget {
  public:
    explicit TFenetreForme(TForm *f) : f_(f) {}
    // Cuts the link before the window is freed: a later closeEvent then takes Qt's default path
    // instead of calling a form that is being destroyed.
    void Detache() { f_ = nullptr; }

  protected:
    void closeEvent(QCloseEvent *e) override {
        if (f_) {
            // Refusing the event keeps Qt from hiding the window by itself; Close() does it, so
            // Visible and the window stay in step.
            e->ignore();
            f_->FermetureDemandee();
            return;
        }
        QWidget::closeEvent(e);
    }

  private:
    TForm *f_;
};

QWidget *TForm::Fenetre() const {
    return fenetre_.get();
}

TClass TForm::Classe() {
    static TClass c =
        DeclareClasse<TForm>("TForm", TWinControl::Classe(), [](TPublication<TForm> &p) {
            // La taille d'une forme s'écrit par sa zone cliente.
            p.Herite("Width").Stocke([](TForm *) { return false; });
            p.Herite("Height").Stocke([](TForm *) { return false; });
            p.Enumeration("BorderStyle", NomsBorderStyle, &TForm::BorderStyle,
                          &TForm::SetBorderStyle, bsSizeable);
            p.Herite("Caption");
            p.Entier("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
            p.Entier("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
            p.Herite("Color").Herite("Enabled").Herite("Font");
            // Published as a file path: reading gives the path, writing loads the file.
            p.Image(
                "Icon", [](TForm *f) { return f->Icon()->Chemin(); },
                [](TForm *f, const AnsiString &chemin) { f->Icon()->LoadFromFile(chemin); });
            p.Reference<TMainMenu>("Menu", &TForm::Menu, &TForm::SetMenu);
            p.Enumeration("Position", NomsPosition, &TForm::Position, &TForm::SetPosition,
                          poDesigned);
            p.Herite("ShowHint").Stocke([](TForm *f) { return f->ShowHint(); });
            p.Herite("Visible", 0);
            p.Herite("OnClick").Herite("OnDblClick").Herite("OnMouseDown").Herite("OnMouseUp");
            p.Evenement("OnClose", &TForm::OnClose);
            p.Evenement("OnCreate", &TForm::OnCreate);
            p.Evenement("OnDestroy", &TForm::OnDestroy);
            p.Evenement("OnPaint", &TForm::OnPaint);
        });
    return c;
}

TForm::TForm(TComponent *AOwner) : TWinControl(AOwner), icon_(std::make_unique<TIcon>()) {
    // Qt requires a QApplication before the first QWidget, so this must precede the creation of
    // fenetre_. With Application null, the caller must already have created one.
    if (Application && !ComponentState().Contains(csDestroying)) Application->Initialize();
    SetParentFont(false);
    // Qualified on purpose: TForm::SetVisible would use fenetre_, which is still null here.
    TControl::SetVisible(false);
    fenetre_ = std::make_unique<TFenetreForme>(this);
    QWidget *fenetre = fenetre_.get();
    // Disposition et barre : à la fenêtre (parent Qt), qui les libère.
    auto *disposition = new QVBoxLayout(fenetre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    // Ties the window to the layout's size hint, so it follows the size SetBounds fixes on the
    // client widget, plus the bar when shown. The user cannot resize it, whatever the BorderStyle.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    barre_ = new QMenuBar(fenetre);
    barre_->setNativeMenuBar(false);
    barre_->hide();
    disposition->setMenuBar(barre_);
    QWidget *client = Widget();
    client->setParent(fenetre);
    disposition->addWidget(client);
    // setParent hides a widget, so it must be shown again; it appears only once the window does.
    client->show();
    clavier_ = BrancheClavier(this);
    icon_->OnChange = [this](TObject *) {
        const QIcon icone(QPixmap::fromImage(icon_->Image()));
        fenetre_->setWindowIcon(icone);
        if (Application && Application->MainForm() == this) QApplication::setWindowIcon(icone);
    };
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // Runs OnDestroy while menu, children and window still exist. If it was already called, this
    // call does nothing.
    BeforeDestruction();
    MarqueDestruction();
    OublieAccessible(this);
    if (menu_) {
        menu_->AttacheForme(nullptr);
        menu_ = nullptr;
    }
    // Les enfants d'abord : leurs widgets sont dans la fenêtre.
    DetruitEnfants();
    fenetre_->Detache();
    // A Qt parent deletes its children, so the client widget, which TWinControl manages, has to
    // leave before reset().
    Widget()->setParent(nullptr);
    // The bar dies with the window; a null pointer makes ReconstruitMenu return at once.
    barre_ = nullptr;
    fenetre_.reset();
}

void TForm::SetBorderStyle(TFormBorderStyle b) {
    borderStyle_ = b;
    // Read before setWindowFlags, which hides the window; without the show() below, changing the
    // style of a visible form would make it vanish.
    const bool visible = fenetre_->isVisible();
    Qt::WindowFlags drapeaux = Qt::Window;
    if (b == bsToolWindow || b == bsSizeToolWin || b == bsDialog)
        drapeaux |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    else if (b == bsNone)
        drapeaux |= Qt::FramelessWindowHint;
    fenetre_->setWindowFlags(drapeaux);
    if (visible) fenetre_->show();
}

void TForm::SetMenu(TMainMenu *m) {
    if (m == menu_) return;
    if (menu_) menu_->AttacheForme(nullptr);
    menu_ = m;
    if (menu_) menu_->AttacheForme(this);
    ReconstruitMenu();
}

// Empties the bar and refills it from the root's direct items, in order. No menu, or a menu
// without items, leaves the bar hidden.
void TForm::ReconstruitMenu() {
    if (!barre_) return;
    barre_->clear();
    if (!menu_) {
        barre_->hide();
        return;
    }
    TMenuItem *racine = menu_->Items();
    for (int i = 0; i < racine->Count(); ++i) {
        TMenuItem *item = racine->Items(i);
        // Un élément de la barre sans sous-éléments reste une action simple.
        if (item->Count() > 0 && !item->SousMenu()) {
            // Sous-menu créé à l'ajout du premier sous-élément ; rien à faire ici.
        }
        barre_->addAction(item->Action());
    }
    barre_->setVisible(racine->Count() > 0);
}

void TForm::SetClientWidth(int w) {
    SetBounds(Left(), Top(), w, Height());
}
void TForm::SetClientHeight(int h) {
    SetBounds(Left(), Top(), Width(), h);
}

// Largeur et hauteur d'une forme : celles de la zone cliente (le cadre
// appartient au gestionnaire de fenêtres). Left et Top ne servent qu'en poDesigned.
void TForm::SetBounds(int gauche, int haut, int largeur, int hauteur) {
    TWinControl::SetBounds(gauche, haut, largeur, hauteur);
    // Uses the size kept by the base class rather than the arguments, so widget and properties
    // agree.
    Widget()->setFixedSize(Width(), Height());
}

void TForm::SetVisible(bool v) {
    TControl::SetVisible(v);
    if (!v) {
        fenetre_->hide();
        return;
    }
    fenetre_->setWindowTitle(QString::fromStdString(Caption()));
    fenetre_->adjustSize();
    // Placement happens on the first showing only, so a window the user has moved keeps its place
    // when hidden and shown again.
    if (!dejaMontree_) {
        dejaMontree_ = true;
        if (position_ == poScreenCenter || position_ == poMainFormCenter) {
            if (QScreen *ecran = QGuiApplication::primaryScreen()) {
                const QRect dispo = ecran->availableGeometry();
                const QSize taille = fenetre_->sizeHint();
                // With an available area of 1920 × 1040 at (0, 0), center() is (959, 519); a 320 ×
                // 260 window goes to (799, 389).
                fenetre_->move(dispo.center() - QPoint(taille.width() / 2, taille.height() / 2));
            }
        } else if (position_ == poDesigned) {
            fenetre_->move(Left(), Top());
        }
    }
    InvalideZone(QRect(0, 0, Width(), Height()));
    fenetre_->show();
    // Les touches vont à la zone cliente, même dans une fenêtre qui n'est pas
    // (encore) active.
    if (!fenetre_->focusWidget()) Widget()->setFocus();
}

void TForm::Close() {
    if (OnClose) {
        // Calls a copy, as for the other events here: a handler that reassigns OnClose would
        // otherwise destroy the function while it runs.
        TNotifyEvent e = OnClose;
        AppelGestionnaire([&] { e(this); });
    }
    SetVisible(false);
    if (Application && Application->MainForm() == this) Application->FormePrincipaleFermee();
}

void TForm::FermetureDemandee() {
    Close();
}

void TForm::ChargeDescription(const AnsiString &cheminRessource) {
    ChargeDescriptionTexte(LitRessource(cheminRessource));
}

void TForm::ChargeDescriptionTexte(const AnsiString &texte) {
    // Virtual call: during construction it reaches the derived override only from the derived
    // constructor's body. From TForm's own constructor it would find the empty version and no
    // fields.
    TChampsForme champs;
    DeclareChamps(champs);
    LitDescription(this, texte, champs);
}

// Separate from the constructor because OnCreate may be set by the description that the derived
// constructor reads.
void TForm::AfterConstruction() {
    if (OnCreate) {
        TNotifyEvent e = OnCreate;
        AppelGestionnaire([&] { e(this); });
    }
}

void TForm::BeforeDestruction() {
    if (detruiteAnnoncee_) return;
    // Set before the handler runs, so a nested call cannot launch OnDestroy twice.
    detruiteAnnoncee_ = true;
    if (fenetre_) fenetre_->hide();
    if (OnDestroy) {
        TNotifyEvent e = OnDestroy;
        AppelGestionnaire([&] { e(this); });
    }
}

void TForm::Paint() {
    if (OnPaint) {
        TNotifyEvent e = OnPaint;
        AppelGestionnaire([&] { e(this); });
    }
}

void TForm::ChangementTexte() {
    if (fenetre_) fenetre_->setWindowTitle(QString::fromStdString(Caption()));
}

void TForm::Notification(TComponent *composant, bool insertion) {
    TWinControl::Notification(composant, insertion);
    // Goes through SetMenu so that the bar is emptied too, not just the pointer cleared.
    if (!insertion && composant == menu_) SetMenu(nullptr);
    if (!insertion && composant == activeControl_) activeControl_ = nullptr;
    if (!insertion && composant == marque_) {
        marque_ = nullptr;
        marqueMontree_ = false;
    }
}
