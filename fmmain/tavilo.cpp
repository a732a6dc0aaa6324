// Point d'entrée du jeu : l'application, sa fenêtre unique, la boucle.
#include <QWidget>

#include "fmmain.h"
#include "ressources_tavilo.h"

int main() {
    try {
        Application->Initialize();
        Application->CreateForm(&Form1);
        // Le bureau reçoit l'icône en toutes ses tailles, pas seulement en 32 × 32.
        Form1->Fenetre()->setWindowIcon(ressources_tavilo::icone_programme());
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    }
    return 0;
}
