// Tests longs de la recherche (étiquette CTest « lent ») : la signature et
// une comparaison plus large avec le modèle.
#include "differentiel.h"
#include "outils_test.h"
#include "reference.h"
#include "signature.h"

namespace {

// Le total des nœuds de la signature : il change dès que la recherche change
// (ordre des coups, élagage, coups meurtriers, tri de la racine).
TEST(Signature, TotalDesNoeuds) {
    auto m = outils::nouveau_moteur();
    uint64_t total = 0;
    for (const CasSignature &c : CAS_SIGNATURE) {
        uint8_t trait = 0;
        ASSERT_EQ(m->pose_position(c.position, c.camp, &trait), "");
        m->noeuds = 0;
        m->niveau = 0;
        m->reflechit(trait, c.prof);
        total += m->noeuds;
    }
    EXPECT_EQ(total, 53063985u);
}

// Les positions de la signature à leur pleine profondeur, la copie choisie
// contre la recherche de référence, champ par champ.
TEST(Signature, CommeLaReference) {
    auto a = outils::nouveau_moteur(), b = outils::nouveau_moteur();
    for (const CasSignature &c : CAS_SIGNATURE)
        EXPECT_TRUE(reference::compare(*a, *b, copie_recherche(), c.position, c.camp, c.prof));
}

TEST(DifferentielLarge, ProfondeursUnACinq) {
    differentiel::profondeurs(20000, 150, 5);
}

TEST(DifferentielLarge, FinsDePartie) {
    differentiel::fins(30000, 150);
}

} // namespace
