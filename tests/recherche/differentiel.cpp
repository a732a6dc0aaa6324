// Le score de la racine comparé à un négamax simple et indépendant : la
// fenêtre pleine de la racine rend la valeur exacte, tout écart est une faute.
#include "differentiel.h"

#include "outils_test.h"

#include <algorithm>

namespace differentiel {

namespace {

using outils::Etat;

// Rejoue la ligne de la racine dans le modèle : chaque coup doit y être légal,
// un passe seulement quand le camp n'a aucun coup.
::testing::AssertionResult ligne_legale(const TMoteur &m, modele::Grille p, int coul) {
    for (int q = 1; q <= PROF_MAX && m.variante[1][q].ncase != 0; ++q) {
        const int s = m.variante[1][q].ncase;
        const auto liste = p.coups(coul);
        if (s == PASSE) {
            if (!liste.empty()) return ::testing::AssertionFailure() << "passe au demi-coup " << q;
        } else {
            bool trouve = false;
            for (const auto &coup : liste)
                trouve = trouve || coup.first == s;
            if (!trouve)
                return ::testing::AssertionFailure()
                       << "coup illégal " << nom_case[s] << " au demi-coup " << q;
            p.joue(s, coul);
        }
        coul = 3 - coul;
    }
    return ::testing::AssertionSuccess();
}

// Valeur, dans le modèle, du premier coup de la ligne : c'est celle de la racine.
int valeur_premier_coup(const TMoteur &m, modele::Grille p, int coul, int prof) {
    const int s = m.variante[1][1].ncase;
    if (s == PASSE) return -modele::negamax(p, 2, prof, 3 - coul, true);
    p.joue(s, coul);
    return -modele::negamax(p, 2, prof - 1, 3 - coul, false);
}

} // namespace

void compare(TMoteur &m, const modele::Grille &p, int trait, int prof_max) {
    SCOPED_TRACE(p.texte() + (trait == modele::NOIR_M ? " X" : " O"));
    outils::pose(m, p.texte(), trait);
    ASSERT_EQ(outils::depuis_moteur(m).texte(), p.texte());
    const Etat avant(m);
    for (int prof = 1; prof <= prof_max; ++prof) {
        SCOPED_TRACE(prof);
        m.noeuds = 0;
        const int score = m.reflechit(static_cast<uint8_t>(trait), prof);
        // L'approfondissement s'arrête quand la profondeur atteint les cases vides.
        const int effective = p.vides() > 0 ? std::min(prof, p.vides()) : prof;
        ASSERT_EQ(m.profondeur, effective);
        ASSERT_EQ(score, modele::negamax(p, 1, effective, trait, false));
        ASSERT_TRUE(ligne_legale(m, p, trait));
        ASSERT_EQ(valeur_premier_coup(m, p, trait, effective), score);
        ASSERT_TRUE(Etat(m) == avant) << "la recherche n'a pas rendu la position intacte";
    }
}

void profondeurs(unsigned graine, int nb, int prof_max) {
    auto m = outils::nouveau_moteur();
    int passes = 0;
    for (int k = 0; k < nb; ++k) {
        std::mt19937 rng(graine + k);
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, k % 61, &trait);
        if (p.coups(trait).empty()) ++passes;
        compare(*m, p, trait, prof_max);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Le hasard doit aussi donner des racines sans coup.
    EXPECT_GT(passes, 0);
}

void fins(unsigned graine, int nb) {
    auto m = outils::nouveau_moteur();
    int vues = 0;
    for (int k = 0; k < nb; ++k) {
        std::mt19937 rng(graine + k);
        int trait = 0;
        const modele::Grille p = modele::partie_au_hasard(rng, 60 - (1 + k % 10), &trait);
        if (p.vides() == 0) continue;
        ++vues;
        SCOPED_TRACE(p.texte() + (trait == modele::NOIR_M ? " X" : " O"));
        outils::pose(*m, p.texte(), trait);
        const Etat avant(*m);
        m->noeuds = 0;
        const int score = m->reflechit(static_cast<uint8_t>(trait), 60);
        ASSERT_EQ(m->profondeur, p.vides());
        ASSERT_EQ(score, modele::negamax(p, 1, p.vides(), trait, false));
        ASSERT_TRUE(ligne_legale(*m, p, trait));
        ASSERT_EQ(valeur_premier_coup(*m, p, trait, p.vides()), score);
        ASSERT_TRUE(Etat(*m) == avant);
    }
    EXPECT_GT(vues, nb * 3 / 4);
}

} // namespace differentiel
