// Les tests de la fenêtre tournent sur la plateforme Qt sans écran ; les
// tests de fermeture s'exécutent dans un processus neuf (style « threadsafe »).
#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl.h"

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // la ligne de commande peut le changer
    ::testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
    LibereApplication(); // comme le programme, avant la sortie de main
    return resultat;
}
