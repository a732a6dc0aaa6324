#include "modele_jeu.h"

#include <algorithm>
#include <climits>

namespace ref {

namespace {

// Poids positionnels, rangée 1 en haut.
constexpr int POIDS[64] = {
    400,  -150, 20, 30, 30, 20, -150, 400,  //
    -150, -150, 21, 31, 31, 21, -150, -150, //
    20,   21,   25, 35, 35, 25, 21,   20,   //
    30,   31,   35, 36, 36, 35, 31,   30,   //
    30,   31,   35, 36, 36, 35, 31,   30,   //
    20,   21,   25, 35, 35, 25, 21,   20,   //
    -150, -150, 21, 31, 31, 21, -150, -150, //
    400,  -150, 20, 30, 30, 20, -150, 400,
};

constexpr int DR[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int DCOL[8] = {1, -1, 0, 0, -1, 1, 1, -1};

bool dedans(int r, int col) {
    return r >= 0 && r < 8 && col >= 0 && col < 8;
}

} // namespace

Position Position::depart() {
    Position p;
    p.c[27] = B; // D4
    p.c[36] = B; // E5
    p.c[28] = N; // E4
    p.c[35] = N; // D5
    return p;
}

Position Position::depuis_texte(const std::string &texte) {
    Position p;
    for (int k = 0; k < 64; ++k)
        p.c[k] = texte[k] == 'X' ? N : texte[k] == 'O' ? B : V;
    return p;
}

std::string Position::texte() const {
    std::string t(64, '-');
    for (int k = 0; k < 64; ++k)
        t[k] = c[k] == N ? 'X' : c[k] == B ? 'O' : '-';
    return t;
}

int Position::pions(int coul) const {
    return static_cast<int>(std::count(c, c + 64, coul));
}

int Position::retournes(int k, int coul) const {
    int total = 0;
    for (int d = 0; d < 8; ++d) {
        int r = k / 8 + DR[d], col = k % 8 + DCOL[d], n = 0;
        while (dedans(r, col) && c[8 * r + col] == 3 - coul) {
            ++n;
            r += DR[d];
            col += DCOL[d];
        }
        if (n > 0 && dedans(r, col) && c[8 * r + col] == coul) total += n;
    }
    return total;
}

std::vector<int> Position::coups(int coul) const {
    std::vector<int> v;
    for (int k = 0; k < 64; ++k)
        if (c[k] == V && retournes(k, coul) > 0) v.push_back(k);
    return v;
}

void Position::joue(int k, int coul) {
    for (int d = 0; d < 8; ++d) {
        int r = k / 8 + DR[d], col = k % 8 + DCOL[d], n = 0;
        while (dedans(r, col) && c[8 * r + col] == 3 - coul) {
            ++n;
            r += DR[d];
            col += DCOL[d];
        }
        if (n == 0 || !dedans(r, col) || c[8 * r + col] != coul) continue;
        for (int i = 1; i <= n; ++i)
            c[8 * (k / 8 + i * DR[d]) + k % 8 + i * DCOL[d]] = coul;
    }
    c[k] = coul;
}

int evalue(const Position &p, int coul) {
    int f[3] = {}, n[3] = {}, pos[3] = {};
    for (int k = 0; k < 64; ++k) {
        const int q = p.c[k];
        if (q == V) continue;
        n[q] += 1;
        pos[q] += POIDS[k];
        for (int d = 0; d < 8; ++d) {
            const int r = k / 8 + DR[d], col = k % 8 + DCOL[d];
            if (dedans(r, col) && p.c[8 * r + col] == V) f[q] += 1;
        }
    }
    const int e = 64 - n[B] - n[N];
    const int df = f[N] - f[B], dn = n[N] - n[B], dp = pos[B] - pos[N];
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
    return coul == B ? s : -s;
}

int score_fin(int moi, int lui) {
    if (lui < moi) return 10064 - lui;
    if (lui > moi) return moi - 10064;
    return 0;
}

int negamax(const Position &p, int ply, int prof, int coul, bool passe) {
    if (prof == 0 || ply >= 30) return evalue(p, coul);
    const int adv = 3 - coul;
    int meilleur = INT_MIN;
    bool a_joue = false;
    for (int k = 0; k < 64; ++k) {
        if (p.c[k] != V || p.retournes(k, coul) == 0) continue;
        a_joue = true;
        Position q = p;
        q.joue(k, coul);
        meilleur = std::max(meilleur, -negamax(q, ply + 1, prof - 1, adv, false));
    }
    if (a_joue) return meilleur;
    const int moi = p.pions(coul), lui = p.pions(adv);
    if (passe || moi + lui == 64 || moi == 0) return score_fin(moi, lui);
    return -negamax(p, ply + 1, prof, adv, true); // un passe n'use pas de profondeur
}

Position partie_au_hasard(std::mt19937 &rng, int nb, int *trait) {
    Position p = Position::depart();
    int coul = N;
    for (int joues = 0; joues < nb;) {
        std::vector<int> liste = p.coups(coul);
        if (liste.empty()) {
            if (p.coups(3 - coul).empty()) break; // partie finie
            coul = 3 - coul;
            continue;
        }
        std::uniform_int_distribution<size_t> choix(0, liste.size() - 1);
        p.joue(liste[choix(rng)], coul);
        coul = 3 - coul;
        ++joues;
    }
    *trait = coul;
    return p;
}

} // namespace ref
