#include "MessageWindow.h"

#include "ModalOpening.h"

#include <QApplication>

void ShowMessageWindow(QMessageBox::Icon Icon, const QString &Title, const QString &Text, QWidget *Owner)
{
    QWidget *over = QApplication::activeModalWidget();
    auto *box = new QMessageBox(Icon, Title, Text, QMessageBox::Ok, over ? over : Owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (QWidget *beneath = box->parentWidget()) {
        // Qt frees a window's children with it: a handler may free the window
        // beneath, with the failure the box reports, before it was read.
        QObject::connect(beneath, &QObject::destroyed, box, [box] {
            box->setParent(nullptr, box->windowFlags());
            box->show();
        });
    }
    const TModalOpening opening;
    box->open();
}
