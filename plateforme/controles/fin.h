// La fin du programme : les signaux de fin la demandent comme « Quitter », et
// une garde la borne quand Qt ne rend pas la main en se détruisant
// (LibereApplication la pose là où c'est nécessaire).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// SIGTERM (fermeture de session), SIGINT (Ctrl+C dans un terminal) et SIGHUP
// (terminal fermé) appellent la fermeture dans la boucle de Qt. Le
// gestionnaire n'écrit qu'un octet dans une paire de sockets, que la boucle
// lit ; elle ferme les boîtes modales ouvertes puis appelle la fermeture.
// Pendant la réflexion de l'ordinateur, l'octet attend le traitement des
// messages qui suit une itération, comme un clic sur « Quitter ». À appeler
// une fois la QApplication créée ; ne fait rien hors des systèmes POSIX.
void FermeAuxSignaux(std::function<void()> fermeture);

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
