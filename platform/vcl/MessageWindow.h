#pragma once
#include <QMessageBox>
#include <QString>

class QWidget;

// A message in a box with one OK button, shown without a loop of its own: the
// call returns at once and the box frees itself when it closes. The box stands
// over the window that takes input now, the modal window that is up, else
// `Owner` (nullptr: the active window), and is modal to it: so the window
// manager gives the box the keyboard focus as it opens and gives it back to
// that window when it closes. Should that window be freed meanwhile, the
// box stays, standing alone.
void ShowMessageWindow(QMessageBox::Icon Icon, const QString &Title, const QString &Text, QWidget *Owner);
