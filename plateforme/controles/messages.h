// Messages postés, boîtes de message et ouverture d'adresses : les services
// système qui passent par une fenêtre.
#pragma once

#include "systeme.h"

class TWinControl;

namespace plateforme {
using HWND = ::TWinControl *; // « fenêtre » : un contrôle fenêtré
using HINSTANCE = std::intptr_t;

constexpr UINT WM_USER = 0x0400;
} // namespace plateforme

// Message tel que le voit le crochet OnMessage de l'application.
struct TMsg {
    plateforme::HWND hwnd = nullptr;
    plateforme::UINT message = 0;
    plateforme::WPARAM wParam = 0;
    plateforme::LPARAM lParam = 0;
    plateforme::DWORD time = 0;
    TPoint pt;
};

// Message tel que le reçoit TWinControl::WndProc.
struct TMessage {
    plateforme::UINT Msg = 0;
    plateforme::WPARAM WParam = 0;
    plateforme::LPARAM LParam = 0;
};

namespace plateforme {
// Pas de MSG : sous Windows, les en-têtes de Qt nomment le leur (global), et
// vcl.h, qui met la couche en vue, les précède souvent. Le message est TMsg.

// Poste un message dans la file : il passe par Application->OnMessage puis,
// s'il n'est pas traité, arrive au WndProc du contrôle visé (nullptr : message
// de l'application, vu du seul crochet). Rend 0 si le contrôle n'a pas de fenêtre.
BOOL PostMessage(HWND fenetre, UINT message, WPARAM wParam, LPARAM lParam);

constexpr int SW_SHOWNORMAL = 1;
// Sous Windows, ShellExecuteW du système ; ailleurs, « open » d'une adresse
// par l'ouvreur du bureau (QDesktopServices). Rend une valeur > 32 en cas de
// succès, comme sous Windows.
HINSTANCE ShellExecuteA(HWND fenetre, LPCSTR verbe, LPCSTR fichier, LPCSTR parametres,
                        LPCSTR dossier, int affichage);
} // namespace plateforme

// Met une action dans la file des messages, après ce qui y attend, comme un
// message posté ; pendant TravailAPart, elle attend avec les entrées du
// joueur (la couche y passe les actions des lecteurs d'écran).
void PosteAction(std::function<void()> action);

// Boîte modale avec OK, titrée du titre de l'application.
void ShowMessage(const AnsiString &texte);

// Remplacements pour les tests : tant qu'un crochet est posé, il reçoit
// l'appel à la place de la boîte ou de l'ouverture réelle. Chaque fonction
// rend le crochet précédent ; un crochet vide rétablit le comportement réel.
enum class TSorteBoite { Information, Erreur };
using TCrochetBoite =
    std::function<void(TSorteBoite sorte, const AnsiString &titre, const AnsiString &texte)>;
using TCrochetOuverture = std::function<bool(const AnsiString &verbe, const AnsiString &fichier)>;
TCrochetBoite DefinitCrochetBoite(TCrochetBoite crochet);
TCrochetOuverture DefinitCrochetOuverture(TCrochetOuverture crochet);
