// Recherche alpha-bêta : le choix de la copie (le cœur est dans
// recherche.h), la variante et le tri de la racine.
#include "recherche.h"
#include "moteur.h"

#include <cstdlib>
#include <cstring>

extern const CopieRecherche COPIE_ORDINAIRE;
#if defined(TAVILO_X86)
extern const CopieRecherche COPIE_POPCNT, COPIE_AVX512;
#endif

namespace {

struct Candidat {
    const CopieRecherche *copie;
    bool (*disponible)();
};

// De la plus rapide à la plus simple ; gain de chacune sur la suivante
// (temps processeur de la signature, 7 tours alternés sur un même cœur,
// médiane des rapports par tour) : avx512 +31 % sur popcnt, popcnt +41 % sur
// ordinaire. Une copie avx2 (coups légaux quatre directions à la fois) ne
// gagnait rien sur popcnt (0,86) : retirée ; ces coups légaux servent à la
// copie avx512.
const Candidat COPIES[] = {
#if defined(TAVILO_X86)
    {&COPIE_AVX512,
     [] {
         return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
                __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512vpopcntdq") &&
                __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                __builtin_cpu_supports("popcnt");
     }},
    {&COPIE_POPCNT, [] { return static_cast<bool>(__builtin_cpu_supports("popcnt")); }},
#endif
    {&COPIE_ORDINAIRE, [] { return true; }},
};

} // namespace

const CopieRecherche *copie_recherche(const char *nom) {
    static const CopieRecherche *choisie = [] {
#if defined(TAVILO_X86)
        __builtin_cpu_init();
#endif
        for (const Candidat &c : COPIES)
            if (c.disponible()) return c.copie;
        return &COPIE_ORDINAIRE;
    }();
    if (nom == nullptr) return choisie;
    for (const Candidat &c : COPIES)
        if (std::strcmp(c.copie->nom, nom) == 0 && c.disponible()) return c.copie;
    return nullptr;
}

int32_t TMoteur::cherche(int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                         int32_t passe) {
    return (copie ? copie : copie_recherche())
        ->cherche(*this, ply, prof, alpha, beta, couleur, passe);
}

void TMoteur::maj_variante(int32_t p, int32_t i) {
    ::maj_variante(*this, p, coups[p][i]);
}

int TMoteur::compare_coups(const void *a, const void *b) {
    return static_cast<const Coup *>(b)->valeur - static_cast<const Coup *>(a)->valeur;
}

// Tri par insertion, stable : les coups de même score gardent leur ordre.
// Le qsort de la bibliothèque C les rangeait chacun à sa façon (la glibc
// 2.36 de façon stable, celle de Windows non), et la recherche changeait
// d'un système à l'autre ; au plus 50 coups, une fois par itération.
void TMoteur::trie_racine() {
    for (int32_t i = 1; i < nb_coups_racine; ++i) {
        const Coup c = coups_racine[i];
        int32_t j = i;
        for (; j > 0 && compare_coups(&coups_racine[j - 1], &c) > 0; --j)
            coups_racine[j] = coups_racine[j - 1];
        coups_racine[j] = c;
    }
}
