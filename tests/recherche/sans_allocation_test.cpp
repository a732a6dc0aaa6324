// Le moteur n'alloue jamais de mémoire : ni pendant une recherche, ni pendant
// un perft (coups, jouer, reprendre). Cet exécutable remplace les opérateurs
// new et delete globaux pour compter les allocations faites entre deux
// instants ; tout ce qui alloue (textes, tests) reste hors de ces instants.
#include "moteur.h"
#include "perft.h"
#include "signature.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<bool> compte_actif{false};
std::atomic<long> allocations{0};

void *alloue(std::size_t n) {
    if (compte_actif.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// Allocations faites pendant f.
template <class F> long compte_pendant(F &&f) {
    allocations = 0;
    compte_actif = true;
    f();
    compte_actif = false;
    return allocations.load();
}

} // namespace

void *operator new(std::size_t n) {
    return alloue(n);
}
void *operator new[](std::size_t n) {
    return alloue(n);
}
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    try {
        return alloue(n);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept {
    return operator new(n, t);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}

// Le compteur voit bien une allocation : sans cela, les tests suivants ne
// prouveraient rien.
TEST(SansAllocation, LeCompteurVoitUneAllocation) {
    std::vector<int> *v = nullptr;
    EXPECT_GE(compte_pendant([&] { v = new std::vector<int>(100); }), 2);
    delete v;
}

// Les recherches de la signature, chacune jusqu'à sa profondeur.
TEST(SansAllocation, Recherche) {
    auto m = std::make_unique<TMoteur>();
    uint64_t noeuds = 0;
    for (const CasSignature &c : CAS_SIGNATURE) {
        uint8_t trait = 0;
        ASSERT_EQ(m->pose_position(c.position, c.camp, &trait), "");
        m->noeuds = 0;
        EXPECT_EQ(compte_pendant([&] { m->reflechit(trait, c.prof < 8 ? c.prof : 8); }), 0)
            << c.position;
        noeuds += m->noeuds;
    }
    EXPECT_GT(noeuds, 100000u);
}

// Une partie entière de l'ordinateur contre lui-même, au niveau 0 : une
// itération par coup, puis le coup joué.
TEST(SansAllocation, CoupsDeLOrdinateur) {
    auto m = std::make_unique<TMoteur>();
    m->set_niveau(0);
    const long n = compte_pendant([&] {
        m->nouvelle_partie(BLANC);
        for (int t = 0; t < 100 && !m->partie_finie; ++t)
            m->coup_ordi(t % 2 ? NOIR : BLANC);
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(m->partie_finie, 1);
}

// Perft par genere_coups, joue_coup et annule_coup, depuis le départ.
TEST(SansAllocation, Perft) {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    uint64_t feuilles = 0;
    EXPECT_EQ(compte_pendant([&] { feuilles = banc::perft(*m, 1, 8, NOIR, false); }), 0);
    EXPECT_EQ(feuilles, 390216u);
}
