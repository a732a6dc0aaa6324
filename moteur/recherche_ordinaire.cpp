// La copie de la recherche pour tout processeur : comptes de bits sans
// instruction dédiée.
#include "recherche.h"

namespace {
struct Ordinaire {
    static int compte(uint64_t x) { return bits::compte(x); }
    static uint64_t mobilite(uint64_t P, uint64_t O) { return bits::mobilite(P, O); }
    static void rangs(uint64_t x, uint8_t *ordre) { bits::rangs(x, ordre); }
    static constexpr bool PAR_HUIT = false;
};
} // namespace

extern const CopieRecherche COPIE_ORDINAIRE{"ordinaire", Recherche<Ordinaire>::cherche};
