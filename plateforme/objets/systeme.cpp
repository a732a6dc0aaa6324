/*
 * Gives the other sources names for colours and cursors, plus number, translation, exception and
 * time helpers. Colours and cursors each have one table, scanned from the top in both directions,
 * so a name that is written can be read back to the same value. A failed search is reported by an
 * empty string or by false, not by an exception. GetTickCount and Sleep first consult a shared
 * hook and fall back to the real clock when their function is not set.
 */
#include "systeme.h"

#include "flux_interne.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>
#include <utility>

AnsiString IntToStr(long long valeur) {
    return std::to_string(valeur);
}

// Qt takes the source text as UTF-8 and toStdString gives UTF-8 back, so accents survive the round
// trip.
AnsiString Traduit(const char *contexte, const char *texte, const char *precision) {
    return QCoreApplication::translate(contexte, texte, precision).toStdString();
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

} // namespace

// Compares the stored number, not the colour seen on screen: 0xFF000008 gives "clWindowText" even
// if the palette draws it black.
AnsiString NomCouleur(TColor couleur) {
    for (const auto &c : kCouleurs)
        if (c.valeur == couleur) return c.nom;
    return {};
}

// The match is exact, case included, and couleur keeps its previous value when the name is not
// found.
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

// An empty result means a number outside the table: -22 gives "crSizeAll", -5 gives nothing.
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

namespace {
// A local static is built on first use, so a hook can be set even during the initialisation of
// other globals.
TCrochetHorloge &CrochetHorloge() {
    static TCrochetHorloge c;
    return c;
}
} // namespace

// Replaces both functions together: a hook that holds only millisecondes puts the real Sleep back.
TCrochetHorloge DefinitCrochetHorloge(TCrochetHorloge crochet) {
    return std::exchange(CrochetHorloge(), std::move(crochet));
}

namespace plateforme {

DWORD GetTickCount() {
    if (const auto &millisecondes = CrochetHorloge().millisecondes) return millisecondes();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits, so the count wraps after about 49.7 days. Unsigned DWORD subtraction
    // still gives short delays across the wrap: from 4294967290 to 5 is 11 ms.
    return static_cast<DWORD>(ms.count());
}

void Sleep(DWORD millisecondes) {
    if (const auto &dort = CrochetHorloge().dort) return dort(millisecondes);
    std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

} // namespace plateforme
