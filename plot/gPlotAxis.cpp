/*
 * Implements the plot axis: range setters, the combined range change, the tick list, label, cursor
 * and legend texts, cached reference-axis lookups, mouse, hint and menu hooks, streaming and the
 * published property table. A range change clamps the value, bumps FRangeRevision, calls DoChange
 * and then raises the plot's range events through Plot(). Those events are raised only while
 * FiresEvents holds. ChangeMinSpan sets FBlockMinSpanEvents so the two setters stay quiet, then
 * raises one set itself. FormatValue shares FCustomizeLabelEventText and its modified flag with
 * SetCustomizeLabelEventText, and reads FAllowLabelMinAdjust, which only GetLabelTextAdjusting
 * switches on. Every call that can reach a handler is wrapped in Outlives, and a false result
 * means nothing of this axis may be touched afterwards.
 */
#include "gPlotAxis.h"

#include "Component.h"
#include "Cursors.h"
#include "Exceptions.h"
#include "Menus.h"
#include "gPlotOwner.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <cmath>

TgPlotAxis::TgPlotAxis(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert, TNotifyEvent AOnRemove,
                       TNotifyEvent AOnRename)
    : TgPlotLayoutObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                         std::move(AOnRename))
{
    // Default title font is Arial 10 bold white, and the labels font is white.
    FTitleFont.SetName(QStringLiteral("Arial"));
    FTitleFont.SetSize(10);
    FTitleFont.SetStyle(TFontStyles() << fsBold);
    FTitleFont.SetColor(clWhite);
    FLabelsFont.SetColor(clWhite);
    // Both fonts report their edits through DoChange, like the plain setters do.
    FTitleFont.OnChange = [this](TObject *) { DoChange(); };
    FLabelsFont.OnChange = [this](TObject *) { DoChange(); };
}

TgPlotAxis::~TgPlotAxis() = default;

// Range, label and hint events need a plot that is not loading, so values streamed in during a
// load raise none of them.
bool TgPlotAxis::FiresEvents() const
{
    IgPlotOwner *plot = Plot();
    return plot && !plot->PlotLoading();
}

void TgPlotAxis::SetSpan(double Value)
{
    // The clamp keeps the span strictly positive, so SetSpan(0) or SetSpan(-5) stores 1e-300. A
    // NaN passes std::clamp unchanged and is rejected on the next line.
    Value = std::clamp(Value, 1e-300, 1e300);
    if (Value == FScale.Span || std::isnan(Value))
        return;
    const double old = FScale.Span;
    FScale.Span = Value;
    // Any stored change of Min or Span bumps this counter, so a caller comparing two RangeRevision
    // values sees whether the range moved in between.
    ++FRangeRevision;
    // DoChange runs before the plot events. The span events are skipped while ChangeMinSpan has
    // blocked them. The combined event passes the unchanged Min as both the old and the new
    // minimum, alongside the old and new span.
    if (!Outlives([this] { DoChange(); })) // its handler may free the axis, or the plot
        return;
    // Each handler may free this axis, or its plot with it: no more is raised then.
    if (!FBlockMinSpanEvents && FiresEvents() && Outlives([&] { Plot()->DoAxisSpanChange(this, old, Value); }))
        Plot()->DoAxisMinSpanChange(this, FScale.Min, old, FScale.Min, Value);
}

void TgPlotAxis::SetMin(double Value)
{
    // Min is only bounded to ±1e300, and a NaN is dropped on the next line.
    Value = std::clamp(Value, -1e300, 1e300);
    if (Value == FScale.Min || std::isnan(Value))
        return;
    const double old = FScale.Min;
    FScale.Min = Value;
    ++FRangeRevision;
    if (!Outlives([this] { DoChange(); })) // its handler may free the axis, or the plot
        return;
    // Each handler may free this axis, or its plot with it: no more is raised then.
    if (!FBlockMinSpanEvents && FiresEvents() && Outlives([&] { Plot()->DoAxisMinChange(this, old, Value); }))
        Plot()->DoAxisMinSpanChange(this, old, FScale.Span, Value, FScale.Span);
}

// On a log scale, a Min or Span not above 0 is replaced by 1 before the comparison, so (-5, 0)
// becomes (1, 1). A request equal to the current range then returns true with no events.
bool TgPlotAxis::ChangeMinSpan(double NewMin, double NewSpan)
{
    if (FScale.ScaleType == ipstLog10) {
        if (NewMin <= 0)
            NewMin = 1;
        if (NewSpan <= 0)
            NewSpan = 1;
    }
    if (NewMin == FScale.Min && NewSpan == FScale.Span)
        return true;
    const double oldMin = FScale.Min, oldSpan = FScale.Span;
    // Blocks the events that SetMin and SetSpan would each raise, so the plot gets a single set
    // below that covers both ends.
    FBlockMinSpanEvents = true;
    // Each change's handler may free the axis, or the plot with it.
    bool stays = false;
    // If a setter throws, the block is lifted before the exception moves on; otherwise later
    // single changes would raise no events.
    try {
        stays = Outlives([&] { SetMin(NewMin); }) && Outlives([&] { SetSpan(NewSpan); });
    } catch (...) {
        FBlockMinSpanEvents = false;
        throw;
    }
    // When a handler freed the axis, the flag is left alone because the object is gone.
    if (!stays)
        return false;
    FBlockMinSpanEvents = false;
    // Without a plot, or while it loads, the values are stored but no event follows.
    if (!FiresEvents())
        return true;
    // Each handler may free this axis, or its plot with it: no more is raised then.
    if (FScale.Min != oldMin && !Outlives([&] { Plot()->DoAxisMinChange(this, oldMin, FScale.Min); }))
        return false;
    // The per-end events fire only for an end that really changed; comparing against the stored
    // values catches a clamp that left the end where it was.
    if (FScale.Span != oldSpan && !Outlives([&] { Plot()->DoAxisSpanChange(this, oldSpan, FScale.Span); }))
        return false;
    // The combined event closes the set with both old and both new values. Its survival is the
    // method's result.
    return Outlives([&] { Plot()->DoAxisMinSpanChange(this, oldMin, oldSpan, FScale.Min, FScale.Span); });
}

void TgPlotAxis::SetDesiredIncrement(double Value)
{
    // Bounds the increment to 0..1e300; for example, -3 becomes 0.
    if (Value > 1e300)
        Value = 1e300;
    if (Value < 0)
        Value = 0;
    ChangeDouble(FDesiredIncrement, Value, &TgPlotObject::DoChange);
}

// Switching to log with Min at or below 0 sets Min to 1 directly, for example -10 becomes 1. This
// bypasses SetMin, so no range event fires, but the revision still counts it.
void TgPlotAxis::SetScaleType(TgPlotScaleType Value)
{
    if (Value == FScale.ScaleType)
        return;
    if (Value == ipstLog10 && FScale.Min <= 0)
        FScale.Min = 1.0;
    ++FRangeRevision;
    FScale.ScaleType = Value;
    DoChange();
}

// The flag is stored before any restore, so range handlers run by the restore already see tracking
// switched on.
void TgPlotAxis::SetTrackingEnabled(bool Value)
{
    if (Value == FTrackingEnabled)
        return;
    FTrackingEnabled = Value;
    // With restore on, switching off saves Min, Span and LabelsMinLength. Switching back on puts
    // them back through SetMinSpan, which raises the range events, and restores the label length
    // separately.
    if (FRestoreValuesOnResume) {
        if (Value) {
            // A false result means a range handler freed this axis, so DoChange must not run.
            if (!SetMinSpan(FPreviousMin, FPreviousSpan))
                return; // a range handler freed this axis
            FLabelsMinLength = FPreviousLabelsMinLength;
        } else {
            UpdateResumeValues();
        }
    }
    DoChange();
}

void TgPlotAxis::UpdateResumeValues()
{
    FPreviousMin = FScale.Min;
    FPreviousSpan = FScale.Span;
    FPreviousLabelsMinLength = FLabelsMinLength;
}

void TgPlotAxis::SetCartesianChildRefAxisName(const QString &Value)
{
    if (Value == FCartesianChildRefAxisName)
        return;
    FCartesianChildRefAxisName = Value;
    // Drops the cached pointer so the next CartesianRefAxis call looks up the new name.
    FCartesianRefAxis = nullptr;
    DoChange();
}

void TgPlotAxis::SetAlignRefAxisName(const QString &Value)
{
    if (Value == FAlignRefAxisName)
        return;
    FAlignRefAxisName = Value;
    // Same for the align reference: the next AlignRefAxis call resolves the new name.
    FAlignRefAxis = nullptr;
    DoChange();
}

// The lookup asks the plot for an axis of the other kind. Only a non-null result is cached, so a
// name not found is looked up again on each call; with no plot the cache is returned as it is.
TgPlotAxis *TgPlotAxis::CartesianRefAxis()
{
    IgPlotOwner *plot = Plot();
    if (!FCartesianRefAxis && plot)
        FCartesianRefAxis = IsXAxis() ? static_cast<TgPlotAxis *>(plot->GetYAxisByName(FCartesianChildRefAxisName))
                                      : static_cast<TgPlotAxis *>(plot->GetXAxisByName(FCartesianChildRefAxisName));
    return FCartesianRefAxis;
}

// Looks up an axis of the same kind and caches it the same way as CartesianRefAxis.
TgPlotAxis *TgPlotAxis::AlignRefAxis()
{
    IgPlotOwner *plot = Plot();
    if (!FAlignRefAxis && plot)
        FAlignRefAxis = IsXAxis() ? static_cast<TgPlotAxis *>(plot->GetXAxisByName(FAlignRefAxisName))
                                  : static_cast<TgPlotAxis *>(plot->GetYAxisByName(FAlignRefAxisName));
    return FAlignRefAxis;
}

double TgPlotAxis::PercentToPosition(double Value) const
{
    // Works on a copy so that this const method can apply the layout's current Start/StopPercent
    // without altering FScale.
    TgPlotAxisScale scale = FScale;
    scale.StartPercent = StartPercent();
    scale.StopPercent = StopPercent();
    return scale.PercentToPosition(Value);
}

const TgPlotTickObject &TgPlotAxis::Tick(int Index) const
{
    // Any index outside 0..TickListCount()-1 raises the list index error instead of reading past
    // the vector.
    if (Index < 0 || Index >= TickListCount())
        ThrowListIndexError(Index);
    return FTicks.Ticks[size_t(Index)];
}

void TgPlotAxis::TickListClear()
{
    FTicks.Ticks.clear();
    DoChange();
}

// Appends without sorting and returns the new tick's index; the first tick on an empty list gets
// 0.
int TgPlotAxis::TickListAdd(double Position, const QString &ALabel, TgPlotTickType Style)
{
    if (FScale.ScaleType == ipstLog10 && Position <= 0)
        throw Exception(QStringLiteral("Log Scale Requires Position to be Greater Than Zero"));
    TgPlotTickObject tick;
    tick.TickType = Style;
    tick.Position = Position;
    tick.Text = ALabel;
    FTicks.Ticks.push_back(tick);
    DoChange();
    return TickListCount() - 1;
}

// Texts.

QString TgPlotAxis::FormatValue(const TgPlotAxisTextFormat &Format, double &MinLength, bool AutoAdjust, double Value)
{
    // FormatAxisValue sets final for texts that skip both the customize event and the min-length
    // growth.
    bool final;
    QString result = FormatAxisValue(Format, FScale.Span, FScale.ScaleType, Value, final);
    if (final)
        return result;
    // Seeds the shared text and clears the flag, so a handler can read the default through
    // CustomizeLabelEventText and replace it through SetCustomizeLabelEventText.
    FCustomizeLabelEventModified = false;
    FCustomizeLabelEventText = result;
    if (FiresEvents()) {
        QString label = result;
        // The handler may free this axis, or its plot with it: its text is the last of it.
        if (!Outlives([&] { Plot()->DoAxisCustomizeLabel(this, Value, label); }))
            return label;
        // A text set through SetCustomizeLabelEventText wins over any edit the handler made to the
        // label argument.
        result = FCustomizeLabelEventModified ? FCustomizeLabelEventText : label;
    }
    // MinLength is the caller's own field, for example FLabelsMinLength. With MinLength 5 and the
    // result "123.456", it grows to 7; it never shrinks here.
    if (AutoAdjust && FAllowLabelMinAdjust && result.size() > MinLength)
        MinLength = result.size();
    return result;
}

// Marks the text as set so FormatValue takes it in place of the label argument.
void TgPlotAxis::SetCustomizeLabelEventText(const QString &Value)
{
    FCustomizeLabelEventText = Value;
    FCustomizeLabelEventModified = true;
}

namespace {
// Replaces CR LF first, so "a\r\nb" becomes "a b" and not "a \nb". A lone CR then becomes a space,
// while a lone LF stays.
QString OneLine(QString Text)
{
    Text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Text.replace(u'\r', u' ');
    return Text;
}
} // namespace

QString TgPlotAxis::GetLabelText(double Value)
{
    return FormatValue(FLabels, FLabelsMinLength, FLabelsMinLengthAutoAdjust, Value);
}

QString TgPlotAxis::GetCursorText(double Value)
{
    // With the default format, cursor texts share the label settings and the label min length.
    if (FCursorUseDefaultFormat)
        return OneLine(GetLabelText(Value));
    return OneLine(FormatValue(FCursor, FCursorMinLength, FCursorMinLengthAutoAdjust, Value));
}

QString TgPlotAxis::GetLegendText(double Value)
{
    if (FLegendUseDefaultFormat)
        return OneLine(GetLabelText(Value));
    return OneLine(FormatValue(FLegend, FLegendMinLength, FLegendMinLengthAutoAdjust, Value));
}

QString TgPlotAxis::GetCursorValueText(double Value)
{
    // Copies the chosen settings and forces a plain number with no date format, so a date-time
    // axis still yields a numeric cursor value.
    TgPlotAxisTextFormat f = FCursorUseDefaultFormat ? FLabels : FCursor;
    f.FormatStyle = iptfValue;
    f.DateTimeFormat.clear();
    if (FCursorUseDefaultFormat)
        return OneLine(FormatValue(f, FLabelsMinLength, FLabelsMinLengthAutoAdjust, Value));
    return OneLine(FormatValue(f, FCursorMinLength, FCursorMinLengthAutoAdjust, Value));
}

// Min-length growth is allowed only for the length of this call; it is switched off again after a
// throw.
QString TgPlotAxis::GetLabelTextAdjusting(double Value)
{
    FAllowLabelMinAdjust = true;
    QString text;
    try {
        if (!Outlives([&] { text = GetLabelText(Value); }))
            return text; // the label's handler freed this axis
    } catch (...) {
        FAllowLabelMinAdjust = false;
        throw;
    }
    FAllowLabelMinAdjust = false;
    return text;
}

int TgPlotAxis::GetLabelsWidth(TCanvas *Canvas, TFont *Font)
{
    Canvas->SetFont(Font);
    const double span = FScale.Span;
    QString sample;
    // The sample value is Min cut to whole spans plus one span: with Min 25 and Span 10,
    // trunc(2.5)*10+10 gives 30. Formatting the sample first lets the min length grow before it is
    // used below.
    if (!Outlives([&] { sample = GetLabelTextAdjusting(std::trunc(FScale.Min / span) * span + span); }))
        return 0; // the label's handler freed this axis
    // The width is the digit "0" times the min length, raised to the widest line of the sample and
    // of every tick text.
    int width = int(std::nearbyint(Canvas->TextWidth(QStringLiteral("0")) * FLabelsMinLength));
    width = std::max(width, MaxLineWidth(Canvas, sample));
    for (const TgPlotTickObject &tick : FTicks.Ticks)
        width = std::max(width, MaxLineWidth(Canvas, tick.Text));
    return width;
}

int TgPlotAxis::GetLegendValueWidth(TCanvas *Canvas, TFont *Font)
{
    Canvas->SetFont(Font);
    const double length = FLegendUseDefaultFormat ? FLabelsMinLength : FLegendMinLength;
    // An estimate only: with a "0" 7 px wide and a length of 5, the result is 35.
    return int(std::nearbyint(Canvas->TextWidth(QStringLiteral("0")) * length));
}

int TgPlotAxis::GetCursorValueWidth(TCanvas *Canvas, TFont *Font)
{
    Canvas->SetFont(Font);
    const double length = FCursorUseDefaultFormat ? FLabelsMinLength : FCursorMinLength;
    return int(std::nearbyint(Canvas->TextWidth(QStringLiteral("0")) * length));
}

// Object overrides.

void TgPlotAxis::NotificationRemove(TObject *Sender)
{
    // The base class runs first. Any cached reference to the removed object is then cleared, so a
    // later lookup resolves by name again.
    TgPlotLayoutObject::NotificationRemove(Sender);
    if (Sender == FCartesianRefAxis)
        FCartesianRefAxis = nullptr;
    if (Sender == FAlignRefAxis)
        FAlignRefAxis = nullptr;
}

void TgPlotAxis::NotificationRename(TObject *Sender)
{
    TgPlotLayoutObject::NotificationRename(Sender);
    // Keeps the stored cartesian name in step when the axis it points to is renamed.
    if (FCartesianRefAxis && Sender == FCartesianRefAxis)
        FCartesianChildRefAxisName = FCartesianRefAxis->Name();
}

void TgPlotAxis::NotificationSetFocus(TObject *Sender)
{
    // Focus moving to another object deselects this axis. The exception is another axis taking
    // focus while Shift or Ctrl is held, which keeps a multiple selection.
    if (Sender == this)
        return;
    const bool multi = ShiftState().Contains(ssShift) || ShiftState().Contains(ssCtrl);
    if (dynamic_cast<TgPlotAxis *>(Sender) && multi)
        return;
    SetUserSelected(false);
}

bool TgPlotAxis::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    // Hits are tested against FFocusRect, as it stands after the last layout.
    return FFocusRect.Contains(TPoint(MouseData.X, MouseData.Y));
}

void TgPlotAxis::DoMouseHint(const TgPlotMouseData &MouseData, TgHintData &HintData)
{
    // The hint appears only while the title is hidden; it shows the title text 20 px above the
    // pointer.
    if (FTitleShow)
        return;
    HintData.Text = FTitle;
    HintData.Left = MouseData.X;
    HintData.Top = MouseData.Y - 20;
    TCanvas canvas;
    // The size is measured on a fresh canvas, with 4 px of padding, before the plot's handler may
    // change the text.
    HintData.Width = canvas.TextWidth(FTitle) + 4;
    HintData.Height = canvas.TextHeight(FTitle) + 4;
    if (FiresEvents())
        Plot()->DoAxisCustomizeHint(this, HintData.Text);
}

int TgPlotAxis::GetMouseCursor(TPoint Point)
{
    // Scroll mode shows a hand cursor. Other modes show a resize cursor across the axis direction:
    // left-right when horizontal, up-down when vertical. The plot may replace the cursor through
    // the reference.
    int cursor = FMode == ipamScroll ? crHandPoint : IsHorz() ? crSizeWE : crSizeNS;
    if (IgPlotOwner *plot = Plot())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TgPlotAxis::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotLayoutObject::BuildPopupMenu(PopupMenu);
    AddEditMenuItem(PopupMenu);
    auto *tracking = new TMenuItem(PopupMenu);
    tracking->SetCaption(TranslateText(QStringLiteral("Tracking Enabled")));
    tracking->SetChecked(FTrackingEnabled);
    tracking->OnClick = [this](TObject *) { SetTrackingEnabled(!FTrackingEnabled); };
    auto *resume = new TMenuItem(PopupMenu);
    resume->SetCaption(TranslateText(QStringLiteral("Update Resume Values")));
    // Enabled only while tracking is off and the range differs from the stored resume values.
    resume->SetEnabled(!FTrackingEnabled && (Min() != FPreviousMin || Span() != FPreviousSpan));
    resume->OnClick = [this](TObject *) { UpdateResumeValues(); };
    auto *fit = new TMenuItem(PopupMenu);
    fit->SetCaption(TranslateText(QStringLiteral("Zoom to Fit")));
    fit->OnClick = [this](TObject *) { ZoomToFit(); };
    // The three items go at the top of the menu, before those the base class and AddEditMenuItem
    // added.
    PopupMenu->Items()->Insert(0, tracking);
    PopupMenu->Items()->Insert(1, resume);
    PopupMenu->Items()->Insert(2, fit);
}

void TgPlotAxis::DefineProperties(TFiler *Filer)
{
    // Span_2 is read only: it sets the span directly, with no clamp and no events, and bumps the
    // revision.
    auto readSpan = [this](TReader *Reader) {
        FScale.Span = Reader->ReadDouble();
        ++FRangeRevision;
    };
    Filer->DefineProperty(QStringLiteral("Span_2"), readSpan, nullptr, false);
    Filer->DefineProperty(
        QStringLiteral("LabelSeparation"), [this](TReader *Reader) { FLabelSeparation = Reader->ReadDouble(); },
        [this](TWriter *Writer) { Writer->WriteDouble(FLabelSeparation); }, FLabelSeparation == 0);
    Filer->DefineProperty(
        QStringLiteral("TitleMargin"), [this](TReader *Reader) { FTitleMargin = Reader->ReadDouble(); },
        [this](TWriter *Writer) { Writer->WriteDouble(FTitleMargin); }, FTitleMargin == 0);
}

const TPublishedClass *TgPlotAxis::StaticPublished()
{
    using A = TgPlotAxis;
    // The string lists give the names that the Enumeration entries below use for their values.
    static const QStringList scaleTypes{QStringLiteral("ipstLinear"), QStringLiteral("ipstLog10")};
    static const QStringList formats{QStringLiteral("iptfValue"),     QStringLiteral("iptfExponent"),
                                     QStringLiteral("iptfPrefix"),    QStringLiteral("iptfDateTime"),
                                     QStringLiteral("iptfPrice32nds"), QStringLiteral("iptfThousands")};
    static const QStringList precisions{QStringLiteral("ipsSignificantDigits"),
                                        QStringLiteral("ipsFixedDecimalPoints")};
    static const QStringList rotations{QStringLiteral("ira000"), QStringLiteral("ira090"), QStringLiteral("ira180"),
                                       QStringLiteral("ira270")};
    static const QStringList trackingStyles{
        QStringLiteral("iptsScaleMinMax"),    QStringLiteral("iptsScaleMax"),       QStringLiteral("iptsScaleMin"),
        QStringLiteral("iptsScrollSmooth"),   QStringLiteral("iptsScrollPage"),     QStringLiteral("iptsExpandCollapse"),
        QStringLiteral("iptsExpandCollapseFast"), QStringLiteral("iptsExpandMinMax")};
    static const QStringList incrementStyles{QStringLiteral("iptisMinimum"), QStringLiteral("iptisMajor"),
                                             QStringLiteral("iptisMinor")};
    static const QStringList alignStyles{QStringLiteral("ipafsMin"), QStringLiteral("ipafsMax"),
                                         QStringLiteral("ipafsAuto"), QStringLiteral("ipafsNone")};
    static const QStringList cartesian{QStringLiteral("ipcsNone"), QStringLiteral("ipcsMaster"),
                                       QStringLiteral("ipcsChild")};
    // Built once as a function-local static, on top of the layout object's table, and shared by
    // every axis through PublishedClass.
    static const TPublishedClass info =
        TPublishedBuilder<A>(TgPlotLayoutObject::StaticPublished())
            .Float("Min", &A::Min, &A::SetMin)
            .Float("Span", &A::Span, &A::SetSpan)
            .Float("DesiredStart", &A::DesiredStart, &A::SetDesiredStart)
            .Float("DesiredIncrement", &A::DesiredIncrement, &A::SetDesiredIncrement)
            .Bool("ReverseScale", &A::ReverseScale, &A::SetReverseScale, false)
            .Enumeration("ScaleType", &A::ScaleType, &A::SetScaleType, scaleTypes, ipstLinear)
            .Integer("InnerMargin", &A::InnerMargin, &A::SetInnerMargin, 5)
            .Integer("OuterMargin", &A::OuterMargin, &A::SetOuterMargin, 5)
            .Float("StackingEndsMargin", &A::StackingEndsMargin, &A::SetStackingEndsMargin)
            .Bool("ForceStacking", &A::ForceStacking, &A::SetForceStacking, false)
            .String("Title", &A::Title, &A::SetTitle)
            .Bool("TitleShow", &A::TitleShow, &A::SetTitleShow, false)
            .Bool("TitleRotated", &A::TitleRotated, &A::SetTitleRotated, false)
            .Float("TitleMargin", &A::TitleMargin, &A::SetTitleMargin)
            .StoredWhen([](A *a) { return a->TitleMargin() != 0; })
            .Object("TitleFont", [](A *a) -> TObject * { return a->TitleFont(); })
            .Integer("MajorLength", &A::MajorLength, &A::SetMajorLength, 7)
            .Integer("MinorLength", &A::MinorLength, &A::SetMinorLength, 3)
            .Integer("MinorCount", &A::MinorCount, &A::SetMinorCount, 1)
            .Bool("ScaleLineShow", &A::ScaleLineShow, &A::SetScaleLineShow, true)
            .Bool("ScaleLinesShow", &A::ScaleLinesShow, &A::SetScaleLinesShow, true)
            .Integer("ScaleLinesColor", &A::ScaleLinesColor, &A::SetScaleLinesColor, clWhite)
            .Bool("GridLinesVisible", &A::GridLinesVisible, &A::SetGridLinesVisible, true)
            .Bool("LabelsVisible", &A::LabelsVisible, &A::SetLabelsVisible, true)
            .Float("LabelsMargin", &A::LabelsMargin, &A::SetLabelsMargin)
            .Object("LabelsFont", [](A *a) -> TObject * { return a->LabelsFont(); })
            .Float("LabelSeparation", &A::LabelSeparation, &A::SetLabelSeparation)
            .StoredWhen([](A *a) { return a->LabelSeparation() != 0; })
            .Enumeration("LabelsRotation", &A::LabelsRotation, &A::SetLabelsRotation, rotations, ira000)
            .Integer("LabelsPrecision", &A::LabelsPrecision, &A::SetLabelsPrecision, 3)
            .Enumeration("LabelsPrecisionStyle", &A::LabelsPrecisionStyle, &A::SetLabelsPrecisionStyle, precisions,
                         ipsSignificantDigits)
            .Enumeration("LabelsFormatStyle", &A::LabelsFormatStyle, &A::SetLabelsFormatStyle, formats, iptfValue)
            .String("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat)
            .Float("LabelsMinLength", &A::LabelsMinLength, &A::SetLabelsMinLength)
            .Bool("LabelsMinLengthAutoAdjust", &A::LabelsMinLengthAutoAdjust, &A::SetLabelsMinLengthAutoAdjust, false)
            .Bool("TrackingEnabled", &A::TrackingEnabled, &A::SetTrackingEnabled, true)
            .Enumeration("TrackingStyle", &A::TrackingStyle, &A::SetTrackingStyle, trackingStyles)
            .Enumeration("TrackingIncrementStyle", &A::TrackingIncrementStyle, &A::SetTrackingIncrementStyle,
                         incrementStyles, iptisMinimum)
            .Enumeration("TrackingAlignFirstStyle", &A::TrackingAlignFirstStyle, &A::SetTrackingAlignFirstStyle,
                         alignStyles)
            .Float("TrackingScrollCompressMax", &A::TrackingScrollCompressMax, &A::SetTrackingScrollCompressMax)
            .Float("TrackingSpanMinimum", &A::TrackingSpanMinimum, &A::SetTrackingSpanMinimum)
            .Float("TrackingMaxMargin", &A::TrackingMaxMargin, &A::SetTrackingMaxMargin)
            .Float("TrackingMinMargin", &A::TrackingMinMargin, &A::SetTrackingMinMargin)
            .Bool("RestoreValuesOnResume", &A::RestoreValuesOnResume, &A::SetRestoreValuesOnResume, true)
            .Bool("CursorUseDefaultFormat", &A::CursorUseDefaultFormat, &A::SetCursorUseDefaultFormat, true)
            .Enumeration("CursorFormatStyle", &A::CursorFormatStyle, &A::SetCursorFormatStyle, formats, iptfValue)
            .String("CursorDateTimeFormat", &A::CursorDateTimeFormat, &A::SetCursorDateTimeFormat)
            .Enumeration("CursorPrecisionStyle", &A::CursorPrecisionStyle, &A::SetCursorPrecisionStyle, precisions,
                         ipsSignificantDigits)
            .Integer("CursorPrecision", &A::CursorPrecision, &A::SetCursorPrecision, 3)
            .Float("CursorMinLength", &A::CursorMinLength, &A::SetCursorMinLength)
            .Bool("CursorMinLengthAutoAdjust", &A::CursorMinLengthAutoAdjust, &A::SetCursorMinLengthAutoAdjust, false)
            .Float("CursorScaler", &A::CursorScaler, &A::SetCursorScaler)
            .Bool("LegendUseDefaultFormat", &A::LegendUseDefaultFormat, &A::SetLegendUseDefaultFormat, true)
            .Enumeration("LegendFormatStyle", &A::LegendFormatStyle, &A::SetLegendFormatStyle, formats, iptfValue)
            .String("LegendDateTimeFormat", &A::LegendDateTimeFormat, &A::SetLegendDateTimeFormat)
            .Enumeration("LegendPrecisionStyle", &A::LegendPrecisionStyle, &A::SetLegendPrecisionStyle, precisions,
                         ipsSignificantDigits)
            .Integer("LegendPrecision", &A::LegendPrecision, &A::SetLegendPrecision, 3)
            .Float("LegendMinLength", &A::LegendMinLength, &A::SetLegendMinLength)
            .Bool("LegendMinLengthAutoAdjust", &A::LegendMinLengthAutoAdjust, &A::SetLegendMinLengthAutoAdjust, false)
            .Bool("ScrollMinMaxEnabled", &A::ScrollMinMaxEnabled, &A::SetScrollMinMaxEnabled, false)
            .Float("ScrollMin", &A::ScrollMin, &A::SetScrollMin)
            .Float("ScrollMax", &A::ScrollMax, &A::SetScrollMax)
            .Bool("MasterUIInput", &A::MasterUIInput, &A::SetMasterUIInput, false)
            .Enumeration("CartesianStyle", &A::CartesianStyle, &A::SetCartesianStyle, cartesian, ipcsNone)
            .String("CartesianChildRefAxisName", &A::CartesianChildRefAxisName, &A::SetCartesianChildRefAxisName)
            .Float("CartesianChildRefValue", &A::CartesianChildRefValue, &A::SetCartesianChildRefValue)
            .String("AlignRefAxisName", &A::AlignRefAxisName, &A::SetAlignRefAxisName)
            .Build();
    return &info;
}
