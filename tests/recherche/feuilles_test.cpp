// Les formes de l'évaluation dérivées pour la recherche contre l'évaluation
// du moteur (evalue, après joue_coup), pour chaque nombre de cases vides :
// la note d'une feuille sans y jouer le coup, une à une et huit à la fois
// (copie AVX-512 ; sans elle, ce second test le dit et passe son tour), la
// position d'après et l'évaluation d'un nœud.
#include "modele.h"
#include "outils_test.h"
#include "recherche.h"

#include <array>
#include <random>
#include <utility>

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

// Trois positions pour chaque nombre de cases vides (60 à 1), où le camp au
// trait a des coups, tirées d'une graine fixe : pour chacune, examine(g,
// trait, ordre, nb) reçoit le moteur posé et ses nb coups légaux (des bits).
// Rend le nombre de positions vues par nombre de cases vides.
template <typename Examen> std::array<int, 60> pour_chaque_position(TMoteur &m, Examen examine) {
    std::mt19937 rng(20261217);
    std::array<int, 60> vues{};
    for (int vides = 60; vides >= 1; --vides) {
        for (int essai = 0; vues[vides - 1] < 3 && essai < 400; ++essai) {
            int trait = 0;
            const modele::Grille g = modele::partie_au_hasard(rng, 60 - vides, &trait);
            outils::pose(m, g.texte(), trait);
            const Position v = position(m, trait);
            const uint64_t legaux = bits::mobilite(v.P, v.O);
            if (64 - v.nc - v.no != vides || legaux == 0) continue;
            ++vues[vides - 1];
            uint8_t ordre[64];
            bits::rangs(legaux, ordre);
            examine(g, trait, ordre, bits::compte(legaux));
            if (::testing::Test::HasFatalFailure()) return vues;
        }
    }
    return vues;
}

#if defined(TAVILO_NOTES_PAR_HUIT)
// La note que le moteur donne après avoir joué le coup b (des bits), et le
// nombre de pions retournés ; le moteur revient à la position d'avant.
std::pair<int32_t, int32_t> apres_le_coup(TMoteur &m, int trait, int b) {
    m.sauve_bilan(1);
    const int32_t retournes = m.joue_coup(1, bits::T.case_de[b], trait);
    const int32_t note = m.evalue(trait);
    m.annule_coup(1);
    return {note, retournes};
}
#endif

void chaque_nombre_de_vides_vu(const std::array<int, 60> &vues) {
    for (int k = 0; k < 60; ++k)
        EXPECT_GT(vues[k], 0) << "aucune position à " << k + 1 << " cases vides";
}

TEST(Feuilles, CommeEvalueApresLeCoupPourChaqueNombreDeCasesVides) {
    auto m = outils::nouveau_moteur();
    const auto vues = pour_chaque_position(
        *m, [&](const modele::Grille &g, int trait, const uint8_t *ordre, int nb) {
            const Position v = position(*m, trait);
            ASSERT_EQ(R::evalue(v), m->evalue(trait)) << g.texte();
            for (int i = 0; i < nb; ++i) {
                const int b = ordre[i];
                const uint64_t f = bits::retournes(b, v.P, v.O);
                int32_t n = 0;
                const int32_t note = R::note_feuille(v, b, f, &n);
                const Position apres = R::apres(v, b, f);
                const std::string ou = g.texte() + " " + nom_case[bits::T.case_de[b]];
                m->sauve_bilan(1);
                const int32_t retournes = m->joue_coup(1, bits::T.case_de[b], trait);
                const int32_t attendue = m->evalue(trait);
                ASSERT_EQ(note, attendue) << ou;
                ASSERT_EQ(n, retournes) << ou;
                ASSERT_TRUE(memes(apres, position(*m, 3 - trait))) << ou;
                m->annule_coup(1);
            }
        });
    chaque_nombre_de_vides_vu(vues);
}

// Les mêmes feuilles notées huit à la fois, comme la copie AVX-512 les note.
TEST(Feuilles, HuitALaFoisCommeUneAUne) {
#if defined(TAVILO_NOTES_PAR_HUIT)
    if (copie_recherche("avx512") == nullptr) GTEST_SKIP() << "pas d'AVX-512 sur ce processeur";
    auto m = outils::nouveau_moteur();
    const auto vues = pour_chaque_position(
        *m, [&](const modele::Grille &g, int trait, const uint8_t *ordre, int nb) {
            int32_t notes[64], n[64];
            notes_par_huit(*m, trait, ordre, nb, notes, n);
            for (int i = 0; i < nb; ++i) {
                const auto [attendue, retournes] = apres_le_coup(*m, trait, ordre[i]);
                const std::string ou = g.texte() + " " + nom_case[bits::T.case_de[ordre[i]]];
                ASSERT_EQ(notes[i], attendue) << ou;
                ASSERT_EQ(n[i], retournes) << ou;
            }
        });
    chaque_nombre_de_vides_vu(vues);
#else
    GTEST_SKIP() << "copie avx512 absente de cette construction (portable, ou compilateur sans "
                    "ses options)";
#endif
}

} // namespace
