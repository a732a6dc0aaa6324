#!/usr/bin/python3
# La fenêtre vivante pendant la réflexion de l'ordinateur : le vrai programme
# sous Xvfb avec openbox, dans une session D-Bus avec le bus d'accessibilité.
# Quelques coups au niveau 1 mènent au milieu de partie ; puis, pendant une
# réponse au niveau « 10 sec/coup », une fois les itérations vues défiler
# (la profondeur de la ligne de jeu, lue par AT-SPI) :
# - les _NET_WM_PING, envoyés toutes les 0,25 s, ont leur réponse en 0,5 s ;
# - le damier lu par AT-SPI répond en 0,5 s et égale celui de l'écran ;
# - une fenêtre posée sur le damier puis retirée : le damier est redessiné ;
# - des entrées données pendant une itération (clic sur le damier, bouton des
#   cases jouables pressé par le lecteur d'écran, Niveau → 4 puis Niveau → 1)
#   n'agissent qu'à sa fin, dans l'ordre ;
# - Alt+F4 d'openbox (WM_DELETE_WINDOW) puis SIGTERM : fin de code 0 en 1 s.
# Les mesures (pire attente d'un ping, pire réponse AT-SPI, délai de
# fermeture) sont écrites même quand le test échoue.
#
# Sous Weston (--wayland) : pendant la réponse, les pings du compositeur
# rendus par le programme (journal de Weston), puis la fermeture par le
# bouton du cadre dans la borne de la garde (3 s) plus 1 s.
#
# Usage : dbus-run-session -- vivant_test.py TAVILO SUPPRESSIONS_LSAN [--wayland]
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi
from gi.repository import Atspi
from Xlib import X, display
from Xlib.protocol import event

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from outils_e2e import (appuie, attend, avec_suppressions, descendants, echecs,  # noqa: E402
                        geometrie_fenetre, lance_xvfb, pompe, trouve_application, verifie,
                        verifie_sans_rapport)

COLONNES = "ABCDEFGH"
BORNE = 0.5  # réponse attendue d'un ping et d'une lecture AT-SPI (s)
BORNE_FIN = 1.0  # fermeture pendant la réflexion (s)
COUPS_NIVEAU_1 = 6  # coups du joueur avant la réponse mesurée
FENETRE_MESURE = 6.0  # durée des mesures pendant la réponse (s)

mesures = {}


def note(nom, valeur):
    mesures[nom] = valeur
    print(f"mesure : {nom} = {valeur}", flush=True)


def sortie(args):
    return subprocess.run(args, capture_output=True, text=True).stdout


# ------------------------------------------------------------------ écran X

def lance_openbox():
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # Prêt quand il montre une fenêtre nouvelle (ses annonces sur la racine
    # précèdent le traitement des demandes d'affichage).
    def sonde():
        xm = subprocess.Popen(["xmessage", "-name", "tavilo-sonde", "sonde"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        vue = sortie(["timeout", "3", "xdotool", "search", "--sync", "--onlyvisible",
                      "--classname", "tavilo-sonde"]).strip() != ""
        xm.terminate()
        xm.wait()
        return vue

    if not attend(sonde, 30):
        sys.exit("openbox ne montre pas de fenêtre")
    return openbox


class Pingueur(threading.Thread):
    """Envoie _NET_WM_PING à la fenêtre toutes les 0,25 s et note, pour chaque
    ping, l'instant d'envoi et celui de sa réponse (renvoyée par le programme à
    la racine, vue ici par StructureNotify)."""

    def __init__(self, nom_ecran, fenetre):
        super().__init__(daemon=True)
        self.d = display.Display(nom_ecran)
        self.racine = self.d.screen().root
        self.fenetre = self.d.create_resource_object("window", fenetre)
        self.protocoles = self.d.intern_atom("WM_PROTOCOLS")
        self.ping = self.d.intern_atom("_NET_WM_PING")
        # Qt renvoie la réponse à la racine avec StructureNotify | SubstructureRedirect.
        self.racine.change_attributes(event_mask=X.StructureNotifyMask)
        self.envois, self.reponses = {}, {}
        self.verrou = threading.Lock()
        self.arret = threading.Event()

    def run(self):
        numero = 0x5a000000  # horodatages à nous, distincts de ceux d'openbox
        prochain = time.monotonic()
        while not self.arret.is_set():
            maintenant = time.monotonic()
            if maintenant >= prochain:
                numero += 1
                ev = event.ClientMessage(window=self.fenetre, client_type=self.protocoles,
                                         data=(32, [self.ping, numero, self.fenetre.id, 0, 0]))
                self.fenetre.send_event(ev, event_mask=X.NoEventMask)
                self.d.flush()
                with self.verrou:
                    self.envois[numero] = maintenant
                prochain += 0.25
            while self.d.pending_events():
                ev = self.d.next_event()
                if (ev.type == X.ClientMessage and ev.client_type == self.protocoles
                        and ev.data[1][0] == self.ping):
                    t = ev.data[1][1]
                    with self.verrou:
                        if t in self.envois and t not in self.reponses:
                            self.reponses[t] = time.monotonic()
            time.sleep(0.005)

    def attentes(self, debut, fin, maintenant):
        """(envoi, attente) des pings envoyés dans [debut, fin] ; un ping sans
        réponse compte jusqu'à maintenant."""
        with self.verrou:
            return [(e, self.reponses.get(t, maintenant) - e)
                    for t, e in sorted(self.envois.items(), key=lambda p: p[1])
                    if debut <= e <= fin]

    def sans_reponse(self, debut, fin):
        """Combien de pings envoyés dans [debut, fin] attendent leur réponse."""
        with self.verrou:
            return sum(1 for t, e in self.envois.items()
                       if debut <= e <= fin and t not in self.reponses)


class Couverture:
    """Une fenêtre X posée au-dessus du damier (override-redirect : placée où
    on la veut, sans le gestionnaire), puis retirée."""

    def __init__(self, nom_ecran):
        self.d = display.Display(nom_ecran)

    def pose(self, x, y, largeur, hauteur):
        ecran = self.d.screen()
        couleur = ecran.default_colormap.alloc_color(0xffff, 0, 0xffff).pixel
        self.f = ecran.root.create_window(x, y, largeur, hauteur, 0, ecran.root_depth,
                                          X.InputOutput, X.CopyFromParent,
                                          background_pixel=couleur, override_redirect=True)
        self.f.map()
        self.d.sync()

    def retire(self):
        self.f.destroy()
        self.d.sync()


# ------------------------------------------------------------------ le jeu

class Jeu:
    def __init__(self, programme, env, erreurs):
        self.erreurs = erreurs
        self.p = subprocess.Popen([programme], env=env, stdout=subprocess.DEVNULL,
                                  stderr=open(erreurs, "ab"))
        self.fenetre = None

    def attend_fenetre(self):
        liste = sortie(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                        "--name", "Réversi"]).split()
        if not liste:
            return False
        self.fenetre = int(liste[0])
        return True

    def geometrie(self):
        """Coin de la zone cliente à l'écran, largeur, hauteur."""
        texte = sortie(["xwininfo", "-id", str(self.fenetre)])
        valeurs = {}
        for ligne in texte.splitlines():
            if ":" in ligne:
                cle, _, v = ligne.strip().partition(":")
                valeurs[cle] = v.strip()
        return (int(valeurs["Absolute upper-left X"]), int(valeurs["Absolute upper-left Y"]),
                int(valeurs["Width"]), int(valeurs["Height"]))

    def coin_du_damier(self):
        """Coin haut gauche de A1 à l'écran : la zone cliente est le bas de
        la fenêtre, sous la barre de menus."""
        g = geometrie_fenetre()
        gx, gy, _, hauteur = self.geometrie()
        return gx + g.origine_x, gy + hauteur - g.hauteur_client + g.origine_y

    def capture(self):
        """Pixels de l'écran : (largeur, hauteur, octets RGB). L'écran entier
        plutôt que la fenêtre : une fenêtre posée dessus doit s'y voir."""
        donnees = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                 capture_output=True).stdout
        m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", donnees)
        if not m:
            return 0, 0, b""
        largeur, hauteur, reste = int(m[1]), int(m[2]), donnees[m.end():]
        return largeur, hauteur, reste

    def damier_ecran(self):
        """Le damier lu au centre des cases : « X » noir, « O » blanc, « - »
        vide, « ? » autre chose (une fenêtre par-dessus, un point rouge)."""
        (x0, y0), cote = self.coin_du_damier(), geometrie_fenetre().cote
        largeur, _, px = self.capture()
        t = ""
        for r in range(8):
            for c in range(8):
                x = x0 + cote * c + cote // 2
                y = y0 + cote * r + cote // 2
                i = 3 * (y * largeur + x)
                rouge, vert, bleu = px[i:i + 3] if i + 3 <= len(px) else (0, 0, 0)
                if vert > rouge + 40 and vert > bleu + 40:
                    t += "-"
                elif min(rouge, vert, bleu) > 170:
                    t += "O"
                elif max(rouge, vert, bleu) < 100:
                    t += "X"
                else:
                    t += "?"
        return t

    def fini(self):
        return self.p.poll() is not None

    def fin(self, secondes):
        try:
            return self.p.wait(secondes)
        except subprocess.TimeoutExpired:
            return None

    def tue(self):
        if self.p.poll() is None:
            self.p.kill()
            self.p.wait()


class Arbre:
    """Ce que le lecteur d'écran voit du programme."""

    def __init__(self, pid):
        self.pid = pid
        self.application = None

    def trouve(self):
        """Vrai quand le programme de ce lancement est sur le bus avec tout ce
        que l'essai lit ; faux tant que l'arbre n'est pas complet (il se
        remplit après l'arrivée de l'application)."""
        a = trouve_application(self.pid)
        return a is not None and self.lit(a)

    def lit(self, a):
        cadres = [a.getChildAtIndex(j) for j in range(a.childCount)]
        cadres = [c for c in cadres if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
        if not cadres:
            return False
        cadre = cadres[0]
        tables = descendants(cadre, pyatspi.ROLE_TABLE)
        marques = [b for b in descendants(cadre, pyatspi.ROLE_PUSH_BUTTON)
                   if b.name == "Montrer les cases jouables"]
        ligne = [e for e in descendants(cadre, pyatspi.ROLE_LABEL)
                 if e.description == "Ligne de jeu de l'ordinateur"]
        menus = descendants(cadre, pyatspi.ROLE_MENU_ITEM)
        niveaux = [m for m in menus if m.name[:1] in "1234" and "sec" in m.name]
        menu_niveau = [m for m in menus if m.name == "Niveau"]
        if not (tables and marques and ligne and menu_niveau and len(niveaux) == 4):
            return False
        cases = [tables[0].getChildAtIndex(k) for k in range(tables[0].childCount)]
        if len(cases) != 64 or None in cases:
            return False
        self.application, self.cadre, self.damier, self.cases = a, cadre, tables[0], cases
        self.marques, self.ligne = marques[0], ligne[0]
        self.niveaux, self.menu_niveau = niveaux, menu_niveau[0]
        return True

    def damier_lu(self):
        """Le damier par AT-SPI, au format de damier_ecran, et le pire temps
        de réponse d'un appel parmi les 64."""
        t, pire = "", 0.0
        Atspi.Accessible.clear_cache(self.damier)  # chaque nom lu chez le programme
        for case in self.cases:
            debut = time.monotonic()
            nom = case.name
            pire = max(pire, time.monotonic() - debut)
            etat = nom.split(", ")[1]
            t += {"noir": "X", "blanc": "O", "vide": "-"}[etat]
        return t, pire

    def jouables(self):
        Atspi.Accessible.clear_cache(self.damier)
        return {k for k, c in enumerate(self.cases) if c.name.endswith("jouable")}

    def profondeur(self):
        Atspi.Accessible.clear_cache(self.ligne)
        texte = self.ligne.name
        return int(texte[2:texte.index(" ")]) if texte.startswith("[p") else None

    def niveau_coche(self):
        for m in self.niveaux:
            Atspi.Accessible.clear_cache(m)
        cochés = [i + 1 for i, m in enumerate(self.niveaux)
                  if m.getState().contains(pyatspi.STATE_CHECKED)]
        return cochés[0] if len(cochés) == 1 else cochés


def centre(objet):
    e = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


# ------------------------------------------------------------------ règles

DIRECTIONS = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]


def retournes(damier, k, pion):
    """Les cases que le pion posé en k retourne."""
    autre = "O" if pion == "X" else "X"
    if damier[k] != "-":
        return []
    r, c = divmod(k, 8)
    pris = []
    for dr, dc in DIRECTIONS:
        rr, cc, ligne = r + dr, c + dc, []
        while 0 <= rr < 8 and 0 <= cc < 8 and damier[8 * rr + cc] == autre:
            ligne.append(8 * rr + cc)
            rr, cc = rr + dr, cc + dc
        if ligne and 0 <= rr < 8 and 0 <= cc < 8 and damier[8 * rr + cc] == pion:
            pris += ligne
    return pris


def jouables_de(damier, pion):
    return [k for k in range(64) if retournes(damier, k, pion)]


def joue(damier, k, pion):
    cases = list(damier)
    for q in retournes(damier, k, pion) + [k]:
        cases[q] = pion
    return "".join(cases)


def nom_case(k):
    return f"{COLONNES[k % 8]}{k // 8 + 1}"


def occupees(damier):
    return damier.count("X") + damier.count("O")


# ------------------------------------------------------------------ étapes

def joue_et_attend_reponse(arbre, pousse=None, borne_reponse=30):
    """Le joueur (noir) joue sa première case jouable ; on attend que
    l'ordinateur ait répondu. Rend le damier avant le coup."""
    avant, _ = arbre.damier_lu()
    coups = jouables_de(avant, "X")
    if not verifie(coups, f"aucun coup pour le joueur : {avant}"):
        return None
    (pousse or appuie)(arbre.cases[coups[0]])
    verifie(attend(lambda: occupees(arbre.damier_lu()[0]) >= occupees(avant) + 2, borne_reponse),
            f"pas de réponse de l'ordinateur après {nom_case(coups[0])}")
    return avant


def choisit_niveau_par_menu(jeu, arbre, niveau):
    """Niveau → article, au pointeur ; rend les places (titre, articles) vues."""
    titre = centre(arbre.menu_niveau)
    subprocess.run(["xdotool", "mousemove", *map(str, titre), "click", "1"])
    verifie(attend(lambda: arbre.niveaux[0].queryComponent().getExtents(
        pyatspi.DESKTOP_COORDS).height > 0 and arbre.niveaux[0].getState().contains(
        pyatspi.STATE_SHOWING), 10), "menu Niveau non ouvert")
    articles = [centre(m) for m in arbre.niveaux]
    subprocess.run(["xdotool", "mousemove", *map(str, articles[niveau - 1]), "click", "1"])
    verifie(attend(lambda: arbre.niveau_coche() == niveau, 10),
            f"niveau {niveau} non coché : {arbre.niveau_coche()}")
    return titre, articles


def voit_iterations(arbre, ancienne, borne=30):
    """Attend deux profondeurs différentes dans la ligne de jeu de cette
    réponse (autre que l'ancienne ligne) ; rend la dernière vue, pour que les
    mesures se fassent même quand le défilé ne se voit pas (le programme ne
    répond qu'entre deux itérations)."""
    vues = []

    def change():
        if arbre.ligne.name == ancienne:
            return False
        p = arbre.profondeur()
        if p is not None and (not vues or vues[-1] != p):
            vues.append(p)
        return len(vues) >= 2

    verifie(attend(change, borne, pas=0.01),
            f"les itérations ne se voient pas défiler (profondeurs vues : {vues})")
    return vues[-1] if vues else None


def iteration_longue(arbre, borne=30):
    """Attend une itération qui tourne depuis au moins 1 s (les suivantes
    durent plus encore) ; rend sa profondeur affichée (celle de la précédente)."""
    etat = {"p": arbre.profondeur(), "depuis": time.monotonic()}

    def stable():
        q = arbre.profondeur()
        if q != etat["p"]:
            etat["p"], etat["depuis"] = q, time.monotonic()
        return time.monotonic() - etat["depuis"] >= 1.0

    return etat["p"] if verifie(attend(stable, borne), "aucune itération d'au moins 1 s") \
        else None


def lance_jeu(programme, env, erreurs):
    jeu = Jeu(programme, env, erreurs)
    if not verifie(jeu.attend_fenetre(), "la fenêtre du jeu n'apparaît pas"):
        return jeu, None
    arbre = Arbre(jeu.p.pid)
    if not verifie(attend(arbre.trouve, 60), "tavilo absent du bus AT-SPI ou incomplet"):
        return jeu, None
    return jeu, arbre


def milieu_de_partie(arbre):
    avant = len(echecs)
    for _ in range(COUPS_NIVEAU_1):
        if joue_et_attend_reponse(arbre) is None:
            return False
    return len(echecs) == avant


def reponse_mesuree(jeu, arbre, nom_ecran):
    """Une réponse au niveau 4 : pings, lectures AT-SPI, fenêtre posée dessus,
    puis entrées retenues pendant une itération."""
    titre, articles = choisit_niveau_par_menu(jeu, arbre, 4)
    avant, _ = arbre.damier_lu()
    coup = jouables_de(avant, "X")[0]
    ancienne = arbre.ligne.name
    pingueur = Pingueur(nom_ecran, jeu.fenetre)
    pingueur.start()
    try:
        mesure_reponse(jeu, arbre, nom_ecran, pingueur, avant, coup, ancienne, titre, articles)
    finally:
        pingueur.arret.set()
        pingueur.join()


def mesure_reponse(jeu, arbre, nom_ecran, pingueur, avant, coup, ancienne, titre, articles):
    debut_reponse = time.monotonic()
    # Le coup du joueur, au pointeur.
    # La position montrée pendant la réponse, que l'écran et AT-SPI doivent
    # dire ; l'écran (pas AT-SPI, qui peut attendre) suit la partie.
    montre = joue(avant, coup, "X")
    subprocess.run(["xdotool", "mousemove", *map(str, centre(arbre.cases[coup])), "click", "1"])
    if not verifie(attend(lambda: jeu.damier_ecran() == montre, 10),
                   f"{nom_case(coup)} n'est pas joué : {jeu.damier_ecran()}"):
        return
    if not os.environ.get("VIVANT_MESURE_SANS_LIGNE") and voit_iterations(arbre, ancienne) is None:
        return
    if not dans_une_longue_iteration(arbre, pingueur):
        return
    debut = time.monotonic()
    note("mesures commencées après (s)", round(debut - debut_reponse, 2))

    # Une fenêtre posée sur le damier puis retirée : le damier redessiné.
    couverture = Couverture(nom_ecran)
    cote = geometrie_fenetre().cote
    couverture.pose(*jeu.coin_du_damier(), 8 * cote, 8 * cote)
    verifie(attend(lambda: jeu.damier_ecran() == "?" * 64, 5),
            "la fenêtre posée sur le damier ne se voit pas")
    couverture.retire()
    retiree = time.monotonic()
    redessine = attend(lambda: jeu.damier_ecran() == montre, 1.0)
    verifie(redessine, "damier non redessiné 1 s après le retrait de la fenêtre posée dessus : "
            f"{jeu.damier_ecran()}")
    if not redessine:  # pour la mesure : jusqu'à la fin de l'itération
        attend(lambda: jeu.damier_ecran() != "?" * 64, 60, pas=0.2)
    note("damier redessiné après (s)", round(time.monotonic() - retiree, 2))

    # Lectures du damier par AT-SPI pendant FENETRE_MESURE secondes ; l'écran
    # de temps en temps.
    pire_lecture, lectures, differents = 0.0, 0, []
    while lectures == 0 or time.monotonic() - debut < FENETRE_MESURE:
        t0 = time.monotonic()
        lu, pire_appel = arbre.damier_lu()
        pire_lecture = max(pire_lecture, time.monotonic() - t0)
        mesures["pire appel AT-SPI (s)"] = max(mesures.get("pire appel AT-SPI (s)", 0), pire_appel)
        lectures += 1
        if lu != montre:
            differents.append(lu)
        if lectures % 4 == 0:
            ecran = jeu.damier_ecran()
            verifie(ecran == montre, f"l'écran montre {ecran}, au lieu de {montre}")
    fin = time.monotonic()
    encore = jeu.damier_ecran() == montre
    verifie(encore, "la réponse a fini pendant les mesures : rien n'a été mesuré pendant "
            "une itération")
    note("lectures AT-SPI du damier", lectures)
    note("pire lecture AT-SPI du damier, 64 cases (s)", round(pire_lecture, 3))
    mesures["pire appel AT-SPI (s)"] = round(mesures["pire appel AT-SPI (s)"], 3)
    print("mesure : pire appel AT-SPI (s) =", mesures["pire appel AT-SPI (s)"], flush=True)
    verifie(mesures["pire appel AT-SPI (s)"] <= BORNE,
            f"un appel AT-SPI a attendu {mesures['pire appel AT-SPI (s)']} s")
    verifie(not differents, f"damier lu par AT-SPI différent de celui montré ({montre}) : "
            f"{differents[:3]}")
    attentes = pingueur.attentes(debut, fin - BORNE, time.monotonic())
    pire = max((a for _, a in attentes), default=None)
    note("pings pendant les mesures", len(attentes))
    note("pire attente d'un ping pendant les mesures (s)", pire and round(pire, 3))
    verifie(len(attentes) >= 20 and fin - debut >= 5, f"{len(attentes)} pings en "
            f"{fin - debut:.1f} s : il en faut 20 sur 5 s")
    verifie(pire is not None and pire <= BORNE, f"un ping a attendu {pire} s")

    # Fin de la réponse.
    verifie(attend(lambda: occupees(jeu.damier_ecran()) > occupees(montre), 60, pas=0.2),
            "l'ordinateur ne joue pas")
    apres = time.monotonic()
    # Les pings envoyés jusque-là rendus (5 s au plus : un ping resté sans
    # réponse compte alors jusqu'à la borne).
    attend(lambda: pingueur.sans_reponse(debut_reponse, apres) == 0, 5)
    tout = pingueur.attentes(debut_reponse, apres, time.monotonic())
    print("pires attentes (envoi après le coup, attente) :",
          sorted(((round(e - debut_reponse, 2), round(a, 2)) for e, a in tout),
                 key=lambda p: -p[1])[:5], flush=True)
    note("pings pendant la réponse", len(tout))
    note("pire attente d'un ping pendant la réponse, clignotement compris (s)",
         round(max(a for _, a in tout), 3))
    note("durée de la réponse (s)", round(apres - debut_reponse, 1))


def dans_une_longue_iteration(arbre, pingueur):
    """Attend une itération qui tourne depuis au moins 1 s : vue à la ligne
    de jeu, qui ne change plus ; pour mesurer l'ancien programme, sans AT-SPI,
    à un ping resté 2 s sans réponse."""
    if not os.environ.get("VIVANT_MESURE_SANS_LIGNE"):
        return iteration_longue(arbre) is not None

    def bloque():
        maintenant = time.monotonic()
        return any(a >= 2 for _, a in pingueur.attentes(maintenant - 30, maintenant, maintenant))

    return verifie(attend(bloque, 30), "pas d'itération longue")


def entrees_retenues(jeu, arbre, montre, titre, articles):
    p = iteration_longue(arbre)
    if p is None:
        return
    recus = []
    # Les changements de nom, dans l'ordre : (rôle, nom). Le nom se lit à
    # la réception et peut avoir changé depuis : seule la case compte.
    def ecouteur(e):
        recus.append((e.source.getRoleName() if e.source else "", e.source_name or ""))

    pyatspi.Registry.registerEventListener(ecouteur, "object:property-change:accessible-name")
    clic = jouables_de(montre, "X")[0]
    subprocess.run(["xdotool", "mousemove", *map(str, centre(arbre.cases[clic])), "click", "1"])
    t0 = time.monotonic()
    appuie(arbre.marques)
    note("réponse à l'action « Press » pendant l'itération (s)", round(time.monotonic() - t0, 3))
    for x, y in (titre, articles[3], titre, articles[0]):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])
    # Le pointeur s'en va ensuite, comme d'un joueur : un menu de Qt ignore le
    # relâchement fait là où se trouve le pointeur quand il s'ouvre.
    subprocess.run(["xdotool", "mousemove", *map(str, centre(arbre.damier))])
    # Rien n'a agi tant que l'itération tourne.
    jouables, coche, case = arbre.jouables(), arbre.niveau_coche(), jeu.damier_ecran()[clic]
    if arbre.profondeur() != p:
        # L'itération a fini avant la vérification (la dernière de la
        # réponse, ou une courte) : les entrées ont pu passer entre deux
        # itérations ou après la réponse, rien n'est prouvé.
        pyatspi.Registry.deregisterEventListener(ecouteur,
                                                 "object:property-change:accessible-name")
        return False
    verifie(not jouables, f"cases jouables montrées pendant l'itération : {jouables}")
    verifie(coche == 4, f"niveau coché pendant l'itération : {coche}")
    verifie(case == "-", f"{nom_case(clic)} jouée pendant l'itération")
    # À la fin de l'itération, dans l'ordre : le clic refusé (l'ordinateur
    # joue), les cases jouables montrées, le niveau 4 puis le niveau 1.
    verifie(attend(lambda: arbre.niveau_coche() == 1, 60),
            f"niveau 1 non coché après l'itération : {arbre.niveau_coche()}")
    attendues = {nom_case(k) for k in jouables_de(montre, "X")}
    # Les changements de nom arrivent par le bus après l'état du menu :
    # attendus jusqu'à ce que chaque case jouable ait changé.
    attend(lambda: attendues <= {n.split(", ")[0] for r, n in recus if r == "table cell"}, 5)
    # D'abord la ligne de l'itération finie, puis les cases marquées, avant
    # que le coup de l'ordinateur change les compteurs.
    verifie(recus and recus[0][0] == "label" and recus[0][1].startswith("[p"),
            f"premier changement après les entrées : {recus[:1]}, au lieu de la ligne de jeu")
    montrees = set()
    for role, nom in recus[1:]:
        if role != "table cell":
            break
        montrees.add(nom.split(", ")[0])
    verifie(montrees == attendues, f"cases jouables montrées après l'itération : {montrees}, "
            f"attendues {attendues} ; noms changés : {recus[:20]}")
    pyatspi.Registry.deregisterEventListener(ecouteur, "object:property-change:accessible-name")
    verifie(jeu.damier_ecran()[clic] != "X", f"{nom_case(clic)} jouée pendant la réponse "
            "de l'ordinateur")
    return True


def entrees_pendant_une_reponse(jeu, arbre, essais=3):
    """Une réponse au niveau 4 (une nouvelle, la pendule repart) : dans une
    itération qui tourne depuis 1 s, le clic sur une case jouable, le bouton
    des cases jouables pressé par le lecteur, Niveau → 4 puis Niveau → 1, au
    pointeur. Une itération finie avant la vérification ne prouve rien :
    l'essai est refait sur la réponse suivante."""
    for essai in range(essais):
        titre, articles = choisit_niveau_par_menu(jeu, arbre, 4)
        avant, _ = arbre.damier_lu()
        coups = jouables_de(avant, "X")
        if not verifie(coups, f"aucun coup pour le joueur : {avant}"):
            return
        montre = joue(avant, coups[0], "X")
        ancienne = arbre.ligne.name
        subprocess.run(["xdotool", "mousemove", *map(str, centre(arbre.cases[coups[0]])),
                        "click", "1"])
        if not verifie(attend(lambda: jeu.damier_ecran() == montre, 10),
                       f"{nom_case(coups[0])} n'est pas joué : {jeu.damier_ecran()}"):
            return
        if voit_iterations(arbre, ancienne) is None:
            return
        if entrees_retenues(jeu, arbre, montre, titre, articles):
            return
        print(f"entrées arrivées après l'itération (essai {essai + 1}) : refait", flush=True)
        verifie(attend(lambda: occupees(jeu.damier_ecran()) > occupees(montre), 60, pas=0.2),
                "l'ordinateur ne joue pas")
        pompe(1.0)
    verifie(False, f"en {essais} réponses, aucune itération assez longue pour voir les "
            "entrées retenues")


def ferme_pendant_reponse(jeu, arbre, comment):
    """Niveau 4, un coup, les itérations vues défiler, puis, dans une itération
    qui tourne depuis 1 s, la fermeture : fin de code 0 en BORNE_FIN."""
    choisit_niveau_par_menu(jeu, arbre, 4)
    avant, _ = arbre.damier_lu()
    coup = jouables_de(avant, "X")[0]
    montre = joue(avant, coup, "X")
    ancienne = arbre.ligne.name
    pingueur = Pingueur(os.environ["DISPLAY"], jeu.fenetre)
    pingueur.start()
    try:
        appuie(arbre.cases[coup])
        if not verifie(attend(lambda: jeu.damier_ecran() == montre, 10),
                       f"{nom_case(coup)} n'est pas joué : {jeu.damier_ecran()}"):
            return
        if not os.environ.get("VIVANT_MESURE_SANS_LIGNE") and \
                voit_iterations(arbre, ancienne) is None:
            return
        if not dans_une_longue_iteration(arbre, pingueur):
            return
    finally:
        pingueur.arret.set()
        pingueur.join()
    if not verifie(jeu.damier_ecran() == montre, "la réponse a fini avant la fermeture"):
        return
    t0 = time.monotonic()
    if comment == "Alt+F4":
        subprocess.run(["xdotool", "key", "alt+F4"])
    else:
        jeu.p.send_signal(signal.SIGTERM)
    code = jeu.fin(60)
    delai = time.monotonic() - t0
    note(f"fermeture par {comment} pendant la réponse (s)", round(delai, 2))
    verifie(code == 0, f"{comment} : code de sortie {code}")
    verifie(delai <= BORNE_FIN, f"{comment} : fin après {delai:.2f} s")


# ------------------------------------------------------------------ Wayland

SOCKET_WESTON = "wayland-tavilo-vivant"
BORNE_FIN_WAYLAND = 3.0 + 1.0  # la garde du programme laisse 3 s à Qt


def lance_weston(dossier):
    """Weston dans une fenêtre de l'écran X (sa sortie de 1000 × 740 au coin),
    où xdotool clique : un clic sur une fenêtre l'active, et Weston l'interroge
    (xdg_wm_base.ping)."""
    with open(os.path.join(dossier, "weston.ini"), "w") as f:
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\n"
                "panel-position=none\n")
    weston = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1000", "--height=740",
         "--config=" + os.path.join(dossier, "weston.ini"), "--socket=" + SOCKET_WESTON],
        env=dict(os.environ, XDG_RUNTIME_DIR=dossier, WAYLAND_DEBUG="server"),
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(dossier, "weston.log"), "w"))
    if not attend(lambda: os.path.exists(os.path.join(dossier, SOCKET_WESTON))
                  and weston.poll() is None, 20):
        sys.exit("Weston ne démarre pas")
    return weston


def fenetre_weston():
    """Rectangle (x, y, largeur, hauteur) de la fenêtre du jeu, cadre de Qt
    compris, lu sur une capture de la sortie de Weston (fond noir). Weston
    dessine le pointeur : mené au coin de sa sortie, sous un carré noirci ;
    deux captures de suite égales (le pointeur redessiné)."""
    subprocess.run(["xdotool", *pointe(999, 739)])

    def lit():
        geo = sortie(["sh", "-c", "import -window root png:- 2>/dev/null | convert png:- -crop "
                      "1000x740+0+0 +repage -fill black -draw 'rectangle 970,710 1000,740' "
                      "-fuzz 2% -trim -format '%w %h %X %Y' info: 2>/dev/null"])
        try:
            largeur, hauteur, x, y = map(int, geo.replace("+", " ").split())
        except ValueError:
            return None
        return (x, y, largeur, hauteur) if largeur > 300 and hauteur > 400 else None

    vues = [lit()]
    attend(lambda: vues.append(lit()) or vues[-1] == vues[-2], 5)
    return vues[-1]


def pointe(x, y):
    # Weston ne suit le pointeur de X que par déplacements relatifs : sortir
    # par la marge de l'écran, puis entrer là où on veut.
    return ["mousemove", "1010", "750", "sleep", "0.1", "mousemove", str(x), str(y)]


def pings_wayland(journal):
    """Pings envoyés et réponses reçues, lus dans le journal du protocole que
    tient Weston (WAYLAND_DEBUG=server). Côté programme, celui de libwayland
    (WAYLAND_DEBUG=client) le fait planter dans libQt6WaylandClient pendant
    la réflexion (4 lancements sur 8 ici ; aucun sur 8 sans ce journal)."""
    with open(journal, encoding="utf-8", errors="replace") as f:
        texte = f.read()
    pings = re.findall(r"xdg_wm_base@\d+\.ping\((\d+)\)", texte)
    pongs = re.findall(r"xdg_wm_base@\d+\.pong\((\d+)\)", texte)
    return pings, pongs


def sous_wayland(programme, env_base, erreurs):
    for comment in ("bouton", "SIGTERM"):
        print(f"--- Weston, {comment}", flush=True)
        un_jeu_sous_wayland(programme, env_base, erreurs, comment)


def un_jeu_sous_wayland(programme, env_base, erreurs, comment):
    dossier = tempfile.mkdtemp(prefix="tavilo-weston-")  # XDG_RUNTIME_DIR : 0700
    weston = lance_weston(dossier)
    env = dict(env_base, QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=dossier,
               WAYLAND_DISPLAY=SOCKET_WESTON)
    journal = os.path.join(dossier, "weston.log")
    open(erreurs, "w").close()  # le journal de ce lancement seul
    jeu = Jeu(programme, env, erreurs)
    try:
        arbre = Arbre(jeu.p.pid)
        if not verifie(attend(arbre.trouve, 60), "tavilo absent du bus AT-SPI ou incomplet"):
            return
        cadre = None

        def visible():
            nonlocal cadre
            cadre = fenetre_weston()
            return cadre is not None
        if not verifie(attend(visible, 20), "fenêtre du jeu introuvable sur la capture"):
            return
        # Niveau 4 et un coup, par les actions du lecteur d'écran (au repos).
        appuie(arbre.niveaux[3])
        verifie(attend(lambda: arbre.niveau_coche() == 4, 10), "niveau 4 non coché")
        avant, _ = arbre.damier_lu()
        ancienne = arbre.ligne.name
        appuie(arbre.cases[jouables_de(avant, "X")[0]])
        if voit_iterations(arbre, ancienne) is None or iteration_longue(arbre) is None:
            return
        # Des clics tour à tour sur le fond et sur la fenêtre (au bord de la
        # forme, hors du damier) : Weston réactive la fenêtre et l'interroge.
        x, y, largeur, hauteur = cadre
        fond = (x - 20, y + 50) if x > 40 else (x + largeur + 20, y + 50)
        for _ in range(3):
            n = len(pings_wayland(journal)[1])
            subprocess.run(["xdotool", *pointe(*fond), "click", "1"])
            subprocess.run(["xdotool", *pointe(x + 8, y + hauteur // 2), "click", "1"])
            attend(lambda: len(pings_wayland(journal)[1]) > n, 2)
        pings, pongs = pings_wayland(journal)
        note("pings de Weston pendant la réponse", len(pings))
        verifie(pings, "aucun xdg_wm_base.ping vu par le programme")
        verifie(pings == pongs, f"pings {pings}, réponses {pongs}")
        # Le bouton de fermeture du cadre de Qt, pendant l'itération.
        if not verifie(jeu.p.poll() is None and attend(
                lambda: occupees(arbre.damier_lu()[0]) == occupees(avant) + 1, 2),
                "la réponse a fini avant la fermeture"):
            return
        if comment == "SIGTERM":
            t0 = time.monotonic()
            jeu.p.send_signal(signal.SIGTERM)
            code = jeu.fin(60)
        # Le pointeur de Weston dérive parfois : jusqu'à trois essais, la
        # borne comptée depuis le dernier.
        for _ in range(3 if comment == "bouton" else 0):
            t0 = time.monotonic()
            cadre = fenetre_weston() or cadre
            x, y, largeur, _ = cadre
            subprocess.run(["xdotool", *pointe(x + largeur - 17, y + 14), "click", "1"])
            code = jeu.fin(BORNE_FIN_WAYLAND + 2)
            if code is not None:
                break
        delai = time.monotonic() - t0
        note(f"fermeture par {comment} sous Weston pendant la réponse (s)", round(delai, 2))
        verifie(code == 0, f"fermeture sous Weston : code de sortie {code}")
        verifie(delai <= BORNE_FIN_WAYLAND, f"fermeture sous Weston après {delai:.2f} s")
    finally:
        verifie(jeu.p.poll() in (None, 0), f"le programme a fini avec le code {jeu.p.poll()}")
        jeu.tue()
        verifie_sans_rapport(erreurs)
        weston.terminate()
        weston.wait()
        subprocess.run(["rm", "-rf", dossier])


def main():
    programme = sys.argv[1]
    geometrie_fenetre()  # illisible : on le dit avant de rien lancer
    Atspi.set_timeout(60000, 60000)  # mesurer l'attente plutôt que l'abandonner
    xvfb, nom_ecran = lance_xvfb()
    os.environ["DISPLAY"] = nom_ecran  # xdotool, xwininfo, import, openbox
    # Sous Weston, sa fenêtre X reste au coin de l'écran, sans gestionnaire.
    openbox = None if "--wayland" in sys.argv else lance_openbox()
    env = dict(os.environ, DISPLAY=nom_ecran, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    avec_suppressions(env, sys.argv[2] if len(sys.argv) > 2 else None)
    erreurs = tempfile.NamedTemporaryFile(prefix="tavilo-vivant-", suffix=".txt", delete=False)
    jeux = []
    try:
        if "--wayland" in sys.argv:
            sous_wayland(programme, env, erreurs.name)
            etapes = ()
        else:
            etapes = ("réponse", "Alt+F4", "SIGTERM")
        for etape in etapes:
            print(f"--- {etape}", flush=True)
            jeu, arbre = lance_jeu(programme, env, erreurs.name)
            jeux.append(jeu)
            if arbre is None or not milieu_de_partie(arbre):
                break
            if etape == "réponse":
                reponse_mesuree(jeu, arbre, nom_ecran)
                print("--- entrées retenues", flush=True)
                entrees_pendant_une_reponse(jeu, arbre)
                jeu.p.send_signal(signal.SIGTERM)
                verifie(jeu.fin(60) == 0, f"SIGTERM au repos : code {jeu.p.returncode}")
            else:
                ferme_pendant_reponse(jeu, arbre, etape)
    finally:
        for jeu in jeux:
            jeu.tue()
        for p in (openbox, xvfb):
            if p:
                p.terminate()
                p.wait()
    verifie_sans_rapport(erreurs.name)
    os.unlink(erreurs.name)
    print("mesures :", mesures, flush=True)
    if echecs:
        sys.exit(f"{len(echecs)} échec(s)")
    print("fenêtre vivante pendant la réflexion")


if __name__ == "__main__":
    main()
