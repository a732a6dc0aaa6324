// Petits outils communs aux tests de la recherche.
#pragma once

#include "modele.h"
#include "moteur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace outils {

// Le moteur est gros et doit partir de zéros, comme celui de la fenêtre.
inline std::unique_ptr<TMoteur> nouveau_moteur() {
    return std::make_unique<TMoteur>();
}

inline char camp(int coul) {
    return coul == NOIR ? 'X' : 'O';
}

// Pose la position (statistiques et frontière recomptées).
inline void pose(TMoteur &m, const std::string &texte, int coul) {
    uint8_t trait = 0;
    ASSERT_EQ(m.pose_position(texte, camp(coul), &trait), "");
    ASSERT_EQ(trait, coul);
}

inline modele::Grille depuis_moteur(const TMoteur &m) {
    return modele::Grille::depuis_moteur(m);
}

// Position vide où l'on pose des jetons "A1X B1O …" (X noir, O blanc).
inline std::string jetons(const std::string &liste) {
    std::string t(64, '-');
    for (size_t i = 0; i + 2 < liste.size(); i += 4) {
        const int col = liste[i] - 'A', rang = liste[i + 1] - '1';
        t[8 * rang + col] = liste[i + 2];
    }
    return t;
}

// Indice moteur d'une case nommée : "D3" -> 31.
inline int sq(const char *nom) {
    return 10 + 9 * (nom[1] - '1') + (nom[0] - 'A');
}

// Ce qu'une recherche doit rendre intact.
struct Etat {
    int8_t terrain[91];
    int32_t voisins_vides[91];
    int32_t stats[6];

    explicit Etat(const TMoteur &m) {
        std::memcpy(terrain, m.terrain, sizeof terrain);
        std::memcpy(voisins_vides, m.voisins_vides, sizeof voisins_vides);
        const int entrees[6] = {1, 2, 4, 5, 7, 8};
        for (int i = 0; i < 6; ++i)
            stats[i] = m.bilan[entrees[i]];
    }
    bool operator==(const Etat &o) const {
        return std::memcmp(terrain, o.terrain, sizeof terrain) == 0 &&
               std::memcmp(voisins_vides, o.voisins_vides, sizeof voisins_vides) == 0 &&
               std::memcmp(stats, o.stats, sizeof stats) == 0;
    }
};

// Ce que le coup de l'ordinateur prépare avant sa première itération, pour
// appeler cherche directement.
inline void prepare_recherche(TMoteur &m) {
    m.raz_tueurs();
    m.calcule_frontiere();
    m.racine_triee = 0;
    std::memset(m.variante, 0, sizeof m.variante);
    m.noeuds = 0;
}

// La ligne de la racine, noms séparés par un blanc.
inline std::string ligne(const TMoteur &m) {
    std::string s;
    for (int q = 1; q <= PROF_MAX && m.variante[1][q].ncase != 0; ++q) {
        if (!s.empty()) s += ' ';
        s += m.variante[1][q].ncase == PASSE ? "Ps" : nom_case[m.variante[1][q].ncase];
    }
    return s;
}

// Fenêtre d'essai : note chaque appel du moteur, dans l'ordre.
class Journal : public AffichageMoteur {
  public:
    explicit Journal(TMoteur &m) : m_(m) { m_.affichage = this; }
    ~Journal() override { m_.affichage = nullptr; }
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    void AnimeCoup(uint8_t ncase, uint8_t couleur) override {
        evenements.push_back("anime " + std::to_string(ncase) + " " + std::to_string(couleur));
        if (sur_anime) sur_anime(ncase, couleur);
    }
    void AfficheTerrain() override {
        evenements.push_back("terrain");
        if (sur_terrain) sur_terrain();
    }
    void MontreVariante(const char *texte) override {
        evenements.push_back("variante");
        textes.emplace_back(texte);
        profondeurs.push_back(m_.profondeur);
    }
    void TraiteMessages() override {
        evenements.push_back("messages");
        if (entre_iterations) entre_iterations(static_cast<int>(textes.size()));
    }

    std::vector<std::string> evenements;
    std::vector<std::string> textes; // texte de chaque itération
    std::vector<int> profondeurs;    // profondeur du moteur à chaque affichage
    // Appelé quand les messages passent, avec le nombre d'itérations faites.
    std::function<void(int)> entre_iterations;
    std::function<void(uint8_t, uint8_t)> sur_anime;
    std::function<void()> sur_terrain;

  private:
    TMoteur &m_;
};

} // namespace outils
