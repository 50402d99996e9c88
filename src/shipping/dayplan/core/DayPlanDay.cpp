/*
 * Reads one day's delivery plan of a site, shows it in the plan grid and works out what depends on
 * a row's design as rows are added, pasted or edited. Data flow one way: design number (SERKE_NO)
 * and design code (SERKE_CD) select a stored design, the design gives the mix (BEAHAPBI), and the
 * mix gives the four standards, so a change at one step has to be carried on to the next. Nothing
 * is remembered between calls; a row's state lives in its cells, ticks and font colour. Grid row 0
 * is the heading, which is why loops over the grid begin at 1. Edits end in the grid model or in a
 * returned list of writes.
 */
#include "shipping/dayplan/core/DayPlanDay.h"

#include "framework/core/CodeNumber.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/DayPlanMerge.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "widgets/core/QcGridModel.h"

#include <QSet>

#include <optional>

namespace shipping {

namespace {

const QString kDelete = QStringLiteral("삭제");
const QString kChk = QStringLiteral("CHK");
// The text twin of the CHK tick, "Y" or "N". Code that changes the tick of CHK on a row has to
// write this column too, or the two disagree.
const QString kChkStr = QStringLiteral("CHK_STR");

QString cell(const QcGridModel& plan, const QString& column, int row)
{
    return Grid_GetCellByCol(plan, column, row);
}

// Compares before writing, so a cell that already holds the text gets no write and a row whose
// values stay the same is left alone.
void setCell(QcGridModel& plan, const QString& column, int row, const QString& text)
{
    if (Grid_GetCellByCol(plan, column, row) != text)
        Grid_SetCellByCol(plan, column, row, text);
}

// The specified-mix designs of a number as (SERKE_CD, BEAHAPBI) pairs, in their stored order, kept when keep says so.
template <typename Keep>
QList<QPair<QString, QString>> designsOf(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo,
                                         Keep keep)
{
    // Only the designs of kind 시방배합 count. The ORDER BY matters to dayPlanFindDesignMix, which
    // takes the first when several designs match.
    const qcdb::RowSet rs =
        db.select(QStringLiteral("SELECT SERKE_CD, BEAHAPBI FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? "
                                 "AND SUBSITE_CD = ? AND SERKE_NO = ? AND KIND = '시방배합' "
                                 "ORDER BY IN_CD, I_NO"),
                  {site.buMunCode, site.subsiteCd, serkeNo});
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < rs.size(); ++i)
        if (keep(rs.text(i, "SERKE_CD"), rs.text(i, "BEAHAPBI")))
            out << qMakePair(rs.text(i, "SERKE_CD"), rs.text(i, "BEAHAPBI"));
    return out;
}

// The designs of a number whose code is the code: the ERP writes "0001" for the lab's design "1", and both name one
// design (codes::sameCode).
QList<QPair<QString, QString>> designsOfCode(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo,
                                             const QString& code)
{
    return designsOf(db, site, serkeNo, [&](const QString& cd, const QString&) { return codes::sameCode(cd, code); });
}

// The mix is compared exactly, with no trimming and without the leniency that codes get from
// codes::sameCode.
QList<QPair<QString, QString>> designsOfMix(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo,
                                            const QString& mix)
{
    return designsOf(db, site, serkeNo, [&](const QString&, const QString& m) { return m == mix; });
}

} // namespace

// Built at the first call and shared afterwards. dayPlanShowRows walks this list to fill a row, so
// a column missing here is not filled from the record.
const QStringList& dayPlanColumns()
{
    static const QStringList cols = {"삭제",       "CHK",       "ORD_NO",   "CUST_NM",   "CUST_CD",      "FILD_NM",
                                     "FILD_CD",    "SERKE_NO",  "SERKE_CD", "JAEPUM_CD", "BEAHAPBI",     "ORD_QT",
                                     "ORDOUT_QT",  "CON_GB",    "AIR_GM",   "SLUMP_ST",  "YUMHWAMUL_ST", "B1",
                                     "B2",         "B3",        "AD1",      "AD2",       "AD3",          "REMARK",
                                     "INFILD_TEL", "INFILD_NM", "IN_CD",    "SNO",       "CHK_STR"};
    return cols;
}

// The order is a contract: dayPlanEarlierMaterials returns its texts in it and dayPlanAddRow reads
// them back by position.
const QStringList& dayPlanMaterialColumns()
{
    static const QStringList cols = {"B1", "B2", "B3", "AD1", "AD2", "AD3"};
    return cols;
}

// A day with no stored header gives an empty DayPlanHeader, not an error.
DayPlanHeader dayPlanReadHeader(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day)
{
    const qcdb::RowSet rs = db.select(
        "SELECT ORDER_CD, ORDER_NM, REMARK FROM QM_QCC_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ?",
        {site.buMunCode, site.subsiteCd, day});
    DayPlanHeader h;
    if (!rs.isEmpty()) {
        h.orderCd = rs.text(0, "ORDER_CD");
        h.orderNm = rs.text(0, "ORDER_NM");
        h.remark = rs.text(0, "REMARK");
    }
    return h;
}

// The result has exactly one row, with the day itself as IN_CD, even when no header is stored. A
// day without a plan can thus be opened like one that has a plan, its other three fields empty.
qcdb::RowSet dayPlanDayRecord(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day)
{
    const DayPlanHeader h = dayPlanReadHeader(db, site, day);
    qcdb::RowSet rs;
    rs.columns = {"IN_CD", "ORDER_CD", "ORDER_NM", "REMARK"};
    rs.rows.append(QVariantList{day, h.orderCd, h.orderNm, h.remark});
    return rs;
}

void dayPlanShowOptionalColumns(QcGridModel& plan, const QString& optionValue)
{
    // Every optional column is hidden first, so one the option no longer names does not stay
    // visible from an earlier setting. Width 0 also keeps a column out of the print, since
    // printFill goes by the grid's widths.
    for (const QString& c : dayPlanOptionalColumns())
        plan.setColWidth(Grid_ColByName(plan, c), 0);
    for (const DayPlanColumnWidth& shown : dayPlanColumnOption(optionValue))
        plan.setColWidth(Grid_ColByName(plan, shown.column), shown.width);
}

// Gives the first data row whose ORD_NO is empty or only spaces, or -1 when there is none. The
// single blank row of an empty day counts, so such a day gives 1.
int dayPlanBlankPlanNumberRow(const QcGridModel& plan)
{
    for (int row = 1; row < plan.rowCount(); ++row)
        if (cell(plan, "ORD_NO", row).trimmed().isEmpty())
            return row;
    return -1;
}

// Called after the grid has changed the tick. A CHK click is copied into CHK_STR; a 삭제 tick on a
// row whose CHK is ticked is taken back, and false tells the caller that it was refused.
bool dayPlanTickClicked(QcGridModel& plan, int col, int row)
{
    const QString c = plan.columnHeaders().value(col);
    if (c == kChk) {
        Grid_SetCellByCol(plan, kChkStr, row, plan.isChecked(col, row) ? QStringLiteral("Y") : QStringLiteral("N"));
    } else if (c == kDelete && plan.isChecked(col, row) && plan.isChecked(Grid_ColByName(plan, kChk), row)) {
        plan.setChecked(col, row, false);
        return false;
    }
    return true;
}

// Sets the ticks alone and leaves CHK_STR as it is; for CHK, dayPlanCheckAll keeps the two
// together.
void dayPlanTickEveryRow(QcGridModel& plan, const QString& column)
{
    const int col = Grid_ColByName(plan, column);
    for (int row = 1; row < plan.rowCount(); ++row)
        plan.setChecked(col, row, true);
}

void dayPlanCheckAll(QcGridModel& plan, bool on)
{
    const int chk = Grid_ColByName(plan, kChk);
    for (int row = 1; row < plan.rowCount(); ++row) {
        // An empty CHK_STR means the row was never given its checks, as with the blank row shown
        // for a day without deliveries, so it gets no tick.
        if (cell(plan, kChkStr, row).isEmpty())
            continue;
        plan.setChecked(chk, row, on);
        Grid_SetCellByCol(plan, kChkStr, row, on ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

qcdb::RowSet dayPlanReadRows(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day)
{
    qcdb::ProcCall call(db, QStringLiteral("QM_QCC_0001_ITEMS_LST01_SP"));
    call.addInput("AS_BUMUNCODE", site.buMunCode);
    call.addInput("AS_SUBSITE_CD", site.subsiteCd);
    call.addInput("AS_ORD_DT", day);
    // A failed call throws, so an empty result means a day without rows and not a read that went
    // wrong.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

// The days come from the table of the plan rows, not from the header table, so a day that has only
// a header is not in the source.
CalendarMarkSource dayPlanMarkedDays(const DayPlanSite& site)
{
    return {QStringLiteral("QM_QCC_0001_ITEMS"),
            QStringLiteral("ORD_DT"),
            {{QStringLiteral("부문코드"), site.buMunCode}, {QStringLiteral("SUBSITE_CD"), site.subsiteCd}}};
}

// Empty when no row of the site has AYN set to 'Y'. Should several have it, the query sets no
// order between them.
QString dayPlanReferenceDesignNo(qcdb::QcDatabase& db, const DayPlanSite& site)
{
    const qcdb::RowSet rs = db.select("SELECT SERKE_NO FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                      "COALESCE(AYN, '') = 'Y'",
                                      {site.buMunCode, site.subsiteCd});
    return rs.isEmpty() ? QString() : rs.text(0, "SERKE_NO");
}

QString dayPlanSiteOption(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& cfgCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?",
                  {site.buMunCode, site.subsiteCd, cfgCd});
    return rs.isEmpty() ? QString() : rs.text(0, "CFG_VAL");
}

QString dayPlanShippingLink(qcdb::QcDatabase& db, const DayPlanSite& site)
{
    // The option is found by its name in BSCONFIG, not by its code as in dayPlanSiteOption. The
    // condition on B.CFG_NM drops site rows without a match there, so the outer join acts as an
    // inner one.
    const qcdb::RowSet rs = db.select("SELECT A.CFG_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = "
                                      "B.CFG_CD WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND B.CFG_NM = ?",
                                      {site.buMunCode, site.subsiteCd, QStringLiteral("출하데이타연동")});
    return rs.isEmpty() ? QString() : rs.text(0, "CFG_VAL");
}

// Takes the materials of the latest day before the given one, from its row with the lowest ORD_NO:
// with rows on the 10th and the 12th, the 15th gets those of the 12th. The list is empty when no
// earlier row exists, otherwise it holds six texts, some perhaps blank.
QStringList dayPlanEarlierMaterials(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day)
{
    const qcdb::RowSet rs = db.select("SELECT B1, B2, B3, AD1, AD2, AD3 FROM QM_QCC_0001_ITEMS WHERE 부문코드 = ? AND "
                                      "SUBSITE_CD = ? AND ORD_DT < ? ORDER BY ORD_DT DESC, ORD_NO ASC LIMIT 1",
                                      {site.buMunCode, site.subsiteCd, day});
    QStringList out;
    if (rs.isEmpty())
        return out;
    for (const QString& c : dayPlanMaterialColumns())
        out << rs.text(0, c);
    return out;
}

QString dayPlanStoredInCd(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day, const QString& ordNo)
{
    return dayPlanStoredRowCode(db, site.buMunCode, site.subsiteCd, day, ordNo);
}

// No value means that the number has no such design; an empty text means that the design exists
// but has no mix. dayPlanDesignConfirmed relies on the difference, while dayPlanDesignMix folds
// both into an empty text.
std::optional<QString> dayPlanFindDesignMix(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo,
                                            const QString& serkeCd)
{
    const auto designs = designsOfCode(db, site, serkeNo, serkeCd);
    if (designs.isEmpty())
        return std::nullopt;
    return designs.first().second;
}

QString dayPlanDesignMix(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& serkeNo, const QString& serkeCd)
{
    return dayPlanFindDesignMix(db, site, serkeNo, serkeCd).value_or(QString());
}

// Brings the three check columns of a row to one state. Only "Y" ticks CHK; another text leaves it
// unticked but is kept in CHK_STR as given.
void dayPlanSetChecks(QcGridModel& plan, int row, const QString& chk)
{
    plan.setChecked(Grid_ColByName(plan, kDelete), row, false);
    plan.setChecked(Grid_ColByName(plan, kChk), row, chk == QStringLiteral("Y"));
    setCell(plan, kChkStr, row, chk);
}

void dayPlanShowRows(QcGridModel& plan, const qcdb::RowSet& rows)
{
    // Shrinking to the heading and one row drops the old rows before the grid grows again. Row 1
    // survives that, so its two check boxes are removed by hand; otherwise an empty day would
    // still show them.
    plan.setRowCount(2);
    plan.clearNormalCells();
    plan.removeCheckBox(Grid_ColByName(plan, kDelete), 1);
    plan.removeCheckBox(Grid_ColByName(plan, kChk), 1);
    // One row more than the records, for the heading, and never fewer than two: 3 records give 4
    // rows, none gives 2, the second blank.
    plan.setRowCount(std::max(2, rows.size() + 1));
    for (int i = 0; i < rows.size(); ++i) {
        const int row = i + 1;
        for (const QString& c : dayPlanColumns()) {
            // The check columns are left to dayPlanSetChecks, which sets tick and text together,
            // and SNO is not taken from the record.
            if (c == kDelete || c == kChk || c == kChkStr || c == QStringLiteral("SNO"))
                continue;
            if (rows.indexOf(c) >= 0)
                setCell(plan, c, row, rows.text(i, c));
        }
        PlanRow_FillStandards(rows.text(i, "BEAHAPBI"), plan, row);
        dayPlanSetChecks(plan, row, rows.text(i, kChk));
    }
    // A mark of a missing design belongs to what was on screen, not to the day read again.
    for (int row = 1; row < plan.rowCount(); ++row)
        if (dayPlanMissingDesignMarked(plan, row))
            dayPlanMarkMissingDesign(plan, row, false);
}

int dayPlanAddRow(QcGridModel& plan, const QString& referenceDesignNo, const QStringList& materials)
{
    const int row = dayPlanTargetRow(plan);
    dayPlanSetChecks(plan, row, QStringLiteral("Y"));
    setCell(plan, "SERKE_NO", row, referenceDesignNo);
    // A list shorter than six, such as the empty one when there is no earlier day, gives blank
    // materials, because value(i) returns an empty text past the end.
    for (int i = 0; i < dayPlanMaterialColumns().size(); ++i)
        setCell(plan, dayPlanMaterialColumns()[i], row, materials.value(i));
    return row;
}

// Replaces the rows in the grid rather than adding to them. JAEPUM_CD and ORDOUT_QT are in neither
// list and so are not copied from the source day.
void dayPlanPasteRows(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& targetDay, QcGridModel& plan,
                      const qcdb::RowSet& copied)
{
    static const QStringList before = {"CUST_NM",  "CUST_CD", "FILD_NM", "FILD_CD",  "SERKE_NO",    "SERKE_CD",
                                       "BEAHAPBI", "CON_GB",  "AIR_GM",  "SLUMP_ST", "YUMHWAMUL_ST"};
    static const QStringList after = {"ORD_QT", "B1",  "B2",     "B3",         "AD1",
                                      "AD2",    "AD3", "REMARK", "INFILD_TEL", "INFILD_NM"};
    plan.setRowCount(2);
    plan.clearNormalCells();
    plan.setRowCount(std::max(2, copied.size() + 1));
    QSet<QString> taken;
    for (int i = 0; i < copied.size(); ++i) {
        const int row = i + 1;
        dayPlanSetChecks(plan, row, copied.text(i, kChk));
        QString ordNo = copied.text(i, "ORD_NO");
        // A plan number may stand only once in the day, compared without outer spaces. Copied
        // numbers "1", "1 " and "2" become "1", blank and "2"; the second delivery stays, but
        // without a number.
        if (taken.contains(ordNo.trimmed()))
            ordNo.clear();
        if (!ordNo.trimmed().isEmpty())
            taken.insert(ordNo.trimmed());
        setCell(plan, "ORD_NO", row, ordNo);
        for (const QString& c : before)
            setCell(plan, c, row, copied.text(i, c));
        PlanRow_FillStandards(copied.text(i, "BEAHAPBI"), plan, row);
        for (const QString& c : after)
            setCell(plan, c, row, copied.text(i, c));
        // IN_CD is looked up for the target day and not copied, since the source row's code
        // belongs to another day's record. A row without a number has nothing to look up and gets
        // an empty code.
        setCell(plan, "IN_CD", row,
                ordNo.trimmed().isEmpty() ? QString() : dayPlanStoredInCd(db, site, targetDay, ordNo));
    }
}

void dayPlanSetStandards(QcGridModel& plan, int row, const QString& mixCode)
{
    // Emptied first, so that no standard of the previous mix can remain where the new one gives
    // none.
    for (const char* c : {"CON_GB", "AIR_GM", "SLUMP_ST", "YUMHWAMUL_ST"})
        setCell(plan, QString::fromLatin1(c), row, QString());
    PlanRow_FillStandards(mixCode, plan, row);
}

// Works out the writes without touching a grid, from the row's SERKE_NO and BEAHAPBI. An unchanged
// number gives no writes. The mix itself is never among them: the row keeps it, and the code is
// sought again under the new number.
QList<QPair<QString, QString>> dayPlanDesignNoWrites(qcdb::QcDatabase& db, const DayPlanSite& site,
                                                     const QHash<QString, QString>& row, const QString& designNo)
{
    if (row.value(QStringLiteral("SERKE_NO")) == designNo)
        return {};
    QList<QPair<QString, QString>> writes{{QStringLiteral("SERKE_NO"), designNo},
                                          {QStringLiteral("SERKE_CD"), QString()}};
    const QString mix = row.value(QStringLiteral("BEAHAPBI"));
    if (!mix.trimmed().isEmpty()) {
        const auto designs = designsOfMix(db, site, designNo, mix);
        // The code is filled in only when the mix points to a single design. If the new number has
        // designs "3" and "5" with the same mix, SERKE_CD stays empty for the user to choose, yet
        // the standards still follow the mix.
        if (designs.size() == 1 && !designs.first().first.trimmed().isEmpty())
            writes[1].second = designs.first().first;
        writes << dayPlanStandards(designs.isEmpty() ? QString() : designs.first().second);
    }
    return writes;
}

// Returns false when the picked number is the one the row already has, in which case the grid is
// not touched.
bool dayPlanDesignNoPicked(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row,
                           const QString& designNo)
{
    const QHash<QString, QString> values{{QStringLiteral("SERKE_NO"), cell(plan, "SERKE_NO", row)},
                                         {QStringLiteral("BEAHAPBI"), cell(plan, "BEAHAPBI", row)}};
    const auto writes = dayPlanDesignNoWrites(db, site, values, designNo);
    for (const auto& [column, text] : writes)
        setCell(plan, column, row, text);
    return !writes.isEmpty();
}

void dayPlanDesignCodeTyped(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row,
                            const QString& code)
{
    if (code.trimmed().isEmpty()) {
        setCell(plan, "BEAHAPBI", row, QString());
        return;
    }
    // A code with no design under the number gives an empty mix here, which replaces the one in
    // the row. dayPlanDesignConfirmed treats the same case differently and keeps the row's mix.
    const QString mix = dayPlanDesignMix(db, site, cell(plan, "SERKE_NO", row), code);
    setCell(plan, "BEAHAPBI", row, mix);
    dayPlanSetStandards(plan, row, mix);
}

DayPlanConfirm dayPlanDesignConfirmed(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, int row)
{
    DayPlanConfirm out;
    const QString code = cell(plan, "SERKE_CD", row);
    if (code.trimmed().isEmpty()) {
        // Has to be read before the next line empties the cell, or the change would go unnoticed.
        out.changed = !cell(plan, "BEAHAPBI", row).isEmpty();
        setCell(plan, "BEAHAPBI", row, QString());
        dayPlanMarkMissingDesign(plan, row, false);
        return out;
    }
    const std::optional<QString> mix = dayPlanFindDesignMix(db, site, cell(plan, "SERKE_NO", row), code);
    // No design of that code under the number: the mix code the row has (the ERP's, or one assigned before) is what
    // the field mix and the product inspection go by, so it stays, and the row shows that its design is missing.
    out.missing = !mix.has_value();
    // Set before the early return below, so a row whose design is now found loses its mark even
    // when its mix stays the same.
    dayPlanMarkMissingDesign(plan, row, out.missing);
    if (!mix || *mix == cell(plan, "BEAHAPBI", row))
        return out;
    setCell(plan, "BEAHAPBI", row, *mix);
    PlanRow_FillStandards(*mix, plan, row);
    out.changed = true;
    return out;
}

// The font colour is the only record of a missing design, and dayPlanMissingDesignMarked reads it
// back from SERKE_CD. Both cells must therefore be coloured and reset together.
void dayPlanMarkMissingDesign(QcGridModel& plan, int row, bool missing)
{
    for (const char* c : {"SERKE_CD", "BEAHAPBI"}) {
        const int col = Grid_ColByName(plan, QString::fromLatin1(c));
        if (col >= 0)
            plan.setFontColor(col, row, missing ? kMissingDesignColor : QColor());
    }
}

bool dayPlanMissingDesignMarked(const QcGridModel& plan, int row)
{
    const int col = Grid_ColByName(plan, QStringLiteral("SERKE_CD"));
    const GridCellProps* props = col >= 0 ? plan.propsIfAny(col, row) : nullptr;
    return props && props->fontColor == kMissingDesignColor;
}

QString dayPlanMissingDesignMessage(const QString& serkeNo, const QString& serkeCd, const QString& mix)
{
    return QStringLiteral("설계번호 %1에 설계코드 %2의 시방배합이 없습니다.\n배합비 %3은(는) 그대로 두었습니다. "
                          "설계번호와 설계코드를 확인하세요.")
        .arg(serkeNo.trimmed().isEmpty() ? QStringLiteral("(없음)") : serkeNo, serkeCd,
             mix.trimmed().isEmpty() ? QStringLiteral("(없음)") : mix);
}

QList<int> dayPlanBulkCopy(qcdb::QcDatabase& db, const DayPlanSite& site, QcGridModel& plan, const QString& designNo,
                           int place, const QString& digit)
{
    // Without a positive place and a digit the codes stay as they are, and only the number is
    // copied.
    const bool rule = place > 0 && !digit.trimmed().isEmpty();
    // Every row takes the same number: its designs (700 to 1,000 rows in a plant's number) are read once for the day,
    // not once a row.
    std::optional<QList<QPair<QString, QString>>> ofNumber;
    QList<int> changed;
    for (int row = 1; row < plan.rowCount(); ++row) {
        setCell(plan, "SERKE_NO", row, designNo);
        if (rule)
            setCell(plan, "SERKE_CD", row, dayPlanBulkDigit(cell(plan, "SERKE_CD", row), place, digit));
        // Read again after the digit has been replaced, so the design is looked up by the new
        // code. A row with no code just receives the number.
        const QString code = cell(plan, "SERKE_CD", row);
        if (!code.trimmed().isEmpty()) {
            // Read when the first row with a code needs it, so a day without codes costs no query.
            if (!ofNumber)
                ofNumber = designsOf(db, site, designNo, [](const QString&, const QString&) { return true; });
            QList<QPair<QString, QString>> designs;
            for (const auto& design : *ofNumber)
                if (codes::sameCode(design.first, code))
                    designs << design;
            // Stricter than dayPlanFindDesignMix, which takes the first match: exactly one design
            // must fit. If the number holds both "1" and "0001", code "1" matches two, so code and
            // standards are emptied while the mix stays.
            if (designs.size() == 1 && !designs.first().first.trimmed().isEmpty()) {
                setCell(plan, "BEAHAPBI", row, designs.first().second);
                dayPlanSetStandards(plan, row, designs.first().second);
            } else {
                for (const char* c : {"SERKE_CD", "CON_GB", "AIR_GM", "SLUMP_ST", "YUMHWAMUL_ST"})
                    setCell(plan, QString::fromLatin1(c), row, QString());
            }
        }
        // Each data row is listed, also one whose cells already held these values.
        changed << row;
    }
    return changed;
}

// Copies a material cell over the whole column, replacing filled cells too. Other columns, the
// heading row and a blank source cell give false and change nothing, so a blank cannot wipe the
// column.
bool dayPlanColumnCopy(QcGridModel& plan, int col, int row)
{
    const QString column = plan.columnHeaders().value(col);
    if (!dayPlanMaterialColumns().contains(column) || row < 1)
        return false;
    const QString text = plan.cellText(col, row);
    if (text.trimmed().isEmpty())
        return false;
    for (int r = 1; r < plan.rowCount(); ++r)
        setCell(plan, column, r, text);
    return true;
}

} // namespace shipping
