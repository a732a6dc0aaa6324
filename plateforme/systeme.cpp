// Provisoire : l'implémentation arrive ; ce fichier vérifie que les en-têtes compilent.
#include "vcl.h"
