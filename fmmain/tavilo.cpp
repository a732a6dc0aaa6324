// Point d'entrée du jeu : l'application, sa fenêtre unique, la boucle.
#include <QGuiApplication>
#include <QWidget>
#include <iostream>

#include "fmmain.h"
#include "ligne_commande.h"
#include "ressources_tavilo.h"

int main(int argc, char *argv[]) {
    if (const auto code = LigneDeCommande(argc, argv, std::cout, std::cerr)) return *code;
    // Relie la fenêtre à son entrée de bureau (icône et nom sous Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVILO_ID));
    try {
        Application->Initialize();
        // Un signal de fin prend le chemin de « Quitter » : la fenêtre se ferme,
        // la boucle se termine et tout est libéré ci-dessous ; pendant une
        // itération, celle-ci est abandonnée. Reçu pendant la création de la
        // fenêtre, il est lu dès que la boucle tourne.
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
    // La fenêtre est détruite en sortant d'ici, pas par les gestionnaires de
    // sortie : Qt doit être encore entier.
    LibereApplication();
    Form1 = nullptr;
    return 0;
}
