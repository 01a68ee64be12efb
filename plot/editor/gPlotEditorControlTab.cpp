// The Control tab of the plot editor: the plot's own settings, its title
// (the first label), its files and its log.
#include "Button.h"
#include "TypInfo.h"
#include "gComponentEditorEdit.h"
#include "gComponentEditorListBox.h"
#include "gComponentEditorOpenPicker.h"
#include "gComponentEditorSavePicker.h"
#include "gPlotComponent.h"
#include "gPlotEditorFilters.h"
#include "gPlotEditorForm.h"
#include "gPlotEditorTabs.h"
#include "gPlotLabel.h"
#include "gPlotLabelManager.h"
#include "gPlotMasterManager.h"

namespace {

// Item lists for the four per-axis reference combos; the combo's index is the value written to the
// plot.
const QStringList kReferenceIndividual{"DataView", "Channel", "Auto"};

// The sub-tabs.
const QString General = "ControlGeneralTabSheet", Title = "ControlTitleTabSheet",
              Background = "ControlBackgroundTabSheet", Print = "ControlPrintTabSheet",
              Hints = "ControlHintsTabSheet", Files = "ControlFileTabSheet",
              Annotation = "ControlAnnotationTabSheet";

} // namespace

// Describes the Control tab as data. The frames are its page control, sheets and group boxes. The
// rows bind each control to a property of the plot component, and the file and log commands are
// only placed here. BuildControlTab hooks their handlers.
TgEditorTabBody ControlTabBody()
{
    TgEditorTabBody body;
    // Each frame comes after the one it sits in: the sheets after ControlPageControl, each group
    // box after its sheet.
    body.Frames = {
        PageControlFrame("ControlPageControl", "GeneralTabSheet"),
        SheetFrame(General, "General", "ControlPageControl"),
        SheetFrame(Title, "Title", "ControlPageControl"),
        SheetFrame(Background, "Background", "ControlPageControl"),
        SheetFrame(Print, "Print", "ControlPageControl"),
        SheetFrame(Hints, "Hints", "ControlPageControl"),
        SheetFrame(Files, "File I/O", "ControlPageControl"),
        SheetFrame(Annotation, "Annotation Defaults", "ControlPageControl"),
        GroupFrame("ControlOuterMarginGroupBox", "Outer Margin", General, 290, 4, 150, 100),
        GroupFrame("ControlGradientGroupBox", "Gradient", Background, 8, 38, 300, 130),
        GroupFrame("ControlPrintMarginGroupBox", "Margin", Print, 8, 38, 200, 100),
        GroupFrame("ControlPropertiesGroupBox", "Properties", Files, 8, 2, 180, 56),
        GroupFrame("ControlDataGroupBox", "Data", Files, 8, 62, 180, 56),
        GroupFrame("ControlAnnotationsGroupBox", "Annotations", Files, 8, 122, 180, 56),
        GroupFrame("ControlLogGroupBox", "Log", Files, 200, 2, 330, 116),
        GroupFrame("AnnotationDefaultBrushGroupBox", "Brush", Annotation, 8, 38, 200, 78),
        GroupFrame("AnnotationDefaultPenGroupBox", "Pen", Annotation, 220, 4, 200, 106),
    };
    // Group box names used as the parents of rows below.
    const QString margin = "ControlOuterMarginGroupBox", gradient = "ControlGradientGroupBox",
                  printMargin = "ControlPrintMarginGroupBox", log = "ControlLogGroupBox",
                  brush = "AnnotationDefaultBrushGroupBox", pen = "AnnotationDefaultPenGroupBox";
    // The empty captions on the margin edits leave the spin controls alone in the margin group
    // boxes, arranged left, top, right and bottom by position.
    body.Rows = {
        CheckRow("AutoFrameRateCheckBox", "Auto Frame Rate", "AutoFrameRate").In(General, 8, 34, 0, 0),
        EditRow("UpdateFrameRateEdit", "Update Frame Rate", "UpdateFrameRate", ievkInteger)
            .In(General, 8, 8, 140, 45)
            .WithUpDown("UpdateFrameRateUpDown", 0, 100),
        CheckRow("ClipAnnotationsToAxesCheckBox", "Clip Annotations To Axes", "ClipAnnotationsToAxes")
            .In(General, 8, 58, 0, 0),
        RadioRow("BorderStyleRadioGroup", "Border Style", "BorderStyle", {"None", "Raised", "Lowered"})
            .In(General, 448, 4, 0, 104, 80),
        ComboIndexRow("CopyToClipBoardFormatComboBox", "Copy To ClipBoard Format", "CopyToClipBoardFormat",
                      {"Meta File", "Bitmap", "JPEG"})
            .In(General, 8, 88, 140, 110),
        ComboIndexRow("FileColumnSeparatorComboBox", "File Column Separator", "DataFileColumnSeparator",
                      {"Tab", "Comma"})
            .In(General, 8, 116, 140, 110),
        ColorRow("BackGroundColorPicker", "Color", "BackGroundColor").In(Background, 8, 8, 50, 0),
        ComboIndexRow("BackGroundGradientDirectionComboBox", "Direction", "BackGroundGradientDirection",
                      {"Top/Bottom", "Bottom/Top", "Left/Right", "Right/Left", "Top Left/Bottom Right",
                       "Bottom Right/Top Left", "Bottom Left/Top Right", "Top Right/Bottom Left", "Rectangle Out",
                       "Rectangle In", "Circle Out", "Circle In"})
            .In(gradient, 10, 96, 80, 170),
        CheckRow("BackGroundGradientEnabledCheckBox", "Enabled", "BackGroundGradientEnabled")
            .In(gradient, 10, 18, 0, 0),
        ColorRow("BackGroundGradientStartColorPicker", "Start Color", "BackGroundGradientStartColor")
            .In(gradient, 10, 42, 80, 0),
        ColorRow("BackGroundGradientStopColorPicker", "Stop Color", "BackGroundGradientStopColor")
            .In(gradient, 10, 69, 80, 0),
        EditRow("OuterMarginLeftEdit", "", "OuterMarginLeft", ievkInteger)
            .In(margin, 8, 44, 0, 30)
            .WithUpDown("OuterMarginLeftUpDown", 0, 0),
        EditRow("OuterMarginTopEdit", "", "OuterMarginTop", ievkInteger)
            .In(margin, 52, 18, 0, 30)
            .WithUpDown("OuterMarginTopUpDown", 0, 0),
        EditRow("OuterMarginRightEdit", "", "OuterMarginRight", ievkInteger)
            .In(margin, 96, 44, 0, 30)
            .WithUpDown("OuterMarginRightUpDown", 0, 0),
        EditRow("OuterMarginBottomEdit", "", "OuterMarginBottom", ievkInteger)
            .In(margin, 52, 70, 0, 30)
            .WithUpDown("OuterMarginBottomUpDown", 0, 0),
        CheckRow("TitleVisibleCheckBox", "Visible", "TitleVisible").In(Title, 8, 34, 60, 0),
        EditRow("TitleMarginEdit", "Margin", "TitleMargin", ievkFloat).In(Title, 8, 60, 60, 60),
        EditRow("TitleTextEdit", "Text", "TitleText", ievkText).In(Title, 8, 8, 60, 300),
        FontRow("TitleFontPicker", "Font", "TitleFont").In(Title, 8, 88, 60, 0),
        EditRow("ControlLogFileNameEdit", "File Name", "LogFileName", ievkText).In(log, 10, 20, 80, 210),
        EditRow("ControlLogBufferSizeEdit", "Buffer Size", "LogBufferSize", ievkInteger)
            .In(log, 10, 48, 80, 60)
            .WithUpDown("ControlLogBufferSizeUpDown", 0, 0),
        CheckRow("HintsShowCheckBox", "Show", "HintsShow").In(Hints, 8, 8, 0, 0),
        EditRow("HintsPauseEdit", "Pause", "HintsPause", ievkInteger)
            .In(Hints, 8, 34, 80, 60)
            .WithUpDown("HintsPauseUpDown", 0, 0),
        EditRow("HintsHidePauseEdit", "Hide Pause", "HintsHidePause", ievkInteger)
            .In(Hints, 8, 62, 80, 60)
            .WithUpDown("HintsHidePauseUpDown", 0, 0),
        FontRow("HintsFontPicker", "Font", "HintsFont").In(Hints, 8, 92, 80, 0),
        ColorRow("AnnotationDefaultPenColorPicker", "Color", "AnnotationDefaultPenColor").In(pen, 10, 46, 50, 0),
        ComboIndexRow("AnnotationDefaultPenStyleComboBox", "Style", "AnnotationDefaultPenStlye", PenStyleItems())
            .In(pen, 10, 18, 50, 130),
        EditRow("AnnotationDefaultPenWidthEdit", "Width", "AnnotationDefaultPenWidth", ievkInteger)
            .In(pen, 10, 74, 50, 45)
            .WithUpDown("gUpDown1", 0, 100),
        ColorRow("AnnotationDefaultBrushColorPicker", "Color", "AnnotationDefaultBrushColor")
            .In(brush, 10, 18, 50, 0),
        ComboIndexRow("AnnotationDefaultBrushStyleComboBox", "Style", "AnnotationDefaultBrushStlye", BrushStyleItems())
            .In(brush, 10, 46, 50, 130),
        ComboIndexRow("AnnotationDefaultReferenceComboBox", "Reference", "AnnotationDefaultReference",
                      {"DataView", "Channel", "X-Channel Y-DataView", "Y-Channel X-DataView "})
            .In(Annotation, 436, 8, 140, 160),
        ComboIndexRow("AnnotationDefaultReferencePositionXComboBox", "Reference Position-X",
                      "AnnotationDefaultReferencePositionX", kReferenceIndividual)
            .In(Annotation, 436, 36, 140, 160),
        ComboIndexRow("AnnotationDefaultReferencePositionYComboBox", "Reference Position-Y",
                      "AnnotationDefaultReferencePositionY", kReferenceIndividual)
            .In(Annotation, 436, 64, 140, 160),
        ComboIndexRow("AnnotationDefaultReferenceSizeXComboBox", "Reference Size-X", "AnnotationDefaultReferenceSizeX",
                      kReferenceIndividual)
            .In(Annotation, 436, 92, 140, 160),
        ComboIndexRow("AnnotationDefaultReferenceSizeYComboBox", "Reference Size-Y", "AnnotationDefaultReferenceSizeY",
                      kReferenceIndividual)
            .In(Annotation, 436, 120, 140, 160),
        FontRow("AnnotationDefaultFontPicker", "Font", "AnnotationDefaultFont").In(Annotation, 8, 6, 0, 0),
        CheckRow("PrintShowDialogCheckBox", "Show Dialog", "PrintShowDialog").In(Print, 224, 110, 0, 0),
        RadioRow("PrintOrientationRadioGroup", "Orientation", "PrintOrientation", {"Portrait", "Landscape"})
            .In(Print, 224, 38, 0, 120, 62),
        EditRow("PrintMarginLeftEdit", "", "PrintMarginLeft", ievkFloat).In(printMargin, 8, 44, 0, 50),
        EditRow("PrintMarginTopEdit", "", "PrintMarginTop", ievkFloat).In(printMargin, 74, 18, 0, 50),
        EditRow("PrintMarginRightEdit", "", "PrintMarginRight", ievkFloat).In(printMargin, 140, 44, 0, 50),
        EditRow("PrintMarginBottomEdit", "", "PrintMarginBottom", ievkFloat).In(printMargin, 74, 70, 0, 50),
        EditRow("PrintDocumentNameEdit", "Document Name", "PrintDocumentName", ievkText).In(Print, 8, 8, 100, 240),
        // The file commands, placed only.
        OpenPickerRow("ControlPropertiesOpenPicker", "Load")
            .In("ControlPropertiesGroupBox", 10, 20, 0, 0)
            .File(kEditorConfigFilter, "cfg", true),
        SavePickerRow("ControlPropertiesSavePicker", "Save")
            .In("ControlPropertiesGroupBox", 94, 20, 0, 0)
            .File(kEditorConfigFilter, "cfg"),
        SavePickerRow("ControlDataSavePicker", "Save")
            .In("ControlDataGroupBox", 94, 20, 0, 0)
            .File(kEditorDataFilter, "dat"),
        OpenPickerRow("ControlDataOpenPicker", "Load")
            .In("ControlDataGroupBox", 10, 20, 0, 0)
            .File(kEditorDataOrLogFilter, "dat"),
        SavePickerRow("ControlAnnotationSavePicker", "Save")
            .In("ControlAnnotationsGroupBox", 94, 20, 0, 0)
            .File(kEditorAnnotationFilter, "dat"),
        OpenPickerRow("ControlAnnotationOpenPicker", "Load")
            .In("ControlAnnotationsGroupBox", 10, 20, 0, 0)
            .File(kEditorAnnotationFilter, "dat"),
        SavePickerRow("ControlLogFileNamePicker", "...").In(log, 302, 20, 0, 21, 21).File(kEditorLogFilter, "log"),
        ButtonRow("ControlLogActivateButton", "Activate").In(log, 90, 80, 0, 0),
        ButtonRow("ControlLogDeactivateButton", "Deactivate").In(log, 175, 80, 0, 0),
    };
    return body;
}

// Binds the four Title controls made by ControlTabBody to the first label's Visible, Caption,
// MarginBottom and Font. BuildControlTab binds these after the control rows.
std::vector<TgEditorRow> TitleRows()
{
    return {
        BindRow("TitleVisibleCheckBox", ierCheckBox, "Visible"),
        BindRow("TitleTextEdit", ierEdit, "Caption"),
        BindRow("TitleMarginEdit", ierEdit, "MarginBottom"),
        BindRow("TitleFontPicker", ierFont, "Font"),
    };
}

// --- the form's side ----------------------------------------------------------

void TgPlotEditorForm::BuildControlTab()
{
    // Both row lists are kept on the form, because filling, applying and the title handlers use
    // the same rows later.
    FControlTab = ControlTabBody();
    FTitleRows = TitleRows();
    // The controls are built before binding, since binding finds them by name.
    BuildEditorTab(this, FControlTab);
    // Supplies the name lists that the combo rows fill from.
    const auto fill = [this](TgEditorNameList List, TComponent *Combo) { FillNameCombo(List, Combo); };
    // A change to any control row calls GeneralChanged.
    BindEditorRows(this, FControlTab.Rows, [this](TObject *s) { GeneralChanged(s); }, fill);
    // The title group goes to the first label instead.
    BindEditorRows(this, FTitleRows, [this](TObject *s) { TitleChange(s); }, fill);
    // Each file picker reports its own name to ControlFileChosen. The open and save pickers are
    // separate classes, so the dynamic_cast picks the one whose OnChange to set; every other name
    // must be a save picker.
    for (const char *name : {"ControlPropertiesOpenPicker", "ControlPropertiesSavePicker", "ControlDataOpenPicker",
                             "ControlDataSavePicker", "ControlAnnotationOpenPicker", "ControlAnnotationSavePicker",
                             "ControlLogFileNamePicker"}) {
        const QString picker = QString::fromLatin1(name);
        // The name is copied into the handler, since the loop's string does not outlive the loop.
        const TNotifyEvent chosen = [this, picker](TObject *) { ControlFileChosen(picker); };
        if (auto *open = dynamic_cast<TgComponentEditorOpenPicker *>(FindComponent(picker)))
            open->OnChange = chosen;
        else
            static_cast<TgComponentEditorSavePicker *>(FindComponent(picker))->OnChange = chosen;
    }
    // Acts only when a plot component is set, but BasicPropertyChanged runs either way.
    static_cast<TButton *>(FindComponent(QStringLiteral("ControlLogActivateButton")))->OnClick = [this](TObject *) {
        if (FPlotComponent)
            FPlotComponent->LogActivate(false);
        FMaster->BasicPropertyChanged();
    };
    static_cast<TButton *>(FindComponent(QStringLiteral("ControlLogDeactivateButton")))->OnClick = [this](TObject *) {
        if (FPlotComponent)
            FPlotComponent->LogDeactivate();
        FMaster->BasicPropertyChanged();
    };
}

// Acts according to which picker fired, matched by name. With no plot, or with a name that matches
// no branch, it does nothing.
void TgPlotEditorForm::ControlFileChosen(const QString &Picker)
{
    if (!FPlotComponent)
        return;
    // Kept in a local so the load lambdas do not read the member through this.
    TgPlotComponent *plot = FPlotComponent;
    const auto open = [this](const char *Name) {
        return static_cast<TgComponentEditorOpenPicker *>(FindComponent(QString::fromLatin1(Name)))->FileName;
    };
    const auto save = [this](const char *Name) {
        return static_cast<TgComponentEditorSavePicker *>(FindComponent(QString::fromLatin1(Name)))->FileName;
    };
    // A load's handlers may free the plot, and this editor with it.
    if (Picker == QLatin1String("ControlPropertiesOpenPicker")) {
        // Outlives is false when the load freed this editor; the early return keeps every member
        // untouched.
        if (!Outlives([&] { plot->LoadPropertiesFromFile(open("ControlPropertiesOpenPicker")); }))
            return;
        // UpdateAll refreshes the editor first, then LoadControlPage refills this tab from the
        // plot.
        UpdateAll();
        // This tab too shows what the file set: its next change writes the
        // whole tab, which would put the settings from before back.
        LoadControlPage();
    } else if (Picker == QLatin1String("ControlPropertiesSavePicker")) {
        plot->SavePropertiesToFile(save("ControlPropertiesSavePicker"));
    } else if (Picker == QLatin1String("ControlDataOpenPicker")) {
        // The file is read and checked whole before the data it replaces go;
        // the tabs then show what the new points made of the plot.
        if (!Outlives([&] { plot->LoadDataFromFile(open("ControlDataOpenPicker"), true); }))
            return;
        // Only UpdateAll runs here; a data load does not refill the Control tab's rows.
        UpdateAll();
    } else if (Picker == QLatin1String("ControlDataSavePicker")) {
        plot->SaveDataToFile(save("ControlDataSavePicker"));
    } else if (Picker == QLatin1String("ControlAnnotationOpenPicker")) {
        // Annotation loads and saves are followed by no refresh and no Outlives check.
        plot->LoadAnnotationsFromFile(open("ControlAnnotationOpenPicker"));
    } else if (Picker == QLatin1String("ControlAnnotationSavePicker")) {
        plot->SaveAnnotationsToFile(save("ControlAnnotationSavePicker"));
    } else if (Picker == QLatin1String("ControlLogFileNamePicker")) {
        // The chosen log name goes into the edit, and BasicPropertyChanged is then called, as
        // after any General change.
        static_cast<TgComponentEditorEdit *>(FindComponent(QStringLiteral("ControlLogFileNameEdit")))
            ->SetAsString(save("ControlLogFileNamePicker"));
        FMaster->BasicPropertyChanged();
    }
}

// Tells the master the plot changed. If the form survives, the log picker's FileName is copied
// from the edit, so the picker's next dialog starts at the name in the edit.
void TgPlotEditorForm::GeneralChanged(TObject *)
{
    if (!Outlives([this] { FMaster->BasicPropertyChanged(); }))
        return; // a setter's handler freed the plot, and this editor with it
    static_cast<TgComponentEditorSavePicker *>(FindComponent(QStringLiteral("ControlLogFileNamePicker")))->FileName =
        static_cast<TgComponentEditorEdit *>(FindComponent(QStringLiteral("ControlLogFileNameEdit")))->AsString();
}

// The title is the label at index 0. The result is null when there is no label manager or it holds
// no labels.
TObject *TgPlotEditorForm::TitleLabel() const
{
    const TgPlotLabelManager *labels = FMaster->LabelManager();
    return labels && labels->Count() > 0 ? labels->GetItem(0) : nullptr;
}

// Writes the title rows to the first label, then refreshes the label tab and redraws the label
// list so the new caption shows there. With no label it does nothing.
void TgPlotEditorForm::TitleChange(TObject *)
{
    TObject *title = TitleLabel();
    if (!title)
        return;
    // False means the apply freed the label or this editor, so nothing after it may run.
    if (!ApplyEditorRows(this, FTitleRows, title))
        return; // a setter's handler freed the title, or the plot and this editor
    UpdateLabelEdit();
    ListBox(iekLabel)->Invalidate();
}

// With no label the title controls keep what they showed.
void TgPlotEditorForm::RefreshTitleControls()
{
    if (TObject *title = TitleLabel())
        FillEditorRows(this, FTitleRows, title);
}

// Fills the control rows from the plot, sets each file picker's starting folder, then shows the
// log state. With no plot the tab is left as it is.
void TgPlotEditorForm::LoadControlPage()
{
    if (!FPlotComponent)
        return;
    FillEditorRows(this, FControlTab.Rows, FPlotComponent);
    // Each open and save picker of a kind starts in the plot's default folder for that kind. The
    // log picker is not in this list.
    const std::pair<const char *, const QString &> folders[] = {
        {"ControlPropertiesSavePicker", FPlotComponent->DefaultPropertyDirectory()},
        {"ControlPropertiesOpenPicker", FPlotComponent->DefaultPropertyDirectory()},
        {"ControlDataSavePicker", FPlotComponent->DefaultDataDirectory()},
        {"ControlDataOpenPicker", FPlotComponent->DefaultDataDirectory()},
        {"ControlAnnotationSavePicker", FPlotComponent->DefaultAnnotationDirectory()},
        {"ControlAnnotationOpenPicker", FPlotComponent->DefaultAnnotationDirectory()},
    };
    for (const auto &[name, folder] : folders) {
        TComponent *picker = FindComponent(QString::fromLatin1(name));
        // The same open-or-save test as in BuildControlTab; every name here that is not an open
        // picker is a save picker.
        if (auto *open = dynamic_cast<TgComponentEditorOpenPicker *>(picker))
            open->DefaultDir = folder;
        else
            static_cast<TgComponentEditorSavePicker *>(picker)->DefaultDir = folder;
    }
    // Runs last, so the log controls follow the plot's state after the fill.
    SetLogState();
}

// Writes every control row to the plot, then updates the log controls. With no plot nothing is
// written.
void TgPlotEditorForm::StoreControlPage()
{
    if (!FPlotComponent)
        return;
    // If a setter throws, the tab is refilled from the plot and the exception rethrown, so the
    // caller still sees the failure.
    try {
        // A setter's handler may free the plot, and this editor with it.
        if (!ApplyEditorRows(this, FControlTab.Rows, FPlotComponent))
            return;
    } catch (...) {
        // A value the plot refused: the tab shows the plot as it is.
        LoadControlPage();
        throw;
    }
    // Reached only after a complete apply with the editor still alive.
    SetLogState();
}

// With no plot component the log controls are shown as not logging.
void TgPlotEditorForm::SetLogState()
{
    ShowLogState(QStringLiteral("Control"), FPlotComponent && FPlotComponent->LoggingActive());
}

// Prefix plus each name gives the control, for example "Control" + "LogActivateButton" =
// "ControlLogActivateButton"; all four controls must exist under the prefix. While logging, the
// activate button, file name edit and picker are disabled and only deactivate is enabled; when not
// logging it is the reverse.
void TgPlotEditorForm::ShowLogState(const QString &Prefix, bool Logging)
{
    for (const char *name : {"LogActivateButton", "LogFileNameEdit", "LogFileNamePicker"})
        static_cast<TControl *>(FindComponent(Prefix + QLatin1String(name)))->SetEnabled(!Logging);
    static_cast<TControl *>(FindComponent(Prefix + QLatin1String("LogDeactivateButton")))->SetEnabled(Logging);
}
