# Fonctions partagées par les scripts de outils/ (à sourcer).
set -euo pipefail

RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Paquets Debian 12 nécessaires pour construire, jouer et tester.
PAQUETS=(
  cmake g++ make pkg-config
  clang clang-format
  qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-vlgothic
  libgtest-dev
  fonts-liberation fonts-dejavu-core
  xvfb xdotool imagemagick x11-utils openbox
  dbus at-spi2-core python3 python3-pyatspi python3-xlib
  weston qt6-wayland
  lintian appstream desktop-file-utils dpkg-dev file man-db locales
  grhino
)

# Qt pour Windows (outils/qt_windows.sh), hors du dépôt et réutilisé d'une
# construction à l'autre ; le préréglage « windows » le lit dans l'environnement.
export TAVILO_QT_WINDOWS=${TAVILO_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/tavilo/qt6-mingw}

# prepare_wine DOSSIER : Wine dans un préfixe à part (DOSSIER/wine), sans
# messages de débogage ni demande d'installer Mono ou Gecko ; WINE et
# WINESERVER nomment ses deux programmes, où que Debian les mette.
prepare_wine() {
  export WINEPREFIX="$1/wine"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  # shellcheck disable=SC2034 # lues par les scripts qui sourcent celui-ci
  WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
  # shellcheck disable=SC2034
  WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
}

# installe_manquants [paquets…] (PAQUETS par défaut) : n'installe que ce qui
# manque, relancer le script ne refait rien.
installe_manquants() {
  local paquets=("$@") manquants=()
  if [ ${#paquets[@]} -eq 0 ]; then paquets=("${PAQUETS[@]}"); fi
  for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      manquants+=("$p")
    fi
  done
  if [ ${#manquants[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installation de : ${manquants[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}"
}

# construit PRESET : configure et construit selon CMakePresets.json (le
# dossier, le compilateur et les options y sont nommés).
construit() {
  (cd "$RACINE" && cmake --preset "$1" && cmake --build --preset "$1" -j"$(nproc)")
}

# teste PRESET : les tests de ce preset de CMakePresets.json.
teste() {
  (cd "$RACINE" && ctest --preset "$1" -j"$(nproc)")
}
