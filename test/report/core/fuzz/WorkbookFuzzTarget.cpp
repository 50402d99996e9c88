// libFuzzer target of the workbook reader: every input is read as the bytes of an .xlsx file (WorkbookFuzz.h says
// what must hold). Built only with clang and the option on, in a build folder of its own:
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQC_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_workbook
//   mkdir -p /tmp/workbook-found
//   build-fuzz/bin/fuzz_workbook /tmp/workbook-found test/report/core/corpus/workbook -max_total_time=600
//
// New inputs go to the first folder; the committed corpus is only read. An input that breaks the reader is written
// as crash-<hash> in the working folder: add it to test/report/core/corpus/workbook, where the core suite replays it
// under the sanitizers, and mend the reader.
#include "WorkbookFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!workbookFuzz_Check(data, size).isEmpty())
        std::abort();
    return 0;
}
