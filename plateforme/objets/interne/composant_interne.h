// Déclarations internes aux objets de la couche : le crochet que l'application
// pose pour montrer les exceptions des gestionnaires. Hors du chemin
// d'inclusion public (seules les sources de la couche le voient).
#pragma once

#include <functional>

// Appelé dans le bloc catch d'AppelGestionnaire : « throw; » y relance
// l'exception. Rend le crochet précédent.
using TCrochetGestionnaire = std::function<void()>;
TCrochetGestionnaire DefinitCrochetGestionnaire(TCrochetGestionnaire crochet);
