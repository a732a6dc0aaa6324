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
// Poids positionnels par indice de case ; 0 sur tout le bord.
extern const int32_t poids[91];
// Nom de chaque case ("A1" … "H8"), "Ps" pour PASSE, nul pour le bord.
extern const char *const nom_case[82];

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
    int32_t bilan[9];      // instantané ; seules les entrées 1, 2, 4, 5, 7, 8 servent
};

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
};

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
    // [c] somme de frontière, [3 + c] pions, [6 + c] somme positionnelle
    int32_t bilan[9];

    // --- Tables de la recherche, indexées par demi-coup
    Coup variante[PROF_MAX + 1][PROF_MAX + 1];
    Coup coups[PROF_MAX][NB_COUPS_MAX];
    Coup coups_racine[NB_COUPS_MAX];
    Coup tueurs[PROF_MAX][2];
    // mémoire de travail d'ordonne_tueurs, sans rien d'un appel à l'autre
    int32_t pos_tueur1;
    int32_t pos_tueur2;
    Coup echange;
    CoupJoue historique[PROF_MAX];
    int32_t nb_coups_racine;
    int32_t profondeur;
    int32_t niveau;
    int32_t racine_triee;
    int32_t tour_joueur;

    // --- Hors des champs du jeu
    AffichageMoteur *affichage; // fenêtre attachée, ou nul
    uint64_t noeuds;            // appels de cherche, pour comparer des recherches
    // Le plateau en bits, [BLANC] et [NOIR], égal à terrain hors de la
    // recherche : bit 8 × rangée + colonne (bits.h). Sert aux coups légaux et
    // aux retournements.
    uint64_t pions_bits[3];
    // Pendant la recherche, qui ne touche ni terrain ni voisins_vides, les
    // cases vides voisines de chaque case, tenues coup par coup sous deux
    // formes (recherche.cpp). Pour la copie ordinaire, par bit : les cases
    // vides voisines (bits 0 à 7), le poids positionnel + 150 (bits 8 à 21) et
    // 1 << 22 ; sommé sur les pions qu'un coup retourne, il donne en une
    // addition par pion leur part de frontière, leurs poids et leur nombre.
    // Les entrées 64 à 71 sont les voisins factices des bords.
    uint32_t cumuls[72];
    // Pour les copies qui comptent les bits d'une instruction : quatre plans
    // de bits (bit k du nombre de cases vides voisines de chaque case), dont
    // la part de frontière des retournés se tire en quatre comptes, sans
    // boucle ; plans_sauves : ceux d'avant le coup de chaque demi-coup.
    uint64_t plans_vides[4];
    uint64_t plans_sauves[PROF_MAX][4];
    // Listes de coups que la recherche a écrites sans leurs valeurs, à
    // compléter quand elle finit (recherche.cpp), par demi-coup et par
    // longueur : la position où chaque liste a été écrite.
    uint64_t listes_differees[PROF_MAX][NB_COUPS_MAX + 1][2];
    uint64_t longueurs_differees[PROF_MAX]; // bit n : une liste de n coups
    // bit n : la liste de n coups n'a pas non plus écrit ses cases (nœuds de
    // profondeur 1, qui n'essaient souvent que deux ou trois coups). Ses
    // cases se refont depuis la position et les places que l'ordre des
    // tueurs a données aux deux premiers (pos_tueur1, pos_tueur2 ; -2 : pas
    // d'ordre).
    uint64_t cases_differees[PROF_MAX];
    int8_t places_differees[PROF_MAX][NB_COUPS_MAX + 1][2];
    // Liste de retournés d'un enregistrement (historique) laissée à écrire,
    // avec la position où son coup a été noté sans être joué.
    uint64_t retournes_differes[PROF_MAX][2];
    // 1 si la liste reste à écrire ; 2 si une passe a suivi le coup, alors
    // gardé dans coup_differe.
    int32_t nb_retournes_differes[PROF_MAX];
    int32_t coup_differe[PROF_MAX];
    // echange venu d'une liste sans valeurs : la position de cette liste.
    uint64_t echange_position[2];
    int32_t echange_differe;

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

    // Jouer et reprendre
    void sauve_bilan(int32_t p);
    int32_t joue_coup(int32_t p, int32_t s, uint8_t c);
    void annule_coup(int32_t p);

    // Évaluation statique, du point de vue de la couleur donnée
    int32_t evalue(int32_t couleur) const;

    // Recherche alpha-bêta en variante principale
    int32_t cherche(int32_t ply, int32_t prof, int32_t alpha, int32_t beta, uint8_t couleur,
                    int32_t passe);
    void maj_variante(int32_t p, int32_t i);
    static int compare_coups(const void *a, const void *b);
    void trie_racine();
    void note_coup(int32_t ply, uint8_t c, int32_t s, uint64_t P, uint64_t O);
    void differe_liste(int32_t ply, int32_t nb, uint64_t P, uint64_t O);
    void differe_cases(int32_t ply, int32_t nb, uint64_t P, uint64_t O, int32_t p1, int32_t p2);
    void ecrit_cases_differees(int32_t ply, int32_t nb, int32_t debut, int32_t fin);
    int32_t rang_differe(int32_t ply, int32_t nb, int32_t i) const;
    void complete_entree(int32_t ply, int32_t i);
    void complete_listes();
    void ecrit_retournes_differes(int32_t ply);

    // Coups meurtriers
    void raz_tueurs();
    void maj_tueurs(const Coup &m, int32_t score, int32_t ply);
    void tueurs_depuis_variante();
    void ordonne_tueurs(int32_t ply, int32_t nb);
    void echange_tueurs(int32_t ply);

    // Coup de l'ordinateur et nouvelle partie
    void coup_ordi(uint8_t couleur);
    void affiche_variante(int32_t prof, int32_t score);
    void nouvelle_partie(uint8_t c);
    // L'approfondissement itératif du coup de l'ordinateur. Avec prof_max > 0,
    // sans pendule : itérations 1 à prof_max (ou jusqu'à la fin de partie).
    // Sinon, profondeur de départ et arrêt selon le niveau. Rend le score de
    // la dernière itération ; le coup est variante[1][1].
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

// Pendule du niveau : les secondes que lit reflechit. Par défaut l'heure du
// système ; les tests en posent une qu'ils font avancer eux-mêmes (nul :
// retour à l'heure du système). Rend la pendule précédente.
using PenduleSecondes = int64_t (*)();
PenduleSecondes pose_pendule(PenduleSecondes pendule);

// La recherche existe en plusieurs copies qui font le même travail avec plus
// ou moins d'instructions du processeur : "avx512", "avx2", "popcnt",
// "ordinaire". Par
// défaut, la plus rapide que le processeur peut faire tourner. Les tests en
// imposent une (nul : retour au choix par défaut) ; faux si elle manque ici.
bool impose_copie_recherche(const char *nom);
const char *copie_recherche();
