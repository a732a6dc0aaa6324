#!/usr/bin/python3
# Les traductions sont-elles complètes ? lupdate tourne sur une copie des .ts
# (dans un dossier temporaire) avec les sources du jeu : un texte nouveau ou
# changé y devient « unfinished », un texte disparu « vanished ». Puis, dans
# chaque langue : tout est traduit, autrement que le français (sauf une
# courte liste), les accélérateurs (&X) restent là où le français en a et sont
# uniques dans chaque menu.
#
# Usage : verifie_traductions.py --lupdate LUPDATE --sources A,B,… --ts X.ts,…
#         [--options=OPT,…]
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# (langue, texte français) qui peuvent rester tels quels : le mot est le même.
PERMIS = {("nl", "&Niveau")}
# Textes sans rien à traduire dans aucune langue (noms, nombres, « OK »).
INTRADUISIBLES = {"OK"}

echecs = []


def echec(message):
    echecs.append(message)
    print("ÉCHEC :", message)


def accelerateur(texte):
    """La lettre après un « & » simple (« && » est un & écrit), ou None."""
    i = 0
    while i < len(texte) - 1:
        if texte[i] == "&":
            if texte[i + 1] != "&":
                return texte[i + 1].lower()
            i += 1
        i += 1
    return None


def verifie(chemin):
    racine = ET.parse(chemin).getroot()
    langue = racine.get("language")
    nom = os.path.basename(chemin)
    menus = {}  # menu (chemin du parent) → {lettre: textes}
    nombre = 0
    for contexte in racine.iter("context"):
        for m in contexte.iter("message"):
            nombre += 1
            source = m.findtext("source")
            precision = m.findtext("comment") or ""
            t = m.find("translation")
            traduit = t.text or ""
            etat = t.get("type")
            quoi = f"{nom} : « {source} » ({precision or contexte.findtext('name')})"
            if etat in ("unfinished", "vanished", "obsolete") or not traduit:
                echec(f"{quoi} : {etat or 'vide'}")
                continue
            if traduit == source and (langue, source) not in PERMIS \
                    and source not in INTRADUISIBLES:
                echec(f"{quoi} : pas traduit")
            if "%1" in source and "%1" not in traduit:
                echec(f"{quoi} : %1 perdu")
            if source.endswith("\n") != traduit.endswith("\n"):
                echec(f"{quoi} : fin de ligne")
            lettre = accelerateur(traduit)
            if (accelerateur(source) is None) != (lettre is None):
                echec(f"{quoi} : accélérateur {lettre!r} où le français "
                      f"a {accelerateur(source)!r}")
            if ".MainMenu1." in precision and lettre:
                parent = precision.rsplit(".", 2)[0]
                menus.setdefault(parent, {}).setdefault(lettre, []).append(traduit)
    for parent, lettres in menus.items():
        for lettre, textes in lettres.items():
            if len(textes) > 1:
                echec(f"{nom} : menu {parent} : « {lettre} » pour {textes}")
    return nombre


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--lupdate", required=True)
    p.add_argument("--sources", required=True)
    p.add_argument("--ts", required=True)
    p.add_argument("--options", default="")
    a = p.parse_args()
    sources = a.sources.split(",")
    options = [o for o in a.options.split(",") if o]
    for s in sources:
        if not os.path.exists(s):
            sys.exit(f"source absente : {s} (construire d'abord)")
    with tempfile.TemporaryDirectory(prefix="tavilo-ts-") as dossier:
        copies = []
        for ts in a.ts.split(","):
            copie = os.path.join(dossier, os.path.basename(ts))
            shutil.copyfile(ts, copie)
            copies.append(copie)
        r = subprocess.run([a.lupdate, *options, *sources, "-ts", *copies],
                           capture_output=True, text=True)
        print(r.stdout, r.stderr, sep="")
        if r.returncode != 0:
            sys.exit("lupdate échoue")
        nombres = {os.path.basename(c): verifie(c) for c in copies}
        if len(set(nombres.values())) != 1:
            echec(f"pas le même nombre de textes partout : {nombres}")
    if echecs:
        sys.exit(f"{len(echecs)} échec(s)")
    print(f"traductions complètes : {nombres}")


if __name__ == "__main__":
    main()
