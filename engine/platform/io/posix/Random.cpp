/*
 * Fills a buffer from /dev/urandom, reading again after short reads until the count is reached; on
 * failure the buffer may be partly filled.
 */
#include "engine/platform/io/Random.h"

#include "engine/platform/io/File.h"

#include <cerrno>

namespace quillery {

Result<void> ReadSecureRandom(unsigned char* buffer, std::size_t count) {
    Result<TFile> source = OpenFile("/dev/urandom", FileRead);
    if (!source)
        return source.Error();
    std::size_t done = 0;
    while (done < count) {
        const Result<std::size_t> got =
            source.Value().Read(reinterpret_cast<char*>(buffer) + done, count - done);
        if (!got)
            return got.Error();
        // Without this check a source that yields nothing would keep the loop running for ever.
        if (got.Value() == 0)
            return TError{EIO, "read /dev/urandom: ended early"};
        done += got.Value();
    }
    return {};
}

} // namespace quillery
