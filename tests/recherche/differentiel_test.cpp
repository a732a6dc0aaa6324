// Score de la racine contre le négamax du modèle : la part rapide.
#include "differentiel.h"
#include "outils_test.h"

namespace {

using outils::Etat;

// Positions de toutes les étapes, profondeurs 1 à 4.
TEST(Differentiel, ProfondeursUnAQuatre) {
    differentiel::profondeurs(1000, 150, 4);
}

// Jusqu'au bout de la partie avec au plus 10 cases vides.
TEST(Differentiel, FinsDePartie) {
    differentiel::fins(5000, 40);
}

// Près de la limite des tables : au demi-coup 30 le nœud est une feuille.
TEST(Differentiel, LimiteDesDemiCoups) {
    auto m = outils::nouveau_moteur();
    int limite_atteinte = 0;
    for (int k = 0; k < 45; ++k) {
        std::mt19937 rng(9000 + k);
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, 10 + k % 45, &trait);
        const int ply = 27 + k % 3;
        const int prof = 4;
        SCOPED_TRACE(p.texte());
        outils::pose(*m, p.texte(), trait);
        outils::prepare_recherche(*m);
        const Etat avant(*m);
        const int score = m->cherche(ply, prof, -30000, 30000, static_cast<uint8_t>(trait), 0);
        ASSERT_EQ(score, modele::negamax(p, ply, prof, trait, false));
        ASSERT_TRUE(Etat(*m) == avant);
        if (modele::negamax(p, 1, prof, trait, false) != score) ++limite_atteinte;
    }
    // Le test ne vaut que si la limite change vraiment des scores.
    EXPECT_GT(limite_atteinte, 15);
}

} // namespace
