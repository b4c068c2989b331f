#pragma once

#include <cstddef>

namespace TestSupport {

// Caps the size of any file this process writes for its lifetime, so a write past `bytes` fails the way a
// full disk makes it fail. Restores the previous limit at the end.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::size_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    // Whether the limit could be set (a platform without file size limits makes the test skip).
    bool Active() const { return active; }

private:
    bool active = false;
    unsigned long long previousSoftLimit = 0;
    void (*previousHandler)(int) = nullptr;
};

}  // namespace TestSupport
