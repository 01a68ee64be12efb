#include "WidgetMove.h"

#include "HandlerGuard.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {
// True when Holder records as its focused widget one it does not hold.
bool RecordsOutside(const QWidget *Holder)
{
    const QWidget *focus = Holder->focusWidget();
    return focus && focus != Holder && !Holder->isAncestorOf(focus);
}

// Chain runs from a widget's old parent up to its old window. Qt clears a
// widget's record of a focus only from the focused widget up its present
// parents: a widget shown nowhere takes the record of the whole chain from
// the lowest widget that keeps a stale one, and clears it as it goes. Not
// where the focus is on another widget of that window: the probe would take
// it from there (a handler focused it after the move; the window records it).
void ForgetFocusLeftBehind(const std::vector<QPointer<QWidget>> &Chain)
{
    for (const QPointer<QWidget> &holder : Chain) {
        if (!holder || !RecordsOutside(holder))
            continue;
        const QWidget *focus = QApplication::focusWidget();
        if (focus && holder->window()->isAncestorOf(focus))
            return;
        QWidget probe(holder);
        probe.setAttribute(Qt::WA_DontShowOnScreen);
        probe.resize(0, 0);
        probe.show();
        probe.setFocus(Qt::OtherFocusReason);
        return;
    }
}
} // namespace

void MoveWidget(QWidget *Widget, QWidget *NewParent)
{
    std::vector<QPointer<QWidget>> chain;
    for (QWidget *w = Widget->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.emplace_back(w);
    const TDeletionHold hold; // the focus widgets read afterwards outlive the move
    Widget->setParent(NewParent);
    ForgetFocusLeftBehind(chain);
}
