#include "systeme.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <chrono>
#include <thread>

#include "forme.h"
#include "graphique.h"

AnsiString IntToStr(long long valeur) {
    return std::to_string(valeur);
}

Exception::Exception(const AnsiString &message) : std::runtime_error(message) {}

// ---------------------------------------------------------------- couleurs

namespace {

struct CouleurNommee {
    const char *nom;
    TColor valeur;
};

const CouleurNommee kCouleurs[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clNone", clNone},
    {"clDefault", clDefault},
};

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

AnsiString NomCouleur(TColor couleur) {
    for (const auto &c : kCouleurs)
        if (c.valeur == couleur) return c.nom;
    return {};
}

bool CouleurDepuisNom(const AnsiString &nom, TColor &couleur) {
    for (const auto &c : kCouleurs)
        if (nom == c.nom) {
            couleur = c.valeur;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- curseurs

namespace {
const std::pair<const char *, TCursor> kCurseurs[] = {
    {"crDefault", crDefault},     {"crNone", crNone},   {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam}, {"crSizeAll", crSizeAll},
    {"crHourGlass", crHourGlass}, {"crNo", crNo},       {"crAppStart", crAppStart},
    {"crHandPoint", crHandPoint},
};
}

AnsiString NomCurseur(TCursor curseur) {
    for (const auto &c : kCurseurs)
        if (c.second == curseur) return c.first;
    return {};
}

bool CurseurDepuisNom(const AnsiString &nom, TCursor &curseur) {
    for (const auto &c : kCurseurs)
        if (nom == c.first) {
            curseur = c.second;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- temps

DWORD GetTickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<DWORD>(ms.count());
}

void Sleep(DWORD millisecondes) {
    std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

// ---------------------------------------------------------------- dessin

int SetBkMode(HDC hdc, int mode) {
    if (!hdc) return 0;
    return hdc->SetBkMode(mode);
}

// ---------------------------------------------------------------- boîtes, shell

namespace {
TCrochetBoite &CrochetBoite() {
    static TCrochetBoite c;
    return c;
}
TCrochetOuverture &CrochetOuverture() {
    static TCrochetOuverture c;
    return c;
}
} // namespace

TCrochetBoite DefinitCrochetBoite(TCrochetBoite crochet) {
    TCrochetBoite ancien = std::move(CrochetBoite());
    CrochetBoite() = std::move(crochet);
    return ancien;
}

TCrochetOuverture DefinitCrochetOuverture(TCrochetOuverture crochet) {
    TCrochetOuverture ancien = std::move(CrochetOuverture());
    CrochetOuverture() = std::move(crochet);
    return ancien;
}

// Boîte modale commune à ShowMessage et ShowException.
void MontreBoite(TSorteBoite sorte, const AnsiString &texte) {
    const AnsiString titre = Application ? Application->Title() : AnsiString();
    if (TCrochetBoite crochet = CrochetBoite()) {
        crochet(sorte, titre, texte);
        return;
    }
    QMessageBox boite(sorte == TSorteBoite::Erreur ? QMessageBox::Critical : QMessageBox::NoIcon,
                      QString::fromStdString(titre), QString::fromStdString(texte),
                      QMessageBox::Ok);
    boite.exec();
}

void ShowMessage(const AnsiString &texte) {
    MontreBoite(TSorteBoite::Information, texte);
}

HINSTANCE ShellExecuteA(HWND, LPCSTR verbe, LPCSTR fichier, LPCSTR, LPCSTR, int) {
    const AnsiString v = verbe ? verbe : "open";
    const AnsiString f = fichier ? fichier : "";
    bool ok = false;
    if (TCrochetOuverture crochet = CrochetOuverture()) {
        ok = crochet(v, f);
    } else if (v == "open" && !f.empty()) {
        ok = QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(f)));
    }
    // Comme sous Windows : plus de 32 en cas de succès, 2 (fichier introuvable) sinon.
    return ok ? 42 : 2;
}
