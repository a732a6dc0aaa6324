// Plateau, tables fixes, niveau, et pose d'une position donnée en texte.
#include "modele.h"

#include <climits>
#include <cstring>
#include <memory>

using namespace modele;

namespace {

bool est_bord(int i) {
    return i < 10 || i > 80 || i % 9 == 0;
}

// Un moteur dont chaque octet vaut motif : rien de ce qu'on y lit ensuite ne
// peut venir d'un zéro laissé par hasard.
std::unique_ptr<TMoteur> moteur_sale(unsigned char motif) {
    auto m = std::make_unique<TMoteur>();
    std::memset(static_cast<void *>(m.get()), motif, sizeof(TMoteur));
    m->affichage = nullptr;
    return m;
}

} // namespace

// init_terrain pose le départ, remet à zéro frontière et voisins, recompte
// pions et sommes positionnelles, et ne touche à rien d'autre (couleurs,
// derniers coups, partie_finie, tour, niveau, tables de recherche, bilan[0, 3, 6]).
TEST(InitTerrain, PoseLeDepartEtNeToucheRienDAutre) {
    auto m = moteur_sale(0x5A);
    m->couleur_ordi = NOIR;
    m->couleur_joueur = BLANC;
    m->dernier_coup_ordi = PASSE;
    m->dernier_coup_joueur = 44;
    m->partie_finie = 1;
    m->tour_joueur = 1;
    m->niveau = 5;
    auto attendu = std::make_unique<TMoteur>();
    std::memcpy(static_cast<void *>(attendu.get()), m.get(), sizeof(TMoteur));

    m->init_terrain();

    int bords = 0, vides = 0;
    for (int i = 0; i < 91; ++i) {
        if (est_bord(i)) {
            ++bords;
            EXPECT_EQ(m->terrain[i], BORD) << "cellule " << i;
        } else if (i != 40 && i != 41 && i != 49 && i != 50) {
            ++vides;
            EXPECT_EQ(m->terrain[i], VIDE) << "case " << i;
        }
        EXPECT_EQ(m->voisins_vides[i], 0) << "cellule " << i;
    }
    EXPECT_EQ(bords, 27);
    EXPECT_EQ(vides, 60);
    EXPECT_EQ(m->terrain[40], BLANC);
    EXPECT_EQ(m->terrain[50], BLANC);
    EXPECT_EQ(m->terrain[41], NOIR);
    EXPECT_EQ(m->terrain[49], NOIR);
    EXPECT_EQ(m->bilan[4], 2);
    EXPECT_EQ(m->bilan[5], 2);
    EXPECT_EQ(m->bilan[7], 72);
    EXPECT_EQ(m->bilan[8], 72);
    EXPECT_EQ(m->bilan[1], 0);
    EXPECT_EQ(m->bilan[2], 0);

    // Le plateau en bits suit terrain : les quatre pions du départ.
    EXPECT_EQ(m->pions_bits[BLANC], (1ULL << 27) | (1ULL << 36));
    EXPECT_EQ(m->pions_bits[NOIR], (1ULL << 28) | (1ULL << 35));

    // Octet pour octet, le reste de l'objet est celui d'avant l'appel.
    std::memcpy(attendu->terrain, m->terrain, sizeof m->terrain);
    std::memcpy(attendu->pions_bits, m->pions_bits, sizeof m->pions_bits);
    std::memcpy(attendu->voisins_vides, m->voisins_vides, sizeof m->voisins_vides);
    for (int k : {1, 2, 4, 5, 7, 8})
        attendu->bilan[k] = m->bilan[k];
    EXPECT_EQ(std::memcmp(attendu.get(), m.get(), sizeof(TMoteur)), 0);
}

// Au milieu d'une partie aussi, init_terrain rend les mêmes valeurs.
TEST(InitTerrain, EnCoursDePartieRedonneLeDepart) {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    m->joue_coup(1, 31, NOIR);
    m->joue_coup(1, 30, BLANC);
    m->init_terrain();
    m->calcule_frontiere();
    EXPECT_TRUE(conforme(*m, Grille::depart()));
}

// terrain_plein ne vaut 1 que si les 64 cases portent un pion, quelles que
// soient les couleurs.
TEST(TerrainPlein, SeulementQuandLes64CasesSontPrises) {
    const std::string plein_noir(64, 'X');
    std::string melange;
    for (int i = 0; i < 64; ++i)
        melange += (i * 7 % 3) ? 'X' : 'O';
    auto trou = [&](int r) {
        std::string t = melange;
        t[r] = '-';
        return t;
    };
    const struct {
        std::string position;
        int attendu;
    } cas[] = {
        {"---------------------------OX------XO---------------------------", 0},
        {std::string(64, '-'), 0},
        {plein_noir, 1},
        {std::string(64, 'O'), 1},
        {melange, 1},
        {trou(0), 0},  // A1
        {trou(7), 0},  // H1
        {trou(36), 0}, // E5
        {trou(63), 0}, // H8
    };
    auto m = std::make_unique<TMoteur>();
    for (const auto &c : cas) {
        ASSERT_EQ(m->pose_position(c.position, 'X', nullptr), "");
        EXPECT_EQ(m->terrain_plein(), c.attendu) << c.position;
    }
    m->init_terrain();
    EXPECT_EQ(m->terrain_plein(), 0);
}

// Chaque case porte son nom lettre-chiffre, PASSE s'écrit "Ps", le bord n'a pas de nom.
TEST(NomCase, NomsDesCasesDuPasseEtDuBord) {
    EXPECT_STREQ(nom_case[10], "A1");
    EXPECT_STREQ(nom_case[80], "H8");
    EXPECT_STREQ(nom_case[81], "Ps");
    EXPECT_EQ(nom_case[18], nullptr);
    for (int i = 0; i <= 80; ++i) {
        if (est_bord(i)) {
            EXPECT_EQ(nom_case[i], nullptr) << i;
        } else {
            const char nom[3] = {char('A' + (i - 10) % 9), char('1' + (i - 10) / 9), 0};
            ASSERT_NE(nom_case[i], nullptr) << i;
            EXPECT_STREQ(nom_case[i], nom) << i;
        }
    }
}

// Les poids valent la grille de référence sur les cases et 0 sur tout le bord
// (PASSE compris) ; ils sont invariants par les huit symétries du carré.
TEST(Poids, GrilleBordEtSymetries) {
    for (int i = 0; i < 91; ++i) {
        if (est_bord(i)) {
            EXPECT_EQ(poids[i], 0) << "cellule " << i;
        }
    }
    EXPECT_EQ(poids[PASSE], 0);
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(poids[indice(l, c)], POIDS[l][c]) << "ligne " << l << " colonne " << c;
            const int images[8][2] = {{l, c},         {c, l},         {7 - l, c}, {l, 7 - c},
                                      {7 - l, 7 - c}, {7 - c, 7 - l}, {c, 7 - l}, {7 - c, l}};
            for (const auto &im : images)
                EXPECT_EQ(poids[indice(im[0], im[1])], poids[indice(l, c)])
                    << "(" << l << "," << c << ") -> (" << im[0] << "," << im[1] << ")";
        }
    for (const char *coin : {"A1", "H1", "A8", "H8"})
        EXPECT_EQ(poids[indice_nom(coin)], 400);
}

// set_niveau garde la valeur telle quelle, sans contrôle.
TEST(SetNiveau, GardeToutesLesValeurs) {
    auto m = std::make_unique<TMoteur>();
    for (int32_t n : {1, 2, 5, 10, 0, -1, -30000, INT32_MAX, INT32_MIN}) {
        m->set_niveau(n);
        EXPECT_EQ(m->niveau, n);
    }
}

// Un texte ou un camp invalide est refusé avec un message, et le moteur reste
// intact octet pour octet, y compris la couleur au trait de l'appelant.
TEST(PosePosition, RefuseLesTextesInvalidesSansRienToucher) {
    const std::string bon = "---------------------------OX------XO---------------------------";
    auto avec = [&](int r, char ch) {
        std::string t = bon;
        t[r] = ch;
        return t;
    };
    const struct {
        std::string texte;
        char camp;
    } cas[] = {
        {"", 'X'},
        {bon.substr(1), 'X'},
        {bon + "-", 'X'},
        {bon + bon, 'O'},
        {avec(0, 'x'), 'X'},
        {avec(63, 'o'), 'X'},
        {avec(20, '0'), 'X'},
        {avec(20, '.'), 'O'},
        {avec(20, ' '), 'O'},
        {avec(20, '\0'), 'X'},
        {avec(20, '\xc3'), 'X'},
        {bon, 'x'},
        {bon, 'o'},
        {bon, '-'},
        {bon, 'B'},
        {bon, '\0'},
    };
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    m->joue_coup(1, 31, NOIR);
    m->couleur_ordi = BLANC;
    m->couleur_joueur = NOIR;
    m->partie_finie = 1;
    auto avant = std::make_unique<TMoteur>();
    std::memcpy(static_cast<void *>(avant.get()), m.get(), sizeof(TMoteur));
    for (const auto &c : cas) {
        uint8_t trait = 77;
        const std::string err = m->pose_position(c.texte, c.camp, &trait);
        EXPECT_FALSE(err.empty()) << "texte de " << c.texte.size() << " caractères, camp "
                                  << int(c.camp);
        EXPECT_EQ(trait, 77);
        EXPECT_EQ(std::memcmp(avant.get(), m.get(), sizeof(TMoteur)), 0);
    }
}

// Une position valide est posée avec ses comptes exacts, frontière comprise,
// et se relit à l'identique.
TEST(PosePosition, AccepteEtCompteExactement) {
    const struct {
        std::string texte;
        char camp;
        uint8_t trait;
        int blancs, noirs, pos_blanc, pos_noir, front_blanc, front_noir;
    } cas[] = {
        {"---------------------------OX------XO---------------------------", 'X', NOIR, 2, 2, 72,
         72, 10, 10},
        {"---------------------------OX------XO---------------------------", 'O', BLANC, 2, 2, 72,
         72, 10, 10},
        {std::string(64, '-'), 'O', BLANC, 0, 0, 0, 0, 0, 0},
        {std::string(64, 'X'), 'X', NOIR, 0, 64, 0, 1140, 0, 0},
        {"X" + std::string(63, '-'), 'O', BLANC, 0, 1, 0, 400, 0, 3},
        {Grille::depuis_jetons("D3O E3O C4O F3X C5X").texte(), 'X', NOIR, 3, 2, 105, 60, 18, 14},
    };
    for (const auto &c : cas) {
        auto m = std::make_unique<TMoteur>();
        m->partie_finie = 1;
        m->tour_joueur = 1;
        uint8_t trait = 0;
        ASSERT_EQ(m->pose_position(c.texte, c.camp, &trait), "") << c.texte;
        EXPECT_EQ(trait, c.trait);
        EXPECT_EQ(m->bilan[4], c.blancs);
        EXPECT_EQ(m->bilan[5], c.noirs);
        EXPECT_EQ(m->bilan[7], c.pos_blanc);
        EXPECT_EQ(m->bilan[8], c.pos_noir);
        EXPECT_EQ(m->bilan[1], c.front_blanc);
        EXPECT_EQ(m->bilan[2], c.front_noir);
        EXPECT_TRUE(conforme(*m, Grille::depuis_texte(c.texte)));
        EXPECT_EQ(m->texte_position(), c.texte);
        EXPECT_EQ(m->partie_finie, 1);
        EXPECT_EQ(m->tour_joueur, 1);
    }
}
