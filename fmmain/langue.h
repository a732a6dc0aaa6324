// Langue du jeu : choisie comme gettext la choisit, puis installée (les
// textes du jeu et ceux de Qt). Le français est la langue des textes source.
#pragma once

#include <QString>
#include <QStringList>

// Variables de l'environnement qui décident de la langue (vides si absentes).
struct TEnvironnementLangue {
    QString lcAll, lcMessages, lang, language;
};

// Langue parmi celles que le jeu parle (codes « fr », « de »…, le français
// compris) : la locale est LC_ALL, sinon LC_MESSAGES, sinon LANG ; C, POSIX
// ou rien donnent le français, sans regarder LANGUAGE ; sinon la liste de
// LANGUAGE puis la locale, chacune réduite à sa langue (de_CH → de) ; aucune
// parlée → l'anglais.
QString ChoisitLangue(const TEnvironnementLangue &env, const QStringList &parlees);
// Première langue parlée d'une liste de préférences (« de-CH », « ja »…), ou
// l'anglais : la langue d'affichage de Windows.
QString ChoisitLangueDansListe(const QStringList &preferences, const QStringList &parlees);

// Langues que le jeu parle : le français et chaque traduction embarquée.
QStringList LanguesParlees();
// La langue de cet environnement (Windows : la langue d'affichage).
QString LangueDuSysteme();
// Installe dans l'application les traductions du jeu et de Qt pour cette
// langue, à la place des précédentes ; le français n'a que celles de Qt.
void InstalleTraductions(const QString &langue);
// Texte du jeu dans la langue donnée, sans rien installer (avant que
// l'application n'existe : l'aide de la ligne de commande).
QString TraduitPour(const QString &langue, const char *contexte, const char *texte);
