#include "engine/platform/io/Random.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillery {

bool ReadSecureRandom(unsigned char* buffer, std::size_t count) {
    const int source = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(source, buffer + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(source);
    return done == count;
}

} // namespace quillery
