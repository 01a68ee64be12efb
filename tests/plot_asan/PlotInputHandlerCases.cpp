// Cases for the handlers of the plot's objects: every kind of plot object on
// a shown plot, found from its pixels, x what the user does to it (press,
// release, move, click, double click, wheel, right click and the menu key,
// hover, the selection got by a click and lost by a click elsewhere, the
// toolbar or the program) and its addition and removal by the program; the
// data points of a channel the user drags; the channels the data cursor's
// menu switches to. Each frees the object it is told of, the plot, the
// plot's parent or its form.
#include "Exceptions.h"
#include "FormStage.h"
#include "Menus.h"
#include "gPlot.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotTable.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include "PumpEvents.h"
#include "RenderedPlot.h"
#include "TestInput.h"

#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the user or the program does.
enum TEvent {
    ePress,              // a click on the object: its press, release and click
    eMove,               // the mouse moves onto the object
    eDoubleClick,        // a double click on the object
    eWheel,              // a click selects the object, then a notch of the wheel over it
    eRightClick,         // its menu, from a right click
    eMenuKey,            // its menu, from Shift+F10 once a click selected it
    eSelectElsewhere,    // a click selects the object, a click on another object takes the selection
    eRightClickElsewhere, // a click selects the object, a right click on another clears every selection
    eDrag,               // a press on the object, moves with the button held, the release
    eReleaseUnheard,     // a press on the object; the plot hears a move without buttons, not the release
    eTabAway,            // a press on the object; Tab takes the focus from the plot before the release
    eResume,             // a click selects the object, the toolbar's Resume button clears the selections
    eCopy,               // a click selects the object, the program copies the plot to the clipboard
    eDisable,            // a click selects the object, the program disables it
    eCursorMenuChannel,  // the data cursor's menu, from a right click, switches it to the channel
    eCursorMenuAll,      // and to every channel
    eAdd,                // the program adds an object of the kind
    eLoad,               // the program loads the plot's properties (annotations: its annotations) as saved
    eDelete,             // the program deletes the object
    eRemoveAll,          // the program removes every object of the kind
    eEventCount
};
const char *const EventNames[] = {
    "Press",  "Move",    "DoubleClick", "Wheel",         "RightClick",  "MenuKey", "SelectElsewhere",
    "RightClickElsewhere", "Drag",      "ReleaseUnheard", "TabAway",    "Resume",  "Copy",
    "Disable", "CursorMenuChannel",     "CursorMenuAll", "Add",         "Load",    "Delete",
    "RemoveAll"};
static_assert(std::size(EventNames) == eEventCount);

// A handler of the plot's told the index of the object it is about (its
// second argument), whatever else it is told.
using TTold = std::function<void(int Index)>;
template <class E>
struct TToldOf;
template <class... A>
struct TToldOf<std::function<void(TObject *, int, A...)>> {
    static std::function<void(TObject *, int, A...)> Make(TTold Told)
    {
        return [Told](TObject *, int Index, A...) { Told(Index); };
    }
};
using TAssign = void (*)(TgPlotComponent &Plot, const TTold &Told);
#define TQ62_SLOT(Member)                                                                                          \
    "TgPlotComponent::" #Member, [](TgPlotComponent &P, const TTold &T) {                                         \
        P.Member = TToldOf<decltype(TgPlotComponent::Member)>::Make(T);                                            \
    }

// A handler of the kind's and the event that raises it.
struct TSlot {
    TEvent Event;
    const char *Handler;
    TAssign Assign;
    bool NeverRaised = false; // the plot does not raise it this way
};

// The handlers of a kind: those of the mouse, the wheel, the selection, and
// of its addition and removal.
#define TQ62_MOUSE_SLOTS(Kind)                                                                                     \
    {ePress, TQ62_SLOT(OnMouseDown##Kind)}, {ePress, TQ62_SLOT(OnMouseUp##Kind)},                                 \
        {eReleaseUnheard, TQ62_SLOT(OnMouseUp##Kind)}, {eTabAway, TQ62_SLOT(OnMouseUp##Kind)},                     \
        {eMove, TQ62_SLOT(OnMouseMove##Kind)}, {ePress, TQ62_SLOT(OnClick##Kind)},                                 \
        {eDoubleClick, TQ62_SLOT(OnDblClick##Kind)}, {eMove, TQ62_SLOT(OnGetMouseCursor##Kind)},                    \
        {eRightClick, TQ62_SLOT(OnPopupMenu##Kind)}, {eMenuKey, TQ62_SLOT(OnPopupMenu##Kind)}
#define TQ62_WHEEL_SLOTS(Kind) {eWheel, TQ62_SLOT(OnMouseWheel##Kind)}
#define TQ62_FOCUS_SLOTS(Kind)                                                                                     \
    {ePress, TQ62_SLOT(OnGotFocus##Kind)}, {eSelectElsewhere, TQ62_SLOT(OnLostFocus##Kind)},                       \
        {eRightClickElsewhere, TQ62_SLOT(OnLostFocus##Kind)}, {eResume, TQ62_SLOT(OnLostFocus##Kind)},             \
        {eCopy, TQ62_SLOT(OnLostFocus##Kind)}, {eDisable, TQ62_SLOT(OnLostFocus##Kind)}
#define TQ62_LIST_SLOTS(Kind)                                                                                      \
    {eAdd, TQ62_SLOT(OnAdd##Kind)}, {eLoad, TQ62_SLOT(OnAdd##Kind)}, {eDelete, TQ62_SLOT(OnRemove##Kind)},         \
        {eRemoveAll, TQ62_SLOT(OnRemove##Kind)}
// Those of a kind that takes the selection too.
#define TQ62_SELECTABLE_SLOTS(Kind)                                                                                \
    TQ62_MOUSE_SLOTS(Kind), TQ62_WHEEL_SLOTS(Kind), TQ62_FOCUS_SLOTS(Kind), TQ62_LIST_SLOTS(Kind)

// The shown plot of a case, the object its events are about and where they
// happen.
struct TPlotStage : TStage {
    TgPlotComponent *Plot = nullptr;
    TgPlotObject *Shown = nullptr;  // the object the user meets
    TgPlotObject *Object = nullptr; // as the handler was told of it
    QPoint Elsewhere;               // on another object: the Y axis, or the X axis for the Y axis
};

// One kind of plot object: what the plot holds of it, how one is shown and
// how it is found in the picture.
struct TKind {
    const char *Name;
    bool StripChart; // on a strip chart (the wheel reaches only its channels)
    TgPlotObject *(*Get)(const TgPlotComponent &Plot, int Index);
    int (*Count)(const TgPlotComponent &Plot);
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    // Makes the plot show an object of the kind and returns it.
    TgPlotObject *(*Show)(TgPlotComponent &Plot);
    // Changes how the object looks (Other) and back, so that its pixels
    // tell it apart.
    void (*Recolour)(TgPlotObject *Object, bool Other);
    // Where in the box of its pixels the user takes it, as fractions across
    // and down; the pixel of the object nearest there.
    double AimX, AimY;
    std::vector<TSlot> Slots;
};

template <class T>
T *As(TgPlotObject *Object)
{
    return static_cast<T *>(Object);
}

TColor Pick(bool Other, TColor First, TColor Second)
{
    return Other ? Second : First;
}

// The first data cursor, shown with its one pointer across.
TgPlotObject *ShowCursor(TgPlotComponent &Plot)
{
    TgPlotDataCursor *c = Plot.GetDataCursor(0);
    c->SetStyle(ipcsValueX);
    c->SetVisible(true);
    return c;
}

// For what is drawn in another object's colours.
void HideOrShow(TgPlotObject *Object, bool Hide) { Object->SetVisible(!Hide); }

#define TQ62_LIST(Kind, Kinds)                                                                                     \
    [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.Get##Kind(I); },                              \
        [](const TgPlotComponent &P) { return P.Kind##Count(); }, &TgPlotComponent::Add##Kind,                     \
        &TgPlotComponent::Delete##Kind, &TgPlotComponent::RemoveAll##Kinds

const TKind Kinds[] = {
    {"Channel", true, TQ62_LIST(Channel, Channels),
     // No data: the channel shows as its legend row, whose name, at its
     // right, takes the mouse.
     [](TgPlotComponent &P) -> TgPlotObject * {
         P.GetLegend(0)->SetChannelNameColorStyle(iplcncsChannelColor);
         return P.GetChannel(0);
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotChannelCustom>(O)->SetColor(Pick(Other, clRed, clLime)); }, 0.75,
     0.5,
     {TQ62_SELECTABLE_SLOTS(Channel)}},
    {"XAxis", false, TQ62_LIST(XAxis, XAxes), [](TgPlotComponent &P) -> TgPlotObject * { return P.GetXAxis(0); },
     [](TgPlotObject *O, bool Other) { As<TgPlotAxis>(O)->SetScaleLinesColor(Pick(Other, clWhite, clFuchsia)); },
     0.5, 0.5,
     {TQ62_SELECTABLE_SLOTS(XAxis)}},
    {"YAxis", false, TQ62_LIST(YAxis, YAxes), [](TgPlotComponent &P) -> TgPlotObject * { return P.GetYAxis(0); },
     [](TgPlotObject *O, bool Other) { As<TgPlotAxis>(O)->SetScaleLinesColor(Pick(Other, clWhite, clFuchsia)); },
     0.5, 0.5,
     {TQ62_SELECTABLE_SLOTS(YAxis)}},
    {"DataCursor", false, TQ62_LIST(DataCursor, DataCursors), ShowCursor, HideOrShow, 0.5, 0.3,
     {TQ62_SELECTABLE_SLOTS(DataCursor)}},
    {"DataView", false, TQ62_LIST(DataView, DataViews),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotDataView *v = P.GetDataView(0);
         v->SetBackgroundTransparent(false);
         return v;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotDataView>(O)->SetBackgroundColor(Pick(Other, clBlack, clNavy)); },
     0.3, 0.3,
     {TQ62_SELECTABLE_SLOTS(DataView)}},
    {"Legend", false, TQ62_LIST(Legend, Legends),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotLegend *l = P.GetLegend(0);
         l->SetBackGroundTransparent(false);
         return l;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotLegend>(O)->SetBackGroundColor(Pick(Other, clGray, clNavy)); },
     // Its margin, above the channels' rows.
     0.5, 0.05,
     {TQ62_SELECTABLE_SLOTS(Legend)}},
    {"Limit", false, TQ62_LIST(Limit, Limits),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotLimit *l = P.GetLimit(P.AddLimit());
         l->SetSelectModeOnlyInteraction(false);
         l->SetUserCanMove(true);
         l->SetLine1Position(40);
         return l;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotLimit>(O)->SetColor(Pick(Other, clRed, clFuchsia)); }, 0.5, 0.5,
     {TQ62_MOUSE_SLOTS(Limit), TQ62_WHEEL_SLOTS(Limit), TQ62_LIST_SLOTS(Limit)}},
    {"Annotation", false, TQ62_LIST(Annotation, Annotations),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotAnnotation *a = P.GetAnnotation(P.AddAnnotation());
         a->SetSelectModeOnlyInteraction(false);
         a->SetStyle(ipasRectangle);
         a->SetBrushStyle(bsSolid);
         a->SetX(60);
         a->SetY(60);
         a->SetWidth(20);
         a->SetHeight(20);
         return a;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotAnnotation>(O)->SetBrushColor(Pick(Other, clWhite, clFuchsia)); },
     0.5, 0.5,
     {TQ62_SELECTABLE_SLOTS(Annotation)}},
    {"Table", false, TQ62_LIST(Table, Tables),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotTable *t = P.GetTable(P.AddTable());
         t->AddColumn(QStringLiteral("Name"));
         t->SetRowText(t->AddRow(), QStringLiteral("row"));
         return t;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotTable>(O)->SetGridBackGroundColor(Pick(Other, clGray, clNavy)); },
     0.5, 0.5, {{eMove, TQ62_SLOT(OnGetMouseCursorTable), true}, TQ62_LIST_SLOTS(Table)}},
    // A point of a channel the user may drag, in select mode.
    {"DataPoint", false, TQ62_LIST(Channel, Channels),
     [](TgPlotComponent &P) -> TgPlotObject * {
         TgPlotChannelCustom *c = P.GetChannel(0);
         c->SetTraceVisible(false);
         c->SetMarkersVisible(true);
         c->SetVisibleInLegend(false);
         c->SetUserCanMoveDataPoints(true);
         c->SetShowDataPointHints(true);
         c->AddXY(50, 50);
         P.SetSelectActive(true);
         return c;
     },
     [](TgPlotObject *O, bool Other) { As<TgPlotChannelCustom>(O)->SetColor(Pick(Other, clRed, clLime)); }, 0.5, 0.5,
     {{ePress, TQ62_SLOT(OnMouseDownDataPoint)},
      {ePress, TQ62_SLOT(OnMouseUpDataPoint)},
      {eMove, TQ62_SLOT(OnMouseMoveDataPoint)},
      {eDrag, TQ62_SLOT(OnMouseMoveDataPoint)},
      {ePress, TQ62_SLOT(OnClickDataPoint)},
      {eDoubleClick, TQ62_SLOT(OnDblClickDataPoint)},
      {eDrag, TQ62_SLOT(OnDataPointMoved)},
      {eMove, TQ62_SLOT(OnDataPointCustomizeHint)}}},
    // The channels as the data cursor's menu selects them: the user takes the
    // cursor (no legend, whose readings would move it).
    {"CursorMenu", false, TQ62_LIST(Channel, Channels),
     [](TgPlotComponent &P) -> TgPlotObject * {
         P.GetLegend(0)->SetVisible(false);
         return ShowCursor(P);
     },
     HideOrShow, 0.5, 0.3,
     {{eCursorMenuChannel, TQ62_SLOT(OnGotFocusChannel)}, {eCursorMenuAll, TQ62_SLOT(OnLostFocusChannel)}}},
};

// The plot's parts all fit beside its data view, whose axes run 0..100
// and follow no data.
TgPlotComponent *MakePlot(TComponent *Owner, TWinControl *Parent, bool StripChart)
{
    TgPlotComponent *plot = StripChart ? static_cast<TgPlotComponent *>(new TgPlot(Owner))
                                       : static_cast<TgPlotComponent *>(new TgXYPlot(Owner));
    plot->SetParent(Parent);
    plot->SetBoundsRect(Rect(5, 5, 375, 235));
    plot->SetTitleVisible(false);
    for (TgPlotAxis *axis :
         {static_cast<TgPlotAxis *>(plot->GetXAxis(0)), static_cast<TgPlotAxis *>(plot->GetYAxis(0))}) {
        axis->SetTrackingEnabled(false);
        axis->SetMinSpan(0, 100);
    }
    return plot;
}

// The pixel of Object that the user takes: of the pixels that change with
// its colours, the one nearest the kind's aim in their box; in the window.
QPoint PointOf(const TKind &Kind, TgPlotObject *Object, QWidget *Plot, QWidget *Window)
{
    const std::vector<QPoint> pixels =
        ChangedPixels(Plot, [&] { Kind.Recolour(Object, true); }, [&] { Kind.Recolour(Object, false); });
    EXPECT_FALSE(pixels.empty()) << Kind.Name << " shows nothing";
    QRect box;
    for (const QPoint &p : pixels)
        box |= QRect(p, QSize(1, 1));
    const QPoint aim(box.left() + int(box.width() * Kind.AimX), box.top() + int(box.height() * Kind.AimY));
    QPoint best = aim;
    int distance = INT_MAX;
    for (const QPoint &p : pixels)
        if (const int d = (p - aim).manhattanLength(); d < distance) {
            distance = d;
            best = p;
        }
    return Plot->mapTo(Window, best);
}

const TKind &KindNamed(const char *Name)
{
    for (const TKind &k : Kinds)
        if (std::string(k.Name) == Name)
            return k;
    return Kinds[0];
}

TPlotStage &BuildPlotStage(TScene &Scene, const TKind &Kind)
{
    TPlotStage &s = BuildFormStage<TPlotStage>(Scene, [&](TComponent *Owner, TWinControl *Parent) -> TControl * {
        TgPlotComponent *plot = MakePlot(Owner, Parent, Kind.StripChart);
        TPlotStage *stage = &Scene.Get<TPlotStage>();
        stage->Plot = plot;
        stage->Shown = Kind.Show(*plot);
        Scene.Victim("TheObject", [stage] {
            if (TgPlotObject *object = std::exchange(stage->Object, nullptr))
                object->Free();
        });
        return plot;
    });
    QWidget *window = s.Form->WindowWidget();
    s.Point = PointOf(Kind, s.Shown, s.Plot->Widget(), window);
    const TKind &other = KindNamed(&Kind == &KindNamed("YAxis") ? "XAxis" : "YAxis");
    s.Elsewhere = PointOf(other, other.Show(*s.Plot), s.Plot->Widget(), window);
    // After an event that freed the object, the user goes on with the plot.
    TPlotStage *stage = &s;
    Scene.Rest = [stage, rest = Scene.Rest] {
        stage->MoveTo(stage->Point);
        stage->ClickAt(stage->Point);
        stage->ClickAt(stage->Elsewhere, Qt::RightButton);
        rest();
    };
    return s;
}

void WheelAt(const TStage &S, QPoint At)
{
    S.MoveTo(At);
    if (QWidget *window = S.WindowWidget()) {
        QWidget *under = window->childAt(At);
        Wheel(under ? under : window, (under ? under : window)->mapFrom(window, At), -120);
    }
}

// Clicks the items of Captions in turn in the shown Menu, each but the
// last opening the submenu of the next.
void Choose(QMenu *Menu, std::initializer_list<QString> Captions)
{
    for (const QString &caption : Captions) {
        ASSERT_TRUE(Menu && PumpUntil([Menu] { return Menu->isVisible(); })) << "no menu for " << caption.toStdString();
        const QList<QAction *> actions = Menu->actions();
        const auto found =
            std::find_if(actions.begin(), actions.end(), [&](QAction *A) { return A->text() == caption; });
        ASSERT_NE(found, actions.end()) << "no item " << caption.toStdString();
        QMenu *next = (*found)->menu();
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(*found).center());
        Menu = next;
    }
}

void Drag(const TStage &S, QPoint From, QPoint To)
{
    S.MoveTo(From);
    S.Press(From);
    for (int step = 1; step <= 4; ++step)
        S.MoveTo(From + (To - From) * step / 4);
    S.Release(To);
}

int IndexOf(const TKind &Kind, const TgPlotComponent &Plot, const TgPlotObject *Object)
{
    for (int i = 0; i < Kind.Count(Plot); ++i)
        if (Kind.Get(Plot, i) == Object)
            return i;
    return -1;
}

void Raise(TEvent Event, const TKind &Kind, TPlotStage &S)
{
    const QPoint p = S.Point;
    switch (Event) {
    case ePress: S.ClickAt(p); break;
    case eMove:
        S.MoveTo(S.Elsewhere);
        S.MoveTo(p);
        break;
    case eDoubleClick: S.DoubleClickAt(p); break;
    case eWheel:
        S.ClickAt(p);
        WheelAt(S, p);
        break;
    case eRightClick: S.ClickAt(p, Qt::RightButton); break;
    case eMenuKey:
        S.ClickAt(p);
        if (S.Window)
            QTest::keyClick(S.Window, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case eSelectElsewhere:
        S.ClickAt(p);
        S.ClickAt(S.Elsewhere);
        break;
    case eRightClickElsewhere:
        S.ClickAt(p);
        S.ClickAt(S.Elsewhere, Qt::RightButton);
        break;
    case eDrag: Drag(S, p, p + QPoint(12, -12)); break;
    case eReleaseUnheard: {
        S.MoveTo(p);
        S.Press(p);
        // The window system tells of the mouse without buttons.
        const QPointer<QWidget> plot = S.Plot->Widget();
        if (QWidget *window = S.WindowWidget(); window && plot)
            Move(plot, plot->mapFrom(window, p + QPoint(1, 1)));
        S.Release(p);
        break;
    }
    case eTabAway:
        S.MoveTo(p);
        S.Press(p);
        S.Key(Qt::Key_Tab);
        S.Release(p);
        break;
    case eResume: {
        S.ClickAt(p);
        QWidget *plot = S.Plot->Widget();
        const std::vector<QRect> buttons = ToolBarButtons(Shot(plot));
        ASSERT_FALSE(buttons.empty());
        S.ClickAt(plot->mapTo(S.WindowWidget(), buttons.front().center()));
        break;
    }
    case eCopy:
        S.ClickAt(p);
        S.Plot->CopyToClipBoard();
        break;
    case eDisable:
        S.ClickAt(p);
        S.Shown->SetEnabled(false);
        break;
    case eCursorMenuChannel:
    case eCursorMenuAll: {
        auto *cursor = static_cast<TgPlotDataCursor *>(S.Shown);
        TgPlotChannelCustom *channel = S.Plot->GetChannel(0);
        const bool all = Event == eCursorMenuAll;
        cursor->SetChannelName(all ? channel->Name() : TgPlotDataCursor::AllChannels());
        // Where the cursor shows now.
        S.ClickAt(PointOf(Kind, cursor, S.Plot->Widget(), S.WindowWidget()), Qt::RightButton);
        Choose(S.Plot->PopupMenu()->Menu(),
               {QStringLiteral("Channel"), all ? TgPlotDataCursor::AllChannels() : channel->TitleText()});
        break;
    }
    case eAdd: (S.Plot->*Kind.Add)(); break;
    case eLoad: {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("plot.txt"));
        const bool annotations = Kind.Add == &TgPlotComponent::AddAnnotation;
        TgPlotComponent *plot = S.Plot;
        (plot->*(annotations ? &TgPlotComponent::SaveAnnotationsToFile : &TgPlotComponent::SavePropertiesToFile))(file);
        // A plot that stays is left updating and painting as before. A
        // properties load whose handler freed an object it added fails, and
        // says so.
        if (plot->Outlives([&] {
                try {
                    (plot->*(annotations ? &TgPlotComponent::LoadAnnotationsFromFile
                                         : &TgPlotComponent::LoadPropertiesFromFile))(file);
                } catch (const Exception &e) {
                    EXPECT_FALSE(annotations) << e.Message().toStdString();
                    EXPECT_TRUE(e.Message().startsWith("Error Loading Properties - ")) << e.Message().toStdString();
                }
            })) {
            EXPECT_FALSE(plot->GetUpdateActive()) << "the load left the plot inside an update";
        }
        break;
    }
    case eDelete: (S.Plot->*Kind.Delete)(IndexOf(Kind, *S.Plot, S.Shown)); break;
    case eRemoveAll: (S.Plot->*Kind.RemoveAll)(); break;
    case eEventCount: break;
    }
}

THandlerCase SlotCase(const TKind &Kind, const TSlot &Slot)
{
    THandlerCase c;
    c.Handler = Slot.Handler;
    c.Way = std::string(Kind.Name) + " " + EventNames[Slot.Event];
    c.NeverRaised = Slot.NeverRaised;
    c.Build = [&Kind](TScene &Scene) { BuildPlotStage(Scene, Kind); };
    // The object the handler is told of is the one it may free.
    c.Hook = [&Kind, &Slot](TScene &Scene, const THook &Fire) {
        TPlotStage *s = &Scene.Get<TPlotStage>();
        Slot.Assign(*s->Plot, [&Kind, s, Fire](int Index) {
            s->Object = Kind.Get(*s->Plot, Index);
            Fire();
        });
    };
    c.Raise = [&Kind, &Slot](TScene &Scene) {
        Raise(Slot.Event, Kind, Scene.Get<TPlotStage>());
    };
    return c;
}

std::vector<THandlerCase> KindCases()
{
    std::vector<THandlerCase> cases;
    for (const TKind &kind : Kinds)
        for (const TSlot &slot : kind.Slots)
            cases.push_back(SlotCase(kind, slot));
    return cases;
}

const bool registered = RegisterHandlerCases(KindCases());

} // namespace
