// Linked into every libFuzzer program: the readers log one line per bad input, which over a long run
// would fill the disk. VM_FUZZ_VERBOSE=1 keeps the lines for a look at one input.
#include <cstdlib>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("VM_FUZZ_VERBOSE"))
        engine::log::SetStderrEnabled(false);
    return 0;
}
