#pragma once
// Placing controls on a shown window and finding where the user meets them.
#include "Control.h"
#include "Edit.h"
#include "Label.h"
#include "PageControl.h"
#include "Panel.h"
#include "Shape.h"
#include "WinControl.h"

#include "ImageRows.h"

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

template <class C>
C *Place(TComponent *Owner, TWinControl *Parent, TRect Bounds)
{
    auto *c = new C(Owner);
    c->SetParent(Parent);
    c->SetBoundsRect(Bounds);
    return c;
}

// A panel holding a windowless shape, an edit and an inner panel with a
// label: controls of every sort inside one.
inline TPanel *PanelWithChildren(TComponent *Owner, TWinControl *Parent)
{
    auto *panel = Place<TPanel>(Owner, Parent, Rect(20, 20, 220, 170));
    panel->SetColor(clYellow);
    Place<TShape>(Owner, panel, Rect(60, 60, 140, 110));
    Place<TEdit>(Owner, panel, Rect(10, 10, 110, 34));
    auto *inner = Place<TPanel>(Owner, panel, Rect(150, 10, 190, 140));
    Place<TLabel>(Owner, inner, Rect(4, 4, 36, 20))->SetCaption(QStringLiteral("Inner"));
    return panel;
}

// A page control of two pages ("One", the active one, and "Two").
inline TPageControl *TwoPages(TComponent *Owner, TWinControl *Parent)
{
    auto *pages = Place<TPageControl>(Owner, Parent, Rect(20, 20, 220, 170));
    for (const char *caption : {"One", "Two"}) {
        auto *page = new TTabSheet(Owner);
        page->SetCaption(QString::fromLatin1(caption));
        page->SetPageControl(pages);
    }
    pages->SetActivePageIndex(0);
    return pages;
}

// The pixels of Parent's window that change when Hide runs (Show undoes
// it), in Parent's coordinates.
template <class HideF, class ShowF>
std::vector<QPoint> ChangedPixels(QWidget *Parent, HideF &&Hide, ShowF &&Show)
{
    const QImage with = Parent->grab().toImage();
    Hide();
    const QImage without = Parent->grab().toImage();
    Show();
    std::vector<QPoint> changed;
    for (int y = 0; y < with.height(); ++y)
        if (!SameRow(with, without, y))
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    changed.emplace_back(x, y);
    return changed;
}

// Their bounding box, in Window's coordinates; empty when none change.
template <class HideF, class ShowF>
QRect ChangedArea(QWidget *Parent, QWidget *Window, HideF &&Hide, ShowF &&Show)
{
    QRect changed;
    for (const QPoint &p : ChangedPixels(Parent, std::forward<HideF>(Hide), std::forward<ShowF>(Show)))
        changed |= QRect(p, QSize(1, 1));
    return changed.isEmpty() ? changed : QRect(Parent->mapTo(Window, changed.topLeft()), changed.size());
}

// The centre of the pixels of Parent's window that change when Control is
// hidden, in the form window's coordinates.
inline QPoint PointOf(TControl *Control, QWidget *Window)
{
    const QRect changed = ChangedArea(
        Control->Parent()->Widget(), Window, [Control] { Control->Hide(); }, [Control] { Control->Show(); });
    EXPECT_FALSE(changed.isEmpty()) << "the control shows nothing";
    return changed.center();
}

inline bool Inside(const TControl *Control, const TControl *Within)
{
    for (const TControl *c = Control; c; c = c->Parent())
        if (c == Within)
            return true;
    return false;
}

// The first control inside Control, itself included, whose window takes the
// focus; none when none does.
inline TWinControl *FocusableIn(TControl *Control)
{
    auto *w = dynamic_cast<TWinControl *>(Control);
    if (!w)
        return nullptr;
    if (w->Widget()->focusPolicy() != Qt::NoFocus)
        return w;
    std::vector<TWinControl *> list;
    w->GetTabOrderList(list);
    for (TWinControl *c : list)
        if (c->Widget()->focusPolicy() != Qt::NoFocus)
            return c;
    return nullptr;
}

// Control and every control inside it.
inline std::vector<TControl *> ControlsIn(TControl *Control)
{
    std::vector<TControl *> all{Control};
    if (auto *w = dynamic_cast<TWinControl *>(Control))
        for (int i = 0; i < w->ControlCount(); ++i)
            for (TControl *c : ControlsIn(w->Controls(i)))
                all.push_back(c);
    return all;
}

// The root control of each of the application's windows, once: a form's
// window is its frame, which holds the form's own widget, and a popup's
// window belongs to a control inside a form.
inline std::vector<TWinControl *> WindowRoots()
{
    std::vector<TWinControl *> roots;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        TWinControl *root = TWinControl::FindControl(w);
        for (QWidget *inside : root ? QList<QWidget *>() : w->findChildren<QWidget *>())
            if ((root = TWinControl::FindControl(inside)))
                break;
        while (root && root->Parent())
            root = root->Parent();
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    }
    return roots;
}
