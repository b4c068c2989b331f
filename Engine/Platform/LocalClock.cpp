#include "Engine/Platform/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace Engine {

namespace {

const SystemLocalClock& SystemClock() {
    static const SystemLocalClock clock;
    return clock;
}

}  // namespace

std::string LocalDateTime::ToText() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

const LocalClock& LocalClock::Current() {
    return ScopedCurrent<const LocalClock>::InstalledOr(SystemClock());
}

LocalDateTime SystemLocalClock::Now() const {
    std::time_t now = std::time(nullptr);
    // The program runs on one thread, so the shared buffer of std::localtime is safe to use here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return {};
    return LocalDateTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                         local->tm_hour,        local->tm_min,     local->tm_sec};
}

}  // namespace Engine
