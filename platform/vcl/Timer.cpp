/*
 * Fires OnTimer every interval while enabled. A QTimer drives it, or, on a manual clock, alarms
 * armed one at a time. Each setter goes through UpdateTimer, which stops whatever runs and
 * restarts with the current settings; disabled or interval 0 leaves it stopped.
 */
#include "Timer.h"

#include "HandlerGuard.h"
#include "MonotonicClock.h"

#include <QTimer>

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner), timer_(new QTimer), clock_(&CurrentClock())
{
    NoteMadeHere(timer_);
    QObject::connect(timer_, &QTimer::timeout, [this]() { Tick(); });
    UpdateTimer();
}

TTimer::~TTimer()
{
    // Cleared before Stop, so an alarm callback whose tick freed the timer returns without
    // touching it.
    Destroying();
    *alive_ = false;
    Stop();
    QObject::disconnect(timer_, nullptr, nullptr, nullptr);
    DeleteOutsideHandler(timer_); // its timeout may be the signal being delivered
}

void TTimer::Timer()
{
    if (OnTimer)
        OnTimer(this);
}

void TTimer::Tick()
{
    GuardHandler("timer", Name(), [this] { Timer(); });
}

void TTimer::Stop()
{
    timer_->stop();
    if (alarm_ != 0) {
        if (ManualClock *manual = clock_->AsManual())
            manual->CancelAlarm(alarm_);
        alarm_ = 0;
    }
}

void TTimer::UpdateTimer()
{
    Stop();
    if (!enabled_ || interval_ == 0)
        return;
    ManualClock *manual = clock_->AsManual();
    if (!manual) {
        timer_->start(static_cast<int>(interval_));
        return;
    }
    // One alarm at a time; the next is armed after the tick unless the
    // handler freed, stopped or restarted the timer.
    std::weak_ptr<bool> alive = alive_;
    const int64_t due = manual->NowMs() + interval_;
    alarm_ = manual->AddAlarm(due, [this, alive] {
        // alarm_ is cleared before the tick, so a nonzero value afterward means the handler armed
        // an alarm itself and no second one is added.
        alarm_ = 0;
        Tick();
        // When the handler freed the timer, this and its members are gone.
        if (alive.expired() || !*alive.lock())
            return;
        if (alarm_ == 0 && enabled_ && interval_ > 0)
            UpdateTimer();
    });
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == enabled_)
        return;
    enabled_ = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value)
{
    if (Value == interval_)
        return;
    interval_ = Value;
    UpdateTimer();
}

void TTimer::SetClock(MonotonicClock &Clock)
{
    Stop();
    clock_ = &Clock;
    UpdateTimer();
}
