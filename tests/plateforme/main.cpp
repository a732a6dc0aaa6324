// Les tests de la couche tournent sur la plateforme Qt hors écran.
#include <gtest/gtest.h>

#include <QApplication>

#include "vcl.h"

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TAVILO_ECHELLE_ECRAN
    qputenv("QT_SCALE_FACTOR", QByteArray::number(TAVILO_ECHELLE_ECRAN));
#endif
    QApplication app(argc, argv);
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    LibereApplication(); // avant app, qui est à ce main
    return resultat;
}
