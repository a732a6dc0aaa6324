/*
 * Wraps the engine held in m_ as one game that outside programs can drive. Squares are checked
 * against the engine's board before a move reaches it, and trait_ and the undo stack avant_ are
 * kept here, beside the engine's own position. A move saves the current position as text before
 * changing it, and taking back reloads that text. A search sets up the engine, runs it, then
 * copies its results out, so coups_racine() reads what the last search left there.
 */
#include "partie.h"

#include <algorithm>

namespace {
const char *const DEPART = "---------------------------OX------XO---------------------------";

// Une fin de partie vaut FIN_GAGNEE moins les pions du perdant, cases vides
// comptées au gagnant : FIN_GAGNEE - 64 + les pions du gagnant.
constexpr int32_t SEUIL_FIN = FIN_GAGNEE - 64;
} // namespace

int case_de_nom(const std::string &nom) {
    if (nom.size() != 2) return 0;
    const char lettre = static_cast<char>(nom[0] | 0x20); // minuscule
    const char chiffre = nom[1];
    if (lettre < 'a' || lettre > 'h' || chiffre < '1' || chiffre > '8') return 0;
    // Rows are 9 apart though only 8 wide: "e6" gives 10 + 9*5 + 4 = 59, and "h8" gives 80, the
    // highest index.
    return 10 + 9 * (chiffre - '1') + (lettre - 'a');
}

std::string nom_de_case(int ncase) {
    if (ncase < 10 || ncase >= PASSE || nom_case[ncase] == nullptr) return "pass";
    return nom_case[ncase];
}

double en_pions(int32_t score, bool exacte) {
    // Subtracting the threshold leaves the winner's discs, empties included: 40 discs give 2*40 -
    // 64 = 16, which is 40 - 24.
    if (score >= SEUIL_FIN) return 2 * (score - SEUIL_FIN) - 64;
    if (score <= -SEUIL_FIN) return -(2 * (-score - SEUIL_FIN) - 64);
    // À la profondeur des cases vides, les feuilles sont des plateaux pleins
    // notés par leur écart de pions.
    if (exacte) return score;
    return score / ECHELLE_EVALUATION;
}

Partie::Partie() : m_(std::make_unique<TMoteur>()) {
    nouvelle();
}

void Partie::nouvelle() {
    pose(DEPART, NOIR);
    avant_.clear();
}

bool Partie::pose(const std::string &position, uint8_t trait) {
    // pose_position ne touche à rien si le texte est invalide.
    uint8_t t;
    if (!m_->pose_position(position, trait == NOIR ? 'X' : 'O', &t).empty()) return false;
    // The side comes from what the engine wrote in t, not from the argument.
    trait_ = t;
    avant_.clear();
    return true;
}

int Partie::pions(uint8_t couleur) const {
    return m_->bilan[PIONS + couleur];
}

bool Partie::legal(int ncase, uint8_t couleur) const {
    // The range test must come first, since it guards the index into terrain.
    if (ncase < 10 || ncase > 80 || m_->terrain[ncase] != VIDE) return false;
    return m_->nb_retournes(ncase, couleur) > 0;
}

bool Partie::peut_jouer(uint8_t couleur) const {
    return m_->nb_coups(couleur) > 0;
}

bool Partie::finie() const {
    return !peut_jouer(NOIR) && !peut_jouer(BLANC);
}

int Partie::ecart_final() const {
    const int noirs = pions(NOIR), blancs = pions(BLANC);
    const int vides = 64 - noirs - blancs;
    if (noirs > blancs) return noirs - blancs + vides;
    if (blancs > noirs) return noirs - blancs - vides;
    return 0;
}

bool Partie::joue(int ncase, uint8_t couleur) {
    if (ncase == PASSE ? peut_jouer(couleur) : !legal(ncase, couleur)) return false;
    // Saved before the engine changes the board; a pass is saved too, so reprend() undoes it like
    // any move.
    avant_.push_back({position(), trait_});
    if (ncase != PASSE) m_->joue_coup(1, ncase, couleur);
    trait_ = static_cast<uint8_t>(3 - couleur);
    return true;
}

bool Partie::reprend() {
    if (avant_.empty()) return false;
    uint8_t t;
    m_->pose_position(avant_.back().position, avant_.back().trait == NOIR ? 'X' : 'O', &t);
    trait_ = avant_.back().trait;
    avant_.pop_back();
    return true;
}

Reflexion Partie::reflechit(uint8_t couleur, AffichageMoteur *affichage,
                            const std::atomic<bool> *arret) {
    TMoteur &m = *m_;
    m.affichage = affichage;
    m.arret = arret;
    m.niveau = niveau;
    m.noeuds = 0;
    Reflexion r;
    r.score = m.reflechit(couleur, profondeur);
    m.affichage = nullptr;
    m.arret = nullptr;
    r.profondeur = m.profondeur;
    // With 60 discs on the board, a completed depth of 4 or more counts as exact.
    r.exacte = m.profondeur >= 64 - pions(NOIR) - pions(BLANC);
    r.noeuds = m.noeuds;
    r.coup = m.variante[1][1].ncase;
    // The line ends at the first zero square.
    for (int q = 1; q <= PROF_MAX && m.variante[1][q].ncase != 0; ++q) {
        if (!r.variante.empty()) r.variante += ' ';
        r.variante += nom_case[m.variante[1][q].ncase];
    }
    return r;
}

std::vector<Coup> Partie::coups_racine() const {
    std::vector<Coup> v(m_->coups_racine, m_->coups_racine + m_->nb_coups_racine);
    // A stable sort keeps equal scores in the engine's order.
    std::stable_sort(v.begin(), v.end(),
                     [](const Coup &a, const Coup &b) { return a.valeur > b.valeur; });
    return v;
}

std::string Partie::position() const {
    return m_->texte_position();
}

std::string Partie::dessin() const {
    const std::string p = position();
    std::string d = "    a b c d e f g h\n";
    for (int rang = 0; rang < 8; ++rang) {
        d += "  " + std::to_string(rang + 1);
        for (int col = 0; col < 8; ++col) {
            // The text runs row by row: E6 is p[8*5 + 4], or p[44].
            const char c = p[8 * rang + col];
            d += ' ';
            d += c == '-' ? '.' : c;
        }
        if (rang < 7) d += '\n';
    }
    return d;
}
