// Jouer et reprendre un coup : retournés, statistiques tenues coup par coup,
// instantané par demi-coup.
#include "modele.h"

#include <cstring>
#include <memory>

using namespace modele;

namespace {

std::unique_ptr<TMoteur> depart_recompte() {
    auto m = std::make_unique<TMoteur>();
    m->init_terrain();
    m->calcule_frontiere();
    return m;
}

} // namespace

// Noir en D3 au départ : un pion retourné (D4), statistiques exactes, puis la
// reprise rend le départ.
TEST(JoueCoup, D3AuDepart) {
    auto m = depart_recompte();
    const Etat depart = Etat::de(*m);
    m->sauve_bilan(1);
    EXPECT_EQ(m->joue_coup(1, 31, NOIR), 1);
    EXPECT_EQ(liste_retournes(m->historique[1]), std::vector<int>{40});
    EXPECT_EQ(m->historique[1].retournes[1], 0);
    EXPECT_EQ(m->historique[1].couleur, NOIR);
    EXPECT_EQ(m->historique[1].coup, 31);
    EXPECT_EQ(m->bilan[4], 1);
    EXPECT_EQ(m->bilan[5], 4);
    EXPECT_EQ(m->bilan[7], 36);
    EXPECT_EQ(m->bilan[8], 143);
    EXPECT_EQ(m->bilan[1], 5);
    EXPECT_EQ(m->bilan[2], 19);
    EXPECT_EQ(m->voisins_vides[31], 6);
    Grille apres = Grille::depart();
    apres.joue(31, NOIR);
    EXPECT_TRUE(conforme(*m, apres));

    m->annule_coup(1);
    EXPECT_EQ(m->bilan[1], 10);
    EXPECT_EQ(m->bilan[2], 10);
    EXPECT_EQ(m->bilan[4], 2);
    EXPECT_EQ(m->bilan[5], 2);
    EXPECT_EQ(m->bilan[7], 72);
    EXPECT_EQ(m->bilan[8], 72);
    EXPECT_TRUE(identique(depart, *m));
}

// Blanc en D3, E3, C4 ; noir en F3, C5. Noir en C3 retourne E3 puis D3 (la
// suite du pas +1 depuis son bout), puis C4 (pas +9), et prend tout.
TEST(JoueCoup, C3RetourneEnOrdreEtPrendTout) {
    const Grille g = Grille::depuis_jetons("D3O E3O C4O F3X C5X");
    auto m = std::make_unique<TMoteur>();
    ASSERT_EQ(m->pose_position(g.texte(), 'X', nullptr), "");
    EXPECT_EQ(m->bilan[4], 3);
    EXPECT_EQ(m->bilan[7], 105);
    EXPECT_EQ(m->bilan[1], 18);
    EXPECT_EQ(m->bilan[5], 2);
    EXPECT_EQ(m->bilan[8], 60);
    EXPECT_EQ(m->bilan[2], 14);
    const Etat avant = Etat::de(*m);

    m->sauve_bilan(3);
    EXPECT_EQ(m->joue_coup(3, indice_nom("C3"), NOIR), 3);
    const std::vector<int> ordre = {indice_nom("E3"), indice_nom("D3"), indice_nom("C4")};
    EXPECT_EQ(liste_retournes(m->historique[3]), ordre);
    EXPECT_EQ(m->historique[3].retournes[3], 0);
    EXPECT_EQ(m->bilan[4], 0);
    EXPECT_EQ(m->bilan[7], 0);
    EXPECT_EQ(m->bilan[1], 0);
    EXPECT_EQ(m->bilan[5], 6);
    EXPECT_EQ(m->bilan[8], 190);
    EXPECT_EQ(m->bilan[2], 36);
    Grille apres = g;
    apres.joue(indice_nom("C3"), NOIR);
    EXPECT_TRUE(conforme(*m, apres));

    m->annule_coup(3);
    EXPECT_TRUE(identique(avant, *m));
}

// Un coup qui retourne dans les huit directions range les suites dans l'ordre
// des directions, chacune depuis son bout.
TEST(JoueCoup, HuitDirectionsDansLOrdre) {
    const Grille g = Grille::depuis_jetons(
        "E4O F4O G4X C4O B4X D5O D6X D3O D2X C5O B6X E3O F2X E5O F6O G7X C3O B2X");
    auto m = std::make_unique<TMoteur>();
    ASSERT_EQ(m->pose_position(g.texte(), 'X', nullptr), "");
    const Etat avant = Etat::de(*m);
    m->sauve_bilan(2);
    EXPECT_EQ(m->joue_coup(2, indice_nom("D4"), NOIR), 10);
    std::vector<int> attendu;
    for (const char *n : {"F4", "E4", "C4", "D5", "D3", "C5", "E3", "F6", "E5", "C3"})
        attendu.push_back(indice_nom(n));
    EXPECT_EQ(liste_retournes(m->historique[2]), attendu);
    Grille apres = g;
    apres.joue(indice_nom("D4"), NOIR);
    EXPECT_TRUE(conforme(*m, apres));
    m->annule_coup(2);
    EXPECT_TRUE(identique(avant, *m));
}

// Passer n'écrit que couleur et coup de l'enregistrement : ni plateau, ni
// statistiques, ni ancienne liste de retournés. La reprise recopie
// l'instantané et s'arrête là, sans rejouer cette ancienne liste.
TEST(JoueCoup, PasseNeChangeQueCouleurEtCoup) {
    auto m = depart_recompte();
    // Un vrai coup joué puis repris au même demi-coup laisse sa liste derrière lui.
    m->sauve_bilan(4);
    m->joue_coup(4, 31, NOIR);
    m->annule_coup(4);
    ASSERT_EQ(liste_retournes(m->historique[4]), std::vector<int>{40});

    m->sauve_bilan(4);
    auto avant = std::make_unique<TMoteur>();
    std::memcpy(static_cast<void *>(avant.get()), m.get(), sizeof(TMoteur));
    EXPECT_EQ(m->joue_coup(4, PASSE, BLANC), 0);
    EXPECT_EQ(m->historique[4].couleur, BLANC);
    EXPECT_EQ(m->historique[4].coup, PASSE);
    avant->historique[4].couleur = BLANC;
    avant->historique[4].coup = PASSE;
    EXPECT_EQ(std::memcmp(avant.get(), m.get(), sizeof(TMoteur)), 0);

    // Des statistiques brouillées entre-temps reviennent de l'instantané ; le
    // plateau et les voisins ne bougent pas.
    const Etat depart = Etat::de(*m);
    for (int k = 0; k < 9; ++k)
        m->bilan[k] = 1000 + k;
    m->annule_coup(4);
    EXPECT_TRUE(identique(depart, *m));
    EXPECT_EQ(m->bilan[0], 1000);
    EXPECT_EQ(m->bilan[3], 1003);
    EXPECT_EQ(m->bilan[6], 1006);
    EXPECT_EQ(m->terrain[PASSE], BORD);
}

// Plusieurs coups essayés l'un après l'autre au même demi-coup avec un seul
// sauve_bilan : chaque reprise rend la même position, y compris après un coup
// qui ne retourne rien.
TEST(JoueCoup, PlusieursCoupsAuMemeDemiCoup) {
    const char *suites[] = {"", "D3 C5 F6 F5 E6 E3"};
    for (const char *suite : suites) {
        auto m = depart_recompte();
        Grille g = Grille::depart();
        uint8_t c = NOIR;
        for (const char *q = suite; *q; q += (q[2] ? 3 : 2)) {
            const int s = indice_nom(std::string(q, 2));
            ASSERT_GT(m->joue_coup(1, s, c), 0) << suite;
            g.joue(s, c);
            c = static_cast<uint8_t>(3 - c);
        }
        ASSERT_TRUE(conforme(*m, g));
        const Etat avant = Etat::de(*m);
        const auto legaux = g.coups(c);
        ASSERT_GE(legaux.size(), 4u);

        m->sauve_bilan(5);
        for (const auto &[s, nb] : legaux) {
            EXPECT_EQ(m->joue_coup(5, s, c), nb);
            m->annule_coup(5);
            EXPECT_TRUE(identique(avant, *m)) << suite << " puis " << s;
        }
        // Case vide sans rien à retourner : hors contrat pour les appelants,
        // mais la reprise doit tout rendre.
        EXPECT_EQ(m->joue_coup(5, indice_nom("A1"), c), 0);
        EXPECT_EQ(m->texte_position(), g.texte());
        m->annule_coup(5);
        EXPECT_TRUE(identique(avant, *m)) << suite << " puis A1";
    }
}
