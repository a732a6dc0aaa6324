#include "xvfb.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

std::string sortie(const std::string &cmd) {
    std::string texte;
    if (FILE *f = popen(cmd.c_str(), "r")) {
        char tampon[512];
        while (fgets(tampon, sizeof tampon, f))
            texte += tampon;
        pclose(f);
    }
    return texte;
}

void xdotool(const std::string &args) {
    (void)std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
}

bool attend(const std::function<bool()> &condition, std::chrono::milliseconds delai) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= fin) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

namespace {

std::string lit(const std::string &fichier) {
    std::ifstream f(fichier);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void arrete(pid_t &pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

// ---------------------------------------------------------------- Ecran

Ecran::Ecran() {
    int tube[2];
    if (pipe(tube) != 0) return;
    xvfb_ = fork();
    if (xvfb_ == 0) {
        close(tube[0]);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        const std::string fd = std::to_string(tube[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(tube[1]);
    std::string numero;
    char c;
    while (read(tube[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(tube[0]);
    if (numero.empty()) return;
    nom_ = ":" + numero;
    setenv("DISPLAY", nom_.c_str(), 1);
}

Ecran::~Ecran() {
    arrete(openbox_, SIGTERM);
    arrete(xvfb_, SIGTERM);
}

void Ecran::Gestionnaire(bool avec) {
    if (!avec) {
        arrete(openbox_, SIGTERM);
        return;
    }
    if (openbox_ > 0) return;
    openbox_ = fork();
    if (openbox_ == 0) {
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        execlp("openbox", "openbox", static_cast<char *>(nullptr));
        _exit(127);
    }
    // Prêt quand il annonce sa prise en charge de l'écran.
    attend(
        [] {
            return !sortie("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep window")
                        .empty();
        },
        10s);
    std::this_thread::sleep_for(500ms); // le temps de finir de s'installer
}

// ---------------------------------------------------------------- Jeu

Jeu::Jeu(const std::string &dossier, const Environnement &environnement) : dossier_(dossier) {
    std::filesystem::create_directories(dossier_);
    erreurs_ = dossier_ + "/erreurs";
    adresses_ = dossier_ + "/adresses";
    std::filesystem::remove(erreurs_);
    std::filesystem::remove(adresses_);
    const std::string faux = dossier_ + "/xdg-open";
    {
        std::ofstream f(faux);
        f << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << adresses_ << "'\n";
    }
    std::filesystem::permissions(faux, std::filesystem::perms::owner_all);
    pid_ = fork();
    if (pid_ == 0) {
        const char *chemin = getenv("PATH");
        setenv("PATH", (dossier_ + ":" + (chemin ? chemin : "/usr/bin:/bin")).c_str(), 1);
        unsetenv("QT_QPA_PLATFORM"); // le vrai programme, sur X11
        for (const auto &[nom, valeur] : environnement)
            setenv(nom.c_str(), valeur.c_str(), 1);
        const char *lsan = getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS",
               ((lsan ? std::string(lsan) + ":" : "") + "suppressions=" SUPPRESSIONS_LSAN).c_str(),
               1);
        const int nul = open("/dev/null", O_WRONLY);
        const int err = open(erreurs_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(nul, 1);
        dup2(err, 2);
        execl(TAVILO_EXE, TAVILO_EXE, static_cast<char *>(nullptr));
        _exit(127);
    }
}

Jeu::~Jeu() {
    if (!Fini()) arrete(pid_, SIGKILL);
}

bool Jeu::AttendFenetre() {
    // Le programme des sanitizers démarre lentement.
    const std::string liste =
        sortie("timeout 60 xdotool search --sync --onlyvisible --name 'Réversi' 2>/dev/null");
    std::istringstream s(liste);
    if (!(s >> fenetre_)) return false;
    const std::string geo = sortie("xdotool getwindowgeometry --shell " + fenetre_);
    std::sscanf(std::strstr(geo.c_str(), "WIDTH=") ? std::strstr(geo.c_str(), "WIDTH=") : "",
                "WIDTH=%d\nHEIGHT=%d", &largeur_, &hauteur_);
    if (largeur_ <= 0 || hauteur_ <= 467) return false;
    // Sans gestionnaire, le focus suit le pointeur : le poser dans la fenêtre.
    Survole(largeur_ / 2, 200);
    std::this_thread::sleep_for(300ms);
    return true;
}

void Jeu::Clique(int x, int y, int bouton) {
    xdotool("mousemove --window " + fenetre_ + " " + std::to_string(x) + " " +
            std::to_string(y + HauteurBarre()) + " click " + std::to_string(bouton));
}

void Jeu::Survole(int x, int y) {
    xdotool("mousemove --window " + fenetre_ + " " + std::to_string(x) + " " +
            std::to_string(y + HauteurBarre()));
}

// Le type _NET_WM_WINDOW_TYPE d'un menu n'est pas toujours posé à sa
// première apparition : on distingue les fenêtres par leur redirection.
int Jeu::Fenetres(bool surgissantes) const {
    const std::string liste = sortie(
        "for w in $(xdotool search --onlyvisible --class '^tavilo$' 2>/dev/null); do "
        "echo \"$w $(xwininfo -id $w 2>/dev/null | grep -c 'Override Redirect State: yes')\"; "
        "done");
    int n = 0;
    std::istringstream s(liste);
    std::string id;
    int redirigee = 0;
    while (s >> id >> redirigee)
        if (id != fenetre_ && (redirigee != 0) == surgissantes) ++n;
    return n;
}

void Jeu::Signale(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

bool Jeu::Intercepte(int signal) const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    std::string ligne;
    while (pid_ > 0 && std::getline(f, ligne))
        if (ligne.rfind("SigCgt:", 0) == 0)
            return (std::stoull(ligne.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

std::optional<int> Jeu::Fini() {
    if (statut_) return statut_;
    int statut = 0;
    if (pid_ > 0 && waitpid(pid_, &statut, WNOHANG) == pid_) {
        statut_ = statut;
        pid_ = -1;
    }
    return statut_;
}

std::optional<int> Jeu::AttendFin(std::chrono::milliseconds delai) {
    attend([this] { return Fini().has_value(); }, delai);
    return Fini();
}

std::string Jeu::Erreurs() const {
    return lit(erreurs_);
}

std::string Jeu::RapportSanitizer() const {
    const std::string texte = Erreurs();
    std::size_t debut = std::string::npos;
    for (const char *marque : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        debut = std::min(debut, texte.find(marque));
    if (debut == std::string::npos) return {};
    return texte.substr(
        texte.rfind('\n', debut) == std::string::npos ? 0 : texte.rfind('\n', debut), 6000);
}

std::string Jeu::AdressesOuvertes() const {
    return lit(adresses_);
}

std::string DecritStatut(std::optional<int> statut) {
    if (!statut) return "toujours en cours";
    if (WIFEXITED(*statut))
        return WEXITSTATUS(*statut) == 0 ? "0" : "code " + std::to_string(WEXITSTATUS(*statut));
    if (WIFSIGNALED(*statut)) return "signal " + std::to_string(WTERMSIG(*statut));
    return "statut " + std::to_string(*statut);
}

} // namespace e2e
