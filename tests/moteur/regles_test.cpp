// Règles : pions retournés, génération des coups, frontière recomptée.
#include "modele.h"

#include <cstring>
#include <memory>

using namespace modele;

namespace {

std::unique_ptr<TMoteur> moteur_sur(const Grille &g) {
    auto m = std::make_unique<TMoteur>();
    EXPECT_EQ(m->pose_position(g.texte(), 'X', nullptr), "");
    return m;
}

std::vector<std::pair<int, int>> liste(const TMoteur &m, int p, int n) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < n; ++i)
        v.emplace_back(m.coups[p][i].ncase, m.coups[p][i].valeur);
    return v;
}

// Marque une ligne de coups pour voir ce que genere_coups y écrit.
void marque_ligne(TMoteur &m, int p, uint8_t motif) {
    for (int i = 0; i < NB_COUPS_MAX; ++i)
        m.coups[p][i] = Coup{motif, -1000 - i};
}

} // namespace

// Au départ, chaque camp a quatre coups qui retournent un pion, par indice croissant.
TEST(GenereCoups, PositionDeDepart) {
    const struct {
        uint8_t couleur;
        std::vector<std::pair<int, int>> attendu;
    } cas[] = {
        {NOIR, {{31, 1}, {39, 1}, {51, 1}, {59, 1}}},  // D3 C4 F5 E6
        {BLANC, {{32, 1}, {42, 1}, {48, 1}, {58, 1}}}, // E3 F4 C5 D6
    };
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    for (const auto &c : cas) {
        const int n = m->genere_coups(1, c.couleur);
        EXPECT_EQ(liste(*m, 1, n), c.attendu) << "couleur " << int(c.couleur);
    }
}

// Une suite adverse ne se retourne que fermée par un pion du joueur ; le bord
// ou une case vide au bout l'annule ; les directions s'additionnent.
TEST(NbRetournes, SuitesFermeesOuNon) {
    const struct {
        const char *nom;
        const char *position;
        const char *ccase;
        uint8_t couleur;
        int attendu;
    } cas[] = {
        {"fermée", "B1O C1O D1O E1X", "A1", NOIR, 3},
        {"jusqu'au bord", "B1O C1O D1O E1O F1O G1O H1O", "A1", NOIR, 0},
        {"jusqu'au bord vers le bas", "A2X A3X A4X A5X A6X A7X A8X", "A1", BLANC, 0},
        {"jusqu'au coin en diagonale", "B2O C3O D4O E5O F6O G7O H8O", "A1", NOIR, 0},
        {"diagonale fermée", "B2O C3O D4O E5O F6O G7O H8X", "A1", NOIR, 6},
        {"arrêtée par une case vide", "B1O C1O E1X", "A1", NOIR, 0},
        {"son propre pion contre la case", "B1X C1O D1X", "A1", NOIR, 0},
        {"aucun voisin adverse", "B1X C2X", "A1", NOIR, 0},
        {"colonne ouverte jusqu'au bord du haut", "D7X D6X D5X D4X D3X D2X D1X", "D8", BLANC, 0},
        {"colonne fermée vers le haut", "D7X D6X D5X D4O", "D8", BLANC, 3},
        {"plusieurs directions", "E4O F4X D5O D6O D7X E5O F6X C4O B4O A4O D3O C5X", "D4", NOIR, 4},
        {"plusieurs directions, autre couleur", "E4O F4X D5O D6O D7X E5O F6X C4O B4O A4O D3O C5X",
         "D4", BLANC, 0},
        {"les huit directions",
         "E4O F4O G4X C4O B4X D5O D6X D3O D2X C5O B6X E3O F2X E5O F6O G7X C3O B2X", "D4", NOIR, 10},
        // La case elle-même n'est pas regardée.
        {"case occupée", "A1O B1O C1X", "A1", NOIR, 1},
    };
    for (const auto &c : cas) {
        auto m = moteur_sur(Grille::depuis_jetons(c.position));
        const std::string avant = m->texte_position();
        EXPECT_EQ(m->nb_retournes(indice_nom(c.ccase), c.couleur), c.attendu) << c.nom;
        EXPECT_EQ(m->texte_position(), avant) << c.nom;
    }
}

// Un camp sans coup obtient 0 et sa ligne reste telle quelle ; genere_coups
// n'écrit que la ligne du demi-coup demandé.
TEST(GenereCoups, SansCoupLaLigneResteIntacte) {
    const struct {
        const char *nom;
        const char *position;
        uint8_t couleur;
    } cas[] = {
        {"plateau vide", "", NOIR},
        {"que des pions noirs", "D4X E4X D5X E5X", NOIR},
        {"que des pions noirs, blanc au trait", "D4X E4X D5X E5X", BLANC},
        {"voisin adverse contre le bord", "A1O B1X", NOIR},
    };
    for (const auto &c : cas) {
        auto m = moteur_sur(Grille::depuis_jetons(c.position));
        for (int p = 0; p < PROF_MAX; ++p)
            marque_ligne(*m, p, static_cast<uint8_t>(p + 1));
        auto avant = std::make_unique<TMoteur>();
        std::memcpy(static_cast<void *>(avant.get()), m.get(), sizeof(TMoteur));
        EXPECT_EQ(m->genere_coups(7, c.couleur), 0) << c.nom;
        EXPECT_EQ(std::memcmp(avant.get(), m.get(), sizeof(TMoteur)), 0) << c.nom;
    }
}

// Sur le départ : 5 cases vides autour de chaque pion central, 3 pour un coin,
// 7 pour C3, 10 de frontière par camp ; pions et sommes positionnelles intacts,
// anciennes valeurs de voisins_vides effacées, bord compris.
TEST(CalculeFrontiere, PositionDeDepart) {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    for (int i = 0; i < 91; ++i)
        m->voisins_vides[i] = 99;
    m->bilan[1] = m->bilan[2] = 1234;
    m->bilan[4] = 41;
    m->bilan[5] = 42;
    m->bilan[7] = 47;
    m->bilan[8] = 48;
    m->calcule_frontiere();

    for (int s : {40, 41, 49, 50})
        EXPECT_EQ(m->voisins_vides[s], 5) << s;
    for (int s : {10, 17, 73, 80})
        EXPECT_EQ(m->voisins_vides[s], 3) << s;
    EXPECT_EQ(m->voisins_vides[indice_nom("C3")], 7);
    EXPECT_EQ(m->bilan[1], 10);
    EXPECT_EQ(m->bilan[2], 10);
    EXPECT_EQ(m->bilan[4], 41);
    EXPECT_EQ(m->bilan[5], 42);
    EXPECT_EQ(m->bilan[7], 47);
    EXPECT_EQ(m->bilan[8], 48);
    // Le reste, case par case, contre le recomptage du modèle.
    m->bilan[4] = m->bilan[5] = 2;
    m->bilan[7] = m->bilan[8] = 72;
    EXPECT_TRUE(conforme(*m, Grille::depart()));
}

// Comparaison avec le modèle sur des positions tirées au hasard (remplissage
// libre et parties jouées au hasard), pour les deux couleurs : nb_retournes sur
// chaque case, genere_coups (nombre, ordre, valeur, reste de la ligne intact),
// et pour chaque coup la liste des retournés de joue_coup et la position obtenue.
TEST(Differentiel, RetournesCoupsEtJoueCoupContreLeModele) {
    std::mt19937 rng(20240611);
    auto m = std::make_unique<TMoteur>();
    int positions = 0, coups_joues = 0, sans_coup = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        Grille g;
        if (essai % 2 == 0) {
            g = remplissage_aleatoire(rng, std::uniform_real_distribution<double>(0, 1)(rng));
        } else {
            g = partie_aleatoire(rng, static_cast<int>(rng() % 61), nullptr);
        }
        ASSERT_EQ(m->pose_position(g.texte(), 'X', nullptr), "");
        ++positions;
        for (uint8_t c : {NOIR, BLANC}) {
            SCOPED_TRACE(::testing::Message() << "essai " << essai << ", couleur " << int(c)
                                              << ", position " << g.texte());
            for (int l = 0; l < 8; ++l)
                for (int col = 0; col < 8; ++col)
                    ASSERT_EQ(m->nb_retournes(indice(l, col), c),
                              static_cast<int>(g.retournes(l, col, c).size()))
                        << "case " << indice(l, col);

            const int p = 1 + static_cast<int>(rng() % (PROF_MAX - 1));
            marque_ligne(*m, p, 0xEE);
            const auto attendu = g.coups(c);
            const int n = m->genere_coups(p, c);
            ASSERT_EQ(liste(*m, p, n), attendu);
            for (int i = n; i < NB_COUPS_MAX; ++i) {
                ASSERT_EQ(m->coups[p][i].ncase, 0xEE) << "entrée " << i;
                ASSERT_EQ(m->coups[p][i].valeur, -1000 - i) << "entrée " << i;
            }
            ASSERT_TRUE(conforme(*m, g));
            if (n == 0) ++sans_coup;

            const Etat avant = Etat::de(*m);
            m->sauve_bilan(p);
            for (const auto &[s, nb] : attendu) {
                Grille apres = g;
                const std::vector<int> retournes = apres.joue(s, c);
                ASSERT_EQ(m->joue_coup(p, s, c), nb) << "coup " << s;
                EXPECT_EQ(liste_retournes(m->historique[p]), retournes) << "coup " << s;
                ASSERT_TRUE(conforme(*m, apres)) << "après le coup " << s;
                m->annule_coup(p);
                ASSERT_TRUE(identique(avant, *m)) << "après reprise du coup " << s;
                ++coups_joues;
            }
        }
    }
    // Le tirage doit couvrir les cas sans coup comme les listes longues.
    EXPECT_GT(sans_coup, 100);
    EXPECT_GT(coups_joues, 10000);
    EXPECT_EQ(positions, 1500);
}
