#pragma once
// The Layout tab of a shown plot's editor as its user meets it: the blocks
// of the layout viewer found in its rendered pixels, its popup raised with
// a right press on a block and its items clicked.
#include "LayoutBlocks.h"
#include "PlotEditorFixture.h"
#include "Menus.h"
#include "gPlotLayoutViewer.h"

#include <QContextMenuEvent>
#include <QMenu>

struct PlotEditorLayout : TPlotEditorFixture<> {
    TgPlotLayoutViewer *viewer = nullptr;
    Blocks blocks;
    // The editor opened on its Layout tab, the blocks found.
    void OpenLayout()
    {
        Open();
        viewer = editor->gPlotLayoutViewer;
        Reveal(viewer);
        blocks = FindBlocks(Shot(viewer));
    }
    // The same on a default plot: toolbar, title, data view and X axis down,
    // Y axis, data view and legend across.
    void ShowLayout()
    {
        OpenLayout();
        ASSERT_EQ(blocks.down.size(), 4u);
        ASSERT_EQ(blocks.across.size(), 3u);
    }
    // A right press at At on the layout viewer of Editor: the popup shows
    // (the desktop asks for it on the press).
    static QMenu *PopUpOn(TgPlotEditorForm *Editor, QPoint At)
    {
        QWidget *w = Editor->gPlotLayoutViewer->Widget();
        QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, At);
        QContextMenuEvent ask(QContextMenuEvent::Mouse, At, w->mapToGlobal(At));
        QApplication::sendEvent(w, &ask);
        QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, At);
        QMenu *menu = Editor->LayoutPopupMenu->Menu();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    QMenu *PopUpAt(QPoint At) { return PopUpOn(editor, At); }
    // The item with Caption clicked in the shown popup.
    static void ChooseItem(QMenu *Menu, const QString &Caption)
    {
        for (QAction *a : Menu->actions())
            if (a->text() == Caption) {
                QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(a).center());
                return;
            }
        ADD_FAILURE() << "no item " << Caption.toStdString();
    }
    struct State {
        bool deleteOn, visibleOn, visibleChecked, editOn;
    };
    State Items() const
    {
        return {editor->DeleteMenuItem->Enabled(), editor->VisibleMenuItem->Enabled(),
                editor->VisibleMenuItem->Checked(), editor->EditMenuItem->Enabled()};
    }
};
