/*
 * Runs the tests with GoogleTest inside one QApplication, offscreen unless QT_QPA_PLATFORM names
 * another platform, with the program's look installed before any test.
 */
#include "platform/Stile.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    stile::installa(); // tests and screenshots see the program's look
    return RUN_ALL_TESTS();
}
