// Tables fixes du plateau : directions, noms des cases (les poids sont dans
// moteur.h).
#include "moteur.h"

const int32_t directions[8] = {+1, -1, +9, -9, +8, -8, +10, -10};

// clang-format off
const char *const nom_case[82] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", nullptr,
    "A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2", nullptr,
    "A3", "B3", "C3", "D3", "E3", "F3", "G3", "H3", nullptr,
    "A4", "B4", "C4", "D4", "E4", "F4", "G4", "H4", nullptr,
    "A5", "B5", "C5", "D5", "E5", "F5", "G5", "H5", nullptr,
    "A6", "B6", "C6", "D6", "E6", "F6", "G6", "H6", nullptr,
    "A7", "B7", "C7", "D7", "E7", "F7", "G7", "H7", nullptr,
    "A8", "B8", "C8", "D8", "E8", "F8", "G8", "H8",
    "Ps",
};
// clang-format on
