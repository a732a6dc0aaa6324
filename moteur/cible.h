// Régions de code compilées pour plus de jeux d'instructions que le reste du
// programme, qui ne s'exécutent que si le processeur les a (choix à
// l'exécution). GCC y pousse ses options de cible ; Clang pose la cible en
// attribut sur chaque fonction de la région.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define TAVILO_CIBLES 1

// Ce qu'il faut pour les copies AVX-512 (recherche et tests).
#define TAVILO_JEU_AVX512                                                                          \
    "popcnt,bmi,bmi2,avx2,avx512f,avx512vl,avx512bw,avx512dq,avx512cd,avx512vpopcntdq,"            \
    "avx512vbmi,avx512vbmi2"

#define TAVILO_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#include <immintrin.h> // ses fonctions portent déjà chacune leur cible
#define TAVILO_CIBLE_DEBUT(jeu)                                                                    \
    TAVILO_PRAGMA(clang attribute push(__attribute__((target(jeu))), apply_to = function))
#define TAVILO_CIBLE_FIN TAVILO_PRAGMA(clang attribute pop)
#define TAVILO_AVX512_DEBUT TAVILO_CIBLE_DEBUT(TAVILO_JEU_AVX512)
#define TAVILO_AVX512_FIN TAVILO_CIBLE_FIN
#else
#define TAVILO_CIBLE_DEBUT(jeu) TAVILO_PRAGMA(GCC push_options) TAVILO_PRAGMA(GCC target(jeu))
#define TAVILO_CIBLE_FIN TAVILO_PRAGMA(GCC pop_options)
// GCC 12 voit à tort des valeurs non initialisées dans ses propres
// intrinsèques AVX-512 masquées (_mm512_undefined_epi32).
#define TAVILO_AVX512_DEBUT                                                                        \
    TAVILO_CIBLE_DEBUT(TAVILO_JEU_AVX512)                                                          \
    TAVILO_PRAGMA(GCC diagnostic push)                                                             \
    TAVILO_PRAGMA(GCC diagnostic ignored "-Wmaybe-uninitialized")                                  \
    TAVILO_PRAGMA(GCC diagnostic ignored "-Wuninitialized")
#define TAVILO_AVX512_FIN TAVILO_PRAGMA(GCC diagnostic pop) TAVILO_CIBLE_FIN
#endif
#endif
