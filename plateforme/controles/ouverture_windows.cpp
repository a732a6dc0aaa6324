#include "ouverture_windows.h"

#include <string>

#include <windows.h>

#include <shellapi.h>

namespace {
// UTF-8 vers UTF-16, la forme des fonctions « W » de Windows.
std::wstring Large(const char *texte) {
    if (!texte || !*texte) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, texte, -1, nullptr, 0);
    std::wstring large(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, texte, -1, large.data(), n);
    return large;
}
const wchar_t *OuNul(const std::wstring &s) {
    return s.empty() ? nullptr : s.c_str();
}
} // namespace

std::intptr_t ShellExecuteWindows(const char *verbe, const char *fichier, const char *parametres,
                                  const char *dossier, int affichage) {
    const std::wstring v = Large(verbe), f = Large(fichier), p = Large(parametres),
                       d = Large(dossier);
    HINSTANCE resultat = ShellExecuteW(nullptr, OuNul(v), OuNul(f), OuNul(p), OuNul(d), affichage);
    return reinterpret_cast<std::intptr_t>(resultat);
}
