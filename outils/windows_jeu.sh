#!/usr/bin/env bash
# Le jeu entier pour Windows, construit ici et essayé sous Wine :
#  1. Qt pour Windows (outils/qt_windows.sh, une seule fois, dans $TAVILO_QT_WINDOWS) ;
#  2. tavilo.exe et ses tests par le préréglage « windows-tests » ;
#  3. l'installateur NSIS et le zip portable (cpack) ;
#  4. sous Wine : les suites du moteur et de la fenêtre (hors écran) par ctest,
#     le vrai tavilo.exe du zip joué par les tests de bout en bout de Linux
#     (tests/e2e, construits par le préréglage « tests »), puis l'installateur
#     et la désinstallation silencieux (/S), qui ne doivent rien laisser.
# Hors de la commande de test : Qt pour Windows se construit en vingt minutes
# sur deux cœurs libres. Installe ce qui lui manque.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
CONSTRUCTION="$RACINE/build-windows-tests"

# Ceux du jeu sous Linux (les tests de bout en bout en viennent), puis ceux de
# Windows.
PAQUETS+=(g++-mingw-w64-x86-64-posix wine64 nsis ninja-build googletest unzip)
installe_manquants

"$RACINE/outils/qt_windows.sh"

prepare_wine "$CONSTRUCTION"
cd "$RACINE"
cmake --preset windows-tests -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE" >/dev/null
cmake --build --preset windows-tests
cmake --preset tests >/dev/null
cmake --build --preset tests --target tests_e2e tests_e2e_fermeture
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
# VL Gothic aussi, pour le japonais.
mkdir -p "$DOSSIER_ESSAI/polices"
ln -s /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf \
  /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf "$DOSSIER_ESSAI/polices/"
dll_mingw=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
dll_pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(windows "$TAVILO_QT_WINDOWS/bin");$(windows "$dll_mingw");$(windows "$dll_pthread")"
export WINEQT_QPA_FONTDIR="$(windows "$DOSSIER_ESSAI/polices")"
echo "== suites de tests sous Wine"
# Un Windows français : la langue d'affichage que les suites attendent (celles
# des autres langues la choisissent elles-mêmes) ; Wine la tire de LANG.
if ! LANG=fr_FR.UTF-8 ctest --test-dir "$CONSTRUCTION" -j2 --output-on-failure -LE lent \
  >"$CONSTRUCTION/ctest-wine.txt" 2>&1; then
  echoue "tests sous Wine (le détail : $CONSTRUCTION/ctest-wine.txt)"
fi
grep -E "tests passed|^[[:space:]]+[0-9]+ - |Total Test time" "$CONSTRUCTION/ctest-wine.txt" || true
unset WINEPATH WINEQT_QPA_FONTDIR

# ---------------------------------------------------------------- le vrai programme
# Celui du zip, tel qu'un joueur le déballe (rien d'autre dans le chemin),
# essayé par les tests de bout en bout de Linux (tests/e2e) : TAVILO_LANCEUR
# leur fait lancer tavilo.exe sous Wine à la place du programme de Linux.
# Chaque test a son Xvfb : le serveur de Wine d'un test fini est arrêté avant
# le suivant, pour que le bureau de Wine se rouvre sur le nouvel écran.
echo "== tavilo.exe du zip sous Wine, par les tests de bout en bout"
unzip -q "$zip" -d "$DOSSIER_ESSAI/zip"
exe=$(find "$DOSSIER_ESSAI/zip" -name tavilo.exe)
lanceur="$DOSSIER_ESSAI/tavilo-wine"
cat >"$lanceur" <<LANCEUR
#!/bin/sh
echo "\$@" >>"$DOSSIER_ESSAI/lancements"
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -w
exec "$WINE" "$exe" "\$@"
LANCEUR
chmod +x "$lanceur"
# Ce que chaque test vérifie : la position de départ, des coups joués d'un
# clic et la réponse de l'ordinateur, puis Quitter au clavier ; la boîte du
# « passer » refusé ; le lien du crédit ouvert par le shell (ShellExecute,
# winebrowser, puis le faux xdg-open du test) ; chaque fois la fin de code 0.
CONTROLES=(
  "tests_e2e:PartieSousXvfb.LeJoueurJoueEtLOrdinateurRepond"
  "tests_e2e_fermeture:*BoitePasser_SansGestionnaire:*LienDuCredit_SansGestionnaire"
)
total=0
for controle in "${CONTROLES[@]}"; do
  programme=${controle%%:*}
  filtre=${controle#*:}
  rapport="$CONSTRUCTION/$programme-wine.xml"
  rm -f "$rapport"
  if ! TAVILO_LANCEUR="$lanceur" "$RACINE/build-tests/tests/e2e/$programme" \
    --gtest_filter="$filtre" --gtest_output="xml:$rapport"; then
    echoue "$programme ($filtre) sous Wine"
  fi
  # Un test sauté ou absent compte pour un échec : chacun doit avoir tourné.
  lances=$(grep -c '<testcase ' "$rapport" 2>/dev/null || true)
  tournes=$(grep -c '<testcase [^>]*result="completed"' "$rapport" 2>/dev/null || true)
  attendus=$(tr ':' '\n' <<<"$filtre" | grep -c .)
  total=$((total + attendus))
  if [ "$lances" != "$attendus" ] || [ "$tournes" != "$attendus" ]; then
    echoue "$programme : $tournes test(s) joué(s) sur $attendus attendu(s) ($filtre)"
  fi
done
# Le lanceur a-t-il servi ? Sans lui, les tests joueraient le programme de
# Linux et passeraient aussi.
lancements=$(wc -l <"$DOSSIER_ESSAI/lancements" 2>/dev/null || echo 0)
if [ "$lancements" -ne "$total" ]; then
  echoue "tavilo.exe lancé $lancements fois pour $total tests"
fi
"$WINESERVER" -k 2>/dev/null || true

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
