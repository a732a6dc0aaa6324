#!/usr/bin/python3
# Le vrai programme dans chaque langue, lancé avec LANG=… sur un Xvfb à lui et
# lu par le bus d'accessibilité comme un lecteur d'écran le lirait : le titre,
# les menus, une bulle (le nom du bouton), les étiquettes du crédit, les noms
# du damier et des compteurs, puis la boîte de refus et son bouton, que Qt
# traduit lui-même (« Aceptar »). Puis « Quitter », dans la langue.
#
# Usage : dbus-run-session -- langues_test.py TAVILO [SUPPRESSIONS_LSAN]
import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import outils_e2e as o  # noqa: E402

# LANG → ce que la fenêtre doit dire. Les menus se lisent sans « & ».
LANGUES = {
    "en_GB.UTF-8": dict(
        titre="Tavilo Tavilo / Reversi Game", menus=["File", "Level"],
        articles=["New game", "as Black", "as White", "Quit", "1 Easy (1 sec/move)",
                  "2 Beginner (2 sec/move)", "3 Medium (5 sec/move)", "4 Strong (10 sec/move)"],
        passer="Pass", credit=["v1.2 by Paul Ridet", "For my daughters"], damier="Board",
        d3="D3, empty", noirs="Black discs", refus="You cannot pass", ok="OK", quitter="Quit"),
    "de_DE.UTF-8": dict(
        titre="Tavilo Tavilo / Reversi-Spiel", menus=["Datei", "Spielstärke"],
        articles=["Neue Partie", "mit Schwarz", "mit Weiß", "Beenden", "1 Leicht (1 Sek./Zug)",
                  "2 Anfänger (2 Sek./Zug)", "3 Mittel (5 Sek./Zug)", "4 Stark (10 Sek./Zug)"],
        passer="Passen", credit=["v1.2 von Paul Ridet", "Meinen Töchtern"], damier="Spielbrett",
        d3="D3, leer", noirs="Schwarze Steine", refus="Sie können nicht passen", ok="OK",
        quitter="Beenden"),
    "es_ES.UTF-8": dict(
        titre="Tavilo Tavilo / Juego de Reversi", menus=["Archivo", "Nivel"],
        articles=["Nueva partida", "con las negras", "con las blancas", "Salir",
                  "1 Fácil (1 seg/jugada)", "2 Principiante (2 seg/jugada)",
                  "3 Medio (5 seg/jugada)", "4 Fuerte (10 seg/jugada)"],
        passer="Pasar", credit=["v1.2 por Paul Ridet", "Para mis hijas ..."], damier="Tablero",
        d3="D3, vacía", noirs="Fichas negras", refus="No puede pasar", ok="Aceptar",
        quitter="Salir"),
    "it_IT.UTF-8": dict(
        titre="Tavilo Tavilo / Gioco di Reversi", menus=["File", "Livello"],
        articles=["Nuova partita", "con il Nero", "con il Bianco", "Esci",
                  "1 Facile (1 sec/mossa)", "2 Principiante (2 sec/mossa)",
                  "3 Medio (5 sec/mossa)", "4 Forte (10 sec/mossa)"],
        passer="Passare", credit=["v1.2 di Paul Ridet", "Per le mie figlie"], damier="Tavoliere",
        d3="D3, vuota", noirs="Pedine nere", refus="Non può passare", ok="OK", quitter="Esci"),
    "nl_NL.UTF-8": dict(
        titre="Tavilo Tavilo / Reversi-spel", menus=["Bestand", "Niveau"],
        articles=["Nieuwe partij", "met Zwart", "met Wit", "Afsluiten",
                  "1 Makkelijk (1 sec/zet)", "2 Beginner (2 sec/zet)", "3 Gemiddeld (5 sec/zet)",
                  "4 Sterk (10 sec/zet)"],
        passer="Passen", credit=["v1.2 door Paul Ridet", "Voor mijn meisjes"], damier="Speelbord",
        d3="D3, leeg", noirs="Zwarte schijven", refus="U kunt niet passen", ok="OK",
        quitter="Afsluiten"),
    "ja_JP.UTF-8": dict(
        titre="Tavilo Tavilo / リバーシ", menus=["ファイル(F)", "レベル(L)"],
        articles=["新しい対局", "黒番で", "白番で", "終了(Q)", "1 入門 (1手1秒)", "2 初級 (1手2秒)",
                  "3 中級 (1手5秒)", "4 上級 (1手10秒)"],
        passer="パス", credit=["v1.2 作者 Paul Ridet", "娘たちへ…"], damier="盤面", d3="D3、空き",
        noirs="黒石", refus="パスできません", ok="OK", quitter="終了(Q)"),
}


def lit(cadre, attendu, lang):
    v = o.verifie
    v(cadre.name == attendu["titre"], f"{lang} : titre {cadre.name!r}")
    barres = o.descendants(cadre, pyatspi.ROLE_MENU_BAR)
    menus = [m.name for b in barres for m in o.descendants(b, pyatspi.ROLE_MENU_ITEM)
             if m.parent == b]
    v(menus == attendu["menus"], f"{lang} : menus {menus}")
    articles = [m.name for m in o.descendants(cadre, pyatspi.ROLE_MENU_ITEM)]
    v(all(t in articles for t in attendu["articles"]), f"{lang} : articles {articles}")
    boutons = [b.name for b in o.descendants(cadre, pyatspi.ROLE_PUSH_BUTTON)]
    v(attendu["passer"] in boutons, f"{lang} : boutons {boutons}")
    etiquettes = o.descendants(cadre, pyatspi.ROLE_LABEL)
    noms = [e.name for e in etiquettes + o.descendants(cadre, pyatspi.ROLE_LINK)]
    v(all(c in noms for c in attendu["credit"]), f"{lang} : étiquettes {noms}")
    v(any(e.description == attendu["noirs"] for e in etiquettes),
      f"{lang} : compteurs {[e.description for e in etiquettes]}")
    tables = o.descendants(cadre, pyatspi.ROLE_TABLE)
    if v(len(tables) == 1, f"{lang} : {len(tables)} damiers"):
        v(tables[0].name == attendu["damier"], f"{lang} : damier {tables[0].name!r}")
        d3 = tables[0].queryTable().getAccessibleAt(2, 3)
        v(d3.name == attendu["d3"], f"{lang} : D3 {d3.name!r}")


def boite(application):
    """La boîte ouverte par l'application (fenêtre autre que la principale)."""
    for i in range(application.childCount):
        f = application.getChildAtIndex(i)
        if f is not None and f.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
            return f
    return None


def refus(application, cadre, attendu, lang):
    passer = [b for b in o.descendants(cadre, pyatspi.ROLE_PUSH_BUTTON)
              if b.name == attendu["passer"]]
    if not passer:
        return
    o.appuie(passer[0])
    if not o.verifie(o.attend(lambda: boite(application) is not None, 30),
                     f"{lang} : pas de boîte de refus"):
        return
    b = boite(application)
    textes = [e.name for e in o.descendants(b, pyatspi.ROLE_LABEL)]
    o.verifie(attendu["refus"] in textes, f"{lang} : boîte {textes}")
    ok = [x for x in o.descendants(b, pyatspi.ROLE_PUSH_BUTTON)]
    o.verifie([x.name for x in ok] == [attendu["ok"]], f"{lang} : bouton {[x.name for x in ok]}")
    if ok:
        o.appuie(ok[0])
    o.verifie(o.attend(lambda: boite(application) is None, 30), f"{lang} : la boîte reste")


def essaie(programme, ecran, lang, attendu, suppressions):
    env = dict(os.environ, DISPLAY=ecran, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG=lang)
    for nom in ("QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        env.pop(nom, None)
    o.avec_suppressions(env, suppressions)
    erreurs = tempfile.NamedTemporaryFile(prefix="tavilo-langue-", suffix=".txt", delete=False)
    jeu = subprocess.Popen([programme], env=env, stdout=subprocess.DEVNULL, stderr=erreurs)
    try:
        if not o.verifie(o.attend(lambda: o.trouve_application() is not None, 60),
                         f"{lang} : tavilo absent du bus AT-SPI"):
            return
        application = o.trouve_application()
        cadres = [application.getChildAtIndex(i) for i in range(application.childCount)]
        cadres = [c for c in cadres if c is not None and c.getRole() == pyatspi.ROLE_FRAME]
        if not o.verifie(len(cadres) == 1, f"{lang} : {len(cadres)} fenêtres"):
            return
        lit(cadres[0], attendu, lang)
        refus(application, cadres[0], attendu, lang)
        quitter = [m for m in o.descendants(cadres[0], pyatspi.ROLE_MENU_ITEM)
                   if m.name == attendu["quitter"]]
        if o.verifie(len(quitter) == 1, f"{lang} : « {attendu['quitter']} » introuvable"):
            o.appuie(quitter[0])
        try:
            o.verifie(jeu.wait(60) == 0, f"{lang} : code de sortie {jeu.returncode}")
        except subprocess.TimeoutExpired:
            o.verifie(False, f"{lang} : le programme ne se termine pas")
    finally:
        if jeu.poll() is None:
            jeu.kill()
            jeu.wait()
        o.verifie_sans_rapport(erreurs.name, f"{lang} : ")
        os.unlink(erreurs.name)


def main():
    programme = sys.argv[1]
    suppressions = sys.argv[2] if len(sys.argv) > 2 else None
    xvfb, ecran = o.lance_xvfb()
    try:
        for lang, attendu in LANGUES.items():
            essaie(programme, ecran, lang, attendu, suppressions)
            print(lang, ":", "lu" if not o.echecs else f"{len(o.echecs)} échec(s) jusqu'ici",
                  flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
    if o.echecs:
        sys.exit(f"{len(o.echecs)} échec(s)")
    print("langues : tout est lu")


if __name__ == "__main__":
    main()
