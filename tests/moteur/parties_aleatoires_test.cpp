// Parties au hasard, avec à chaque pas une exploration imbriquée comme celle
// de la recherche : sauve_bilan une fois par demi-coup, coups joués et repris,
// passes comprises. Après chaque pas, le moteur doit porter la position du
// modèle avec des statistiques égales à un recomptage, et chaque reprise doit
// rendre exactement l'état d'avant.
#include "modele.h"

#include <algorithm>
#include <memory>

using namespace modele;

namespace {

struct Explorateur {
    TMoteur &m;
    std::mt19937 &rng;
    int coups = 0, passes = 0, plus_profond = 0;

    // Explore depuis le demi-coup p, sur au plus reste demi-coups, au plus
    // largeur coups par nœud. g est la position que le moteur doit porter.
    void explore(const Grille &g, int p, int reste, int largeur, uint8_t c) {
        if (reste == 0 || p >= PROF_MAX) return;
        plus_profond = std::max(plus_profond, p);
        const auto legaux = g.coups(c);
        const int n = m.genere_coups(p, c);
        ASSERT_EQ(n, static_cast<int>(legaux.size())) << "demi-coup " << p;
        const Etat avant = Etat::de(m);
        m.sauve_bilan(p);
        const uint8_t adv = static_cast<uint8_t>(3 - c);

        if (n == 0) {
            if (!g.peut_jouer(adv)) return; // partie finie
            ASSERT_EQ(m.joue_coup(p, PASSE, c), 0);
            ++passes;
            ASSERT_TRUE(identique(avant, m)) << "passe au demi-coup " << p;
            explore(g, p + 1, reste - 1, largeur, adv);
            m.annule_coup(p);
            ASSERT_TRUE(identique(avant, m)) << "reprise d'une passe au demi-coup " << p;
            return;
        }

        // Quelques coups de la liste, pris au hasard, chacun joué puis repris.
        const int essais = 1 + static_cast<int>(rng() % largeur);
        for (int e = 0; e < essais; ++e) {
            const int k = static_cast<int>(rng() % n);
            const int s = m.coups[p][k].ncase;
            Grille apres = g;
            const std::vector<int> retournes = apres.joue(s, c);
            ASSERT_EQ(m.joue_coup(p, s, c), static_cast<int>(retournes.size()));
            ++coups;
            ASSERT_EQ(liste_retournes(m.historique[p]), retournes);
            ASSERT_TRUE(conforme(m, apres)) << "après " << s << " au demi-coup " << p;
            explore(apres, p + 1, reste - 1, largeur, adv);
            if (::testing::Test::HasFatalFailure()) return;
            m.annule_coup(p);
            ASSERT_TRUE(identique(avant, m)) << "reprise de " << s << " au demi-coup " << p;
            // genere_coups en dessous a réécrit d'autres lignes, pas celle-ci.
            ASSERT_EQ(m.coups[p][k].ncase, s);
        }
    }
};

// Joue une partie au hasard jusqu'au bout depuis g ; avant chaque coup, une
// exploration imbriquée. Les coups de la partie se jouent au demi-coup 1 sans
// instantané, comme ceux de la fenêtre.
void joue_partie(TMoteur &m, Grille g, uint8_t c, std::mt19937 &rng, Explorateur &x) {
    for (int pas = 0; pas < 80; ++pas) {
        SCOPED_TRACE(::testing::Message() << "pas " << pas << ", position " << g.texte());
        // Une longue ligne jusqu'au dernier demi-coup de temps en temps, sinon
        // un arbre court et plus large.
        if (pas % 7 == 3)
            x.explore(g, 1, PROF_MAX - 1, 1, c);
        else
            x.explore(g, 1, 1 + static_cast<int>(rng() % 5), 2, c);
        if (::testing::Test::HasFatalFailure()) return;

        // Le recomptage complet ne doit rien trouver à corriger.
        if (pas % 5 == 0) {
            const Etat avant = Etat::de(m);
            m.calcule_frontiere();
            ASSERT_TRUE(identique(avant, m)) << "calcule_frontiere a changé l'état";
        }

        const auto legaux = g.coups(c);
        const uint8_t adv = static_cast<uint8_t>(3 - c);
        if (legaux.empty()) {
            if (!g.peut_jouer(adv)) return;
            ASSERT_EQ(m.joue_coup(1, PASSE, c), 0);
            ++x.passes;
        } else {
            const int s = legaux[rng() % legaux.size()].first;
            const std::vector<int> retournes = g.joue(s, c);
            ASSERT_EQ(m.joue_coup(1, s, c), static_cast<int>(retournes.size()));
            ++x.coups;
        }
        ASSERT_TRUE(conforme(m, g));
        c = adv;
    }
}

} // namespace

TEST(PartiesAleatoires, DepuisLeDepart) {
    auto m = std::make_unique<TMoteur>();
    int coups = 0, passes = 0, plus_profond = 0;
    for (unsigned graine = 1; graine <= 30; ++graine) {
        SCOPED_TRACE(::testing::Message() << "graine " << graine);
        std::mt19937 rng(graine);
        m->init_terrain();
        m->calcule_frontiere();
        ASSERT_TRUE(conforme(*m, Grille::depart()));
        Explorateur x{*m, rng};
        joue_partie(*m, Grille::depart(), NOIR, rng, x);
        if (HasFatalFailure()) return;
        coups += x.coups;
        passes += x.passes;
        plus_profond = std::max(plus_profond, x.plus_profond);
    }
    EXPECT_GT(coups, 10000);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(plus_profond, PROF_MAX - 1);
}

// Positions de départ tirées au hasard : remplissage libre (avec de nombreuses
// passes) ou partie déjà avancée.
TEST(PartiesAleatoires, DepuisDesPositionsAuHasard) {
    auto m = std::make_unique<TMoteur>();
    int coups = 0, passes = 0;
    for (unsigned graine = 101; graine <= 160; ++graine) {
        SCOPED_TRACE(::testing::Message() << "graine " << graine);
        std::mt19937 rng(graine);
        int trait = NOIR;
        Grille g =
            graine % 2
                ? remplissage_aleatoire(rng, std::uniform_real_distribution<double>(0.1, 0.9)(rng))
                : partie_aleatoire(rng, static_cast<int>(rng() % 50), &trait);
        if (graine % 2) trait = rng() % 2 ? NOIR : BLANC;
        ASSERT_EQ(m->pose_position(g.texte(), trait == NOIR ? 'X' : 'O', nullptr), "");
        ASSERT_TRUE(conforme(*m, g));
        Explorateur x{*m, rng};
        joue_partie(*m, g, static_cast<uint8_t>(trait), rng, x);
        if (HasFatalFailure()) return;
        coups += x.coups;
        passes += x.passes;
    }
    EXPECT_GT(coups, 10000);
    EXPECT_GT(passes, 50);
}
