#!/usr/bin/env bash
# Qt 6 pour Windows, construit une fois depuis les sources de Debian
# (qt6-base, la même version que celle du jeu sous Linux) avec MinGW-w64 :
# Core, Gui, Widgets, le greffon de plateforme « windows » et les styles, rien
# d'autre. Les outils de l'hôte (moc, rcc, uic) sont ceux de qt6-base-dev
# (QT_HOST_PATH). Le résultat va dans $TAVILO_QT_WINDOWS, hors du dépôt ; s'il
# y est déjà, le script ne refait rien.
#
# Durée ici, de zéro, sur 2 cœurs sans autre charge : 19 min 29 s en tout,
# téléchargement des sources compris (983 étapes de construction) ; 65 Mo
# installés. Le script affiche sa durée et la taille du résultat à la fin.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
if [ -f "$TAVILO_QT_WINDOWS/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
  echo "Qt pour Windows déjà construit : $TAVILO_QT_WINDOWS"
  exit 0
fi

# dpkg-dev : apt-get source déballe avec dpkg-source.
PAQUETS=(g++-mingw-w64-x86-64-posix qt6-base-dev cmake ninja-build perl dpkg-dev xz-utils)
installe_manquants

# Les sources demandent des lignes deb-src ; n'en ajoute (dans un fichier à
# part, avec la clé de l'archive) que si aucune n'est déjà configurée.
if ! apt-get indextargets --format '$(IDENTIFIER)' | grep -qx Sources; then
  echo "Ajout des sources de bookworm : /etc/apt/sources.list.d/tavilo-deb-src.sources"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" tee /etc/apt/sources.list.d/tavilo-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${sudo[@]}" apt-get update -q
fi

# Exactement la version des outils de l'hôte : moc et rcc doivent produire ce
# que la bibliothèque attend.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
TRAVAIL="$TAVILO_QT_WINDOWS.travail"
mkdir -p "$TRAVAIL"
cd "$TRAVAIL"
if [ ! -d sources ]; then
  rm -rf telechargement
  mkdir telechargement
  (cd telechargement && apt-get source -q "qt6-base=$version")
  mv telechargement/qt6-base-*/ sources
  rm -rf telechargement
fi

# Le moins possible : ni réseau, ni SQL, ni OpenGL, ni D-Bus, ni impression,
# ni tests ni exemples de Qt. Restent Qt Test et FreeType, que demandent les
# suites de la fenêtre sous Wine (greffon « offscreen »). Les bibliothèques
# tierces (zlib, libpng, harfbuzz, pcre2…) sont celles des sources de Qt :
# MinGW n'en a pas dans Debian. Pas de tablettes graphiques : les sources de
# Debian n'ont pas wintab.h (sa licence interdit de le modifier), et le jeu se
# joue à la souris ou au clavier. Direct 2D reste, sans son greffon : la base
# des polices DirectWrite de QtGui en dépend.
debut=$(date +%s)
cmake -S sources -B construction -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$RACINE/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$TAVILO_QT_WINDOWS" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF
cmake --build construction
cmake --install construction --strip
duree=$(($(date +%s) - debut))
echo "Qt pour Windows construit en $((duree / 60)) min $((duree % 60)) s : $TAVILO_QT_WINDOWS ($(du -sh "$TAVILO_QT_WINDOWS" | cut -f1))"
rm -rf "$TRAVAIL"
