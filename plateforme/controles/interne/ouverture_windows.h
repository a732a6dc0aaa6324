// Ouverture par le shell de Windows, isolée dans son propre fichier : windows.h
// fait de PostMessage, TRANSPARENT, OPAQUE, WM_USER, TextOut… des macros qui
// réécriraient les noms de la couche. Ce fichier n'inclut donc aucun en-tête
// de la couche, et ceux de la couche n'incluent jamais windows.h.
#pragma once

#include <cstdint>

// ShellExecuteW sur des chaînes UTF-8 (nullptr : paramètre absent) ; rend sa
// valeur (plus de 32 en cas de succès).
std::intptr_t ShellExecuteWindows(const char *verbe, const char *fichier, const char *parametres,
                                  const char *dossier, int affichage);
