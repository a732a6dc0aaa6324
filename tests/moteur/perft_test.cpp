// Perft du banc depuis le départ (genere_coups, joue_coup et annule_coup,
// nb_coups au dernier demi-coup), contre les comptes publics de l'Othello.
#include "moteur.h"
#include "perft.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

namespace {

struct CasPerft {
    int prof;
    // Positions reached after prof plies: at depth 2, each of the 4 openings leaves 3 replies,
    // hence 12.
    uint64_t feuilles;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasPerft.
void PrintTo(const CasPerft &c, std::ostream *os) {
    *os << "profondeur " << c.prof;
}

class Perft : public ::testing::TestWithParam<CasPerft> {};

// init_terrain zeroes the frontier counts, so calcule_frontiere has to run after it.
TEST_P(Perft, DepuisLeDepart) {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    const std::string depart = m->texte_position();
    // Moves are played and taken back on this one engine, so the board text and the 2 + 2 discs
    // must return.
    EXPECT_EQ(banc::perft(*m, 1, GetParam().prof, NOIR, false), GetParam().feuilles);
    EXPECT_EQ(m->texte_position(), depart);
    EXPECT_EQ(m->bilan[4] + m->bilan[5], 4);
}

// Suffixes must be unique and alphanumeric, so a repeated depth would clash.
INSTANTIATE_TEST_SUITE_P(Profondeurs, Perft,
                         ::testing::Values(CasPerft{1, 4}, CasPerft{2, 12}, CasPerft{3, 56},
                                           CasPerft{4, 244}, CasPerft{5, 1396}, CasPerft{6, 8200},
                                           CasPerft{7, 55092}, CasPerft{8, 390216}),
                         [](const auto &info) { return "prof" + std::to_string(info.param.prof); });

} // namespace
