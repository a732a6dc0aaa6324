// Chemins des images embarquées dans le programme (ressource Qt « images_tavilo »).
#pragma once

#include <QIcon>

namespace ressources_tavilo {

// Cases du damier, 46 × 46.
inline constexpr char IMG_VIDE[] = ":/images/img_vide.png";
inline constexpr char IMG_PB[] = ":/images/img_pb.png";
inline constexpr char IMG_PN[] = ":/images/img_pn.png";

// Panneau du haut : logo (fond gris clair 230,230,230) et pions des compteurs
// (fond 224,223,227) ; le fond est la couleur du pixel en bas à gauche.
inline constexpr char LOGO[] = ":/images/logo.png";
inline constexpr char DISQUE_NOIR[] = ":/images/disque_noir.png";
inline constexpr char DISQUE_BLANC[] = ":/images/disque_blanc.png";

// Glyphes des boutons, fond olive (128,128,0) au pixel en bas à gauche.
// Les deux premiers portent deux images de 16 × 16 : normale puis désactivée.
inline constexpr char GLYPHE_PASSER[] = ":/images/glyphe_passer.png";
inline constexpr char GLYPHE_JOUABLES[] = ":/images/glyphe_jouables.png";
inline constexpr char GLYPHE_DEBUT[] = ":/images/glyphe_debut.png";
inline constexpr char GLYPHE_RECULER[] = ":/images/glyphe_reculer.png";
inline constexpr char GLYPHE_AVANCER[] = ":/images/glyphe_avancer.png";
inline constexpr char GLYPHE_FIN[] = ":/images/glyphe_fin.png";

// Icône de la fenêtre, 32 × 32.
inline constexpr char ICONE[] = ":/images/icone.png";

// L'icône du programme en toutes ses tailles (16 à 256), pour que la barre des
// tâches et le sélecteur de fenêtres n'aient pas à agrandir celle de 32 × 32.
QIcon icone_programme();

} // namespace ressources_tavilo
