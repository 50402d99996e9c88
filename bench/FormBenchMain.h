#pragma once

// The main() of the benches that open real forms: offscreen, with the procedures they call registered, save documents
// and INI files in a folder of the run's own, and the data module gone before the application object. A case that
// ended in an error makes the program exit 1; with failOnMessages so does a message box shown during the runs: a run
// that met an error did not do the work it timed.

#include "BenchRun.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchmain {

// The run's own folders of save documents and INI files (FormBench_Run). The data module sets the program's folders
// when it is made; the benches put the run's back, so that a save finds its folder and leaves nothing in the build.
inline QString g_runXmlPath;
inline QString g_runIniPath;

inline void installDataModule(std::unique_ptr<qcdb::QcDatabase> db)
{
    TERPSetData::create()->setQc(std::move(db));
    if (!g_runXmlPath.isEmpty()) {
        XmlPath = g_runXmlPath;
        IniPath = g_runIniPath;
    }
}

// Connects the data module to the fixture of one backend at a time (opened, or built, by open), once per backend
// until another is asked for. False, with the run marked as skipped, when the fixture cannot be opened; the failure
// is remembered so that later runs of that backend skip at once.
inline bool FormBench_UseFixture(benchmark::State& state, const std::string& backend,
                                 const std::function<std::unique_ptr<qcdb::QcDatabase>()>& open)
{
    static std::string installed;
    static std::map<std::string, std::string> failed;
    if (failed.count(backend)) {
        state.SkipWithError(failed[backend].c_str());
        return false;
    }
    if (installed == backend)
        return true;
    TERPSetData::destroy();
    installed.clear();
    try {
        installDataModule(open());
    } catch (const qcdb::DbError& e) {
        failed[backend] = e.text().toStdString();
        state.SkipWithError(failed[backend].c_str());
        return false;
    }
    installed = backend;
    return true;
}

// The offscreen platform says on every form shown that it cannot pass size hints on; nothing else is dropped.
inline QtMessageHandler g_standardMessages = nullptr;
inline void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_standardMessages)
        g_standardMessages(type, context, text);
    else
        fprintf(stderr, "%s\n", qPrintable(text));
}

// The data module connected to the fixture of one backend at a time: the first case of a backend opens its fixture
// (and runs prepare on it, when given), later cases reuse it; a backend whose fixture failed skips every case with
// its error.
inline bool FixtureBackend_Use(benchmark::State& state, const std::string& backend,
                               const std::function<std::unique_ptr<qcdb::QcDatabase>()>& open,
                               const std::function<void(qcdb::QcDatabase&)>& prepare = {})
{
    static std::string installed;
    static std::map<std::string, std::string> failed;
    if (failed.count(backend)) {
        state.SkipWithError(failed[backend].c_str());
        return false;
    }
    if (installed == backend)
        return true;
    TERPSetData::destroy();
    installed.clear();
    try {
        installDataModule(open());
        if (prepare)
            prepare(TERPSetData::qc());
    } catch (const qcdb::DbError& e) {
        failed[backend] = e.text().toStdString();
        state.SkipWithError(failed[backend].c_str());
        return false;
    }
    installed = backend;
    return true;
}

// Registers each case once per backend: "SQLite" always, "PostgreSQL" when QC_TEST_PG names a server; the cases are
// named "<name>/<backend>" and report milliseconds.
using BackendCase = void (*)(benchmark::State&, const std::string&);
inline void Benchmarks_PerBackend(const std::vector<std::pair<std::string, BackendCase>>& cases)
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends)
        for (const auto& [name, fn] : cases)
            benchmark::RegisterBenchmark((name + "/" + b).c_str(), fn, b)->Unit(benchmark::kMillisecond);
}

inline int FormBench_Run(int argc, char** argv, const std::function<void()>& registerProcedures,
                         const std::function<void()>& registerBenchmarks, bool failOnMessages)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_standardMessages = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    registerProcedures();
    RunState_SetExePath(QCoreApplication::applicationDirPath());
    RunState_SetFolders();
    QTemporaryDir work;
    XmlPath = g_runXmlPath = work.filePath(QStringLiteral("WXML/"));
    IniPath = g_runIniPath = work.filePath(QStringLiteral("INI/"));
    QDir().mkpath(XmlPath);
    QDir().mkpath(IniPath);
    MessageBox::clear();
    registerBenchmarks();
    const int status = runSelected(&argc, argv);
    const QStringList shown = MessageBox::shownTexts();
    TERPSetData::destroy();
    if (failOnMessages && !shown.isEmpty()) {
        fprintf(stderr, "messages shown: %s\n", qPrintable(shown.join(" | ")));
        return 1;
    }
    return status;
}

// Makes the backend's fixture database the data module's QC connection, opened once: the later cases of the backend
// find it in place, and a backend whose fixture could not be opened skips every case with the reason.
inline bool FormBench_UseBackend(benchmark::State& state, const std::string& backend,
                                 const std::function<std::unique_ptr<qcdb::QcDatabase>()>& open)
{
    static std::string installed;
    static std::map<std::string, std::string> failed;
    if (const auto f = failed.find(backend); f != failed.end()) {
        state.SkipWithError(f->second.c_str());
        return false;
    }
    if (installed == backend)
        return true;
    TERPSetData::destroy();
    installed.clear();
    try {
        installDataModule(open());
    } catch (const qcdb::DbError& e) {
        state.SkipWithError((failed[backend] = e.text().toStdString()).c_str());
        return false;
    }
    installed = backend;
    return true;
}

} // namespace benchmain
