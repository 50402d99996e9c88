#pragma once

#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"

#include <QDir>

namespace qctest {

// Installs a test database as the data module's QC connection, with the save-document and INI folders in this test
// program's temporary folder and no message box left from an earlier test. Returns the connection.
inline qcdb::QcDatabase* installDataModule(std::unique_ptr<qcdb::QcDatabase> db)
{
    qcdb::QcDatabase* raw = db.get();
    TERPSetData::create()->setQc(std::move(db));
    XmlPath = tempDir() + "/WXML/";
    IniPath = tempDir() + "/INI/";
    QDir().mkpath(XmlPath);
    QDir().mkpath(IniPath);
    MessageBox::clear();
    return raw;
}

} // namespace qctest
