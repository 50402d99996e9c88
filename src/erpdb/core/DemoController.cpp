/*
 * Sets up the demo controller's SQLite file and the settings file that points to it. The two are
 * checked separately, so a later call adds whichever is missing.
 */
#include "erpdb/core/DemoController.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace erpdb {

bool demoController_Place(const QString& folder, const QString& iniFolder, QString* error)
{
    const QString file = QDir(folder).filePath(QStringLiteral("bpprod.sqlite"));
    if (!QFile::exists(file)) {
        // Built under another name and renamed once complete, so that a start cut short leaves no half file.
        const QString building = file + QStringLiteral(".new");
        // Clears what an interrupted start left behind, so the script runs on an empty database.
        QFile::remove(building);
        const QString script =
            qcdb::QcDatabase::resourceScript(QStringLiteral(":/erpdb/controller/0001_demo_controller.sql"));
        try {
            auto db = qcdb::QcDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + building, error);
            if (!db)
                return false;
            db->beginWrite();
            db->execScript(script);
            db->commit();
            // Runs after the commit because SQLite cannot leave WAL mode inside a transaction. In
            // DELETE mode the data sits in the one file that is renamed.
            db->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (const qcdb::DbError& e) {
            if (error)
                *error = e.text();
            return false;
        }
        // db went out of scope with the try block, so its handle is released before the rename.
        if (!QFile::rename(building, file)) {
            if (error)
                *error = QStringLiteral("%1 파일을 만들 수 없습니다.").arg(file);
            return false;
        }
    }
    const QString ini = QDir(iniFolder).filePath(QStringLiteral("배합비전송기준.ini"));
    if (!QFile::exists(ini)) {
        QDir().mkpath(iniFolder);
        QSaveFile f(ini);
        // The path is made absolute so that it does not depend on the working directory.
        const QString text = QStringLiteral("[전송기준A]\r\n전송경로=") + QDir(folder).absolutePath() +
                             QStringLiteral("/\r\nDbFileName=bpprod.sqlite\r\n");
        // A folder that mkpath could not create shows up here as a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(qcdb::toCp949(text)) < 0 || !f.commit()) {
            if (error)
                *error = QStringLiteral("%1 파일을 저장할 수 없습니다.").arg(ini);
            return false;
        }
    }
    return true;
}

} // namespace erpdb
