// Interne à la couche : la garde que LibereApplication pose quand Qt peut ne
// pas rendre la main en se détruisant.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Tant qu'elle vit, la garde laisse au plus le délai à ce qui se fait ; passé
// ce délai, elle termine le processus avec le code 0, sans rien attendre de
// plus (un mot du programme sur la sortie d'erreur le dit).
class GardeFin {
  public:
    GardeFin(std::chrono::milliseconds delai, std::string programme);
    ~GardeFin();
    GardeFin(const GardeFin &) = delete;
    GardeFin &operator=(const GardeFin &) = delete;

  private:
    std::mutex verrou_;
    std::condition_variable fin_;
    bool termine_ = false;
    std::thread fil_;
};

// La boucle ne lira plus les signaux de fin (LibereApplication) : s'il en
// vient un, le programme se termine aussitôt, avec le code 0, au lieu de le
// laisser sans suite. Ne fait rien si FermeAuxSignaux n'a rien posé.
void SignauxSansBoucle();
