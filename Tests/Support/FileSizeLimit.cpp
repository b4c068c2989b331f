/*
 * Lowers the process's soft RLIMIT_FSIZE while an object lives, then puts back the limit and the
 * SIGXFSZ handler; on other platforms it does nothing and stays inactive.
 */
#include "Support/FileSizeLimit.h"

#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace TestSupport {

#if defined(__unix__) || defined(__APPLE__)

ScopedFileSizeLimit::ScopedFileSizeLimit(std::size_t bytes) {
    rlimit current{};
    if (getrlimit(RLIMIT_FSIZE, &current) != 0) return;
    previousSoftLimit = current.rlim_cur;
    // Past the limit the kernel raises SIGXFSZ, which would end the process; ignored, the write fails
    // instead.
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = current;
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit current{};
    // The limit goes back before the handler, so no write meets the low cap with the signal
    // active.
    if (active && getrlimit(RLIMIT_FSIZE, &current) == 0) {
        current.rlim_cur = static_cast<rlim_t>(previousSoftLimit);
        setrlimit(RLIMIT_FSIZE, &current);
    }
    if (previousHandler != SIG_ERR) std::signal(SIGXFSZ, previousHandler);
}

#else

ScopedFileSizeLimit::ScopedFileSizeLimit(std::size_t) {}
ScopedFileSizeLimit::~ScopedFileSizeLimit() = default;

#endif

}  // namespace TestSupport
