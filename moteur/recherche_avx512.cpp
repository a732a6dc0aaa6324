// La copie de la recherche compilée pour AVX-512 (options dans
// CMakeLists.txt) : les feuilles d'un nœud notées huit à la fois.
#include "bits_avx2.h"
#include "feuilles_avx512.h"
#include "recherche.h"

namespace {
struct Avx512 {
    static int compte(uint64_t x) { return __builtin_popcountll(x); }
    static uint64_t mobilite(uint64_t P, uint64_t O) { return bits_avx2::mobilite(P, O); }
    static constexpr int LOT = 8;
    static void notes(const Position &v, const uint8_t *b, int32_t lot, int32_t *n,
                      int32_t *retournes) {
        feuilles_avx512::notes(v, b, lot, n, retournes);
    }
};
} // namespace

extern const CopieRecherche COPIE_AVX512{"avx512", Recherche<Avx512>::cherche};
