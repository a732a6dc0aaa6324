#!/usr/bin/env bash
# Le jeu entier pour Windows, construit ici et essayé sous Wine :
#  1. Qt pour Windows (outils/qt_windows.sh, une seule fois, dans $TAVILO_QT_WINDOWS) ;
#  2. tavilo.exe et ses tests par le préréglage « windows-tests » ;
#  3. l'installateur NSIS et le zip portable (cpack) ;
#  4. sous Wine : les suites du moteur et de la fenêtre (hors écran) par ctest,
#     le vrai tavilo.exe du zip sur un Xvfb (position de départ lue sur une
#     capture, D3 joué et la réponse de l'ordinateur, la boîte du « passer »
#     refusé, le lien du crédit ouvert par le shell, Quitter et le code 0),
#     puis l'installateur et la désinstallation silencieux (/S), qui ne
#     doivent rien laisser.
# Hors de la commande de test : Qt pour Windows se construit en vingt minutes
# sur deux cœurs libres. Installe ce qui lui manque.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
CONSTRUCTION="$RACINE/build-windows-tests"

PAQUETS=(g++-mingw-w64-x86-64-posix wine64 nsis cmake ninja-build googletest
  xvfb xdotool imagemagick unzip fonts-liberation)
installe_manquants

"$RACINE/outils/qt_windows.sh"

prepare_wine "$CONSTRUCTION"
cd "$RACINE"
cmake --preset windows-tests -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE" >/dev/null
cmake --build --preset windows-tests
rm -f "$CONSTRUCTION"/tavilo-*-windows-x86_64.*
(cd "$CONSTRUCTION" && cpack >/dev/null)
installateur=$(echo "$CONSTRUCTION"/tavilo-*-windows-x86_64.exe)
zip=$(echo "$CONSTRUCTION"/tavilo-*-windows-x86_64.zip)
ls -l "$installateur" "$zip"

windows() { sed 's|/|\\|g; s|^|Z:|' <<<"$1"; }

# Un Xvfb à soi (numéro libre choisi par lui-même) : Wine ouvre ses fenêtres
# dessus, même pour les tests hors écran (boîtes système éventuelles).
DOSSIER_ESSAI=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$DOSSIER_ESSAI/ecran" 2>/dev/null &
XVFB=$!
trap 'kill $XVFB 2>/dev/null; "$WINESERVER" -k 2>/dev/null || true; rm -rf "$DOSSIER_ESSAI"' EXIT
for _ in $(seq 50); do [ -s "$DOSSIER_ESSAI/ecran" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$DOSSIER_ESSAI/ecran")"
"$WINE" wineboot -i >/dev/null 2>&1
"$WINESERVER" -w

echec=0
echoue() {
  echo "ÉCHEC : $*" >&2
  echec=1
}

# ---------------------------------------------------------------- suites de tests
# Les DLL de Qt et de MinGW par WINEPATH ; le greffon « offscreen » dessine
# avec FreeType les polices d'un dossier : Liberation Sans seule, celle que
# les tests ont sous Linux pour « MS Sans Serif » et « Arial ». Wine ne
# transmet pas les variables QT_* d'Unix : il les prend préfixées de WINE.
mkdir -p "$DOSSIER_ESSAI/polices"
ln -s /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$DOSSIER_ESSAI/polices/"
dll_mingw=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
dll_pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(windows "$TAVILO_QT_WINDOWS/bin");$(windows "$dll_mingw");$(windows "$dll_pthread")"
export WINEQT_QPA_FONTDIR="$(windows "$DOSSIER_ESSAI/polices")"
echo "== suites de tests sous Wine"
if ! ctest --test-dir "$CONSTRUCTION" -j2 --output-on-failure -LE lent \
  >"$CONSTRUCTION/ctest-wine.txt" 2>&1; then
  echoue "tests sous Wine (le détail : $CONSTRUCTION/ctest-wine.txt)"
fi
grep -E "tests passed|^[[:space:]]+[0-9]+ - |Total Test time" "$CONSTRUCTION/ctest-wine.txt" || true
unset WINEPATH WINEQT_QPA_FONTDIR

# ---------------------------------------------------------------- le vrai programme
# Celui du zip, tel qu'un joueur le déballe : rien d'autre dans le chemin.
echo "== tavilo.exe du zip sous Wine"
unzip -q "$zip" -d "$DOSSIER_ESSAI/zip"
exe=$(find "$DOSSIER_ESSAI/zip" -name tavilo.exe)
# Le lien du crédit passe par ShellExecute, puis winebrowser, qui appelle
# xdg-open : celui de l'essai note l'adresse au lieu d'ouvrir un navigateur.
mkdir "$DOSSIER_ESSAI/bin"
printf '#!/bin/sh\necho "$1" >>"%s/ouvert.txt"\n' "$DOSSIER_ESSAI" >"$DOSSIER_ESSAI/bin/xdg-open"
chmod +x "$DOSSIER_ESSAI/bin/xdg-open"
PATH="$DOSSIER_ESSAI/bin:$PATH" "$WINE" "$exe" >"$DOSSIER_ESSAI/sortie.txt" 2>&1 &
JEU=$!

# Géométrie de la zone cliente, lue où la fenêtre et tests/e2e la prennent :
# la barre de menus au-dessus de la zone cliente (ClientHeight de la
# description de la forme), le damier selon fmmain/geometrie.h. La couleur au
# centre de chaque case donne la position.
# Au démarrage, une fenêtre trouvée peut disparaître avant d'être mesurée
# (BadWindow) : on cherche de nouveau jusqu'à en mesurer une.
geometrie=""
for _ in $(seq 60); do
  fenetre=$(xdotool search --onlyvisible --name 'Réversi' 2>/dev/null | head -1 || true)
  if [ -n "$fenetre" ] && geometrie=$(xdotool getwindowgeometry --shell "$fenetre" 2>/dev/null); then
    break
  fi
  geometrie=""
  sleep 1
done
if [ -z "$geometrie" ]; then
  echoue "la fenêtre du jeu n'apparaît pas sous Wine"
  exit 1
fi
eval "$geometrie"
constante() { sed -n "s/^constexpr int $1 = \([0-9]*\);.*/\1/p" "$RACINE/fmmain/geometrie.h"; }
ORIGINE_X=$(constante ORIGINE_X)
ORIGINE_Y=$(constante ORIGINE_Y)
COTE_CASE=$(constante COTE_CASE)
HAUTEUR_CLIENT=$(sed -n 's/^  ClientHeight = \([0-9]*\)$/\1/p' "$RACINE/fmmain/TFORM1.txt")
if [ -z "$ORIGINE_X" ] || [ -z "$ORIGINE_Y" ] || [ -z "$COTE_CASE" ] || [ -z "$HAUTEUR_CLIENT" ]; then
  echoue "géométrie illisible dans fmmain/geometrie.h ou fmmain/TFORM1.txt"
  exit 1
fi
barre=$((HEIGHT - HAUTEUR_CLIENT))
case_x() { echo $((X + ORIGINE_X + COTE_CASE * $1 + COTE_CASE / 2)); }
case_y() { echo $((Y + barre + ORIGINE_Y + COTE_CASE * $1 + COTE_CASE / 2)); }
capture() { import -window root "$DOSSIER_ESSAI/$1.png"; }
lit_damier() {
  local format="" r c x y
  for r in 0 1 2 3 4 5 6 7; do
    for c in 0 1 2 3 4 5 6 7; do
      x=$(case_x $c)
      y=$(case_y $r)
      format+="%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)] "
    done
  done
  convert "$DOSSIER_ESSAI/$1.png" -format "$format" info: | tr ' ' '\n' |
    awk -F, 'NF == 3 {
      if ($2 > $1 + 40 && $2 > $3 + 40) printf "-";
      else if ($1 > 170 && $2 > 170 && $3 > 170) printf "O";
      else if ($1 < 100 && $2 < 100 && $3 < 100) printf "X";
      else printf "?" }'
}
clique() { xdotool mousemove "$1" "$2" click 1; }
fenetres_tavilo() { xdotool search --onlyvisible --name '^Tavilo$' 2>/dev/null | wc -l; }

DEPART=---------------------------OX------XO---------------------------
APRES_D3=-------------------X-------XX------XO---------------------------
# Les trois réponses blanches possibles : C3, E3 ou C5.
REPONSES=(------------------OX-------OX------XO---------------------------
  -------------------XO------XO------XO---------------------------
  -------------------X-------XX-----OOO---------------------------)
sleep 2
capture depart
vu=$(lit_damier depart)
[ "$vu" = "$DEPART" ] && echo "fenêtre ${WIDTH}x${HEIGHT}, position de départ lue" ||
  echoue "départ : $vu"

clique "$(case_x 3)" "$(case_y 2)"
repondu=""
for _ in $(seq 60); do
  sleep 0.5
  capture reponse
  vu=$(lit_damier reponse)
  for r in "${REPONSES[@]}"; do [ "$vu" = "$r" ] && repondu=$vu; done
  [ -n "$repondu" ] && break
done
[ -n "$repondu" ] && echo "D3 joué, l'ordinateur répond : $repondu" ||
  echoue "pas de réponse à D3 (vu : $vu, après D3 : $APRES_D3)"

# « Passer » alors que des coups existent : la boîte, puis Entrée la ferme.
clique $((X + 19)) $((Y + barre + 14))
boite=""
for _ in $(seq 40); do
  sleep 0.25
  if [ "$(fenetres_tavilo)" -ge 1 ]; then boite=1 && break; fi
done
capture boite
[ -n "$boite" ] && echo "passer refusé : boîte affichée" || echoue "pas de boîte au passer refusé"
xdotool key Return
sleep 1

# Le crédit, en bas à gauche : l'adresse de fmmain/fmmain.h, par le shell.
adresse=$(sed -n 's/.*ADRESSE_CREDIT\[\] = "\(.*\)";/\1/p' "$RACINE/fmmain/fmmain.h")
clique $((X + 50)) $((Y + HEIGHT - 8))
for _ in $(seq 40); do
  [ -s "$DOSSIER_ESSAI/ouvert.txt" ] && break
  sleep 0.25
done
ouvert=$(cat "$DOSSIER_ESSAI/ouvert.txt" 2>/dev/null || true)
if [ "$ouvert" = "$adresse" ]; then
  echo "crédit : $adresse ouvert par le shell"
else
  echoue "crédit : « $ouvert » au lieu de $adresse"
fi

# Fichier › Quitter, à la souris ; le programme doit finir avec le code 0.
clique $((X + 29)) $((Y + barre / 2))
sleep 1
clique $((X + 52)) $((Y + barre + 32))
statut=""
for _ in $(seq 80); do
  if ! kill -0 $JEU 2>/dev/null; then
    wait $JEU && statut=0 || statut=$?
    break
  fi
  sleep 0.25
done
[ "$statut" = 0 ] && echo "Quitter : fin avec le code 0" ||
  echoue "Quitter : statut « ${statut:-toujours en cours} »"
kill $JEU 2>/dev/null || true
cp "$DOSSIER_ESSAI/depart.png" "$DOSSIER_ESSAI/reponse.png" "$DOSSIER_ESSAI/boite.png" \
  "$CONSTRUCTION/"

# ---------------------------------------------------------------- installateur
echo "== installateur et désinstallation silencieux sous Wine"
"$WINESERVER" -w
c="$WINEPREFIX/drive_c"
cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavilo'
# Un fichier qui disparaît pendant le parcours ne doit pas arrêter le script
# en silence (set -e) : find se tait, la comparaison dira ce qui reste.
etat() {
  { find "$c" -path "$c/windows" -prune -o -path "$c/users/*/Temp" -prune -o -print 2>/dev/null ||
    true; } | sort
}
etat >"$DOSSIER_ESSAI/avant.txt"
"$WINE" "$installateur" /S || echoue "installateur : code $?"
"$WINESERVER" -w
dossier="$c/Program Files/Tavilo"
raccourci="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavilo.lnk"
[ -f "$dossier/tavilo.exe" ] && [ -f "$dossier/platforms/qwindows.dll" ] ||
  echoue "tavilo.exe ou platforms/qwindows.dll absent de $dossier"
[ -f "$raccourci" ] || echoue "pas d'entrée au menu Démarrer"
"$WINE" reg query "$cle" /v UninstallString >/dev/null 2>&1 || echoue "désinstallation non inscrite"
echo "installé : $(find "$dossier" -type f | wc -l) fichiers, $(du -sh "$dossier" | cut -f1)"
"$WINE" "$dossier/desinstaller.exe" /S || echoue "désinstallation : code $?"
"$WINESERVER" -w
etat >"$DOSSIER_ESSAI/apres.txt"
reste=""
if ! diff "$DOSSIER_ESSAI/avant.txt" "$DOSSIER_ESSAI/apres.txt"; then
  reste=1 && echoue "la désinstallation laisse des fichiers"
fi
if "$WINE" reg query "$cle" >/dev/null 2>&1; then reste=1 && echoue "clé $cle restée"; fi
if [ -z "$reste" ]; then echo "désinstallé : rien ne reste"; fi

if [ $echec -ne 0 ]; then
  echo "Windows (Wine) : ÉCHEC, voir les lignes ÉCHEC ci-dessus." >&2
  exit 1
fi
echo "Windows (Wine) : tests, partie, installateur et zip bons."
