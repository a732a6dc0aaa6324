#include "modele.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace modele {

int indice_nom(const std::string &nom) {
    return indice(nom.at(1) - '1', nom.at(0) - 'A');
}

Grille Grille::depart() {
    Grille g;
    g.g[3][3] = g.g[4][4] = BLANC_M;
    g.g[3][4] = g.g[4][3] = NOIR_M;
    return g;
}

Grille Grille::depuis_texte(const std::string &texte) {
    Grille g;
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c) {
            char ch = texte.at(8 * l + c);
            g.g[l][c] = ch == 'X' ? NOIR_M : ch == 'O' ? BLANC_M : VIDE_M;
        }
    return g;
}

Grille Grille::depuis_jetons(const std::string &jetons) {
    Grille g;
    std::istringstream in(jetons);
    std::string j;
    while (in >> j) {
        int l = j.at(1) - '1', c = j.at(0) - 'A';
        g.g[l][c] = j.at(2) == 'X' ? NOIR_M : BLANC_M;
    }
    return g;
}

Grille Grille::depuis_moteur(const TMoteur &m) {
    Grille g;
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c)
            g.g[l][c] = m.terrain[indice(l, c)];
    return g;
}

std::string Grille::texte() const {
    std::string t;
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c)
            t += g[l][c] == NOIR_M ? 'X' : g[l][c] == BLANC_M ? 'O' : '-';
    return t;
}

std::vector<int> Grille::retournes(int l, int col, int c) const {
    const int o = 3 - c;
    std::vector<int> tout;
    for (int k = 0; k < 8; ++k) {
        std::vector<int> suite;
        int x = l + DL[k], y = col + DC[k];
        while (dedans(x, y) && g[x][y] == o) {
            suite.push_back(indice(x, y));
            x += DL[k];
            y += DC[k];
        }
        if (!dedans(x, y) || g[x][y] != c) continue;
        tout.insert(tout.end(), suite.rbegin(), suite.rend());
    }
    return tout;
}

std::vector<std::pair<int, int>> Grille::coups(int c) const {
    std::vector<std::pair<int, int>> v;
    for (int l = 0; l < 8; ++l)
        for (int col = 0; col < 8; ++col) {
            if (g[l][col] != VIDE_M) continue;
            // Compté sans liste : le négamax passe ici à chaque nœud.
            int n = 0;
            for (int k = 0; k < 8; ++k) {
                int x = l + DL[k], y = col + DC[k], suite = 0;
                while (dedans(x, y) && g[x][y] == 3 - c) {
                    ++suite;
                    x += DL[k];
                    y += DC[k];
                }
                if (dedans(x, y) && g[x][y] == c) n += suite;
            }
            if (n > 0) v.emplace_back(indice(l, col), n);
        }
    return v;
}

std::vector<int> Grille::joue(int s, int c) {
    const int l = (s - 10) / 9, col = (s - 10) % 9;
    std::vector<int> r = retournes(l, col, c);
    for (int i : r)
        g[(i - 10) / 9][(i - 10) % 9] = c;
    g[l][col] = c;
    return r;
}

int Grille::vides_autour(int l, int col) const {
    int n = 0;
    for (int dl = -1; dl <= 1; ++dl)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dl || dc) && dedans(l + dl, col + dc) && g[l + dl][col + dc] == VIDE_M) ++n;
    return n;
}

Stats Grille::stats() const {
    Stats s;
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c) {
            int v = g[l][c];
            if (v == VIDE_M) continue;
            s.pions[v] += 1;
            s.positions[v] += POIDS[l][c];
            s.frontiere[v] += vides_autour(l, c);
        }
    return s;
}

int Grille::pions(int c) const {
    int n = 0;
    for (const auto &ligne : g)
        n += static_cast<int>(std::count(std::begin(ligne), std::end(ligne), c));
    return n;
}

int evalue(const Grille &g, int c) {
    const Stats st = g.stats();
    const int e = 64 - st.pions[BLANC_M] - st.pions[NOIR_M];
    const int df = st.frontiere[NOIR_M] - st.frontiere[BLANC_M];
    const int dn = st.pions[NOIR_M] - st.pions[BLANC_M];
    const int dp = st.positions[BLANC_M] - st.positions[NOIR_M];
    int s;
    if (e == 0)
        s = -dn;
    else if (e <= 10)
        s = df;
    else if (e <= 20)
        s = dp / 3 + 3 * df + dn;
    else if (e <= 24)
        s = dp / 3 + 10 * df + 5 * dn;
    else
        s = 8 * df + dp / 4 + 8 * dn;
    return c == BLANC_M ? s : -s;
}

int score_fin(int moi, int lui) {
    if (lui < moi) return 10064 - lui;
    if (lui > moi) return moi - 10064;
    return 0;
}

int negamax(const Grille &g, int ply, int prof, int c, bool passe) {
    if (prof == 0 || ply >= 30) return evalue(g, c);
    const int adv = 3 - c;
    int meilleur = INT_MIN;
    bool a_joue = false;
    for (const auto &coup : g.coups(c)) {
        a_joue = true;
        Grille h = g;
        h.joue(coup.first, c);
        meilleur = std::max(meilleur, -negamax(h, ply + 1, prof - 1, adv, false));
    }
    if (a_joue) return meilleur;
    const int moi = g.pions(c), lui = g.pions(adv);
    if (passe || moi + lui == 64 || moi == 0) return score_fin(moi, lui);
    return -negamax(g, ply + 1, prof, adv, true); // un passe n'use pas de profondeur
}

Grille partie_au_hasard(std::mt19937 &rng, int nb, int *trait) {
    Grille g = Grille::depart();
    int c = NOIR_M;
    for (int joues = 0; joues < nb;) {
        const auto liste = g.coups(c);
        if (liste.empty()) {
            if (!g.peut_jouer(3 - c)) break; // partie finie
            c = 3 - c;
            continue;
        }
        std::uniform_int_distribution<size_t> choix(0, liste.size() - 1);
        g.joue(liste[choix(rng)].first, c);
        c = 3 - c;
        ++joues;
    }
    *trait = c;
    return g;
}

Grille remplissage_aleatoire(std::mt19937 &rng, double densite) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Grille g;
    for (auto &ligne : g.g)
        for (int &v : ligne)
            v = u(rng) >= densite ? VIDE_M : u(rng) < 0.5 ? NOIR_M : BLANC_M;
    return g;
}

Grille partie_aleatoire(std::mt19937 &rng, int nb, int *trait) {
    Grille g = Grille::depart();
    int c = NOIR_M;
    for (int i = 0; i < nb; ++i) {
        auto v = g.coups(c);
        if (v.empty()) {
            if (!g.peut_jouer(3 - c)) break;
        } else {
            g.joue(v[rng() % v.size()].first, c);
        }
        c = 3 - c;
    }
    if (trait) *trait = c;
    return g;
}

::testing::AssertionResult conforme(const TMoteur &m, const Grille &g) {
    for (int i = 0; i < 91; ++i) {
        const bool bord = i < 10 || i > 80 || i % 9 == 0;
        if (bord) {
            if (m.terrain[i] != BORD)
                return ::testing::AssertionFailure()
                       << "la cellule de bord " << i << " vaut " << int(m.terrain[i]);
            if (m.voisins_vides[i] != 0)
                return ::testing::AssertionFailure()
                       << "voisins_vides[" << i << "] (bord) vaut " << m.voisins_vides[i];
        }
    }
    for (int l = 0; l < 8; ++l)
        for (int c = 0; c < 8; ++c) {
            const int i = indice(l, c);
            if (m.terrain[i] != g.g[l][c])
                return ::testing::AssertionFailure()
                       << "terrain[" << i << "] vaut " << int(m.terrain[i]) << " au lieu de "
                       << g.g[l][c] << "\n  moteur : " << m.texte_position()
                       << "\n  modèle : " << g.texte();
            if (m.voisins_vides[i] != g.vides_autour(l, c))
                return ::testing::AssertionFailure()
                       << "voisins_vides[" << i << "] vaut " << m.voisins_vides[i] << " au lieu de "
                       << g.vides_autour(l, c);
        }
    const Stats s = g.stats();
    for (int c = 1; c <= 2; ++c) {
        if (m.bilan[FRONTIERE + c] != s.frontiere[c] || m.bilan[PIONS + c] != s.pions[c] ||
            m.bilan[POSITIONS + c] != s.positions[c])
            return ::testing::AssertionFailure()
                   << "couleur " << c << " : frontière/pions/positions " << m.bilan[FRONTIERE + c]
                   << "/" << m.bilan[PIONS + c] << "/" << m.bilan[POSITIONS + c] << " au lieu de "
                   << s.frontiere[c] << "/" << s.pions[c] << "/" << s.positions[c];
    }
    return ::testing::AssertionSuccess();
}

Etat Etat::de(const TMoteur &m) {
    Etat e;
    std::copy(std::begin(m.terrain), std::end(m.terrain), e.terrain);
    std::copy(std::begin(m.voisins_vides), std::end(m.voisins_vides), e.voisins_vides);
    const int entrees[6] = {1, 2, 4, 5, 7, 8};
    for (int k = 0; k < 6; ++k)
        e.bilan[k] = m.bilan[entrees[k]];
    return e;
}

::testing::AssertionResult identique(const Etat &attendu, const TMoteur &m) {
    const Etat e = Etat::de(m);
    for (int i = 0; i < 91; ++i) {
        if (e.terrain[i] != attendu.terrain[i])
            return ::testing::AssertionFailure()
                   << "terrain[" << i << "] vaut " << int(e.terrain[i]) << " au lieu de "
                   << int(attendu.terrain[i]);
        if (e.voisins_vides[i] != attendu.voisins_vides[i])
            return ::testing::AssertionFailure()
                   << "voisins_vides[" << i << "] vaut " << e.voisins_vides[i] << " au lieu de "
                   << attendu.voisins_vides[i];
    }
    const int entrees[6] = {1, 2, 4, 5, 7, 8};
    for (int k = 0; k < 6; ++k)
        if (e.bilan[k] != attendu.bilan[k])
            return ::testing::AssertionFailure()
                   << "bilan[" << entrees[k] << "] vaut " << e.bilan[k] << " au lieu de "
                   << attendu.bilan[k];
    return ::testing::AssertionSuccess();
}

std::vector<int> liste_retournes(const CoupJoue &h) {
    std::vector<int> v;
    for (int i = 0; i < 60 && h.retournes[i] != 0; ++i)
        v.push_back(h.retournes[i]);
    return v;
}

} // namespace modele
