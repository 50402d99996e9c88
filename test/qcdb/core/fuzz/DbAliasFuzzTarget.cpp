// libFuzzer target of the alias file INI/DBALIAS.ini: every input is read as the file's bytes and one alias is
// re-pointed (DbAliasFuzz.h says what must hold). Built only with clang and the option on, in a build folder of its
// own:
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQC_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_dbalias
//   mkdir -p /tmp/dbalias-found
//   build-fuzz/bin/fuzz_dbalias /tmp/dbalias-found test/qcdb/core/corpus/dbalias -max_total_time=600
//
// New inputs go to the first folder; the committed corpus is only read. An input that breaks the reader is written as
// crash-<hash> in the working folder: add it to test/qcdb/core/corpus/dbalias, where the core suite replays it under
// the sanitizers, and mend the reader.
#include "DbAliasFuzz.h"

#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    if (!dbAliasFuzz_Check(data, size, folder.path() + QStringLiteral("/")).isEmpty())
        std::abort();
    return 0;
}
