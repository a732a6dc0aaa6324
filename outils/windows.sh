#!/usr/bin/env bash
# Construction croisée pour Windows du moteur et de tavilo-bench (MinGW-w64
# de Debian), puis essai sous Wine : perft 9 et la signature doivent donner
# les mêmes nombres que sous Linux. Hors de la commande de test (Wine est
# gros) ; installe ce qui lui manque.
source "$(dirname "$0")/commun.sh"
CONSTRUCTION="$RACINE/build-windows"
PERFT_9=3005288
SIGNATURE=53063985

# Variante « posix » du compilateur : std::thread et std::mutex s'y trouvent.
installe_manquants g++-mingw-w64-x86-64-posix wine64 cmake make

# Le moteur et le banc seuls (preset windows-moteur, sans la fenêtre, qui
# demanderait Qt pour Windows), liés en statique.
construit windows-moteur
banc="$CONSTRUCTION/bench/tavilo-bench.exe"
file "$banc"

prepare_wine "$CONSTRUCTION"

echo "== perft 9 (Wine)"
perft=$("$WINE" "$banc" perft 9 | tr -d '\r')
echo "$perft"
echec=0
grep -qw "$PERFT_9" <<<"$perft" || { echo "perft 9 : $PERFT_9 attendu" >&2; echec=1; }
# La copie que le programme choisit, puis chacune des autres que le
# processeur sait faire tourner.
for copie in "" avx512 popcnt ordinaire; do
  echo "== signature ${copie:-(copie choisie)} (Wine)"
  if [ -z "$copie" ]; then choix=(env -u TAVILO_COPIE); else choix=(env TAVILO_COPIE="$copie"); fi
  if ! signature=$("${choix[@]}" "$WINE" "$banc" signature 2>&1 | tr -d '\r'); then
    echo "$signature"
    echo "copie $copie que ce processeur ne fait pas tourner"
    continue
  fi
  echo "$signature"
  grep -qw "$SIGNATURE" <<<"$signature" || { echo "signature : $SIGNATURE attendue" >&2; echec=1; }
done
if [ $echec -ne 0 ]; then exit 1; fi
echo "Windows (Wine) : perft 9 = $PERFT_9 et signature = $SIGNATURE, comme sous Linux."
