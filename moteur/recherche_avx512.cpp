// La copie de la recherche compilée pour AVX-512 (options dans
// CMakeLists.txt) : les feuilles d'un nœud notées huit à la fois, les coups
// légaux quatre directions à la fois, la liste des coups en une instruction.
#include "feuilles_avx512.h"
#include "recherche.h"

namespace {
struct Avx512 {
    static int compte(uint64_t x) { return __builtin_popcountll(x); }
    static uint64_t mobilite(uint64_t P, uint64_t O) { return feuilles_avx512::mobilite(P, O); }
    static void rangs(uint64_t x, uint8_t *ordre) { feuilles_avx512::rangs(x, ordre); }
    static constexpr bool PAR_HUIT = true;
    static Suite suivantes(const Position &v, const uint8_t *ordre, int32_t nb, int32_t meilleur,
                           int32_t beta) {
        return feuilles_avx512::suivantes(v, ordre, nb, meilleur, beta);
    }
};
} // namespace

extern const CopieRecherche COPIE_AVX512{"avx512", Recherche<Avx512>::cherche};
