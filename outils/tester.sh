#!/usr/bin/env bash
# Installe ce qui manque, construit et lance toutes les suites de tests :
# une fois en Release, une fois sous les sanitizers address et undefined ;
# celles des fils de la fenêtre sous ThreadSanitizer ; puis celles du moteur
# et de la recherche sur le moteur portable.
# Les tests de bout en bout (étiquette e2e, sous Xvfb) passent dans les deux.
source "$(dirname "$0")/commun.sh"
installe_manquants
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# La mise en page est celle de l'outil (.clang-format) : tout écart échoue.
git -C "$RACINE" ls-files -z '*.cpp' '*.h' '*.inc' |
  (cd "$RACINE" && xargs -0 clang-format --dry-run -Werror)

construit tests
teste tests
# Installation, paquet Debian et leurs validateurs, sur cette construction Release.
"$RACINE/outils/verifie_paquet.sh" "$RACINE/build"

# Les sanitizers avec GCC : la construction ordinaire prend Clang, chaque
# compilateur passe ainsi les tests.
construit sanitizers
teste sanitizers

# ThreadSanitizer, avec Clang : l'itération sur son fil pendant que la
# fenêtre dessine et répond (tests choisis par le preset, quelques minutes).
construit tsan
teste tsan

# Le moteur par ses chemins portables (bits.h sans SSE2, copie ordinaire de la
# recherche), que x86-64 ne prend jamais de lui-même : moteur et tests seuls.
construit portable
teste portable
