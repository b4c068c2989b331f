#pragma once

#include <string>

#include "Engine/Core/ScopedCurrent.h"

namespace Engine {

// A local calendar date and time to the second.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "yyyy-MM-dd HH:mm:ss", for example "2025-03-07 21:05:09".
    std::string ToText() const;
};

// The wall clock in the user's time zone. The program reads Current(): the clock installed with
// ScopedCurrent (tests install their own), or else the system clock.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime Now() const = 0;

    static const LocalClock& Current();
};

// The operating system's local time.
class SystemLocalClock : public LocalClock {
public:
    LocalDateTime Now() const override;
};

// A clock that tells the time it is set to (tests).
class FixedLocalClock : public LocalClock {
public:
    explicit FixedLocalClock(LocalDateTime time) : time(time) {}
    LocalDateTime Now() const override { return time; }
    void Set(LocalDateTime value) { time = value; }

private:
    LocalDateTime time;
};

}  // namespace Engine
