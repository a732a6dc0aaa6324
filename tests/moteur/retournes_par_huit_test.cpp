// Les retournés de huit coups à la fois, ceux de la copie AVX-512 de la
// recherche, contre le modèle, sur des positions au hasard et pour toutes les
// cases. Sans AVX-512 sur la machine, le test est sauté.
#include "bits.h"
#include "modele.h"
#include "moteur.h"

#include <gtest/gtest.h>

#include <random>

// Dans retournes_par_huit.cpp, compilé pour AVX-512 comme la copie de la
// recherche : les retournés de P posé sur chacun des huit bits de cases.
void retournes_par_huit(uint64_t P, uint64_t O, const int cases[8], uint64_t sortie[8]);

namespace {

using modele::Grille;

// La copie avx512 de la recherche n'est offerte que si le processeur a tout
// ce qu'elle demande : les mêmes jeux d'instructions que ce test.
bool avx512_ici() {
    return copie_recherche("avx512") != nullptr;
}

TEST(RetournesParHuit, CommeLeModele) {
    if (!avx512_ici()) GTEST_SKIP() << "pas d'AVX-512 sur ce processeur";
    std::mt19937 rng(20261216);
    int non_vides = 0;
    for (int essai = 0; essai < 600; ++essai) {
        const Grille g = essai % 2 == 0
                             ? modele::remplissage_aleatoire(
                                   rng, std::uniform_real_distribution<double>(0, 1)(rng))
                             : modele::partie_aleatoire(rng, static_cast<int>(rng() % 61), nullptr);
        for (int c : {modele::NOIR_M, modele::BLANC_M}) {
            uint64_t P = 0, O = 0;
            for (int l = 0; l < 8; ++l)
                for (int col = 0; col < 8; ++col) {
                    if (g.g[l][col] == c) P |= bits::un(8 * l + col);
                    if (g.g[l][col] == 3 - c) O |= bits::un(8 * l + col);
                }
            // Les 64 cases en huit lots de huit voies, pris dans le désordre
            // pour que chaque voie voie des cases de partout.
            int cases[64];
            for (int q = 0; q < 64; ++q)
                cases[q] = (q * 37 + essai) % 64;
            for (int lot = 0; lot < 8; ++lot) {
                uint64_t calcules[8];
                retournes_par_huit(P, O, cases + 8 * lot, calcules);
                for (int k = 0; k < 8; ++k) {
                    const int q = cases[8 * lot + k];
                    uint64_t attendus = 0;
                    for (int s : g.retournes(q / 8, q % 8, c))
                        attendus |= bits::un(bits::bit_de_case(s));
                    ASSERT_EQ(calcules[k], attendus)
                        << "case " << q << ", couleur " << c << ", position " << g.texte();
                    non_vides += attendus != 0;
                }
            }
        }
    }
    EXPECT_GT(non_vides, 5000); // des suites dans toutes les directions
}

} // namespace
