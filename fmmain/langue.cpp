/*
 * Reduces locale settings to one language code the game has a catalogue for, and loads the texts
 * of that language. LangueDuSysteme gathers the user's preferences and the list from
 * LanguesParlees, then lets the choosing functions return the first match. The resulting code
 * doubles as the suffix of the catalogue file names. InstalleTraductions keeps its translators in
 * static pointers shared between calls, whereas TraduitPour works with a local one and leaves the
 * application untouched.
 */
#include "langue.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

const QString kSource = QStringLiteral("fr");
const QString kRepli = QStringLiteral("en");
const QString kDossier = QStringLiteral(":/traductions");

// « de_CH.UTF-8@euro », « de-CH » → « de ».
QString LangueDe(const QString &locale) {
    qsizetype fin = locale.size();
    // Keeps the smallest index found, so the order of the separators does not matter: in «
    // de_CH.UTF-8@euro », '_' at 2 wins over '.' at 5 and '-' at 9.
    for (QChar c : {QChar('_'), QChar('-'), QChar('.'), QChar('@')}) {
        const qsizetype i = locale.indexOf(c);
        if (i >= 0 && i < fin) fin = i;
    }
    return locale.left(fin).toLower();
}

} // namespace

QString ChoisitLangue(const TEnvironnementLangue &env, const QStringList &parlees) {
    QString locale = env.lcAll;
    if (locale.isEmpty()) locale = env.lcMessages;
    if (locale.isEmpty()) locale = env.lang;
    const QString langue = LangueDe(locale);
    if (langue.isEmpty() || langue == QLatin1String("c") || langue == QLatin1String("posix"))
        return kSource;
    // The locale goes last, as a fallback: LANGUAGE « ja:de_CH » with LANG « es_ES » tries ja, de,
    // then es.
    QStringList preferences = env.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    preferences << locale;
    return ChoisitLangueDansListe(preferences, parlees);
}

QString ChoisitLangueDansListe(const QStringList &preferences, const QStringList &parlees) {
    for (const QString &p : preferences) {
        const QString langue = LangueDe(p);
        if (parlees.contains(langue)) return langue;
    }
    return kRepli;
}

QStringList LanguesParlees() {
    QStringList langues{kSource};
    // Cuts the 7 characters of the prefix and the 3 of the suffix: « tavilo_de.qm » has 12, which
    // leaves 2, « de ».
    for (const QString &qm : QDir(kDossier).entryList({QStringLiteral("tavilo_*.qm")}))
        langues << qm.mid(7, qm.size() - 7 - 3);
    return langues;
}

QString LangueDuSysteme() {
#ifdef _WIN32
    return ChoisitLangueDansListe(QLocale::system().uiLanguages(), LanguesParlees());
#else
    auto variable = [](const char *nom) { return qEnvironmentVariable(nom); };
    return ChoisitLangue(
        {variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"), variable("LANGUAGE")},
        LanguesParlees());
#endif
}

void InstalleTraductions(const QString &langue) {
    static std::unique_ptr<QTranslator> jeu, qt;
    // The previous translators go first, whatever the new language: a switch back to French must
    // leave no game translator installed.
    for (auto *t : {&jeu, &qt})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    if (langue != kSource) {
        jeu = std::make_unique<QTranslator>();
        if (jeu->load(QStringLiteral("tavilo_") + langue, kDossier))
            QCoreApplication::installTranslator(jeu.get());
    }
    // Qt pour Windows n'a pas ses traductions : elles sont livrées à côté du
    // programme, dans translations/.
#ifdef _WIN32
    const QString dossierQt =
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    const QString dossierQt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + langue, dossierQt))
        QCoreApplication::installTranslator(qt.get());
}

QString TraduitPour(const QString &langue, const char *contexte, const char *texte) {
    QTranslator t;
    // A catalogue that does not load, or has no entry for the text, falls through to the source
    // text, so the caller gets French rather than an empty string.
    if (langue != kSource && t.load(QStringLiteral("tavilo_") + langue, kDossier)) {
        const QString traduit = t.translate(contexte, texte);
        if (!traduit.isEmpty()) return traduit;
    }
    return QString::fromUtf8(texte);
}
