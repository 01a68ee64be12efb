// Cases for the handlers of the property editor's own controls that the
// control cases do not raise: the file, font and value-converter pickers
// (a value taken in their question), the object list (an entry drawn, an
// entry dragged) and the editor's closing. Each frees the control, its
// parent or its form from the handler; the editor's closing frees the plot,
// and the editor with it.
#include "PlotStage.h"

#include "FileDialogs.h"
#include "gComponentEditorFontPicker.h"
#include "gComponentEditorListBox.h"
#include "gComponentEditorOpenPicker.h"
#include "gComponentEditorSavePicker.h"
#include "gComponentEditorValueConverterPicker.h"
#include "gFontDialog.h"
#include "gValueConverterEditForm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Copies Fire into a notify handler that ignores its sender, so the handler keeps working after
// the THook reference it was given is gone.
TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

// Slot holds Answer while Call runs, then what it held before.
template <class R, class F>
void Answering(R &Slot, R Answer, F &&Call)
{
    // std::exchange puts Answer in Slot and keeps the old value, which is put back once Call
    // returns; a runner therefore answers only the one step it wraps.
    R saved = std::exchange(Slot, std::move(Answer));
    Call();
    Slot = std::move(saved);
}

// A case of a control the stage places: Make makes it, Hook assigns the
// handler, Raise does what the user does.
THandlerCase ControlCase(const char *Handler, const char *Way, TControl *(*Make)(TComponent *, TWinControl *),
                         std::function<void(TStage &, const THook &)> Hook, std::function<void(TStage &)> Raise)
{
    // The stage is built with Make as its control, so Hook and Raise find that control in the
    // TStage the scene holds.
    return StageCase(Handler, Way, [Make](TScene &Scene) { BuildFormStage(Scene, Make); }, std::move(Hook),
                     std::move(Raise));
}

template <class P>
TControl *PlacePicker(TComponent *Owner, TWinControl *Parent)
{
    // Every picker gets the same small box, 75 by 25 pixels at (20, 20), which the stage's point
    // then falls inside.
    return Place<P>(Owner, Parent, Rect(20, 20, 95, 45));
}

// A name taken in the file question.
void TakeAFile(TStage &S)
{
    // While the click on the picker runs, the file question's runner answers at once with a fixed
    // name instead of waiting for the user; the picker then takes that name.
    Answering(TFileDialog::Runner,
              std::function<QString(TFileDialog &)>([](TFileDialog &) { return QStringLiteral("/tmp/taken.prs"); }),
              [&] { S.ClickAt(S.Point); });
}

// Valid only for stages whose control PlaceList made; the cast does not check.
TgComponentEditorListBox *ListOf(const TStage &S) { return static_cast<TgComponentEditorListBox *>(S.Control); }

TControl *PlaceList(TComponent *Owner, TWinControl *Parent)
{
    auto *list = Place<TgComponentEditorListBox>(Owner, Parent, Rect(20, 20, 220, 160));
    // Four entries, so the drag cases always find the third entry they drop on.
    for (const char *entry : {"one", "two", "three", "four"})
        list->Items()->Add(QString::fromLatin1(entry));
    return list;
}

std::vector<THandlerCase> PickerCases()
{
    // Each picker case assigns the picker's OnChange and raises it by clicking the picker while a
    // runner stands in for the question it opens.
    return {
        ControlCase("TgComponentEditorOpenPicker::OnChange", "a file taken in the open question",
                    PlacePicker<TgComponentEditorOpenPicker>,
                    [](TStage &S, const THook &F) {
                        static_cast<TgComponentEditorOpenPicker *>(S.Control)->OnChange = Notify(F);
                    },
                    TakeAFile),
        ControlCase("TgComponentEditorSavePicker::OnChange", "a file taken in the save question",
                    PlacePicker<TgComponentEditorSavePicker>,
                    [](TStage &S, const THook &F) {
                        static_cast<TgComponentEditorSavePicker *>(S.Control)->OnChange = Notify(F);
                    },
                    TakeAFile),
        ControlCase("TgComponentEditorFontPicker::OnChange", "a font taken in the font question",
                    PlacePicker<TgComponentEditorFontPicker>,
                    [](TStage &S, const THook &F) {
                        static_cast<TgComponentEditorFontPicker *>(S.Control)->OnChange = Notify(F);
                    },
                    [](TStage &S) {
                        Answering(TgFontDialog::Runner,
                                  std::function<bool(const TgFontDialog &, QFont &, TColor &)>(
                                      [](const TgFontDialog &, QFont &Chosen, TColor &) {
                                          // The runner picks a 20-pixel font and returns true,
                                          // standing for the user's acceptance of the font
                                          // question.
                                          Chosen.setPixelSize(20);
                                          return true;
                                      }),
                                  [&] { S.ClickAt(S.Point); });
                    }),
        ControlCase("TgComponentEditorValueConverterPicker::OnChange", "a value taken in the converter",
                    [](TComponent *Owner, TWinControl *Parent) -> TControl * {
                        auto *edit = Place<TgComponentEditorEdit>(Owner, Parent, Rect(20, 20, 120, 41));
                        // The edit holds a float, 2.5, as the value the converter works on.
                        edit->SetValueKind(ievkFloat);
                        edit->SetAsFloat(2.5);
                        auto *picker = new TgComponentEditorValueConverterPicker(Owner);
                        // The picker is made with its owner only; SetAssociate ties it to the
                        // edit, and the picker, not the edit, is the stage's control.
                        picker->SetAssociate(edit);
                        return picker;
                    },
                    [](TStage &S, const THook &F) {
                        static_cast<TgComponentEditorValueConverterPicker *>(S.Control)->OnChange = Notify(F);
                    },
                    [](TStage &S) {
                        // The modal runner stands in for the converter's window: it expects that
                        // form and clicks its OK button, ending the modal loop with a value taken.
                        Answering(TCustomForm::ModalRunner,
                                  std::function<void(TCustomForm &)>([](TCustomForm &Form) {
                                      auto *converter = dynamic_cast<TgValueConverterEditForm *>(&Form);
                                      // ASSERT_NE leaves only this lambda on failure; the click
                                      // below it is then skipped.
                                      ASSERT_NE(converter, nullptr);
                                      QTest::mouseClick(converter->OkButton->Widget(), Qt::LeftButton);
                                  }),
                                  [&] { S.ClickAt(S.Point); });
                    }),
    };
}

std::vector<THandlerCase> ListCases()
{
    return {
        ControlCase("TgComponentEditorListBox::OnGetData", "the list repainted", PlaceList,
                    [](TStage &S, const THook &F) {
                        // OnGetData is asked for the data of the entries as the list draws them,
                        // so a repaint is enough to raise it.
                        ListOf(S)->OnGetData = [F](TObject *, int, bool &, TColor &, QString &) { F(); };
                    },
                    [](TStage &S) {
                        // Without a shown window nothing repaints, so the handler is not reached.
                        if (S.Window)
                            S.Control->Invalidate();
                    }),
        ControlCase("TgComponentEditorListBox::OnItemMove", "the first entry dragged onto the third", PlaceList,
                    [](TStage &S, const THook &F) { ListOf(S)->OnItemMove = Notify(F); },
                    [](TStage &S) {
                        // The points of the entries that show text; the first is dragged onto the
                        // third, so at least three must be found.
                        const std::vector<QPoint> entries = TEditorSteps::TextEntries(ListOf(S));
                        ASSERT_GE(entries.size(), 3u);
                        TEditorSteps::DragEntry(ListOf(S), entries[0], entries[2]);
                    }),
        // The list moves the entry after the user's drop handler.
        ControlCase("TControl::OnDragDrop", "the first entry of the editor's list dropped on the third", PlaceList,
                    [](TStage &S, const THook &F) {
                        // Assigning OnDragDrop on the list itself, beside the list's own moving of
                        // the entry.
                        ListOf(S)->OnDragDrop = [F](TObject *, TObject *, int, int) { F(); };
                    },
                    [](TStage &S) {
                        const std::vector<QPoint> entries = TEditorSteps::TextEntries(ListOf(S));
                        ASSERT_GE(entries.size(), 3u);
                        TEditorSteps::DragEntry(ListOf(S), entries[0], entries[2]);
                    }),
    };
}

std::vector<THandlerCase> EditorFormCases()
{
    THandlerCase closed;
    closed.Handler = "IgPlotEditor::OnClosed";
    closed.Way = "the editor's window closed";
    closed.Build = [](TScene &Scene) {
        TPlotStageOptions o;
        // The plot stage opens the editor with its ChannelTitleEdit as the stage's control, so the
        // editor's form exists for the hook.
        o.Edit = "ChannelTitleEdit";
        BuildPlotStage(Scene, o);
    };
    closed.Hook = [](TScene &Scene, const THook &Fire) {
        IgPlotEditor *editor = PlotOf(Scene.Get<TStage>())->Master()->EditorForm();
        // The handler already set on OnClosed runs first, so the plot still learns of the closing
        // before Fire may free it.
        editor->OnClosed = [before = editor->OnClosed, Fire] {
            if (before)
                before();
            Fire();
        };
    };
    closed.Raise = [](TScene &Scene) {
        // EditorOf can give null; the window is closed only when the editor is still there.
        if (TgPlotEditorForm *editor = EditorOf(Scene.Get<TStage>()))
            editor->WindowWidget()->close();
    };
    // The editor tells the plot it closed after the user's OnClose.
    THandlerCase onClose = closed;
    // A copy of closed: same build, way and raise; only the handler named and the hook that
    // assigns it differ.
    onClose.Handler = "TCustomForm::OnClose";
    onClose.Hook = [](TScene &Scene, const THook &Fire) {
        EditorOf(Scene.Get<TStage>())->OnClose = [Fire](TObject *, TCloseAction &) { Fire(); };
    };
    return {closed, onClose};
}

// Runs at load time through a namespace constant; && stops at the first registration that returns
// false, leaving the later lists unregistered.
const bool registered = RegisterHandlerCases(PickerCases()) && RegisterHandlerCases(ListCases()) &&
                        RegisterHandlerCases(EditorFormCases());

} // namespace
