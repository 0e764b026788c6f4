#pragma once

// The event pump that long loops (scan, sorts, fill) call now and then so
// that the window stays alive. The application implements it with the Qt
// event loop, time-sliced; tests and command-line tools use CNoPump.
class IPump {
public:
    virtual ~IPump() = default;
    // PumpMessages: lets waiting events through. Cheap to call often.
    virtual void PumpMessages() = 0;
};

class CNoPump final : public IPump {
public:
    void PumpMessages() override {}
};
