#include "Lbrelief.h"

const TNomsValeurs NomsRelief{{{"relief", relief}, {"creux", creux}}};

namespace {

constexpr const char *TexteDeDepart = "LabelRelief";
constexpr TColor RefletDeDepart = clWhite;
constexpr TColor OmbreDeDepart = clGray;

// La police d'une étiquette neuve. Une police neuve n'a pas de style : celui-ci
// devient donc exactement gras italique.
void DonnePoliceDeDepart(TFont *police) {
    police->SetName("Arial");
    police->SetSize(12);
    police->SetStyle(police->Style() << fsBold << fsItalic);
    police->SetColor(clSilver);
}

bool MemePolice(const TFont *a, const TFont *b) {
    return a->Name() == b->Name() && a->Height() == b->Height() && a->Style() == b->Style() &&
           a->Color() == b->Color() && a->Charset() == b->Charset();
}

// Une police égale à celle d'une étiquette neuve n'a pas à être écrite : la
// lecture la retrouve en créant l'étiquette.
bool PoliceModifiee(TLabelRelief *etiquette) {
    TFont depart;
    DonnePoliceDeDepart(&depart);
    return !MemePolice(etiquette->get_fonte(), &depart);
}

} // namespace

TClass TLabelRelief::Classe() {
    // Chaque défaut déclaré est la valeur que donne le constructeur : l'écriture
    // omet exactement ce qu'une étiquette neuve a déjà (un noir écrit revient noir).
    static TClass c = DeclareClasse<TLabelRelief>(
        "TLabelRelief", TGraphicControl::Classe(), [](TPublication<TLabelRelief> &p) {
            p.Chaine("prtexte", &TLabelRelief::ftexte, &TLabelRelief::set_texte)
                .DefautChaine(TexteDeDepart);
            // La police part d'Arial gras italique argent et non d'une police
            // neuve : écrite en entier dès qu'elle diffère de celle de départ.
            p.Objet("prfonte", &TLabelRelief::get_fonte).Stocke(&PoliceModifiee).Complet();
            p.Enumeration("prrelief", NomsRelief, &TLabelRelief::frelief,
                          &TLabelRelief::set_enfonce, relief);
            p.Couleur("prcolor_haut", &TLabelRelief::fcolor_haut, &TLabelRelief::set_prcolor_haut,
                      RefletDeDepart);
            p.Couleur("prcolor_bas", &TLabelRelief::fcolor_bas, &TLabelRelief::set_prcolor_bas,
                      OmbreDeDepart);
            p.Herite("OnClick");
            p.Herite("OnDblClick");
        });
    return c;
}

TLabelRelief::TLabelRelief(TComponent *AOwner) : TGraphicControl(AOwner) {
    // Opaque : le parent ne peint pas sous l'étiquette et Refresh dessine
    // par-dessus ce qui est déjà là. Le nom donné ne devient pas le texte.
    SetControlStyle(ControlStyle() << csFramed << csOpaque >> csAcceptsControls >> csSetCaption);
    SetWidth(120);
    SetHeight(16);
    ftexte = TexteDeDepart;
    DonnePoliceDeDepart(Canvas()->Font());
    fcolor_haut = RefletDeDepart;
    fcolor_bas = OmbreDeDepart;
}

TLabelRelief::~TLabelRelief() = default;

void TLabelRelief::set_texte(const AnsiString texte) {
    ftexte = texte;
    Refresh();
}

AnsiString TLabelRelief::get_texte() const {
    return ftexte;
}

void TLabelRelief::set_enfonce(EnumRelief style) {
    if (style == frelief) return;
    frelief = style;
    Refresh();
}

EnumRelief TLabelRelief::get_enfonce() const {
    return frelief;
}

void TLabelRelief::set_fonte(TFont *fonte) {
    Canvas()->Font()->Assign(fonte);
    Refresh();
}

TFont *TLabelRelief::get_fonte() {
    return Canvas()->Font();
}

void TLabelRelief::set_prcolor_haut(TColor couleur) {
    fcolor_haut = couleur;
    Refresh();
}

void TLabelRelief::set_prcolor_bas(TColor couleur) {
    fcolor_bas = couleur;
    Refresh();
}

// Cinq fois le texte : deux copies décalées en haut à gauche, deux en bas à
// droite, puis le texte lui-même en (1, 1). En creux, la copie en (2, 1)
// reste de la couleur d'ombre : le reflet ne borde que le bas à droite.
void TLabelRelief::Paint() {
    const bool enRelief = frelief == relief;
    const TColor premiere = enRelief ? fcolor_haut : fcolor_bas;
    const TColor seconde = enRelief ? fcolor_bas : fcolor_haut;
    TCanvas *canevas = Canvas();
    TFont *police = canevas->Font();
    const TColor couleurTexte = police->Color();

    // Obtenir le contexte sélectionne la brosse pleine, qui remet le fond en
    // opaque : le mode transparent se pose donc après. Les changements de
    // couleur qui suivent ne resélectionnent que la police.
    SetBkMode(canevas->Handle(), TRANSPARENT);

    police->SetColor(premiere);
    canevas->TextOut(0, 0, ftexte);
    canevas->TextOut(0, 1, ftexte);
    police->SetColor(seconde);
    canevas->TextOut(2, 2, ftexte);
    if (!enRelief) police->SetColor(premiere);
    canevas->TextOut(2, 1, ftexte);
    police->SetColor(couleurTexte);
    canevas->TextOut(1, 1, ftexte);
}

namespace Lbrelief {
void Register() {
    RegisterComponents("PR", {TLabelRelief::Classe()});
}
} // namespace Lbrelief
