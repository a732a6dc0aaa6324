// La copie de la recherche compilée avec l'instruction popcnt (options dans
// CMakeLists.txt) : la frontière, les poids et l'évaluation des feuilles sont
// des comptes de bits.
#include "recherche.h"

namespace {
struct Popcnt {
    static int compte(uint64_t x) { return __builtin_popcountll(x); }
    static uint64_t mobilite(uint64_t P, uint64_t O) { return bits::mobilite(P, O); }
    static void rangs(uint64_t x, uint8_t *ordre) { bits::rangs(x, ordre); }
    static constexpr bool PAR_HUIT = false;
};
} // namespace

extern const CopieRecherche COPIE_POPCNT{"popcnt", Recherche<Popcnt>::cherche};
