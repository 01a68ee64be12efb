// Cases for the plot's own events that are not its objects' input: the
// paint and the data cursor's readings taken in it, the axes' labels, hints
// and ranges, the limits, the toolbar, the annotations moved and resized,
// the zoom box, printing and the preview, the property and data files and
// the editor. Each frees the object it is told of (an axis, the data
// cursor, an annotation, a limit, the toolbar), the plot, the plot's parent
// or its form, while the user or the program raises the event.
#include "FormStage.h"
#include "PdfPrinter.h"
#include "PlotEditorFixture.h"
#include "RenderedPlot.h"
#include "ShownPlot.h"
#include "TestInput.h"

#include "Metafile.h"
#include "gPlot.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLimit.h"
#include "gPlotMasterManager.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colours the cases find the plot's parts by: nothing else in the
// picture has them.
const TColor kPointer = clFuchsia; // the data cursor's pointers (the channel's colour)
const TColor kAnnotation = clLime;
constexpr QRgb kAxisLine = 0xFFFFFFFF;

// What a plot of a case shows besides its channel of data.
enum TPart : unsigned {
    pToolBar = 1,         // the toolbar (small buttons), else hidden
    pCursor = 2,          // the data cursor, shown
    pAnnotation = 4,      // a movable, sizeable rectangle annotation
    pLimit = 8,           // a limit line the user may move
    pStripChart = 16,      // a strip chart in place of the XY plot
    pAxisTitleHidden = 32, // the axes show their titles as hints
    pLegend = 64           // the legend, else hidden
};

// The object a case frees besides the plot, its parent and its form: the
// one the handler is told of.
enum TObjectKind { oNone, oXAxis, oYAxis, oCursor, oAnnotation, oLimit, oToolBar };
const char *const ObjectRoles[] = {"", "TheXAxis", "TheYAxis", "TheDataCursor", "TheAnnotation", "TheLimit",
                                   "TheToolBar"};

TgPlotComponent *PlotOf(const TStage &S)
{
    return static_cast<TgPlotComponent *>(S.Control);
}

TgPlotObject *ObjectOf(TgPlotComponent *Plot, TObjectKind Kind)
{
    switch (Kind) {
    case oXAxis: return Plot->GetXAxis(0);
    case oYAxis: return Plot->GetYAxis(0);
    case oCursor: return Plot->GetDataCursor(0);
    case oAnnotation: return Plot->GetAnnotation(0);
    case oLimit: return Plot->GetLimit(0);
    case oToolBar: return Plot->GetToolBar(0);
    default: return nullptr;
    }
}

// The plot of a case on the stage's parent: both axes 0..100 not tracking,
// a channel of points rising across them, and the parts asked for.
TgPlotComponent *MakePlot(TComponent *Owner, TWinControl *Parent, unsigned Parts)
{
    TgPlotComponent *plot = Parts & pStripChart ? static_cast<TgPlotComponent *>(new TgPlot(Owner))
                                                : static_cast<TgPlotComponent *>(new TgXYPlot(Owner));
    plot->SetParent(Parent);
    plot->SetBoundsRect(Rect(5, 5, 375, 235));
    TgPlotToolBar *toolBar = plot->GetToolBar(0);
    toolBar->SetSmallButtons(true);
    toolBar->SetShowPreviewButton(true);
    toolBar->SetVisible(Parts & pToolBar);
    plot->GetLegend(0)->SetVisible(Parts & pLegend);
    plot->SetTitleVisible(false);
    plot->SetPrintShowDialog(false);
    for (TgPlotAxis *axis :
         {static_cast<TgPlotAxis *>(plot->GetXAxis(0)), static_cast<TgPlotAxis *>(plot->GetYAxis(0))}) {
        axis->SetRestoreValuesOnResume(false);
        axis->SetTrackingEnabled(false);
        axis->SetMinSpan(0, 100);
        axis->SetTitleShow(!(Parts & pAxisTitleHidden));
    }
    TgPlotChannelCustom *channel = plot->GetChannel(0);
    channel->SetColor(kPointer);
    for (int x = 0; x <= 100; x += 5)
        channel->AddXY(x, x * 0.8 + 5);
    if (Parts & pCursor) {
        TgPlotDataCursor *cursor = plot->GetDataCursor(0);
        cursor->SetColor(kPointer);
        cursor->SetPointer1Position(40);
        cursor->SetVisible(true);
    }
    if (Parts & pAnnotation) {
        TgPlotAnnotation *a = plot->GetAnnotation(plot->AddAnnotation());
        a->SetStyle(ipasRectangle);
        a->SetPenColor(kAnnotation);
        a->SetBrushStyle(bsSolid);
        a->SetBrushColor(kAnnotation);
        a->SetUserCanMove(true);
        a->SetUserCanSize(true);
        a->SetSelectModeOnlyInteraction(false);
        a->SetX(50);
        a->SetY(50);
        a->SetWidth(24);
        a->SetHeight(24);
    }
    if (Parts & pLimit) {
        TgPlotLimit *limit = plot->GetLimit(plot->AddLimit());
        limit->SetXAxisName(plot->GetXAxis(0)->Name());
        limit->SetYAxisName(plot->GetYAxis(0)->Name());
        limit->SetStyle(iplsLineX);
        limit->SetLine1Position(70);
        limit->SetLineWidth(3);
        limit->SetUserCanMove(true);
        limit->SetSelectModeOnlyInteraction(false);
    }
    return plot;
}

// The stage of a plot's case, with the places the user meets on the plot:
// found in its picture while the case is built, before the handler is set,
// since a picture is a paint and a paint raises handlers of its own.
struct TPlotStage : TStage {
    std::vector<QPoint> Grips; // in the window
    QPoint Grip(size_t Index) const { return Index < Grips.size() ? Grips[Index] : QPoint(); }
    // Where the plot's files go.
    QTemporaryDir Folder;
    QString File() const { return Folder.filePath(QStringLiteral("plot.txt")); }
};

// A point of the plot's picture, in the stage window's coordinates.
QPoint InWindow(const TStage &S, QPoint AtPlot)
{
    return PlotOf(S)->Widget()->mapTo(S.Form->WindowWidget(), AtPlot);
}

QImage PlotShot(const TStage &S)
{
    return Shot(PlotOf(S)->Widget());
}

// A drag in the stage window from From through Via (the button held),
// released at the last point.
void Drag(const TStage &S, QPoint From, std::initializer_list<QPoint> Via)
{
    S.MoveTo(From);
    S.Press(From);
    QPoint last = From;
    for (QPoint p : Via)
        S.MoveTo(last = p);
    S.Release(last);
}

// The toolbar's buttons as drawn: 0 Resume, 1 Pause, 2 Scroll, 3 Zoom,
// 4 Zoom Out, 5 Zoom In, 6 Zoom Box, 7 Cursor, 8 Properties, 9 Copy, 10 Save,
// 11 Print, 12 Preview.
enum TButton {
    bResume, bPause, bScroll, bZoom, bZoomOut, bZoomIn, bZoomBox, bCursor, bEdit, bCopy, bSave, bPrint, bPreview
};
QPoint ToolBarButton(const TStage &S, TButton Button)
{
    const std::vector<QRect> buttons = ToolBarButtons(PlotShot(S));
    EXPECT_EQ(buttons.size(), size_t(bPreview + 1));
    if (buttons.size() <= size_t(Button))
        return QPoint();
    return InWindow(S, buttons[Button].center());
}

// The X axis's line (the longest white row) or the Y axis's (column), and a
// point on the axis beside it.
QPoint AxisGrip(const TStage &S, bool X)
{
    const TRun line = LongestRun(PlotShot(S), kAxisLine, X);
    EXPECT_GT(line.Length(), 50) << "no axis line in the picture";
    return InWindow(S, X ? QPoint(line.Middle(), line.At + 6) : QPoint(line.At - 6, line.Middle()));
}

// The data view's frame (its grid's colour), in the plot's picture.
QRect ViewFrame(const TStage &S)
{
    const QRect frame = DataViewFrame(PlotShot(S));
    EXPECT_FALSE(frame.isEmpty()) << "no data view in the picture";
    return frame;
}

// A point on the first column of Colour across the data view, a third of
// its height at least (the trace may cross it), away from the cursor's hint.
QPoint LineGrip(const TStage &S, TColor Colour)
{
    const QImage picture = PlotShot(S);
    const QRect frame = DataViewFrame(picture);
    const std::vector<int> columns = LinesOf(picture, Rgb(Colour), true, frame.height() / 3);
    EXPECT_FALSE(columns.empty()) << "no line of the colour in the picture";
    return columns.empty() ? QPoint() : InWindow(S, QPoint(columns.front(), frame.top() + frame.height() / 8));
}

QRect AnnotationBox(const TStage &S)
{
    const QImage picture = PlotShot(S);
    const QRect box = BoxOf(picture, Rgb(kAnnotation), DataViewFrame(picture));
    EXPECT_FALSE(box.isEmpty()) << "no annotation in the picture";
    return QRect(InWindow(S, box.topLeft()), box.size());
}

// A handler of any signature that calls Fire.
struct TFires {
    THook Fire;
    template <class... A>
    void operator()(A &&...) const
    {
        Fire();
    }
};

using TPlotHook = void (*)(TgPlotComponent *Plot, const THook &Fire);
template <auto Member>
void Assign(TgPlotComponent *Plot, const THook &Fire)
{
    Plot->*Member = TFires{Fire};
}

// One way of raising the event: what the plot shows, the places the user
// meets found beforehand, and what the user or the program does.
struct TWay {
    const char *Name;
    unsigned Parts;
    void (*Raise)(TPlotStage &S);
    void (*Find)(TPlotStage &S) = nullptr;
};

// --- the paint, from Qt and from the program -----------------------------------------

void Repaint(TPlotStage &S)
{
    if (S.Window)
        PlotOf(S)->Invalidate();
}
void PaintToImage(TPlotStage &S) { PlotOf(S)->PaintToImage(); }
void ReCalcLayout(TPlotStage &S) { PlotOf(S)->ReCalcLayout(); }
void PaintToDC(TPlotStage &S)
{
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    PlotOf(S)->gPaintToDC(0, 0, false, &painter);
}
void SaveImage(TPlotStage &S, const char *Ending)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plot.") + QLatin1String(Ending));
    TgPlotComponent *plot = PlotOf(S);
    if (QLatin1String(Ending) == QLatin1String("png"))
        plot->SaveImageToPNG(file, 9);
    else if (QLatin1String(Ending) == QLatin1String("jpg"))
        plot->SaveImageToJPEG(file, 90, false);
    else if (QLatin1String(Ending) == QLatin1String("emf"))
        plot->SaveImageToMetaFile(file);
    else
        plot->SaveImageToBitmap(file);
}
void CopyToClipBoard(TPlotStage &S, TgPlotExportFormat Format)
{
    PlotOf(S)->SetCopyToClipBoardFormat(Format);
    PlotOf(S)->CopyToClipBoard();
}
void Print(TPlotStage &S)
{
    TPdfPrinter pdf;
    PlotOf(S)->PrintChart();
}
// The preview window, painted while it stands.
void Preview(TPlotStage &S)
{
    TCustomForm::ModalRunner = [](TCustomForm &Window) { Window.PaintToImage(); };
    PlotOf(S)->PreviewChart();
    TCustomForm::ModalRunner = [](TCustomForm &) {};
}

const TWay PaintWays[] = {
    {"Repaint", 0, Repaint},
    {"PaintToImage", 0, PaintToImage},
    {"ReCalcLayout", 0, ReCalcLayout},
    {"PaintToDC", 0, PaintToDC},
    {"SaveImageToPNG", 0, [](TPlotStage &S) { SaveImage(S, "png"); }},
    {"SaveImageToJPEG", 0, [](TPlotStage &S) { SaveImage(S, "jpg"); }},
    {"SaveImageToMetaFile", 0, [](TPlotStage &S) { SaveImage(S, "emf"); }},
    {"SaveImageToBitmap", 0, [](TPlotStage &S) { SaveImage(S, "bmp"); }},
    {"GetBytesJPEG", 0, [](TPlotStage &S) { PlotOf(S)->GetBytesJPEG(90, false); }},
    {"GetBytesPNG", 0, [](TPlotStage &S) { PlotOf(S)->GetBytesPNG(9); }},
    {"CopyBitmap", 0, [](TPlotStage &S) { CopyToClipBoard(S, ipefBitmap); }},
    {"CopyMetaFile", 0, [](TPlotStage &S) { CopyToClipBoard(S, ipefMetaFile); }},
    {"CopyJPEG", 0, [](TPlotStage &S) { CopyToClipBoard(S, ipefJPEG); }},
    {"SnapShot", 0, [](TPlotStage &S) { PlotOf(S)->GetSnapShotPicture(); }},
    {"Print", 0, Print},
    {"Preview", 0, Preview},
    {"RepaintWithLegend", pLegend, Repaint},
    {"StripChartRepaint", pStripChart, Repaint},
    {"StripChartPaintToImage", pStripChart, PaintToImage},
};

// The data cursor's pointer moves by the program: its reading changes at
// the next paint.
void MovePointer(TPlotStage &S) { PlotOf(S)->GetDataCursor(0)->SetPointer1Position(62); }

struct THandlerOf {
    const char *Name;
    TPlotHook Hook;
    TObjectKind Object;
    unsigned Parts;                           // what the plot must show for it
    void (*Prepare)(TPlotStage &S) = nullptr; // before the paint: what makes the handler run in it
};

#define TQ62_HANDLER(Name) "TgPlotComponent::" #Name, Assign<&TgPlotComponent::Name>

const THandlerOf PaintHandlers[] = {
    {TQ62_HANDLER(OnAfterPaint), oNone, 0},
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor, pCursor},
    {TQ62_HANDLER(OnDataCursorChange), oCursor, pCursor, MovePointer},
    {TQ62_HANDLER(OnDataCursorCustomizeHint), oCursor, pCursor},
    {TQ62_HANDLER(OnXAxisCustomizeLabel), oXAxis, 0},
    {TQ62_HANDLER(OnYAxisCustomizeLabel), oYAxis, 0},
};

// --- the objects' own events, from what the user or the program does -----------------

struct TObjectWay {
    const char *Handler;
    TPlotHook Hook;
    TObjectKind Object;
    TWay Way;
};

void FindXAxis(TPlotStage &S) { S.Grips = {AxisGrip(S, true)}; }
void FindYAxis(TPlotStage &S) { S.Grips = {AxisGrip(S, false)}; }
template <TButton Button>
void FindButton(TPlotStage &S)
{
    S.Grips = {ToolBarButton(S, Button)};
}
// The zoom box's button, and a box from a quarter into the data view to
// its middle.
void FindZoomBox(TPlotStage &S)
{
    const QRect frame = ViewFrame(S);
    S.Grips = {ToolBarButton(S, bZoomBox),
               InWindow(S, frame.topLeft() + QPoint(frame.width() / 4, frame.height() / 4)),
               InWindow(S, frame.center())};
}
void FindPointer(TPlotStage &S) { S.Grips = {LineGrip(S, kPointer)}; }
void FindLimit(TPlotStage &S) { S.Grips = {LineGrip(S, clRed)}; }
// The annotation's middle and its bottom-right corner (a sizing handle
// once it is selected).
void FindAnnotation(TPlotStage &S)
{
    const QRect box = AnnotationBox(S);
    S.Grips = {box.center(), box.bottomRight()};
}

void Click(TPlotStage &S)
{
    if (!S.Grip(0).isNull())
        S.ClickAt(S.Grip(0));
}
// Along the axis or the line held at the first grip.
void DragAlong(TPlotStage &S, QPoint Step)
{
    const QPoint grip = S.Grip(0);
    Drag(S, grip, {grip + Step, grip + 2 * Step});
}
void DragXAxis(TPlotStage &S) { DragAlong(S, QPoint(30, 0)); }
void DragYAxis(TPlotStage &S) { DragAlong(S, QPoint(0, -30)); }
// A click selects the axis, and the wheel turns a notch over it with Ctrl.
void WheelAt(TPlotStage &S)
{
    const QPoint grip = S.Grip(0);
    S.ClickAt(grip);
    if (QWidget *window = S.WindowWidget()) {
        QWidget *at = window->childAt(grip);
        Wheel(at, at->mapFrom(window, grip), 120, Qt::ControlModifier); // zooms
    }
}
// A click selects the axis, and its key moves it.
void KeyAt(TPlotStage &S)
{
    Click(S);
    S.Key(Qt::Key_Right);
}
void Hover(TPlotStage &S)
{
    S.MoveTo(S.Grip(0));
    S.MoveTo(S.Grip(0) + QPoint(1, 1));
}
void DataArrives(TPlotStage &S, bool X)
{
    TgPlotComponent *plot = PlotOf(S);
    (X ? static_cast<TgPlotAxis *>(plot->GetXAxis(0)) : plot->GetYAxis(0))->SetTrackingEnabled(true);
    // The first value aligns the axis (nothing to do), the next lies below
    // both ranges.
    plot->GetChannel(0)->AddXY(50, 50);
    plot->GetChannel(0)->AddXY(-50, -50);
}
// Pages from X 10 to 250: each page moves the X axis on.
void PrintPages(TPlotStage &S)
{
    TPdfPrinter pdf;
    TgPlotComponent *plot = PlotOf(S);
    plot->SetPrintXStart(10);
    plot->SetPrintXStop(250);
    plot->PrintPages();
}
void ZoomBox(TPlotStage &S)
{
    Click(S);
    Drag(S, S.Grip(1), {S.Grip(1) + QPoint(5, 5), S.Grip(2)});
}
void MoveAnnotation(TPlotStage &S)
{
    const QPoint centre = S.Grip(0);
    Drag(S, centre, {centre + QPoint(10, 5), centre + QPoint(20, 10)});
}
void ResizeAnnotation(TPlotStage &S)
{
    Click(S); // selects it: its handles show
    const QPoint corner = S.Grip(1);
    Drag(S, corner, {corner + QPoint(8, 4), corner + QPoint(16, 8)});
}
// The reading at an X of the strip chart's channel, asked by the program.
void InterpolatedY(TPlotStage &S, bool Cached)
{
    TgPlotComponent *plot = PlotOf(S);
    plot->GetDataCursor(0)->SetUseCachedInterpolatedData(Cached);
    double y = 0;
    plot->GetDataCursor(0)->GetInterpolatedYValue(plot->GetChannel(0)->Name(), 33, y);
}
// The property editor opened beside the plot from the toolbar.
void OpenEditor(TPlotStage &S)
{
    PlotOf(S)->SetEditorFormStyle(ipfsStayOnTop);
    S.ClickAt(ToolBarButton(S, bEdit));
    EXPECT_NE(PlotOf(S)->Master()->EditorForm(), nullptr);
}
// A value typed into the editor's edit of that name, Enter.
void TypeInEditor(TPlotStage &S, const char *Edit, const char *Text)
{
    auto *editor = dynamic_cast<TgPlotEditorForm *>(PlotOf(S)->Master()->EditorForm());
    ASSERT_NE(editor, nullptr);
    auto *edit = dynamic_cast<TgComponentEditorEdit *>(editor->FindComponent(QString::fromLatin1(Edit)));
    ASSERT_NE(edit, nullptr);
    TPlotEditorFixture<>::Type(edit, QString::fromLatin1(Text));
}
void PrintByButton(TPlotStage &S)
{
    TPdfPrinter pdf;
    Click(S);
}
void PreviewByButton(TPlotStage &S)
{
    TCustomForm::ModalRunner = [](TCustomForm &Window) { Window.PaintToImage(); };
    Click(S);
    TCustomForm::ModalRunner = [](TCustomForm &) {};
}

const TObjectWay ObjectWays[] = {
    // The axes' ranges.
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"SetMin", 0, [](TPlotStage &S) { PlotOf(S)->GetXAxis(0)->SetMin(10); }}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"Drag", 0, DragXAxis, FindXAxis}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"Wheel", 0, WheelAt, FindXAxis}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"Key", 0, KeyAt, FindXAxis}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"Tracking", 0, [](TPlotStage &S) { DataArrives(S, true); }}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"ZoomInButton", pToolBar, Click, FindButton<bZoomIn>}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"ZoomBox", pToolBar, ZoomBox, FindZoomBox}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"PrintPages", 0, PrintPages}},
    {TQ62_HANDLER(OnXAxisSpanChange), oXAxis,
     {"SetSpan", 0, [](TPlotStage &S) { PlotOf(S)->GetXAxis(0)->SetSpan(50); }}},
    {TQ62_HANDLER(OnXAxisSpanChange), oXAxis, {"ZoomOutButton", pToolBar, Click, FindButton<bZoomOut>}},
    {TQ62_HANDLER(OnXAxisMinSpanChange), oXAxis,
     {"SetMinSpan", 0, [](TPlotStage &S) { PlotOf(S)->GetXAxis(0)->SetMinSpan(5, 50); }}},
    {TQ62_HANDLER(OnXAxisMinSpanChange), oXAxis, {"Drag", 0, DragXAxis, FindXAxis}},
    {TQ62_HANDLER(OnXAxisMinSpanChangeFinished), oXAxis, {"Drag", 0, DragXAxis, FindXAxis}},
    {TQ62_HANDLER(OnXAxisMinSpanChangeFinished), oXAxis, {"Key", 0, KeyAt, FindXAxis}},
    {TQ62_HANDLER(OnYAxisMinChange), oYAxis, {"SetMin", 0, [](TPlotStage &S) { PlotOf(S)->GetYAxis(0)->SetMin(10); }}},
    {TQ62_HANDLER(OnYAxisMinChange), oYAxis, {"Drag", 0, DragYAxis, FindYAxis}},
    {TQ62_HANDLER(OnYAxisMinChange), oYAxis, {"Tracking", 0, [](TPlotStage &S) { DataArrives(S, false); }}},
    {TQ62_HANDLER(OnYAxisSpanChange), oYAxis,
     {"SetSpan", 0, [](TPlotStage &S) { PlotOf(S)->GetYAxis(0)->SetSpan(50); }}},
    {TQ62_HANDLER(OnYAxisSpanChange), oYAxis, {"ZoomOutButton", pToolBar, Click, FindButton<bZoomOut>}},
    {TQ62_HANDLER(OnYAxisMinSpanChange), oYAxis, {"ZoomInButton", pToolBar, Click, FindButton<bZoomIn>}},
    {TQ62_HANDLER(OnYAxisMinSpanChange), oYAxis, {"ZoomBox", pToolBar, ZoomBox, FindZoomBox}},
    {TQ62_HANDLER(OnYAxisMinSpanChangeFinished), oYAxis, {"Drag", 0, DragYAxis, FindYAxis}},
    {TQ62_HANDLER(OnYAxisMinSpanChangeFinished), oYAxis, {"Key", 0, KeyAt, FindYAxis}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis,
     {"EditorMin", pToolBar, [](TPlotStage &S) { TypeInEditor(S, "XAxisMinEdit", "12"); }, OpenEditor}},
    // The axes' hints, as the mouse rests on an axis that shows no title.
    {TQ62_HANDLER(OnXAxisCustomizeHint), oXAxis, {"Hover", pAxisTitleHidden, Hover, FindXAxis}},
    {TQ62_HANDLER(OnYAxisCustomizeHint), oYAxis, {"Hover", pAxisTitleHidden, Hover, FindYAxis}},
    // The limits.
    {TQ62_HANDLER(OnLimitLine1PositionChange), oLimit,
     {"SetLine1Position", pLimit, [](TPlotStage &S) { PlotOf(S)->GetLimit(0)->SetLine1Position(30); }}},
    {TQ62_HANDLER(OnLimitLine1PositionChange), oLimit, {"Drag", pLimit, DragXAxis, FindLimit}},
    {TQ62_HANDLER(OnLimitLine1PositionChange), oLimit,
     {"EditorLine1Position", pToolBar | pLimit, [](TPlotStage &S) { TypeInEditor(S, "LimitLine1PositionEdit", "33"); },
      OpenEditor}},
    {TQ62_HANDLER(OnLimitLine2PositionChange), oLimit,
     {"SetLine2Position", pLimit, [](TPlotStage &S) { PlotOf(S)->GetLimit(0)->SetLine2Position(30); }}},
    // The toolbar.
    {TQ62_HANDLER(OnToolBarCustomizeHint), oToolBar, {"Hover", pToolBar, Hover, FindButton<bZoomIn>}},
    {TQ62_HANDLER(OnBeforeToolBarButtonClick), oToolBar, {"ZoomInButton", pToolBar, Click, FindButton<bZoomIn>}},
    {TQ62_HANDLER(OnBeforeToolBarButtonClick), oToolBar, {"CursorButton", pToolBar, Click, FindButton<bCursor>}},
    {TQ62_HANDLER(OnToolBarButtonClick), oToolBar, {"ZoomInButton", pToolBar, Click, FindButton<bZoomIn>}},
    {TQ62_HANDLER(OnToolBarButtonClick), oToolBar, {"CursorButton", pToolBar, Click, FindButton<bCursor>}},
    {TQ62_HANDLER(OnToolBarButtonClick), oToolBar, {"ResumeButton", pToolBar, Click, FindButton<bResume>}},
    {TQ62_HANDLER(OnToolBarButtonClick), oToolBar, {"PrintButton", pToolBar, PrintByButton, FindButton<bPrint>}},
    {TQ62_HANDLER(OnToolBarButtonClick), oToolBar, {"CopyButton", pToolBar, Click, FindButton<bCopy>}},
    // The data cursor's readings outside a paint.
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor, {"DragPointer", pCursor, DragXAxis, FindPointer}},
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor,
     {"Shown", 0, [](TPlotStage &S) { PlotOf(S)->GetDataCursor(0)->SetVisible(true); }}},
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor, {"CursorButton", pToolBar, Click, FindButton<bCursor>}},
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor,
     {"StripChartInterpolatedY", pStripChart, [](TPlotStage &S) { InterpolatedY(S, false); }}},
    {TQ62_HANDLER(OnBeforeDataCursorUpdate), oCursor,
     {"StripChartCachedInterpolatedY", pStripChart, [](TPlotStage &S) { InterpolatedY(S, true); }}},
    {TQ62_HANDLER(OnDataCursorChange), oCursor, {"DragPointer", pCursor, DragXAxis, FindPointer}},
    {TQ62_HANDLER(OnDataCursorChange), oCursor, {"Shown", 0, [](TPlotStage &S) {
                                                     PlotOf(S)->GetDataCursor(0)->SetPointer1Position(70);
                                                     PlotOf(S)->GetDataCursor(0)->SetVisible(true);
                                                 }}},
    {TQ62_HANDLER(OnDataCursorChange), oCursor,
     {"StripChartDragPointer", pCursor | pStripChart, DragXAxis, FindPointer}},
    // The annotations.
    {TQ62_HANDLER(OnAnnotationCoordinatesChange), oAnnotation,
     {"SetX", pAnnotation, [](TPlotStage &S) { PlotOf(S)->GetAnnotation(0)->SetX(30); }}},
    {TQ62_HANDLER(OnAnnotationCoordinatesChange), oAnnotation, {"Move", pAnnotation, MoveAnnotation, FindAnnotation}},
    {TQ62_HANDLER(OnAnnotationCoordinatesChange), oAnnotation,
     {"Resize", pAnnotation, ResizeAnnotation, FindAnnotation}},
    {TQ62_HANDLER(OnAnnotationMoveUser), oAnnotation, {"Move", pAnnotation, MoveAnnotation, FindAnnotation}},
    {TQ62_HANDLER(OnAnnotationResizeUser), oAnnotation, {"Resize", pAnnotation, ResizeAnnotation, FindAnnotation}},
    {TQ62_HANDLER(OnAnnotationCoordinatesChangeFinished), oAnnotation,
     {"Move", pAnnotation, MoveAnnotation, FindAnnotation}},
    {TQ62_HANDLER(OnAnnotationCoordinatesChangeFinished), oAnnotation,
     {"Resize", pAnnotation, ResizeAnnotation, FindAnnotation}},
    // The zoom box.
    {TQ62_HANDLER(OnBeforeZoomBox), oNone, {"ZoomBox", pToolBar, ZoomBox, FindZoomBox}},
};

// --- printing, files and the editor -------------------------------------------------

// The plot's files: saved while the case is built (before the handler is
// set, with what differs from the plot then), loaded as it is raised.
void SaveProperties(TPlotStage &S) { PlotOf(S)->SavePropertiesToFile(S.File()); }
void LoadProperties(TPlotStage &S) { PlotOf(S)->LoadPropertiesFromFile(S.File()); }
void SaveData(TPlotStage &S) { PlotOf(S)->SaveDataToFile(S.File()); }
void LoadData(TPlotStage &S) { PlotOf(S)->LoadDataFromFile(S.File(), true); }
void EditStayOnTop(TPlotStage &S)
{
    PlotOf(S)->SetEditorFormStyle(ipfsStayOnTop);
    Click(S);
}
// The user closes the editor's window, as the window system asks.
void CloseEditorWindow(TPlotStage &S)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != S.WindowWidget() && !w->inherits("QMenu"))
            w->close();
}

const TObjectWay ProgramWays[] = {
    {TQ62_HANDLER(OnBeforePrint), oNone, {"PrintChart", 0, Print}},
    {TQ62_HANDLER(OnBeforePrint), oNone, {"PrintButton", pToolBar, PrintByButton, FindButton<bPrint>}},
    {TQ62_HANDLER(OnBeforePrint), oNone, {"Preview", 0, Preview}},
    {TQ62_HANDLER(OnBeforePrintPage), oNone, {"PrintChart", 0, Print}},
    {TQ62_HANDLER(OnAfterPrint), oNone, {"PrintChart", 0, Print}},
    {TQ62_HANDLER(OnAfterPrint), oNone, {"Preview", 0, Preview}},
    {TQ62_HANDLER(OnAfterPrint), oNone, {"PreviewButton", pToolBar, PreviewByButton, FindButton<bPreview>}},
    {TQ62_HANDLER(OnAfterSaveProperties), oNone, {"SavePropertiesToFile", 0, SaveProperties}},
    {TQ62_HANDLER(OnBeforeLoadProperties), oNone, {"LoadPropertiesFromFile", 0, LoadProperties, SaveProperties}},
    {TQ62_HANDLER(OnAfterLoadProperties), oNone, {"LoadPropertiesFromFile", 0, LoadProperties, SaveProperties}},
    // The setters of a load raise the objects' own events too.
    {TQ62_HANDLER(OnXAxisMinChange), oNone, {"LoadPropertiesFromFile", 0, LoadProperties, [](TPlotStage &S) {
                                                 PlotOf(S)->GetXAxis(0)->SetMin(5); // in the file, not the new axis
                                                 SaveProperties(S);
                                             }}},
    {TQ62_HANDLER(OnLimitLine1PositionChange), oNone,
     {"LoadPropertiesFromFile", pLimit, LoadProperties, [](TPlotStage &S) {
          SaveProperties(S);
          PlotOf(S)->GetLimit(0)->SetLine1Position(40);
      }}},
    {TQ62_HANDLER(OnAnnotationCoordinatesChange), oNone,
     {"LoadAnnotationsFromFile", pAnnotation, [](TPlotStage &S) { PlotOf(S)->LoadAnnotationsFromFile(S.File()); },
      [](TPlotStage &S) { PlotOf(S)->SaveAnnotationsToFile(S.File()); }}},
    {TQ62_HANDLER(OnAfterSaveData), oNone, {"SaveDataToFile", 0, SaveData}},
    {TQ62_HANDLER(OnAfterLoadData), oNone, {"LoadDataFromFile", 0, LoadData, SaveData}},
    {TQ62_HANDLER(OnXAxisMinChange), oXAxis, {"LoadDataFromFile", 0, LoadData, [](TPlotStage &S) {
                                                  SaveData(S);
                                                  // The file's points lie below the range the axis tracks.
                                                  PlotOf(S)->GetXAxis(0)->SetMinSpan(20, 10);
                                                  PlotOf(S)->GetXAxis(0)->SetTrackingEnabled(true);
                                              }}},
    {TQ62_HANDLER(OnAfterOpenEditor), oNone, {"EditButton", pToolBar, Click, FindButton<bEdit>}},
    {TQ62_HANDLER(OnAfterOpenEditor), oNone, {"EditStayOnTop", pToolBar, EditStayOnTop, FindButton<bEdit>}},
    {TQ62_HANDLER(OnAfterCloseEditor), oNone, {"EditButton", pToolBar, Click, FindButton<bEdit>}},
    {TQ62_HANDLER(OnAfterCloseEditor), oNone, {"EditStayOnTop", pToolBar, [](TPlotStage &S) {
                                                   EditStayOnTop(S);
                                                   CloseEditorWindow(S);
                                               },
                                               FindButton<bEdit>}},
};

#undef TQ62_HANDLER

THandlerCase PlotCase(const char *Handler, TPlotHook Hook, TObjectKind Object, const TWay &Way, unsigned Parts,
                      void (*Prepare)(TPlotStage &))
{
    THandlerCase c;
    c.Handler = Handler;
    c.Way = std::string("Plot ") + Way.Name;
    c.Build = [Object, Parts = Parts | Way.Parts, Find = Way.Find](TScene &Scene) {
        TPlotStage &s = BuildFormStage<TPlotStage>(
            Scene, [&Scene, Object, Parts](TComponent *Owner, TWinControl *Parent) -> TControl * {
                TgPlotComponent *plot = MakePlot(Owner, Parent, Parts);
                if (Object != oNone) {
                    TgPlotObject *object = ObjectOf(plot, Object);
                    Scene.Victim(ObjectRoles[Object], [object] { delete object; });
                }
                return plot;
            });
        if (Find)
            Find(s);
    };
    c.Hook = [Hook](TScene &Scene, const THook &Fire) { Hook(PlotOf(Scene.Get<TPlotStage>()), Fire); };
    c.Raise = [Raise = Way.Raise, Prepare](TScene &Scene) {
        TPlotStage &s = Scene.Get<TPlotStage>();
        if (Prepare)
            Prepare(s);
        Raise(s);
    };
    return c;
}

std::vector<THandlerCase> PlotCases()
{
    std::vector<THandlerCase> cases;
    for (const THandlerOf &h : PaintHandlers)
        for (const TWay &way : PaintWays)
            cases.push_back(PlotCase(h.Name, h.Hook, h.Object, way, h.Parts, h.Prepare));
    for (const TObjectWay &w : ObjectWays)
        cases.push_back(PlotCase(w.Handler, w.Hook, w.Object, w.Way, 0, nullptr));
    for (const TObjectWay &w : ProgramWays)
        cases.push_back(PlotCase(w.Handler, w.Hook, w.Object, w.Way, 0, nullptr));
    return cases;
}

const bool registered = RegisterHandlerCases(PlotCases());

} // namespace
