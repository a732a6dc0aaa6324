// Les tests de l'étiquette dessinent dans de vraies formes : il faut l'objet
// application, sur la plateforme sans écran.
#include <gtest/gtest.h>

#include <QApplication>

#include "vcl.h"

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Créée ici, la QApplication meurt avant les objets statiques de Qt.
    QApplication app(argc, argv);
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    LibereApplication(); // avant app, qui est à ce main
    return resultat;
}
