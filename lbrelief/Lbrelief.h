// Unité Lbrelief : TLabelRelief, une ligne de texte dessinée en relief ou en
// creux (un pixel de reflet et un pixel d'ombre autour des lettres), sur un
// fond transparent, par un contrôle sans fenêtre.
#pragma once

#include <cstdint>

#include "vcl.h"

// Tient sur un octet, comme dans les descriptions d'origine.
enum EnumRelief : std::uint8_t {
    relief = 0, // en relief : reflet en haut à gauche, ombre en bas à droite
    creux = 1,  // en creux : ombre en haut à gauche et à droite, reflet en bas à droite
};

// Noms des valeurs de EnumRelief dans les descriptions de formes.
extern const TNomsValeurs NomsRelief;

class TLabelRelief : public TGraphicControl {
  public:
    explicit TLabelRelief(TComponent *AOwner);
    ~TLabelRelief() override;
    static TClass Classe();
    TClass ClassType() const override { return Classe(); }

    // Lecture des propriétés publiées (prtexte, prfonte, prrelief,
    // prcolor_haut, prcolor_bas) : les champs tels quels.
    const AnsiString &prtexte() const { return ftexte; }
    TFont *prfonte() { return get_fonte(); }
    EnumRelief prrelief() const { return frelief; }
    TColor prcolor_haut() const { return fcolor_haut; }
    TColor prcolor_bas() const { return fcolor_bas; }

    // Les modificateurs redessinent à chaque appel, même sans changement ;
    // seul set_enfonce compare d'abord.
    void set_texte(const AnsiString texte);
    AnsiString get_texte() const;
    void set_enfonce(EnumRelief style);
    EnumRelief get_enfonce() const;
    // Copie tous les attributs de fonte dans la police du canevas ; l'objet
    // passé reste à l'appelant.
    void set_fonte(TFont *fonte);
    // La police du canevas elle-même : la modifier ne redessine pas.
    TFont *get_fonte();
    void set_prcolor_haut(TColor couleur);
    void set_prcolor_bas(TColor couleur);

    void Paint() override;

  private:
    AnsiString ftexte;
    EnumRelief frelief = relief;
    TColor fcolor_haut = clBlack;
    TColor fcolor_bas = clBlack;
};

namespace Lbrelief {
// Inscrit TLabelRelief sur la page « PR » de la palette ; le programme lui-même
// ne l'appelle pas.
void Register();
} // namespace Lbrelief
