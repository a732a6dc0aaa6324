// Légendes et bulles d'une description traduites à la lecture, par les
// traducteurs installés dans l'application ; TextesATraduire en donne la même
// liste, sans rien créer.
#include <QCoreApplication>
#include <QTranslator>

#include "outils.h"

namespace {

// Traducteur d'essai : note chaque demande et rend « <texte> » pour le
// contexte TFormeLangue.
class TraducteurEssai : public QTranslator {
  public:
    // Mutable because translate is const and still has to record each request.
    mutable std::vector<std::string> demandes;
    // A QTranslator with no file loaded calls itself empty, and installTranslator would then
    // report a failure.
    bool isEmpty() const override { return false; }
    // A null string means "no translation here", so Qt moves on to the next translator or the
    // source text. Requests from other contexts are thus neither answered nor noted.
    QString translate(const char *contexte, const char *source, const char *precision,
                      int) const override {
        if (std::string(contexte) != "TFormeLangue") return {};
        demandes.push_back(std::string(source) + " | " + (precision ? precision : ""));
        return "<" + QString::fromUtf8(source) + ">";
    }
};

// Covers the cases that matter: a doubled quote, the same Hint in two places, an empty Caption and
// one without letters. The context comes from the class named in this text, TFormeLangue, even
// though the tests read it into a FormeEssai.
const char *const kDescription = "object Form1: TFormeLangue\n"
                                 "  Caption = 'Jeu de ''Réversi'''\n"
                                 "  Menu = MainMenu1\n"
                                 "  object Panel1: TPanel\n"
                                 "    Hint = 'Passer son tour'\n"
                                 "    Caption = ''\n"
                                 "    object Label1: TLabel\n"
                                 "      Caption = '02'\n"
                                 "    end\n"
                                 "    object SBt: TSpeedButton\n"
                                 "      Hint = 'Passer son tour'\n"
                                 "    end\n"
                                 "  end\n"
                                 "  object MainMenu1: TMainMenu\n"
                                 "    object Fichier1: TMenuItem\n"
                                 "      Caption = '&Fichier'\n"
                                 "      object Quitter1: TMenuItem\n"
                                 "        Caption = '&Quitter'\n"
                                 "      end\n"
                                 "    end\n"
                                 "  end\n"
                                 "end\n";

class Traduction : public TestPlateforme {};

} // namespace

TEST_F(Traduction, LegendesEtBullesTraduitesALaLecture) {
    // In the order of the text, each with its path of names from the root, which tells the two
    // identical hints apart. '02' and the empty Caption are absent because they must not be
    // requested.
    const std::vector<std::string> attendus = {
        "Jeu de 'Réversi' | Form1.Caption",
        "Passer son tour | Form1.Panel1.Hint",
        "Passer son tour | Form1.Panel1.SBt.Hint",
        "&Fichier | Form1.MainMenu1.Fichier1.Caption",
        "&Quitter | Form1.MainMenu1.Fichier1.Quitter1.Caption",
    };
    // Sans traducteur : le texte de la description, tel quel.
    auto *brute = new FormeEssai(Application, kDescription);
    EXPECT_EQ(brute->Caption(), "Jeu de 'Réversi'");
    EXPECT_EQ(brute->Quitter1->Caption(), "&Quitter");
    brute->Free();

    TraducteurEssai t;
    // The translator lives on the stack and Qt does not take ownership, so it has to be removed
    // before it goes out of scope.
    QCoreApplication::installTranslator(&t);
    auto *f = new FormeEssai(Application, kDescription);
    // Removed right after the reading: the checks below thus see texts stored in the components,
    // not translated on demand.
    QCoreApplication::removeTranslator(&t);
    EXPECT_EQ(t.demandes, attendus);
    EXPECT_EQ(f->Caption(), "<Jeu de 'Réversi'>");
    EXPECT_EQ(f->Panel1->Hint(), "<Passer son tour>");
    EXPECT_EQ(f->SBt->Hint(), "<Passer son tour>");
    EXPECT_EQ(f->Fichier1->Caption(), "<&Fichier>");
    EXPECT_EQ(f->Quitter1->Caption(), "<&Quitter>");
    EXPECT_EQ(f->Label1->Caption(), "02") << "un texte sans lettre n'est pas traduit";
    EXPECT_EQ(f->Panel1->Caption(), "");
    f->Free();

    // La liste donnée à lupdate est celle que la lecture demande.
    std::vector<std::string> liste;
    // Runs with no translator installed and must still find the same texts, in the same order and
    // with the same paths.
    for (const TTexteDescription &d : TextesATraduire(kDescription)) {
        EXPECT_EQ(d.contexte, "TFormeLangue");
        liste.push_back(d.texte + " | " + d.precision);
    }
    EXPECT_EQ(liste, attendus);
    // A faulty description is refused here too, not turned into a partial list.
    EXPECT_THROW(TextesATraduire("object F: TForm\n  Caption = 'x\nend\n"), Exception);
}
