#!/usr/bin/env bash
# Installe ce qui manque, construit (Release) et lance le jeu.
source "$(dirname "$0")/commun.sh"
installe_manquants
construit build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${CLANG[@]}"
if [ -x "$RACINE/build/fmmain/tavilo" ]; then
  exec "$RACINE/build/fmmain/tavilo"
fi
echo "Le moteur est construit, mais la fenêtre du jeu n'existe pas encore."
