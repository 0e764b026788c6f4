// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// Counts the events of its own type that reach it.
class Counter : public QObject {
public:
    static constexpr QEvent::Type TYPE = QEvent::User;
    int delivered = 0;

    bool event(QEvent* event) override {
        if (event->type() == TYPE) {
            ++delivered;
            return true;
        }
        return QObject::event(event);
    }
    void Post() { QCoreApplication::postEvent(this, new QEvent(TYPE)); }
};

TEST(EventPump, LetsEventsRunOnlyOnceASliceHasPassed) {
    std::int64_t now = 1000;
    CEventPump pump([&now] { return now; });
    Counter counter;

    counter.Post();
    pump.PumpMessages(); // the first call runs at once
    EXPECT_EQ(counter.delivered, 1);

    counter.Post();
    now += CEventPump::SLICE_MS - 1;
    pump.PumpMessages();
    EXPECT_EQ(counter.delivered, 1);

    now += 1;
    pump.PumpMessages();
    EXPECT_EQ(counter.delivered, 2);

    // The slice counts from the last call that ran, not from the last call.
    counter.Post();
    now += CEventPump::SLICE_MS - 1;
    pump.PumpMessages();
    EXPECT_EQ(counter.delivered, 2);
    now += 1;
    pump.PumpMessages();
    EXPECT_EQ(counter.delivered, 3);
}

TEST(EventPump, RunsOnARealClock) {
    CEventPump pump;
    Counter counter;
    counter.Post();
    pump.PumpMessages();
    EXPECT_EQ(counter.delivered, 1);
}

} // namespace
