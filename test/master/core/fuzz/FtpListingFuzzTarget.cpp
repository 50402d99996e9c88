// libFuzzer target of the file server's folder listing: every input is read as a server's answer to LIST
// (FtpListingFuzz.h says what must hold). Built only with clang and the option on, in a build folder of its own:
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQC_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_ftplisting
//   mkdir -p /tmp/ftplisting-found
//   build-fuzz/bin/fuzz_ftplisting /tmp/ftplisting-found test/master/core/corpus/ftplisting -max_total_time=600
//
// New inputs go to the first folder; the committed corpus is only read. An input that breaks the parser is written
// as crash-<hash> in the working folder: add it to test/master/core/corpus/ftplisting, where the core suite replays
// it under the sanitizers, and mend the parser.
#include "FtpListingFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!ftpListingFuzz_Check(data, size).isEmpty())
        std::abort();
    return 0;
}
