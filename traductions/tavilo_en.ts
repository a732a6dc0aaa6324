<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Utilisation : tavilo [OPTION]…
Jeu de Réversi (Othello) contre l&apos;ordinateur, dans une fenêtre de bureau.

  -h, --help     affiche cette aide et s&apos;arrête
  -v, --version  affiche la version et s&apos;arrête

Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.
</source>
        <translation>Usage: tavilo [OPTION]…
Reversi (Othello) against the computer, in a desktop window.

  -h, --help     display this help and exit
  -v, --version  display version information and exit

Qt&apos;s options (-platform, -style, -reverse…) are accepted too.
</translation>
    </message>
    <message>
        <source>Licence GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
</source>
        <translation>License GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
</translation>
    </message>
    <message>
        <source>tavilo : l&apos;option « %1 » attend une valeur (voir tavilo --help)
</source>
        <translation>tavilo: option &apos;%1&apos; requires a value (see tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : option inconnue « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: unknown option &apos;%1&apos; (see tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : argument inattendu « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: unexpected argument &apos;%1&apos; (see tavilo --help)
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vous ne pouvez pas passer</source>
        <translation>You cannot pass</translation>
    </message>
    <message>
        <source>Damier</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Pions noirs</source>
        <translation>Black discs</translation>
    </message>
    <message>
        <source>Pions blancs</source>
        <translation>White discs</translation>
    </message>
    <message>
        <source>Ligne de jeu de l&apos;ordinateur</source>
        <translation>Computer&apos;s line of play</translation>
    </message>
    <message>
        <source>, noir</source>
        <translation>, black</translation>
    </message>
    <message>
        <source>, blanc</source>
        <translation>, white</translation>
    </message>
    <message>
        <source>, vide</source>
        <translation>, empty</translation>
    </message>
    <message>
        <source>, jouable</source>
        <translation>, playable</translation>
    </message>
    <message>
        <source>Tavilo Tavilo / Jeu de Réversi</source>
        <comment>Form1.Caption</comment>
        <translation>Tavilo Tavilo / Reversi Game</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.Hint</comment>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.SBt_passer.Hint</comment>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Montrer les cases jouables</source>
        <comment>Form1.Panel1.SpeedButton2.Hint</comment>
        <translation>Show legal moves</translation>
    </message>
    <message>
        <source>Reculer</source>
        <comment>Form1.Panel1.SpeedButton3.Hint</comment>
        <translation>Back</translation>
    </message>
    <message>
        <source>Avancer</source>
        <comment>Form1.Panel1.SpeedButton4.Hint</comment>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Début de partie</source>
        <comment>Form1.Panel1.SpeedButton9.Hint</comment>
        <translation>Start of game</translation>
    </message>
    <message>
        <source>Fin de partie</source>
        <comment>Form1.Panel1.SpeedButton10.Hint</comment>
        <translation>End of game</translation>
    </message>
    <message>
        <source>v1.2 par Paul Ridet</source>
        <comment>Form1.Panel2.Label5.Caption</comment>
        <translation>v1.2 by Paul Ridet</translation>
    </message>
    <message>
        <source>Pour mes filles ...</source>
        <comment>Form1.Panel2.Label2.Caption</comment>
        <translation>For my daughters</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <comment>Form1.MainMenu1.Fichier1.Caption</comment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Nouvelle partie</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.Caption</comment>
        <translation>New game</translation>
    </message>
    <message>
        <source>avec les Noirs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesNoirs1.Caption</comment>
        <translation>as Black</translation>
    </message>
    <message>
        <source>avec les Blancs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesBlancs1.Caption</comment>
        <translation>as White</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <comment>Form1.MainMenu1.Fichier1.Quitter1.Caption</comment>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <comment>Form1.MainMenu1.Niveau1.Caption</comment>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;1 Facile (1 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Facile1sec1.Caption</comment>
        <translation>&amp;1 Easy (1 sec/move)</translation>
    </message>
    <message>
        <source>&amp;2 Débutant (2 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Dbutant1.Caption</comment>
        <translation>&amp;2 Beginner (2 sec/move)</translation>
    </message>
    <message>
        <source>&amp;3 Moyen (5 sec/ coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Moyen2seccoup1.Caption</comment>
        <translation>&amp;3 Medium (5 sec/move)</translation>
    </message>
    <message>
        <source>&amp;4 costaud (10 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.fort1.Caption</comment>
        <translation>&amp;4 Strong (10 sec/move)</translation>
    </message>
</context>
</TS>
