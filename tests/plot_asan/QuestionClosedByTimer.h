#pragma once
// A question asked from a handler in a window with a loop of its own, that
// nobody answers: a timer closes it as "no".
#include "Form.h"
#include "ModalDialog.h"

#include <QMessageBox>
#include <QTimer>

// Asks in a Qt message box (Box) or a modal form, closed by a timer after
// 150 ms; returns once the question is over.
inline void AskClosedByTimer(bool Box)
{
    if (Box) {
        TModalDialog<QMessageBox> box(QMessageBox::Question, QStringLiteral("Leave?"), QStringLiteral("Keep it?"),
                                      QMessageBox::Yes | QMessageBox::No);
        QMessageBox *b = box.operator->();
        QTimer::singleShot(150, b, [b] { b->reject(); });
        box.Exec();
        return;
    }
    TForm question(nullptr);
    question.SetBounds(300, 300, 120, 80);
    QTimer::singleShot(150, question.Widget(), [&question] { question.SetModalResult(mrNo); });
    question.ShowModal();
}
