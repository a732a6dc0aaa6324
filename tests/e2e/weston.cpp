#include "weston.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace e2e {

namespace {
constexpr char SOCKET[] = "wayland-tavilo";
// La sortie, plus petite que l'écran X : la marge à droite et en bas est hors
// de Weston.
constexpr int LARGEUR = 1000, HAUTEUR = 740;
} // namespace

Weston::Weston(Sorte sorte) {
    char modele[] = "/tmp/tavilo-weston-XXXXXX";
    if (!mkdtemp(modele)) return;
    dossier_ = modele; // XDG_RUNTIME_DIR : 0700, comme le veut Wayland
    {
        std::ofstream f(dossier_ + "/weston.ini");
        f << "[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n";
    }
    pid_ = fork();
    if (pid_ == 0) {
        setenv("XDG_RUNTIME_DIR", dossier_.c_str(), 1);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        const std::string config = "--config=" + dossier_ + "/weston.ini";
        const std::string socket = std::string("--socket=") + SOCKET;
        if (sorte == Sorte::SansEcran)
            execlp("weston", "weston", "--backend=headless-backend.so", config.c_str(),
                   socket.c_str(), static_cast<char *>(nullptr));
        else
            execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman",
                   ("--width=" + std::to_string(LARGEUR)).c_str(),
                   ("--height=" + std::to_string(HAUTEUR)).c_str(), config.c_str(), socket.c_str(),
                   static_cast<char *>(nullptr));
        _exit(127);
    }
    // Prêt quand sa socket existe et qu'il tourne encore.
    const std::string chemin = dossier_ + "/" + SOCKET;
    pret_ =
        pid_ > 0 &&
        attend(
            [&] { return std::filesystem::exists(chemin) && waitpid(pid_, nullptr, WNOHANG) == 0; },
            20s);
    if (pret_) std::this_thread::sleep_for(500ms); // le temps de lancer son bureau
}

Weston::~Weston() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!dossier_.empty()) std::filesystem::remove_all(dossier_);
}

Environnement Weston::PourLeJeu() const {
    return {
        {"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", dossier_}, {"WAYLAND_DISPLAY", SOCKET}};
}

std::string Weston::Pointe(int x, int y) {
    return "mousemove " + std::to_string(LARGEUR + 10) + " " + std::to_string(HAUTEUR + 10) +
           " sleep 0.1 mousemove " + std::to_string(x) + " " + std::to_string(y);
}

Weston::Rectangle Weston::FenetreVisible() const {
    // Weston dessine le pointeur : au coin de sa sortie, sous un carré noirci
    // avant de lire. Une fenêtre, bien plus grande, garde ses bords hors du carré.
    xdotool(Pointe(LARGEUR - 1, HAUTEUR - 1));
    std::this_thread::sleep_for(300ms);
    const std::string sortieWeston = std::to_string(LARGEUR) + "x" + std::to_string(HAUTEUR);
    const std::string carre = std::to_string(LARGEUR - 30) + "," + std::to_string(HAUTEUR - 30) +
                              " " + std::to_string(LARGEUR) + "," + std::to_string(HAUTEUR);
    const std::string geo =
        sortie("import -window root png:- 2>/dev/null | convert png:- -crop " + sortieWeston +
               "+0+0 +repage -fill black -draw 'rectangle " + carre +
               "' -fuzz 2% -trim -format '%w %h %X %Y' info: 2>/dev/null");
    Rectangle r;
    if (std::sscanf(geo.c_str(), "%d %d %d %d", &r.largeur, &r.hauteur, &r.x, &r.y) != 4) return {};
    return r;
}

} // namespace e2e
