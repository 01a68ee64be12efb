// A form's own handlers that free the form: showing it, asking it to close
// and closing it (shown plainly or modally, closed by the user at its
// window), hiding it, painting it, and its activation coming and going:
// each completes without touching the freed form (the sanitizer stops the
// case otherwise), and the form's window goes.
#include "Form.h"

#include "PumpEvents.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Sets Free as the form's handler of Event, whatever the handler's arguments.
template <auto Event>
void FreeOn(TForm &Form, const std::function<void()> &Free)
{
    Form.*Event = [Free](auto &&...) { Free(); };
}

struct TFormEvent {
    const char *Name;
    void (*Hook)(TForm &Form, const std::function<void()> &Free);
    bool Modal; // shown with ShowModal (the user's close ends it)
};

const TFormEvent Events[] = {
    {"Show", FreeOn<&TForm::OnShow>, false},
    {"CloseQuery", FreeOn<&TForm::OnCloseQuery>, false},
    {"Close", FreeOn<&TForm::OnClose>, false},
    {"Hide", FreeOn<&TForm::OnHide>, false},
    {"Paint", FreeOn<&TForm::OnPaint>, false},
    {"Deactivate", FreeOn<&TForm::OnDeactivate>, false},
    {"ModalShow", FreeOn<&TForm::OnShow>, true},
    {"ModalCloseQuery", FreeOn<&TForm::OnCloseQuery>, true},
    {"ModalClose", FreeOn<&TForm::OnClose>, true},
    {"ModalHide", FreeOn<&TForm::OnHide>, true},
};

class FormHandlerFrees : public testing::TestWithParam<int> {};

TEST_P(FormHandlerFrees, NothingFreedIsTouched)
{
    const TFormEvent &event = Events[GetParam()];
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    QPointer<QWidget> window = form->WindowWidget();
    bool reached = false;
    event.Hook(*form, [&] {
        if (!std::exchange(reached, true))
            delete form;
    });
    // Another window takes the activation away; the user closes the form's.
    TForm other(nullptr);
    other.SetBounds(320, 0, 100, 100);
    const auto userActs = [&] {
        if (!window)
            return;
        if (std::string(event.Name) == "Paint")
            window->update();
        else if (std::string(event.Name) == "Deactivate")
            other.Show();
        else
            window->close();
    };
    if (event.Modal) {
        TCustomForm::ModalRunner = [&](TCustomForm &) { userActs(); };
        form->ShowModal();
        TCustomForm::ModalRunner = nullptr;
    } else {
        form->Show();
        userActs();
    }
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return reached && window.isNull();
    })) << "the event never came, or the window stayed";
    if (!reached)
        delete form;
}

INSTANTIATE_TEST_SUITE_P(Events, FormHandlerFrees, testing::Range(0, int(std::size(Events))),
                         [](const testing::TestParamInfo<int> &Info) { return std::string(Events[Info.param].Name); });

} // namespace
