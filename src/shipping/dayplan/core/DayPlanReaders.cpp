/*
 * Brings one day's deliveries from an outside source into the plan grid. dayPlanImport resolves
 * the option value through dayPlanImporter, then either hands the whole import to a site adapter
 * or calls one of the two readers here, which open their source, select the day and map each
 * record to a DayPlanImportRow. The rows then go through dayPlanMergeAll, which merges them in
 * order and puts the grid back from a snapshot when the import has to stop. Reading ends before
 * the first merge, so a reader that fails leaves the grid untouched. Database errors become
 * messages for the user; other exceptions pass through.
 */
#include "shipping/dayplan/core/DayPlanReaders.h"

#include "framework/core/DigitRules.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

namespace shipping {

namespace {

const QString kErpSource = QStringLiteral("ERP 출하예정표");
const QString kZemoSource = QStringLiteral("출하관리 프로그램");

// What an import changes of the plan grid (its rows, their texts, check boxes and changed marks), kept before the
// import so that an import that is undone leaves the grid as the user had it.
class PlanGridState
{
public:
    // Cells are appended row by row, the caption row included, so cell (c, r) lies at r * m_cols +
    // c: with 5 columns, column 3 of row 2 is entry 13. restore relies on the same order.
    explicit PlanGridState(const QcGridModel& plan) : m_rows(plan.rowCount()), m_cols(plan.colCount())
    {
        for (int r = 0; r < m_rows; ++r) {
            m_marks << plan.changedMark(r);
            for (int c = 0; c < m_cols; ++c) {
                m_texts << plan.cellText(c, r);
                // The lack of a box is kept apart from an unticked one, because a merge can also
                // add boxes that an undo has to take away.
                m_checks << (plan.hasCheckBox(c, r) ? (plan.isChecked(c, r) ? 1 : 0) : -1);
            }
        }
    }
    void restore(QcGridModel& plan) const
    {
        plan.beginUpdate();
        // The row count comes first: appended rows go, and each row index of the snapshot is valid
        // for the loop below. The column count is not restored, so columns must not be added or
        // removed between snapshot and restore.
        plan.setRowCount(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_cols; ++c) {
                const qsizetype i = qsizetype(r) * m_cols + c;
                if (plan.cellText(c, r) != m_texts[i])
                    plan.setCellText(c, r, m_texts[i]);
                if (m_checks[i] < 0) {
                    if (plan.hasCheckBox(c, r))
                        plan.removeCheckBox(c, r);
                } else if (!plan.hasCheckBox(c, r) || plan.isChecked(c, r) != (m_checks[i] == 1)) {
                    // Reached for a wrong tick and also for a box that has gone, so setChecked is
                    // relied on to bring the box back.
                    plan.setChecked(c, r, m_checks[i] == 1);
                }
            }
            // Set after the row's cells, so that the kept mark has the last word over anything the
            // writes above do to it.
            plan.setChangedMark(r, m_marks[r]);
        }
        plan.endUpdate();
    }

private:
    // The grid's size at the snapshot: m_texts and m_checks hold m_rows * m_cols entries, m_marks
    // holds m_rows.
    int m_rows, m_cols;
    QStringList m_texts;
    QList<int> m_checks; // -1: no box, 0: unticked, 1: ticked
    QList<bool> m_marks;
};

QString noRowsMessage()
{
    return QStringLiteral("출하예정표자료가 없습니다!\n\r확인하세요!");
}

// The source first, then what went wrong there.
QString failure(const QString& source, const QString& detail)
{
    return source + QStringLiteral(" 자료를 가져올수 없습니다.\n") + detail;
}

// Null or blank stays empty, which the merge reads as "not given"; a given zero becomes "0.00" and
// is thus a quantity. "61" becomes "61.00".
QString quantity(const qcdb::RowSet& rs, int row, const char* column)
{
    const QVariant v = rs.value(row, QString::fromUtf8(column));
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

QString text(const qcdb::RowSet& rs, int row, const char* column)
{
    return rs.text(row, QString::fromUtf8(column));
}

bool has(const qcdb::RowSet& rs, const char* column)
{
    return rs.indexOf(QString::fromUtf8(column)) >= 0;
}

// A source without a column the mapping reads is not read at all: the rows would be imported half.
QString missingColumns(const qcdb::RowSet& rs, std::initializer_list<const char*> columns)
{
    // Collects every absent name before answering, so the user sees them all in one message. An
    // empty result means the source is complete.
    QStringList missing;
    for (const char* c : columns)
        if (!has(rs, c))
            missing << QString::fromUtf8(c);
    return missing.isEmpty() ? QString() : missing.join(QStringLiteral(", ")) + QStringLiteral(" 항목이 없습니다.");
}

// The statement must take exactly one parameter, the day. map is called once per record in the
// order of the select, which is also the order the rows are merged in.
DayPlanRead readRows(qcdb::QcDatabase& db, const QString& source, const QString& sql, const QString& day,
                     std::initializer_list<const char*> columns,
                     DayPlanImportRow (*map)(const qcdb::RowSet&, int, DayPlanImportMode), DayPlanImportMode mode)
{
    DayPlanRead out;
    try {
        const qcdb::RowSet rs = db.select(sql, {day});
        // Tested before the columns, so a day without deliveries is reported as such even if the
        // source lacks a column.
        if (rs.isEmpty()) {
            out.message = noRowsMessage();
            return out;
        }
        const QString missing = missingColumns(rs, columns);
        if (!missing.isEmpty()) {
            out.message = failure(source, missing);
            return out;
        }
        for (int i = 0; i < rs.size(); ++i)
            out.rows << map(rs, i, mode);
    } catch (const qcdb::DbError& e) {
        out.message = failure(source, e.text());
    }
    return out;
}

DayPlanRead readErpSource(TERPSetData& dm, const DayPlanContext& ctx, const QString& day, DayPlanImportMode mode)
{
    try {
        dm.SetErp_Database(ctx.buMunCode, ctx.siteCode);
    } catch (const qcdb::DbError& e) {
        return {{}, failure(kErpSource, e.text())};
    }
    // The call above can return without an error and still leave no database, so the pointer is
    // tested before it is dereferenced.
    if (!dm.Erp_DataBase)
        return {{}, failure(kErpSource, QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."))};
    return dayPlanReadErp(*dm.Erp_DataBase, day, mode);
}

DayPlanRead readZemoSource(TERPSetData& dm, const DayPlanContext&, const QString& day, DayPlanImportMode mode)
{
    // Asked before any attempt to open the data, so a PC without the program gets its own message
    // instead of an open error.
    if (!BdeAlias_Exists(dm.Zemo_DataBase.aliasName()))
        return {{}, QStringLiteral("출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다.")};
    QString message;
    // The first four characters of the day select the data path, "2024" for "2024-05-17". Success
    // needs both a true return and a live connection; the general text stands in when no reason
    // was given.
    if (!dm.SetDataPath(day.left(4), dm.Zemo_DataBase, QStringLiteral("확인"), &message) ||
        !dm.Zemo_DataBase.connected())
        return {{}, failure(kZemoSource, message.isEmpty() ? QStringLiteral("데이타를 열수 없습니다.") : message)};
    return dayPlanReadInterBase(dm.Zemo_DataBase.db(), day, mode);
}

} // namespace

// Since mixFromQc is false, 규격명 becomes the row's mix code and the standards are parsed from it.
// The further cells are written last, which is what lets the view's own standards win.
DayPlanImportRow dayPlanRowFromErp(const qcdb::RowSet& view, int i, DayPlanImportMode mode)
{
    DayPlanImportRow r;
    r.mode = mode;
    r.customer = text(view, i, "거래처명");
    r.site = text(view, i, "납품처명");
    const QString product = text(view, i, "제품코드").trimmed();
    r.designCode = text(view, i, "설계코드").trimmed();
    // Without a design code the product code serves, brought to four places with zeros.
    if (r.designCode.isEmpty())
        r.designCode = PadText_AlignRight(product, 4, u'0');
    r.mixCode = text(view, i, "규격명");
    r.plannedQt = quantity(view, i, "예정량");
    r.shippedQt = quantity(view, i, "출하량");
    r.planNo = text(view, i, "예정번호");
    // "007" is the grid's "7" when no row is "007".
    r.planNoAgain = QString::number(StrToIntSafe(r.planNo));
    r.binder1 = text(view, i, "혼화재료1");
    // Set even when the view's text is blank, so an ERP row never falls back to the header's
    // reference design number.
    r.designNo = text(view, i, "설계번호");
    r.mixFromQc = false;
    // JAEPUM_CD takes the last four characters, "0025" of "A10025"; a shorter code is kept whole.
    r.cells = {{"JAEPUM_CD", product.right(4)},        {"B2", text(view, i, "혼화재료2")},
               {"AD1", text(view, i, "혼화제명")},     {"INFILD_TEL", text(view, i, "현장전화")},
               {"INFILD_NM", text(view, i, "현장명")}, {"REMARK", text(view, i, "현장조건")}};
    // The ERP's own standards, where its view has them, replace those parsed from the mix code.
    if (has(view, "콘크리트구분"))
        r.cells.append({"CON_GB", text(view, i, "콘크리트구분")});
    if (has(view, "공기량기준"))
        r.cells.append({"AIR_GM", dayPlanAirText(text(view, i, "공기량기준"))});
    if (has(view, "염화물량"))
        r.cells.append({"YUMHWAMUL_ST", text(view, i, "염화물량")});
    return r;
}

// mixFromQc keeps its default of true and mixCode stays empty: the mix code and standards come
// from the QC mix design, found by the design number and code set here.
DayPlanImportRow dayPlanRowFromChulhacr(const qcdb::RowSet& chulhacr, int i, DayPlanImportMode mode)
{
    DayPlanImportRow r;
    r.mode = mode;
    r.customer = text(chulhacr, i, "PANMEACHER");
    r.site = text(chulhacr, i, "NAPPUMCHER");
    const QString setNo = text(chulhacr, i, "SETMARKNUM").trimmed();
    const QString markNo = text(chulhacr, i, "MARKNUM");
    // The set number wins over the mark number. The mark number is trimmed for this key only;
    // JAEPUM_CD below receives it as read.
    r.designCode = setNo.isEmpty() ? markNo.trimmed() : setNo;
    r.plannedQt = quantity(chulhacr, i, "FUTUREYANG");
    r.shippedQt = quantity(chulhacr, i, "CHULHAYANG");
    r.planNo = text(chulhacr, i, "DISPLAYNO").trimmed();
    r.binder1 = text(chulhacr, i, "HONJERYO1");
    // SERKE_NO is not among the columns dayPlanReadInterBase demands. A blank one leaves designNo
    // unset, so the header's reference design number applies.
    const QString designNo = text(chulhacr, i, "SERKE_NO").trimmed();
    if (!designNo.isEmpty())
        r.designNo = designNo;
    r.cells = {{"JAEPUM_CD", markNo},
               {"B2", text(chulhacr, i, "HONJERYO2")},
               {"INFILD_TEL", text(chulhacr, i, "BIGO")},
               {"INFILD_NM", text(chulhacr, i, "BIGO2")}};
    return r;
}

// The column list must keep step with dayPlanRowFromErp: a column read there belongs either in
// this list or behind a has() test, as the three optional standards are.
DayPlanRead dayPlanReadErp(qcdb::QcDatabase& erp, const QString& day, DayPlanImportMode mode)
{
    return readRows(erp, kErpSource,
                    QStringLiteral("SELECT 예정.* FROM 출하예정표뷰 예정 WHERE 예정.출하예정일 = ? "
                                   "AND 예정.제품명 = '레미콘' ORDER BY 예정번호"),
                    day,
                    {"예정번호", "설계번호", "설계코드", "제품코드", "규격명", "예정량", "출하량", "혼화재료1",
                     "혼화재료2", "혼화제명", "거래처명", "납품처명", "현장전화", "현장명", "현장조건"},
                    dayPlanRowFromErp, mode);
}

DayPlanRead dayPlanReadInterBase(qcdb::QcDatabase& zemo, const QString& day, DayPlanImportMode mode)
{
    return readRows(zemo, kZemoSource, QStringLiteral("SELECT * FROM CHULHACR WHERE CREATEDAY = ? ORDER BY DISPLAYNO"),
                    day,
                    {"DISPLAYNO", "PANMEACHER", "NAPPUMCHER", "SETMARKNUM", "MARKNUM", "FUTUREYANG", "CHULHAYANG",
                     "HONJERYO1", "HONJERYO2", "BIGO", "BIGO2"},
                    dayPlanRowFromChulhacr, mode);
}

QString dayPlanNoImporterMessage()
{
    return QStringLiteral("출하자료 가져오기 설정이 안되어있습니다. 관리자에게 문의 하세요!");
}

// A matched entry yields a reader or an adapter, never both. An unmatched value, or an entry whose
// adapter is not found, yields neither, which dayPlanImport reports as not set up.
DayPlanImporter dayPlanImporter(const QString& optionValue)
{
    // The site adapters are data of PlanAdapters; a value whose adapter is not among them is not set up.
    static const struct
    {
        const char* value;
        const char* name;
        // Null sends the entry to planAdapterByHandler, which looks the adapter up by name.
        DayPlanSourceReader read;
    } table[] = {
        {"SQL", "ERP_BTNClick", readErpSource},
        {"INTERBASE", "INTERBASE_BTNClick", readZemoSource},
        {"토벤산업", "TobenSanup_BtnClick", nullptr},
        {"토벤산업(MSSQL)", "TobenSanupSql_BtnClick", nullptr},
        {"베단", "BedanSanup_BtnClick", nullptr},
        {"누벨", "Nubel_BtnClick", nullptr},
        {"토벤시멘트", "Tobenciment_BtnClick", nullptr},
        {"KIT", "Kit_BtnClick", nullptr},
        {"세론", "SeronCon_BtnClick", nullptr},
        {"부란하이믹스", "Buramix_BtnClick", nullptr}, // by containment
        {"피엘시멘트", "PielCiment_BtnClick", nullptr},
        {"키온", "Kion_Muka_BtnClick", nullptr},
        {"프리엔터", "FreeEnter_BtnClick", nullptr},
        {"라벤산업", "RabenSanup_BtnClick", nullptr},
        {"지벨레미콘", "Jibel_Daekwang_BtnClick", nullptr},
        {"코렌레미콘(데본)", "Koren_BtnClick", nullptr},
        {"오경정보(파이어버드)", "Okyung_BtnClick", nullptr},
        {"기맥", "Kimac_BtnClick", nullptr},
        {"무카레미콘", "Mukaremi_BtnClick", nullptr},
        {"대한시스템", "DehanSystem_BtnClick", nullptr},
    };
    // This entry alone matches as a part of the option value, so text around it does no harm. The
    // others need the exact text: "토벤산업(MSSQL)" is not caught by the earlier "토벤산업", and "sql" is
    // not "SQL".
    const QString containment = QStringLiteral("부란하이믹스");
    for (const auto& e : table) {
        const QString value = QString::fromUtf8(e.value);
        if (value == containment ? optionValue.contains(value) : optionValue == value) {
            const QString name = QString::fromLatin1(e.name);
            return {name, e.read, e.read ? nullptr : planAdapterByHandler(name)};
        }
    }
    return {};
}

// The adapter branch returns before TERPSetData is asked for, so it works without that instance.
// hooks reach adapters only; the readers' path ignores them.
DayPlanImportOutcome dayPlanImport(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx,
                                   const QString& day, const QString& optionValue, DayPlanImportMode mode,
                                   const PlanHooks* hooks)
{
    DayPlanImportOutcome out;
    const DayPlanImporter importer = dayPlanImporter(optionValue);
    if (importer.adapter)
        return planAdapterImport(*importer.adapter, qc, plan, ctx, day, mode, hooks ? *hooks : PlanHooks{});
    TERPSetData* dm = TERPSetData::instance();
    if (!importer.read || !dm) {
        out.messages << dayPlanNoImporterMessage();
        return out;
    }
    const DayPlanRead read = importer.read(*dm, ctx, day, mode);
    out.rowsRead = int(read.rows.size());
    if (!read.message.isEmpty())
        out.messages << read.message;
    // The row source always returns true, so on this path only a database error during a merge can
    // undo the import.
    dayPlanMergeAll(
        qc, plan, ctx, int(read.rows.size()),
        [&](int i, DayPlanImportRow& row, QString*) {
            row = read.rows[i];
            return true;
        },
        out);
    return out;
}

// index counts from 0 while the user's count starts at 1: index 2 is shown as "3번째". The plan
// number and customer are named only when not blank, the customer in the form the plan keeps.
QString dayPlanUndoneMessage(int index, const DayPlanImportRow& row, const QString& why)
{
    QStringList which;
    if (!row.planNo.trimmed().isEmpty())
        which << QStringLiteral("예정번호 ") + row.planNo.trimmed();
    if (!row.customer.trimmed().isEmpty())
        which << QStringLiteral("거래처 ") + dayPlanName(row.customer);
    QString text = QStringLiteral("%1번째 출하자료").arg(index + 1);
    if (!which.isEmpty())
        text += QStringLiteral("(%1)").arg(which.join(QStringLiteral(", ")));
    text += QStringLiteral("를 가져오지 못해 가져오기를 취소했습니다. 출하예정표는 가져오기 전 그대로이고, 거래처와 "
                           "납품처도 등록하지 않았습니다.");
    return why.isEmpty() ? text : text + u'\n' + why;
}

// All or nothing for the grid. rowAt returns true to have the row merged, false with an empty
// reason to skip it, and false with a reason to stop and undo everything. out is added to, not
// reset, so results of earlier calls with it are kept.
void dayPlanMergeAll(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx, int count,
                     const DayPlanRowSource& rowAt, DayPlanImportOutcome& out)
{
    if (count <= 0)
        return;
    // Must be taken before the first merge. An empty import has returned by now and is spared the
    // copy.
    const PlanGridState before(plan);
    QList<DayPlanMergeResult> merged;
    // Held back until all deliveries are in, so an undone import shows why it stopped and not
    // notices about rows that no longer exist.
    QStringList notices;
    int at = -1; // the delivery in hand; count once all are merged
    // Declared outside the try so that the failure message can still name the delivery in hand.
    DayPlanImportRow row;
    bool failed = false;
    QString why;
    try {
        for (at = 0; at < count; ++at) {
            // A fresh row each time, so that a field the source leaves unset does not carry over
            // from the delivery before.
            row = DayPlanImportRow();
            QString stop;
            if (!rowAt(at, row, &stop)) {
                // With 5 deliveries and a reason given at index 2, the merges of 0 and 1 are
                // undone and 3 and 4 are never asked for.
                failed = !stop.isEmpty();
                why = stop;
                if (failed)
                    break;
                continue;
            }
            // Each merge searches the grid as the earlier ones left it, so a second matching
            // delivery with the same plan number updates the row of the first. The order of the
            // deliveries therefore matters.
            merged << dayPlanMerge(qc, plan, ctx, row);
            notices << merged.last().messages;
        }
    } catch (const qcdb::DbError& e) {
        failed = true;
        why = e.text();
    }
    if (failed) {
        before.restore(plan);
        // The server refused the write before the first delivery or at its end: no delivery is to blame.
        out.messages << (at >= 0 && at < count
                             ? dayPlanUndoneMessage(at, row, why)
                             : QStringLiteral("출하자료를 가져오지 못해 가져오기를 취소했습니다. 출하예정표는 가져오기 "
                                              "전 그대로이고, 거래처와 납품처도 등록하지 않았습니다.\n") +
                                   why);
        return;
    }
    out.messages << notices;
    out.rowsMerged += int(merged.size());
    out.merged << merged;
    // Built from out.merged, not merged, so the account also covers earlier calls that shared this
    // outcome.
    out.summary = dayPlanImportSummary(out.merged);
}

} // namespace shipping
