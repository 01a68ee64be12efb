// Cases for the OPC handlers: a control's before and after new data, its item
// manager's (designing, new data, property type, error state) and an OPC
// group manager's group updates, raised through the stand-in support
// library as the server or the program raises them: a value the server
// sends from a thread of its own, a value the program or the user writes
// that the server echoes, a quality gone bad, an item activated or renamed,
// a group delivered. Each frees the item, the control, its parent or its
// form (or the group manager, or its form) from the handler.
#include "FormStage.h"

#include "ModuleLoader.h"
#include "gCheckBox.h"
#include "gOPCItem.h"
#include "gOPCLibrary.h"
#include "gOPCManager.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program's binding to the stand-in library, and its test hooks.
TgOPCLibrary &Fake()
{
    static TgOPCLibrary library{QStringLiteral(FAKE_OPC_FULL)};
    return library;
}

template <class F>
F *Hook(const char *Name)
{
    static TModuleLoader hooks{FAKE_OPC_FULL};
    void *entry = nullptr;
    EXPECT_TRUE(hooks.GetProcedure(Name, entry)) << Name;
    return reinterpret_cast<F *>(entry);
}

// The control holding the items: a plot with its item bound to an integer
// property, or the library's check box with its item bound to Checked.
enum TOPCControl { ocPlot, ocCheckBox };

TgVCLComponent *ComponentOf(const TStage &S) { return static_cast<TgVCLComponent *>(S.Control); }
TgOPCItem *ItemOf(const TStage &S) { return ComponentOf(S)->OPCItem(0); }

// Builds the stage with the control and its item, subscribed and holding a
// value (Quality the quality its next values arrive with); the item is the
// first victim.
TStage &BuildOPCStage(TScene &Scene, TOPCControl Control, int Quality = 0xC0)
{
    TStage &s = BuildFormStage(Scene, [&](TComponent *Owner, TWinControl *Parent) -> TControl * {
        TgVCLComponent *c = Control == ocPlot
                                ? static_cast<TgVCLComponent *>(Place<TgXYPlot>(Owner, Parent, Rect(5, 5, 375, 235)))
                                : Place<TgCheckBox>(Owner, Parent, Rect(20, 20, 150, 40));
        c->OPCItemManager()->SetLibrary(&Fake());
        TgOPCItem *item = c->OPCItem(c->OPCAddItem());
        item->SetPropertyName(Control == ocPlot ? QStringLiteral("OuterMarginLeft") : QStringLiteral("Checked"));
        item->SetServerName(QStringLiteral("Server"));
        item->SetItemName(QStringLiteral("Tag1"));
        item->Activate();
        item->SetData(Control == ocPlot ? QVariant(7) : QVariant(false));
        Hook<void(int32_t, uint16_t)>("FakeSetQuality")(item->SignalHandle(), uint16_t(Quality));
        Scene.Victim("TheItem", [c] { c->OPCDeleteItem(0); });
        return c;
    });
    return s;
}

// How a value reaches the item.
enum TDelivery {
    odServerThread, // the server sends the value it holds, from a thread of its own
    odProgramWrite, // the program writes a value, which the server echoes
    odUserClick     // the user clicks the check box, whose new state goes out and comes back
};
const char *const DeliveryNames[] = {"a value the server sends from its thread",
                                     "a value the program writes, echoed by the server",
                                     "a click on the check box, its state echoed by the server"};

void Deliver(TStage &S, TDelivery Delivery)
{
    switch (Delivery) {
    case odServerThread: Hook<void(int32_t)>("FakeFireFromThread")(ItemOf(S)->SignalHandle()); break;
    case odProgramWrite: ComponentOf(S)->SetOPCItemData(0, 9); break;
    case odUserClick: S.ClickAt(S.Point); break;
    }
}

THandlerCase OPCCase(const char *Handler, TOPCControl Control, TDelivery Delivery,
                     std::function<void(TStage &, const THook &)> Hook, int Quality = 0xC0)
{
    return StageCase(
        Handler, DeliveryNames[Delivery],
        [Control, Quality](TScene &Scene) { BuildOPCStage(Scene, Control, Quality); }, std::move(Hook),
        [Delivery](TStage &S) { Deliver(S, Delivery); });
}

// The program's own call on the plot's item.
THandlerCase ProgramCase(const char *Handler, const char *Way, std::function<void(TStage &, const THook &)> Hook,
                         std::function<void(TStage &)> Raise)
{
    return StageCase(
        Handler, Way, [](TScene &Scene) { BuildOPCStage(Scene, ocPlot); }, std::move(Hook), std::move(Raise));
}

std::vector<THandlerCase> ComponentCases()
{
    std::vector<THandlerCase> cases;
    for (TDelivery d : {odServerThread, odProgramWrite}) {
        cases.push_back(OPCCase("TgVCLComponent::OnBeforeNewOPCData", ocPlot, d, [](TStage &S, const THook &F) {
            ComponentOf(S)->OnBeforeNewOPCData = [F](TObject *, int, QVariant &) { F(); };
        }));
        cases.push_back(OPCCase("TgVCLComponent::OnNewOPCData", ocPlot, d, [](TStage &S, const THook &F) {
            ComponentOf(S)->OnNewOPCData = [F](TObject *, int) { F(); };
        }));
    }
    cases.push_back(OPCCase("TgVCLComponent::OnNewOPCData", ocCheckBox, odUserClick, [](TStage &S, const THook &F) {
        ComponentOf(S)->OnNewOPCData = [F](TObject *, int) { F(); };
    }));
    return cases;
}

// The item manager's members keep what the control set (run first).
template <class M>
void After(M &Member, const THook &Fire)
{
    Member = [Before = Member, Fire](auto... Args) {
        if (Before)
            Before(Args...);
        Fire();
    };
}

std::vector<THandlerCase> ItemManagerCases()
{
    const auto newData = [](TStage &S, const THook &F) { After(ComponentOf(S)->OPCItemManager()->OnNewData, F); };
    const auto designing = [](TStage &S, const THook &F) {
        After(ComponentOf(S)->OPCItemManager()->OnGetDesigning, F);
    };
    const auto errorState = [](TStage &S, const THook &F) {
        After(ComponentOf(S)->OPCItemManager()->OnErrorState, F);
    };
    return {
        OPCCase("TgOPCItemManager::OnNewData", ocPlot, odServerThread, newData),
        OPCCase("TgOPCItemManager::OnNewData", ocPlot, odProgramWrite, newData),
        ProgramCase("TgOPCItemManager::OnGetDesigning", "the program activates the item", designing,
                    [](TStage &S) { ComponentOf(S)->OPCItemActivate(0); }),
        OPCCase("TgOPCItemManager::OnGetDesigning", ocCheckBox, odUserClick, designing),
        ProgramCase("TgOPCItemManager::OnGetType", "the program binds the item to another property",
                    [](TStage &S, const THook &F) { After(ComponentOf(S)->OPCItemManager()->OnGetType, F); },
                    [](TStage &S) { ComponentOf(S)->SetOPCItemPropertyName(0, QStringLiteral("OuterMarginTop")); }),
        [&] {
            // A bad quality, shown as the error state.
            THandlerCase c = OPCCase("TgOPCItemManager::OnErrorState", ocPlot, odServerThread, errorState, 0);
            c.Build = [](TScene &Scene) {
                BuildOPCStage(Scene, ocPlot, 0);
                ItemOf(Scene.Get<TStage>())->SetAutoError(true);
            };
            c.Way = "a value of bad quality the server sends";
            return c;
        }(),
        ProgramCase("TgOPCItemManager::OnErrorState", "a value the program writes that overflows once scaled",
                    errorState,
                    [](TStage &S) {
                        ItemOf(S)->SetScalar(1e9);
                        ComponentOf(S)->SetOPCItemData(0, 5);
                    }),
    };
}

// A plot whose first channel is bound to the server's X and Y items; the
// channel is the first victim.
TStage &BuildChannelStage(TScene &Scene)
{
    return BuildFormStage(Scene, [&](TComponent *Owner, TWinControl *Parent) -> TControl * {
        auto *plot = Place<TgXYPlot>(Owner, Parent, Rect(5, 5, 375, 235));
        TgXYPlotChannel *channel = plot->GetChannel(0);
        channel->SetOPCLibrary(&Fake());
        channel->SetOPCServerName(QStringLiteral("Server"));
        channel->SetOPCItemName(QStringLiteral("X"));
        channel->SetOPCItem2Name(QStringLiteral("Y"));
        Scene.Victim("TheChannel", [plot] { plot->DeleteChannel(0); });
        return plot;
    });
}

TgXYPlotChannel *ChannelOf(const TStage &S) { return static_cast<TgXYPlot *>(S.Control)->GetChannel(0); }

std::vector<THandlerCase> ChannelCases()
{
    const auto build = [](TScene &Scene) { BuildChannelStage(Scene); };
    const auto designing = [](TStage &S, const THook &F) { After(ChannelOf(S)->OPCItemManager()->OnGetDesigning, F); };
    return {
        StageCase("TgOPCItemManager::OnGetDesigning", "the program activates a channel's items", build, designing,
                  [](TStage &S) { ChannelOf(S)->OPCActivate(); }),
        StageCase("TgOPCItemManager::OnGetDesigning", "the program activates a channel's items suspended", build,
                  designing, [](TStage &S) { ChannelOf(S)->OPCActivateSuspend(); }),
        StageCase("TgOPCItemManager::OnGetDesigning", "the program deactivates a channel's items",
                  [](TScene &Scene) { ChannelOf(BuildChannelStage(Scene))->OPCActivate(); }, designing,
                  [](TStage &S) { ChannelOf(S)->OPCDeactivate(); }),
    };
}

// An OPC group manager on a form with one group; the manager, then its form.
struct TGroupStage {
    TForm *Form = nullptr;
    TgOPCManager *Manager = nullptr;
    int Handle = 0;
};

std::vector<THandlerCase> GroupCases()
{
    std::vector<THandlerCase> cases;
    for (TGroupUpdateEvent TgOPCManager::*member :
         {&TgOPCManager::OnBeforeGroupUpdate, &TgOPCManager::OnAfterGroupUpdate})
        for (bool fromThread : {false, true}) {
            THandlerCase c;
            c.Handler = member == &TgOPCManager::OnBeforeGroupUpdate ? "TgOPCManager::OnBeforeGroupUpdate"
                                                                     : "TgOPCManager::OnAfterGroupUpdate";
            c.Way = fromThread ? "a group update delivered from the server's thread"
                               : "a group update delivered on the program's thread";
            c.Build = [](TScene &Scene) {
                TGroupStage &s = Scene.Make<TGroupStage>();
                s.Form = new TForm(nullptr);
                s.Form->SetClientWidth(200);
                s.Form->SetClientHeight(100);
                s.Manager = new TgOPCManager(s.Form, &Fake());
                s.Manager->SetParent(s.Form);
                s.Handle = s.Manager->GetGroup(s.Manager->GroupAdd("Group", "Local", "Server", 100))->DLLGroupHandle();
                Scene.Watch(s.Form->WindowWidget());
                s.Form->Show();
                TGroupStage *stage = &s;
                Scene.Victim("TheManager", [stage] { delete stage->Manager; });
                Scene.Victim("ItsForm", [stage] { delete stage->Form; });
                Scene.Rest = [stage] { stage->Form->PaintToImage(); };
                Scene.Release = [stage] { delete stage->Form; };
            };
            c.Hook = [member](TScene &Scene, const THook &Fire) {
                Scene.Get<TGroupStage>().Manager->*member = [Fire](TObject *, const QString &) { Fire(); };
            };
            c.Raise = [fromThread](TScene &Scene) {
                Hook<void(int32_t, uint8_t)>("FakeDeliverGroup")(Scene.Get<TGroupStage>().Handle, fromThread);
            };
            cases.push_back(c);
        }
    return cases;
}

const bool registered = RegisterHandlerCases(ComponentCases()) && RegisterHandlerCases(ItemManagerCases()) &&
                        RegisterHandlerCases(ChannelCases()) && RegisterHandlerCases(GroupCases());

} // namespace
