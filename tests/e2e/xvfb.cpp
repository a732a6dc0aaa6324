/*
 * Drives a real program on a private virtual X server by running shell tools and Unix child
 * processes, then reading back pixels, window properties and /proc. An Ecran comes first, because
 * it sets the DISPLAY that every later xdotool, import or program launch inherits. A Jeu then
 * starts the program, and its AttendFenetre must succeed before clicks, captures or window counts
 * mean anything, since it fills in the window id, size, class pattern and menu positions they
 * share. Layout coordinates come from the form description; the menu bar height is the measured
 * window height minus the client height found there. Waiting goes through attend, and process ids
 * return to -1 once reaped.
 */
#include "xvfb.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

// Returns an empty string if popen fails, and the exit status is dropped, so callers cannot tell a
// failed command from one that printed nothing. Only standard output is collected; fgets takes it
// in pieces of up to 511 characters.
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

// The arguments pass through a shell, so quoting is up to the caller. std::system waits for
// xdotool to exit, which keeps successive gestures in call order.
void xdotool(const std::string &args) {
    (void)std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
}

bool attend(const std::function<bool()> &condition, std::chrono::milliseconds delai) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    // The condition is tested before the deadline, so it runs at least once even with a zero
    // delay, and once more after the last sleep. Its own running time is not interrupted: a slow
    // condition can overrun the delay.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= fin) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// ---------------------------------------------------------------- DossierEssai

DossierEssai::DossierEssai(const std::string &prefixe) {
    std::string modele = ::testing::TempDir() + prefixe + "-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer; modele
    // then holds the real path.
    if (!mkdtemp(modele.data())) throw std::runtime_error("mkdtemp : " + modele);
    chemin_ = modele;
}

DossierEssai::~DossierEssai() {
    if (::testing::Test::HasFailure()) {
        std::cout << "dossier du test gardé : " << chemin_ << std::endl;
        return;
    }
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    std::error_code erreur;
    std::filesystem::remove_all(chemin_, erreur);
}

// ---------------------------------------------------------------- captures

QImage Capture(const std::string &dossier, const std::string &fenetre) {
    const std::string fichier = dossier + "/capture.png";
    // Removing the previous capture ensures that the image loaded below comes from this call and
    // not from an earlier one.
    std::filesystem::remove(fichier);
    if (std::system(("import -window " + fenetre + " " + fichier + " 2>/dev/null").c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(fichier)).convertToFormat(QImage::Format_RGB32);
}

bool Vert(QRgb p) {
    return qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40;
}

// Gives 64 characters, row by row from the top left, sampling one pixel per square. Green is
// tested first because a pale green such as (180, 230, 180) would also pass the light test. A mid
// grey such as 130 gives '?'. A centre outside the image counts as pixel 0, which is dark, so a
// null image reads as 64 'X'.
std::string LitDamier(const QImage &img, int x0, int y0) {
    std::string t;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const QPoint centre(x0 + COTE * c + COTE / 2, y0 + COTE * r + COTE / 2);
            const QRgb p = img.valid(centre) ? img.pixel(centre) : 0;
            if (Vert(p))
                t += '-';
            else if (qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) > 170)
                t += 'O';
            else if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100)
                t += 'X';
            else
                t += '?';
        }
    return t;
}

// ---------------------------------------------------------------- forme

std::optional<Rectangle> PlaceDansLaForme(const std::string &nom) {
    // Une ligne par propriété ; « object Nom: TClasse » ouvre un composant,
    // « end » le ferme. Left et Top de la forme sont sa place sur l'écran :
    // ses enfants comptent depuis sa zone cliente.
    struct Ouvert {
        std::string nom;
        Rectangle place; // dans la zone cliente
    };
    // Stack of the components still open, the form at the bottom. Each one starts from its
    // parent's accumulated position, so a child with Left = 10 in a panel at 100 ends at 110. This
    // needs a parent's Left and Top to appear before its children. The answer is given at the
    // component's own "end", once its properties have been read.
    std::vector<Ouvert> ouverts;
    std::ifstream f(FORME_TFORM1);
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::istringstream mots(ligne);
        std::string mot, egal;
        int valeur = 0;
        mots >> mot;
        if (mot == "object") {
            std::string objet;
            mots >> objet;
            Ouvert o{objet.substr(0, objet.find(':')), {}};
            if (!ouverts.empty()) o.place = {ouverts.back().place.x, ouverts.back().place.y, 0, 0};
            ouverts.push_back(o);
        } else if (mot == "end" && !ouverts.empty()) {
            if (ouverts.back().nom == nom) return ouverts.back().place;
            // Lines whose value is not an integer fail the extraction and are skipped.
            ouverts.pop_back();
        } else if (!ouverts.empty() && mots >> egal >> valeur && egal == "=") {
            Rectangle &r = ouverts.back().place;
            // Only the form is alone on the stack. Its Left and Top are ignored so its origin
            // stays (0, 0), and its size comes from ClientWidth and ClientHeight instead of Width
            // and Height.
            const bool forme = ouverts.size() == 1;
            if (mot == "Left" && !forme) r.x += valeur;
            if (mot == "Top" && !forme) r.y += valeur;
            if (mot == (forme ? "ClientWidth" : "Width")) r.largeur = valeur;
            if (mot == (forme ? "ClientHeight" : "Height")) r.hauteur = valeur;
        }
    }
    return std::nullopt;
}

// The header initialises constants with this at program start, where an exception would terminate
// the whole test binary; a missing name therefore gives -1.
int CentreDansLaForme(const std::string &nom, bool vertical) {
    const std::optional<Rectangle> r = PlaceDansLaForme(nom);
    if (!r) return -1; // hors de la fenêtre : le clic qui en dépend échoue
    return vertical ? r->y + r->hauteur / 2 : r->x + r->largeur / 2;
}

int HauteurClient() {
    // The form is read once and the height kept. If the lambda throws, the static stays
    // uninitialised and the next call tries again.
    static const int hauteur = [] {
        const std::optional<Rectangle> forme = PlaceDansLaForme("Form1");
        if (!forme || forme->hauteur <= 0)
            throw std::runtime_error("ClientHeight de Form1 illisible dans " FORME_TFORM1);
        return forme->hauteur;
    }();
    return hauteur;
}

namespace {

// Les titres de la barre de menus, lus sur une capture de la fenêtre : des
// colonnes d'encre (plus sombres que le fond de la barre), groupées en mots ;
// l'écart entre deux titres dépasse celui entre deux lettres.
std::vector<int> TitresMenus(const QImage &img, int barre) {
    constexpr int ECART_TITRES = 5, CONTRASTE = 80;
    std::vector<int> titres;
    // The scan skips two rows at the top and two at the bottom, so a bar of 4 pixels or less has
    // nothing to read.
    if (img.isNull() || barre <= 4) return titres;
    // The background is sampled near the right edge, away from the titles, which start at the
    // left. With a background grey of 240, a pixel counts as ink below 160.
    const int fond = qGray(img.pixel(img.width() - 3, barre / 2));
    int debut = -1, fin = -1;
    for (int x = 0; x < img.width(); ++x) {
        bool encre = false;
        for (int y = 2; y < barre - 2 && !encre; ++y)
            encre = fond - qGray(img.pixel(x, y)) > CONTRASTE;
        if (!encre) continue;
        // fin is the last inked column. If it is 30, ink at 35 continues the same title, while ink
        // at 36 closes it; a title spanning 10 to 30 is recorded as 20.
        if (debut >= 0 && x - fin > ECART_TITRES) {
            titres.push_back((debut + fin) / 2);
            debut = -1;
        }
        if (debut < 0) debut = x;
        fin = x;
    }
    // The last title has no following ink to close it.
    if (debut >= 0) titres.push_back((debut + fin) / 2);
    return titres;
}

std::string lit(const std::string &fichier) {
    std::ifstream f(fichier);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Lance un programme, sorties jetées.
pid_t lance(std::vector<const char *> args) {
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int nul = open("/dev/null", O_WRONLY);
        dup2(nul, 1);
        dup2(nul, 2);
        execvp(args[0], const_cast<char *const *>(args.data()));
        // _exit, not exit: the child must not run the parent's exit handlers or flush its copied
        // buffers.
        _exit(127);
    }
    return pid;
}

// Blocks until the child is reaped, then resets the caller's variable, so a second call does
// nothing and AvecGestionnaire becomes false.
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
    const std::string fd = std::to_string(tube[1]);
    xvfb_ = lance(
        {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    // The parent must drop its copy of the write end: otherwise, if Xvfb died without writing a
    // number, the read below would wait forever instead of seeing end of file.
    close(tube[1]);
    std::string numero;
    char c;
    while (read(tube[0], &c, 1) == 1 && c != '\n')
        numero += c;
    close(tube[0]);
    // No number means the server did not start; nom_ stays empty and Pret() is false. Otherwise
    // "99\n" becomes ":99".
    if (numero.empty()) return;
    nom_ = ":" + numero;
    setenv("DISPLAY", nom_.c_str(), 1);
}

// The window manager is a client of the server, so it is stopped first.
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
    openbox_ = lance({"openbox"});
    // Prêt quand il gère une fenêtre nouvelle. Ses annonces sur la racine
    // ne suffisent pas : elles viennent avant qu'il traite les demandes
    // d'affichage (une fenêtre demandée entre les deux restait invisible), et
    // celles d'une instance arrêtée restent. Une fenêtre visible non plus :
    // sans gestionnaire, le serveur la montre lui-même. Une sonde (xmessage)
    // est donc relancée jusqu'à ce qu'il l'encadre (_NET_FRAME_EXTENTS posé
    // sur elle, ce qu'il ne fait qu'en la gérant).
    const bool pret = attend(
        [] {
            // Each attempt uses a fresh probe window, watched for about 3 seconds (30 rounds of
            // 0.1 s plus the commands), then closed whatever the result. The shell prints the
            // window id only on success, so non-empty output means managed.
            pid_t sonde = lance({"xmessage", "-name", "tavilo-sonde", "sonde"});
            const bool geree =
                !sortie("for i in $(seq 30); do "
                        "  for w in $(xdotool search --classname tavilo-sonde 2>/dev/null); do "
                        "    xprop -id $w _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && "
                        "      echo $w && exit 0; "
                        "  done; sleep 0.1; "
                        "done")
                     .empty();
            arrete(sonde, SIGTERM);
            return geree;
        },
        60s);
    if (!pret) ADD_FAILURE() << "openbox ne gère pas de fenêtre nouvelle en 60 s";
}

// ---------------------------------------------------------------- Jeu

Jeu::Jeu(const std::string &dossier, const Environnement &environnement,
         const std::vector<std::string> &commande)
    : dossier_(dossier) {
    std::filesystem::create_directories(dossier_);
    erreurs_ = dossier_ + "/erreurs";
    adresses_ = dossier_ + "/adresses";
    // Both files are opened for appending during the run, so leftovers from an earlier launch in
    // the same folder would mix with this one's output.
    std::filesystem::remove(erreurs_);
    std::filesystem::remove(adresses_);
    const std::string faux = dossier_ + "/xdg-open";
    {
        // The inner block closes the script, and so flushes it, before it is made executable and
        // the program can call it.
        std::ofstream f(faux);
        f << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << adresses_ << "'\n";
    }
    std::filesystem::permissions(faux, std::filesystem::perms::owner_all);
    std::vector<const char *> args;
    const char *lanceur = getenv("TAVILO_LANCEUR");
    if (commande.empty()) args.push_back(lanceur && *lanceur ? lanceur : TAVILO_EXE);
    // These pointers refer to the caller's strings, which stay alive until the child has been
    // replaced by execv.
    for (const std::string &a : commande)
        args.push_back(a.c_str());
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const char *chemin = getenv("PATH");
        setenv("PATH", (dossier_ + ":" + (chemin ? chemin : "/usr/bin:/bin")).c_str(), 1);
        unsetenv("QT_QPA_PLATFORM"); // le vrai programme, sur X11
        // Applied after the unsetenv above, so a caller can still choose another Qt platform, as
        // Weston::PourLeJeu does.
        for (const auto &[nom, valeur] : environnement)
            setenv(nom.c_str(), valeur.c_str(), 1);
        const char *lsan = getenv("LSAN_OPTIONS");
        // Existing options are kept and the suppressions file is appended after a colon.
        setenv("LSAN_OPTIONS",
               ((lsan ? std::string(lsan) + ":" : "") + "suppressions=" SUPPRESSIONS_LSAN).c_str(),
               1);
        const int nul = open("/dev/null", O_WRONLY);
        const int err = open(erreurs_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(nul, 1);
        dup2(err, 2);
        // execv does not search PATH, so the first element of commande has to be a path to the
        // program.
        execv(args[0], const_cast<char *const *>(args.data()));
        _exit(127);
    }
}

// Fini() first collects a program that has already ended; one still running is killed outright and
// reaped.
Jeu::~Jeu() {
    if (!Fini()) arrete(pid_, SIGKILL);
}

bool Jeu::AttendFenetre() {
    // Le programme des sanitizers démarre lentement.
    const std::string liste =
        sortie("timeout 60 xdotool search --sync --onlyvisible --name 'Tavilo / ' 2>/dev/null");
    std::istringstream s(liste);
    // If several windows match, the first id listed is taken as the main one.
    if (!(s >> fenetre_)) return false;
    const std::string geo = sortie("xdotool getwindowgeometry --shell " + fenetre_);
    std::sscanf(std::strstr(geo.c_str(), "WIDTH=") ? std::strstr(geo.c_str(), "WIDTH=") : "",
                "WIDTH=%d\nHEIGHT=%d", &largeur_, &hauteur_);
    // A window no taller than the client area would leave no menu bar, and HauteurBarre() would be
    // zero or negative.
    if (largeur_ <= 0 || hauteur_ <= HauteurClient()) return false;
    // Les autres fenêtres du programme (menus, bulles, boîtes) portent la même
    // classe que la principale : « tavilo » de Qt sous X11, autre chose sous Wine.
    const std::string classe = sortie("xprop -id " + fenetre_ + " WM_CLASS");
    // xprop prints the instance then the class, each in quotes, so the last two quotes enclose the
    // class. If they are not found, the default pattern stays; "tavilo.exe" would become
    // "tavilo\.exe".
    const std::size_t fin = classe.rfind('"'), debut = classe.rfind('"', fin - 1);
    if (fin != std::string::npos && debut != std::string::npos && fin > debut + 1) {
        classe_.clear();
        // En motif de xdotool, entre apostrophes du shell : le point échappé.
        for (const char c : classe.substr(debut + 1, fin - debut - 1))
            if (c == '.')
                classe_ += "\\.";
            else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                classe_ += c;
    }
    // Sans gestionnaire, le focus suit le pointeur : le poser dans la fenêtre.
    // Les touches envoyées ensuite arrivent après lui, dans l'ordre du serveur.
    Survole(largeur_ / 2, 200);
    // Exactly two titles are required because CliqueMenu(Menu) indexes titres_ with the two values
    // of the enum.
    return attend(
        [this] {
            titres_ = TitresMenus(Capture(), HauteurBarre());
            return titres_.size() == 2;
        },
        30s);
}

std::string Jeu::Damier() const {
    // The capture includes the menu bar while the board origin is relative to the client area,
    // hence the shift.
    return LitDamier(Capture(), ORIGINE_X, ORIGINE_Y + HauteurBarre());
}

std::optional<Rectangle> Jeu::Surgissante() const {
    const std::string liste =
        sortie("for w in $(xdotool search --onlyvisible --class '^" + classe_ +
               "$' 2>/dev/null); do "
               "xwininfo -id $w 2>/dev/null | awk '/Override Redirect State: yes/ {r = 1} "
               "/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} "
               "/Width:/ {l = $NF} /Height:/ {h = $NF} END {if (r) print x, y, l, h}'; "
               "done");
    std::optional<Rectangle> haute;
    std::istringstream s(liste);
    Rectangle r;
    // The smallest y wins, and on a tie the first one listed. Windows without override redirect
    // print no line at all.
    while (s >> r.x >> r.y >> r.largeur >> r.hauteur)
        if (!haute || r.y < haute->y) haute = r;
    return haute;
}

bool Jeu::CliqueArticle(int rang, int nombre) {
    const std::optional<Rectangle> menu = Surgissante();
    if (!menu || nombre <= 0) return false;
    const int x = menu->x + menu->largeur / 2;
    // Middle of the item's slice of the menu height: for item 1 of 2 in a menu 60 pixels high, 60
    // * 3 / 4 = 45. These are screen coordinates, since the menu is a window of its own.
    const int y = menu->y + menu->hauteur * (2 * rang + 1) / (2 * nombre);
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    return true;
}

void Jeu::Clique(int x, int y, int bouton) {
    // Window coordinates start above the menu bar, so client coordinates are shifted down by its
    // height. With a 20 pixel bar, CliqueMenu passes y = -10 and lands on row 10.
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
    // grep -c prints 0 when nothing matches, so each id is followed by a number and the pairs read
    // below stay aligned.
    const std::string liste = sortie(
        "for w in $(xdotool search --onlyvisible --class '^" + classe_ +
        "$' 2>/dev/null); do "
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
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) kill(pid_, signal);
}

bool Jeu::Intercepte(int signal) const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    std::string ligne;
    // SigCgt is a hexadecimal mask where signal n is bit n - 1: SIGTERM, 15, is caught if 0x4000
    // is set.
    while (pid_ > 0 && std::getline(f, ligne))
        if (ligne.rfind("SigCgt:", 0) == 0)
            return (std::stoull(ligne.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

std::chrono::milliseconds Jeu::TempsProcesseur() const {
    // Après « (nom) » : état, puis 10 champs, puis utime et stime, en tops d'horloge.
    const std::string stat = lit("/proc/" + std::to_string(pid_) + "/stat");
    // The program name may itself contain spaces or parentheses, so fields are counted from the
    // last closing one.
    const std::size_t fin_nom = stat.rfind(')');
    if (pid_ <= 0 || fin_nom == std::string::npos) return {};
    std::istringstream champs(stat.substr(fin_nom + 1));
    std::string champ;
    for (int k = 0; k < 11; ++k)
        champs >> champ;
    long long utilisateur = 0, systeme = 0;
    champs >> utilisateur >> systeme;
    // Ticks to milliseconds: at 100 ticks per second, 250 ticks give 2500 ms.
    return std::chrono::milliseconds((utilisateur + systeme) * 1000 / sysconf(_SC_CLK_TCK));
}

std::optional<int> Jeu::Fini() {
    if (statut_) return statut_;
    int statut = 0;
    // With WNOHANG, waitpid returns 0 while the program runs. A status can be collected only once,
    // so it is stored, and pid_ is cleared so that no later signal reaches a recycled id.
    if (pid_ > 0 && waitpid(pid_, &statut, WNOHANG) == pid_) {
        statut_ = statut;
        pid_ = -1;
    }
    return statut_;
}

std::optional<int> Jeu::AttendFin(std::chrono::milliseconds delai) {
    attend([this] { return Fini().has_value(); }, delai);
    // An empty result after the delay means no end was observed.
    return Fini();
}

std::string Jeu::Erreurs() const {
    return lit(erreurs_);
}

std::string Jeu::RapportSanitizer() const {
    const std::string texte = Erreurs();
    std::size_t debut = std::string::npos;
    // npos is the largest size_t, so std::min keeps the earliest mark found and leaves npos when
    // there is none.
    for (const char *marque : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        debut = std::min(debut, texte.find(marque));
    if (debut == std::string::npos) return {};
    // Starts at the line break before the mark, or at the beginning of the text, and keeps at most
    // 6000 characters.
    return texte.substr(
        texte.rfind('\n', debut) == std::string::npos ? 0 : texte.rfind('\n', debut), 6000);
}

std::string Jeu::AdressesOuvertes() const {
    return lit(adresses_);
}

// Takes the raw waitpid status, not an exit code: on Linux, 256 gives "code 1" and 9 gives "signal
// 9".
std::string DecritStatut(std::optional<int> statut) {
    if (!statut) return "toujours en cours";
    if (WIFEXITED(*statut))
        return WEXITSTATUS(*statut) == 0 ? "0" : "code " + std::to_string(WEXITSTATUS(*statut));
    if (WIFSIGNALED(*statut)) return "signal " + std::to_string(WTERMSIG(*statut));
    return "statut " + std::to_string(*statut);
}

} // namespace e2e
