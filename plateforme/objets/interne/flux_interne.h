// Interne aux objets de la couche : ce que la lecture et l'écriture des
// descriptions (flux.cpp) demandent aux autres sources des objets, hors du
// chemin d'inclusion public.
#pragma once

#include "flux.h"

// Noms du format pour les couleurs nommées et les curseurs (tables de
// systeme.cpp) ; faux si le nom est inconnu.
bool CouleurDepuisNom(const AnsiString &nom, TColor &couleur);
AnsiString NomCurseur(TCursor curseur);
bool CurseurDepuisNom(const AnsiString &nom, TCursor &curseur);

// Ce que seule la lecture voit d'un composant et des champs d'une forme.
struct AccesFlux {
    static void MarqueChargement(TComponent *c, bool enCours) { c->MarqueChargement(enCours); }
    static void NoteGestionnaire(TComponent *c, const AnsiString &evenement,
                                 const AnsiString &gestionnaire) {
        c->NoteGestionnaire(evenement, gestionnaire);
    }
    static bool AffecteChamp(const TChampsForme &champs, const AnsiString &nom, TComponent *c) {
        return champs.AffecteChamp(nom, c);
    }
    static const std::any *ChercheGestionnaire(const TChampsForme &champs, const AnsiString &nom) {
        return champs.ChercheGestionnaire(nom);
    }
};
