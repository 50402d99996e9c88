#pragma once

// What the print benches share: a database of their own, made anew at the start of the program on either backend, and
// their main.

#include "BenchRun.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace printbench {

// A new SQLite file qc-bench-<name>.db in the temporary folder, or on the server QC_TEST_PG names a schema
// qc_bench_<name> of its own ('-' written '_'), dropped and made again; the QC tables applied, and the plant's site
// B01/S01 that every print run reads. nullptr when the database cannot be opened.
inline std::unique_ptr<qcdb::QcDatabase> openWithSite(const std::string& backend, const QString& name)
{
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db;
    if (backend == "SQLite") {
        const QString file = QDir::tempPath() + "/qc-bench-" + name + ".db";
        QFile::remove(file);
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    } else {
        db = qcdb::QcDatabase::open(qEnvironmentVariable("QC_TEST_PG"), &error);
        if (!db)
            return nullptr;
        const QString schema = "qc_bench_" + QString(name).replace('-', '_');
        db->exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        db->exec("CREATE SCHEMA " + schema);
        db->exec("SET search_path TO " + schema);
    }
    if (!db)
        return nullptr;
    db->applySchema(qcdb::SchemaSet::Qc);
    db->exec("INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, ADDR, TEL) VALUES ('B01', 'S01', '한빛레미콘', "
             "'경기도 화성시 산업로 1', '031-000-0000')");
    return db;
}

// The backends a bench runs on: SQLite, and PostgreSQL when QC_TEST_PG names a server.
inline std::vector<std::string> backends()
{
    std::vector<std::string> out{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        out.push_back("PostgreSQL");
    return out;
}

// The main of a print bench: Qt offscreen unless a platform is named, the print settings' procedures registered, then
// `addCases` registers the procedures and cases of the bench (on backends()), the selected cases run, and `release`
// lets go of the databases before Qt goes down.
inline int run(int& argc, char** argv, const std::function<void()>& addCases, const std::function<void()>& release)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerReportProcedures();
    addCases();
    const int status = benchmain::runSelected(&argc, argv);
    release();
    return status;
}

} // namespace printbench
