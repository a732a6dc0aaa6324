#include "arbitre.h"

#include "partie.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

Processus::Processus(const std::vector<std::string> &commande) {
    // Un programme qui meurt ferme son tube : l'écriture doit échouer, pas
    // tuer l'arbitre.
    std::signal(SIGPIPE, SIG_IGN);
    int vers[2], depuis[2];
    if (commande.empty() || pipe(vers) != 0) return;
    if (pipe(depuis) != 0) {
        close(vers[0]);
        close(vers[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(vers[0], 0);
        dup2(depuis[1], 1);
        close(vers[0]);
        close(vers[1]);
        close(depuis[0]);
        close(depuis[1]);
        std::vector<char *> args;
        for (const std::string &a : commande)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(vers[0]);
    close(depuis[1]);
    if (pid_ < 0) {
        close(vers[1]);
        close(depuis[0]);
        return;
    }
    entree_ = fdopen(vers[1], "w");
    sortie_ = fdopen(depuis[0], "r");
}

Processus::~Processus() {
    attend();
}

int Processus::attend() {
    if (entree_) std::fclose(entree_);
    if (sortie_) std::fclose(sortie_);
    entree_ = sortie_ = nullptr;
    int statut = 0;
    if (pid_ <= 0 || waitpid(pid_, &statut, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

bool Processus::ecrit(const std::string &ligne) {
    if (!entree_) return false;
    std::fprintf(entree_, "%s\n", ligne.c_str());
    return std::fflush(entree_) == 0;
}

bool Processus::lit(std::string &ligne) {
    ligne.clear();
    if (!sortie_) return false;
    int c;
    while ((c = std::getc(sortie_)) != EOF && c != '\n')
        ligne.push_back(static_cast<char>(c));
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    return c != EOF || !ligne.empty();
}

bool MoteurGtp::demande(const std::string &commande, std::string *reponse) {
    if (!p_.ecrit(commande)) return false;
    // Réponse : lignes jusqu'à une ligne vide ; la première commence par = ou ?.
    std::string texte;
    bool premiere = true;
    for (std::string l; p_.lit(l);) {
        if (l.empty()) {
            if (premiere) continue; // lignes vides avant la réponse
            const bool ok = texte[0] == '=';
            std::size_t debut = texte.find_first_not_of("0123456789", 1);
            if (debut != std::string::npos && texte[debut] == ' ') ++debut;
            if (reponse) *reponse = debut == std::string::npos ? "" : texte.substr(debut);
            return ok;
        }
        if (premiere && l[0] != '=' && l[0] != '?') continue;
        if (!premiere) texte += '\n';
        texte += l;
        premiere = false;
    }
    return false;
}

bool MoteurGtp::connait(const std::string &nom) {
    std::string r;
    return demande("known_command " + nom, &r) && r == "true";
}

std::string score_gtp(int ecart) {
    if (ecart == 0) return "0";
    return (ecart > 0 ? "B+" : "W+") + std::to_string(std::abs(ecart));
}

namespace {
const char *nom_couleur(uint8_t c) {
    return c == NOIR ? "black" : "white";
}

// Case GTP en minuscules : "d3".
std::string vertex(int ncase) {
    std::string n = nom_de_case(ncase);
    for (char &c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}
} // namespace

PartieArbitree arbitre_partie(MoteurGtp &noir, MoteurGtp &blanc,
                              const std::vector<int> &ouverture) {
    PartieArbitree pa;
    Partie partie;
    MoteurGtp *moteurs[3] = {nullptr, &blanc, &noir}; // indexés par couleur
    const bool bilan[3] = {false, blanc.connait("tavilo-bilan"), noir.connait("tavilo-bilan")};
    for (MoteurGtp *m : {&noir, &blanc})
        if (!m->demande("boardsize 8") || !m->demande("clear_board")) {
            pa.erreur = "un programme refuse boardsize 8 ou clear_board";
            return pa;
        }

    uint8_t trait = NOIR;
    std::size_t suivant = 0;
    while (!partie.finie()) {
        const uint8_t autre = static_cast<uint8_t>(3 - trait);
        int ncase;
        int prof = -1;
        if (!partie.peut_jouer(trait)) {
            // Le programme doit passer ; un passe n'est pas transmis, les
            // programmes d'Othello le déduisent de la position.
            std::string r;
            if (!moteurs[trait]->demande(std::string("genmove ") + nom_couleur(trait), &r) ||
                r != "pass") {
                pa.erreur =
                    std::string(nom_couleur(trait)) + " devait passer et répond « " + r + " »";
                return pa;
            }
            ncase = PASSE;
        } else if (suivant < ouverture.size()) {
            ncase = ouverture[suivant++];
            if (!partie.legal(ncase, trait)) {
                pa.erreur = "ouverture illégale";
                return pa;
            }
            for (MoteurGtp *m : {&noir, &blanc})
                if (!m->demande(std::string("play ") + nom_couleur(trait) + " " + vertex(ncase))) {
                    pa.erreur = "un programme refuse un coup de l'ouverture";
                    return pa;
                }
        } else {
            std::string r;
            if (!moteurs[trait]->demande(std::string("genmove ") + nom_couleur(trait), &r)) {
                pa.erreur = std::string(nom_couleur(trait)) + " : genmove refusé (" + r + ")";
                return pa;
            }
            ncase = case_de_nom(r);
            if (ncase == 0 || !partie.legal(ncase, trait)) {
                pa.erreur = std::string(nom_couleur(trait)) + " joue un coup illégal : " + r;
                return pa;
            }
            if (!moteurs[autre]->demande(
                    std::string("play ") + nom_couleur(trait) + " " + vertex(ncase), &r)) {
                pa.erreur = std::string(nom_couleur(autre)) + " refuse le coup " + vertex(ncase) +
                            " : " + r;
                return pa;
            }
            std::string b;
            if (bilan[trait] && moteurs[trait]->demande("tavilo-bilan", &b)) {
                const std::size_t p = b.find("profondeur=");
                if (p != std::string::npos) prof = std::atoi(b.c_str() + p + 11);
            }
        }
        partie.joue(ncase, trait);
        pa.coups.push_back({trait, ncase, prof});
        trait = autre;
    }
    pa.ecart = partie.ecart_final();
    noir.demande("final_score", &pa.score_noir);
    blanc.demande("final_score", &pa.score_blanc);
    const std::string attendu = score_gtp(pa.ecart);
    if (pa.score_noir != attendu || pa.score_blanc != attendu)
        pa.erreur = "scores finals en désaccord : arbitre " + attendu + ", noir " + pa.score_noir +
                    ", blanc " + pa.score_blanc;
    return pa;
}

std::vector<int> tire_ouverture(uint32_t graine, int demi_coups) {
    std::mt19937 hasard(graine);
    Partie partie;
    std::vector<int> coups;
    uint8_t trait = NOIR;
    for (int i = 0; i < demi_coups && !partie.finie(); ++i) {
        std::vector<int> legaux;
        for (int s = 10; s <= 80; ++s)
            if (partie.legal(s, trait)) legaux.push_back(s);
        if (legaux.empty()) break; // pas de passe dans une ouverture
        const int s = legaux[hasard() % legaux.size()];
        partie.joue(s, trait);
        coups.push_back(s);
        trait = static_cast<uint8_t>(3 - trait);
    }
    return coups;
}
