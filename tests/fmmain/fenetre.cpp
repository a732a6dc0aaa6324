#include "fenetre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {
// Comme le programme : formes, application et QApplication libérées avant la
// sortie de main, pas par un gestionnaire de sortie.
class LiberationEssai : public ::testing::Environment {
  public:
    void TearDown() override { LibereApplication(); }
};
[[maybe_unused]] ::testing::Environment *const gLiberation =
    ::testing::AddGlobalTestEnvironment(new LiberationEssai);
} // namespace

namespace fenetre {

TForm1 *Cree() {
    Application->Initialize();
    Application->CreateForm(&Form1);
    return Form1;
}

void Montre() {
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1->Fenetre(), 5000))
        ADD_FAILURE() << "la fenêtre n'a pas été exposée";
    if (!AttendPremierDessin()) ADD_FAILURE() << "premier dessin non vu en 5 s";
    Traite();
}

bool AttendPremierDessin() {
    // Le premier dessin remplace les légendes « 02 » des compteurs.
    QElapsedTimer t;
    t.start();
    while (Form1->LblNoir->Caption() == "02") {
        if (t.elapsed() >= 5000) return false;
        Application->ProcessMessages();
        QTest::qWait(5);
    }
    return true;
}

void Libere() {
    if (!Form1) return;
    Form1->Free();
    Form1 = nullptr;
}

void Traite() {
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

// Événements construits ici plutôt que par QTest : le périphérique de
// pointage de QTest ne survit pas à la sortie du programme (tests de fermeture).
void Clique(TWinControl *ou, int x, int y, Qt::MouseButton bouton, Qt::KeyboardModifiers touches) {
    QWidget *w = ou->Widget();
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent appui(QEvent::MouseButtonPress, local, global, bouton, bouton, touches);
    QCoreApplication::sendEvent(w, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, local, global, bouton, Qt::NoButton, touches);
    QCoreApplication::sendEvent(w, &relache);
}

void CliqueControle(TControl *c) {
    Clique(c->Parent(), c->Left() + c->Width() / 2, c->Top() + c->Height() / 2);
}

void CliqueCase(int c, int r) {
    Clique(Form1, ORIGINE_X + COTE_CASE * c + COTE_CASE / 2,
           ORIGINE_Y + COTE_CASE * r + COTE_CASE / 2);
}

void PosePosition(const std::string &texte, uint8_t couleurJoueur) {
    TMoteur &m = Form1->moteur;
    uint8_t trait = 0;
    const std::string erreur = m.pose_position(texte, couleurJoueur == NOIR ? 'X' : 'O', &trait);
    ASSERT_EQ(erreur, "");
    m.couleur_joueur = couleurJoueur;
    m.couleur_ordi = static_cast<uint8_t>(3 - couleurJoueur);
    m.tour_joueur = 1;
    m.partie_finie = 0;
    m.dernier_coup_joueur = 0;
    m.dernier_coup_ordi = 0;
    Form1->AfficheTerrain();
}

int Case(const char *nom) {
    return 10 + 9 * (nom[1] - '1') + (nom[0] - 'A');
}

QImage Surface() {
    QImage s = Form1->Surface();
    if (s.devicePixelRatio() != 1.0) s = s.scaled(Form1->ClientWidth(), Form1->ClientHeight());
    return s.convertToFormat(QImage::Format_RGB32);
}

QColor Pixel(int x, int y) {
    return Form1->PixelSurface(x, y);
}

bool CaseMontre(int c, int r, const char *image) {
    const QImage attendue =
        QImage(QString::fromLatin1(image)).convertToFormat(QImage::Format_RGB32);
    if (attendue.width() != COTE_CASE || attendue.height() != COTE_CASE) return false;
    const QImage vue =
        Surface().copy(ORIGINE_X + COTE_CASE * c, ORIGINE_Y + COTE_CASE * r, COTE_CASE, COTE_CASE);
    return vue == attendue;
}

bool PointRouge(int c, int r) {
    const QColor p = Pixel(ORIGINE_X + DECALAGE_POINT + COTE_CASE * c + 2,
                           ORIGINE_Y + DECALAGE_POINT + COTE_CASE * r + 2);
    return p.red() > 200 && p.green() < 60 && p.blue() < 60;
}

int PixelsSombres(const QRect &zone) {
    const QImage s = Surface();
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(s.pixel(x, y)) < 100) ++n;
    return n;
}

Enregistreur::Enregistreur() {
    ancienneBoite_ = DefinitCrochetBoite(
        [this](TSorteBoite sorte, const AnsiString &titre, const AnsiString &texte) {
            boites.push_back({sorte, titre, texte});
            if (pendantBoite) pendantBoite();
        });
    ancienneOuverture_ =
        DefinitCrochetOuverture([this](const AnsiString &verbe, const AnsiString &fichier) {
            ouvertures.push_back({verbe, fichier});
            return true;
        });
}

Enregistreur::~Enregistreur() {
    DefinitCrochetBoite(ancienneBoite_);
    DefinitCrochetOuverture(ancienneOuverture_);
}

Espion::Espion() : fenetre_(Form1) {
    Form1->moteur.affichage = this;
}

Espion::~Espion() {
    if (Form1 && Form1->moteur.affichage == this) Form1->moteur.affichage = fenetre_;
}

void Espion::AnimeCoup(uint8_t ncase, uint8_t couleur) {
    ++nbAnimeCoup;
    casesAnimees.push_back(ncase);
    if (avantAnime) avantAnime();
    fenetre_->AnimeCoup(ncase, couleur);
}

void Espion::AfficheTerrain() {
    ++nbAfficheTerrain;
    if (avantAffiche) avantAffiche();
    fenetre_->AfficheTerrain();
}

void Espion::MontreVariante(const char *texte) {
    ++nbVariantes;
    curseursVariante.push_back(Screen->Cursor());
    if (avantVariante) avantVariante(nbVariantes);
    fenetre_->MontreVariante(texte);
}

void Espion::TraiteMessages() {
    ++nbTraite;
    if (avantTraite) avantTraite(nbTraite);
    fenetre_->TraiteMessages();
}

void Espion::Itere(IterationRecherche &iteration) {
    fenetre_->Itere(iteration);
}

void EnFile(std::function<void()> action) {
    PosteAction(std::move(action));
}

} // namespace fenetre

void FenetreTest::SetUp() {
    f = fenetre::Cree();
    ASSERT_NE(f, nullptr);
    fenetre::Montre();
}

void FenetreTest::TearDown() {
    fenetre::Traite();
    fenetre::Libere();
}

namespace positions {
// clang-format off
const char* const JOUEUR_BLOQUE =
    "XOOOOOX-" "XOOOOOXX" "XOOOOOXX" "XOXOOOXX" "-XOOXOXX" "XXOOOXXX" "OXXXXX--" "OOOOOOOO";
const char* const ORDI_BLOQUE_APRES_F1 =
    "XXXXO-OX" "XXO-XOOX" "XXOOOXXX" "XXOXOXXX" "XXXXXOOX" "OOXXOOOX" "OOOOOOOX" "X-OOO-OX";
const char* const PLEIN_APRES_B8 =
    "XOOOOOOO" "XOOXOXXO" "XOXOXOXO" "XOXOOXXO" "XOXXOXXO" "XOXXXOXO" "XOOOOXXO" "X-OOOOXO";
const char* const PLEIN_APRES_A3_F8 =
    "OOOOOOOO" "XXXOOOOO" "-XOXOOOO" "OOXOOXOO" "OXOXXXXO" "OXOXXOXO" "OOXOOXXO" "OXXXX-XO";
const char* const PERSONNE_NE_JOUE =
    "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXXXXXX" "XXXX----";
const char* const COUPS_SUR_LES_BORDS =
    "--------" "---O----" "---X----" "-OX-----" "-----XO-" "----X---" "----O---" "--------";
// clang-format on
} // namespace positions
