// Le coup de l'ordinateur : approfondissement itératif sous la pendule du
// niveau, affichage de la variante, clignotement, coup joué, main rendue.
#include "moteur.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// Assez grand pour la plus longue ligne possible (profondeur à deux chiffres,
// score signé à cinq chiffres, 29 coups) : le texte n'est jamais tronqué.
char texte_variante[160];

int64_t heure_systeme() {
    return static_cast<int64_t>(std::time(nullptr));
}
PenduleSecondes pendule = heure_systeme;
} // namespace

PenduleSecondes pose_pendule(PenduleSecondes nouvelle) {
    const PenduleSecondes ancienne = pendule;
    pendule = nouvelle ? nouvelle : heure_systeme;
    return ancienne;
}

namespace {
// Une itération : cherche à la profondeur courante, depuis la racine.
class Iteration final : public IterationRecherche {
  public:
    Iteration(TMoteur &m, uint8_t couleur) : m_(m), couleur_(couleur) {}
    void Lance() override {
        score = m_.cherche(1, m_.profondeur, -SCORE_INFINI, SCORE_INFINI, couleur_, 0);
    }
    int32_t score = 0;

  private:
    TMoteur &m_;
    uint8_t couleur_;
};
} // namespace

int32_t TMoteur::reflechit(uint8_t couleur, int32_t prof_max) {
    raz_tueurs();
    calcule_frontiere();
    racine_triee = 0;
    reflexion_arretee = 0;
    std::memset(variante, 0, sizeof variante);

    const int32_t vides = 64 - bilan[PIONS + BLANC] - bilan[PIONS + NOIR];
    if (prof_max > 0 || vides > niveau / 2 + 10)
        profondeur = 1;
    else
        profondeur = vides; // la première itération va jusqu'au bout

    // La ligne et la racine de la dernière itération achevée, à part : une
    // itération abandonnée les laisse à moitié écrites.
    Coup ligne[PROF_MAX + 1] = {};
    Coup racine[NB_COUPS_MAX];
    int32_t nb_racine = 0, score = 0, prof_achevee = 0;
    const auto garde = [&] {
        prof_achevee = profondeur;
        std::memcpy(ligne, variante[1], sizeof ligne);
        nb_racine = nb_coups_racine;
        std::memcpy(racine, coups_racine, sizeof(Coup) * static_cast<size_t>(nb_racine));
    };
    const int64_t debut = pendule();
    for (;;) {
        Iteration iteration(*this, couleur);
        try {
            if (affichage)
                affichage->Itere(iteration);
            else
                iteration.Lance();
        } catch (const RechercheArretee &) {
            reflexion_arretee = 1;
            break;
        }
        score = iteration.score;
        garde();
        tueurs_depuis_variante();
        affiche_variante(profondeur, score);
        // niveau est relu à chaque test : un changement pendant la réflexion compte.
        if (prof_max > 0 ? profondeur >= prof_max : pendule() - debut >= niveau) break;
        if (profondeur == vides) break;
        ++profondeur;
    }
    if (reflexion_arretee) {
        if (prof_achevee == 0) {
            // Arrêtée dès la première itération (une fin de partie résolue
            // d'un coup) : un coup quand même, d'une itération à un demi-coup,
            // que le drapeau n'interrompt pas.
            profondeur = 1;
            racine_triee = 0;
            score = cherche(1, 1, -SCORE_INFINI, SCORE_INFINI, couleur, 0);
            garde();
        }
        std::memcpy(variante[1], ligne, sizeof ligne);
        nb_coups_racine = nb_racine;
        std::memcpy(coups_racine, racine, sizeof(Coup) * static_cast<size_t>(nb_racine));
        racine_triee = 1;
        profondeur = prof_achevee;
    }
    return score;
}

void TMoteur::coup_ordi(uint8_t couleur) {
    couleur_ordi = couleur;
    couleur_joueur = static_cast<uint8_t>(3 - couleur);
    if (dernier_coup_joueur == PASSE && dernier_coup_ordi == PASSE) partie_finie = 1;
    if (!partie_finie && terrain_plein()) partie_finie = 1;
    if (partie_finie) return;

    reflechit(couleur, 0);
    // Arrêtée (la fenêtre se ferme) : rien n'est joué.
    if (reflexion_arretee) return;

    const int32_t m = variante[1][1].ncase;
    if (m >= 10 && m <= PASSE) {
        dernier_coup_ordi = m;
        if (affichage) affichage->AnimeCoup(static_cast<uint8_t>(m), couleur_ordi);
        joue_coup(1, m, couleur);
    }
    if (affichage) affichage->AfficheTerrain();
    if (dernier_coup_joueur == PASSE && dernier_coup_ordi == PASSE) partie_finie = 1;
    if (terrain_plein()) partie_finie = 1;
    if (!partie_finie) tour_joueur = 1;
}

void TMoteur::affiche_variante(int32_t prof, int32_t score) {
    int n = std::snprintf(texte_variante, sizeof texte_variante, "[p%d = %+d] ", prof, score);
    for (int q = 1; q <= PROF_MAX && variante[1][q].ncase != 0; ++q) {
        const char *nom = variante[1][q].ncase <= PASSE ? nom_case[variante[1][q].ncase] : nullptr;
        if (n < 0 || n >= static_cast<int>(sizeof texte_variante)) break;
        n += std::snprintf(texte_variante + n, sizeof texte_variante - n, " %s", nom ? nom : "??");
    }
    if (affichage) {
        affichage->MontreVariante(texte_variante);
        affichage->TraiteMessages();
    }
}

void TMoteur::nouvelle_partie(uint8_t c) {
    init_terrain();
    partie_finie = 0;
    dernier_coup_ordi = 0;
    dernier_coup_joueur = 0;
    couleur_joueur = c;
    couleur_ordi = static_cast<uint8_t>(3 - c);
    tour_joueur = c == NOIR ? 1 : 0;
    if (tour_joueur == 0) coup_ordi(couleur_ordi);
}
