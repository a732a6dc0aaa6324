// Mise en place du plateau, niveau, et pose d'une position quelconque.
#include "bits.h"
#include "moteur.h"

#include <cstring>

// Le plateau en bits recompté depuis terrain.
static void recompte_bits(TMoteur &m) {
    m.pions_bits[VIDE] = m.pions_bits[BLANC] = m.pions_bits[NOIR] = 0;
    for (int b = 0; b < 64; ++b) {
        const int8_t v = m.terrain[bits::T.case_de[b]];
        if (v == BLANC || v == NOIR) m.pions_bits[v] |= bits::un(b);
    }
}

void TMoteur::init_terrain() {
    std::memset(voisins_vides, 0, sizeof voisins_vides);
    std::memset(terrain, VIDE, sizeof terrain);
    for (int i = 0; i <= 8; ++i)
        terrain[i] = BORD;
    for (int k = 0; k <= 9; ++k)
        terrain[9 * k] = BORD;
    for (int i = 81; i <= 90; ++i)
        terrain[i] = BORD;
    terrain[50] = BLANC;
    terrain[40] = BLANC;
    terrain[49] = NOIR;
    terrain[41] = NOIR;
    recompte_bits(*this);
    // Les entrées de base ne sont pas des statistiques : on n'y touche pas.
    for (int c : {BLANC, NOIR})
        bilan[PIONS + c] = bilan[FRONTIERE + c] = bilan[POSITIONS + c] = 0;
    for (int i = 10; i <= 80; ++i) {
        if (terrain[i] == BLANC || terrain[i] == NOIR) {
            bilan[POSITIONS + terrain[i]] += poids[i];
            bilan[PIONS + terrain[i]] += 1;
        }
    }
}

int TMoteur::terrain_plein() const {
    int n = 0;
    for (int i = 10; i <= 80; ++i)
        if (terrain[i] == BLANC || terrain[i] == NOIR) ++n;
    return n == 64 ? 1 : 0;
}

void TMoteur::set_niveau(int32_t n) {
    niveau = n;
}

static int indice_case(int rang) {
    return 10 + 9 * (rang / 8) + rang % 8;
}

std::string TMoteur::pose_position(const std::string &texte, char camp, uint8_t *trait) {
    if (texte.size() != 64)
        return "position invalide : " + std::to_string(texte.size()) + " caractères au lieu de 64";
    for (int r = 0; r < 64; ++r) {
        char ch = texte[r];
        if (ch != 'X' && ch != 'O' && ch != '-')
            return std::string("position invalide : caractère '") + ch + "' en " +
                   nom_case[indice_case(r)] + " (attendu X, O ou -)";
    }
    if (camp != 'X' && camp != 'O')
        return std::string("camp au trait invalide : '") + camp + "' (attendu X ou O)";

    init_terrain();
    for (int c : {BLANC, NOIR})
        bilan[PIONS + c] = bilan[POSITIONS + c] = 0;
    for (int r = 0; r < 64; ++r) {
        int i = indice_case(r);
        terrain[i] = texte[r] == 'X' ? NOIR : texte[r] == 'O' ? BLANC : VIDE;
        if (terrain[i] != VIDE) {
            bilan[PIONS + terrain[i]] += 1;
            bilan[POSITIONS + terrain[i]] += poids[i];
        }
    }
    recompte_bits(*this);
    calcule_frontiere();
    if (trait) *trait = camp == 'X' ? NOIR : BLANC;
    return {};
}

std::string TMoteur::texte_position() const {
    std::string t(64, '-');
    for (int r = 0; r < 64; ++r) {
        int8_t v = terrain[indice_case(r)];
        t[r] = v == NOIR ? 'X' : v == BLANC ? 'O' : '-';
    }
    return t;
}
