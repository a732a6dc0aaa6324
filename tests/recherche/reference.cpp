#include "reference.h"

#include <cstring>
#include <sstream>

namespace reference {

int32_t cherche(TMoteur &m, int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                int32_t passe) {
    ++m.noeuds;
    const uint8_t adv = static_cast<uint8_t>(3 - couleur);
    int32_t meilleur = -SCORE_INFINI;
    if (prof == 0 || ply >= PROF_MAX) return m.evalue(couleur);
    int32_t nb;
    if (ply == 1 && m.racine_triee) {
        m.trie_racine();
        for (int32_t i = 0; i < m.nb_coups_racine; ++i)
            m.coups[1][i] = m.coups_racine[i];
        nb = m.nb_coups_racine;
    } else if (ply == 1) {
        nb = m.genere_coups(1, couleur);
        m.nb_coups_racine = nb;
        for (int32_t i = 0; i < nb; ++i)
            m.coups_racine[i] = m.coups[1][i];
        m.racine_triee = 1;
    } else {
        nb = m.genere_coups(ply, couleur);
        m.ordonne_tueurs(ply, nb);
    }
    m.sauve_bilan(ply);
    int32_t passe_enfant = 0;
    if (nb == 0) {
        m.variante[ply + 1][ply + 1].ncase = 0;
        m.coups[ply][0].ncase = PASSE;
        nb = 1;
        m.maj_variante(ply, 0);
        const int32_t moi = m.bilan[PIONS + couleur], lui = m.bilan[PIONS + adv];
        if (passe || moi + lui == 64 || moi == 0) {
            if (lui < moi) return FIN_GAGNEE - lui;
            if (lui > moi) return moi - FIN_GAGNEE;
            return 0;
        }
        passe_enfant = 1;
        prof += 1;
    }
    for (int32_t i = 0; i < nb; ++i) {
        const Coup &e = m.coups[ply][i];
        m.joue_coup(ply, e.ncase, couleur);
        int32_t score;
        if (i == 0) {
            score = -cherche(m, ply + 1, prof - 1, -beta, -alpha, adv, passe_enfant);
        } else {
            score = -cherche(m, ply + 1, prof - 1, -alpha - 1, -alpha, adv, passe_enfant);
            if (alpha < score && score < beta && prof > 1) {
                m.variante[ply + 1][ply + 1].ncase = 0;
                score = -cherche(m, ply + 1, prof - 1, -beta, -score, adv, passe_enfant);
            }
        }
        m.annule_coup(ply);
        if (ply == 1) m.coups_racine[i].valeur = score;
        if (score > meilleur) {
            meilleur = score;
            m.maj_variante(ply, i);
        }
        if (score > alpha) {
            if (score >= beta) {
                m.variante[ply + 1][ply + 1].ncase = 0;
                m.maj_tueurs(e, score, ply);
                return score;
            }
            alpha = score;
        }
        m.variante[ply + 1][ply + 1].ncase = 0;
    }
    return meilleur;
}

namespace {

// Le premier écart entre deux tables, ou rien.
class Ecarts {
  public:
    template <class T> void champ(const char *nom, int p, int i, T rapide, T ref) {
        if (!trouve_.empty() || rapide == ref) return;
        std::ostringstream o;
        o << nom;
        if (p >= 0) o << " demi-coup " << p;
        if (i >= 0) o << " place " << i;
        o << " : rapide " << static_cast<int64_t>(rapide) << ", référence "
          << static_cast<int64_t>(ref);
        trouve_ = o.str();
    }
    void coup(const char *nom, int p, int i, const Coup &a, const Coup &b) {
        const std::string n = nom;
        champ((n + ".ncase").c_str(), p, i, a.ncase, b.ncase);
        champ((n + ".valeur").c_str(), p, i, a.valeur, b.valeur);
    }
    const std::string &trouve() const { return trouve_; }

  private:
    std::string trouve_;
};

void prepare(TMoteur &m) {
    m.raz_tueurs();
    m.calcule_frontiere();
    m.racine_triee = 0;
    std::memset(m.variante, 0, sizeof m.variante);
    m.noeuds = 0;
}

} // namespace

::testing::AssertionResult compare(TMoteur &a, TMoteur &b, const CopieRecherche *copie,
                                   const std::string &position, char camp, int prof_max) {
    uint8_t trait = 0;
    if (a.pose_position(position, camp, &trait) != "" ||
        b.pose_position(position, camp, &trait) != "")
        return ::testing::AssertionFailure() << "position invalide " << position;
    a.copie = copie;
    prepare(a);
    prepare(b);
    const TMoteur avant = b; // le plateau d'avant
    const int vides = 64 - a.bilan[PIONS + BLANC] - a.bilan[PIONS + NOIR];
    for (int prof = 1; prof <= prof_max && (prof == 1 || prof <= vides); ++prof) {
        Ecarts e;
        const int32_t sa = a.cherche(1, prof, -SCORE_INFINI, SCORE_INFINI, trait, 0);
        const int32_t sb = cherche(b, 1, prof, -SCORE_INFINI, SCORE_INFINI, trait, 0);
        e.champ("score", -1, -1, sa, sb);
        e.champ("noeuds", -1, -1, a.noeuds, b.noeuds);
        e.champ("nb_coups_racine", -1, -1, a.nb_coups_racine, b.nb_coups_racine);
        e.champ("racine_triee", -1, -1, a.racine_triee, b.racine_triee);
        for (int i = 0; i < b.nb_coups_racine; ++i)
            e.coup("coups_racine", -1, i, a.coups_racine[i], b.coups_racine[i]);
        for (int p = 0; p <= PROF_MAX; ++p)
            for (int q = 0; q <= PROF_MAX; ++q)
                e.coup("variante", p, q, a.variante[p][q], b.variante[p][q]);
        for (int p = 0; p < PROF_MAX; ++p)
            for (int k = 0; k < 2; ++k)
                e.coup("tueurs", p, k, a.tueurs[p][k], b.tueurs[p][k]);
        // Le plateau et ses statistiques, rendus tels qu'avant la recherche.
        for (int s = 0; s < 91; ++s) {
            e.champ("terrain", -1, s, a.terrain[s], avant.terrain[s]);
            e.champ("voisins_vides", -1, s, a.voisins_vides[s], avant.voisins_vides[s]);
        }
        for (int k : {1, 2, 4, 5, 7, 8})
            e.champ("bilan", -1, k, a.bilan[k], avant.bilan[k]);
        for (int c : {BLANC, NOIR})
            e.champ("pions_bits", -1, c, a.pions_bits[c], avant.pions_bits[c]);
        if (!e.trouve().empty())
            return ::testing::AssertionFailure()
                   << (copie ? copie->nom : "?") << ", " << position << " " << camp
                   << ", itération " << prof << " : " << e.trouve();
        a.tueurs_depuis_variante();
        b.tueurs_depuis_variante();
        a.noeuds = b.noeuds = 0;
    }
    return ::testing::AssertionSuccess();
}

} // namespace reference
