// Options du programme tavilo, lues avant que Qt ne s'ouvre : l'aide et la
// version répondent sans fenêtre, même sans affichage ; les options de Qt
// (-platform, -style…) sont laissées à la QApplication.
#pragma once

#include <optional>
#include <ostream>

// Code de sortie quand le programme doit s'arrêter là (0 après l'aide ou la
// version, 2 pour une option inconnue) ; rien quand le jeu doit démarrer.
std::optional<int> LigneDeCommande(int argc, const char *const argv[], std::ostream &sortie,
                                   std::ostream &erreurs);
