// La règle du propriétaire et celle du parent : ce qui est possédé ou posé
// est libéré une fois, dans l'ordre, et les listes restent justes.
#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <string>
#include <vector>

#include "outils.h"

namespace {

std::vector<std::string> gJournal;

class Espion : public TComponent {
  public:
    explicit Espion(TComponent *owner, std::string nom) : TComponent(owner), nom_(std::move(nom)) {}
    ~Espion() override { gJournal.push_back(nom_); }

  private:
    std::string nom_;
};

class LabelEspion : public TLabel {
  public:
    explicit LabelEspion(TComponent *owner) : TLabel(owner) {}
    ~LabelEspion() override { gJournal.push_back("label"); }
};

class Composants : public TestPlateforme {
  protected:
    void SetUp() override {
        TestPlateforme::SetUp();
        gJournal.clear();
    }
};

TEST_F(Composants, LeProprietaireLibereCeQuIlPossedeDuDernierAuPremier) {
    auto *racine = new TComponent(nullptr);
    new Espion(racine, "a");
    auto *b = new Espion(racine, "b");
    new Espion(b, "b1");
    new Espion(racine, "c");
    EXPECT_EQ(racine->ComponentCount(), 3);
    delete racine;
    // Le destructeur de « b » commence avant que la base ne libère « b1 ».
    EXPECT_EQ(gJournal, (std::vector<std::string>{"c", "b", "b1", "a"}));
}

TEST_F(Composants, UnComposantLibereSeRetireDeSonProprietaire) {
    auto *racine = new TComponent(nullptr);
    auto *a = new Espion(racine, "a");
    a->SetName("A");
    auto *b = new Espion(racine, "b");
    b->SetName("B");
    EXPECT_EQ(racine->FindComponent("B"), b);
    delete b;
    EXPECT_EQ(racine->ComponentCount(), 1);
    EXPECT_EQ(racine->FindComponent("B"), nullptr);
    EXPECT_EQ(racine->Components(0), a);
    delete racine; // « b » n'est pas libéré deux fois
    EXPECT_EQ(gJournal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Composants, InsertComponentChangeDeProprietaire) {
    auto *p1 = new TComponent(nullptr);
    auto *p2 = new TComponent(nullptr);
    auto *e = new Espion(p1, "e");
    p2->InsertComponent(e);
    EXPECT_EQ(e->Owner(), p2);
    EXPECT_EQ(p1->ComponentCount(), 0);
    delete p1;
    EXPECT_TRUE(gJournal.empty());
    delete p2;
    EXPECT_EQ(gJournal, std::vector<std::string>{"e"});
}

// Un contrôle fenêtré libère les contrôles posés sur lui, même possédés par
// un autre, qui les oublie aussitôt.
TEST_F(Composants, LeParentLibereSesEnfants) {
    auto *forme = new TForm(Application);
    auto *panneau = new TPanel(forme);
    panneau->SetParent(forme);
    auto *label = new LabelEspion(forme);
    label->SetParent(panneau);
    const int avant = forme->ComponentCount();
    delete panneau;
    EXPECT_EQ(gJournal, std::vector<std::string>{"label"});
    EXPECT_EQ(forme->ComponentCount(), avant - 2);
    EXPECT_EQ(forme->ControlCount(), 0);
}

// OnDestroy s'exécute quand les composants de la forme existent encore.
TEST_F(Composants, OnDestroyPrecedeLaLiberationDesComposants) {
    auto *forme = new TForm(Application);
    auto *image = new TImage(forme); // sans parent, comme une image tampon
    image->SetName("Tampon");
    int vus = -1;
    forme->OnDestroy = [&](TObject *sender) {
        vus = static_cast<TForm *>(sender)->FindComponent("Tampon") ? 1 : 0;
    };
    forme->Free();
    EXPECT_EQ(vus, 1);
}

class FormeCree : public TForm {
  public:
    explicit FormeCree(TComponent *owner);
    bool refDejaPosee = false;
    int ordre = 0;
    int ordreCreate = 0;
};

FormeCree *gFormeCree = nullptr;

FormeCree::FormeCree(TComponent *owner) : TForm(owner) {
    refDejaPosee = gFormeCree == this;
    ordre = 1;
    OnCreate = [this](TObject *) { ordreCreate = ordre + 1; };
}

// CreateForm range l'adresse avant le constructeur, lance OnCreate après, et
// la première forme créée devient la forme principale.
TEST_F(Composants, CreateFormRangeLAdresseAvantLeConstructeur) {
    gFormeCree = nullptr;
    Application->CreateForm(&gFormeCree);
    ASSERT_NE(gFormeCree, nullptr);
    EXPECT_TRUE(gFormeCree->refDejaPosee);
    EXPECT_EQ(gFormeCree->ordreCreate, 2);
    EXPECT_EQ(Application->MainForm(), gFormeCree);
    EXPECT_EQ(gFormeCree->Owner(), Application);
    FormeCree *seconde = nullptr;
    Application->CreateForm(&seconde);
    EXPECT_EQ(Application->MainForm(), gFormeCree);
    delete gFormeCree;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// Une exception de OnCreate est montrée ; la création va au bout.
TEST_F(Composants, ExceptionDansOnCreateMontreeEtCreationPoursuivie) {
    struct FormeQuiEchoue : TForm {
        explicit FormeQuiEchoue(TComponent *o) : TForm(o) {
            OnCreate = [](TObject *) { throw Exception("échec de création"); };
        }
    };
    FormeQuiEchoue *f = nullptr;
    Application->CreateForm(&f);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].sorte, TSorteBoite::Erreur);
    EXPECT_EQ(boites[0].texte, "échec de création");
}

} // namespace

namespace {

// L'icône de la forme principale devient celle de l'application.
TEST_F(Composants, LIconeDeLaFormePrincipaleEstCelleDeLApplication) {
    static AnsiString chemin;
    chemin = EnregistreImage(ImageCarre(32, 32, Qt::green, Qt::white, 8), "icone_app.png");
    struct FormeIcone : TForm {
        explicit FormeIcone(TComponent *o) : TForm(o) { Icon()->LoadFromFile(chemin); }
    };
    QApplication::setWindowIcon(QIcon());
    FormeIcone *f = nullptr;
    Application->CreateForm(&f);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(f->Fenetre()->windowIcon().isNull());
}

} // namespace
