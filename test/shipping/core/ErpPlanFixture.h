#pragma once

#include "common/TestDb.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpplan/core/PlanRow.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

// The ERP tables the plan's cell rules read are the ERP stand-in's own (a fresh test database has them); the tests
// empty them and give them the shape a plant's ERP has. The optional columns (the ranges' cement types, the register's
// REMARK and 사용유무) differ from plant to plant: one the stand-in has is dropped on request, REMARK (which the
// stand-in leaves to the program) added on request. 공통옵션 comes with the ERP schema.
namespace plantest {

// The backends of the ERP suites: those of every database suite and, where PostgreSQL runs, PostgreSQL once more
// through psqlODBC ("PgViaOdbc"), the path a plant's SQL Server takes.
inline std::vector<std::string> erpBackends()
{
    std::vector<std::string> b = qctest::testBackends();
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        b.push_back("PgViaOdbc");
    return b;
}

// A connection through psqlODBC to the database of the last fresh PostgreSQL test database; nullptr and the driver's
// text in *error when it cannot be opened.
inline std::unique_ptr<qcdb::QcDatabase> openPgViaOdbc(QString* error)
{
    QString conn = qcdb::withConnectionValue(qctest::lastConnectionString("PostgreSQL"), "Provider", "ODBC");
    conn = qcdb::withConnectionValue(conn, "Driver", "PostgreSQL Unicode");
    return qcdb::QcDatabase::open(conn, error);
}

inline const QString kDept = QStringLiteral("000000001");
inline const QString kSite = QStringLiteral("00001");

struct ErpTables
{
    bool cementInRanges = true; // 혼화재료등록 has 시멘트종류1/2
    bool remark = true;         // 시방배합표디테일 has REMARK
    bool inUse = true;          // 시방배합표 has 사용유무
};

inline void shapeColumn(qcdb::QcDatabase& db, const QString& table, const QString& column, const QString& type,
                        bool wanted)
{
    const bool there = db.serverColumns(table).contains(column, Qt::CaseInsensitive);
    if (wanted && !there)
        db.exec("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type);
    else if (!wanted && there)
        db.exec("ALTER TABLE " + table + " DROP COLUMN " + column);
}

inline void prepareErpPlanTables(qcdb::QcDatabase& db, const ErpTables& t = {})
{
    for (const char* table :
         {"시방배합표", "시방배합표디테일", "제품등록", "혼화재료등록", "지정사항", "시멘트종류등록", "혼화제구분"})
        db.exec("DELETE FROM " + QString::fromUtf8(table));
    shapeColumn(db, "시방배합표", "사용유무", "VARCHAR(1)", t.inUse);
    shapeColumn(db, "시방배합표디테일", "REMARK", "VARCHAR(100)", t.remark);
    shapeColumn(db, "혼화재료등록", "시멘트종류1", "VARCHAR(30)", t.cementInRanges);
    shapeColumn(db, "혼화재료등록", "시멘트종류2", "VARCHAR(30)", t.cementInRanges);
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
        db.exec("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, "
                "혼화재료1, "
                "혼화재료2, 시멘트종류1, 시멘트종류2) VALUES (?, ?, 3, ?, ?, ?, ?, ?, ?, ?)",
                {kDept, kSite, designNo, from, to, blend1, blend2, cement1, cement2});
    else
        db.exec("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, "
                "혼화재료1, "
                "혼화재료2) VALUES (?, ?, 3, ?, ?, ?, ?, ?)",
                {kDept, kSite, designNo, from, to, blend1, blend2});
}

// The designated item 혼합재적용기준 of ready-mixed concrete ("10" + "3").
inline void setBlendRule(qcdb::QcDatabase& db, const QString& rule)
{
    db.exec("DELETE FROM 지정사항 WHERE 지정사항 = '혼합재적용기준'");
    db.exec("INSERT INTO 지정사항 (부문코드, 제품구분코드, 지정코드, 지정사항, 지정내용) VALUES (?, '103', '01', "
            "'혼합재적용기준', ?)",
            {kDept, rule});
}

// A plan row of ready-mixed concrete of the fixture's department, its blend materials and cement types still the old
// ones, so that a test sees what a rule changed.
inline shipping::PlanRow planRow(const QString& designNo, const QString& designCode, const QString& product = "0123")
{
    shipping::PlanRow r;
    r.productKind = "3";
    r.buMunCode = kDept;
    r.designNo = designNo;
    r.designCode = designCode;
    r.productCode = product;
    r.standardName = "25-24-150";
    r.blend1 = "old1";
    r.blend2 = "old2";
    r.cement1 = "oc1";
    r.cement2 = "oc2";
    return r;
}

} // namespace plantest
