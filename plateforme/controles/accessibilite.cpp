// Interfaces d'accessibilité de Qt pour les formes et leurs contrôles.
//
// Les widgets (fenêtre, zones clientes) ont des interfaces que Qt tient et
// libère avec eux. Les contrôles graphiques, la grille et ses cases n'ont pas
// d'objet Qt : leurs interfaces sont inscrites auprès de Qt (qui leur donne un
// identifiant et les libère à sa fin) et rangées ici, d'où elles sont retirées
// quand leur contrôle ou leur forme disparaît.
#include "accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <climits>
#include <map>
#include <vector>

#include "clavier.h"
#include "controles.h"
#include "interne.h"

namespace {

// ---------------------------------------------------------------- recherche

// Les contrôles vivants de l'application se trouvent en partant de ses
// formes ; un pointeur qu'on n'y trouve plus est celui d'un contrôle parti.
template <class F> bool ParcourtControles(const TWinControl *w, F &&f) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl *c = w->Controls(i);
        if (c->ComponentState().Contains(csDestroying)) continue;
        if (f(c)) return true;
        if (auto *enfant = dynamic_cast<const TWinControl *>(c);
            enfant && ParcourtControles(enfant, f))
            return true;
    }
    return false;
}

bool FormeVivante(const TForm *f) {
    return ParcourtFormes([f](TForm *forme) { return forme == f; });
}

bool ControleVivant(const TControl *c) {
    return ParcourtFormes([c](TForm *forme) {
        return ParcourtControles(forme, [c](TControl *x) { return x == c; });
    });
}

TWinControl *ControleDeWidget(const QObject *o) {
    TWinControl *trouve = nullptr;
    ParcourtFormes([&](TForm *forme) {
        if (forme->Widget() == o) trouve = forme;
        return trouve || ParcourtControles(forme, [&](TControl *c) {
                   auto *w = dynamic_cast<TWinControl *>(c);
                   if (w && w->Widget() == o) trouve = w;
                   return trouve != nullptr;
               });
    });
    return trouve;
}

bool EstFenetreDeForme(const QObject *o) {
    return ParcourtFormes([o](TForm *forme) { return forme->Fenetre() == o; });
}

QRect RectangleEcran(const TWinControl *parent, const TRect &r) {
    if (!parent) return {};
    const QPoint coin = parent->Widget()->mapToGlobal(QPoint(r.Left, r.Top));
    return QRect(coin, QSize(r.Width(), r.Height()));
}

// Texte lu d'une légende : sans les « & » des lettres soulignées.
QString SansMnemonique(const AnsiString &texte) {
    QString t = QString::fromStdString(texte);
    QString lu;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&') && i + 1 < t.size()) ++i;
        lu += t[i];
    }
    return lu;
}

// Lancée depuis la boucle des messages : une action d'un lecteur d'écran
// arrive pendant le traitement de sa requête, qui doit répondre sans
// attendre la boîte qu'un clic peut ouvrir. Pendant un travail à part, elle
// attend avec les entrées du joueur.
void Differe(std::function<void()> action) {
    PosteAction(std::move(action));
}

// ---------------------------------------------------------------- registre

using Cle = std::pair<const void *, int>;
constexpr int GRAPHIQUE = -1, GRILLE = -2; // sinon : numéro de la case
std::map<Cle, QAccessibleInterface *> gInterfaces;
std::map<const TControl *, AnsiString> gDescriptions;

template <class T, class... A> QAccessibleInterface *Interface(const Cle &cle, A &&...args) {
    auto it = gInterfaces.find(cle);
    if (it != gInterfaces.end()) return it->second;
    QAccessibleInterface *i = new T(std::forward<A>(args)...);
    gInterfaces[cle] = i;
    QAccessible::registerAccessibleInterface(i);
    return i;
}

QAccessibleInterface *InterfaceDe(TControl *c);
QAccessibleInterface *InterfaceGrille(TForm *f);
QAccessibleInterface *InterfaceCase(TForm *f, int n);

// Ce qu'un contrôle fenêtré montre aux lecteurs : la grille d'abord (forme),
// puis ses contrôles visibles dans l'ordre.
std::vector<QAccessibleInterface *> Enfants(TWinControl *w) {
    std::vector<QAccessibleInterface *> v;
    if (auto *f = dynamic_cast<TForm *>(w); f && AccesForme::Grille(f))
        v.push_back(InterfaceGrille(f));
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl *c = w->Controls(i);
        if (!c->Visible() || c->ComponentState().Contains(csDestroying)) continue;
        if (QAccessibleInterface *e = InterfaceDe(c)) v.push_back(e);
    }
    return v;
}

int IndiceDans(const std::vector<QAccessibleInterface *> &v, const QAccessibleInterface *e) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == e) return static_cast<int>(i);
    return -1;
}

// Ce qui a le focus dans une forme dont la zone cliente l'a : le contrôle
// actif, sinon la case courante de la grille, sinon la zone elle-même.
QAccessibleInterface *InterfaceFocus(TForm *f) {
    if (TControl *c = f->ActiveControl()) return InterfaceDe(c);
    if (const TGrilleAccessible *g = AccesForme::Grille(f)) {
        int l = 0, c = 0;
        if (g->caseCourante && g->caseCourante(l, c)) return InterfaceCase(f, l * g->colonnes + c);
        return InterfaceGrille(f);
    }
    return QAccessible::queryAccessibleInterface(f->Widget());
}

bool FormeAFocus(const TForm *f) {
    return AccesForme::ZoneAFocus(f);
}

// ---------------------------------------------------------------- interfaces

// Base des interfaces sans objet Qt : un parent, pas d'enfants.
class SansObjet : public QAccessibleInterface {
  public:
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        QAccessibleInterface *p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
};

// Zone cliente d'un contrôle fenêtré : ses enfants sont aussi ses contrôles
// graphiques et, pour une forme, sa grille.
class AccessibleZone : public QAccessibleWidget {
  public:
    AccessibleZone(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override {
        TWinControl *c = ControleDeWidget(widget());
        return c ? static_cast<int>(Enfants(c).size()) : 0;
    }
    QAccessibleInterface *child(int i) const override {
        TWinControl *c = ControleDeWidget(widget());
        if (!c) return nullptr;
        const auto v = Enfants(c);
        return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *e) const override {
        TWinControl *c = ControleDeWidget(widget());
        return c ? IndiceDans(Enfants(c), e) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        TWinControl *c = ControleDeWidget(widget());
        if (!c) return nullptr;
        const auto v = Enfants(c);
        // Le dernier d'abord : c'est lui qui est dessiné par-dessus.
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            if ((*it)->rect().contains(x, y)) return *it;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override {
        auto *f = dynamic_cast<TForm *>(ControleDeWidget(widget()));
        if (f && FormeAFocus(f)) return InterfaceFocus(f);
        return QAccessibleWidget::focusChild();
    }
};

// Contrôle graphique : étiquette, image, bouton.
class AccessibleGraphique : public SansObjet, public QAccessibleActionInterface {
  public:
    explicit AccessibleGraphique(TControl *c) : c_(c) {}
    ~AccessibleGraphique() override { gInterfaces.erase({c_, GRAPHIQUE}); }

    bool isValid() const override { return ControleVivant(c_); }
    QAccessibleInterface *parent() const override {
        if (!isValid() || !c_->Parent()) return nullptr;
        return QAccessible::queryAccessibleInterface(c_->Parent()->Widget());
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name)
            return SansMnemonique(c_->Caption().empty() ? c_->Hint() : c_->Caption());
        if (t == QAccessible::Description) {
            auto it = gDescriptions.find(c_);
            return it == gDescriptions.end() ? QString() : QString::fromStdString(it->second);
        }
        return {};
    }
    QRect rect() const override {
        return isValid() ? RectangleEcran(c_->Parent(), c_->BoundsRect()) : QRect();
    }
    QAccessible::Role role() const override {
        if (!isValid()) return QAccessible::NoRole;
        if (dynamic_cast<TSpeedButton *>(c_)) return QAccessible::Button;
        if (dynamic_cast<TLabel *>(c_))
            return Cliquable() ? QAccessible::Link : QAccessible::StaticText;
        if (dynamic_cast<TImage *>(c_)) return QAccessible::Graphic;
        return QAccessible::Client;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.disabled = !c_->Enabled();
        s.focusable = c_->TabStop();
        const TForm *f = FormeDe(c_);
        s.focused = f && f->ActiveControl() == c_ && FormeAFocus(f);
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface && isValid() && Cliquable())
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        return isValid() && Cliquable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override {
        if (action != pressAction() || !isValid() || !Cliquable()) return;
        TControl *c = c_;
        // Le clic de la souris : rien sur un contrôle caché ou inactif.
        Differe([c] {
            if (ControleVivant(c) && c->Visible() && c->Enabled()) c->Click();
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

  private:
    bool Cliquable() const { return dynamic_cast<TSpeedButton *>(c_) || c_->OnClick; }
    TControl *c_;
};

// Grille d'une forme, vue comme un tableau de cases.
class AccessibleGrille : public SansObjet, public QAccessibleTableInterface {
  public:
    explicit AccessibleGrille(TForm *f) : f_(f) {
        for (int i = 0; i < NbCases(); ++i)
            noms_.push_back(NomCase(i));
    }
    ~AccessibleGrille() override { gInterfaces.erase({f_, GRILLE}); }

    const TGrilleAccessible &G() const { return *AccesForme::Grille(f_); }
    int NbCases() const { return G().lignes * G().colonnes; }
    QString NomCase(int n) const {
        return G().nomCase ? QString::fromStdString(G().nomCase(n / G().colonnes, n % G().colonnes))
                           : QString();
    }
    // Les cases dont le nom a changé depuis la dernière fois.
    std::vector<int> CasesChangees() {
        std::vector<int> changees;
        for (int n = 0; n < NbCases() && n < static_cast<int>(noms_.size()); ++n) {
            QString nom = NomCase(n);
            if (nom == noms_[n]) continue;
            noms_[n] = std::move(nom);
            changees.push_back(n);
        }
        return changees;
    }

    bool isValid() const override { return FormeVivante(f_) && AccesForme::Grille(f_); }
    QAccessibleInterface *parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(f_->Widget()) : nullptr;
    }
    QAccessibleInterface *child(int i) const override {
        return isValid() && i >= 0 && i < NbCases() ? InterfaceCase(f_, i) : nullptr;
    }
    int childCount() const override { return isValid() ? NbCases() : 0; }
    int indexOfChild(const QAccessibleInterface *e) const override {
        for (int i = 0; i < childCount(); ++i)
            if (InterfaceCase(f_, i) == e) return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        if (!isValid()) return nullptr;
        const QRect r = rect();
        if (!r.contains(x, y)) return nullptr;
        const int c = (x - r.left()) * G().colonnes / r.width();
        const int l = (y - r.top()) * G().lignes / r.height();
        return InterfaceCase(f_, l * G().colonnes + c);
    }
    QAccessibleInterface *focusChild() const override {
        return isValid() && FormeAFocus(f_) && !f_->ActiveControl() ? InterfaceFocus(f_) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? QString::fromStdString(G().nom) : QString();
    }
    QRect rect() const override { return isValid() ? RectangleEcran(f_, G().zone) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this)
                                                : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int ligne, int colonne) const override {
        if (!isValid() || ligne < 0 || colonne < 0 || ligne >= G().lignes ||
            colonne >= G().colonnes)
            return nullptr;
        return InterfaceCase(f_, ligne * G().colonnes + colonne);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return isValid() ? G().colonnes : 0; }
    int rowCount() const override { return isValid() ? G().lignes : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

  private:
    TForm *f_;
    std::vector<QString> noms_; // ceux que les lecteurs ont appris
};

// Case de la grille : nommée par la forme, cliquée par l'action « appuyer ».
class AccessibleCase : public SansObjet,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
  public:
    AccessibleCase(TForm *f, int n) : f_(f), n_(n) {}
    ~AccessibleCase() override { gInterfaces.erase({f_, n_}); }

    const TGrilleAccessible &G() const { return *AccesForme::Grille(f_); }
    int Ligne() const { return n_ / G().colonnes; }
    int Colonne() const { return n_ % G().colonnes; }

    bool isValid() const override {
        return FormeVivante(f_) && AccesForme::Grille(f_) && n_ < G().lignes * G().colonnes;
    }
    QAccessibleInterface *parent() const override {
        return isValid() ? InterfaceGrille(f_) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name || !G().nomCase) return {};
        return QString::fromStdString(G().nomCase(Ligne(), Colonne()));
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const TRect &z = G().zone;
        const int l = z.Width() / G().colonnes, h = z.Height() / G().lignes;
        const int x = z.Left + Colonne() * l, y = z.Top + Ligne() * h;
        return RectangleEcran(f_, Rect(x, y, x + l, y + h));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.focusable = true;
        int l = 0, c = 0;
        s.focused = FormeAFocus(f_) && !f_->ActiveControl() && G().caseCourante &&
                    G().caseCourante(l, c) && l == Ligne() && c == Colonne();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? Colonne() : -1; }
    int rowIndex() const override { return isValid() ? Ligne() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override {
        return isValid() && G().activeCase ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override {
        if (action != pressAction() || !isValid() || !G().activeCase) return;
        TForm *f = f_;
        const int l = Ligne(), c = Colonne();
        Differe([f, l, c] {
            if (FormeVivante(f) && AccesForme::Grille(f) && AccesForme::Grille(f)->activeCase)
                AccesForme::Grille(f)->activeCase(l, c);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

  private:
    TForm *f_;
    int n_;
};

QAccessibleInterface *InterfaceDe(TControl *c) {
    if (auto *w = dynamic_cast<TWinControl *>(c))
        return QAccessible::queryAccessibleInterface(w->Widget());
    return Interface<AccessibleGraphique>({c, GRAPHIQUE}, c);
}

QAccessibleInterface *InterfaceGrille(TForm *f) {
    return Interface<AccessibleGrille>({f, GRILLE}, f);
}

QAccessibleInterface *InterfaceCase(TForm *f, int n) {
    return Interface<AccessibleCase>({f, n}, f, n);
}

// Les widgets des formes ; les autres gardent l'interface que Qt leur donne.
QAccessibleInterface *Fabrique(const QString &cle, QObject *objet) {
    if (cle != QLatin1String("QWidget") || !objet || !objet->isWidgetType()) return nullptr;
    auto *w = static_cast<QWidget *>(objet);
    if (EstFenetreDeForme(w)) return new QAccessibleWidget(w, QAccessible::Window);
    if (TWinControl *c = ControleDeWidget(w))
        return new AccessibleZone(w, dynamic_cast<TForm *>(c) ? QAccessible::Client
                                                              : QAccessible::Pane);
    return nullptr;
}

void Envoie(QAccessibleInterface *i, QAccessible::Event type) {
    if (!i) return;
    QAccessibleEvent e(i, type);
    QAccessible::updateAccessibility(&e);
}

} // namespace

void InstalleAccessibilite() {
    QAccessible::installFactory(Fabrique);
}

void OublieAccessible(const void *objet) {
    gDescriptions.erase(static_cast<const TControl *>(objet));
    std::vector<QAccessibleInterface *> parties;
    for (auto it = gInterfaces.lower_bound({objet, INT_MIN});
         it != gInterfaces.end() && it->first.first == objet; ++it)
        parties.push_back(it->second);
    // Chaque interface se retire du registre en partant.
    for (QAccessibleInterface *i : parties)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

void DefinitDescriptionAccessible(TControl *controle, const AnsiString &description) {
    gDescriptions[controle] = description;
}

void GrilleAccessibleChangee(TForm *forme) {
    if (!QAccessible::isActive()) return;
    // Sans interface, aucun lecteur n'a encore lu la grille : rien à lui dire.
    auto it = gInterfaces.find({forme, GRILLE});
    if (it == gInterfaces.end()) return;
    for (int n : static_cast<AccessibleGrille *>(it->second)->CasesChangees())
        Envoie(InterfaceCase(forme, n), QAccessible::NameChanged);
}

void FocusAccessibleChange(TForm *forme) {
    if (!QAccessible::isActive() || !FormeAFocus(forme)) return;
    Envoie(InterfaceFocus(forme), QAccessible::Focus);
}

void TexteAccessibleChange(TControl *controle) {
    if (!QAccessible::isActive() || dynamic_cast<TWinControl *>(controle)) return;
    // Rien à dire d'un contrôle qu'on ne voit pas (ou pas encore).
    TWinControl *p = controle->Parent();
    if (!controle->Visible() || !p || !p->Widget()->isVisible()) return;
    if (!ControleVivant(controle)) return;
    Envoie(InterfaceDe(controle), QAccessible::NameChanged);
}

void TForm::DefinitGrilleAccessible(const TGrilleAccessible &grille) {
    OublieAccessible(this);
    grille_ = std::make_unique<TGrilleAccessible>(grille);
}
