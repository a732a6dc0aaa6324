#!/usr/bin/env bash
# Compare la vitesse du moteur entre un commit antérieur et l'arbre courant,
# dans une même séance, sur un même cœur et en alternant les deux programmes.
#   bench/compare.sh COMMIT [TOURS] [PROF_PERFT]
# Affiche, pour la signature (nœuds/s) et pour perft (feuilles/s), la médiane
# de chaque version et leur rapport. Les deux signatures doivent être égales.
set -euo pipefail

COMMIT=${1:?usage : bench/compare.sh COMMIT [TOURS] [PROF_PERFT]}
TOURS=${2:-5}
PERFT=${3:-10}
RACINE=$(cd "$(dirname "$0")/.." && pwd)
TRAVAIL=$(mktemp -d)
trap 'git -C "$RACINE" worktree remove --force "$TRAVAIL/ancien" >/dev/null 2>&1 || true; rm -rf "$TRAVAIL"' EXIT

construit() { # source destination : preset moteur (Clang, Release, sans la fenêtre)
  (cd "$1" && cmake --preset moteur -B "$2" >/dev/null)
  cmake --build "$2" --target tavilo-bench -j"$(nproc)" >/dev/null
}

SOURCES_ANCIEN="$TRAVAIL/ancien"
git -C "$RACINE" worktree add --detach "$SOURCES_ANCIEN" "$COMMIT" >/dev/null 2>&1
# Avant l'option TAVILO_FENETRE et les presets (fc6e90c et avant), le moteur
# seul s'obtenait en retirant les dossiers de la fenêtre : la copie de
# l'ancien commit, jetable, les perd, et reçoit les presets d'aujourd'hui.
if ! grep -q TAVILO_FENETRE "$SOURCES_ANCIEN/CMakeLists.txt"; then
  for d in plateforme lbrelief ressources fmmain; do rm -rf "${SOURCES_ANCIEN:?}/$d"; done
  cp "$RACINE/CMakePresets.json" "$SOURCES_ANCIEN/"
fi
construit "$SOURCES_ANCIEN" "$TRAVAIL/b-ancien"
construit "$RACINE" "$TRAVAIL/b-actuel"

ANCIEN="$TRAVAIL/b-ancien/bench/tavilo-bench"
ACTUEL="$TRAVAIL/b-actuel/bench/tavilo-bench"

# Sorties : « signature = N », « noeuds/s = X (…) », « perft N = M », « feuilles/s = X (…) ».
valeur() { sed -n "s/^$1 = \([0-9]*\).*/\1/p"; }

declare -a sa sb pa pb
# Tout tourne sur un même cœur : sur une machine partagée, chaque cœur a ses
# moments lents, et deux mesures d'un même tour doivent les voir ensemble.
# Les deux signatures d'un tour se suivent, puis les deux perft, dans un ordre
# qui s'inverse d'un tour à l'autre.
COEUR=()
if command -v taskset >/dev/null; then COEUR=(taskset -c "$(($(nproc) - 1))"); fi
sig_a="" sig_b="" cpt_a="" cpt_b=""
declare -A sortie
for ((t = 1; t <= TOURS; t++)); do
  ordre=(ancien actuel)
  ((t % 2 == 0)) && ordre=(actuel ancien)
  for mode in signature "perft $PERFT"; do
    for v in "${ordre[@]}"; do
      prog=$ANCIEN; [ "$v" = actuel ] && prog=$ACTUEL
      # shellcheck disable=SC2086 # mode : la commande et ses arguments
      sortie[$v $mode]=$("${COEUR[@]}" "$prog" $mode)
    done
  done
  s=${sortie[ancien signature]} p=${sortie[ancien perft $PERFT]}
  sig_a=$(valeur signature <<<"$s"); sa+=("$(valeur 'noeuds\/s' <<<"$s")")
  cpt_a=$(valeur "perft $PERFT" <<<"$p"); pa+=("$(valeur 'feuilles\/s' <<<"$p")")
  s=${sortie[actuel signature]} p=${sortie[actuel perft $PERFT]}
  sig_b=$(valeur signature <<<"$s"); sb+=("$(valeur 'noeuds\/s' <<<"$s")")
  cpt_b=$(valeur "perft $PERFT" <<<"$p"); pb+=("$(valeur 'feuilles\/s' <<<"$p")")
  echo "tour $t/$TOURS : signature ${sa[-1]} -> ${sb[-1]} noeuds/s ; perft ${pa[-1]} -> ${pb[-1]} feuilles/s" >&2
done

mediane() { printf '%s\n' "$@" | LC_ALL=C sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ma=$(mediane "${sa[@]}"); mb=$(mediane "${sb[@]}")
qa=$(mediane "${pa[@]}"); qb=$(mediane "${pb[@]}")
echo "commit comparé : $(git -C "$RACINE" rev-parse --short "$COMMIT") ; $TOURS tours alternés"
echo "signature : $sig_a (ancien) / $sig_b (actuel)"
echo "perft $PERFT : $cpt_a (ancien) / $cpt_b (actuel)"
awk -v a="$ma" -v b="$mb" 'BEGIN {printf "signature noeuds/s : %.0f -> %.0f  rapport %.2f\n", a, b, b / a}'
awk -v a="$qa" -v b="$qb" 'BEGIN {printf "perft feuilles/s   : %.0f -> %.0f  rapport %.2f\n", a, b, b / a}'
# Sur une machine partagée, la vitesse dérive d'un tour à l'autre : le rapport
# des deux mesures d'un même tour, dont on prend la médiane, y est moins
# sensible que le rapport des médianes.
rapports() { # anciens… -- actuels…
  local -a a=() b=()
  while [ "$1" != -- ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  for ((k = 0; k < ${#a[@]}; k++)); do awk -v x="${a[k]}" -v y="${b[k]}" 'BEGIN {print y / x}'; done
}
rs=$(mediane $(rapports "${sa[@]}" -- "${sb[@]}"))
rp=$(mediane $(rapports "${pa[@]}" -- "${pb[@]}"))
awk -v r="$rs" -v q="$rp" 'BEGIN {printf "médiane des rapports par tour : signature %.2f ; perft %.2f\n", r, q}'
if [ "$sig_a" != "$sig_b" ] || [ "$cpt_a" != "$cpt_b" ]; then
  echo "ATTENTION : les résultats diffèrent entre les deux versions" >&2
  exit 1
fi
