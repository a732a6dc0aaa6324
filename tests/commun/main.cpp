// Le main de toutes les suites : la plateforme Qt sans écran (sans effet
// pour les suites sans fenêtre), et les tests de mort dans un processus neuf
// (style « threadsafe » ; la ligne de commande peut le changer).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
#ifdef _WIN32
    if (!std::getenv("QT_QPA_PLATFORM")) _putenv_s("QT_QPA_PLATFORM", "offscreen");
#else
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
