#include "HeadlessScreen.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run without a display unless the caller chose a platform.
int main(int argc, char **argv)
{
    UseHeadlessScreen();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
