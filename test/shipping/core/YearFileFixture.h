#pragma once

#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// The shipping suites' own year file on CI's Firebird server (QC_TEST_FB_SHIPEDIT), emptied of the shipping tables a
// case or an earlier run laid in; nullptr when the variable is not set (the case then skips).
namespace shiptest {

inline std::unique_ptr<qcdb::QcDatabase> openEmptyFirebirdYearFile()
{
    const QString conn = qEnvironmentVariable("QC_TEST_FB_SHIPEDIT");
    if (conn.isEmpty())
        return nullptr;
    QString error;
    auto db = qcdb::QcDatabase::open(conn, &error);
    EXPECT_TRUE(db) << error.toStdString();
    if (!db)
        return nullptr;
    for (const char* table : {"CHULHACR", "BEACAR", "HONJERYO_KIJUN", "CIMENT_KIJUN"})
        if (!db->serverColumns(table).isEmpty())
            db->exec(QStringLiteral("DROP TABLE ") + table);
    return db;
}

} // namespace shiptest
