#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run without a display unless the caller chose a platform. The
// headless screen is as large as the private X displays' (1600 x 1200), so a
// window opens at its own size there, as on a user's desktop.
int main(int argc, char **argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TQ62_OFFSCREEN_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
