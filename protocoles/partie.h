// Une partie menée par un autre programme : la position, les coups joués
// pour les reprendre, et la réflexion du moteur sous le niveau de la fenêtre
// ou à profondeur fixe. Tout ce qui vient de l'extérieur est vérifié ici,
// puisque le moteur ne vérifie rien.
#pragma once

#include "moteur.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Niveaux de la fenêtre : secondes par coup.
constexpr int NIVEAUX[] = {1, 2, 5, 10};

// Ce qu'a donné la dernière réflexion.
struct Reflexion {
    int coup = 0;        // case jouée ou PASSE
    int32_t score = 0;   // du point de vue du camp qui a cherché
    int profondeur = 0;  // de la dernière itération achevée
    bool exacte = false; // la dernière itération allait jusqu'à la fin de la partie
    uint64_t noeuds = 0;
    std::string variante; // "D3 C5 F6", Ps pour un passe
};

class Partie {
  public:
    Partie();

    // Position de départ de la fenêtre, Noir au trait, coups oubliés.
    void nouvelle();
    // Position donnée (64 caractères X, O, -) et camp au trait ; faux et rien
    // de changé si elle est invalide.
    bool pose(const std::string &position, uint8_t trait);

    uint8_t trait() const { return trait_; }
    int pions(uint8_t couleur) const;
    bool peut_jouer(uint8_t couleur) const;
    bool legal(int ncase, uint8_t couleur) const;
    bool finie() const;
    // Écart final, Noir moins Blanc, les cases vides au gagnant.
    int ecart_final() const;
    bool peut_reprendre() const { return !avant_.empty(); }

    // Joue une case (ou PASSE, seulement si la couleur n'a aucun coup) pour
    // la couleur donnée, même hors de son tour (comme GTP le permet) ; faux et
    // rien de changé si le coup n'est pas légal. Le trait passe ensuite à
    // l'adversaire.
    bool joue(int ncase, uint8_t couleur);
    // Reprend le dernier coup ; faux s'il n'y en a pas.
    bool reprend();

    // Réglage de la force : profondeur fixe si elle est positive, sinon le
    // niveau (secondes par coup, pendule de la fenêtre).
    int niveau = 1;
    int profondeur = 0;

    // Cherche le coup de la couleur (sans le jouer). L'affichage reçoit les
    // itérations ; nul : rien. Le drapeau levé arrête la réflexion : le coup
    // est alors celui de la dernière itération achevée.
    Reflexion reflechit(uint8_t couleur, AffichageMoteur *affichage,
                        const std::atomic<bool> *arret = nullptr);
    // Les coups de la racine de la dernière réflexion, le meilleur d'abord,
    // avec le score que leur a donné la dernière itération.
    std::vector<Coup> coups_racine() const;

    // Position en 64 caractères et plateau lisible (lettres en haut).
    std::string position() const;
    std::string dessin() const;
    const TMoteur &moteur() const { return *m_; }

  private:
    struct Etat {
        std::string position;
        uint8_t trait;
    };
    std::unique_ptr<TMoteur> m_;
    uint8_t trait_ = NOIR;
    std::vector<Etat> avant_; // l'état avant chaque coup joué
};

// Nom d'une case ("a1"…"h8" en entrée, toute casse) en indice, 0 si le texte
// n'en est pas une.
int case_de_nom(const std::string &nom);
// Nom affiché : "E6", ou "pass"/"PA" selon le protocole pour PASSE.
std::string nom_de_case(int ncase);
// Score de la recherche en pions, comme les protocoles l'attendent : l'écart
// final exact quand la recherche a vu la fin de la partie, sinon le score
// d'évaluation divisé par ECHELLE_EVALUATION.
double en_pions(int32_t score, bool exacte);
constexpr double ECHELLE_EVALUATION = 100.0;
