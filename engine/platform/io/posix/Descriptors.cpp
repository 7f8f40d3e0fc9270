/*
 * Raises the soft limit on open descriptors to the hard limit where the system permits, and gives
 * the limit then in force, or -1 when it is unreadable or infinite.
 */
#include "engine/platform/io/Descriptors.h"

#include <sys/resource.h>

namespace quillery {

std::int64_t RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = raised.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return static_cast<std::int64_t>(limit.rlim_cur);
}

} // namespace quillery
