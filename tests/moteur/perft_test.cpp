// Perft depuis le départ, compté par genere_coups, joue_coup et annule_coup,
// contre les comptes publics de l'Othello.
#include "moteur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

namespace {

// Feuilles à prof demi-coups : une passe compte pour un demi-coup quand
// l'adversaire peut jouer ; une partie finie est une feuille.
uint64_t perft(TMoteur &m, int p, int prof, uint8_t c, bool apres_passe) {
    if (prof == 0) return 1;
    const int n = m.genere_coups(p, c);
    const uint8_t adv = static_cast<uint8_t>(3 - c);
    m.sauve_bilan(p);
    if (n == 0) {
        if (apres_passe) return 1;
        m.joue_coup(p, PASSE, c);
        const uint64_t total = perft(m, p + 1, prof - 1, adv, true);
        m.annule_coup(p);
        return total;
    }
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        m.joue_coup(p, m.coups[p][i].ncase, c);
        total += perft(m, p + 1, prof - 1, adv, false);
        m.annule_coup(p);
    }
    return total;
}

struct CasPerft {
    int prof;
    uint64_t feuilles;
};

void PrintTo(const CasPerft &c, std::ostream *os) {
    *os << "profondeur " << c.prof;
}

class Perft : public ::testing::TestWithParam<CasPerft> {};

TEST_P(Perft, DepuisLeDepart) {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    const std::string depart = m->texte_position();
    EXPECT_EQ(perft(*m, 1, GetParam().prof, NOIR, false), GetParam().feuilles);
    EXPECT_EQ(m->texte_position(), depart);
    EXPECT_EQ(m->bilan[4] + m->bilan[5], 4);
}

INSTANTIATE_TEST_SUITE_P(Profondeurs, Perft,
                         ::testing::Values(CasPerft{1, 4}, CasPerft{2, 12}, CasPerft{3, 56},
                                           CasPerft{4, 244}, CasPerft{5, 1396}, CasPerft{6, 8200},
                                           CasPerft{7, 55092}, CasPerft{8, 390216}),
                         [](const auto &info) { return "prof" + std::to_string(info.param.prof); });

} // namespace
