<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Utilisation : tavilo [OPTION]…
Jeu de Réversi (Othello) contre l&apos;ordinateur, dans une fenêtre de bureau.

  -h, --help     affiche cette aide et s&apos;arrête
  -v, --version  affiche la version et s&apos;arrête

Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.
</source>
        <translation>Uso: tavilo [OPCIÓN]…
Reversi (Othello) contra el ordenador, en una ventana de escritorio.

  -h, --help     muestra esta ayuda y termina
  -v, --version  muestra la versión y termina

También se aceptan las opciones de Qt (-platform, -style, -reverse…).
</translation>
    </message>
    <message>
        <source>Licence GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
</source>
        <translation>Licencia GPL versión 3 o posterior &lt;https://gnu.org/licenses/gpl.html&gt;.
</translation>
    </message>
    <message>
        <source>tavilo : l&apos;option « %1 » attend une valeur (voir tavilo --help)
</source>
        <translation>tavilo: la opción «%1» requiere un valor (véase tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : option inconnue « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: opción desconocida «%1» (véase tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : argument inattendu « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: argumento inesperado «%1» (véase tavilo --help)
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vous ne pouvez pas passer</source>
        <translation>No puede pasar</translation>
    </message>
    <message>
        <source>Damier</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Pions noirs</source>
        <translation>Fichas negras</translation>
    </message>
    <message>
        <source>Pions blancs</source>
        <translation>Fichas blancas</translation>
    </message>
    <message>
        <source>Ligne de jeu de l&apos;ordinateur</source>
        <translation>Variante del ordenador</translation>
    </message>
    <message>
        <source>, noir</source>
        <translation>, negra</translation>
    </message>
    <message>
        <source>, blanc</source>
        <translation>, blanca</translation>
    </message>
    <message>
        <source>, vide</source>
        <translation>, vacía</translation>
    </message>
    <message>
        <source>, jouable</source>
        <translation>, jugable</translation>
    </message>
    <message>
        <source>Tavilo Tavilo / Jeu de Réversi</source>
        <comment>Form1.Caption</comment>
        <translation>Tavilo Tavilo / Juego de Reversi</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.Hint</comment>
        <translation>Pasar</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.SBt_passer.Hint</comment>
        <translation>Pasar</translation>
    </message>
    <message>
        <source>Montrer les cases jouables</source>
        <comment>Form1.Panel1.SpeedButton2.Hint</comment>
        <translation>Mostrar jugadas posibles</translation>
    </message>
    <message>
        <source>Reculer</source>
        <comment>Form1.Panel1.SpeedButton3.Hint</comment>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Avancer</source>
        <comment>Form1.Panel1.SpeedButton4.Hint</comment>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Début de partie</source>
        <comment>Form1.Panel1.SpeedButton9.Hint</comment>
        <translation>Inicio de la partida</translation>
    </message>
    <message>
        <source>Fin de partie</source>
        <comment>Form1.Panel1.SpeedButton10.Hint</comment>
        <translation>Final de la partida</translation>
    </message>
    <message>
        <source>v1.2 par Paul Ridet</source>
        <comment>Form1.Panel2.Label5.Caption</comment>
        <translation>v1.2 por Paul Ridet</translation>
    </message>
    <message>
        <source>Pour mes filles ...</source>
        <comment>Form1.Panel2.Label2.Caption</comment>
        <translation>Para mis hijas ...</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <comment>Form1.MainMenu1.Fichier1.Caption</comment>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Nouvelle partie</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.Caption</comment>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>avec les Noirs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesNoirs1.Caption</comment>
        <translation>con las negras</translation>
    </message>
    <message>
        <source>avec les Blancs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesBlancs1.Caption</comment>
        <translation>con las blancas</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <comment>Form1.MainMenu1.Fichier1.Quitter1.Caption</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <comment>Form1.MainMenu1.Niveau1.Caption</comment>
        <translation>&amp;Nivel</translation>
    </message>
    <message>
        <source>&amp;1 Facile (1 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Facile1sec1.Caption</comment>
        <translation>&amp;1 Fácil (1 seg/jugada)</translation>
    </message>
    <message>
        <source>&amp;2 Débutant (2 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Dbutant1.Caption</comment>
        <translation>&amp;2 Principiante (2 seg/jugada)</translation>
    </message>
    <message>
        <source>&amp;3 Moyen (5 sec/ coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Moyen2seccoup1.Caption</comment>
        <translation>&amp;3 Medio (5 seg/jugada)</translation>
    </message>
    <message>
        <source>&amp;4 costaud (10 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.fort1.Caption</comment>
        <translation>&amp;4 Fuerte (10 seg/jugada)</translation>
    </message>
</context>
</TS>
