// Point d'entrée du jeu : l'application, sa fenêtre unique, la boucle.
#include "fmmain.h"

int main() {
    try {
        Application->Initialize();
        Application->CreateForm(&Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    }
    return 0;
}
