// Tests longs de la recherche (étiquette CTest « lent ») : la signature et
// une comparaison plus large avec le modèle.
#include "differentiel.h"
#include "empreinte.h"
#include "outils_test.h"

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

// L'état après chaque itération, sur les positions de la signature puis dans
// des parties de l'ordinateur contre lui-même à profondeurs fixes, pour chaque
// copie de la recherche que le processeur peut faire tourner. Les valeurs
// sont celles de la recherche qui jouait chaque coup sur terrain : la recherche
// rapide doit laisser exactement la même chose.
TEST(Signature, EtatLaisseParLaRecherche) {
    for (const char *copie : {"avx512", "avx2", "popcnt", "ordinaire"}) {
        if (!impose_copie_recherche(copie)) continue; // pas sur ce processeur
        SCOPED_TRACE(copie);
        auto m = outils::nouveau_moteur();
        Empreinte e(*m);
        m->affichage = &e;
        recherches::signature(*m, e, 0);
        EXPECT_EQ(e.valeur(), 0x8db522f10a816b97ULL);
        for (int prof = 1; prof <= 6; ++prof)
            recherches::partie(*m, e, prof, 3);
        EXPECT_EQ(e.valeur(), 0x218b25a25946c957ULL);
    }
    impose_copie_recherche(nullptr);
}

TEST(DifferentielLarge, ProfondeursUnACinq) {
    differentiel::profondeurs(20000, 150, 5);
}

TEST(DifferentielLarge, FinsDePartie) {
    differentiel::fins(30000, 150);
}

} // namespace
