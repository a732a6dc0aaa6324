// Couche plateforme de Tavilo : application, formes, composants, canevas,
// messages postés et quelques appels système, sur Qt 6 Widgets.
//
// ============================================================ Mode d'emploi
//
// Propriétés : accesseurs Nom() / SetNom(v) (Left(), SetCaption("…"),
// Font()->SetColor(clRed), Screen->SetCursor(crHourGlass)). Événements :
// champs std::function publics (OnClick, OnPaint, OnMouseDown…).
// Chaînes : std::string en UTF-8 (alias AnsiString).
//
// --- Déclarer une forme
//
//   class TForm1 : public TForm {
//   public:
//       TMainMenu* MainMenu1 = nullptr;          // un champ par composant,
//       TLabel* LblVariante = nullptr;           // même nom que dans la description
//       void Quitter1Click(TObject* Sender);     // gestionnaires
//       void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
//                          int X, int Y);
//       explicit TForm1(TComponent* Owner);
//   protected:
//       void DeclareChamps(TChampsForme& c) override {
//           VCL_COMPOSANT(c, MainMenu1);
//           VCL_COMPOSANT(c, LblVariante);
//           VCL_GESTIONNAIRE(c, TForm1, Quitter1Click);
//           VCL_GESTIONNAIRE(c, TForm1, FormMouseDown);
//       }
//   };
//
//   TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
//       ChargeDescription(":/TFORM1.txt");   // d'abord : crée et lie tout
//       ...                                   // puis la suite du constructeur
//   }
//
// La description se lit dans le corps du constructeur (et non dans celui de
// TForm) parce que les initialiseurs des champs de TForm1 s'exécutent après
// la base : ils effaceraient les pointeurs posés par la lecture.
//
// Création : Application->Initialize(); Application->CreateForm(&Form1);
// Application->Run();. CreateForm alloue la forme remplie de zéros, range
// l'adresse dans Form1 AVANT le constructeur, construit, puis lance OnCreate
// (une exception de OnCreate est montrée, la création continue). La première
// forme créée est la forme principale ; sa fermeture (Close, bouton de
// fermeture) termine Run. À la fin du programme, l'application libère ses
// formes (OnDestroy, puis les composants possédés).
//
// --- Format des descriptions
//
//   object Form1: TForm1
//     Caption = 'Jeu de Réversi'          // chaînes entre apostrophes ('' = ')
//     ClientWidth = 407
//     BorderStyle = bsToolWindow           // énumérations par leur nom
//     Color = clBtnFace                    // couleur par nom ou nombre ($00BBGGRR)
//     Font.Height = -11                    // sous-propriétés pointées
//     Font.Style = [fsBold, fsItalic]      // ensembles
//     Menu = MainMenu1                     // références : résolues en fin de lecture
//     OnPaint = FormPaint                  // événements : nom du gestionnaire
//     object Panel1: TPanel                // enfants imbriqués : propriétaire =
//       Align = alTop                      // la forme, parent = l'objet englobant
//       object Image1: TImage
//         Picture = ':/images/logo.png'    // images : chemin de ressource Qt
//       end
//     end
//     object MainMenu1: TMainMenu
//       object Fichier1: TMenuItem         // éléments de menu imbriqués
//         Caption = '&Fichier'
//       end
//     end
//   end
//
// Une ligne vide ou commençant par // est ignorée. Classe, propriété, valeur
// ou gestionnaire inconnus lèvent Exception (avec le numéro de ligne). Un
// objet sans champ de même nom est créé et nommé (FindComponent le trouve).
// EcritDescription refait ce texte en omettant les valeurs par défaut.
//
// --- Classes et propriétés publiées
//
// Chaque classe a une métaclasse (T::Classe(), ClassType(), ClassName()) avec
// sa fabrique et sa table de propriétés publiées : voir DeclareClasse et
// TPublication dans flux.h. Une classe dérivée publie les propriétés
// protégées de ses ancêtres par p.Herite("OnClick"). RegisterComponents(
// "PR", {TLabelRelief::Classe()}) inscrit une classe sur une page de palette
// et la rend créable par son nom (CreeComposant, descriptions).
//
// --- Messages, crochet, traitement
//
// PostMessage(Handle(), WM_USER + n, wp, lp) met un message dans la file de
// Qt. Quand la boucle le sort, Application->OnMessage(msg, handled) le voit
// d'abord ; handled = true le consomme, sinon il va au WndProc(TMessage&) du
// contrôle visé. ProcessMessages traite ce qui attend, y compris d'autres
// messages postés (réentrant). Une exception qui sort du crochet arrête la
// boucle de Run (ou sort de ProcessMessages) et remonte à l'appelant ; une
// exception qui sort d'un gestionnaire d'événement est montrée dans une
// boîte d'erreur et ne va pas plus loin.
//
// --- Dessin
//
// Le canevas d'une forme dessine sur une image persistante de la zone cliente
// (au rapport de pixels de l'écran). Hors peinture, chaque dessin atteint
// l'écran aussitôt ; pendant OnPaint, à la fin de la peinture. Un exposé
// remplit la zone de Color, lance OnPaint puis peint les contrôles graphiques
// (étiquettes, images, boutons) dans l'ordre de création. Refresh() redessine
// tout de suite. Surface()/PixelSurface() lisent l'image (tests).
//
// --- Tests
//
// QT_QPA_PLATFORM=offscreen ; DefinitCrochetBoite et DefinitCrochetOuverture
// remplacent ShowMessage/ShowException et ShellExecuteA par un enregistrement,
// DefinitCrochetHorloge remplace le temps de GetTickCount et Sleep.
#pragma once

// Objets et flux (Qt Core) ← graphiques (Qt Gui) ← contrôles, formes et
// application (Qt Widgets) : chaque couche ne voit que celles du dessous.
#include "classe.h"    // objets/
#include "composant.h" // objets/
#include "controle.h"  // controles/
#include "controles.h" // controles/
#include "flux.h"      // objets/
#include "forme.h"     // controles/
#include "graphique.h" // graphique/
#include "menu.h"      // controles/
#include "messages.h"  // controles/
#include "systeme.h"   // objets/

// Les noms de Win32 de la couche (HWND, DWORD, PostMessage, GetTickCount…)
// vivent dans son espace de noms ; le code de la fenêtre les écrit tels quels.
using namespace plateforme;
