// Les formes de l'évaluation dérivées pour la recherche contre l'évaluation
// du moteur (evalue, après joue_coup), pour chaque nombre de cases vides :
// la note d'une feuille sans y jouer le coup, une à une et huit à la fois
// (copie AVX-512), la position d'après et l'évaluation d'un nœud.
#include "modele.h"
#include "outils_test.h"
#include "recherche.h"

#include <random>

#if defined(TAVILO_NOTES_PAR_HUIT)
// Dans notes_par_huit.cpp, compilé pour AVX-512 comme la copie de la
// recherche : les notes et les retournés des nb coups d'ordre (des bits), de
// la position du moteur vue de couleur, par lots de huit.
void notes_par_huit(const TMoteur &m, int couleur, const uint8_t *ordre, int nb, int32_t *notes,
                    int32_t *n);
#endif

namespace {

// Les notes une à une, comme la copie ordinaire (note_feuille, apres et
// evalue ne demandent que compte).
struct Simple {
    static int compte(uint64_t x) { return bits::compte(x); }
};
using R = Recherche<Simple>;

::testing::AssertionResult memes(const Position &a, const Position &b) {
    const int32_t sa[6] = {a.fc, a.fo, a.nc, a.no, a.pc, a.po};
    const int32_t sb[6] = {b.fc, b.fo, b.nc, b.no, b.pc, b.po};
    if (a.P != b.P || a.O != b.O) return ::testing::AssertionFailure() << "pions";
    for (int k = 0; k < 4; ++k)
        if (a.vides[k] != b.vides[k]) return ::testing::AssertionFailure() << "vides, plan " << k;
    for (int k = 0; k < 6; ++k)
        if (sa[k] != sb[k])
            return ::testing::AssertionFailure()
                   << "statistique " << k << " (fc fo nc no pc po) : " << sa[k] << " au lieu de "
                   << sb[k];
    return ::testing::AssertionSuccess();
}

TEST(Feuilles, CommeEvalueApresLeCoupPourChaqueNombreDeCasesVides) {
    bool par_huit = false;
#if defined(TAVILO_NOTES_PAR_HUIT)
    par_huit = copie_recherche("avx512") != nullptr; // sinon, pas d'AVX-512 sur ce processeur
#endif
    auto m = outils::nouveau_moteur();
    std::mt19937 rng(20261217);
    int feuilles[60] = {}; // par nombre de cases vides de la feuille
    for (int vides = 60; vides >= 1; --vides) {
        // Trois positions à vides cases vides où le camp au trait a des coups.
        for (int essai = 0, trouvees = 0; trouvees < 3 && essai < 400; ++essai) {
            int trait = 0;
            const modele::Grille g = modele::partie_au_hasard(rng, 60 - vides, &trait);
            outils::pose(*m, g.texte(), trait);
            const Position v = position(*m, trait);
            const uint64_t legaux = bits::mobilite(v.P, v.O);
            if (64 - v.nc - v.no != vides || legaux == 0) continue;
            ++trouvees;
            ASSERT_EQ(R::evalue(v), m->evalue(trait)) << g.texte();
            uint8_t ordre[64];
            bits::rangs(legaux, ordre);
            const int nb = bits::compte(legaux);
            int32_t notes8[64], n8[64];
#if defined(TAVILO_NOTES_PAR_HUIT)
            if (par_huit) notes_par_huit(*m, trait, ordre, nb, notes8, n8);
#endif
            for (int i = 0; i < nb; ++i) {
                const int b = ordre[i];
                const uint64_t f = bits::retournes(b, v.P, v.O);
                int32_t n = 0;
                const int32_t note = R::note_feuille(v, b, f, &n);
                const Position apres = R::apres(v, b, f);
                m->sauve_bilan(1);
                const int32_t retournes = m->joue_coup(1, bits::T.case_de[b], trait);
                const int32_t attendue = m->evalue(trait);
                const std::string ou = g.texte() + " " + nom_case[bits::T.case_de[b]];
                ASSERT_EQ(note, attendue) << ou;
                ASSERT_EQ(n, retournes) << ou;
                if (par_huit) {
                    ASSERT_EQ(notes8[i], attendue) << "huit à la fois, " << ou;
                    ASSERT_EQ(n8[i], retournes) << "huit à la fois, " << ou;
                }
                ASSERT_TRUE(memes(apres, position(*m, 3 - trait))) << ou;
                m->annule_coup(1);
                ++feuilles[vides - 1];
            }
        }
    }
    for (int k = 0; k < 60; ++k)
        EXPECT_GT(feuilles[k], 0) << "aucune feuille à " << k << " cases vides";
}

} // namespace
