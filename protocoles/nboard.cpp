#include "nboard.h"

#include "lignes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

// Les lignes qui arrêtent une réflexion en cours : le programme du plateau
// attend leur réponse (ping), en demande une autre (go) ou s'en va (quit).
bool arrete_la_reflexion(const std::string &texte) {
    const std::string mot = premier_mot(texte, nullptr);
    return mot == "ping" || mot == "go" || mot == "quit";
}

// Les lignes lues par le second fil, en attente d'être traitées.
struct FileLignes {
    std::mutex verrou;
    std::condition_variable arrivee;
    std::deque<Ligne> lignes;
    bool fin = false;
    // Lignes en file qui arrêtent la réflexion, et le drapeau d'arrêt que lit
    // la recherche : levé par le lecteur à l'arrivée d'une telle ligne,
    // recalculé par la boucle avant chaque réflexion (les deux sous le verrou).
    int arrets = 0;
    std::atomic<bool> arret{false};
};

void range(FileLignes &file, Ligne l) {
    const bool arrete = arrete_la_reflexion(l.texte);
    std::lock_guard<std::mutex> garde(file.verrou);
    file.lignes.push_back(std::move(l));
    if (arrete) {
        ++file.arrets;
        file.arret = true;
    }
    file.arrivee.notify_one();
}

void finit(FileLignes &file) {
    std::lock_guard<std::mutex> garde(file.verrou);
    file.fin = true;
    file.arrivee.notify_one();
}

// Le fil qui lit l'entrée. Il finit avec la boucle : sous POSIX, il attend
// l'entrée ou un réveil (poll) et lit par read, sans tampon de stdio qui
// cacherait des octets à poll. Sous Windows, ou sans descripteur (flux en
// mémoire), il lit par stdio ; là, il est détaché s'il lit encore.
class Lecteur {
  public:
    Lecteur(FileLignes &file, std::FILE *entree) : file_(file), entree_(entree) {
#ifndef _WIN32
        fd_ = fileno(entree);
        if (fd_ >= 0 && pipe(reveil_) != 0) fd_ = -1;
#endif
        fil_ = std::thread([this] { lit_tout(); });
    }
    ~Lecteur() {
#ifndef _WIN32
        if (fd_ >= 0) {
            const char octet = 1;
            [[maybe_unused]] const auto ecrit = write(reveil_[1], &octet, 1);
            fil_.join();
            close(reveil_[0]);
            close(reveil_[1]);
            return;
        }
#endif
        fil_.detach();
    }
    Lecteur(const Lecteur &) = delete;
    Lecteur &operator=(const Lecteur &) = delete;

  private:
    void lit_tout() {
        Ligne l;
#ifndef _WIN32
        if (fd_ >= 0) {
            while (lit_ligne([this] { return octet(); }, l))
                range(file_, l);
            return finit(file_);
        }
#endif
        while (lit_ligne(entree_, l))
            range(file_, l);
        finit(file_);
    }

#ifndef _WIN32
    // L'octet suivant de l'entrée ; EOF à sa fin, sur une erreur ou au réveil.
    int octet() {
        if (lu_ == dispo_) {
            pollfd attente[2] = {{fd_, POLLIN, 0}, {reveil_[0], POLLIN, 0}};
            while (poll(attente, 2, -1) < 0)
                if (errno != EINTR) return EOF;
            if (attente[1].revents) return EOF;
            ssize_t n;
            while ((n = read(fd_, tampon_, sizeof tampon_)) < 0)
                if (errno != EINTR) return EOF;
            if (n == 0) return EOF;
            dispo_ = static_cast<size_t>(n);
            lu_ = 0;
        }
        return static_cast<unsigned char>(tampon_[lu_++]);
    }
    int fd_ = -1;
    int reveil_[2] = {-1, -1};
    char tampon_[4096];
    size_t lu_ = 0, dispo_ = 0;
#endif
    FileLignes &file_;
    std::FILE *entree_;
    std::thread fil_;
};

// Coup NBoard ("F5", "f5", "PA") en case ou PASSE ; 0 sinon. Ce qui suit une
// barre oblique (note et temps) est ignoré.
int coup_de(const std::string &texte) {
    const std::string c = texte.substr(0, texte.find('/'));
    if (c == "PA" || c == "pa" || c == "PASS" || c == "pass") return PASSE;
    return case_de_nom(c);
}

std::string nom_nboard(int ncase) {
    return ncase == PASSE ? "PA" : nom_de_case(ncase);
}

class Nboard : public AffichageMoteur {
  public:
    Nboard(Partie &p, std::FILE *sortie, FileLignes &file)
        : partie_(p), sortie_(sortie), file_(file) {}

    // Rend faux après quit.
    bool execute(const std::string &texte) {
        std::string reste;
        const std::string nom = premier_mot(texte, &reste);
        if (nom.empty()) return true;
        if (nom == "quit") return false;
        if (nom == "nboard") {
            long v;
            if (!entier(reste, &v))
                refuse("malformed version: " + reste);
            else {
                if (v != 2) refuse("unknown version " + reste + ", Tavilo speaks version 2");
                envoie("set myname Tavilo");
            }
        } else if (nom == "set") {
            std::string valeur;
            const std::string quoi = premier_mot(reste, &valeur);
            if (quoi == "depth")
                profondeur(valeur);
            else if (quoi == "game") {
                const std::string err = pose_ggf(partie_, valeur);
                if (!err.empty()) refuse(err);
            } else if (quoi == "contempt") {
                long n;
                if (!entier(valeur, &n)) refuse("malformed contempt: " + valeur);
            } else
                refuse("unknown setting: " + quoi);
        } else if (nom == "move")
            coup(reste);
        else if (nom == "go" && reste.empty())
            go();
        else if (nom == "hint")
            hint(reste);
        else if (nom == "ping") {
            // Toute réflexion est finie : les lignes sont traitées dans l'ordre.
            envoie("pong " + reste);
        } else if (nom == "learn" && reste.empty())
            envoie("learned");
        else
            refuse("unknown command: " + nom);
        return true;
    }

    // Pendant la réflexion : chaque itération en ligne d'état et en nœuds.
    void AnimeCoup(uint8_t, uint8_t) override {}
    void AfficheTerrain() override {}
    void MontreVariante(const char *texte) override {
        envoie(std::string("status Tavilo is thinking ") + texte);
        envoie("nodestats " + std::to_string(partie_.moteur().noeuds) + " " + secondes(2));
    }
    void TraiteMessages() override {}

  private:
    void envoie(const std::string &ligne) {
        std::fprintf(sortie_, "%s\n", ligne.c_str());
        std::fflush(sortie_);
    }
    // La ligne est ignorée, comme le protocole le demande ; l'état dit pourquoi.
    void refuse(const std::string &pourquoi) { envoie("status " + pourquoi); }

    std::string secondes(int decimales) const {
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
        char t[32];
        std::snprintf(t, sizeof t, "%.*f", decimales, s);
        return t;
    }

    void profondeur(const std::string &valeur) {
        long n;
        if (!entier(valeur, &n) || n < 1) return refuse("malformed depth: " + valeur);
        partie_.profondeur = static_cast<int>(std::min<long>(n, PROF_MAX - 1));
    }

    void coup(const std::string &texte) {
        const int c = coup_de(texte);
        if (c == 0) return refuse("malformed move: " + texte);
        uint8_t couleur = partie_.trait();
        // Un passe que le plateau n'envoie pas : l'autre couleur joue.
        if (c != PASSE && !partie_.peut_jouer(couleur)) couleur = static_cast<uint8_t>(3 - couleur);
        if (!partie_.joue(c, couleur)) refuse("illegal move: " + texte);
    }

    static std::string ligne_pv(const TMoteur &m) {
        std::string pv;
        for (int q = 1; q <= PROF_MAX && m.variante[1][q].ncase != 0; ++q) {
            if (!pv.empty()) pv += '-';
            pv += nom_nboard(m.variante[1][q].ncase);
        }
        return pv;
    }

    // Une ligne d'analyse : « 100% » pour une fin de partie calculée exactement.
    void envoie_search(const std::string &pv, int32_t score, int prof, bool exacte) {
        char t[64];
        std::snprintf(t, sizeof t, " %.2f 0 %s", en_pions(score, exacte),
                      exacte ? "100%" : std::to_string(prof).c_str());
        envoie("search " + pv + t);
    }

    // Réfléchit pour le camp au trait ; faux (et un état) s'il n'y a rien à
    // chercher.
    bool reflechit(Reflexion &r) {
        if (partie_.finie()) {
            refuse("game over");
            return false;
        }
        debut_ = std::chrono::steady_clock::now();
        envoie("status Tavilo is thinking");
        if (!partie_.peut_jouer(partie_.trait())) {
            r = Reflexion{};
            r.coup = PASSE;
            return true;
        }
        {
            // Une ligne qui arrête déjà en file : la réflexion s'arrêtera au
            // plus tôt ; sinon, le drapeau attend la prochaine.
            std::lock_guard<std::mutex> garde(file_.verrou);
            file_.arret = file_.arrets > 0;
        }
        r = partie_.reflechit(partie_.trait(), this, &file_.arret);
        return true;
    }

    void go() {
        Reflexion r;
        if (!reflechit(r)) return;
        if (r.coup == PASSE) return envoie("=== PA");
        char t[64];
        std::snprintf(t, sizeof t, "/%.2f/%s", en_pions(r.score, r.exacte), secondes(1).c_str());
        envoie("=== " + nom_nboard(r.coup) + t);
    }

    // Le premier coup avec sa ligne ; les suivants avec la note que leur a
    // donnée la dernière itération, une borne supérieure puisque la fenêtre
    // nulle les a écartés.
    void hint(const std::string &texte) {
        long n;
        if (!entier(texte, &n) || n < 1) return refuse("malformed hint: " + texte);
        Reflexion r;
        if (!reflechit(r)) return;
        if (r.coup == PASSE) {
            envoie_search("PA", 0, 0, false);
        } else {
            envoie_search(ligne_pv(partie_.moteur()), r.score, r.profondeur, r.exacte);
            long donnes = 1;
            for (const Coup &c : partie_.coups_racine()) {
                if (donnes >= n) break;
                if (c.ncase == r.coup) continue;
                envoie_search(nom_nboard(c.ncase), c.valeur, r.profondeur, false);
                ++donnes;
            }
        }
        envoie("status");
    }

    Partie &partie_;
    std::FILE *sortie_;
    FileLignes &file_;
    std::chrono::steady_clock::time_point debut_;
};

} // namespace

std::string pose_ggf(Partie &partie, const std::string &ggf) {
    if (ggf.compare(0, 2, "(;") != 0) return "malformed GGF game: \"(;\" expected";
    Partie essai;
    essai.niveau = partie.niveau;
    essai.profondeur = partie.profondeur;
    std::size_t i = 2;
    int coups = 0;
    while (i < ggf.size()) {
        if (ggf[i] < 'A' || ggf[i] > 'Z') {
            ++i;
            continue;
        }
        std::size_t debut = i;
        while (i < ggf.size() && ggf[i] >= 'A' && ggf[i] <= 'Z')
            ++i;
        if (i >= ggf.size() || ggf[i] != '[')
            return "malformed GGF game near " + ggf.substr(debut, 10);
        const std::size_t fin = ggf.find(']', i);
        if (fin == std::string::npos) return "malformed GGF game: \"]\" missing";
        const std::string cle = ggf.substr(debut, i - debut);
        const std::string valeur = ggf.substr(i + 1, fin - i - 1);
        i = fin + 1;
        if (cle == "GM" && valeur != "Othello") return "unknown game " + valeur;
        if (cle == "TY" && valeur != "8") return "board size " + valeur + " not supported";
        if (cle == "BO") {
            if (coups > 0) return "BO position after moves";
            // "8 <64 cases> <trait>" : * noir, O blanc, - vide.
            std::string taille, cases, trait, rien;
            taille = premier_mot(valeur, &rien);
            cases = premier_mot(rien, &rien);
            trait = premier_mot(rien, &rien);
            if (taille != "8" || cases.size() != 64 || trait.size() != 1 || !rien.empty())
                return "malformed BO position: " + valeur;
            for (char &c : cases) {
                if (c == '*')
                    c = 'X';
                else if (c == 'O')
                    c = 'O';
                else if (c != '-')
                    return "malformed BO position: " + valeur;
            }
            if (trait != "*" && trait != "O") return "malformed BO position: " + valeur;
            if (!essai.pose(cases, trait == "*" ? NOIR : BLANC))
                return "malformed BO position: " + valeur;
        } else if (cle == "B" || cle == "W") {
            const int c = coup_de(valeur);
            if (c == 0) return "malformed move: " + valeur;
            // Chacun à son tour ; un passe peut manquer quand le camp au trait
            // n'a aucun coup.
            const uint8_t couleur = cle == "B" ? NOIR : BLANC;
            const bool son_tour = couleur == essai.trait() || !essai.peut_jouer(essai.trait());
            if (!son_tour || !essai.joue(c, couleur))
                return "illegal move: " + cle + "[" + valeur + "]";
            ++coups;
        }
    }
    partie = std::move(essai);
    return {};
}

int boucle_nboard(Partie &partie, std::FILE *entree, std::FILE *sortie) {
    FileLignes file;
    Lecteur lecteur(file, entree);
    Nboard nboard(partie, sortie, file);
    for (;;) {
        Ligne l;
        {
            std::unique_lock<std::mutex> garde(file.verrou);
            file.arrivee.wait(garde, [&] { return !file.lignes.empty() || file.fin; });
            if (file.lignes.empty()) return 0;
            l = std::move(file.lignes.front());
            file.lignes.pop_front();
            if (arrete_la_reflexion(l.texte)) --file.arrets;
        }
        if (l.trop_longue) {
            std::fprintf(sortie, "status line too long, ignored\n");
            std::fflush(sortie);
            continue;
        }
        if (!nboard.execute(l.texte)) return 0;
    }
}
