// La recherche rapide, chaque copie que ce processeur fait tourner, laisse
// exactement ce que laisse la recherche de référence (reference.cpp) :
// score, variante, coups_racine, tueurs, nœuds, plateau rendu.
#include "modele.h"
#include "outils_test.h"
#include "reference.h"
#include "signature.h"

#include <random>

namespace {

std::vector<const CopieRecherche *> copies() {
    std::vector<const CopieRecherche *> v;
    for (const char *nom : {"ordinaire", "popcnt", "avx512"})
        if (const CopieRecherche *c = copie_recherche(nom)) v.push_back(c);
    return v;
}

TEST(Reference, ChaqueCopieEstDisponibleOuAbsente) {
    ASSERT_NE(copie_recherche("ordinaire"), nullptr); // partout
    EXPECT_EQ(copie_recherche("inconnue"), nullptr);
    // La copie choisie est la dernière offerte, la plus rapide.
    EXPECT_EQ(copie_recherche(), copies().back());
}

// Les positions de la signature, quatre demi-coups moins profondes.
TEST(Reference, PositionsDeLaSignature) {
    auto a = outils::nouveau_moteur(), b = outils::nouveau_moteur();
    for (const CopieRecherche *copie : copies())
        for (const CasSignature &c : CAS_SIGNATURE)
            EXPECT_TRUE(reference::compare(*a, *b, copie, c.position, c.camp, c.prof - 4));
}

// Des positions de toutes les étapes de parties au hasard, passes et fins
// de partie comprises.
TEST(Reference, PositionsAuHasard) {
    auto a = outils::nouveau_moteur(), b = outils::nouveau_moteur();
    for (const CopieRecherche *copie : copies()) {
        for (int k = 0; k < 122; ++k) {
            std::mt19937 rng(4000 + k);
            int trait = 0;
            const modele::Grille p = modele::partie_au_hasard(rng, k % 61, &trait);
            ASSERT_TRUE(reference::compare(*a, *b, copie, p.texte(), outils::camp(trait),
                                           k % 61 > 50 ? 12 : 6));
        }
    }
}

} // namespace
