// L'arbitre d'une partie entre deux programmes qui parlent GTP (tavilo-moteur,
// gtp-rhino…) : il tient la position, demande les coups à tour de rôle, vérifie
// chacun, le transmet à l'autre programme et compare les scores finals.
// Unix seulement (les programmes sont lancés par fork et exec).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Un programme lancé en sous-processus, parlé ligne à ligne par des tubes.
class Processus {
  public:
    // La commande et ses arguments ; execvp cherche le programme dans le PATH.
    explicit Processus(const std::vector<std::string> &commande);
    ~Processus(); // ferme son entrée et attend sa fin
    Processus(const Processus &) = delete;
    Processus &operator=(const Processus &) = delete;

    // Écrit une ligne (la fin de ligne est ajoutée) ; faux si le tube est fermé.
    bool ecrit(const std::string &ligne);
    // Lit une ligne de sa sortie, sans la fin de ligne ; faux à la fin.
    bool lit(std::string &ligne);
    // Ferme son entrée et rend son code de sortie (-1 s'il n'est pas sorti
    // normalement).
    int attend();

  private:
    int pid_ = -1;
    std::FILE *entree_ = nullptr; // ce qu'on lui écrit
    std::FILE *sortie_ = nullptr; // ce qu'il répond
};

// Un programme qui parle GTP.
class MoteurGtp {
  public:
    explicit MoteurGtp(const std::vector<std::string> &commande) : p_(commande) {}
    ~MoteurGtp() { p_.ecrit("quit"); }

    // Envoie une commande ; vrai si la réponse est un succès (« = »). La
    // réponse, sans le signe ni l'espace qui le suit, va dans *reponse.
    bool demande(const std::string &commande, std::string *reponse = nullptr);
    // Le programme connaît cette commande (known_command).
    bool connait(const std::string &nom);

  private:
    Processus p_;
};

// Un coup de la partie arbitrée. ncase est l'indice du moteur ou PASSE.
struct CoupArbitre {
    uint8_t couleur;
    int ncase;
    int profondeur; // de la réflexion (tavilo-bilan), -1 si inconnue ou coup d'ouverture
};

struct PartieArbitree {
    std::vector<CoupArbitre> coups;      // ouverture comprise
    int ecart = 0;                       // Noir moins Blanc, cases vides au gagnant
    std::string score_noir, score_blanc; // final_score de chaque programme
    std::string erreur;                  // vide si tout s'est bien passé
};

// Une partie depuis le départ : l'ouverture (cases jouées à tour de rôle)
// est posée chez les deux programmes, puis chacun joue sa couleur.
PartieArbitree arbitre_partie(MoteurGtp &noir, MoteurGtp &blanc, const std::vector<int> &ouverture);

// Le score final au format GTP (« B+4 », « W+10 », « 0 »).
std::string score_gtp(int ecart);

// Ouverture de n demi-coups légaux tirés d'un générateur donné.
std::vector<int> tire_ouverture(uint32_t graine, int demi_coups);
