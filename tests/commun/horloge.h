// Horloge des tests : le temps de la plateforme (GetTickCount, Sleep) et la
// pendule du moteur ne passent que quand on les lit ou qu'on dort. Un
// clignotement, une attente ou un niveau se jouent ainsi sans attendre.
#pragma once

#include <cstdint>
#include <functional>

#include "systeme.h"

namespace horloge {

// Posée le temps de la vie de l'objet (les crochets d'avant reviennent ensuite).
// Une lecture de GetTickCount avance d'une milliseconde, Sleep(n) de n ; une
// lecture de la pendule du moteur avance jusqu'à la seconde suivante : au
// niveau n, la réflexion fait n itérations (hors fin de partie). Le compteur
// part une seconde avant de repasser par 0 sur 32 bits.
class Essai {
  public:
    Essai();
    ~Essai();
    Essai(const Essai &) = delete;
    Essai &operator=(const Essai &) = delete;

    // Temps écoulé depuis la pose, en millisecondes.
    uint64_t Ecoule() const;
    // Appelé à chaque lecture de GetTickCount, avant qu'elle n'avance :
    // un test y regarde la fenêtre pendant une attente.
    std::function<void()> aChaqueLecture;

  private:
    TCrochetHorloge ancien_;
    int64_t (*ancienne_pendule_)();
};

} // namespace horloge
