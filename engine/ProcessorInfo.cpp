/*
 * Resets the processor record to its defaults, which mark it as not valid.
 */
#include "engine/ProcessorInfo.h"

namespace quillery {

void FillProcessor(Machine&, TProcessor& processor) {
    processor = TProcessor();
}

} // namespace quillery
