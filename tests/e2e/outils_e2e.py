# Outils des essais de bout en bout écrits en Python (accessibilité, langues,
# fenêtre vivante) : échecs notés sans arrêter l'essai, attentes bornées,
# lecture de l'arbre AT-SPI, Xvfb, rapports des sanitizers, et la géométrie de
# la fenêtre lue dans les sources, là où le programme la prend.
import functools
import os
import re
import subprocess
import sys
import time
from collections import namedtuple

import pyatspi
from gi.repository import GLib

SANITIZERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
RACINE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

echecs = []
# Dernière erreur du bus vue par attend(), pour dire pourquoi une attente a duré.
derniere_erreur_du_bus = [None]


def verifie(condition, message):
    """Note l'échec et continue : un essai dit tout ce qui ne va pas."""
    if not condition:
        echecs.append(message)
        print("ÉCHEC :", message, flush=True)
    return condition


def pompe(secondes):
    """Laisse passer les événements AT-SPI pendant la durée donnée (un tour au
    moins)."""
    contexte = GLib.MainContext.default()
    fin = time.monotonic() + secondes
    while True:
        while contexte.iteration(False):
            pass
        if time.monotonic() >= fin:
            return
        time.sleep(0.02)


def attend(condition, secondes, pas=0.05):
    """Vrai dès que la condition l'est, faux passé le délai. Seules les
    erreurs du bus (objet parti, programme qui ne répond pas à temps) font
    réessayer : toute autre exception est un défaut de l'essai, qui remonte."""
    fin = time.monotonic() + secondes
    while True:
        try:
            if condition():
                return True
        except GLib.Error as e:
            derniere_erreur_du_bus[0] = e.message
        if time.monotonic() >= fin:
            return False
        pompe(pas)


def descendants(objet, role=None):
    """Tout le sous-arbre (du rôle donné), menus compris, dans l'ordre."""
    trouves = []
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is None:
            continue
        if role is None or enfant.getRole() == role:
            trouves.append(enfant)
        trouves += descendants(enfant, role)
    return trouves


def appuie(objet):
    """L'action « Press », comme la donne un lecteur d'écran."""
    action = objet.queryAction()
    noms = [action.getName(i) for i in range(action.nActions)]
    if verifie("Press" in noms, f"{objet.name} : pas d'action « Press » ({noms})"):
        action.doAction(noms.index("Press"))


def trouve_application(pid=None):
    """Le programme sur le bus AT-SPI, ou None ; pid donné, celui de ce
    lancement : un programme fini peut rester listé et ne plus répondre
    (erreur du bus), il est passé."""
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        a = bureau.getChildAtIndex(i)
        if a is None or a.name != "tavilo":
            continue
        if pid is None:
            return a
        try:
            if a.get_process_id() == pid:
                return a
        except GLib.Error:
            pass
    return None


def lance_xvfb():
    """Un Xvfb à nous, sur le premier numéro libre : (processus, « :N »)."""
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[ecriture], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ecriture)
    with os.fdopen(lecture) as f:
        numero = f.readline().strip()
    if not numero:
        sys.exit("Xvfb ne démarre pas")
    return xvfb, ":" + numero


def avec_suppressions(env, suppressions):
    """Les suppressions de fuites connues (hors du programme) ajoutées à LSAN_OPTIONS."""
    if suppressions:
        env["LSAN_OPTIONS"] = ":".join(
            filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + suppressions]))
    return env


def verifie_sans_rapport(chemin, prefixe=""):
    """Aucun rapport des sanitizers dans la sortie d'erreur enregistrée."""
    with open(chemin, encoding="utf-8", errors="replace") as f:
        texte = f.read()
    for marque in SANITIZERS:
        verifie(marque not in texte, f"{prefixe}rapport des sanitizers :\n" + texte[-6000:])


Geometrie = namedtuple("Geometrie", "origine_x origine_y cote hauteur_client")


@functools.lru_cache(maxsize=None)
def geometrie_fenetre():
    """Coin de A1 et côté d'une case (fmmain/geometrie.h), hauteur de la zone
    cliente (ClientHeight de la forme, fmmain/TFORM1.txt) : lus là où le
    programme les prend, jamais recopiés."""
    entete = os.path.join(RACINE, "fmmain", "geometrie.h")
    forme = os.path.join(RACINE, "fmmain", "TFORM1.txt")
    try:
        with open(entete, encoding="utf-8") as f:
            constantes = dict(re.findall(r"^constexpr int (\w+) = (\d+);", f.read(), re.M))
        with open(forme, encoding="utf-8") as f:
            # Deux espaces : une propriété de la forme, pas d'un de ses composants.
            hauteur = re.search(r"^  ClientHeight = (\d+)$", f.read(), re.M)
    except OSError as e:
        sys.exit(f"géométrie de la fenêtre illisible : {e}")
    manque = [n for n in ("ORIGINE_X", "ORIGINE_Y", "COTE_CASE") if n not in constantes]
    if manque:
        sys.exit(f"géométrie de la fenêtre : {', '.join(manque)} introuvable(s) dans {entete}")
    if not hauteur:
        sys.exit(f"géométrie de la fenêtre : ClientHeight de la forme introuvable dans {forme}")
    return Geometrie(int(constantes["ORIGINE_X"]), int(constantes["ORIGINE_Y"]),
                     int(constantes["COTE_CASE"]), int(hauteur[1]))
