// Point d'entrée du jeu : l'application, sa fenêtre unique, la boucle.
#include <QGuiApplication>
#include <QWidget>

#include "fmmain.h"
#include "ressources_tavilo.h"

int main() {
    // Relie la fenêtre à son entrée de bureau (icône et nom sous Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("tavilo"));
    try {
        Application->Initialize();
        Application->CreateForm(&Form1);
        // Le bureau reçoit l'icône en toutes ses tailles, pas seulement en 32 × 32.
        Form1->Fenetre()->setWindowIcon(ressources_tavilo::icone_programme());
        Application->Run();
    } catch (const Exception &e) {
        Application->ShowException(&e);
    }
    // La fenêtre est détruite en sortant d'ici, pas par les gestionnaires de
    // sortie : Qt doit être encore entier.
    LibereApplication();
    Form1 = nullptr;
    return 0;
}
