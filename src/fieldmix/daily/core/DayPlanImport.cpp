#include "fieldmix/daily/core/DayPlanImport.h"

#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/core/CodeNumber.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowsFamily.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

#include <algorithm>

namespace {

const QStringList kPlanCopied = {"ORD_NO",  "SERKE_NO", "SERKE_CD", "ORD_QT",  "B1",         "B2",
                                 "B3",      "AD1",      "AD2",      "AD3",     "INFILD_TEL", "INFILD_NM",
                                 "CUST_CD", "CUST_NM",  "FILD_CD",  "FILD_NM", "CHK"};

// The specified-mix slots the issue list carries (CB1_ + slot), admixtures apart.
const QStringList kMixSlots = {"C1", "C2", "C3", "B1", "B2", "B3", "W1", "W2", "W3",
                               "S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"};

// What a plan row takes from its design's specified mix, over the design table aliased B: the mix code, the W/C and
// S/a, whether the design was found (MIX_ROW) and the mix's slots (MIX_ + slot).
QStringList designColumns()
{
    QStringList c{"B.BEAHAPBI AS BEAHAPBI", "B.WC AS WC1", "B.SA AS SA", "B.IN_CD AS MIX_ROW"};
    for (const QString& s : kMixSlots)
        c << "B." + s + " AS MIX_" + s;
    for (int i = 1; i <= 10; ++i)
        c << QString("B.AD%1 AS MIX_AD%1").arg(i);
    return c;
}

// The chosen rows of the day with their specified mix. The mix is the design's "시방배합" row of the product, so that
// rows of other kinds with the same design code never double a delivery or lend it their ratios.
qcdb::RowSet readChosenRows(qcdb::QcDatabase& db, const IssueImportContext& ctx)
{
    return db.select(
        "SELECT A.부문코드, A.SUBSITE_CD, A.PRODUCT_CD, A.ORD_DT, A.IN_CD, A.CHK, A.ORD_NO, A.CD_DIV, A.CUST_CD, "
        "A.CUST_NM, A.FILD_CD, A.FILD_NM, A.SERKE_NO, A.SERKE_CD, A.ORD_QT, A.ORDOUT_QT, A.B1, A.B2, A.B3, "
        "A.AD1, A.AD2, A.AD3, A.FIRSTCAR, A.REMARK, A.INFILD_TEL, A.INFILD_NM, A.AIR_GM, A.CON_GB, " +
            designColumns().join(", ") +
            " FROM QM_QCC_0001_ITEMS A LEFT OUTER JOIN QM_QCG_0001_TABLE B ON A.부문코드 = B.부문코드 "
            "AND A.SUBSITE_CD = B.SUBSITE_CD AND B.PRODUCT_CD = ? AND A.SERKE_NO = B.SERKE_NO "
            "AND A.SERKE_CD = B.SERKE_CD AND B.KIND = ? "
            "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.ORD_DT = ? AND COALESCE(A.CHK, '') = 'Y' "
            "AND COALESCE(A.SERKE_CD, '') <> '' ORDER BY A.ORD_NO",
        {ctx.productCd, QStringLiteral("시방배합"), ctx.buMunCode, ctx.subsiteCd, ctx.inDt});
}

// The same rows from plan rows not (yet) stored, as the day plan holds them: the chosen ones with a design code, each
// with its design's specified mix (read once per design), in the rows' order.
qcdb::RowSet chosenRowsOf(qcdb::QcDatabase& db, const IssueImportContext& ctx, const qcdb::RowSet& items)
{
    const QStringList design = designColumns();
    QStringList designNames;
    for (const QString& d : design)
        designNames << d.section(QStringLiteral(" AS "), 1);
    qcdb::RowSet out;
    QList<int> itemCols;
    for (int c = 0; c < items.columns.size(); ++c)
        if (!designNames.contains(items.columns[c], Qt::CaseInsensitive)) {
            out.columns << items.columns[c];
            itemCols << c;
        }
    out.columns += designNames;
    QHash<QString, QVariantList> designs;
    for (int i = 0; i < items.size(); ++i) {
        if (items.text(i, "CHK").trimmed() != u"Y" || items.text(i, "SERKE_CD").trimmed().isEmpty())
            continue;
        const QString serkeNo = items.text(i, "SERKE_NO"), serkeCd = items.text(i, "SERKE_CD");
        const QString key = serkeNo + u'\n' + serkeCd;
        if (!designs.contains(key)) {
            const qcdb::RowSet rs = db.select(
                "SELECT " + design.join(", ") +
                    " FROM QM_QCG_0001_TABLE B WHERE B.부문코드 = ? AND B.SUBSITE_CD = ? AND B.PRODUCT_CD = ? AND "
                    "B.SERKE_NO = ? AND B.SERKE_CD = ? AND B.KIND = ?",
                {ctx.buMunCode, ctx.subsiteCd, ctx.productCd, serkeNo, serkeCd, QStringLiteral("시방배합")});
            designs.insert(key, rs.isEmpty() ? QVariantList(design.size()) : rs.rows.first());
        }
        QVariantList row;
        for (int c : itemCols)
            row << items.rows[i].value(c);
        out.rows << row + designs.value(key);
    }
    return out;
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

namespace {

// The values the import writes into a list row for one plan row, in the order it writes them; the issue date apart
// (it depends on the row). Columns the list lacks are skipped when written.
QList<QPair<QString, QString>> planValues(const qcdb::RowSet& plan, int p, const IssueImportContext& ctx,
                                          const QString& wc)
{
    auto planText = [&](const QString& col) { return plan.text(p, col); };
    QList<QPair<QString, QString>> v;
    v.append({"RP_NM", planText("CUST_NM")});
    for (const QString& col : kPlanCopied)
        v.append({col, planText(col)});
    v.append({"거래처명", planText("CUST_NM") + "/" + planText("CUST_CD")});
    v.append({"납품처명", planText("FILD_NM") + "/" + planText("FILD_CD")});
    v.append({"배합비", planText("BEAHAPBI")});
    v.append({"IN_CD_0001", planText("IN_CD")});
    v.append({"OPTION_CD", ctx.optionCd});
    v.append({"IN_DT", ctx.inDt});
    v.append({"ORD_DT", ctx.inDt});
    const TBeahapbi kind = Beahapbi_Parse(planText("BEAHAPBI"));
    v.append({"CON_GB", planText("CON_GB").trimmed().isEmpty() ? kind.ConcreteKind : planText("CON_GB")});
    v.append({"AIR_GM", planText("AIR_GM").trimmed().isEmpty() ? kind.AirStd : planText("AIR_GM")});
    v.append({"WC", wc});
    v.append({"WC1", oneDecimal(planText("WC1"))});
    v.append({"SA", oneDecimal(planText("SA"))});
    if (!plan.value(p, "MIX_ROW").isNull()) {
        for (const QString& s : kMixSlots)
            v.append({"CB1_" + s, planText("MIX_" + s)});
        for (int i = 1; i <= 10; ++i) {
            const QString a = planText(QString("MIX_AD%1").arg(i));
            v.append({QString("CB1_AD%1").arg(i),
                      a.trimmed().isEmpty() ? QString() : FormatNumber(QStringLiteral("#0.00"), StrToFloatSafe(a))});
        }
    }
    return v;
}

// What an issued report was issued with, with the words the question uses: recipient, delivery, design and mix.
// The header's values (option set, ratio label, dates) and the link to the plan row are the day's, not the report's.
const QList<QPair<QString, QString>>& issuedColumns()
{
    static const QList<QPair<QString, QString>> cols = [] {
        QList<QPair<QString, QString>> c = {{"거래처명", "거래처"},
                                            {"CUST_NM", "거래처"},
                                            {"CUST_CD", "거래처코드"},
                                            {"납품처명", "납품처"},
                                            {"FILD_NM", "납품처"},
                                            {"FILD_CD", "납품처코드"},
                                            {"ORD_NO", "예정NO"},
                                            {"SERKE_NO", "설계번호"},
                                            {"SERKE_CD", "설계코드"},
                                            {"배합비", "배합비"},
                                            {"ORD_QT", "출하량"},
                                            {"B1", "결합재1"},
                                            {"B2", "결합재2"},
                                            {"B3", "결합재3"},
                                            {"AD1", "혼화제1"},
                                            {"AD2", "혼화제2"},
                                            {"AD3", "혼화제3"},
                                            {"INFILD_NM", "현장명"},
                                            {"INFILD_TEL", "현장전화"},
                                            {"CON_GB", "콘크리트구분"},
                                            {"AIR_GM", "공기량"},
                                            {"WC1", "W/C"},
                                            {"SA", "S/a"}};
        for (const QString& s : kMixSlots)
            c.append({"CB1_" + s, "시방배합 " + s});
        for (int i = 1; i <= 10; ++i)
            c.append({QString("CB1_AD%1").arg(i), QString("시방배합 AD%1").arg(i)});
        return c;
    }();
    return cols;
}

// Two cell texts alike: the same text, or the same number ("120" and "120.00").
bool sameValue(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed())
        return true;
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA), y = b.trimmed().toDouble(&okB);
    return okA && okB && x == y;
}

// The list row a plan row refreshes; -1 when it is a new delivery of the list.
int matchedRow(const QcGridModel& list, const IssueImportContext& ctx, const QString& planNo)
{
    return ctx.match == fieldmix::PlanNumberMatch::Integer ? findInteger(list, planNo)
                                                           : findWhole(list, "ORD_NO", planNo);
}

QList<IssuedValueChange> issuedDifferences(const QcGridModel& list, int row,
                                           const QList<QPair<QString, QString>>& values)
{
    QList<IssuedValueChange> out;
    for (const auto& [col, caption] : issuedColumns()) {
        if (Grid_ColByName(list, col) < 0)
            continue;
        for (const auto& [name, value] : values) {
            if (name != col)
                continue;
            const QString now = Grid_GetCellByCol(list, col, row);
            if (!sameValue(now, value))
                out.append({col, caption, now, value});
            break;
        }
    }
    return out;
}

} // namespace

bool DayPlan_IsIssuedRow(const QcGridModel& list, int row)
{
    if (row < list.fixedRows() || row >= list.rowCount())
        return false;
    return fieldmix::isIssuedReport([&](const QString& column) { return Grid_GetCellByCol(list, column, row); });
}

namespace {

// What the plan rows would change on the list's issued reports (see DayPlan_IssuedChanges).
QList<IssuedReportChange> issuedChangesOf(const qcdb::RowSet& plan, const IssueImportContext& ctx,
                                          const QcGridModel& list)
{
    const QString wc = ctx.wcOption.trimmed() == QStringLiteral("W/B") ? QStringLiteral("W/B") : QStringLiteral("W/C");
    QList<IssuedReportChange> out;
    for (int p = 0; p < plan.size(); ++p) {
        const int row = matchedRow(list, ctx, plan.text(p, "ORD_NO"));
        if (row < 0 || !DayPlan_IsIssuedRow(list, row))
            continue;
        const QList<IssuedValueChange> changes = issuedDifferences(list, row, planValues(plan, p, ctx, wc));
        if (changes.isEmpty())
            continue;
        out.append({row, Grid_GetCellByCol(list, "ORD_NO", row), Grid_GetCellByCol(list, "RP_NM", row), changes});
    }
    return out;
}

} // namespace

QList<IssuedReportChange> DayPlan_IssuedChanges(qcdb::QcDatabase& db, const IssueImportContext& ctx,
                                                const QcGridModel& list)
{
    return issuedChangesOf(readChosenRows(db, ctx), ctx, list);
}

QList<StoredIssuedChange> DayPlan_StoredIssuedChanges(qcdb::QcDatabase& db, const IssueImportContext& ctx,
                                                      const qcdb::RowSet& items)
{
    QList<StoredIssuedChange> out;
    // A day without reports (most days a plan is saved for) costs one count.
    if (db.scalar("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_DT = ?",
                  {ctx.buMunCode, ctx.subsiteCd, ctx.inDt})
            .toInt() == 0)
        return out;
    const qcdb::RowSet plan = chosenRowsOf(db, ctx, items);
    if (plan.isEmpty())
        return out;
    // Each form's reports of the day as its list shows them, matched as its own import matches them.
    const struct
    {
        const char* form;
        const fieldmix::IssueDayKind& kind;
        const qcdb::RowsFamilyDef& reports;
    } forms[] = {{"현장배합설계 외부", fieldmix::designFormDay(), fieldmix::dayReports()},
                 {"출하예정별현장배합", fieldmix::planDay(), fieldmix::planDeliveryRows()}};
    for (const auto& f : forms) {
        qcdb::ProcCall call(db, f.reports.listProcName());
        for (const QString& key : f.reports.listKeys)
            call.addInput(qcdb::rowsListInput(key), key == u"IN_DT"        ? ctx.inDt
                                                    : key == u"SUBSITE_CD" ? ctx.subsiteCd
                                                                           : ctx.buMunCode);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        if (call.rows().isEmpty())
            continue;
        QcGridModel list;
        fieldmix::IssueDay_LayoutList(list, f.kind);
        fieldmix::IssueDay_Fill(db, {ctx.buMunCode, ctx.subsiteCd, ctx.productCd, ctx.inDt, ctx.optionCd}, call.rows(),
                                list);
        IssueImportContext matched = ctx;
        matched.match = f.kind.planMatch;
        for (const IssuedReportChange& c : issuedChangesOf(plan, matched, list))
            out.append({QString::fromUtf8(f.form), c});
    }
    return out;
}

QString DayPlan_IssuedChangesText(const QList<IssuedReportChange>& changes)
{
    QStringList lines;
    for (const IssuedReportChange& r : changes) {
        lines << QStringLiteral("예정NO %1 (%2)").arg(r.ordNo.trimmed(), r.recipient.trimmed());
        const bool named = std::any_of(r.changes.cbegin(), r.changes.cend(), [](const IssuedValueChange& c) {
            return c.column == u"거래처명" || c.column == u"납품처명";
        });
        for (const IssuedValueChange& c : r.changes) {
            // The combined name and code says it once.
            if (named &&
                (c.column == u"CUST_NM" || c.column == u"CUST_CD" || c.column == u"FILD_NM" || c.column == u"FILD_CD"))
                continue;
            lines << QStringLiteral("  %1: %2 → %3").arg(c.caption, c.issued.trimmed(), c.plan.trimmed());
        }
    }
    return lines.join(u'\n');
}

QString DayPlan_IssuedQuestion(const QList<IssuedReportChange>& changes)
{
    return QStringLiteral("이미 발행한 배합표의 내용이 출하예정표와 다릅니다.\n\n") +
           DayPlan_IssuedChangesText(changes) +
           QStringLiteral("\n\n예: 출하예정표대로 바꿉니다.\n아니오: 발행한 배합표는 그대로 두고 나머지만 "
                          "가져옵니다.\n취소: 가져오지 않습니다.");
}

bool DayPlan_AskIssuedChanges(qcdb::QcDatabase& db, IssueImportContext& ctx, const QcGridModel& list,
                              const std::function<int(const QString& text, const QString& caption)>& askYesNoCancel)
{
    const QList<IssuedReportChange> issued = DayPlan_IssuedChanges(db, ctx, list);
    if (issued.isEmpty())
        return true;
    const int answer = askYesNoCancel(DayPlan_IssuedQuestion(issued), kDayPlanIssuedCaption);
    if (answer == 2)
        return false;
    ctx.takeIssuedChanges = answer == 6;
    return true;
}

QList<int> DayPlan_ImportIssues(qcdb::QcDatabase& db, const IssueImportContext& ctx, QcGridModel& list,
                                QcGridModel* calcRecords, QList<int>* keptIssued)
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
        const QList<QPair<QString, QString>> values = planValues(plan, p, ctx, wc);
        int row = matchedRow(list, ctx, plan.text(p, "ORD_NO"));
        // An issued report stays as issued: alike, or changed without the user's yes.
        if (row >= 0 && DayPlan_IsIssuedRow(list, row) &&
            (!ctx.takeIssuedChanges || issuedDifferences(list, row, values).isEmpty())) {
            if (keptIssued && !keptIssued->contains(row))
                keptIssued->append(row);
            continue;
        }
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
        // A report already saved keeps the issue date it was saved with, unless the editor refreshes it.
        const bool dated = !(ctx.refreshIssueDate || Grid_GetCellByCol(list, "ISU_SQ", row).trimmed().isEmpty() ||
                             Grid_GetCellByCol(list, "ISU_DT", row).trimmed().isEmpty());
        for (const auto& [col, value] : values)
            Grid_SetCellByCol(list, col, row, value);
        if (!dated)
            Grid_SetCellByCol(list, "ISU_DT", row, ctx.prDt);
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
    const qcdb::RowSet designs =
        db.select("SELECT DISTINCT A.SERKE_NO AS SERKE_NO, A.SERKE_CD AS SERKE_CD FROM QM_QCC_0001_ITEMS A "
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
            if (Grid_GetCellByCol(mixes, "SERKE_NO", r) == serkeNo &&
                Grid_GetCellByCol(mixes, "SERKE_CD", r) == serkeCd)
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
