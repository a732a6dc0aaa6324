#!/usr/bin/env bash
# Construction croisée pour Windows du moteur et de tavilo-bench (MinGW-w64
# de Debian), puis essai sous Wine : perft 9 et la signature doivent donner
# les mêmes nombres que sous Linux. Hors de la commande de test (Wine est
# gros) ; installe ce qui lui manque.
set -euo pipefail
RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CONSTRUCTION="$RACINE/build-windows"
PERFT_9=3005288
SIGNATURE=53063985

# Variante « posix » du compilateur : std::thread et std::mutex s'y trouvent.
paquets=(g++-mingw-w64-x86-64-posix wine64 cmake make)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}"
fi

# Le moteur et le banc seuls, liés en statique (le .exe ne demande aucune DLL
# de MinGW) : copiés à part sans les dossiers de la fenêtre, qui demanderaient
# Qt pour Windows (comme le fait bench/compare.sh).
SOURCES="$CONSTRUCTION/sources"
rm -rf "$SOURCES"
mkdir -p "$SOURCES"
cp -r "$RACINE/CMakeLists.txt" "$RACINE/moteur" "$RACINE/bench" "$SOURCES/"
cmake -S "$SOURCES" -B "$CONSTRUCTION" \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
cmake --build "$CONSTRUCTION" -j"$(nproc)" --target tavilo-bench
banc="$CONSTRUCTION/bench/tavilo-bench.exe"
file "$banc"

# Wine dans un préfixe à part, sans messages de débogage.
export WINEPREFIX="$CONSTRUCTION/wine"
export WINEDEBUG=-all
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

echo "== perft 9 (Wine)"
perft=$("$wine" "$banc" perft 9 | tr -d '\r')
echo "$perft"
echec=0
grep -qw "$PERFT_9" <<<"$perft" || { echo "perft 9 : $PERFT_9 attendu" >&2; echec=1; }
# La copie que le programme choisit, puis chacune des autres que le
# processeur sait faire tourner.
for copie in "" avx512 popcnt ordinaire; do
  echo "== signature ${copie:-(copie choisie)} (Wine)"
  if [ -z "$copie" ]; then choix=(env -u TAVILO_COPIE); else choix=(env TAVILO_COPIE="$copie"); fi
  if ! signature=$("${choix[@]}" "$wine" "$banc" signature 2>&1 | tr -d '\r'); then
    echo "$signature"
    echo "copie $copie que ce processeur ne fait pas tourner"
    continue
  fi
  echo "$signature"
  grep -qw "$SIGNATURE" <<<"$signature" || { echo "signature : $SIGNATURE attendue" >&2; echec=1; }
done
if [ $echec -ne 0 ]; then exit 1; fi
echo "Windows (Wine) : perft 9 = $PERFT_9 et signature = $SIGNATURE, comme sous Linux."
