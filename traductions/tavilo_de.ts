<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Utilisation : tavilo [OPTION]…
Jeu de Réversi (Othello) contre l&apos;ordinateur, dans une fenêtre de bureau.

  -h, --help     affiche cette aide et s&apos;arrête
  -v, --version  affiche la version et s&apos;arrête

Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.
</source>
        <translation>Aufruf: tavilo [OPTION]…
Reversi (Othello) gegen den Computer, in einem Fenster auf dem Desktop.

  -h, --help     diese Hilfe anzeigen und beenden
  -v, --version  Versionsinformation anzeigen und beenden

Die Optionen von Qt (-platform, -style, -reverse…) werden ebenfalls akzeptiert.
</translation>
    </message>
    <message>
        <source>Licence GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
</source>
        <translation>Lizenz GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
</translation>
    </message>
    <message>
        <source>tavilo : l&apos;option « %1 » attend une valeur (voir tavilo --help)
</source>
        <translation>tavilo: Die Option „%1“ erwartet einen Wert (siehe tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : option inconnue « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: unbekannte Option „%1“ (siehe tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : argument inattendu « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: unerwartetes Argument „%1“ (siehe tavilo --help)
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vous ne pouvez pas passer</source>
        <translation>Sie können nicht passen</translation>
    </message>
    <message>
        <source>Damier</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Pions noirs</source>
        <translation>Schwarze Steine</translation>
    </message>
    <message>
        <source>Pions blancs</source>
        <translation>Weiße Steine</translation>
    </message>
    <message>
        <source>Ligne de jeu de l&apos;ordinateur</source>
        <translation>Variante des Computers</translation>
    </message>
    <message>
        <source>, noir</source>
        <translation>, schwarz</translation>
    </message>
    <message>
        <source>, blanc</source>
        <translation>, weiß</translation>
    </message>
    <message>
        <source>, vide</source>
        <translation>, leer</translation>
    </message>
    <message>
        <source>, jouable</source>
        <translation>, spielbar</translation>
    </message>
    <message>
        <source>Tavilo Tavilo / Jeu de Réversi</source>
        <comment>Form1.Caption</comment>
        <translation>Tavilo Tavilo / Reversi-Spiel</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.Hint</comment>
        <translation>Passen</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.SBt_passer.Hint</comment>
        <translation>Passen</translation>
    </message>
    <message>
        <source>Montrer les cases jouables</source>
        <comment>Form1.Panel1.SpeedButton2.Hint</comment>
        <translation>Mögliche Züge zeigen</translation>
    </message>
    <message>
        <source>Reculer</source>
        <comment>Form1.Panel1.SpeedButton3.Hint</comment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Avancer</source>
        <comment>Form1.Panel1.SpeedButton4.Hint</comment>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Début de partie</source>
        <comment>Form1.Panel1.SpeedButton9.Hint</comment>
        <translation>Partieanfang</translation>
    </message>
    <message>
        <source>Fin de partie</source>
        <comment>Form1.Panel1.SpeedButton10.Hint</comment>
        <translation>Partieende</translation>
    </message>
    <message>
        <source>v1.2 par Paul Ridet</source>
        <comment>Form1.Panel2.Label5.Caption</comment>
        <translation>v1.2 von Paul Ridet</translation>
    </message>
    <message>
        <source>Pour mes filles ...</source>
        <comment>Form1.Panel2.Label2.Caption</comment>
        <translation>Meinen Töchtern</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <comment>Form1.MainMenu1.Fichier1.Caption</comment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Nouvelle partie</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.Caption</comment>
        <translation>Neue Partie</translation>
    </message>
    <message>
        <source>avec les Noirs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesNoirs1.Caption</comment>
        <translation>mit Schwarz</translation>
    </message>
    <message>
        <source>avec les Blancs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesBlancs1.Caption</comment>
        <translation>mit Weiß</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <comment>Form1.MainMenu1.Fichier1.Quitter1.Caption</comment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <comment>Form1.MainMenu1.Niveau1.Caption</comment>
        <translation>&amp;Spielstärke</translation>
    </message>
    <message>
        <source>&amp;1 Facile (1 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Facile1sec1.Caption</comment>
        <translation>&amp;1 Leicht (1 Sek./Zug)</translation>
    </message>
    <message>
        <source>&amp;2 Débutant (2 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Dbutant1.Caption</comment>
        <translation>&amp;2 Anfänger (2 Sek./Zug)</translation>
    </message>
    <message>
        <source>&amp;3 Moyen (5 sec/ coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Moyen2seccoup1.Caption</comment>
        <translation>&amp;3 Mittel (5 Sek./Zug)</translation>
    </message>
    <message>
        <source>&amp;4 costaud (10 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.fort1.Caption</comment>
        <translation>&amp;4 Stark (10 Sek./Zug)</translation>
    </message>
</context>
</TS>
