// Le moteur de Réversi : position, règles, statistiques courantes, évaluation
// et recherche de l'ordinateur, dans une seule classe à champs publics.
//
// Contrat commun à toutes les opérations : elles ne vérifient rien et ne
// signalent rien. L'appelant ne passe que des cases du plateau (10 à 80) ou
// PASSE, les couleurs BLANC ou NOIR, et des demi-coups de 0 à PROF_MAX - 1.
// Le moteur n'alloue jamais de mémoire : toutes ses tables sont des tableaux
// fixes indexés par demi-coup. Un objet neuf doit être rempli de zéros
// (`TMoteur m{};`), comme l'est celui que tient la fenêtre.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// Valeurs des cases et couleurs.
constexpr int8_t VIDE = 0;
constexpr int8_t BLANC = 1;
constexpr int8_t NOIR = 2;
constexpr int8_t BORD = -1; // l'octet 255 : sentinelle hors plateau

constexpr int PASSE = 81; // code du coup « passer », une case du bord
constexpr int PROF_MAX = 30;
constexpr int NB_COUPS_MAX = 50;

// Bornes de la fenêtre de la racine et meilleur score de départ d'un nœud.
constexpr int SCORE_INFINI = 30000;
// Une fin de partie gagnée vaut FIN_GAGNEE moins les pions du perdant.
constexpr int FIN_GAGNEE = 10064;

// Pas d'indice des huit directions, toujours parcourus dans cet ordre.
extern const int32_t directions[8];
// Poids positionnel de chaque case, rangée 1 (A1…H1) à rangée 8 : la seule
// table des poids, d'où dérivent les autres formes à la compilation (poids,
// ci-dessous ; plans de bits, bits.h ; mots de 16 bits, feuilles_avx512.h).
// L'indice est celui des bits du plateau, 8 × rangée + colonne.
// clang-format off
constexpr int32_t POIDS_CASES[64] = {
     400, -150,  20,  30,  30,  20, -150,  400,
    -150, -150,  21,  31,  31,  21, -150, -150,
      20,   21,  25,  35,  35,  25,   21,   20,
      30,   31,  35,  36,  36,  35,   31,   30,
      30,   31,  35,  36,  36,  35,   31,   30,
      20,   21,  25,  35,  35,  25,   21,   20,
    -150, -150,  21,  31,  31,  21, -150, -150,
     400, -150,  20,  30,  30,  20, -150,  400,
};
// clang-format on
// Les mêmes par indice de case (10 + 9 × rangée + colonne) ; 0 sur tout le bord.
inline constexpr std::array<int32_t, 91> poids = [] {
    std::array<int32_t, 91> t{};
    for (int b = 0; b < 64; ++b)
        t[static_cast<size_t>(10 + 9 * (b / 8) + b % 8)] = POIDS_CASES[b];
    return t;
}();
// Nom de chaque case ("A1" … "H8"), "Ps" pour PASSE, nul pour le bord.
extern const char *const nom_case[82];

// Les trois statistiques de bilan (TMoteur), chacune à l'entrée de base + la
// couleur, BLANC ou NOIR : les entrées de base elles-mêmes (0, 3 et 6) ne
// sont pas des statistiques.
constexpr int FRONTIERE = 0;
constexpr int PIONS = 3;
constexpr int POSITIONS = 6;

// Entrée des listes de coups, de la variante et des coups meurtriers.
struct Coup {
    uint8_t ncase;  // case 10–80 ou PASSE ; 0 = pas de coup, fin de ligne
    int32_t valeur; // pions retournés, score à la racine ou poids d'un tueur
};

// Ce qu'il faut pour reprendre le coup joué à un demi-coup.
struct CoupJoue {
    uint8_t couleur;
    int32_t coup;
    uint8_t retournes[60]; // cases retournées dans l'ordre, terminées par 0
    int32_t bilan[9];      // instantané des statistiques de bilan (entrées de base inutilisées)
};

// Une itération de la recherche, que l'affichage fait tourner où il veut.
class IterationRecherche {
  public:
    virtual void Lance() = 0;

  protected:
    ~IterationRecherche() = default;
};

// Lancée par la recherche quand le drapeau d'arrêt du moteur (TMoteur::arret)
// se lève : l'itération en cours est abandonnée.
struct RechercheArretee {};

// Ce que le moteur demande à la fenêtre. Sans fenêtre attachée, il joue sans
// rien afficher (tests, banc d'essai).
class AffichageMoteur {
  public:
    virtual ~AffichageMoteur() = default;
    virtual void AnimeCoup(uint8_t ncase, uint8_t couleur) = 0;
    virtual void AfficheTerrain() = 0;
    // Texte de la variante principale, à mettre dans LblVariante.
    virtual void MontreVariante(const char *texte) = 0;
    // Laisse passer les messages en attente entre deux itérations.
    virtual void TraiteMessages() = 0;
    // Fait tourner une itération (iteration.Lance()) et rend la main quand
    // elle est finie ; une RechercheArretee qui en sort doit ressortir d'ici.
    // La fenêtre la fait tourner sur un autre fil, sa boucle d'événements
    // restant vivante pendant ce temps.
    virtual void Itere(IterationRecherche &iteration) { iteration.Lance(); }
};

struct CopieRecherche;

class TMoteur {
  public:
    // --- Position et partie en cours
    int8_t terrain[91];
    uint8_t couleur_ordi;
    uint8_t couleur_joueur;
    int32_t dernier_coup_ordi;
    int32_t dernier_coup_joueur;
    int32_t partie_finie;

    // --- Statistiques courantes, tenues à jour coup par coup
    int32_t voisins_vides[91];
    // [FRONTIERE + c] somme de frontière, [PIONS + c] pions, [POSITIONS + c]
    // somme positionnelle du camp c
    int32_t bilan[9];

    // --- Tables de la recherche, indexées par demi-coup
    Coup variante[PROF_MAX + 1][PROF_MAX + 1];
    Coup coups[PROF_MAX][NB_COUPS_MAX];
    Coup coups_racine[NB_COUPS_MAX];
    Coup tueurs[PROF_MAX][2];
    // mémoire de travail d'ordonne_tueurs (recherche de référence des tests
    // seule) : les places où elle a trouvé les deux tueurs, sans rien d'un
    // appel à l'autre
    int32_t pos_tueur1;
    int32_t pos_tueur2;
    CoupJoue historique[PROF_MAX]; // pour annule_coup
    int32_t nb_coups_racine;
    int32_t profondeur;
    int32_t niveau;
    int32_t racine_triee;
    int32_t tour_joueur;

    // --- Hors des champs du jeu
    AffichageMoteur *affichage; // fenêtre attachée, ou nul
    uint64_t noeuds;            // appels de cherche, pour comparer des recherches
    // Le plateau en bits, [BLANC] et [NOIR], égal à terrain : bit 8 × rangée
    // + colonne (bits.h). Sert aux coups légaux et aux retournements.
    uint64_t pions_bits[3];
    // La copie de la recherche que prend cherche ; nulle : celle choisie au
    // démarrage pour ce processeur (copie_recherche).
    const CopieRecherche *copie;
    // Drapeau d'arrêt, lu par la recherche entre ses nœuds : levé, il
    // abandonne l'itération en cours (fermeture, ping de NBoard). Nul :
    // jamais d'arrêt. Un autre fil peut le lever.
    const std::atomic<bool> *arret;
    // La dernière réflexion a été arrêtée : variante[1], coups_racine, le
    // score et la profondeur sont ceux de la dernière itération achevée.
    int32_t reflexion_arretee;

    // Plateau et niveau
    void init_terrain();
    int terrain_plein() const;
    void set_niveau(int32_t n);

    // Règles
    int32_t nb_retournes(int32_t s, uint8_t c) const;
    int32_t genere_coups(int32_t p, uint8_t c);
    void calcule_frontiere();
    // Nombre de coups que genere_coups trouverait, sans écrire la liste.
    int32_t nb_coups(uint8_t c) const;

    // Jouer et reprendre. Le programme ne reprend jamais un coup : sauve_bilan
    // et annule_coup servent au perft du banc et à la recherche de référence
    // des tests (la recherche ne touche pas au plateau, recherche.h).
    void sauve_bilan(int32_t p);
    int32_t joue_coup(int32_t p, int32_t s, uint8_t c);
    void annule_coup(int32_t p);

    // Évaluation statique, du point de vue de la couleur donnée. Seule la
    // recherche de référence des tests s'en sert : la recherche évalue ses
    // propres positions, avec la même formule (evaluation.h).
    int32_t evalue(int32_t couleur) const;

    // Recherche alpha-bêta en variante principale
    int32_t cherche(int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                    int32_t passe);
    // La ligne du demi-coup p : coups[p][i] puis celle du demi-coup p + 1.
    // Appelée par la recherche de référence des tests ; la recherche en
    // appelle le corps en ligne (recherche.h).
    void maj_variante(int32_t p, int32_t i);
    static int compare_coups(const void *a, const void *b);
    void trie_racine();

    // Coups meurtriers. maj_tueurs et ordonne_tueurs ne servent qu'à la
    // recherche de référence des tests : la recherche fait de même sur sa
    // liste en bits (tueurs.h).
    void raz_tueurs();
    void maj_tueurs(const Coup &m, int32_t score, int32_t ply);
    void tueurs_depuis_variante();
    void ordonne_tueurs(int32_t ply, int32_t nb);

    // Coup de l'ordinateur et nouvelle partie
    void coup_ordi(uint8_t couleur);
    void affiche_variante(int32_t prof, int32_t score);
    void nouvelle_partie(uint8_t c);
    // L'approfondissement itératif du coup de l'ordinateur. Avec prof_max > 0,
    // sans pendule : itérations 1 à prof_max (ou jusqu'à la fin de partie).
    // Sinon, profondeur de départ et arrêt selon le niveau. Rend le score de
    // la dernière itération ; le coup est variante[1][1]. Arrêtée par le
    // drapeau, elle rend ce qu'avait donné la dernière itération achevée
    // (reflexion_arretee levé).
    int32_t reflechit(uint8_t couleur, int32_t prof_max);

    // Pose une position donnée en 64 caractères A1…H1, A2…H8 ('X' noir,
    // 'O' blanc, '-' vide) avec le camp au trait 'X' ou 'O'. Recompte pions,
    // sommes positionnelles et frontière. Rend un message d'erreur (et ne
    // touche à rien) si le texte ou le camp est invalide, sinon une chaîne vide
    // et la couleur au trait dans *trait.
    std::string pose_position(const std::string &texte, char camp, uint8_t *trait);
    // La position courante au même format.
    std::string texte_position() const;
};

// La recherche existe en plusieurs copies, qui font exactement le même
// travail avec plus ou moins d'instructions du processeur (recherche.cpp).
struct CopieRecherche {
    const char *nom;
    int32_t (*cherche)(TMoteur &m, int32_t ply, int32_t prof, int32_t alpha, int32_t beta,
                       uint8_t couleur, int32_t passe);
};
// La copie de ce nom si ce processeur la fait tourner, sinon nulle ; sans nom,
// la plus rapide qu'il fait tourner, choisie une fois.
const CopieRecherche *copie_recherche(const char *nom = nullptr);

// Pendule du niveau : les secondes que lit reflechit. Par défaut l'heure du
// système ; les tests en posent une qu'ils font avancer eux-mêmes (nul :
// retour à l'heure du système). Rend la pendule précédente.
using PenduleSecondes = int64_t (*)();
PenduleSecondes pose_pendule(PenduleSecondes pendule);
