// libFuzzer target of an outside reader (ReaderFuzz.h says what must hold). Built only with clang and the option on,
// in a build folder of its own:
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQC_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_batch_text
//   mkdir -p /tmp/batch-found
//   build-fuzz/bin/fuzz_batch_text /tmp/batch-found test/reader/corpus/batch -max_total_time=600
//
// New inputs go to the first folder; the committed corpus is only read. An input that breaks the reader is written
// as crash-<hash> in the working folder: add it to test/reader/corpus/batch, where the reader suite replays it under
// the sanitizers, and mend the reader.
#include "ReaderFuzz.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_batch_text";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the helper is found beside the executable
    if (const QString broken = readerfuzz::batchText(data, size); !broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(broken));
        std::abort();
    }
    return 0;
}
