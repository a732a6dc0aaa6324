#include "weston.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace e2e {

namespace {
constexpr char SOCKET[] = "wayland-tavilo";
constexpr char JOURNAL[] = "weston.log";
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
        // Sans fondu au démarrage : l'écran est tout de suite celui qu'on lit.
        f << "[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n"
             "startup-animation=none\n";
    }
    pid_ = fork();
    if (pid_ == 0) {
        setenv("XDG_RUNTIME_DIR", dossier_.c_str(), 1);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        const std::string config = "--config=" + dossier_ + "/weston.ini";
        const std::string socket = std::string("--socket=") + SOCKET;
        // Le journal des échanges (proto) dit quand son bureau est prêt.
        const std::string journal = "--log=" + dossier_ + "/" + JOURNAL;
        if (sorte == Sorte::SansEcran)
            execlp("weston", "weston", "--backend=headless-backend.so", config.c_str(),
                   socket.c_str(), journal.c_str(), "--logger-scopes=proto",
                   static_cast<char *>(nullptr));
        else
            execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman",
                   ("--width=" + std::to_string(LARGEUR)).c_str(),
                   ("--height=" + std::to_string(HAUTEUR)).c_str(), config.c_str(), socket.c_str(),
                   journal.c_str(), "--logger-scopes=proto", static_cast<char *>(nullptr));
        _exit(127);
    }
    // Prêt quand il tourne encore et que son bureau (weston-desktop-shell) a
    // dit l'être : fond posé, les fenêtres peuvent venir.
    const std::string journal = dossier_ + "/" + JOURNAL;
    pret_ = pid_ > 0 && attend(
                            [&] {
                                std::ifstream f(journal);
                                const std::string texte((std::istreambuf_iterator<char>(f)),
                                                        std::istreambuf_iterator<char>());
                                return waitpid(pid_, nullptr, WNOHANG) == 0 &&
                                       texte.find("desktop_ready()") != std::string::npos;
                            },
                            20s);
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
           " mousemove " + std::to_string(x) + " " + std::to_string(y);
}

Weston::Rectangle Weston::FenetreVisible(const QImage &ecran) {
    // Sur le fond noir, les lignes et les colonnes de la sortie qui ont assez
    // de pixels allumés : le pointeur que Weston dessine (une vingtaine de
    // pixels de côté) n'en a jamais assez, une fenêtre bien plus.
    constexpr int SEUIL = 60;
    const int largeur = std::min(LARGEUR, ecran.width()),
              hauteur = std::min(HAUTEUR, ecran.height());
    std::vector<int> colonnes(std::max(largeur, 0)), lignes(std::max(hauteur, 0));
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = ecran.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) > 8) {
                ++colonnes[x];
                ++lignes[y];
            }
        }
    auto etendue = [](const std::vector<int> &n, int &debut, int &taille) {
        const auto assez = [](int k) { return k >= SEUIL; };
        const auto premier = std::find_if(n.begin(), n.end(), assez);
        const auto dernier = std::find_if(n.rbegin(), n.rend(), assez);
        if (premier == n.end()) return false;
        debut = static_cast<int>(premier - n.begin());
        taille = static_cast<int>(n.rend() - dernier) - debut;
        return true;
    };
    Rectangle r;
    if (!etendue(colonnes, r.x, r.largeur) || !etendue(lignes, r.y, r.hauteur)) return {};
    return r;
}

} // namespace e2e
