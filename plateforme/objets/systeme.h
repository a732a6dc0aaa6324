// Types de base de la couche plateforme : chaînes, exceptions, ensembles,
// couleurs et curseurs par leur nom, géométrie, événements, types entiers de
// Win32 et temps (GetTickCount, Sleep, horloge remplaçable).
#pragma once

// windows.h ferait de PostMessage, TRANSPARENT, OPAQUE, WM_USER, TextOut…
// des macros qui réécriraient les noms de la couche, et ses GetTickCount,
// Sleep, DWORD… rendraient ambigus ceux que vcl.h met en vue : ni la couche
// ni la fenêtre ne l'incluent, et le seul appel à Windows
// (controles/ouverture_windows.cpp) n'inclut rien de la couche.
#if defined(_WINDOWS_) || defined(_INC_WINDOWS)
#error "windows.h et la couche plateforme ne vont pas dans le même fichier"
#endif

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

class TObject;

// Chaînes en UTF-8 (les légendes contiennent des accents).
using AnsiString = std::string;

AnsiString IntToStr(long long valeur);

// Texte traduit par les traducteurs installés dans l'application (le texte
// lui-même sans traduction). lupdate le lit comme QCoreApplication::translate
// (option -tr-function-alias translate+=Traduit).
AnsiString Traduit(const char *contexte, const char *texte, const char *precision = nullptr);

// Exception de la plateforme : tout ce que la couche signale passe par elle.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const AnsiString &message);
    AnsiString Message() const { return what(); }
};

// ---------------------------------------------------------------- ensembles
// Ensemble d'éléments d'une énumération (valeurs 0 à 63), à la manière de
// Set<> : s << a ajoute, s >> a retire, Contains teste.
template <class E> class Set {
  public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> elements) {
        for (E e : elements)
            bits_ |= bit(e);
    }
    constexpr Set operator<<(E e) const {
        Set s(*this);
        s.bits_ |= bit(e);
        return s;
    }
    constexpr Set operator>>(E e) const {
        Set s(*this);
        s.bits_ &= ~bit(e);
        return s;
    }
    Set &operator<<=(E e) {
        bits_ |= bit(e);
        return *this;
    }
    Set &operator>>=(E e) {
        bits_ &= ~bit(e);
        return *this;
    }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr Set operator+(Set o) const { return FromBits(bits_ | o.bits_); }
    constexpr Set operator*(Set o) const { return FromBits(bits_ & o.bits_); }
    constexpr Set operator-(Set o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr bool operator==(Set o) const { return bits_ == o.bits_; }
    constexpr bool operator!=(Set o) const { return bits_ != o.bits_; }
    constexpr std::uint64_t Bits() const { return bits_; }
    static constexpr Set FromBits(std::uint64_t b) {
        Set s;
        s.bits_ = b;
        return s;
    }

  private:
    static constexpr std::uint64_t bit(E e) { return std::uint64_t(1) << static_cast<int>(e); }
    std::uint64_t bits_ = 0;
};

// ---------------------------------------------------------------- couleurs
// TColor : 0x00BBGGRR comme sous Windows ; les couleurs système (octet de
// poids fort 0xFF) se résolvent par la palette Qt au moment du dessin.
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clScrollBar = std::int32_t(0xFF000000),
    clBackground = std::int32_t(0xFF000001),
    clActiveCaption = std::int32_t(0xFF000002),
    clMenu = std::int32_t(0xFF000004),
    clWindow = std::int32_t(0xFF000005),
    clWindowFrame = std::int32_t(0xFF000006),
    clMenuText = std::int32_t(0xFF000007),
    clWindowText = std::int32_t(0xFF000008),
    clCaptionText = std::int32_t(0xFF000009),
    clHighlight = std::int32_t(0xFF00000D),
    clHighlightText = std::int32_t(0xFF00000E),
    clBtnFace = std::int32_t(0xFF00000F),
    clBtnShadow = std::int32_t(0xFF000010),
    clGrayText = std::int32_t(0xFF000011),
    clBtnText = std::int32_t(0xFF000012),
    clBtnHighlight = std::int32_t(0xFF000014),
    cl3DDkShadow = std::int32_t(0xFF000015),
    cl3DLight = std::int32_t(0xFF000016),
    clInfoText = std::int32_t(0xFF000017),
    clInfoBk = std::int32_t(0xFF000018),
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

// Nom d'une couleur nommée (« clBtnFace ») ou chaîne vide ; et l'inverse.
AnsiString NomCouleur(TColor couleur);

// ---------------------------------------------------------------- géométrie
struct TPoint {
    int x = 0;
    int y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
inline TPoint Point(int x, int y) {
    return TPoint{x, y};
}

// ---------------------------------------------------------------- souris, clavier
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateElement>;

// Curseurs (valeurs de la VCL) ; Screen->SetCursor et TControl::SetCursor.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;

// ---------------------------------------------------------------- événements
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TMouseEvent =
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Lie une méthode à son objet : OnClick = Methode(this, &TForm1::Clic).
template <class C, class R, class... A>
std::function<R(A...)> Methode(C *objet, R (C::*methode)(A...)) {
    return [objet, methode](A... args) -> R { return (objet->*methode)(args...); };
}

// ---------------------------------------------------------------- types de Win32
// Dans l'espace de noms de la couche : Qt et Windows déclarent les leurs au
// niveau global (sous Windows, Qt déclare HWND, HDC, HINSTANCE et MSG dans
// qwindowdefs_win.h). Le code de la fenêtre les reçoit par vcl.h ; hors de
// l'espace de noms, la couche écrit ces poignées qualifiées (plateforme::HDC).
namespace plateforme {
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using DWORD = std::uint32_t;
using BOOL = int;
using LPCSTR = const char *;

// ---------------------------------------------------------------- temps
DWORD GetTickCount(); // millisecondes, sur 32 bits (repasse par 0)
void Sleep(DWORD millisecondes);
} // namespace plateforme

// Horloge de GetTickCount et Sleep. Tant qu'une fonction est posée, elle
// remplace l'horloge réelle (les tests avancent ainsi le temps sans
// l'attendre). Rend le crochet précédent ; un crochet vide rétablit l'horloge réelle.
struct TCrochetHorloge {
    std::function<std::uint32_t()> millisecondes; // ce que rend GetTickCount
    std::function<void(std::uint32_t)> dort;      // ce que fait Sleep
};
TCrochetHorloge DefinitCrochetHorloge(TCrochetHorloge crochet);
