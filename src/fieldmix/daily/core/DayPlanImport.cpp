#include "fieldmix/daily/core/DayPlanImport.h"

#include "framework/core/CodeNumber.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

namespace {

const QStringList kPlanCopied = {"ORD_NO",  "SERKE_NO",   "SERKE_CD",  "ORD_QT",  "B1",      "B2",      "B3",
                                 "AD1",     "AD2",        "AD3",       "INFILD_TEL", "INFILD_NM", "CUST_CD", "CUST_NM",
                                 "FILD_CD", "FILD_NM",    "CHK"};

// The specified-mix slots the issue list carries (CB1_ + slot), admixtures apart.
const QStringList kMixSlots = {"C1", "C2", "C3", "B1", "B2", "B3", "W1", "W2", "W3",
                               "S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"};

// The chosen rows of the day with their specified mix. The mix is the design's "시방배합" row of the product, so that
// rows of other kinds with the same design code never double a delivery or lend it their ratios.
qcdb::RowSet readChosenRows(qcdb::QcDatabase& db, const IssueImportContext& ctx)
{
    QString mixCols;
    for (const QString& s : kMixSlots)
        mixCols += ", B." + s + " AS MIX_" + s;
    for (int i = 1; i <= 10; ++i)
        mixCols += QString(", B.AD%1 AS MIX_AD%1").arg(i);
    return db.select(
        "SELECT A.부문코드, A.SUBSITE_CD, A.PRODUCT_CD, A.ORD_DT, A.IN_CD, A.CHK, A.ORD_NO, A.CD_DIV, A.CUST_CD, "
        "A.CUST_NM, A.FILD_CD, A.FILD_NM, A.SERKE_NO, A.SERKE_CD, B.BEAHAPBI, A.ORD_QT, A.ORDOUT_QT, A.B1, A.B2, A.B3, "
        "A.AD1, A.AD2, A.AD3, A.FIRSTCAR, A.REMARK, A.INFILD_TEL, A.INFILD_NM, B.WC AS WC1, B.SA AS SA, A.AIR_GM, "
        "A.CON_GB, B.IN_CD AS MIX_ROW" +
            mixCols +
            " FROM QM_QCC_0001_ITEMS A LEFT OUTER JOIN QM_QCG_0001_TABLE B ON A.부문코드 = B.부문코드 "
            "AND A.SUBSITE_CD = B.SUBSITE_CD AND B.PRODUCT_CD = ? AND A.SERKE_NO = B.SERKE_NO "
            "AND A.SERKE_CD = B.SERKE_CD AND B.KIND = ? "
            "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.ORD_DT = ? AND COALESCE(A.CHK, '') = 'Y' "
            "AND COALESCE(A.SERKE_CD, '') <> '' ORDER BY A.ORD_NO",
        {ctx.productCd, QStringLiteral("시방배합"), ctx.buMunCode, ctx.subsiteCd, ctx.inDt});
}

int firstDataRow(const QcGridModel& g)
{
    return g.fixedRows();
}

// The first data row whose cell in the column holds the whole text, any case; -1 when none.
int findWhole(const QcGridModel& g, const QString& col, const QString& text)
{
    const int c = Grid_ColByName(g, col);
    if (c < 0)
        return -1;
    for (int r = firstDataRow(g); r < g.rowCount(); ++r) {
        if (g.cellText(c, r).compare(text, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

// The last data row whose planned-delivery number has the integer value of the plan's ("0012" is 12); -1 when none.
int findInteger(const QcGridModel& g, const QString& planNo)
{
    auto integer = [](const QString& text) {
        const std::optional<qint64> v = codes::wholeNumber(text);
        if (!v)
            throw qcdb::DbError(QStringLiteral("예정NO가 숫자가 아닙니다: \"%1\"").arg(text));
        return *v;
    };
    const qint64 wanted = integer(planNo);
    const int c = Grid_ColByName(g, "ORD_NO");
    int found = -1;
    for (int r = firstDataRow(g); c >= 0 && r < g.rowCount(); ++r) {
        const QString text = g.cellText(c, r);
        if (!text.trimmed().isEmpty() && integer(text) == wanted)
            found = r;
    }
    return found;
}

void setCheck(QcGridModel& g, const QString& col, int row)
{
    const int c = Grid_ColByName(g, col);
    if (c >= 0)
        g.setChecked(c, row, false);
}

QString oneDecimal(const QString& text)
{
    return FormatNumber(QStringLiteral("#0.0"), StrToFloatSafe(text));
}

} // namespace

QList<int> DayPlan_ImportIssues(qcdb::QcDatabase& db, const IssueImportContext& ctx, QcGridModel& list,
                                QcGridModel* calcRecords)
{
    const qcdb::RowSet plan = readChosenRows(db, ctx);
    QList<int> touched;
    if (const int c = Grid_ColByName(list, "ORD_NO"); c >= 0)
        list.setCurrentCol(c);
    if (plan.isEmpty())
        return touched;
    const QString wc = ctx.wcOption.trimmed() == QStringLiteral("W/B") ? QStringLiteral("W/B") : QStringLiteral("W/C");
    list.beginUpdate();
    // A number that is not one stops the import: what was merged stays, and the grid's update is closed.
    struct EndUpdate
    {
        QcGridModel& g;
        ~EndUpdate() { g.endUpdate(); }
    } endUpdate{list};
    for (int p = 0; p < plan.size(); ++p) {
        auto planText = [&](const QString& col) { return plan.text(p, col); };
        int row = ctx.match == fieldmix::PlanNumberMatch::Integer ? findInteger(list, planText("ORD_NO"))
                                                                  : findWhole(list, "ORD_NO", planText("ORD_NO"));
        if (row < 0) {
            const int first = firstDataRow(list);
            if (first < list.rowCount() && Grid_GetCellByCol(list, "SERKE_CD", first).trimmed().isEmpty()) {
                row = first;
            } else {
                list.addRow();
                row = list.rowCount() - 1;
            }
        }
        if (calcRecords) {
            while (calcRecords->rowCount() < list.rowCount())
                calcRecords->addRow();
            Grid_SetCellByCol(*calcRecords, QStringLiteral("로드"), row, QString());
        }
        list.setChangedMark(row, true);
        setCheck(list, "삭제", row);
        setCheck(list, "출력", row);

        auto put = [&](const QString& col, const QString& text) { Grid_SetCellByCol(list, col, row, text); };
        put("RP_NM", planText("CUST_NM"));
        for (const QString& col : kPlanCopied)
            put(col, planText(col));
        put("거래처명", planText("CUST_NM") + "/" + planText("CUST_CD"));
        put("납품처명", planText("FILD_NM") + "/" + planText("FILD_CD"));
        put("배합비", planText("BEAHAPBI"));
        put("IN_CD_0001", planText("IN_CD"));
        put("OPTION_CD", ctx.optionCd);
        put("IN_DT", ctx.inDt);
        put("ORD_DT", ctx.inDt);
        const TBeahapbi kind = Beahapbi_Parse(planText("BEAHAPBI"));
        put("CON_GB", planText("CON_GB").trimmed().isEmpty() ? kind.ConcreteKind : planText("CON_GB"));
        put("AIR_GM", planText("AIR_GM").trimmed().isEmpty() ? kind.AirStd : planText("AIR_GM"));
        // A report already saved keeps the issue date it was saved with, unless the editor refreshes it.
        if (ctx.refreshIssueDate || Grid_GetCellByCol(list, "ISU_SQ", row).trimmed().isEmpty() ||
            Grid_GetCellByCol(list, "ISU_DT", row).trimmed().isEmpty())
            put("ISU_DT", ctx.prDt);
        put("WC", wc);
        put("WC1", oneDecimal(planText("WC1")));
        put("SA", oneDecimal(planText("SA")));
        if (!plan.value(p, "MIX_ROW").isNull()) {
            for (const QString& s : kMixSlots)
                put("CB1_" + s, planText("MIX_" + s));
            for (int i = 1; i <= 10; ++i) {
                const QString v = planText(QString("MIX_AD%1").arg(i));
                put(QString("CB1_AD%1").arg(i),
                    v.trimmed().isEmpty() ? QString() : FormatNumber(QStringLiteral("#0.00"), StrToFloatSafe(v)));
            }
        }
        if (!touched.contains(row))
            touched << row;
    }
    return touched;
}

QString DayPlan_ImportedMessage(int count)
{
    return QStringLiteral("%1건을 가져왔습니다").arg(count);
}

QString DayPlan_NothingMessage(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& day)
{
    // The same day and site as the imports read, counted once: every delivery and the chosen ones. Chosen deliveries
    // that brought nothing are those without a design code, which neither import takes.
    const qcdb::RowSet rs =
        db.select("SELECT COUNT(*) AS ALL_N, SUM(CASE WHEN COALESCE(CHK, '') = 'Y' THEN 1 ELSE 0 END) "
                  "AS CHOSEN_N FROM QM_QCC_0001_ITEMS WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ?",
                  {buMunCode, subsiteCd, day});
    const int all = rs.isEmpty() ? 0 : rs.text(0, "ALL_N").toInt();
    const int chosen = rs.isEmpty() ? 0 : rs.text(0, "CHOSEN_N").toInt();
    if (all == 0)
        return QStringLiteral("%1 출하예정표자료가 없습니다!\n\r확인하세요!").arg(day);
    if (chosen == 0)
        return kDayPlanNothingChosen;
    return QStringLiteral("출하예정표자료에 체크된 %1건에 설계코드가 없습니다!\n\r확인하세요!").arg(chosen);
}

QList<int> DayPlan_ImportMixes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& productCd, const QString& inspectionDate, QcGridModel& mixes)
{
    const qcdb::RowSet designs = db.select(
        "SELECT DISTINCT A.SERKE_NO AS SERKE_NO, A.SERKE_CD AS SERKE_CD FROM QM_QCC_0001_ITEMS A "
        "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.ORD_DT = ? AND COALESCE(A.CHK, '') = 'Y' "
        "AND COALESCE(A.SERKE_CD, '') <> '' ORDER BY A.SERKE_CD, A.SERKE_NO",
        {buMunCode, subsiteCd, inspectionDate});
    // A chosen delivery without a design code names no mix (the issue list passes it over too).
    QList<int> rows;
    if (designs.isEmpty())
        return rows;
    constexpr int kFirstMixRow = 2; // row 0 captions, row 1 the print symbols
    const int serkeCdCol = Grid_ColByName(mixes, "SERKE_CD");
    if (serkeCdCol >= 0)
        mixes.setCurrentCell(serkeCdCol, qMin(kFirstMixRow, mixes.rowCount() - 1));
    mixes.beginUpdate();
    for (int d = 0; d < designs.size(); ++d) {
        const QString serkeNo = designs.text(d, "SERKE_NO");
        const QString serkeCd = designs.text(d, "SERKE_CD");
        int row = -1;
        for (int r = kFirstMixRow; r < mixes.rowCount() && row < 0; ++r) {
            if (Grid_GetCellByCol(mixes, "SERKE_NO", r) == serkeNo && Grid_GetCellByCol(mixes, "SERKE_CD", r) == serkeCd)
                row = r;
        }
        if (row < 0) {
            if (mixes.rowCount() == kFirstMixRow + 1 &&
                Grid_GetCellByCol(mixes, "SERKE_CD", kFirstMixRow).trimmed().isEmpty()) {
                row = kFirstMixRow;
            } else {
                mixes.addRow();
                row = mixes.rowCount() - 1;
            }
        }
        const qcdb::RowSet mix =
            db.select("SELECT B.BEAHAPBI, B.WC AS WC1, B.SA AS SA FROM QM_QCG_0001_TABLE B WHERE B.부문코드 = ? "
                      "AND B.SUBSITE_CD = ? AND B.PRODUCT_CD = ? AND B.SERKE_NO = ? AND B.SERKE_CD = ? "
                      "AND B.KIND = ?",
                      {buMunCode, subsiteCd, productCd, serkeNo, serkeCd, QStringLiteral("시방배합")});
        const QString subInCd = Grid_GetCellByCol(mixes, "SUB_IN_CD", row);
        for (int c = 0; c < mixes.colCount(); ++c) {
            mixes.setCellText(c, row, QString());
            mixes.removeCheckBox(c, row);
        }
        Grid_SetCellByCol(mixes, "SUB_IN_CD", row, subInCd);
        setCheck(mixes, "삭제", row);
        Grid_SetCellByCol(mixes, "SERKE_CD", row, serkeCd);
        Grid_SetCellByCol(mixes, "BEAHAPBI", row, mix.isEmpty() ? QString() : mix.text(0, "BEAHAPBI"));
        Grid_SetCellByCol(mixes, "SERKE_NO", row, serkeNo);
        rows << row;
    }
    mixes.endUpdate();
    return rows;
}
