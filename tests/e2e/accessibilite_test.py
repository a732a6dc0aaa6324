#!/usr/bin/python3
# Le vrai programme lu comme par un lecteur d'écran : sur un Xvfb à lui, dans
# une session D-Bus avec le bus d'accessibilité (dbus-run-session, at-spi2-core),
# l'arbre AT-SPI est lu par pyatspi. On y cherche la fenêtre, les deux
# boutons, le damier et ses 64 cases, les compteurs et la ligne de jeu ; on
# montre les cases jouables et on joue D3 par les actions du lecteur ; les
# cases, les compteurs et la ligne doivent suivre, et les changements arriver
# en événements.
#
# Usage : dbus-run-session -- accessibilite_test.py TAVILO [SUPPRESSIONS_LSAN]
import os
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from outils_e2e import (appuie, attend, avec_suppressions, derniere_erreur_du_bus,  # noqa: E402
                        descendants, echecs, lance_xvfb, trouve_application, verifie,
                        verifie_sans_rapport)

TITRE = "Tavilo Tavilo / Jeu de Réversi"
BOUTONS = ["Passer son tour", "Montrer les cases jouables"]
COLONNES = "ABCDEFGH"
DEPART = {"D4": "blanc", "E4": "noir", "D5": "noir", "E5": "blanc"}
JOUABLES_NOIR = {"D3", "C4", "F5", "E6"}


def main():
    programme = sys.argv[1]
    xvfb, ecran = lance_xvfb()
    env = dict(os.environ, DISPLAY=ecran, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)  # le vrai programme, sur X11
    avec_suppressions(env, sys.argv[2] if len(sys.argv) > 2 else None)
    erreurs = tempfile.NamedTemporaryFile(prefix="tavilo-a11y-", suffix=".txt", delete=False)
    jeu = subprocess.Popen([programme], env=env, stdout=subprocess.DEVNULL, stderr=erreurs)
    try:
        essaie(jeu)
        # « Quitter » par son action, comme le ferait un lecteur d'écran.
        try:
            quitte(jeu)
        except GLib.Error as e:  # le bus ne répond pas : dit, puis le code de sortie
            verifie(False, f"fin par « Quitter » : {e.message}")
        try:
            verifie(jeu.wait(60) == 0, f"code de sortie {jeu.returncode}")
        except subprocess.TimeoutExpired:
            verifie(False, "le programme ne se termine pas")
    finally:
        if jeu.poll() is None:
            jeu.kill()
            jeu.wait()
        xvfb.terminate()
        xvfb.wait()
    verifie_sans_rapport(erreurs.name)
    os.unlink(erreurs.name)
    if echecs:
        sys.exit(f"{len(echecs)} échec(s)")
    print("accessibilité : tout est lu")


etat = {}


def essaie(jeu):
    verifie(attend(lambda: trouve_application() is not None, 60), "tavilo absent du bus AT-SPI")
    application = trouve_application()
    if application is None:
        return
    cadres = [application.getChildAtIndex(i) for i in range(application.childCount)]
    cadres = [c for c in cadres if c.getRole() == pyatspi.ROLE_FRAME]
    if not verifie(len(cadres) == 1, f"une fenêtre « frame » attendue : {len(cadres)}"):
        return
    cadre = cadres[0]
    etat["cadre"] = cadre
    verifie(cadre.name == TITRE, f"fenêtre nommée {cadre.name!r}")

    boutons = descendants(cadre, pyatspi.ROLE_PUSH_BUTTON)
    verifie([b.name for b in boutons] == BOUTONS, f"boutons : {[b.name for b in boutons]}")

    tables = descendants(cadre, pyatspi.ROLE_TABLE)
    if not verifie(len(tables) == 1, f"un tableau attendu : {len(tables)}"):
        return
    damier = tables[0]
    tableau = damier.queryTable()
    verifie((tableau.nRows, tableau.nColumns) == (8, 8),
            f"damier de {tableau.nRows} × {tableau.nColumns}")
    cases = [damier.getChildAtIndex(i) for i in range(damier.childCount)]
    verifie(len(cases) == 64, f"{len(cases)} cases")
    verifie(all(c.getRole() == pyatspi.ROLE_TABLE_CELL for c in cases), "des enfants du damier "
            "ne sont pas des cases")
    verifie(tableau.getAccessibleAt(2, 3).name == cases[2 * 8 + 3].name,
            "la case (2, 3) du tableau n'est pas son 20e enfant")

    def contenus():
        return {c.name.split(", ")[0]: c.name.split(", ", 1)[1] for c in cases}

    attendu = {f"{COLONNES[c]}{r + 1}": DEPART.get(f"{COLONNES[c]}{r + 1}", "vide")
               for r in range(8) for c in range(8)}
    verifie(contenus() == attendu, f"cases au départ : {contenus()}")

    etiquettes = {e.description: e for e in descendants(cadre, pyatspi.ROLE_LABEL)
                  if e.description}
    noirs, blancs = etiquettes.get("Pions noirs"), etiquettes.get("Pions blancs")
    ligne = etiquettes.get("Ligne de jeu de l'ordinateur")
    if not verifie(noirs and blancs and ligne, f"étiquettes : {list(etiquettes)}"):
        return
    verifie((noirs.name, blancs.name) == ("2", "2"), f"compteurs {noirs.name}, {blancs.name}")
    verifie(ligne.name == "", f"ligne de jeu au départ : {ligne.name!r}")

    # Les changements de nom arrivent en événements (cases, compteurs, ligne),
    # notés avec la description de leur source : un compteur qui passe à « 3 »
    # ne se confond pas avec un autre objet nommé « 3 ».
    recus = []
    pyatspi.Registry.registerEventListener(
        lambda e: recus.append((e.source.description, e.source_name)),
        "object:property-change:accessible-name")

    # Le bouton des cases jouables, pressé par le lecteur : les cases le disent.
    appuie(boutons[1])
    verifie(attend(lambda: {n for n, v in contenus().items() if v.endswith("jouable")}
                   == JOUABLES_NOIR, 10), f"cases jouables : {contenus()}")

    # D3 joué par l'action de sa case (comme un clic), puis la réponse.
    appuie(cases[2 * 8 + 3])
    verifie(attend(lambda: contenus()["D3"] == "noir", 10), "D3 n'est pas joué")
    verifie(attend(lambda: list(contenus().values()).count("vide") == 58, 30),
            f"l'ordinateur ne répond pas : {contenus()}")
    vu = contenus()
    verifie(vu["D3"] == vu["D4"] == "noir", f"après D3 : {vu}")
    verifie(not any(v.endswith("jouable") for v in vu.values()), "cases encore « jouables »")
    verifie(attend(lambda: (int(noirs.name), int(blancs.name))
                   == (list(vu.values()).count("noir"), list(vu.values()).count("blanc")), 10),
            f"compteurs {noirs.name}, {blancs.name} pour {vu}")
    verifie(attend(lambda: ligne.name != "", 10), "ligne de jeu vide après la réponse")
    attendus = {
        "D3": lambda: any(n.startswith("D3, noir") for _, n in recus),
        "compteurs": lambda: (("Pions noirs", noirs.name) in recus
                              or ("Pions blancs", blancs.name) in recus),
        "ligne de jeu": lambda: ("Ligne de jeu de l'ordinateur", ligne.name) in recus,
    }
    attend(lambda: all(vu() for vu in attendus.values()), 10)
    print("événements reçus :", recus[:12], flush=True)
    for quoi, vu in attendus.items():
        verifie(vu(), f"aucun événement pour {quoi} (dernière erreur du bus : "
                f"{derniere_erreur_du_bus[0]})")


def quitte(jeu):
    cadre = etat.get("cadre")
    if cadre is None:
        jeu.terminate()
        return
    quitter = [m for m in descendants(cadre, pyatspi.ROLE_MENU_ITEM) if m.name == "Quitter"]
    verifie(len(quitter) == 1, "menu « Quitter » introuvable")
    appuie(quitter[0]) if quitter else jeu.terminate()


if __name__ == "__main__":
    main()
