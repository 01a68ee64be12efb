/*
 * Implements the single TApplication object: a pointer made on first use, event-loop helpers over
 * QCoreApplication that do nothing when no Qt application exists, a Run loop that ends on
 * Terminate or when the shown main form is hidden, and sleep and exception-box handlers that tests
 * can replace.
 */
#include "Application.h"

#include "Form.h"
#include "HandlerGuard.h"
#include "MessageWindow.h"
#include "PaintingScope.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <chrono>
#include <thread>

namespace {
TApplication *MakeApplication()
{
    // Never freed: its forms hold widgets that must not outlive Qt's own
    // application object, whose end comes before static destructors.
    static TApplication *instance = new TApplication(nullptr);
    return instance;
}
} // namespace

// Set during static initialisation, so Application exists before main runs.
TApplication *const Application = MakeApplication();

TApplication::TApplication(TComponent *AOwner) : TComponent(AOwner) {}

void TApplication::SetTitle(const QString &Value)
{
    title_ = Value;
}

QString TApplication::ExeName() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

void TApplication::ProcessMessages()
{
    RefuseWhilePainting("run the event loop");
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ProcessPendingNonInput()
{
    RefuseWhilePainting("run the event loop");
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TApplication::Run()
{
    // A Terminate that came before Run makes it return without showing anything.
    if (terminated_ || !QCoreApplication::instance())
        return;
    if (mainForm_ && showMainForm_)
        mainForm_->Show();
    QEventLoop loop;
    while (!terminated_) {
        // Blocks until events arrive, so the check below runs after each batch.
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        // The main form closed ends the program, as closing it does on Windows.
        if (mainForm_ && showMainForm_ && !mainForm_->Visible())
            terminated_ = true;
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    // The empty event wakes a Run blocked waiting for events, so it sees terminated_ and ends.
    if (QCoreApplication::instance())
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::None));
}

void TApplication::Sleep(unsigned Milliseconds)
{
    if (sleep_) {
        sleep_(Milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

void TApplication::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // A freed main form is forgotten, so Run and MainForm never touch a dangling pointer.
    if (Operation == opRemove && AComponent == mainForm_)
        mainForm_ = nullptr;
}

void TApplication::ShowException(const QString &Message)
{
    if (exceptionBox_) {
        exceptionBox_(Message);
        return;
    }
    if (!QCoreApplication::instance())
        return;
    ShowMessageWindow(QMessageBox::Critical, title_, Message, nullptr);
}

void TApplication::InstallExceptionBox()
{
    SetExceptionReporter([this](const QString &Message) { ShowException(Message); });
}
