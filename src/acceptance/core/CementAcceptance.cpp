/*
 * Lays out, fills, calculates and judges the item grid of a cement-type acceptance record, with
 * CementMember telling which variations apply. CementItems_Fill builds the grid and loads the
 * rows; CementAcc_CalcRows then derives mean and verdict from the trials. For inspection dates
 * before 2009 the standards come from the tables here, and CementDate_Rule decides what a changed
 * date does to rows already shown. CementItems_Typed and CementItems_Restore carry typed values
 * across a reload by item code. The grid itself holds all state, addressed by column name.
 */
#include "acceptance/core/CementAcceptance.h"
#include "acceptance/core/AcceptanceDef.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "qcdb/core/RowSet.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "widgets/core/CellValue.h"
#include "widgets/core/QcGridModel.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString kManual = QStringLiteral("수동");
const QString kPass = QStringLiteral("합격");
const QString kFail = QStringLiteral("불합격");
const QString kTitleDiv = QStringLiteral("T");
const char* const kTrials[] = {"TEST_VAL1", "TEST_VAL2", "TEST_VAL3"};

// Reads and writes one grid row by column name. It refers to the grid without owning it, and its
// row number goes stale when rows are inserted or removed above.
struct Cells
{
    QcGridModel& g;
    int row;
    QString get(const char* col) const { return Grid_GetCellByCol(g, QString::fromUtf8(col), row); }
    void put(const char* col, const QString& text) { Grid_SetCellByCol(g, QString::fromUtf8(col), row, text); }
};

// A code of the item master or a kind code read as a non-negative whole number; -1 when it is not one.
int wholeCode(const QString& text)
{
    // Nine digits at most keep the value within an int. Leading blanks and a plus sign are
    // accepted, but "107 " with a trailing blank is not a code.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?(\\d{1,9})$"));
    const QRegularExpressionMatch m = whole.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Portland built-in standards: per item, the texts of the five kind pairs 464/469 .. 468/473.
struct PortlandRow
{
    int item;
    // An empty text means that the item has no standard for that pair of kinds.
    const char16_t* pair[5];
};
const PortlandRow kPortland[] = {
    {107, {u"0.6 이하", u"0.6 이하", u"0.6 이하", u"0.6 이하", u"0.6 이하"}}, // second code of each pair only
    {120, {u"", u"20.0 이상", u"", u"", u""}},
    {121, {u"", u"6.0 이하", u"", u"", u""}},
    {122, {u"", u"6.0 이하", u"", u"6.5 이하", u""}},
    {123, {u"5.0 이하", u"5.0 이하", u"5.0 이하", u"5.0 이하", u"5.0 이하"}},
    {125, {u"3.5 이하", u"3.0 이하", u"4.5 이하", u"3.5 이하", u"3.0 이하"}},
    {127, {u"", u"", u"", u"40 이상", u""}},
    {128, {u"", u"8 이하", u"15 이하", u"7 이하", u"5 이하"}},
    {129, {u"", u"58 이하", u"", u"", u""}},
    {130, {u"", u"", u"", u"", u"25 이하"}},
    {131, {u"", u"", u"", u"", u"25 이하"}},
    {140, {u"3.0 이하", u"3.0 이하", u"3.0 이하", u"2.5 이하", u"3.0 이하"}},
    {152, {u"2800 이상", u"2800 이상", u"3300 이상", u"2800 이상", u"2800 이상"}},
    {156, {u"0.8 이하", u"0.8 이하", u"0.8 이하", u"0.8 이하", u"0.8 이하"}},
    {157, {u"60 이상", u"60 이상", u"60 이상", u"60 이상", u"60 이상"}},
    {158, {u"10 이하", u"10 이하", u"10 이하", u"10 이하", u"10 이하"}},
    {159, {u"45 이상", u"45 이상", u"45 이상", u"45 이상", u"45 이상"}},
    {165, {u"", u"", u"12.7 이상", u"", u""}},
    {166, {u"12.7 이상", u"10.8 이상", u"24.5 이상", u"", u"8.8 이상"}},
    {170, {u"19.6 이상", u"17.7 이상", u"27.5 이상", u"7.3 이상", u"15.7 이상"}},
    {172, {u"28.4 이상", u"27.9 이상", u"30.4 이상", u"17.7 이상", u"17.7 이상"}},
    {176, {u"", u"70 이하", u"", u"60 이하", u""}},
    {178, {u"", u"80 이하", u"", u"70 이하", u""}},
};

// Slag built-in standards: per item, the texts of kinds 474, 475 and 476.
struct SlagRow
{
    int item;
    const char16_t* kind[3];
};
const SlagRow kSlag[] = {
    {132, {u"3.0 이하", u"4.0 이하", u"4.5 이하"}},    {133, {u"2.0 이하", u"2.0 이하", u"2.0 이하"}},
    {140, {u"3.0 이하", u"3.0 이하", u"3.0 이하"}},    {152, {u"3000 이상", u"3000 이상", u"3000 이상"}},
    {156, {u"0.2 이하", u"0.2 이하", u"0.2 이하"}},    {157, {u"60 이상", u"60 이상", u"60 이상"}},
    {158, {u"10 이하", u"10 이하", u"10 이하"}},       {159, {u"45 이상", u"60 이상", u"60 이상"}},
    {160, {u"7 이하", u"10 이하", u"10 이하"}},        {164, {u"12 이하", u"12 이하", u"12 이하"}},
    {166, {u"7.0 이상", u"6.0 이상", u"5.0 이상"}},    {170, {u"15.0 이상", u"12.0 이상", u"10.0 이상"}},
    {172, {u"28.0 이상", u"28.0 이상", u"27.0 이상"}},
};

// Items whose trials may be typed as ten times the value; CementAcc_CalcRows scales them back.
bool isTenthItem(const QString& code)
{
    const QString c = code.trimmed();
    return c == u"165" || c == u"166" || c == u"170" || c == u"172";
}

// Item codes 174 to 179, written with exactly three characters, so "0174" does not count.
bool isCalorieItem(const QString& code)
{
    const int c = wholeCode(code);
    return c >= 174 && c <= 179 && code.trimmed().size() == 3;
}

bool beforeTableYear(const QString& date)
{
    // Comparing texts gives date order because the dates are written yyyy-MM-dd. An empty date
    // sorts first and so counts as before 2009.
    return date < QStringLiteral("2009-01-01");
}

// A time of day "h:mm" or "h:mm:ss" as seconds since midnight.
bool timeSeconds(const QString& text, int* seconds)
{
    // Seconds may be left out: "2:30" gives 9000. Hours past 23 or minutes or seconds past 59 are
    // refused, and *seconds is then left untouched.
    static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || mi > 59 || s > 59)
        return false;
    *seconds = h * 3600 + mi * 60 + s;
    return true;
}

// Keeps the check mark and the cell's text in step, so the print choice reads the same either way.
void setPrint(QcGridModel& d_gr, int row, bool on)
{
    const int col = Grid_ColByName(d_gr, QStringLiteral("PR_YN"));
    if (col < 0)
        return;
    d_gr.setChecked(col, row, on);
    d_gr.setCellText(col, row, on ? QStringLiteral("Y") : QStringLiteral("N"));
}

void mergePair(QcGridModel& d_gr, int row, const QString& first)
{
    // Spans the named column and the one to its right, so it depends on the column order of
    // CementItemGrid_Layout: the name covers UNIT, and the standard covers TEST_VAL1.
    d_gr.mergeCells(Grid_ColByName(d_gr, first), row, 2, 1);
}

} // namespace

// Rebuilds the grid from nothing, dropping any rows it held, and leaves two caption rows with one
// empty item row below them. CementItems_Fill puts its first item into that row.
void CementItemGrid_Layout(QcGridModel& d_gr, const CementMember& member)
{
    const struct
    {
        const char16_t* name;
        // A leading carriage return marks a caption that spans both header rows; one without it
        // stands in the second row, under the shared trial heading. An empty caption is skipped.
        const char16_t* caption;
        // Columns of width 0 are hidden and carry codes and settings that the other routines read
        // by name.
        int width;
    } cols[] = {
        {u"", u"", 0},
        {u"부문코드", u"", 0},
        {u"SUBSITE_CD", u"", 0},
        {u"PRODUCT_CD", u"", 0},
        {u"IN_CD", u"", 0},
        {u"INSPT_ITEM_NM", u"\r검 사 항 목", member.nameWidth},
        {u"UNIT", u"\r단 위", member.unitWidth},
        {u"INSPT_DIV", u"", 0},
        {u"INSPT_ITEM_CD", u"", 0},
        {u"INSPT_USER_CD", u"", 0},
        {u"PUDT_NO", u"", 0},
        {u"UDT_NO", u"", 0},
        {u"판정유형", u"", 0},
        {u"관련테이블", u"", 0},
        {u"관련시험", u"", 0},
        {u"PR_YN", u"", 0},
        {u"INSPT_ITEM_ST", u"\r품 질 기 준", 140},
        {u"TEST_VAL1", u"1회", 80},
        {u"TEST_VAL2", u"2회", 80},
        {u"TEST_VAL3", u"3회", 80},
        {u"평균", u"\r평  균", 80},
        {u"DECISION", u"\r판 정", 50},
        {u"REMARK", u"\r비 고", 120},
        {u"RIN_CD", u"", 0},
        {u"ORD", u"", 0},
        {u"DECIMALSIZE", u"", 0},
    };
    QList<int> shown;
    // A member with two trials has no TEST_VAL3 column, so column numbers after it differ between
    // members and must be looked up by name.
    for (int i = 0; i < int(std::size(cols)); ++i)
        if (member.trials >= 3 || QStringView(cols[i].name) != u"TEST_VAL3")
            shown << i;
    d_gr.beginUpdate();
    d_gr.clear();
    d_gr.setColCount(int(shown.size()));
    d_gr.setRowCount(3);
    d_gr.setFixedRows(2);
    // The fixed columns run from the nameless first one to UNIT; a column added before UNIT would
    // move this border.
    d_gr.setFixedCols(7);
    QStringList names;
    for (int k : shown)
        names << QString::fromUtf16(cols[k].name);
    d_gr.setColumnHeaders(names);
    for (int i = 0; i < int(shown.size()); ++i) {
        d_gr.setColWidth(i, cols[shown[i]].width);
        const QString caption = QString::fromUtf16(cols[shown[i]].caption);
        if (caption.isEmpty())
            continue;
        if (caption.startsWith('\r')) {
            d_gr.setCellText(i, 0, caption);
            d_gr.mergeCells(i, 0, 1, 2);
        } else {
            d_gr.setCellText(i, 1, caption);
        }
    }
    const int trial1 = names.indexOf(QStringLiteral("TEST_VAL1"));
    d_gr.setCellText(trial1, 0, QStringLiteral("시 험 값"));
    // The shared heading spans just the trial columns this member has.
    d_gr.mergeCells(trial1, 0, member.trials >= 3 ? 3 : 2, 1);
    d_gr.endUpdate();
}

// Finds the built-in standard of an item for a kind of cement. A kind or item that is no whole
// code gives an empty text. An unknown kind gives an empty text for Portland but hands back the
// given standard for slag, and so does a member without a table.
QString BuiltinStandard_Lookup(BuiltinTable table, const QString& kindCode, const QString& itemCode,
                               const QString& standard)
{
    const int kind = wholeCode(kindCode);
    const int item = wholeCode(itemCode);
    if (kind < 0 || item < 0)
        return QString();
    if (table == BuiltinTable::Portland) {
        if (kind < 464 || kind > 473)
            return QString();
        // Item 107 has a standard only for kinds 469 to 473, although its table row cannot tell
        // the two halves of a pair apart.
        if (item == 107 && kind < 469)
            return QString();
        // Kinds five apart share a column: 466 and 471 both give index 2, so item 170 reads "27.5
        // 이상" for either.
        const int pair = (kind - 464) % 5;
        for (const PortlandRow& r : kPortland)
            if (r.item == item)
                return QString::fromUtf16(r.pair[pair]);
        return QString();
    }
    if (table == BuiltinTable::Slag) {
        if (kind < 474 || kind > 476)
            return standard;
        // The kind picks the column directly: item 170 with kind 475 gives index 1 and "12.0 이상".
        for (const SlagRow& r : kSlag)
            if (r.item == item)
                return QString::fromUtf16(r.kind[kind - 474]);
        return QString();
    }
    return standard;
}

bool CementTrial_Number(const QString& text, double* value)
{
    // The one rule of every number cell: "1e3", "2,400" or "1a5" is no reading and counts for nothing.
    return cellValue::readNumber(text, value);
}

// Goes by the word "응결" in the user code or in the item name; either one is enough, provided the
// member takes times at all.
bool CementTrial_TakesTime(const QcGridModel& d_gr, const CementMember& member, int row)
{
    if (!member.timeTrials)
        return false;
    const QString user = Grid_GetCellByCol(d_gr, QStringLiteral("INSPT_USER_CD"), row);
    const QString name = Grid_GetCellByCol(d_gr, QStringLiteral("INSPT_ITEM_NM"), row);
    return user.contains(u"응결") || name.contains(u"응결");
}

// Returns an empty text when the entry may stand. Header rows, columns other than the trials and
// emptied cells are not checked.
QString CementTrial_Refusal(const QcGridModel& d_gr, const CementMember& member, int col, int row, const QString& text)
{
    const QString column = d_gr.columnHeaders().value(col);
    if (row < d_gr.fixedRows() || !column.startsWith(u"TEST_VAL") || text.trimmed().isEmpty())
        return QString();
    // The trial's caption stands in the second header row ("3회").
    const QString caption = Grid_GetCellByCol(d_gr, QStringLiteral("INSPT_ITEM_NM"), row).trimmed() + QLatin1Char(' ') +
                            d_gr.cellText(col, 1).trimmed();
    double v = 0;
    int seconds = 0;
    // A number is a reading, held to a reading's length as in every number cell (a trial that takes a time too).
    if (CementTrial_Number(text, &v))
        return cellValue::numberTooLong(caption, text);
    // Members with time trials also take a valid time of day, such as "2:30"; "25:00" falls
    // through to the message.
    if (member.timeTrials && text.contains(':') && timeSeconds(text, &seconds))
        return QString();
    return Reading_NotNumberMessage(caption);
}

// Calculates one row when row is positive, which must then be an item row, or all item rows
// otherwise. An empty result means success. On an unreadable time or decimals setting it stops
// with a message: rows before that one are done and those after it are not yet touched.
QString CementAcc_CalcRows(QcGridModel& d_gr, int row, const CementMember& member)
{
    const int first = row > 0 ? row : d_gr.fixedRows();
    const int last = row > 0 ? row : d_gr.rowCount() - 1;
    for (int r = first; r <= last && r < d_gr.rowCount(); ++r) {
        Cells c{d_gr, r};
        // The old mean goes first, so a row that ends in a message does not keep showing a mean
        // its trials no longer support.
        c.put("평균", QString());
        const QString code = c.get("INSPT_ITEM_CD").trimmed();
        // The other-items block and everything below it keeps what it holds.
        if (member.otherItems && (code == u"1010" || code == u"1014"))
            return QString();
        const QString kind = c.get("판정유형");
        // A verdict set by hand is kept; the others are emptied here and judged again below.
        if (!kind.contains(kManual))
            c.put("DECISION", QString());

        int counted = 0, numbers = 0, seconds = 0;
        double sum = 0;
        for (const char* t : kTrials) {
            const QString text = c.get(t);
            if (text.trimmed().isEmpty())
                continue;
            ++counted;
            if (member.timeTrials && text.contains(':')) {
                int s = 0;
                if (!timeSeconds(text, &s))
                    return QStringLiteral("'%1' is not a valid time").arg(text);
                seconds += s;
                continue;
            }
            double v = 0;
            // Text that is no number adds nothing to the sum. This also lets the caption row of
            // the other-items block pass, whose trial cells hold words.
            if (!CementTrial_Number(text, &v))
                continue;
            // A value above 100 in these items is taken as ten times the reading: 385 becomes
            // 38.5, while 38.5 stays as it is.
            if (member.otherItems && isTenthItem(code) && v > 100)
                v = RoundDigits(1, v / 10.0);
            sum += v;
            ++numbers;
        }
        // One number among the trials is enough for a numeric mean, and times then have no part in
        // it. A time mean is formed only when no trial is a number.
        if (numbers > 0) {
            double mean = sum / numbers;
            const QString decimals = c.get("DECIMALSIZE").trimmed();
            // Without a decimals setting the mean is not rounded here. With one, the places are
            // held between 0 and 9: 28.4, 28.5 and 28.5 average 28.4667, which gives 28.5 at one
            // place.
            if (!decimals.isEmpty()) {
                bool whole = false;
                const int places = decimals.toInt(&whole);
                if (!whole)
                    return QStringLiteral("'%1' is not a valid integer value").arg(decimals);
                mean = RoundDigits(std::clamp(places, 0, 9), mean);
            }
            c.put("평균", FormatByDigitRule(decimals, mean));
        } else if (seconds != 0) {
            // Averages the times and drops the seconds: "2:10" and "2:30" are 7800 and 9000
            // seconds, their mean is 8400, and the cell shows "02:20".
            const int s = int(seconds / counted) % 86400;
            c.put("평균",
                  QStringLiteral("%1:%2").arg(s / 3600, 2, 10, QChar('0')).arg(s % 3600 / 60, 2, 10, QChar('0')));
        }
        if (!kind.contains(kManual)) {
            // The verdict is taken from the mean as displayed, so the printed value and the
            // verdict agree: 3.04 shown as 3.0 is judged as 3.0.
            const QString verdict = Judge_PassFail(c.get("INSPT_ITEM_ST"), c.get("평균"), kind);
            // The fail word must be tested first, since "불합격" contains "합격". Any other text that
            // is not blank becomes a pass, and a blank verdict stays empty.
            c.put("DECISION", verdict.contains(kFail) ? kFail : !verdict.trimmed().isEmpty() ? kPass : QString());
        }
    }
    return QString();
}

// Rebuilds the grid with one row per record row, plus the caption row of the other-items block.
// Means are not loaded; CementAcc_CalcRows has to run afterwards to show them.
void CementItems_Fill(QcGridModel& d_gr, const qcdb::RowSet& rows, const CementMember& member,
                      const CementLoadContext& context)
{
    CementItemGrid_Layout(d_gr, member);
    const bool early = beforeTableYear(context.inspectionDate);
    const int decision = Grid_ColByName(d_gr, QStringLiteral("DECISION"));
    d_gr.beginUpdate();
    int row = d_gr.fixedRows();
    for (int i = 0; i < rows.size(); ++i) {
        // The first item uses the empty row the layout left, and only later ones add a row. An
        // empty row set therefore leaves one blank item row.
        if (i > 0) {
            d_gr.addRow();
            row = d_gr.rowCount() - 1;
        }
        const QString code = rows.text(i, "INSPTITEM_CD").trimmed();
        const bool block = member.otherItems && (code == u"1010" || code == u"1014");
        if (member.otherItems && code == u"1010") {
            // The block's caption row takes the place the head item would have had.
            Cells t{d_gr, row};
            // This mark makes CementDate_Rule pass over the caption row. The row also has no item
            // code, so CementItems_Typed leaves it out.
            t.put("INSPT_DIV", kTitleDiv);
            t.put("INSPT_ITEM_NM", QStringLiteral("기 타 항  목"));
            t.put("INSPT_ITEM_ST", QStringLiteral("종  류"));
            t.put("TEST_VAL2", QStringLiteral("함  량 (%)"));
            t.put("TEST_VAL3", QStringLiteral("첨가량 (%)"));
            mergePair(d_gr, row, QStringLiteral("INSPT_ITEM_NM"));
            mergePair(d_gr, row, QStringLiteral("INSPT_ITEM_ST"));
            d_gr.setReadOnly(decision, row, true);
            // Item 1010 itself goes into a new row below its caption, so the row number must move
            // on before its cells are written.
            d_gr.addRow();
            row = d_gr.rowCount() - 1;
        }
        Cells c{d_gr, row};
        const QString user = rows.text(i, "USER_CD");
        c.put("부문코드", context.buMunCode);
        c.put("SUBSITE_CD", context.subsiteCd);
        c.put("PRODUCT_CD", context.productCd);
        c.put("IN_CD", context.recordCode);
        c.put("INSPT_DIV", rows.text(i, "INSPT_DIV"));
        c.put("INSPT_ITEM_CD", code);
        c.put("INSPT_USER_CD", user);
        c.put("PUDT_NO", rows.text(i, "PUDT_NO"));
        c.put("UDT_NO", rows.text(i, "UDT_NO"));
        c.put("판정유형", rows.text(i, "DECISION_KIND"));
        c.put("관련테이블", rows.text(i, "RT_NM"));
        c.put("관련시험", rows.text(i, "RPRO_NM"));
        c.put("RIN_CD", rows.text(i, "RIN_CD"));
        c.put("INSPT_ITEM_NM", rows.text(i, "DIS_NM"));
        // The merged name cell covers UNIT in the block, so the unit is not filled there.
        if (!block)
            c.put("UNIT", rows.text(i, "UNIT"));
        QString standard = rows.text(i, "INSPTITEM_ST");
        // Before 2009 the built-in text replaces the stored standard, except a stored "-", which
        // stays. The result may be empty, and for members with other items the row is then not
        // marked for printing.
        if (member.builtin != BuiltinTable::None && early && standard != u"-")
            standard = BuiltinStandard_Lookup(member.builtin, context.kindCode, code, standard);
        c.put("INSPT_ITEM_ST", standard);
        if (member.otherItems && early && isCalorieItem(code))
            c.put("UNIT", QStringLiteral("㎈/g"));
        // Members with other items print exactly the rows that have a standard; the rest follow
        // the stored PR_YN.
        setPrint(d_gr, row, member.otherItems ? !standard.trimmed().isEmpty() : rows.text(i, "PR_YN") == u"Y");
        // In the block the first trial lies under the merged kind cell: only content and amount are typed.
        if (!block)
            c.put("TEST_VAL1", rows.text(i, "TEST_VAL1"));
        c.put("TEST_VAL2", rows.text(i, "TEST_VAL2"));
        c.put("TEST_VAL3", rows.text(i, "TEST_VAL3"));
        c.put("DECISION", rows.text(i, "DECISION"));
        c.put("REMARK", rows.text(i, "REMARK"));
        c.put("ORD", rows.text(i, "ORD"));
        // The verdict can be typed only where the stored kind is exactly "수동".
        d_gr.setReadOnly(decision, row, rows.text(i, "DECISION_KIND") != kManual);
        const QString decimals = rows.text(i, "DECIMALSIZE");
        // Stored decimals win; only when they are empty is the context's rule, if there is one,
        // asked with the item's user code.
        c.put("DECIMALSIZE", !decimals.isEmpty() || !context.decimalRule ? decimals : context.decimalRule(user));
        if (block) {
            mergePair(d_gr, row, QStringLiteral("INSPT_ITEM_NM"));
            mergePair(d_gr, row, QStringLiteral("INSPT_ITEM_ST"));
        }
    }
    d_gr.endUpdate();
}

// Collects the typed entries of each row with an item code before the grid is rebuilt;
// CementItems_Restore puts them back.
CementTypedEntries CementItems_Typed(const QcGridModel& d_gr)
{
    CementTypedEntries typed;
    // Cells needs a grid it could write to, but only its get is used here, so the caller's grid is
    // not changed.
    auto& d = const_cast<QcGridModel&>(d_gr);
    for (int r = d_gr.fixedRows(); r < d_gr.rowCount(); ++r) {
        Cells c{d, r};
        const QString code = c.get("INSPT_ITEM_CD").trimmed();
        if (code.isEmpty())
            continue;
        typed.entries << CementTypedEntries::Entry{code,
                                                   c.get("TEST_VAL1"),
                                                   c.get("TEST_VAL2"),
                                                   c.get("TEST_VAL3"),
                                                   c.get("REMARK"),
                                                   c.get("DECISION"),
                                                   c.get("판정유형").contains(kManual)};
    }
    return typed;
}

// Matches rows by item code, so the order of rows may differ after the reload. Items that are gone
// lose their entries, and new items keep what was loaded. Trials emptied by the user are restored
// as empty. Means are not restored, so the rows have to be calculated afterwards.
void CementItems_Restore(QcGridModel& d_gr, const CementTypedEntries& typed)
{
    for (int r = d_gr.fixedRows(); r < d_gr.rowCount(); ++r) {
        Cells c{d_gr, r};
        const QString code = c.get("INSPT_ITEM_CD").trimmed();
        for (const CementTypedEntries::Entry& e : typed.entries) {
            if (code.isEmpty() || e.itemCode != code)
                continue;
            c.put("TEST_VAL1", e.trial1);
            c.put("TEST_VAL2", e.trial2);
            c.put("TEST_VAL3", e.trial3);
            c.put("REMARK", e.remark);
            // A verdict returns only when the item was judged by hand before and still is.
            if (e.manual && c.get("판정유형").contains(kManual))
                c.put("DECISION", e.decision);
            break;
        }
    }
}

// The Portland table has no item 803, so rewriting the rows with built-in standards leaves that
// item's standard empty. An empty one therefore shows that the stored standards have to be loaded
// again.
bool CementItems_Need803Reload(const QcGridModel& d_gr)
{
    auto& d = const_cast<QcGridModel&>(d_gr);
    for (int r = d_gr.fixedRows(); r < d_gr.rowCount(); ++r) {
        Cells c{d, r};
        if (c.get("INSPT_ITEM_CD") == u"803" && c.get("INSPT_ITEM_ST").isEmpty())
            return true;
    }
    return false;
}

// Decides what a new inspection date does to the standards shown and, where the built-in tables
// take over, writes them into the grid at once. Members without a table are not affected.
CementDateAction CementDate_Rule(QcGridModel& d_gr, const CementMember& member, const QString& storedDate,
                                 const QString& newDate, const QString& kindCode)
{
    if (member.builtin == BuiltinTable::None)
        return CementDateAction::Nothing;
    const QString year2008 = QStringLiteral("2008");
    const QString oldYear = storedDate.left(4), newYear = newDate.left(4);
    // Only a move from 2009 or later back to 2008 or earlier rewrites the rows, for example
    // "2010-03-02" to "2008-11-20". Years are compared as text, so an empty new date counts as
    // early.
    if (oldYear > year2008 && !(newYear > year2008)) {
        // Each row's own standard goes into the lookup, so a slag kind the table does not know keeps its rows as
        // they were loaded.
        const int kind = wholeCode(kindCode);
        const bool unknownSlagKind = member.builtin == BuiltinTable::Slag && kind >= 0 && (kind < 474 || kind > 476);
        for (int r = d_gr.fixedRows(); !unknownSlagKind && r < d_gr.rowCount(); ++r) {
            Cells c{d_gr, r};
            if (c.get("INSPT_DIV") == kTitleDiv)
                continue;
            const QString code = c.get("INSPT_ITEM_CD");
            const QString standard = BuiltinStandard_Lookup(member.builtin, kindCode, code, c.get("INSPT_ITEM_ST"));
            c.put("INSPT_ITEM_ST", standard);
            if (member.otherItems && isCalorieItem(code))
                c.put("UNIT", QStringLiteral("㎈/g"));
            // The print mark follows the new standard, so an item that lost its standard is no
            // longer printed.
            setPrint(d_gr, r, !standard.trimmed().isEmpty());
        }
        return CementDateAction::Rewritten;
    }
    // Reached when the date did not cross back, which includes a move from 2008 to 2009 with the
    // built-in standards still in the rows.
    if (member.builtin == BuiltinTable::Portland && CementItems_Need803Reload(d_gr))
        return CementDateAction::Reload;
    return CementDateAction::Nothing;
}

// Keeps the source record's date from 2009 on. An earlier or empty date is replaced by today, so
// the new record does not fall under the built-in tables.
QString CementNewRecord_Date(const QString& sourceDate, const QDate& today)
{
    if (sourceDate.left(4) < QStringLiteral("2009"))
        return today.toString(QStringLiteral("yyyy-MM-dd"));
    return sourceDate;
}

// Turns the record into a list of texts: one for each header field, one for each item row, and the
// remarks last. Two such lists can be compared to tell whether anything in the record has changed.
QStringList CementRecord_State(const AcceptanceDef& def, const QcGridModel& a_gr, const QcGridModel& d_gr,
                               const QString& remarks)
{
    QStringList state;
    for (const FieldLayout& f : def.headerGrid.fields)
        state << f.name + "=" + a_gr.cellText(f.col, f.row);
    const int print = Grid_ColByName(d_gr, QStringLiteral("PR_YN"));
    for (int r = d_gr.fixedRows(); r < d_gr.rowCount(); ++r) {
        QStringList cells;
        // Starts after the nameless first column. The print column is taken from its check mark
        // instead of its text.
        for (int col = 1; col < d_gr.colCount(); ++col)
            cells << (col == print ? (d_gr.isChecked(col, r) ? "Y" : "N") : d_gr.cellText(col, r));
        // The separator keeps neighbouring cells apart: "1" and "23" would otherwise read the same
        // as "12" and "3".
        state << cells.join(QChar(0x1f));
    }
    state << remarks;
    return state;
}
