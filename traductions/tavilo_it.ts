<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="fr">
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Utilisation : tavilo [OPTION]…
Jeu de Réversi (Othello) contre l&apos;ordinateur, dans une fenêtre de bureau.

  -h, --help     affiche cette aide et s&apos;arrête
  -v, --version  affiche la version et s&apos;arrête

Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.
</source>
        <translation>Uso: tavilo [OPZIONE]…
Reversi (Othello) contro il computer, in una finestra del desktop.

  -h, --help     mostra questo aiuto ed esce
  -v, --version  mostra la versione ed esce

Sono accettate anche le opzioni di Qt (-platform, -style, -reverse…).
</translation>
    </message>
    <message>
        <source>Licence GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
</source>
        <translation>Licenza GPL versione 3 o successiva &lt;https://gnu.org/licenses/gpl.html&gt;.
</translation>
    </message>
    <message>
        <source>tavilo : l&apos;option « %1 » attend une valeur (voir tavilo --help)
</source>
        <translation>tavilo: l&apos;opzione «%1» richiede un valore (vedere tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : option inconnue « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: opzione sconosciuta «%1» (vedere tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : argument inattendu « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: argomento inatteso «%1» (vedere tavilo --help)
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vous ne pouvez pas passer</source>
        <translation>Non può passare</translation>
    </message>
    <message>
        <source>Damier</source>
        <translation>Tavoliere</translation>
    </message>
    <message>
        <source>Pions noirs</source>
        <translation>Pedine nere</translation>
    </message>
    <message>
        <source>Pions blancs</source>
        <translation>Pedine bianche</translation>
    </message>
    <message>
        <source>Ligne de jeu de l&apos;ordinateur</source>
        <translation>Variante del computer</translation>
    </message>
    <message>
        <source>, noir</source>
        <translation>, nera</translation>
    </message>
    <message>
        <source>, blanc</source>
        <translation>, bianca</translation>
    </message>
    <message>
        <source>, vide</source>
        <translation>, vuota</translation>
    </message>
    <message>
        <source>, jouable</source>
        <translation>, giocabile</translation>
    </message>
    <message>
        <source>Tavilo Tavilo / Jeu de Réversi</source>
        <comment>Form1.Caption</comment>
        <translation>Tavilo Tavilo / Gioco di Reversi</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.Hint</comment>
        <translation>Passare</translation>
    </message>
    <message>
        <source>Passer son tour</source>
        <comment>Form1.Panel1.SBt_passer.Hint</comment>
        <translation>Passare</translation>
    </message>
    <message>
        <source>Montrer les cases jouables</source>
        <comment>Form1.Panel1.SpeedButton2.Hint</comment>
        <translation>Mostra le mosse possibili</translation>
    </message>
    <message>
        <source>Reculer</source>
        <comment>Form1.Panel1.SpeedButton3.Hint</comment>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Avancer</source>
        <comment>Form1.Panel1.SpeedButton4.Hint</comment>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Début de partie</source>
        <comment>Form1.Panel1.SpeedButton9.Hint</comment>
        <translation>Inizio della partita</translation>
    </message>
    <message>
        <source>Fin de partie</source>
        <comment>Form1.Panel1.SpeedButton10.Hint</comment>
        <translation>Fine della partita</translation>
    </message>
    <message>
        <source>v1.2 par Paul Ridet</source>
        <comment>Form1.Panel2.Label5.Caption</comment>
        <translation>v1.2 di Paul Ridet</translation>
    </message>
    <message>
        <source>Pour mes filles ...</source>
        <comment>Form1.Panel2.Label2.Caption</comment>
        <translation>Per le mie figlie</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <comment>Form1.MainMenu1.Fichier1.Caption</comment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Nouvelle partie</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.Caption</comment>
        <translation>Nuova partita</translation>
    </message>
    <message>
        <source>avec les Noirs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesNoirs1.Caption</comment>
        <translation>con il Nero</translation>
    </message>
    <message>
        <source>avec les Blancs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesBlancs1.Caption</comment>
        <translation>con il Bianco</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <comment>Form1.MainMenu1.Fichier1.Quitter1.Caption</comment>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <comment>Form1.MainMenu1.Niveau1.Caption</comment>
        <translation>&amp;Livello</translation>
    </message>
    <message>
        <source>&amp;1 Facile (1 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Facile1sec1.Caption</comment>
        <translation>&amp;1 Facile (1 sec/mossa)</translation>
    </message>
    <message>
        <source>&amp;2 Débutant (2 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Dbutant1.Caption</comment>
        <translation>&amp;2 Principiante (2 sec/mossa)</translation>
    </message>
    <message>
        <source>&amp;3 Moyen (5 sec/ coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Moyen2seccoup1.Caption</comment>
        <translation>&amp;3 Medio (5 sec/mossa)</translation>
    </message>
    <message>
        <source>&amp;4 costaud (10 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.fort1.Caption</comment>
        <translation>&amp;4 Forte (10 sec/mossa)</translation>
    </message>
</context>
</TS>
