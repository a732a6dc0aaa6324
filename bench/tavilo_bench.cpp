// tavilo-bench : mesures du moteur hors de la fenêtre.
//   perft N [POSITION CAMP]
//   cherche POSITION CAMP PROFONDEUR
//   signature
//   partie PROFONDEUR
//   match PARTIES "PROGRAMME A" "PROGRAMME B" [--graine G] [--ouverture N] [--coups]
// TAVILO_COPIE=avx512|popcnt|ordinaire : la copie de la recherche à mesurer.
// Une position s'écrit en 64 caractères A1…H1, A2…H8 : X noir, O blanc, - vide.
#include "moteur.h"
#include "perft.h"
#include "signature.h"
#ifdef TAVILO_MATCH
#include "arbitre.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// La copie de la recherche des moteurs du banc (TAVILO_COPIE), sinon nulle :
// celle que le programme choisit.
const CopieRecherche *copie = nullptr;

const char *const POSITION_DEPART =
    "---------------------------OX------XO---------------------------";

int usage() {
    std::fprintf(stderr, "usage : tavilo-bench perft N [POSITION CAMP]\n"
                         "        tavilo-bench cherche POSITION CAMP PROFONDEUR\n"
                         "        tavilo-bench partie PROFONDEUR\n"
                         "        tavilo-bench signature\n"
                         "        tavilo-bench match PARTIES \"PROGRAMME A\" \"PROGRAMME B\"\n"
                         "                     [--graine G] [--ouverture N] [--coups]\n");
    return 2;
}

bool lit_position(TMoteur &m, int argc, char **argv, int i, uint8_t *trait) {
    std::string pos = POSITION_DEPART;
    char camp = 'X';
    if (argc > i) {
        if (argc != i + 2) {
            usage();
            return false;
        }
        pos = argv[i];
        camp = std::strlen(argv[i + 1]) == 1 ? argv[i + 1][0] : '?';
    }
    std::string err = m.pose_position(pos, camp, trait);
    if (!err.empty()) {
        std::fprintf(stderr, "tavilo-bench : %s\n", err.c_str());
        return false;
    }
    return true;
}

double secondes_depuis(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

int mode_perft(int argc, char **argv) {
    if (argc < 3) return usage();
    char *fin = nullptr;
    long prof = std::strtol(argv[2], &fin, 10);
    if (*fin || prof < 0 || prof >= PROF_MAX) {
        std::fprintf(stderr, "tavilo-bench : profondeur invalide (0 à %d)\n", PROF_MAX - 1);
        return 2;
    }
    static TMoteur m{};
    m.copie = copie;
    uint8_t trait = NOIR;
    if (!lit_position(m, argc, argv, 3, &trait)) return 2;
    auto t0 = std::chrono::steady_clock::now();
    uint64_t n = banc::perft(m, 1, static_cast<int>(prof), trait, false);
    double s = secondes_depuis(t0);
    std::printf("perft %ld = %llu\n", prof, static_cast<unsigned long long>(n));
    std::printf("feuilles/s = %.0f (%.3f s)\n", s > 0 ? n / s : 0.0, s);
    return 0;
}

// Affiche chaque itération comme la fenêtre, avec les nœuds et le temps.
class AffichageBanc : public AffichageMoteur {
  public:
    explicit AffichageBanc(const TMoteur &m) : m_(m), t0_(std::chrono::steady_clock::now()) {}
    void AnimeCoup(uint8_t, uint8_t) override {}
    void AfficheTerrain() override {}
    void MontreVariante(const char *texte) override {
        std::printf("%-60s noeuds=%llu t=%.3fs\n", texte,
                    static_cast<unsigned long long>(m_.noeuds), secondes_depuis(t0_));
    }
    void TraiteMessages() override {}

  private:
    const TMoteur &m_;
    std::chrono::steady_clock::time_point t0_;
};

std::string ligne(const TMoteur &m) {
    std::string s;
    for (int q = 1; q <= PROF_MAX && m.variante[1][q].ncase != 0; ++q) {
        if (!s.empty()) s += ' ';
        s += nom_case[m.variante[1][q].ncase];
    }
    return s;
}

// Une profondeur de recherche, 1 à PROF_MAX - 1 ; sinon un message.
bool lit_profondeur(const char *texte, long *prof) {
    char *fin = nullptr;
    *prof = std::strtol(texte, &fin, 10);
    if (*fin || *prof < 1 || *prof >= PROF_MAX) {
        std::fprintf(stderr, "tavilo-bench : profondeur invalide (1 à %d)\n", PROF_MAX - 1);
        return false;
    }
    return true;
}

int mode_cherche(int argc, char **argv) {
    if (argc != 5) return usage();
    long prof;
    if (!lit_profondeur(argv[4], &prof)) return 2;
    static TMoteur m{};
    m.copie = copie;
    uint8_t trait = NOIR;
    if (!lit_position(m, argc - 1, argv, 2, &trait)) return 2;
    AffichageBanc affichage(m);
    m.affichage = &affichage;
    m.noeuds = 0;
    int32_t score = m.reflechit(trait, static_cast<int32_t>(prof));
    std::printf("score=%d noeuds=%llu variante=%s\n", score,
                static_cast<unsigned long long>(m.noeuds), ligne(m).c_str());
    return 0;
}

// Une partie de l'ordinateur contre lui-même depuis le départ, chaque coup
// cherché à profondeur fixe : le travail ordinaire de la recherche, hors des
// positions de la signature. C'est lui qui entraîne l'optimisation guidée par
// profil de la construction (moteur/CMakeLists.txt).
int mode_partie(int argc, char **argv) {
    if (argc != 3) return usage();
    long prof;
    if (!lit_profondeur(argv[2], &prof)) return 2;
    static TMoteur m{};
    m.copie = copie;
    m.nouvelle_partie(NOIR); // les Noirs commencent, sans coup joué d'office
    m.niveau = 0;
    uint64_t total = 0;
    uint8_t trait = NOIR;
    int32_t precedent = 0;
    auto t0 = std::chrono::steady_clock::now();
    while (!m.terrain_plein()) {
        m.noeuds = 0;
        m.reflechit(trait, static_cast<int32_t>(prof));
        total += m.noeuds;
        const int32_t s = m.variante[1][1].ncase;
        if (s < 10 || s > PASSE || (s == PASSE && precedent == PASSE)) break;
        m.joue_coup(1, s, trait);
        precedent = s;
        trait = static_cast<uint8_t>(3 - trait);
    }
    double t = secondes_depuis(t0);
    std::printf("partie = %llu noeuds\n", static_cast<unsigned long long>(total));
    std::printf("noeuds/s = %.0f (%.3f s)\n", t > 0 ? total / t : 0.0, t);
    std::printf("position = %s\n", m.texte_position().c_str());
    return 0;
}

// Positions de toutes les étapes d'une partie (signature.h), chacune cherchée
// à profondeur fixe. Le total des nœuds change dès que la recherche change.

int mode_signature() {
    static TMoteur m{};
    m.copie = copie;
    uint64_t total = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (const CasSignature &c : CAS_SIGNATURE) {
        uint8_t trait = NOIR;
        std::string err = m.pose_position(c.position, c.camp, &trait);
        if (!err.empty()) {
            std::fprintf(stderr, "tavilo-bench : %s\n", err.c_str());
            return 1;
        }
        m.noeuds = 0;
        m.niveau = 0;
        m.reflechit(trait, c.prof);
        total += m.noeuds;
    }
    double s = secondes_depuis(t0);
    std::printf("signature = %llu\n", static_cast<unsigned long long>(total));
    std::printf("noeuds/s = %.0f (%.3f s)\n", s > 0 ? total / s : 0.0, s);
    std::printf("copie = %s\n", (copie ? copie : copie_recherche())->nom);
    return 0;
}

#ifdef TAVILO_MATCH
// Les mots d'une commande, séparés par des espaces (sans guillemets).
std::vector<std::string> mots(const std::string &texte) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while ((i = texte.find_first_not_of(' ', i)) != std::string::npos) {
        std::size_t fin = texte.find(' ', i);
        if (fin == std::string::npos) fin = texte.size();
        v.push_back(texte.substr(i, fin - i));
        i = fin;
    }
    return v;
}

std::string texte_coups(const PartieArbitree &p) {
    std::string s;
    for (const CoupArbitre &c : p.coups) {
        if (!s.empty()) s += ' ';
        s += c.ncase == PASSE ? "pass" : nom_case[c.ncase];
    }
    return s;
}

// Parties entre deux programmes GTP, A contre B : chaque ouverture (tirée
// d'une graine fixe) est jouée deux fois, A avec les Noirs puis avec les
// Blancs. Bilan du côté de A.
int mode_match(int argc, char **argv) {
    if (argc < 5) return usage();
    long parties;
    char *fin = nullptr;
    parties = std::strtol(argv[2], &fin, 10);
    if (*fin || parties < 1 || parties > 10000) return usage();
    const std::vector<std::string> cmd_a = mots(argv[3]), cmd_b = mots(argv[4]);
    if (cmd_a.empty() || cmd_b.empty()) return usage();
    unsigned long graine = 1;
    long demi_coups = 4;
    bool coups = false;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--coups") == 0)
            coups = true;
        else if (std::strcmp(argv[i], "--graine") == 0 && i + 1 < argc)
            graine = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--ouverture") == 0 && i + 1 < argc)
            demi_coups = std::strtol(argv[++i], nullptr, 10);
        else
            return usage();
    }
    MoteurGtp a(cmd_a), b(cmd_b);
    int gagnees = 0, nulles = 0, perdues = 0, jouees = 0;
    long ecart_total = 0, prof_total = 0, prof_coups = 0;
    for (long n = 0; n < parties; ++n) {
        // Une ouverture par paire de parties, tirée de la graine et du numéro.
        const std::vector<int> ouverture = tire_ouverture(
            static_cast<uint32_t>(graine * 1000003u + n / 2), static_cast<int>(demi_coups));
        const bool a_noir = n % 2 == 0;
        PartieArbitree p =
            a_noir ? arbitre_partie(a, b, ouverture) : arbitre_partie(b, a, ouverture);
        if (!p.erreur.empty()) {
            std::fprintf(stderr, "tavilo-bench : partie %ld : %s\n  %s\n", n + 1, p.erreur.c_str(),
                         texte_coups(p).c_str());
            return 1;
        }
        const int ecart_a = a_noir ? p.ecart : -p.ecart;
        ++jouees;
        ecart_total += ecart_a;
        if (ecart_a > 0)
            ++gagnees;
        else if (ecart_a == 0)
            ++nulles;
        else
            ++perdues;
        for (const CoupArbitre &c : p.coups)
            if (c.profondeur >= 0 && (c.couleur == NOIR) == a_noir) {
                prof_total += c.profondeur;
                ++prof_coups;
            }
        if (coups)
            std::printf("partie %ld (A %s) %+d : %s\n", n + 1, a_noir ? "noir" : "blanc", ecart_a,
                        texte_coups(p).c_str());
        std::fflush(stdout);
    }
    std::printf("A : %d gagnées, %d nulles, %d perdues sur %d ; écart moyen %+.2f pions", gagnees,
                nulles, perdues, jouees, double(ecart_total) / jouees);
    if (prof_coups > 0)
        std::printf(" ; profondeur moyenne de A %.2f", double(prof_total) / prof_coups);
    std::printf("\n");
    return 0;
}
#endif

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) return usage();
    if (const char *nom = std::getenv("TAVILO_COPIE")) {
        copie = copie_recherche(nom);
        if (copie == nullptr) {
            std::fprintf(stderr, "tavilo-bench : copie de la recherche absente ici : %s\n", nom);
            return 2;
        }
    }
    if (std::strcmp(argv[1], "perft") == 0) return mode_perft(argc, argv);
    if (std::strcmp(argv[1], "cherche") == 0) return mode_cherche(argc, argv);
    if (std::strcmp(argv[1], "signature") == 0 && argc == 2) return mode_signature();
    if (std::strcmp(argv[1], "partie") == 0) return mode_partie(argc, argv);
#ifdef TAVILO_MATCH
    if (std::strcmp(argv[1], "match") == 0) return mode_match(argc, argv);
#endif
    return usage();
}
