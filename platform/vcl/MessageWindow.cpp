#include "MessageWindow.h"

#include <QApplication>

void ShowMessageWindow(QMessageBox::Icon Icon, const QString &Title, const QString &Text, QWidget *Owner)
{
    QWidget *over = QApplication::activeModalWidget();
    auto *box = new QMessageBox(Icon, Title, Text, QMessageBox::Ok, over ? over : Owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
