#include "messages.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <utility>

#include "forme.h"
#include "interne.h"
#ifdef _WIN32
#include "ouverture_windows.h"
#endif

namespace {
TCrochetBoite &CrochetBoite() {
    static TCrochetBoite c;
    return c;
}
TCrochetOuverture &CrochetOuverture() {
    static TCrochetOuverture c;
    return c;
}
} // namespace

TCrochetBoite DefinitCrochetBoite(TCrochetBoite crochet) {
    return std::exchange(CrochetBoite(), std::move(crochet));
}

TCrochetOuverture DefinitCrochetOuverture(TCrochetOuverture crochet) {
    return std::exchange(CrochetOuverture(), std::move(crochet));
}

// Boîte modale commune à ShowMessage et ShowException.
void MontreBoite(TSorteBoite sorte, const AnsiString &texte) {
    const AnsiString titre = Application ? Application->Title() : AnsiString();
    if (TCrochetBoite crochet = CrochetBoite()) {
        crochet(sorte, titre, texte);
        return;
    }
    QMessageBox boite(sorte == TSorteBoite::Erreur ? QMessageBox::Critical : QMessageBox::NoIcon,
                      QString::fromStdString(titre), QString::fromStdString(texte),
                      QMessageBox::Ok);
    boite.exec();
}

void ShowMessage(const AnsiString &texte) {
    MontreBoite(TSorteBoite::Information, texte);
}

namespace plateforme {

HINSTANCE ShellExecuteA(HWND, LPCSTR verbe, LPCSTR fichier, [[maybe_unused]] LPCSTR parametres,
                        [[maybe_unused]] LPCSTR dossier, [[maybe_unused]] int affichage) {
    const AnsiString v = verbe ? verbe : "open";
    const AnsiString f = fichier ? fichier : "";
    // Comme sous Windows : plus de 32 en cas de succès, 2 (fichier introuvable) sinon.
    if (TCrochetOuverture crochet = CrochetOuverture()) return crochet(v, f) ? 42 : 2;
#ifdef _WIN32
    // Le navigateur par défaut, par le shell lui-même.
    return ShellExecuteWindows(verbe, fichier, parametres, dossier, affichage);
#else
    const bool ok = v == "open" && !f.empty() &&
                    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(f)));
    return ok ? 42 : 2;
#endif
}

} // namespace plateforme
