// Empreinte de tout l'état du moteur, pour comparer ce que laissent deux
// recherches (ou deux copies de la recherche).
#pragma once

#include "moteur.h"
#include "signature.h"

#include <gtest/gtest.h>

#include <cstdint>

// Empreinte de tout ce que la recherche laisse dans le moteur : plateau,
// statistiques, variantes, listes de coups (cases et valeurs, au-delà de la fin
// de la dernière liste aussi), coups meurtriers et mémoire de travail de leur
// ordre, enregistrements des coups (listes de retournés jusqu'à leur 0 final,
// instantanés utiles), compteurs, et le texte de chaque ligne affichée.
class Empreinte final : public AffichageMoteur {
  public:
    explicit Empreinte(TMoteur &m) : m_(m) {}
    uint64_t valeur() const { return h_; }
    void mele(int64_t v) {
        h_ ^= static_cast<uint64_t>(v);
        h_ *= 1099511628211ULL;
        h_ ^= h_ >> 29;
    }
    void etat() {
        for (int8_t v : m_.terrain)
            mele(v);
        for (int64_t v :
             {int64_t{m_.couleur_ordi}, int64_t{m_.couleur_joueur}, int64_t{m_.dernier_coup_ordi},
              int64_t{m_.dernier_coup_joueur}, int64_t{m_.partie_finie}})
            mele(v);
        for (int32_t v : m_.voisins_vides)
            mele(v);
        for (int i = 1; i < 9; ++i)
            mele(m_.bilan[i]);
        for (auto &l : m_.variante)
            for (const Coup &c : l)
                coup(c);
        for (auto &l : m_.coups)
            for (const Coup &c : l)
                coup(c);
        for (const Coup &c : m_.coups_racine)
            coup(c);
        for (auto &l : m_.tueurs)
            for (const Coup &c : l)
                coup(c);
        mele(m_.pos_tueur1);
        mele(m_.pos_tueur2);
        coup(m_.echange);
        for (const CoupJoue &e : m_.historique) {
            mele(e.couleur);
            mele(e.coup);
            for (int i = 0; i < 60 && (i == 0 || e.retournes[i - 1]); ++i)
                mele(e.retournes[i]);
            for (int i : {1, 2, 4, 5, 7, 8})
                mele(e.bilan[i]);
        }
        for (int32_t v :
             {m_.nb_coups_racine, m_.profondeur, m_.niveau, m_.racine_triee, m_.tour_joueur})
            mele(v);
        mele(static_cast<int64_t>(m_.noeuds));
    }
    void AnimeCoup(uint8_t, uint8_t) override {}
    void AfficheTerrain() override {}
    void MontreVariante(const char *texte) override {
        for (const char *c = texte; *c; ++c)
            mele(*c);
        etat();
    }
    void TraiteMessages() override {}

  private:
    void coup(const Coup &c) {
        mele(c.ncase);
        mele(c.valeur);
    }
    TMoteur &m_;
    uint64_t h_ = 1469598103934665603ULL;
};

// Les recherches dont les tests prennent l'empreinte.
namespace recherches {

// Celles de la signature, retrait demi-coups moins profondes.
inline void signature(TMoteur &m, Empreinte &e, int retrait) {
    for (const CasSignature &c : CAS_SIGNATURE) {
        uint8_t trait = 0;
        ASSERT_EQ(m.pose_position(c.position, c.camp, &trait), "");
        m.noeuds = 0;
        m.niveau = 0;
        e.mele(m.reflechit(trait, c.prof - retrait));
        e.etat();
    }
}

// Une partie de l'ordinateur contre lui-même depuis le départ, le coup n
// cherché à la profondeur prof + n % variation, jusqu'au plateau plein ou à
// une recherche sans coup.
inline void partie(TMoteur &m, Empreinte &e, int prof, int variation) {
    uint8_t trait = 0;
    ASSERT_EQ(m.pose_position(CAS_SIGNATURE[0].position, 'X', &trait), "");
    for (int coup = 0; coup < 70; ++coup) {
        m.noeuds = 0;
        e.mele(m.reflechit(trait, prof + coup % variation));
        e.etat();
        const int s = m.variante[1][1].ncase;
        if (s < 10 || s > PASSE) break;
        m.joue_coup(1, s, trait);
        trait = static_cast<uint8_t>(3 - trait);
        if (m.bilan[3 + BLANC] + m.bilan[3 + NOIR] == 64) break;
    }
}

} // namespace recherches
