#!/usr/bin/env bash
# Installe ce qui manque, construit (Release) et lance le jeu.
source "$(dirname "$0")/commun.sh"
installe_manquants
construit jeu
exec "$RACINE/build/fmmain/tavilo"
