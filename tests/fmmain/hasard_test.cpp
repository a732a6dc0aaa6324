// Entrées au hasard dans la fenêtre : des milliers de clics (sur le damier
// surtout, mais n'importe où dans la zone cliente, de tous les boutons), de
// passes, de cases jouables, de nouvelles parties et de changements de niveau,
// dont une part arrive pendant la réflexion de l'ordinateur, entre deux
// itérations, ou pendant le clignotement de son coup.
//
// Le test tient sa propre idée de la partie (un modèle des règles et du
// déroulement, sans rien du moteur) et la compare à la fenêtre après chaque
// événement : damier identique (dans le moteur et à l'écran), statistiques
// égales à un recomptage, drapeaux du tour cohérents, un seul coup de
// l'ordinateur en attente au plus, aucun WM_COUPORDI reçu sans avoir été posté
// ni posté sans être reçu, coups de l'ordinateur légaux.
//
// Pour rester rapide sans toucher au programme, le test règle lui-même le
// niveau du moteur le temps d'une réflexion : 0 à l'arrivée de WM_COUPORDI
// (pas de fin de partie cherchée au-delà de 10 cases vides), un niveau énorme
// entre les premières itérations, puis 0 pour que l'approfondissement s'arrête
// au contrôle du temps suivant ; le niveau choisi au menu est remis ensuite.
// Le clignotement (800 ms d'attente active) n'est montré qu'une fois sur deux
// cents ; les autres fois l'espion le note sans le transmettre.
//
// TAVILO_GRAINE change la graine (graine.h), TAVILO_HASARD_EVENEMENTS le
// nombre d'événements.
#include <QAction>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "fenetre.h"
#include "graine.h"
#include "modele.h"

using namespace fenetre;
using modele::Grille;

namespace {

constexpr unsigned EVENEMENTS_PAR_DEFAUT = 3000;

void Declenche(TMenuItem *item) {
    item->Action()->trigger();
}

int Vides(const Grille &g) {
    const modele::Stats s = g.stats();
    return 64 - s.pions[modele::BLANC_M] - s.pions[modele::NOIR_M];
}

unsigned LitEnvironnement(const char *nom, unsigned defaut) {
    const char *v = std::getenv(nom);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : defaut;
}

// La partie telle que la fenêtre doit la montrer.
enum class Etat {
    Joueur,     // au joueur de jouer
    OrdiEnFile, // WM_COUPORDI posté, pas encore traité
    OrdiJoue,   // coup de l'ordinateur en cours (réflexion, clignotement)
    Immobile,   // personne ne peut jouer, le joueur a passé
    Finie,
};

struct Attendu {
    Grille g = Grille::depart();
    int humain = NOIR;
    Etat etat = Etat::Joueur;
    int dernierJoueur = 0, dernierOrdi = 0;
    int enFile = 0;               // WM_COUPORDI postés, pas encore sortis de la file
    bool preparation = false;     // « avec les Blancs » avant sa recherche
    bool parMessage = false;      // réflexion lancée par WM_COUPORDI (sablier)
    bool frontiereExacte = false; // calcule_frontiere depuis le dernier init_terrain
    int nouvellePartie = 0;       // demandée pendant la réflexion
    int niveau = 1;
    TMenuItem *coche = nullptr;
    size_t boites = 0, ouvertures = 0;
    std::set<int> pointsPoses; // points rouges dessinés depuis le dernier damier
};

enum class Sorte {
    CaseJouable,
    CaseAuHasard,
    Point,
    Passe,
    Marques,
    Noirs,
    Blancs,
    Niveau,
    Credit
};

struct Evenement {
    Sorte sorte = Sorte::CaseAuHasard;
    int x = 0, y = 0;
    Qt::MouseButton bouton = Qt::LeftButton;
    Qt::KeyboardModifiers touches = Qt::NoModifier;
    TMenuItem *item = nullptr;
    const char *origine = "";
};

// Ce que le parcours a rencontré : le test vérifie qu'il a bien tout touché.
struct Bilan {
    int coupsJoueur = 0, coupsOrdi = 0, passesOrdi = 0, passesJoueur = 0, passesRefusees = 0;
    int iterations = 0, pendantReflexion = 0, retenues = 0, messagesJetes = 0;
    int finies = 0, immobiles = 0, coupsDuClignotement = 0;
    int nouvellesParties = 0, positions = 0, maxEnFile = 0;
};

class EspionHasard;

class Hasard : public FenetreTest {
  protected:
    void Lance();

    // Appels de l'espion.
    void AvantTraite();
    void ApresTraite();
    void FinCoupOrdi();
    void AvantClignotement(int ncase);
    bool MontreClignotement() { return rng_() % 200 == 0; }

  private:
    friend class EspionHasard;
    TMoteur &M() { return f->moteur; }
    int Ordi() const { return 3 - a_.humain; }

    Evenement Tire(bool pendantReflexion);
    Evenement Clic(Sorte s, int x, int y);
    void PointDansCase(int k, int *x, int *y);
    void Execute(const Evenement &e);
    void Agit(const Evenement &e);
    void MetEnFile(const Evenement &e);
    void Journal(const Evenement &e, const char *contexte);

    // Ce que chaque commande doit faire, puis l'action qui la déclenche.
    void Plateau(int x, int y, const std::function<void()> &agir);
    void Rien(const std::function<void()> &agir);
    void Passe(const std::function<void()> &agir);
    void Marques(const std::function<void()> &agir);
    void NouvellePartie(int couleur, const std::function<void()> &agir);
    void Niveau(TMenuItem *item, const std::function<void()> &agir);
    void Credit(const std::function<void()> &agir);
    void Commence(int couleur);
    void DebutCoupOrdi(bool parMessage);
    void PosePositionAuHasard();
    void Message(TMsg &msg, bool &traite);

    void Vide();
    void Verifie(bool ok, const std::string &quoi) {
        if (!ok) Echec(quoi);
    }
    void Echec(const std::string &quoi);
    void VerifiePlateau(bool frontiere);
    void VerifieLeger();
    void VerifieEtat(bool calme);
    void VerifieMarques();
    void VerifieDamierAffiche();

    std::mt19937 rng_;
    unsigned graine_ = 0;
    int numero_ = 0;
    bool arret_ = false;
    Attendu a_;
    Bilan b_;
    EspionHasard *espion_ = nullptr;
    TMessageEvent crochetFenetre_;
    int actionsEnFile_ = 0;
    const char *origine_ = ""; // d'où vient l'événement en cours
    std::deque<std::string> journal_;
    // Réflexion en cours : itérations vues, itérations voulues, clignotements avant.
    int iteration_ = 0, iterationsVoulues_ = 1, animesAvant_ = 0, profondeurDepart_ = 1;
};

// Se glisse entre le moteur et la fenêtre pour laisser le test agir pendant
// le coup de l'ordinateur.
class EspionHasard : public Espion {
  public:
    explicit EspionHasard(Hasard &h) : h_(h) {}
    void TraiteMessages() override {
        h_.AvantTraite();
        Espion::TraiteMessages();
        h_.ApresTraite();
    }
    void AfficheTerrain() override {
        h_.FinCoupOrdi();
        Espion::AfficheTerrain();
    }
    void AnimeCoup(uint8_t ncase, uint8_t couleur) override {
        h_.AvantClignotement(ncase);
        if (h_.MontreClignotement()) {
            Espion::AnimeCoup(ncase, couleur);
        } else {
            ++nbAnimeCoup;
            casesAnimees.push_back(ncase);
        }
    }

  private:
    Hasard &h_;
};

// ---------------------------------------------------------------- tirage

void Hasard::PointDansCase(int k, int *x, int *y) {
    const int r = (k - 10) / 9, c = (k - 10) % 9;
    *x = ORIGINE_X + COTE_CASE * c + static_cast<int>(rng_() % COTE_CASE);
    *y = ORIGINE_Y + COTE_CASE * r + static_cast<int>(rng_() % COTE_CASE);
}

Evenement Hasard::Clic(Sorte s, int x, int y) {
    Evenement e;
    e.sorte = s;
    e.x = x;
    e.y = y;
    const unsigned b = rng_() % 10;
    e.bouton = b < 7 ? Qt::LeftButton : b < 9 ? Qt::RightButton : Qt::MiddleButton;
    if (rng_() % 7 == 0) {
        const unsigned t = rng_() % 8;
        if (t & 1) e.touches |= Qt::ShiftModifier;
        if (t & 2) e.touches |= Qt::ControlModifier;
        if (t & 4) e.touches |= Qt::AltModifier;
    }
    return e;
}

Evenement Hasard::Tire(bool pendantReflexion) {
    // Poids en millièmes ; pendant la réflexion, plus de commandes qui
    // pourraient relancer le jeu.
    static const int poidsHors[] = {440, 180, 100, 90, 60, 12, 12, 104, 2};
    static const int poidsPendant[] = {170, 170, 120, 170, 120, 40, 40, 167, 3};
    const int *poids = pendantReflexion ? poidsPendant : poidsHors;
    int tirage = static_cast<int>(rng_() % 1000);
    int s = 0;
    while (tirage >= poids[s])
        tirage -= poids[s++];
    const Sorte sorte = static_cast<Sorte>(s);
    Evenement e;
    e.sorte = sorte;
    switch (sorte) {
    case Sorte::CaseJouable: {
        const auto coups = a_.g.coups(a_.humain);
        int x, y;
        if (coups.empty())
            PointDansCase(10 + 9 * static_cast<int>(rng_() % 8) + static_cast<int>(rng_() % 8), &x,
                          &y);
        else
            PointDansCase(coups[rng_() % coups.size()].first, &x, &y);
        return Clic(sorte, x, y);
    }
    case Sorte::CaseAuHasard: {
        // Le damier et ses bords à quelques pixels près.
        const int x = ORIGINE_X - 3 + static_cast<int>(rng_() % (COTE_TERRAIN + 6));
        const int y = ORIGINE_Y - 3 + static_cast<int>(rng_() % (COTE_TERRAIN + 6));
        return Clic(sorte, x, y);
    }
    case Sorte::Point:
        return Clic(sorte, static_cast<int>(rng_() % f->ClientWidth()),
                    static_cast<int>(rng_() % f->ClientHeight()));
    case Sorte::Niveau: {
        TMenuItem *items[] = {f->Facile1sec1, f->Dbutant1, f->Moyen2seccoup1, f->fort1};
        e.item = items[rng_() % 4];
        return e;
    }
    default:
        return e;
    }
}

void Hasard::Journal(const Evenement &e, const char *contexte) {
    static const char *const noms[] = {"case jouable",    "case au hasard", "point",
                                       "passer",          "cases jouables", "avec les Noirs",
                                       "avec les Blancs", "niveau",         "crédit"};
    std::ostringstream o;
    o << "#" << numero_ << " " << contexte << e.origine << " " << noms[static_cast<int>(e.sorte)];
    if (e.sorte == Sorte::CaseJouable || e.sorte == Sorte::CaseAuHasard || e.sorte == Sorte::Point)
        o << " (" << e.x << ", " << e.y << ") bouton " << e.bouton << " touches " << e.touches;
    if (e.item) o << " " << e.item->Tag();
    journal_.push_back(o.str());
    if (journal_.size() > 40) journal_.pop_front();
}

void Hasard::MetEnFile(const Evenement &e) {
    ++actionsEnFile_;
    EnFile([this, e] {
        --actionsEnFile_;
        if (arret_) return;
        Journal(e, "sorti de la file : ");
        Execute(e);
    });
}

// ---------------------------------------------------------------- exécution

void Hasard::Execute(const Evenement &e) {
    const char *avant = origine_;
    origine_ = e.origine;
    Agit(e);
    origine_ = avant;
}

void Hasard::Agit(const Evenement &e) {
    switch (e.sorte) {
    case Sorte::CaseJouable:
    case Sorte::CaseAuHasard:
        Plateau(e.x, e.y, [&] { Clique(f, e.x, e.y, e.bouton, e.touches); });
        return;
    case Sorte::Point: {
        // Le contrôle sous le point reçoit le clic, comme sous la vraie souris.
        const auto dans = [](TControl *c, int x, int y) {
            return c->Visible() && x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() &&
                   y < c->Top() + c->Height();
        };
        const bool gauche = e.bouton == Qt::LeftButton;
        if (e.y < f->Panel1->Height()) {
            const auto agir = [&] { Clique(f->Panel1, e.x, e.y, e.bouton, e.touches); };
            if (gauche && dans(f->SBt_passer, e.x, e.y))
                Passe(agir);
            else if (gauche && dans(f->SpeedButton2, e.x, e.y))
                Marques(agir);
            else
                Rien(agir);
        } else if (e.y >= f->Panel2->Top()) {
            const int y = e.y - f->Panel2->Top();
            const auto agir = [&] { Clique(f->Panel2, e.x, y, e.bouton, e.touches); };
            if (gauche && dans(f->Label5, e.x, y))
                Credit(agir);
            else
                Rien(agir);
        } else {
            const auto agir = [&] { Clique(f, e.x, e.y, e.bouton, e.touches); };
            if (dans(f->LblVariante, e.x, e.y))
                Rien(agir);
            else
                Plateau(e.x, e.y, agir);
        }
        return;
    }
    case Sorte::Passe:
        Passe([&] { CliqueControle(f->SBt_passer); });
        return;
    case Sorte::Marques:
        Marques([&] { CliqueControle(f->SpeedButton2); });
        return;
    case Sorte::Noirs:
        NouvellePartie(NOIR, [&] { Declenche(f->aveclesNoirs1); });
        return;
    case Sorte::Blancs:
        NouvellePartie(BLANC, [&] { Declenche(f->aveclesBlancs1); });
        return;
    case Sorte::Niveau:
        Niveau(e.item, [&] { Declenche(e.item); });
        return;
    case Sorte::Credit:
        Credit([&] { CliqueControle(f->Label5); });
        return;
    }
}

void Hasard::Plateau(int x, int y, const std::function<void()> &agir) {
    if (x < ORIGINE_X || x > DROITE_TERRAIN || y < ORIGINE_Y || y > BAS_TERRAIN) {
        Rien(agir);
        return;
    }
    const int c = (x - ORIGINE_X) / COTE_CASE, r = (y - ORIGINE_Y) / COTE_CASE;
    const bool joue = a_.etat == Etat::Joueur && a_.g.g[r][c] == modele::VIDE_M &&
                      !a_.g.retournes(r, c, a_.humain).empty();
    if (!joue) {
        Rien(agir);
        return;
    }
    const int k = modele::indice(r, c);
    a_.g.joue(k, a_.humain);
    a_.dernierJoueur = k;
    a_.etat = Etat::OrdiEnFile;
    a_.pointsPoses.clear();
    ++a_.enFile;
    b_.maxEnFile = std::max(b_.maxEnFile, a_.enFile);
    ++b_.coupsJoueur;
    if (std::string(origine_) == "clignotement") ++b_.coupsDuClignotement;
    agir();
    Verifie(M().tour_joueur == 0, "coup du joueur : tour_joueur n'est pas effacé");
    Verifie(M().dernier_coup_joueur == k, "coup du joueur : dernier_coup_joueur faux");
    Verifie(f->LblNoir->Caption() == IntToStr(M().bilan[PIONS + NOIR]) &&
                f->LblBlanc->Caption() == IntToStr(M().bilan[PIONS + BLANC]),
            "coup du joueur : compteurs non redessinés");
    VerifieLeger();
}

// Ce qui ne doit rien changer : clic refusé, hors du damier, bouton sans effet.
void Hasard::Rien(const std::function<void()> &agir) {
    const std::string avant = M().texte_position();
    const int tour = M().tour_joueur, finie = M().partie_finie, dj = M().dernier_coup_joueur;
    const size_t boites = enr.boites.size();
    agir();
    Verifie(M().texte_position() == avant && M().tour_joueur == tour && M().partie_finie == finie &&
                M().dernier_coup_joueur == dj && enr.boites.size() == boites,
            "une entrée sans effet a changé la partie");
    VerifieLeger();
}

void Hasard::Passe(const std::function<void()> &agir) {
    bool boite = false;
    if (a_.etat == Etat::Finie || a_.etat == Etat::OrdiJoue || a_.etat == Etat::OrdiEnFile) {
        // Partie finie, ou au tour de l'ordinateur : refusée sans rien dire.
    } else if (a_.g.peut_jouer(a_.humain)) {
        boite = true;
        ++b_.passesRefusees;
    } else {
        a_.dernierJoueur = PASSE;
        ++b_.passesJoueur;
        if (a_.g.peut_jouer(Ordi())) {
            a_.etat = Etat::OrdiEnFile;
            ++a_.enFile;
            b_.maxEnFile = std::max(b_.maxEnFile, a_.enFile);
        } else {
            a_.etat = Etat::Immobile;
            ++b_.immobiles;
        }
    }
    const size_t avant = enr.boites.size();
    if (boite) ++a_.boites;
    agir();
    Verifie(enr.boites.size() == avant + (boite ? 1 : 0),
            boite ? "passe refusée sans la boîte" : "boîte inattendue après une passe");
    if (boite && enr.boites.size() == avant + 1) {
        Verifie(enr.boites.back().texte == "Vous ne pouvez pas passer", "texte de la boîte");
        VerifieMarques();
    }
    VerifieLeger();
}

void Hasard::Marques(const std::function<void()> &agir) {
    agir();
    if (a_.preparation) {
        // Avant la recherche d'« avec les Blancs », couleur_joueur est encore
        // celle de la partie précédente : tout point du départ est permis.
        for (int c = BLANC; c <= NOIR; ++c)
            for (const auto &coup : a_.g.coups(c))
                a_.pointsPoses.insert(coup.first);
    } else {
        VerifieMarques();
    }
    VerifieLeger();
}

void Hasard::Commence(int couleur) {
    ++b_.nouvellesParties;
    a_.g = Grille::depart();
    a_.humain = couleur;
    a_.dernierJoueur = a_.dernierOrdi = 0;
    a_.pointsPoses.clear();
    if (couleur == NOIR) {
        a_.etat = Etat::Joueur;
        a_.frontiereExacte = false; // init_terrain l'a remise à zéro
    } else {
        a_.etat = Etat::OrdiJoue;
        a_.preparation = true;
        a_.frontiereExacte = true;
        DebutCoupOrdi(false);
    }
}

void Hasard::NouvellePartie(int couleur, const std::function<void()> &agir) {
    if (a_.etat == Etat::OrdiJoue) {
        // Retenue jusqu'au coup joué ; la dernière demandée l'emporte.
        a_.nouvellePartie = couleur;
        ++b_.retenues;
        agir();
        Verifie(f->NouvellePartieDemandee() == couleur, "nouvelle partie pas retenue");
        VerifieLeger();
        return;
    }
    Commence(couleur);
    agir();
    if (couleur == BLANC) M().niveau = a_.niveau;
    Verifie(a_.etat != Etat::OrdiJoue, "« avec les Blancs » : premier coup pas joué");
    VerifieLeger();
}

void Hasard::Niveau(TMenuItem *item, const std::function<void()> &agir) {
    struct {
        TMenuItem *item;
        int secondes;
    } const table[] = {
        {f->Facile1sec1, 1}, {f->Dbutant1, 2}, {f->Moyen2seccoup1, 5}, {f->fort1, 10}};
    for (const auto &l : table)
        if (l.item == item) a_.niveau = l.secondes;
    a_.coche = item;
    agir();
    Verifie(M().niveau == a_.niveau, "niveau non appliqué aussitôt");
    Verifie(f->NiveauCoche == item, "NiveauCoche n'est pas l'élément choisi");
    for (const auto &l : table)
        Verifie(l.item->Checked() == (l.item == item), "coche du niveau");
}

void Hasard::Credit(const std::function<void()> &agir) {
    ++a_.ouvertures;
    agir();
}

void Hasard::DebutCoupOrdi(bool parMessage) {
    a_.parMessage = parMessage;
    iteration_ = 0;
    const unsigned t = rng_() % 10;
    iterationsVoulues_ = t < 6 ? 1 : t < 9 ? 2 : 3;
    animesAvant_ = espion_->nbAnimeCoup;
    const int vides = Vides(a_.g);
    // Niveau 0 à l'arrivée du message : fin de partie cherchée d'emblée à
    // 10 cases vides ou moins. « avec les Blancs » part toujours de 60.
    profondeurDepart_ = parMessage && vides <= 10 ? vides : 1;
}

void Hasard::PosePositionAuHasard() {
    // Fins de partie : passes, damier plein, personne qui ne peut jouer.
    static const char *const fins[] = {positions::JOUEUR_BLOQUE, positions::ORDI_BLOQUE_APRES_F1,
                                       positions::PLEIN_APRES_B8, positions::PLEIN_APRES_A3_F8,
                                       positions::PERSONNE_NE_JOUE};
    int trait = NOIR;
    const Grille g =
        rng_() % 3 == 0
            ? Grille::depuis_texte(fins[rng_() % 5])
            : modele::partie_aleatoire(rng_, 40 + static_cast<int>(rng_() % 25), &trait);
    const int humain = rng_() % 4 ? trait : 3 - trait;
    PosePosition(g.texte(), static_cast<uint8_t>(humain));
    ++b_.positions;
    a_.g = g;
    a_.humain = humain;
    a_.etat = Etat::Joueur;
    a_.dernierJoueur = a_.dernierOrdi = 0;
    a_.frontiereExacte = true;
    a_.pointsPoses.clear();
    journal_.push_back("#" + std::to_string(numero_) + " position " + g.texte() +
                       (humain == NOIR ? " joueur X" : " joueur O"));
}

// ---------------------------------------------------------------- coup de l'ordinateur

void Hasard::Message(TMsg &msg, bool &traite) {
    if (msg.message != WM_COUPORDI) {
        crochetFenetre_(msg, traite);
        return;
    }
    if (a_.enFile <= 0)
        Echec("WM_COUPORDI sorti de la file alors qu'aucun n'y était attendu");
    else
        --a_.enFile;
    if (a_.etat != Etat::OrdiEnFile) {
        // Message d'une partie abandonnée, ou arrivé pendant la réflexion : jeté.
        ++b_.messagesJetes;
        const std::string avant = M().texte_position();
        const int variantes = espion_->nbVariantes, tour = M().tour_joueur;
        crochetFenetre_(msg, traite);
        Verifie(M().texte_position() == avant && espion_->nbVariantes == variantes &&
                    M().tour_joueur == tour,
                "un WM_COUPORDI en trop a fait jouer l'ordinateur");
        Verifie(traite, "WM_COUPORDI non consommé");
        return;
    }
    Verifie(M().niveau == a_.niveau, "niveau du moteur différent du niveau choisi");
    const int vides = Vides(a_.g);
    if (vides == 0 || (a_.dernierJoueur == PASSE && a_.dernierOrdi == PASSE)) {
        // La partie était déjà finie : rien n'est cherché ni joué.
        a_.etat = Etat::Finie;
        ++b_.finies;
        const int variantes = espion_->nbVariantes, affiches = espion_->nbAfficheTerrain;
        crochetFenetre_(msg, traite);
        Verifie(espion_->nbVariantes == variantes && espion_->nbAfficheTerrain == affiches,
                "l'ordinateur a cherché dans une partie finie");
        return;
    }
    a_.etat = Etat::OrdiJoue;
    DebutCoupOrdi(true);
    M().niveau = 0;
    crochetFenetre_(msg, traite);
    M().niveau = a_.niveau;
    Verifie(traite, "WM_COUPORDI non consommé");
    Verifie(a_.etat != Etat::OrdiJoue, "WM_COUPORDI traité sans que l'ordinateur joue");
    Verifie(Screen->Cursor() == crDefault, "curseur pas remis après le coup de l'ordinateur");
}

void Hasard::AvantTraite() {
    ++iteration_;
    ++b_.iterations;
    if (a_.etat != Etat::OrdiJoue) {
        Echec("réflexion de l'ordinateur hors de son tour");
        return;
    }
    a_.preparation = false;
    Verifie(Screen->Cursor() == (a_.parMessage ? crHourGlass : crDefault),
            "curseur pendant la réflexion");
    // Entre deux itérations, le damier porte la position cherchée.
    VerifiePlateau(true);
    VerifieLeger();
    if (arret_ || rng_() % 100 >= 55) return;
    const int n = 1 + static_cast<int>(rng_() % 3);
    for (int i = 0; i < n && !arret_; ++i) {
        Evenement e = Tire(true);
        ++b_.pendantReflexion;
        if (rng_() % 2) {
            Journal(e, "réflexion : ");
            Execute(e);
        } else {
            e.origine = "réflexion";
            MetEnFile(e);
        }
    }
}

void Hasard::ApresTraite() {
    if (a_.etat == Etat::OrdiJoue) {
        VerifiePlateau(true);
        VerifieLeger();
    }
    M().niveau = arret_ || iteration_ >= iterationsVoulues_ ? 0 : 1000;
}

void Hasard::AvantClignotement(int ncase) {
    if (arret_ || rng_() % 4 != 0) return;
    // Un clic pendant le clignotement attend dans la file : sur une case
    // jouable après ce coup, il devient le coup suivant du joueur.
    // Une case du départ, elle, tombe sur la préparation d'une nouvelle
    // partie « avec les Blancs » retenue pendant la réflexion.
    Grille apres = a_.g;
    if (ncase != PASSE) apres.joue(ncase, Ordi());
    const unsigned t = rng_() % 4;
    const auto coups =
        t < 2 ? apres.coups(a_.humain) : Grille::depart().coups(t == 2 ? NOIR : BLANC);
    int x, y;
    PointDansCase(coups.empty() || rng_() % 4 == 0
                      ? 10 + 9 * static_cast<int>(rng_() % 8) + static_cast<int>(rng_() % 8)
                      : coups[rng_() % coups.size()].first,
                  &x, &y);
    Evenement e = Clic(Sorte::CaseJouable, x, y);
    e.origine = "clignotement";
    MetEnFile(e);
}

void Hasard::FinCoupOrdi() {
    if (a_.etat != Etat::OrdiJoue) {
        Echec("coup de l'ordinateur joué hors de son tour");
        return;
    }
    const int ordi = Ordi();
    const int m = M().dernier_coup_ordi;
    const auto coups = a_.g.coups(ordi);
    const int vides = Vides(a_.g);
    Verifie(iteration_ == std::min(iterationsVoulues_, vides - profondeurDepart_ + 1),
            "l'approfondissement ne s'est pas arrêté au contrôle du temps suivant (" +
                std::to_string(iteration_) + " itérations)");
    Verifie(espion_->nbAnimeCoup == animesAvant_ + 1 && espion_->casesAnimees.back() == m,
            "clignotement du coup de l'ordinateur");
    if (coups.empty()) {
        Verifie(m == PASSE, "l'ordinateur sans coup n'a pas passé");
        ++b_.passesOrdi;
    } else {
        bool legal = false;
        for (const auto &c : coups)
            legal |= c.first == m;
        Verifie(legal, "coup de l'ordinateur illégal : " + std::to_string(m));
        if (legal) a_.g.joue(m, ordi);
        ++b_.coupsOrdi;
    }
    a_.dernierOrdi = m;
    if (m >= 10 && m <= PASSE)
        Verifie(
            f->LblVariante->Caption().find(std::string("]  ") + nom_case[m]) != std::string::npos,
            "la variante montrée ne commence pas par le coup joué : " + f->LblVariante->Caption());
    VerifiePlateau(true);
    const bool finie =
        vides - (m == PASSE ? 0 : 1) == 0 || (a_.dernierJoueur == PASSE && a_.dernierOrdi == PASSE);
    a_.etat = finie ? Etat::Finie : Etat::Joueur;
    if (finie) ++b_.finies;
    a_.preparation = false;
    a_.parMessage = false;
    a_.pointsPoses.clear();
    // Le niveau énorme des itérations ne doit pas fixer la profondeur de
    // départ d'une nouvelle partie retenue, qui cherche aussitôt après.
    M().niveau = 0;
    if (a_.nouvellePartie) {
        const int c = a_.nouvellePartie;
        a_.nouvellePartie = 0;
        Commence(c);
    }
}

// ---------------------------------------------------------------- vérifications

void Hasard::Echec(const std::string &quoi) {
    if (arret_) return;
    arret_ = true;
    std::ostringstream o;
    o << "graine " << graine_ << " (TAVILO_GRAINE), événement " << numero_ << " : " << quoi
      << "\n  moteur  : " << M().texte_position() << "\n  attendu : " << a_.g.texte()
      << "\n  derniers événements :\n";
    for (const std::string &l : journal_)
        o << "    " << l << "\n";
    ADD_FAILURE() << o.str();
}

// Sentinelles, valeurs des cases, position égale au modèle, pions et sommes
// positionnelles recomptés ; frontière et voisins_vides aussi s'ils doivent
// être exacts.
void Hasard::VerifiePlateau(bool frontiere) {
    if (arret_) return;
    const TMoteur &m = M();
    for (int i = 0; i < 91; ++i) {
        const bool bord = i < 10 || i > 80 || i % 9 == 0;
        if (bord ? m.terrain[i] != BORD : (m.terrain[i] < VIDE || m.terrain[i] > NOIR))
            return Echec("cellule " + std::to_string(i) + " vaut " + std::to_string(m.terrain[i]));
    }
    for (int k : {40, 41, 49, 50})
        if (m.terrain[k] == VIDE) return Echec(std::string("case du centre vide : ") + nom_case[k]);
    if (m.bilan[PIONS + BLANC] + m.bilan[PIONS + NOIR] > 64) return Echec("plus de 64 pions");
    if (frontiere) {
        const ::testing::AssertionResult r = modele::conforme(m, a_.g);
        if (!r) return Echec(std::string("statistiques : ") + r.message());
        return;
    }
    if (m.texte_position() != a_.g.texte()) return Echec("damier différent du modèle");
    const modele::Stats s = a_.g.stats();
    for (int c = BLANC; c <= NOIR; ++c)
        if (m.bilan[PIONS + c] != s.pions[c] || m.bilan[POSITIONS + c] != s.positions[c])
            return Echec("pions ou somme positionnelle différents d'un recomptage");
}

// Le damier et les drapeaux du tour, à tout moment hors de la préparation
// d'« avec les Blancs » (qui garde les drapeaux de la partie précédente).
void Hasard::VerifieLeger() {
    if (arret_) return;
    if (M().texte_position() != a_.g.texte()) return Echec("damier différent du modèle");
    if (a_.preparation) return;
    Verifie(M().tour_joueur == (a_.etat == Etat::Joueur ? 1 : 0),
            "tour_joueur vaut " + std::to_string(M().tour_joueur));
    Verifie(M().partie_finie == (a_.etat == Etat::Finie ? 1 : 0),
            "partie_finie vaut " + std::to_string(M().partie_finie));
    Verifie(M().couleur_joueur == a_.humain && M().couleur_ordi == Ordi(), "couleurs");
}

void Hasard::VerifieEtat(bool calme) {
    if (arret_) return;
    const TMoteur &m = M();
    VerifiePlateau(a_.frontiereExacte);
    VerifieLeger();
    Verifie(m.dernier_coup_joueur == a_.dernierJoueur && m.dernier_coup_ordi == a_.dernierOrdi,
            "derniers coups : " + std::to_string(m.dernier_coup_joueur) + " et " +
                std::to_string(m.dernier_coup_ordi));
    Verifie(m.niveau == a_.niveau, "niveau " + std::to_string(m.niveau));
    Verifie(f->NiveauCoche == a_.coche && a_.coche->Checked(), "coche du niveau");
    Verifie(f->LblNoir->Caption() == IntToStr(m.bilan[PIONS + NOIR]) &&
                f->LblBlanc->Caption() == IntToStr(m.bilan[PIONS + BLANC]),
            "compteurs : " + f->LblNoir->Caption() + " et " + f->LblBlanc->Caption());
    Verifie(enr.boites.size() == a_.boites, "nombre de boîtes de message");
    Verifie(enr.ouvertures.size() == a_.ouvertures, "nombre d'ouvertures du crédit");
    Verifie(!f->OrdiEnCours() && a_.etat != Etat::OrdiJoue, "coup de l'ordinateur resté en cours");
    // Au plus un coup de l'ordinateur dû, et seulement quand c'est son tour.
    Verifie(f->CoupOrdiEnAttente() == (a_.etat == Etat::OrdiEnFile),
            "coup de l'ordinateur en attente hors de son tour, ou oublié");
    if (!calme) return;
    // Plus rien dans la file : aucun coup de l'ordinateur ne reste dû.
    Verifie(a_.enFile == 0, "WM_COUPORDI posté mais jamais reçu");
    Verifie(a_.etat != Etat::OrdiEnFile, "l'ordinateur devait jouer et n'a pas joué");
    Verifie(f->NouvellePartieDemandee() == 0 && a_.nouvellePartie == 0,
            "nouvelle partie demandée jamais commencée");
    Verifie(Screen->Cursor() == crDefault, "curseur");
    if (a_.etat == Etat::Immobile)
        Verifie(!a_.g.peut_jouer(a_.humain) && !a_.g.peut_jouer(Ordi()),
                "immobile avec un coup possible");
    VerifieDamierAffiche();
}

// La fenêtre montre la position du modèle, case par case (sauf les cases
// qui portent encore un point rouge).
void Hasard::VerifieDamierAffiche() {
    if (arret_) return;
    static const QImage images[3] = {
        QImage(":/images/img_vide.png").convertToFormat(QImage::Format_RGB32),
        QImage(":/images/img_pb.png").convertToFormat(QImage::Format_RGB32),
        QImage(":/images/img_pn.png").convertToFormat(QImage::Format_RGB32),
    };
    const QImage s = Surface();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int k = modele::indice(r, c);
            if (a_.pointsPoses.count(k)) continue;
            const QImage vue =
                s.copy(ORIGINE_X + COTE_CASE * c, ORIGINE_Y + COTE_CASE * r, COTE_CASE, COTE_CASE);
            if (vue != images[a_.g.g[r][c]])
                return Echec(std::string("la fenêtre ne montre pas la position en ") + nom_case[k]);
        }
}

// Points rouges sur chaque case jouable du joueur ; ailleurs seulement s'il
// en a été dessiné depuis le dernier damier.
void Hasard::VerifieMarques() {
    if (arret_) return;
    const QImage s = Surface();
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int k = modele::indice(r, c);
            const bool jouable =
                a_.g.g[r][c] == modele::VIDE_M && !a_.g.retournes(r, c, a_.humain).empty();
            const QColor p(s.pixel(ORIGINE_X + DECALAGE_POINT + COTE_CASE * c + 2,
                                   ORIGINE_Y + DECALAGE_POINT + COTE_CASE * r + 2));
            const bool rouge = p.red() > 200 && p.green() < 60 && p.blue() < 60;
            if (jouable && !rouge)
                return Echec(std::string("point rouge absent en ") + nom_case[k]);
            if (rouge && !jouable && !a_.pointsPoses.count(k))
                return Echec(std::string("point rouge en trop en ") + nom_case[k]);
            if (jouable) a_.pointsPoses.insert(k);
        }
}

// Traite tout ce qui attend : messages postés, actions mises en file.
void Hasard::Vide() {
    for (int i = 0; i < 100 && (a_.enFile > 0 || actionsEnFile_ > 0); ++i)
        Application->ProcessMessages();
    Application->ProcessMessages();
}

// ---------------------------------------------------------------- déroulement

void Hasard::Lance() {
    graine_ = graine::Graine();
    const int total =
        static_cast<int>(LitEnvironnement("TAVILO_HASARD_EVENEMENTS", EVENEMENTS_PAR_DEFAUT));
    rng_.seed(graine_);
    a_.coche = f->Facile1sec1;
    EspionHasard espion(*this);
    espion_ = &espion;
    crochetFenetre_ = Application->OnMessage;
    Application->OnMessage = [this](TMsg &msg, bool &traite) { Message(msg, traite); };
    VerifieEtat(true);

    bool calme = true;
    for (numero_ = 1; numero_ <= total && !arret_; ++numero_) {
        if (calme && rng_() % 100 < 3) PosePositionAuHasard();
        Evenement e = Tire(false);
        if (rng_() % 100 < 15) {
            // Laissé dans la file : il passera avec le prochain traitement,
            // éventuellement pendant une réflexion.
            e.origine = "mis en file";
            Journal(e, "");
            MetEnFile(e);
        } else {
            Journal(e, "");
            Execute(e);
        }
        calme = rng_() % 100 < 70;
        if (calme) Vide();
        VerifieEtat(calme);
    }
    Vide();
    VerifieEtat(true);
    Application->OnMessage = crochetFenetre_;
    espion_ = nullptr;

    std::cout << "graine " << graine_ << ", " << numero_ - 1 << " événements : " << b_.coupsJoueur
              << " coups du joueur, " << b_.coupsOrdi << " de l'ordinateur (" << b_.passesOrdi
              << " passes), " << b_.iterations << " itérations, " << b_.pendantReflexion
              << " entrées pendant la réflexion, " << b_.nouvellesParties
              << " nouvelles parties dont " << b_.retenues << " retenues, " << b_.messagesJetes
              << " messages jetés, " << b_.passesJoueur << " passes du joueur, "
              << b_.passesRefusees << " refusées, " << b_.immobiles << " parties immobiles, "
              << b_.finies << " finies, " << b_.positions << " positions posées, au plus "
              << b_.maxEnFile << " WM_COUPORDI en file, " << b_.coupsDuClignotement
              << " coups joués pendant le clignotement\n";
    if (arret_) return;
    // Le parcours doit avoir touché chaque situation au moins une fois.
    EXPECT_GT(b_.coupsOrdi, 0);
    EXPECT_GT(b_.passesOrdi, 0);
    EXPECT_GT(b_.pendantReflexion, 0);
    EXPECT_GT(b_.retenues, 0);
    EXPECT_GT(b_.messagesJetes, 0);
    EXPECT_GT(b_.passesJoueur, 0);
    EXPECT_GT(b_.passesRefusees, 0);
    EXPECT_GT(b_.immobiles, 0);
    EXPECT_GT(b_.finies, 0);
    EXPECT_GT(b_.coupsDuClignotement, 0);
}

} // namespace

TEST_F(Hasard, MilliersDEvenementsAuHasard) {
    Lance();
}
