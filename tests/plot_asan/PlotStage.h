#pragma once
// The usual stage (FormStage.h) with an XY plot as its control, and with the
// plot's property editor open, staying on top, where a case edits through
// it. A handler may free an object of the plot (added as the first victim),
// the plot, its parent or its form; the editor goes with the plot. After an
// event that freed less than the plot, the editor takes one more click and
// typed value on the tab the case used, and the plot paints.
#include "FormStage.h"
#include "PlotEditorFixture.h"
#include "gXYPlot.h"

#include <QPointer>

#include <functional>
#include <string>

using TEditorSteps = TPlotEditorFixture<>;

inline TgXYPlot *PlotOf(const TStage &S) { return static_cast<TgXYPlot *>(S.Control); }

// The plot's open editor, none when the plot has none.
inline TgPlotEditorForm *EditorOf(const TStage &S)
{
    return dynamic_cast<TgPlotEditorForm *>(PlotOf(S)->Master()->EditorForm());
}

template <class T>
T *EditorControl(const TStage &S, const char *Name)
{
    auto *c = dynamic_cast<T *>(EditorOf(S)->FindComponent(QString::fromLatin1(Name)));
    EXPECT_NE(c, nullptr) << Name;
    return c;
}

// Builds the stage with a plot placed on the parent; Prepare readies the plot
// (adds what the case needs) and may name the plot's object victim (Role and
// Free, which frees it); Edit names the edit of the editor's tab that the
// user types into afterwards (none: no editor is opened).
struct TPlotStageOptions {
    std::function<void(TgXYPlot &Plot)> Prepare;
    std::string ObjectRole;
    std::function<void(TgXYPlot &Plot)> FreeObject;
    const char *Edit = nullptr;
    const char *Typed = "3";
};

inline TStage &BuildPlotStage(TScene &Scene, const TPlotStageOptions &Options)
{
    TgXYPlot *made = nullptr;
    TStage &s = BuildFormStage(Scene, [&](TComponent *Owner, TWinControl *Parent) -> TControl * {
        made = Place<TgXYPlot>(Owner, Parent, Rect(5, 5, 375, 235));
        if (Options.Prepare)
            Options.Prepare(*made);
        if (Options.FreeObject) {
            const auto free = Options.FreeObject;
            Scene.Victim(Options.ObjectRole, [made, free] { free(*made); });
        }
        return made;
    });
    if (Options.Edit) {
        made->SetEditorFormStyle(ipfsStayOnTop);
        made->Master()->EditProperties();
        TgPlotEditorForm *editor = EditorOf(s);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return s;
        Scene.Watch(editor->WindowWidget());
        TEditorSteps::Reveal(EditorControl<TControl>(s, Options.Edit));
    }
    TStage *stage = &s;
    const std::function<void()> formRest = Scene.Rest;
    const TScene *scene = &Scene;
    Scene.Rest = [stage, scene, formRest, edit = Options.Edit, typed = Options.Typed] {
        if (edit && !scene->Freed("TheControl") && !scene->Freed("ItsParent")) {
            TgPlotEditorForm *editor = EditorOf(*stage);
            auto *control = editor ? dynamic_cast<TgComponentEditorEdit *>(
                                         editor->FindComponent(QString::fromLatin1(edit)))
                                   : nullptr;
            if (control) {
                TEditorSteps::Click(control);
                TEditorSteps::Type(control, QString::fromLatin1(typed));
            }
        }
        formRest();
    };
    return s;
}
