#!/usr/bin/env bash
# Vérifie ce qu'installe une construction Release (dossier en argument, par
# défaut build/, celui du preset jeu) : l'installation passe les validateurs
# des bureaux et des logithèques, puis le paquet Debian est fait, déballé et
# passé à lintian.
set -euo pipefail
RACINE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CONSTRUCTION=$(cd "${1:-$RACINE/build}" && pwd)
ID=io.github.tavilo.Tavilo
VERSION=$(head -n1 "$RACINE/VERSION")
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
# sans langue : ils sont en anglais, le français vient de ses traductions.
valeur() { sed -n "s/^$1=//p" "$entree"; }
for cle in GenericName Comment Keywords; do
  [ -n "$(valeur "$cle")" ] || echec "entrée de bureau : $cle absent"
  [ -n "$(valeur "$cle\\[fr\\]")" ] || echec "entrée de bureau : $cle[fr] absent"
  [ "$(valeur "$cle")" != "$(valeur "$cle\\[fr\\]")" ] || echec "entrée de bureau : $cle sans traduction"
  if valeur "$cle" | grep -q '[àâçéèêëîïôûùü]'; then echec "entrée de bureau : $cle en français"; fi
done
for mot in reversi othello; do
  valeur Keywords | tr ';' '\n' | grep -qix "$mot" || echec "entrée de bureau : mot-clé $mot absent"
done
for balise in summary p keyword; do
  sans=$(grep -c "<$balise>" "$fiche" || true)
  fr=$(grep -c "<$balise xml:lang=\"fr\">" "$fiche" || true)
  [ "$sans" -gt 0 ] && [ "$fr" -gt 0 ] || echec "fiche AppStream : <$balise> sans anglais ou sans français"
  if [ "$balise" = p ] && [ "$sans" != "$fr" ]; then
    echec "fiche AppStream : $sans paragraphes anglais pour $fr français"
  fi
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
  usr/share/doc/tavilo/copyright \
  usr/share/doc/tavilo/changelog.gz; do
  [ -f "$d/$f" ] || echec "absent du paquet : /$f"
done
[ "$(dpkg-deb -f "$paquet" Section)" = games ] || echec "section autre que games"
dpkg-deb -f "$paquet" Depends | grep -q 'libqt6widgets6' || echec "dépendances des bibliothèques absentes"
dpkg-deb -f "$paquet" Depends | grep -q 'fonts-liberation' || echec "police fonts-liberation absente des dépendances"
file "$d/usr/games/tavilo" | grep -q ', stripped' || echec "programme non allégé (strip)"
# Le programme du paquet répond, même sans affichage.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$d/usr/games/tavilo" --version |
  grep -qx "Tavilo $VERSION" || echec "tavilo --version ne donne pas la version $VERSION"
zcat "$d/usr/share/man/man6/tavilo.6.gz" | grep -q '^\.TH TAVILO 6' || echec "page de manuel illisible"
"$d/usr/games/tavilo-moteur" --version | grep -qx "tavilo-moteur $VERSION" ||
  echec "tavilo-moteur --version ne donne pas la version $VERSION"
printf 'name\nlist_games\n' | "$d/usr/games/tavilo-moteur" | grep -qx '= Othello' ||
  echec "tavilo-moteur du paquet ne répond pas en GTP"
zcat "$d/usr/share/man/man6/tavilo-moteur.6.gz" | grep -q '^\.TH TAVILO-MOTEUR 6' ||
  echec "page de manuel de tavilo-moteur illisible"
# apropos trouve la page par les noms du jeu, d'après l'index que mandb
# tire de sa section NOM (index des pages du paquet seules).
mandb -q -u "$d/usr/share/man" 2>/dev/null || echec "mandb n'indexe pas les pages du paquet"
for mot in reversi othello; do
  apropos -M "$d/usr/share/man" "$mot" | grep -q '^tavilo (6)' || echec "apropos $mot ne trouve pas tavilo(6)"
done
rm -f "$d/usr/share/man/index.db"

# 3. lintian : ni erreur ni avertissement.
lintian --fail-on error,warning "$paquet"
echo "lintian : ni erreur ni avertissement"
