// Point d'entrée du jeu : l'application, sa fenêtre unique, la boucle.
#include <QGuiApplication>
#include <QWidget>
#include <iostream>
#include <optional>

#include "fin.h"
#include "fmmain.h"
#include "ligne_commande.h"
#include "ressources_tavilo.h"

int main(int argc, char *argv[]) {
    if (const auto code = LigneDeCommande(argc, argv, std::cout, std::cerr)) return *code;
    // Relie la fenêtre à son entrée de bureau (icône et nom sous Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tavilo.Tavilo"));
    try {
        Application->Initialize();
        // Un signal de fin prend le chemin de « Quitter » : la fenêtre se ferme,
        // la boucle se termine et tout est libéré ci-dessous. Reçu pendant la
        // création de la fenêtre, il est lu dès que la boucle tourne.
        FermeAuxSignaux([] {
            if (Application->MainForm()) Form1->Quitter1Click(nullptr);
        });
        Application->CreateForm(&Form1);
        // Le bureau reçoit l'icône en toutes ses tailles, pas seulement en 32 × 32.
        Form1->Fenetre()->setWindowIcon(ressources_tavilo::icone_programme());
        Application->Run();
    } catch (const Exception &e) {
        Application->ShowException(&e);
    }
    // Défaut de Qt 6.4 sous Wayland (qtwayland, EventThread de
    // qwaylanddisplay.cpp) : quand l'arrêt du fil d'événements tombe juste après
    // que le fil principal a préparé une lecture pour lui
    // (wl_display_prepare_read), ce fil sort sans l'annuler ; le fil des rappels
    // d'image attend alors sans fin dans wl_display_read_events, et
    // ~QWaylandDisplay l'attend à son tour (environ une fermeture sur trente
    // sous Weston). Notre ordre de destruction n'y est pour rien. Le jeu ne
    // garde aucune donnée : passé le délai, le programme finit sans Qt.
    std::optional<GardeFin> garde;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        garde.emplace(std::chrono::seconds(3));
    // La fenêtre est détruite en sortant d'ici, pas par les gestionnaires de
    // sortie : Qt doit être encore entier.
    LibereApplication();
    garde.reset();
    Form1 = nullptr;
    return 0;
}
