// maj_tueurs en ligne : tueurs.cpp en fait le membre de TMoteur, la
// recherche l'appelle directement.
#pragma once

#include "bits.h"
#include "moteur.h"

namespace meurtriers {

inline void maj(TMoteur &m, uint8_t ncase, int32_t score, int32_t ply) {
    Coup *t = m.tueurs[ply];
    if (ncase == t[0].ncase) {
        t[0].valeur += 10;
    } else if (ncase == t[1].ncase) {
        t[1].valeur += 5;
    } else if (t[0].valeur < score) {
        t[1] = t[0];
        t[0] = Coup{ncase, score};
    } else if (t[1].valeur < score) {
        t[1] = Coup{ncase, score};
    }
}

} // namespace meurtriers
