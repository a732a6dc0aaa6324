// Les copies de la recherche (ordinaire, popcnt, avx2, avx512) font le même
// travail : même état laissé dans le moteur, itération par itération. Version
// courte de Signature.EtatLaisseParLaRecherche, pour les constructions
// instrumentées.
#include "empreinte.h"
#include "outils_test.h"

#include <string>
#include <vector>

namespace {

// Empreinte des recherches de la signature, trois demi-coups moins profondes,
// puis d'une partie de l'ordinateur contre lui-même à profondeur 4.
uint64_t empreinte_des_recherches() {
    auto m = outils::nouveau_moteur();
    Empreinte e(*m);
    m->affichage = &e;
    recherches::signature(*m, e, 3);
    recherches::partie(*m, e, 4, 1);
    return e.valeur();
}

TEST(Copies, LaissentLeMemeEtat) {
    ASSERT_TRUE(impose_copie_recherche("ordinaire")); // toujours là
    const uint64_t reference = empreinte_des_recherches();
    std::vector<std::string> essayees;
    for (const char *copie : {"popcnt", "avx2", "avx512"}) {
        if (!impose_copie_recherche(copie)) continue;
        essayees.push_back(copie);
        EXPECT_EQ(empreinte_des_recherches(), reference) << copie;
    }
    EXPECT_FALSE(impose_copie_recherche("inconnue"));
    impose_copie_recherche(nullptr);
    // La copie par défaut est la plus rapide que le processeur a.
    if (!essayees.empty()) {
        EXPECT_EQ(copie_recherche(), essayees.back());
    }
}

} // namespace
