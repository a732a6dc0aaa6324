// Clavier des formes : touches virtuelles, événement OnKeyDown, et la marque
// du focus, qui ne se montre que quand le clavier sert (voir TForm).
#pragma once

#include <cstdint>
#include <functional>

#include "systeme.h"

class TControl;
class TForm;

namespace plateforme {
using WORD = std::uint16_t;

// Touches virtuelles que reçoit OnKeyDown ; lettres et chiffres : leur code
// ASCII en capitale.
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
} // namespace plateforme

using TKeyEvent = std::function<void(TObject *Sender, plateforme::WORD &Key, TShiftState Shift)>;

// Vrai si la marque du focus de c est à dessiner (voir TForm::FocusMontre) ;
// c'est ce que regarde un contrôle graphique qui se peint.
bool FocusMontre(const TControl *c);

// Interne : branche le clavier sur la zone cliente d'une forme qu'on construit.
void BrancheClavier(TForm *forme);
