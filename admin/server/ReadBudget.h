// The bytes held by all connections being read, against the ceiling the administrator set.
// Once the ceiling is reached only the oldest connection reads on, so that one report at a time
// still completes; the others pause and resume as its bytes are freed.
#pragma once

#include <cstdint>
#include <functional>
#include <list>

namespace quillery {

class TReadBudget {
public:
    // Called for a paused reader when it may read again.
    using TResume = std::function<void()>;

    void SetLimit(std::int64_t limit) { Limit = limit; }
    // Readers join in the order they were accepted.
    void Join(const void* reader, TResume resume);
    // Frees the reader's bytes and resumes the others that may read now.
    void Leave(const void* reader);
    void Take(const void* reader, std::int64_t bytes);
    bool MayRead(const void* reader) const;
    std::int64_t Held() const { return Total; }

private:
    struct TReader {
        const void* Id;
        std::int64_t Bytes;
        TResume Resume;
    };
    std::list<TReader>::iterator Find(const void* reader);

    std::list<TReader> Readers;
    std::int64_t Total = 0;
    std::int64_t Limit = 0;
};

} // namespace quillery
