#include "fin.h"

#include <QtGlobal>

#include "forme.h"
#include <cstdio>
#include <cstdlib>

GardeFin::GardeFin(std::chrono::milliseconds delai, std::string programme) {
    fil_ = std::thread([this, delai, programme = std::move(programme)] {
        std::unique_lock<std::mutex> l(verrou_);
        if (fin_.wait_for(l, delai, [this] { return termine_; })) return;
        std::fprintf(stderr, "%s : Qt ne rend pas la main en se fermant, fin sans lui\n",
                     programme.c_str());
        std::fflush(stderr);
        std::_Exit(0);
    });
}

GardeFin::~GardeFin() {
    {
        std::lock_guard<std::mutex> l(verrou_);
        termine_ = true;
    }
    fin_.notify_one();
    fil_.join();
}

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace {

int gSockets[2] = {-1, -1}; // [0] lu par la boucle, [1] écrit par le gestionnaire
volatile std::sig_atomic_t gSansBoucle = 0;

// Rien que des appels sûrs dans un gestionnaire de signal : write, _exit, et
// errno rendu intact au code interrompu. Socket non bloquante : une rafale
// de signaux ne bloque jamais le gestionnaire.
void SurSignal(int) {
    if (gSansBoucle) _exit(0);
    const int erreur = errno;
    const char octet = 1;
    [[maybe_unused]] const auto ecrit = write(gSockets[1], &octet, 1);
    errno = erreur;
}

} // namespace

void FermeAuxSignaux(std::function<void()> fermeture) {
    if (gSockets[0] >= 0 || !QCoreApplication::instance()) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSockets) != 0) return;
    auto *lecteur =
        new QSocketNotifier(gSockets[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(lecteur, &QSocketNotifier::activated, [fermeture = std::move(fermeture)] {
        char tampon[64];
        while (read(gSockets[0], tampon, sizeof tampon) > 0) {
        }
        // Une boîte ouverte tiendrait sa propre boucle jusqu'à un clic : elle
        // se ferme d'abord, comme par Échap.
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            if (fenetre->isModal() && fenetre->isVisible()) fenetre->close();
        fermeture();
    });
    struct sigaction action = {};
    action.sa_handler = SurSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void SignauxSansBoucle() {
    gSansBoucle = 1;
}

#else

void FermeAuxSignaux(std::function<void()>) {}
void SignauxSansBoucle() {}

#endif
