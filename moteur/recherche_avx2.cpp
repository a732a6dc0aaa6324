// La copie de la recherche compilée pour AVX2 (options dans CMakeLists.txt) :
// coups légaux quatre directions à la fois.
#include "bits_avx2.h"
#include "recherche.h"

namespace {
struct Avx2 {
    static int compte(uint64_t x) { return __builtin_popcountll(x); }
    static uint64_t mobilite(uint64_t P, uint64_t O) { return bits_avx2::mobilite(P, O); }
    static constexpr bool PAR_HUIT = false;
};
} // namespace

extern const CopieRecherche COPIE_AVX2{"avx2", Recherche<Avx2>::cherche};
