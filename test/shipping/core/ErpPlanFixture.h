#pragma once

#include "qcdb/core/QcDatabase.h"

#include <QString>
#include <QStringList>

// The ERP tables the plan's cell rules read, made by the tests in one place. Columns are named as the ERP names
// them; the optional ones (the ranges' cement types, the register's REMARK and 사용유무) differ from plant to plant
// and are left out on request. 공통옵션 comes with the ERP schema. An existing table of the same name is replaced.
namespace plantest {

inline const QString kDept = QStringLiteral("000000001");
inline const QString kSite = QStringLiteral("00001");

struct ErpTables
{
    bool cementInRanges = true; // 혼화재료등록 has 시멘트종류1/2
    bool remark = true;         // 시방배합표디테일 has REMARK
    bool inUse = true;          // 시방배합표 has 사용유무
};

inline void createErpPlanTables(qcdb::QcDatabase& db, const ErpTables& t = {})
{
    const QStringList ddl = {
        "CREATE TABLE 시방배합표 (부문코드 VARCHAR(9), 제품구분 VARCHAR(2), 설계번호 VARCHAR(20)" +
            QString(t.inUse ? ", 사용유무 VARCHAR(1)" : "") + ")",
        "CREATE TABLE 시방배합표디테일 (부문코드 VARCHAR(9), 제품구분 VARCHAR(2), 설계번호 VARCHAR(20), "
        "설계코드 VARCHAR(10), 제품코드 VARCHAR(10), SubSite_cd VARCHAR(5)" +
            QString(t.remark ? ", REMARK VARCHAR(100)" : "") + ")",
        "CREATE TABLE 제품등록 (부문코드 VARCHAR(9), 제품코드 VARCHAR(10), 규격명 VARCHAR(50))",
        "CREATE TABLE 혼화재료등록 (부문코드 VARCHAR(9), 제품구분 VARCHAR(2), 설계번호 VARCHAR(20), "
        "시작설계코드 VARCHAR(10), 마감설계코드 VARCHAR(10), 혼화재료1 VARCHAR(50), 혼화재료2 VARCHAR(50)" +
            QString(t.cementInRanges ? ", 시멘트종류1 VARCHAR(50), 시멘트종류2 VARCHAR(50)" : "") + ")",
        "CREATE TABLE 지정사항 (부문코드 VARCHAR(9), 제품구분코드 VARCHAR(4), 지정사항 VARCHAR(50), 지정내용 "
        "VARCHAR(100))",
        "CREATE TABLE 시멘트종류등록 (시멘트종류코드 VARCHAR(10), 시멘트종류1 VARCHAR(50), 시멘트종류2 VARCHAR(50))",
        "CREATE TABLE 혼화제구분 (혼화제코드 VARCHAR(10), 혼화제명 VARCHAR(50))",
    };
    for (const QString& statement : ddl) {
        const QString table = statement.section(' ', 2, 2);
        // The stand-in's views read some of these tables; PostgreSQL drops them with the table.
        db.exec("DROP TABLE IF EXISTS " + table +
                (db.backend() == qcdb::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        db.createTable(statement);
    }
}

// The register of one design number: the design codes of a product at a site (제품코드 as the ERP keeps it).
inline void addRegister(qcdb::QcDatabase& db, const QString& designNo, const QString& erpProduct,
                        const QString& standard, const QStringList& codes, const QString& site = kSite,
                        const QString& kind = "3")
{
    if (db.scalar("SELECT COUNT(*) FROM 제품등록 WHERE 부문코드 = ? AND 제품코드 = ?", {kDept, erpProduct}).toInt() ==
        0)
        db.exec("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명) VALUES (?, ?, ?)", {kDept, erpProduct, standard});
    for (const QString& code : codes)
        db.exec("INSERT INTO 시방배합표디테일 (부문코드, 제품구분, 설계번호, 설계코드, 제품코드, SubSite_cd) VALUES "
                "(?, ?, ?, ?, ?, ?)",
                {kDept, kind, designNo, code, erpProduct, site});
}

inline void addRange(qcdb::QcDatabase& db, const QString& designNo, const QString& from, const QString& to,
                     const QString& blend1, const QString& blend2, const QString& cement1 = {},
                     const QString& cement2 = {})
{
    if (db.serverColumns("혼화재료등록").contains("시멘트종류1", Qt::CaseInsensitive))
        db.exec(
            "INSERT INTO 혼화재료등록 (부문코드, 제품구분, 설계번호, 시작설계코드, 마감설계코드, 혼화재료1, 혼화재료2, "
            "시멘트종류1, 시멘트종류2) VALUES (?, '3', ?, ?, ?, ?, ?, ?, ?)",
            {kDept, designNo, from, to, blend1, blend2, cement1, cement2});
    else
        db.exec(
            "INSERT INTO 혼화재료등록 (부문코드, 제품구분, 설계번호, 시작설계코드, 마감설계코드, 혼화재료1, 혼화재료2) "
            "VALUES (?, '3', ?, ?, ?, ?, ?)",
            {kDept, designNo, from, to, blend1, blend2});
}

// The designated item 혼합재적용기준 of ready-mixed concrete ("10" + "3").
inline void setBlendRule(qcdb::QcDatabase& db, const QString& rule)
{
    db.exec("DELETE FROM 지정사항 WHERE 지정사항 = '혼합재적용기준'");
    db.exec("INSERT INTO 지정사항 (부문코드, 제품구분코드, 지정사항, 지정내용) VALUES (?, '103', '혼합재적용기준', ?)",
            {kDept, rule});
}

} // namespace plantest
