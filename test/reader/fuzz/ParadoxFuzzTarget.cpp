// libFuzzer target of an outside reader (ReaderFuzz.h says what must hold). Built only with clang and the option on,
// in a build folder of its own:
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQC_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_paradox
//   mkdir -p /tmp/paradox-found
//   build-fuzz/bin/fuzz_paradox /tmp/paradox-found test/reader/corpus/paradox -max_total_time=600
//
// New inputs go to the first folder; the committed corpus is only read. An input that breaks the reader is written
// as crash-<hash> in the working folder: add it to test/reader/corpus/paradox, where the reader suite replays it under
// the sanitizers, and mend the reader.
#include "ReaderFuzz.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// pxlib leaks inside PX_get_data_bcd on some damaged BCD fields; that leak of the library is not ours to mend, and
// LeakSanitizer stopped a long run on it after a few minutes. Any other leak still stops the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:PX_get_data_bcd\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_paradox";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the helper is found beside the executable
    if (const QString broken = readerfuzz::paradox(data, size); !broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(broken));
        std::abort();
    }
    return 0;
}
