#pragma once
#include <QByteArray>
#include <QtGlobal>

// Headless runs use the offscreen platform on a screen as large as the private
// X displays' (1600 x 1200), so that a window opens at its own size there, as
// on a user's desktop. A platform the caller chose otherwise stays.
inline void UseHeadlessScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TQ62_OFFSCREEN_SCREEN);
}
