#pragma once

#include "ErpPlanFixture.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/DayPlanMerge.h"
#include "widgets/core/QcGridModel.h"

#include <QString>
#include <QStringList>
#include <memory>

// The QC day plan's grid as the form lays it out (one caption row, one indicator column, the columns of b_gr by name),
// a QC database with the numbering of customers and sites and one mix design under the reference design number.
namespace dayplantest {

using plantest::kDept;
using plantest::kSite;
inline const QString kRefNo = QStringLiteral("REF-1");

inline const QStringList& planColumns()
{
    static const QStringList cols{"",        "삭제",       "CHK",       "ORD_NO",       "CUST_NM",   "CUST_CD",
                                  "FILD_NM", "FILD_CD",    "SERKE_NO",  "SERKE_CD",     "JAEPUM_CD", "BEAHAPBI",
                                  "CON_GB",  "AIR_GM",     "SLUMP_ST",  "YUMHWAMUL_ST", "ORD_QT",    "ORDOUT_QT",
                                  "B1",      "B2",         "B3",        "AD1",          "AD2",       "AD3",
                                  "REMARK",  "INFILD_TEL", "INFILD_NM", "IN_CD",        "SNO",       "CHK_STR"};
    return cols;
}

// One empty data row, as a day without stored rows shows it.
inline std::unique_ptr<QcGridModel> planGrid()
{
    auto plan = std::make_unique<QcGridModel>();
    plan->setColCount(int(planColumns().size()));
    plan->setRowCount(2);
    plan->setFixedRows(1);
    plan->setFixedCols(1);
    plan->setColumnHeaders(planColumns());
    return plan;
}

inline QString cell(const QcGridModel& plan, const char* column, int row)
{
    return Grid_GetCellByCol(plan, QString::fromUtf8(column), row);
}

inline void setCell(QcGridModel& plan, const char* column, int row, const QString& text)
{
    Grid_SetCellByCol(plan, QString::fromUtf8(column), row, text);
}

inline bool ticked(const QcGridModel& plan, const char* column, int row)
{
    return plan.isChecked(Grid_ColByName(plan, QString::fromUtf8(column)), row);
}

inline shipping::DayPlanContext context()
{
    return {kDept, kSite, kRefNo, QStringLiteral("2026-03-10")};
}

// Customer and site codes counted from 0; the mix designs of design codes 0123 (25-24-150), 0457 (25-30-180) and "0"
// (25-18-100, the code a delivery without design code is looked up under) under the reference design number, and 0123
// under another design number with another mix.
inline void prepareQc(qcdb::QcDatabase& db)
{
    for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
        db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, '', '', '0')",
                {QString::fromLatin1(prog)});
    const struct
    {
        const char* inCd;
        const char* designNo;
        const char* code;
        const char* mix;
    } designs[] = {{"D1", "REF-1", "0123", "25-24-150"},
                   {"D1", "REF-1", "0457", "25-30-180"},
                   {"D1", "REF-1", "0", "25-18-100"},
                   {"D2", "OTHER-2", "0123", "25-21-120"}};
    for (const auto& d : designs) {
        if (db.scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE IN_CD = ?", {d.inCd}).toInt() == 0)
            db.exec(
                "INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_NO) VALUES (?, ?, '3', ?, ?)",
                {kDept, kSite, d.inCd, d.designNo});
        db.exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                "BEAHAPBI) VALUES (?, ?, '3', ?, ?, ?, ?, ?)",
                {kDept, kSite, d.inCd, QString::fromLatin1(d.inCd) + d.code, d.designNo, d.code, d.mix});
    }
}

// What the day's save answered.
struct DaySaved
{
    bool ran = false;
    int rv = 0;
    QString message; // the provider's text, or @RS_MSG
    bool ok() const { return ran && rv == 0; }
};

// The day's save as the form sends it (QM_QCC_0001_UDT01_SP, registered by the caller): the day record and every data
// row of the grid with the values it holds.
inline DaySaved saveDay(qcdb::QcDatabase& qc, const QcGridModel& plan,
                        const QString& day = QStringLiteral("2026-03-10"))
{
    auto field = [](const QString& name, const QString& value) {
        return value.isEmpty() ? QString() : "<" + name + "><![CDATA[" + value + "]]></" + name + ">";
    };
    QString doc = "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><QMXML><QM_QCC_0001><ROW>" + field("부문코드", kDept) +
                  field("SUBSITE_CD", kSite) + field("PRODUCT_CD", "1-52P") + field("ORD_DT", day) +
                  "</ROW></QM_QCC_0001><QM_QCC_0001_ITEMS>";
    for (int r = plan.fixedRows(); r < plan.rowCount(); ++r) {
        doc += "<ROW>";
        for (const QString& column : planColumns())
            if (!column.isEmpty() && column != "삭제" && column != "CHK" && column != "SNO")
                doc += field(column, Grid_GetCellByCol(plan, column, r));
        doc += "</ROW>";
    }
    doc += "</QM_QCC_0001_ITEMS></QMXML>";
    qcdb::ProcCall call(qc, "QM_QCC_0001_UDT01_SP");
    call.addReturnValue();
    call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc);
    call.addInput("@AS_PROG_CD", "QCC_0001_03", 20);
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    DaySaved out;
    out.ran = call.execute();
    out.rv = call.returnValue();
    out.message = out.ran ? call.text("@RS_MSG") : call.error();
    return out;
}

} // namespace dayplantest
