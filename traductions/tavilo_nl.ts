<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="fr">
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Utilisation : tavilo [OPTION]…
Jeu de Réversi (Othello) contre l&apos;ordinateur, dans une fenêtre de bureau.

  -h, --help     affiche cette aide et s&apos;arrête
  -v, --version  affiche la version et s&apos;arrête

Les options de Qt (-platform, -style, -reverse…) sont aussi acceptées.
</source>
        <translation>Gebruik: tavilo [OPTIE]…
Reversi (Othello) tegen de computer, in een venster op het bureaublad.

  -h, --help     deze hulptekst tonen en stoppen
  -v, --version  versie-informatie tonen en stoppen

De opties van Qt (-platform, -style, -reverse…) worden ook aanvaard.
</translation>
    </message>
    <message>
        <source>Licence GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
</source>
        <translation>Licentie GPL versie 3 of later &lt;https://gnu.org/licenses/gpl.html&gt;.
</translation>
    </message>
    <message>
        <source>tavilo : l&apos;option « %1 » attend une valeur (voir tavilo --help)
</source>
        <translation>tavilo: optie &apos;%1&apos; verwacht een waarde (zie tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : option inconnue « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: onbekende optie &apos;%1&apos; (zie tavilo --help)
</translation>
    </message>
    <message>
        <source>tavilo : argument inattendu « %1 » (voir tavilo --help)
</source>
        <translation>tavilo: onverwacht argument &apos;%1&apos; (zie tavilo --help)
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Vous ne pouvez pas passer</source>
        <translation>U kunt niet passen</translation>
    </message>
    <message>
        <source>Damier</source>
        <translation>Speelbord</translation>
    </message>
    <message>
        <source>Pions noirs</source>
        <translation>Zwarte schijven</translation>
    </message>
    <message>
        <source>Pions blancs</source>
        <translation>Witte schijven</translation>
    </message>
    <message>
        <source>Ligne de jeu de l&apos;ordinateur</source>
        <translation>Variant van de computer</translation>
    </message>
    <message>
        <source>, noir</source>
        <translation>, zwart</translation>
    </message>
    <message>
        <source>, blanc</source>
        <translation>, wit</translation>
    </message>
    <message>
        <source>, vide</source>
        <translation>, leeg</translation>
    </message>
    <message>
        <source>, jouable</source>
        <translation>, speelbaar</translation>
    </message>
    <message>
        <source>Tavilo Tavilo / Jeu de Réversi</source>
        <comment>Form1.Caption</comment>
        <translation>Tavilo Tavilo / Reversi-spel</translation>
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
        <translation>Mogelijke zetten tonen</translation>
    </message>
    <message>
        <source>Reculer</source>
        <comment>Form1.Panel1.SpeedButton3.Hint</comment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Avancer</source>
        <comment>Form1.Panel1.SpeedButton4.Hint</comment>
        <translation>Vooruit</translation>
    </message>
    <message>
        <source>Début de partie</source>
        <comment>Form1.Panel1.SpeedButton9.Hint</comment>
        <translation>Begin van de partij</translation>
    </message>
    <message>
        <source>Fin de partie</source>
        <comment>Form1.Panel1.SpeedButton10.Hint</comment>
        <translation>Einde van de partij</translation>
    </message>
    <message>
        <source>v1.2 par Paul Ridet</source>
        <comment>Form1.Panel2.Label5.Caption</comment>
        <translation>v1.2 door Paul Ridet</translation>
    </message>
    <message>
        <source>Pour mes filles ...</source>
        <comment>Form1.Panel2.Label2.Caption</comment>
        <translation>Voor mijn meisjes</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <comment>Form1.MainMenu1.Fichier1.Caption</comment>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>Nouvelle partie</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.Caption</comment>
        <translation>Nieuwe partij</translation>
    </message>
    <message>
        <source>avec les Noirs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesNoirs1.Caption</comment>
        <translation>met Zwart</translation>
    </message>
    <message>
        <source>avec les Blancs</source>
        <comment>Form1.MainMenu1.Fichier1.Nouvellepartie1.aveclesBlancs1.Caption</comment>
        <translation>met Wit</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <comment>Form1.MainMenu1.Fichier1.Quitter1.Caption</comment>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <comment>Form1.MainMenu1.Niveau1.Caption</comment>
        <translation>&amp;Niveau</translation>
    </message>
    <message>
        <source>&amp;1 Facile (1 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Facile1sec1.Caption</comment>
        <translation>&amp;1 Makkelijk (1 sec/zet)</translation>
    </message>
    <message>
        <source>&amp;2 Débutant (2 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Dbutant1.Caption</comment>
        <translation>&amp;2 Beginner (2 sec/zet)</translation>
    </message>
    <message>
        <source>&amp;3 Moyen (5 sec/ coup)</source>
        <comment>Form1.MainMenu1.Niveau1.Moyen2seccoup1.Caption</comment>
        <translation>&amp;3 Gemiddeld (5 sec/zet)</translation>
    </message>
    <message>
        <source>&amp;4 costaud (10 sec/coup)</source>
        <comment>Form1.MainMenu1.Niveau1.fort1.Caption</comment>
        <translation>&amp;4 Sterk (10 sec/zet)</translation>
    </message>
</context>
</TS>
