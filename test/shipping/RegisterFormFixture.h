#pragma once

// The register's forms on the ERP stand-in of every ERP form suite, at a site other than "00001", with an emergency
// register of their own where a test needs one.
#include "ErpFormFixture.h"

#include <QFile>

namespace registertest {

inline const QString kD = QStringLiteral("000000001");
inline const QString kS = QStringLiteral("00002"); // not "00001": the rows must follow the form's site

class RegisterFormFixture : public erpformtest::ErpFormFixture
{
protected:
    // An emergency register in another SQLite file, named by the department's option "응급용DB정보" (SQLite runs only).
    std::unique_ptr<qcdb::QcDatabase> openEmergency()
    {
        static int serial = 0;
        const QString file = QStringLiteral("%1/register-emergency%2.db").arg(qctest::tempDir()).arg(++serial);
        QFile::remove(file);
        QString error;
        auto em = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        EXPECT_TRUE(em) << error.toStdString();
        if (!em)
            return em;
        em->exec("CREATE TABLE 시방배합표 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 설계구분 VARCHAR(16), 담당자코드 VARCHAR(6), 설계방법 VARCHAR(16), 코드범위1 "
                 "VARCHAR(10), 코드범위2 VARCHAR(10), 설계일자 VARCHAR(10), 비고 VARCHAR(200))");
        QString mix;
        for (int i = 1; i <= 20; ++i)
            mix += QStringLiteral(", 배합%1 NUMERIC(18,5)").arg(i);
        em->exec("CREATE TABLE 시방배합표디테일 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, "
                 "설계번호 VARCHAR(14), 일련번호 INTEGER, 제품코드 VARCHAR(20), 설계코드 VARCHAR(4)" +
                 mix + ")");
        em->exec("CREATE TABLE 혼화재료등록 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 시작설계코드 VARCHAR(4), 마감설계코드 VARCHAR(4), 혼화재료1 VARCHAR(30), 혼화재료2 "
                 "VARCHAR(30))");
        CommonOption_SetOn(*local, kD, QStringLiteral("응급용DB정보"), ";;" + file);
        return em;
    }
};

} // namespace registertest
