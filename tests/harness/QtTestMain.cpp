// The entry of the window tests: the program's application object, offscreen, then every test.
// Listing the tests needs no application.

#include "program/Program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zanfor - Tolvarek"));
    return RUN_ALL_TESTS();
}
