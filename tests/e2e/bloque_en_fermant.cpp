// Programme d'essai de la garde de fin sous Wayland : l'application de la
// couche, puis LibereApplication comme à la fin du jeu. Avec l'argument
// « bloque », un composant de l'application ne rend pas la main en se
// détruisant, comme Qt 6.4 quand il reste pris en fermant sa connexion au
// compositeur : la garde doit finir le programme avec le code 0. Sans garde,
// le composant rend la main au bout d'une minute et le programme finit avec
// le code 3.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "vcl.h"

namespace {

constexpr int CODE_SANS_GARDE = 3;

class BloqueEnSeDetruisant : public TComponent {
  public:
    using TComponent::TComponent;
    ~BloqueEnSeDetruisant() override {
        std::mutex verrou;
        std::condition_variable jamais;
        std::unique_lock<std::mutex> l(verrou);
        jamais.wait_for(l, std::chrono::minutes(1), [] { return false; });
        std::_Exit(CODE_SANS_GARDE);
    }
};

} // namespace

int main(int argc, char *argv[]) {
    Application->Initialize();
    if (argc > 1 && std::strcmp(argv[1], "bloque") == 0) new BloqueEnSeDetruisant(Application);
    LibereApplication();
    return 0;
}
