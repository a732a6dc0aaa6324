#!/usr/bin/env bash
# Vérifie ce qu'installe une construction Release (dossier en argument, par
# défaut build/, celui du preset jeu) : l'installation passe les validateurs
# des bureaux et des logithèques, puis le paquet Debian est fait, déballé et
# passé à lintian.
# Demande le paquet locales (la locale française est faite dans un brouillon).
set -euo pipefail
RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CONSTRUCTION=$(cd "${1:-$RACINE/build}" && pwd)
ID=io.github.tavilo.Tavilo
VERSION=$(head -n1 "$RACINE/VERSION")
# Les langues du jeu autres que l'anglais, celui des textes sans langue.
LANGUES=(de es fr it ja nl)
BROUILLON=$(mktemp -d)
trap 'rm -rf "$BROUILLON"' EXIT

echec() {
  echo "verifie_paquet : $*" >&2
  exit 1
}

# 1. Installation dans un dossier de brouillon, validateurs sans réseau.
DESTDIR="$BROUILLON/installe" cmake --install "$CONSTRUCTION" --prefix /usr >/dev/null
fiche="$BROUILLON/installe/usr/share/metainfo/$ID.metainfo.xml"
entree="$BROUILLON/installe/usr/share/applications/$ID.desktop"
sortie=$(appstreamcli validate --no-net --pedantic "$fiche" 2>&1) || { echo "$sortie"; echec "fiche AppStream refusée"; }
echo "$sortie"
# Seule remarque admise : les capitales de l'identifiant, qu'on ne change plus.
if grep -E '^[EWIP]:' <<<"$sortie" | grep -qv 'cid-contains-uppercase-letter'; then
  echec "fiche AppStream : un message autre que la remarque sur l'identifiant"
fi
sortie=$(desktop-file-validate "$entree" 2>&1) || true
if [ -n "$sortie" ]; then
  echo "$sortie"
  echec "entrée de bureau : desktop-file-validate n'est pas muet"
fi
echo "desktop-file-validate : aucun message"

# Une logithèque ou un menu dans une langue sans traduction montre les textes
# sans langue : ils sont en anglais, les autres langues du jeu viennent de
# leurs traductions, chacune différente de l'anglais.
valeur() { sed -n "s/^$1=//p" "$entree"; }
for cle in GenericName Comment Keywords; do
  [ -n "$(valeur "$cle")" ] || echec "entrée de bureau : $cle absent"
  for l in "${LANGUES[@]}"; do
    [ -n "$(valeur "$cle\\[$l\\]")" ] || echec "entrée de bureau : $cle[$l] absent"
    [ "$(valeur "$cle")" != "$(valeur "$cle\\[$l\\]")" ] || echec "entrée de bureau : $cle[$l] sans traduction"
  done
  if valeur "$cle" | grep -q '[àâçéèêëîïôûùü]'; then echec "entrée de bureau : $cle en français"; fi
done
for mot in reversi othello; do
  valeur Keywords | tr ';' '\n' | grep -qix "$mot" || echec "entrée de bureau : mot-clé $mot absent"
done
for balise in summary developer_name p keyword; do
  sans=$(grep -c "<$balise>" "$fiche" || true)
  [ "$sans" -gt 0 ] || echec "fiche AppStream : <$balise> sans anglais"
  for l in "${LANGUES[@]}"; do
    n=$(grep -c "<$balise xml:lang=\"$l\">" "$fiche" || true)
    [ "$n" -gt 0 ] || echec "fiche AppStream : <$balise> sans traduction $l"
    if [ "$balise" != keyword ] && [ "$sans" != "$n" ]; then
      echec "fiche AppStream : $sans <$balise> anglais pour $n en $l"
    fi
  done
done
for l in "${LANGUES[@]}"; do
  grep -q "<lang>$l</lang>" "$fiche" || echec "fiche AppStream : langue $l absente de <languages>"
done
if awk '/<(summary|p)>/ { dedans = 1 } dedans { print } /<\/(summary|p)>/ { dedans = 0 }' "$fiche" |
  grep -q '[àâçéèêëîïôûùü]'; then
  echec "fiche AppStream : texte sans langue en français"
fi

# 2. Paquet Debian, déballé : chaque fichier à sa place.
(cd "$CONSTRUCTION" && cpack -G DEB >/dev/null)
paquet=$(ls "$CONSTRUCTION"/tavilo_"$VERSION"_*.deb)
[ "$(echo "$paquet" | wc -l)" -eq 1 ] || echec "paquet introuvable ou en double : $paquet"
echo "Paquet : $(basename "$paquet")"
dpkg-deb -x "$paquet" "$BROUILLON/deballe"
d="$BROUILLON/deballe"
for f in usr/games/tavilo usr/games/tavilo-moteur \
  usr/share/applications/$ID.desktop \
  usr/share/metainfo/$ID.metainfo.xml \
  usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$ID.png \
  usr/share/man/man6/tavilo.6.gz usr/share/man/man6/tavilo-moteur.6.gz \
  usr/share/man/fr/man6/tavilo.6.gz usr/share/man/fr/man6/tavilo-moteur.6.gz \
  usr/share/doc/tavilo/copyright \
  usr/share/doc/tavilo/changelog.gz; do
  [ -f "$d/$f" ] || echec "absent du paquet : /$f"
done
[ "$(dpkg-deb -f "$paquet" Section)" = games ] || echec "section autre que games"
dpkg-deb -f "$paquet" Depends | grep -q 'libqt6widgets6' || echec "dépendances des bibliothèques absentes"
dpkg-deb -f "$paquet" Depends | grep -q 'fonts-liberation' || echec "police fonts-liberation absente des dépendances"
# Le japonais et les textes de Qt lui-même (ses boutons) viennent d'ailleurs.
dpkg-deb -f "$paquet" Recommends | grep -Eq '(^|[ ,|])fonts-(vlgothic|ipafont-gothic)( |,|$)' ||
  echec "aucune police japonaise recommandée"
dpkg-deb -f "$paquet" Recommends | grep -q 'qt6-translations-l10n' ||
  echec "traductions de Qt (qt6-translations-l10n) non recommandées"
file "$d/usr/games/tavilo" | grep -q ', stripped' || echec "programme non allégé (strip)"
# Le programme du paquet répond, même sans affichage.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$d/usr/games/tavilo" --version |
  grep -qx "Tavilo $VERSION" || echec "tavilo --version ne donne pas la version $VERSION"
"$d/usr/games/tavilo-moteur" --version | grep -qx "tavilo-moteur $VERSION" ||
  echec "tavilo-moteur --version ne donne pas la version $VERSION"
printf 'name\nlist_games\n' | "$d/usr/games/tavilo-moteur" | grep -qx '= Othello' ||
  echec "tavilo-moteur du paquet ne répond pas en GTP"

# Pages de manuel : l'anglaise dans man6, la française sous fr/man6. man
# montre l'anglaise par défaut et la française à une locale française (faite
# ici dans le brouillon : la machine peut ne pas l'avoir).
man_d="$d/usr/share/man"
for page in tavilo tavilo-moteur; do
  titre="^\\.TH ${page^^} 6 "
  zcat "$man_d/man6/$page.6.gz" | grep -q "$titre" || echec "page de manuel $page illisible"
  zcat "$man_d/man6/$page.6.gz" | grep -qx '\.SH NAME' || echec "page de manuel $page de man6 pas en anglais"
  zcat "$man_d/fr/man6/$page.6.gz" | grep -q "$titre" || echec "page de manuel française $page illisible"
  zcat "$man_d/fr/man6/$page.6.gz" | grep -qx '\.SH NOM' || echec "page de manuel $page de fr/man6 pas en français"
done
mkdir "$BROUILLON/locales"
localedef -i fr_FR -f UTF-8 "$BROUILLON/locales/fr_FR.UTF-8" 2>/dev/null ||
  echec "locale fr_FR.UTF-8 impossible à faire (paquet locales ?)"
# man_en LANG PAGE : la page telle que man la montre dans cette locale
# (MANPATH et non -M, que man prend sans ses sous-dossiers de langue).
man_en() {
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$BROUILLON/locales" LANG="$1" MANWIDTH=80 \
    MANPATH="$man_d" man -P cat "$2" 2>&1
}
for page in tavilo tavilo-moteur; do
  sortie=$(man_en C.UTF-8 "$page")
  head -n1 <<<"$sortie" | grep -q "^${page^^}(6) " && grep -qx 'NAME' <<<"$sortie" ||
    { echo "$sortie" | head -n5; echec "man $page : pas la page anglaise"; }
  sortie=$(man_en fr_FR.UTF-8 "$page")
  head -n1 <<<"$sortie" | grep -q "^${page^^}(6) " && grep -qx 'NOM' <<<"$sortie" ||
    { echo "$sortie" | head -n5; echec "LANG=fr_FR.UTF-8 man $page : pas la page française"; }
done
echo "man : pages anglaises par défaut, françaises à LANG=fr_FR.UTF-8"
# apropos trouve la page par les noms du jeu, d'après l'index que mandb
# tire de sa section NAME (index des pages du paquet seules), et la décrit en
# anglais : la ligne NAME de la page de man6.
mandb -q -u "$man_d" 2>/dev/null || echec "mandb n'indexe pas les pages du paquet"
nom=$(zcat "$man_d/man6/tavilo.6.gz" | sed -n '/^\.SH NAME$/{n;s/^tavilo \\- //p;q}')
[ -n "$nom" ] || echec "page de manuel tavilo : ligne NAME illisible"
for mot in reversi othello; do
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 apropos -M "$man_d" "$mot" | tr -s ' ' |
    grep -qxF "tavilo (6) - $nom" || echec "apropos $mot ne trouve pas tavilo(6) en anglais ($nom)"
done
echo "apropos : tavilo (6) - $nom"
find "$man_d" -name index.db -delete

# Traductions : chaque .qm que la construction a produit est là où le
# programme le cherche : installé (et alors dans le paquet) ou embarqué
# dans le programme du paquet (ressource Qt, dont rcc écrit le nom en
# UTF-16BE). Rien à voir tant que la construction n'en produit pas.
embarque() {
  python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-be") not in open(sys.argv[1], "rb").read())' "$@"
}
mapfile -t qm < <(find "$CONSTRUCTION" -name '*.qm' -not -path '*/_CPack_Packages/*' -printf '%f\n' | sort -u)
installes=$(cd "$BROUILLON/installe" && find . -name '*.qm' | sort)
if [ ${#qm[@]} -eq 0 ]; then
  echo "traductions : la construction n'a produit aucun .qm, vérification sautée"
else
  for f in "${qm[@]}"; do
    if chemin=$(grep -m1 "/$f\$" <<<"$installes"); then
      [ -f "$d/${chemin#./}" ] || echec "traduction $f installée ($chemin) mais absente du paquet"
    else
      embarque "$d/usr/games/tavilo" "$f" || echec "traduction $f ni installée ni dans le programme du paquet"
    fi
  done
  echo "traductions : ${qm[*]} installés ou embarqués dans le programme du paquet"
fi

# 3. lintian : ni erreur ni avertissement.
lintian --fail-on error,warning "$paquet"
echo "lintian : ni erreur ni avertissement"
