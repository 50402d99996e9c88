/*
 * Reads the specified mixes of one site from the database, shows them in four grids and copies
 * ticked rows into another design as one document. The layOut functions come first, because the
 * later steps find columns by the field names those functions set. A list row then passes through
 * fillDesignList and headerFromList, and the mix rows of its number through Table_Read into
 * Table_Fill. headerFromList has to run before Table_Fill, since it empties the W/B wording that
 * Table_Fill writes. Table_Copy works on what the grid holds by then: the ticks, the formatted
 * texts and the zero-width key columns.
 */
#include "mixdesign/table/core/MixTableBrowse.h"

#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "framework/records/core/SaveXml.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/design/core/MixPrints.h"
#include "mixdesign/design/core/MixSaveDocs.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/ReportMemos.h"
#include "widgets/core/QcGridModel.h"

#include <QSet>
#include <cstdio>

namespace mixdesign {

namespace {

// Takes its three values in the order of SiteKey::binds(), so they must come first in the bind
// list of every query that starts its condition with it.
const QString kSiteWhere = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?");
const QString kSpecified = QStringLiteral("시방배합");
const QString kTick = QStringLiteral("선택");

// Joins the parts without a separator and in upper case. Both the filling in Table_Read and the
// search in Table_CellFormat go through here, which is what makes the comparison ignore case: "k1"
// with "ad1" gives "K1AD1" on both sides.
QString lookupKey(const QString& a, const QString& b, const QString& c = QString())
{
    return (a + b + c).toUpper();
}

// Comma-separated '?' for a bound IN list (never empty: an empty list still makes valid SQL that matches nothing).
QString placeholders(int n)
{
    QStringList q;
    // A count of 3 gives "?, ?, ?", and a count of 0 still gives one "?". The callers here return
    // before they get to an empty list, so the marks equal the values they bind.
    for (int i = 0; i < std::max(1, n); ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// QM_QCG_0002_LST01_SP
int listDesigns(qcdb::ProcContext& ctx)
{
    // Arguments 0 to 4 are department, site, product, start date and end date, trimmed. Argument
    // 5, the use flag, is handled apart because it may add no condition at all.
    QVariantList binds;
    for (int i = 0; i < 5; ++i)
        binds << ctx.positional(i).toString().trimmed();
    // KIND stands between the site and the dates in the SQL, so its value goes in at index 3 and
    // moves the two dates to 4 and 5. Without this the start date would be compared with KIND.
    binds.insert(3, kSpecified);
    QString sql = QStringLiteral("SELECT SERKE_NO, SERKE_NO2, SERKE_DT, BEAHAP_GB, WC_GB, BKANGDO_GB, CON_GB, SA_GB, "
                                 "AD_ITEM_NM, B_ITEM_NM, UYN, IN_CD FROM QM_QCG_0001 WHERE ") +
                  kSiteWhere + QStringLiteral(" AND KIND = ? AND SERKE_DT >= ? AND SERKE_DT <= ?");
    const QString use = MixTable_UseFlagValue(ctx.positional(5).toString().trimmed());
    if (!use.isEmpty()) {
        // A design whose UYN is null counts as in use: it is listed for "Y" and left out for "N".
        // The value is appended last, matching the place of this condition at the end of the WHERE
        // clause.
        sql += QStringLiteral(" AND COALESCE(UYN, 'Y') = ?");
        binds << use;
    }
    // Designs of the same date and number are settled by IN_CD, so the list keeps the same order
    // from one read to the next.
    sql += QStringLiteral(" ORDER BY SERKE_DT DESC, SERKE_NO DESC, IN_CD DESC");
    ctx.setRows(ctx.db.select(sql, binds));
    return 0;
}

void centreCaptions(QcGridModel& g)
{
    for (int c = 0; c < g.colCount(); ++c)
        g.setAlignment(c, 0, Qt::AlignCenter);
}

// Each pair is a field name and a caption. The name becomes the column header that lookups by name
// rely on, while the caption is only text in row 0, so a caption can change freely but a name must
// stay equal to the field it is filled from.
void setBrowseColumns(QcGridModel& g, const QList<std::pair<QString, QString>>& cols)
{
    g.setColCount(int(cols.size()));
    QStringList names;
    for (int c = 0; c < cols.size(); ++c) {
        names << cols[c].first;
        g.setCellText(c, 0, cols[c].second);
    }
    g.setColumnHeaders(names);
}

QString columnAt(const QcGridModel& g, int c)
{
    // Gives the field name, not the caption. value() returns an empty string for an index outside
    // the list, so a column without a name is met as empty rather than as an error.
    return g.columnHeaders().value(c);
}

// A number in a "%w.df" format with its blanks trimmed (the C library's formatting: a table of thousands of cells is
// formatted at every load).
QString formatted(const char* format, double v)
{
    char buf[64];
    // snprintf returns the length the full text needs, even when it was cut. A result of 64 or
    // more therefore means the buffer is incomplete, and the slower asprintf path formats the
    // number again.
    const int n = std::snprintf(buf, sizeof buf, format, v);
    if (n <= 0 || n >= int(sizeof buf))
        return QString::asprintf(format, v).trimmed();
    // The width in the format pads on the left only, so skipping leading blanks is enough: 5 in
    // "%4.0f" is written as three blanks and "5", and comes out as "5".
    const char* b = buf;
    while (*b == ' ')
        ++b;
    return QString::fromLatin1(b);
}

} // namespace

void registerMixTableProcedures()
{
    // The name has to stay equal to the one MixTable_ListRead calls.
    qcdb::ProcRegistry::add(QStringLiteral("QM_QCG_0002_LST01_SP"), listDesigns, true);
}

QString MixTable_UseFlagValue(const QString& useFlag)
{
    const QString f = useFlag.trimmed();
    // An empty result means "add no condition" to listDesigns, which is why "전체" cannot be passed
    // on as a value of its own.
    if (f == u"전체")
        return QString();
    // The comparison is exact after trimming: "N" gives "N", while "n", an empty choice or any
    // other text gives "Y".
    return f == u"N" ? QStringLiteral("N") : QStringLiteral("Y");
}

qcdb::RowSet MixTable_ListRead(qcdb::QcDatabase& db, const SiteKey& key, const QString& startDt, const QString& endDt,
                               const QString& useFlag)
{
    qcdb::ProcCall call(db, QStringLiteral("QM_QCG_0002_LST01_SP"));
    call.addReturnValue();
    // The order here is the contract with listDesigns, which reads its arguments by position and
    // not by name. The parameters are numbered from 1 (@P1 to @P6), the positions there from 0.
    const QStringList args{key.dept, key.site, key.product, startDt, endDt, useFlag};
    for (int i = 0; i < args.size(); ++i)
        call.addInput(QStringLiteral("@P%1").arg(i + 1), args[i]);
    // A failed call becomes a DbError, so a caller can tell it from a period without designs,
    // which returns an empty row set.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

QString MixTable_TransferType(qcdb::QcDatabase& db, const SiteKey& key)
{
    // The condition on c.CFG_NM drops the rows for which the LEFT JOIN found no partner, so only
    // settings with a matching BSCONFIG entry of that name come back. The first row is the one
    // used.
    const qcdb::RowSet r =
        db.select(QStringLiteral("SELECT s.CFG_VAL FROM BSCONFIG_SITE s LEFT JOIN BSCONFIG c ON c.CFG_CD = s.CFG_CD "
                                 "WHERE s.부문코드 = ? AND s.SUBSITE_CD = ? AND c.CFG_NM = ?"),
                  {key.dept, key.site, QStringLiteral("배합비전송처리")});
    return r.isEmpty() ? QString() : r.text(0, 0);
}

// ---- layouts

void layOutCriteria(QcGridModel& g, const QString& today)
{
    g.beginUpdate();
    Grid_StdLook(g);
    // One row of three label and value pairs: the even columns 0, 2 and 4 hold the labels, the odd
    // ones 1, 3 and 5 the values.
    g.setColCount(6);
    g.setRowCount(1);
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Each entry ties a name to a cell as [column,row]. They are set before the Grid_SetNamed
    // calls below, which address the three value cells by these names.
    g.setColumnHeaders(
        {QStringLiteral("[1,0]=사용유무"), QStringLiteral("[3,0]=START_DT"), QStringLiteral("[5,0]=END_DT")});
    g.setCellText(0, 0, QStringLiteral("사용유무"));
    g.setCellText(2, 0, QStringLiteral("검색시작일"));
    g.setCellText(4, 0, QStringLiteral("검색마감일"));
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, 100);
        if (c % 2 == 0) {
            g.setAlignment(c, 0, Qt::AlignCenter);
            g.setReadOnly(c, 0, true);
        }
    }
    // The empty third choice is a real one: MixTable_UseFlagValue turns it into "Y", the designs
    // in use.
    g.setEditor(1, 0, GridEditor::ComboList, {QStringLiteral("전체"), QStringLiteral("N"), QString()});
    for (int c : {3, 5}) {
        g.setEditor(c, 0, GridEditor::EllipsisReadOnly);
        g.setEditMask(c, 0, QStringLiteral("####-##-##"));
    }
    Grid_SetNamed(g, QStringLiteral("사용유무"), QStringLiteral("전체"));
    // The early start date together with "전체" makes the first list wide: designs from 2000 up to
    // today, whatever their use flag.
    Grid_SetNamed(g, QStringLiteral("START_DT"), QStringLiteral("2000-01-01"));
    Grid_SetNamed(g, QStringLiteral("END_DT"), today);
    g.endUpdate();
}

void layOutDesignList(QcGridModel& g)
{
    g.beginUpdate();
    Grid_StdLook(g);
    // The list is for choosing a design only: whole rows are selected and no cell can be edited.
    g.options().editing = false;
    g.options().rowSelect = true;
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    setBrowseColumns(g, {{QString(), QString()},
                         {QStringLiteral("SERKE_NO"), QStringLiteral("    설계번호    ")},
                         {QStringLiteral("SERKE_DT"), QStringLiteral("설계일자")},
                         {QStringLiteral("BEAHAP_GB"), QStringLiteral(" 배합구분 ")},
                         {QStringLiteral("WC_GB"), QStringLiteral(" W/C계산 ")},
                         {QStringLiteral("BKANGDO_GB"), QString()},
                         {QStringLiteral("CON_GB"), QString()},
                         {QStringLiteral("SA_GB"), QString()},
                         {QStringLiteral("AD_ITEM_NM"), QString()},
                         {QStringLiteral("B_ITEM_NM"), QString()},
                         {QStringLiteral("UYN"), QStringLiteral("사용")}});
    centreCaptions(g);
    g.setColWidth(0, 20);
    for (int c = 1; c <= 4; ++c)
        Grid_FitColumn(g, c, 0);
    // Columns 5 and up take no width but still hold their values. headerFromList reads them from
    // here, so removing one as unused would empty the header cell of the same name.
    for (int c = 5; c < g.colCount(); ++c)
        g.setColWidth(c, 0);
    g.endUpdate();
}

void layOutHeader(QcGridModel& g)
{
    g.beginUpdate();
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowCount(2);
    setBrowseColumns(g, {{QStringLiteral("SERKE_NO"), QStringLiteral("     설계번호     ")},
                         {QStringLiteral("SERKE_DT"), QStringLiteral(" 설계일자 ")},
                         {QStringLiteral("CON_GB"), QStringLiteral(" 콘크리트구분 ")},
                         {QStringLiteral("BEAHAP_GB"), QStringLiteral("   배합구분  ")},
                         {QStringLiteral("BKANGDO_GB"), QStringLiteral("   강도계산   ")},
                         {QStringLiteral("WC_GB"), QStringLiteral("  W/C계산  ")},
                         {QStringLiteral("AD_ITEM_NM"), QStringLiteral("  사용혼화제종류  ")},
                         {QStringLiteral("B_ITEM_NM"), QStringLiteral("  사용결합재종류  ")},
                         {QStringLiteral("SA_GB"), QStringLiteral("S/a계산")},
                         {QStringLiteral("UYN"), QString()},
                         {QStringLiteral("WBWC표시"), QStringLiteral("W/B,W/C표시")}});
    centreCaptions(g);
    // Row 1 is the single data row. It is filled by headerFromList and Table_Fill and is closed to
    // typing.
    for (int c = 0; c < g.colCount(); ++c) {
        Grid_FitColumn(g, c, 0);
        g.setReadOnly(c, 1, true);
    }
    g.options().fitText = true;
    // Has to follow the loop above, which fits every column and would give this one a width again.
    g.setColWidth(Grid_ColByName(g, QStringLiteral("UYN")), 0);
    g.endUpdate();
}

void layOutMixTable(QcGridModel& g)
{
    g.beginUpdate();
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setRowCount(2);
    // The fixed columns before the slots. The slot columns come from Mix_SlotColumns(), the same
    // list that Table_Read selects and copyLayout writes, so a slot added there reaches all three.
    QList<std::pair<QString, QString>> cols = {{QString(), QString()},
                                               {kTick, kTick},
                                               {QStringLiteral("I_NO"), QStringLiteral("일련번호")},
                                               {QStringLiteral("SERKE_CD"), QStringLiteral("설계코드")},
                                               {QStringLiteral("BEAHAPBI"), QStringLiteral(" 배합비 ")},
                                               {QStringLiteral("SERKE_NO2"), QStringLiteral("NO")},
                                               {QStringLiteral("WC"), QStringLiteral("W/C")},
                                               {QStringLiteral("SA"), QStringLiteral("S/a")}};
    for (const QString& slot : Mix_SlotColumns())
        cols.append({slot, Mix_SlotCaption(slot)});
    cols += QList<std::pair<QString, QString>>{{QStringLiteral("TOTAL"), QStringLiteral("합 계")},
                                               {QStringLiteral("BKANGDO"), QStringLiteral("배합강도")},
                                               {QStringLiteral("REMARK"), QStringLiteral("특기사항")},
                                               {QStringLiteral("GUBUN"), QStringLiteral("구분")},
                                               {QStringLiteral("시험설계번호"), QStringLiteral("   시험설계번호   ")}};
    // Fields the user does not see but the code needs in the grid: Table_Copy, for one, reads WB
    // and the trial design numbers from these columns by name.
    const QStringList hidden = {QStringLiteral("WB"),      QStringLiteral("S_SERKE_NO"), QStringLiteral("S_SERKE_NO2"),
                                QStringLiteral("T_IN_CD"), QStringLiteral("IN_CD"),      QStringLiteral("SERKE_NO")};
    for (const QString& h : hidden)
        cols.append({h, h});
    setBrowseColumns(g, cols);
    centreCaptions(g);
    g.setColWidth(0, 18);
    const int mixCol = Grid_ColByName(g, QStringLiteral("BEAHAPBI"));
    for (int c = 1; c < g.colCount(); ++c) {
        // Every caption is a column the copy transfers.
        g.setCellTag(c, 0, 100);
        // Names of up to four characters after the mix code, such as WC and SA, get one narrow
        // width. Longer ones such as TOTAL or REMARK, and everything up to the mix code, are
        // fitted instead.
        if (c > mixCol && columnAt(g, c).size() <= 4)
            g.setColWidth(c, 48);
        else
            Grid_FitColumn(g, c, 10);
    }
    // Comes after the loop, which has just given these columns a width as well; WB, for example,
    // was set to 48.
    for (const QString& h : hidden)
        g.setColWidth(Grid_ColByName(g, h), 0);
    g.setColWidth(Grid_ColByName(g, kTick), 44);
    // The box in the caption row is the one Table_TickAll sets together with the rows and
    // Table_Fill clears on each load.
    g.addCheckBox(Grid_ColByName(g, kTick), 0, false);
    // A mix code, a remark or a design number is never cut.
    g.options().fitText = true;
    // Called last, once the zero widths of the carried columns and the width of the tick column
    // are in place.
    Grid_SaveColWidths(g);
    g.endUpdate();
}

void fillDesignList(QcGridModel& list, const qcdb::RowSet& rows)
{
    list.beginUpdate();
    // Row 0 holds the captions, so 5 designs need 6 rows. The minimum of 2 keeps one data row when
    // there are none.
    list.setRowCount(std::max(2, int(rows.size()) + 1));
    // Clears the first data row, so an empty result does not leave the design of the previous
    // search standing there.
    for (int c = 0; c < list.colCount(); ++c)
        list.setCellText(c, 1, QString());
    // Pairs of grid column and field index, worked out once so that the loop over the rows does
    // not search for names again. Column 0 has no name and is passed over.
    QList<std::pair<int, int>> sources;
    for (int c = 1; c < list.colCount(); ++c)
        if (const int at = rows.indexOf(columnAt(list, c)); at >= 0)
            sources.append({c, at});
    // Row i of the result goes to grid row i + 1, below the captions.
    for (int i = 0; i < rows.size(); ++i)
        for (const auto& [c, at] : sources)
            list.setCellText(c, i + 1, rows.text(i, at));
    list.endUpdate();
}

void headerFromList(QcGridModel& header, const QcGridModel& list, int listRow)
{
    // Matching goes by name because the two grids order their columns differently. "WBWC표시" has no
    // counterpart in the list, so it is emptied here and stays empty until Table_Fill writes it.
    for (int c = 0; c < header.colCount(); ++c)
        header.setCellText(c, 1, Grid_GetCellByCol(list, columnAt(header, c), listRow));
}

// ---- the mix table

bool Table_IsNumericColumn(const QString& column)
{
    // Compared with the whole stem, not with its beginning: "AD2" becomes "AD" and is numeric,
    // while "SERKE_NO2" becomes "SERKE_NO" and is not, although it starts with S.
    static const QSet<QString> letters = {"WC", "SA", "BKANGDO", "C", "B", "S", "G", "W", "AD", "TOTAL"};
    // The name without its digits and points (a slot's number): read per column of every design shown, so no
    // pattern is compiled for it.
    QString stem;
    stem.reserve(column.size());
    for (QChar c : column)
        if (!(c >= u'0' && c <= u'9') && c != u'.')
            stem += c.toUpper();
    return letters.contains(stem);
}

QString Table_CellFormat(const TableLookups& lookups, const QString& inCd, const QString& column)
{
    if (!Table_IsNumericColumn(column))
        return QString();
    const QString name = column.toUpper();
    // TOTAL is answered before any lookup, so no digit rule of a design can change its format.
    if (name == u"TOTAL")
        return QStringLiteral("%4.0f");
    // Finds the digit rule under the key and builds the format around it from the width, a point
    // and "f". A key the design does not have gives the fallback, so a missing rule never leads to
    // an empty format.
    auto rule = [&](const QHash<QString, QString>& table, const QString& key, const QString& width,
                    const QString& fallback) {
        const auto it = table.constFind(key);
        return it == table.constEnd()
                   ? fallback
                   : DigitRuleCode(*it, QStringLiteral("%") + width + QStringLiteral("."), QStringLiteral("f"));
    };
    // Maps a column to the name its option is stored under. "S/A" also finds an option stored as
    // "S/a", since lookupKey puts both sides in upper case.
    static const QHash<QString, QString> optionNames = {{QStringLiteral("WC"), QStringLiteral("W/C")},
                                                        {QStringLiteral("SA"), QStringLiteral("S/A")},
                                                        {QStringLiteral("BKANGDO"), QStringLiteral("배합강도")}};
    if (const auto opt = optionNames.constFind(name); opt != optionNames.constEnd())
        return rule(lookups.options, lookupKey(inCd, QStringLiteral("배합설계소수점설정"), *opt), QStringLiteral("4"),
                    QStringLiteral("%4.0f"));
    // The admixtures are taken before the general case because they use width 5 and fall back to
    // two decimals, where the other materials use width 4 and none.
    if (name.startsWith(u"AD"))
        return rule(lookups.sosu, lookupKey(inCd, name), QStringLiteral("5"), QStringLiteral("%5.2f"));
    // The standards hold the G materials under the name that GCode_ToSize gives, so the column
    // name is translated before the key is built. The other materials are looked up by their
    // column name.
    const QString symbol = name.startsWith(u'G') ? GCode_ToSize(name) : name;
    return rule(lookups.sosu, lookupKey(inCd, symbol), QStringLiteral("4"), QStringLiteral("%4.0f"));
}

TableData Table_Read(qcdb::QcDatabase& db, const SiteKey& key, const QString& serkeNo, const QString& sortItem)
{
    TableData d;
    // Rows of several designs under one number tie on the sort keys: the design and its row key settle the order,
    // the same on every server. The serial order with its ties settled is read along QM_QCG_0001_TABLE_NUMBER_ORDER.
    QString order = QStringLiteral(" ORDER BY I_NO, IN_CD, T_IN_CD");
    if (sortItem == u"설계코드")
        order = QStringLiteral(" ORDER BY SERKE_CD, IN_CD, T_IN_CD");
    else if (sortItem == u"배합비")
        order = QStringLiteral(" ORDER BY BEAHAPBI, SERKE_CD, IN_CD, T_IN_CD");
    // The number follows the three site values, as "SERKE_NO = ?" follows kSiteWhere in the
    // statement.
    const QVariantList binds = key.binds() + QVariantList{serkeNo};
    // The columns the table shows or carries, and nothing more: a number's rows are thousands.
    static const QString columns = [] {
        QStringList c = {"I_NO", "SERKE_CD", "BEAHAPBI", "SERKE_NO2", "WC", "SA"};
        c += Mix_SlotColumns();
        c += QStringList{"TOTAL",      "BKANGDO",     "REMARK",  "GUBUN", "WB",
                         "S_SERKE_NO", "S_SERKE_NO2", "T_IN_CD", "IN_CD", "SERKE_NO"};
        return c.join(QStringLiteral(", "));
    }();
    // The rows are chosen by number alone, so they can belong to several designs. That is why the
    // lookups below are read per IN_CD and not once for the number.
    d.rows = db.select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM QM_QCG_0001_TABLE WHERE ") +
                           kSiteWhere + QStringLiteral(" AND SERKE_NO = ?") + order,
                       binds);
    // The decimals of the designs whose rows carry the number (a row's IN_CD names its design), named one by one:
    // a few designs found by their keys, where a subquery over the number left PostgreSQL guessing at a thousand
    // designs and reading every design's standards and options.
    QStringList designs;
    // The set answers quickly whether a design was met before, while the list keeps the order of
    // first appearance. Rows with IN_CD A, A, B, A give the list A, B.
    QSet<QString> seen;
    const int inCdAt = d.rows.indexOf(QStringLiteral("IN_CD"));
    for (int i = 0; i < d.rows.size(); ++i) {
        const QString inCd = d.rows.text(i, inCdAt);
        if (!seen.contains(inCd)) {
            seen.insert(inCd);
            designs << inCd;
        }
    }
    // Without rows there is no design to look up, and the result keeps the default wording "W/C".
    if (designs.isEmpty())
        return d;
    // Site values first, then one value per design: 2 designs make 5 values for the 3 marks of
    // kSiteWhere and the 2 of the IN list. Both queries below share this list.
    QVariantList designBinds = key.binds();
    for (const QString& inCd : designs)
        designBinds << inCd;
    const QString inDesigns =
        QStringLiteral(" AND IN_CD IN (") + placeholders(int(designs.size())) + QStringLiteral(")");
    const qcdb::RowSet items = db.select(QStringLiteral("SELECT IN_CD, KIHO, SOSU FROM QM_QCG_0001_ITEM_KIJUN WHERE ") +
                                             kSiteWhere + inDesigns + QStringLiteral(" ORDER BY IN_CD, ITEM_KIJUN_NM"),
                                         designBinds);
    // insert replaces an existing entry, so when a design has a symbol twice the later one in the
    // order of ITEM_KIJUN_NM counts. The ORDER BY is what makes that choice repeatable.
    for (int i = 0; i < items.size(); ++i)
        d.lookups.sosu.insert(lookupKey(items.text(i, 0), items.text(i, 1)), items.text(i, 2));
    const qcdb::RowSet options =
        db.select(QStringLiteral("SELECT IN_CD, CFG_KIND, CFG_NM, CFG_VALUE FROM QM_QCG_0001_CFG_KIJUN WHERE ") +
                      kSiteWhere + inDesigns + QStringLiteral(" ORDER BY IN_CD, CFG_KIND, CFG_NM"),
                  designBinds);
    for (int i = 0; i < options.size(); ++i) {
        d.lookups.options.insert(lookupKey(options.text(i, 0), options.text(i, 1), options.text(i, 2)),
                                 options.text(i, 3));
        // One design asking for "W/B" is enough to set the wording for the whole table. A later
        // design with another value does not set it back.
        if (options.text(i, 2) == u"WBWC표시" && options.text(i, 3) == u"W/B")
            d.lookups.wbwc = QStringLiteral("W/B");
    }
    return d;
}

void Table_Fill(QcGridModel& t, QcGridModel& header, const TableData& data)
{
    const qcdb::RowSet& rows = data.rows;
    // Written for an empty result too, so the header then reads the default "W/C".
    Grid_SetCellByCol(header, QStringLiteral("WBWC표시"), 1, data.lookups.wbwc);
    t.beginUpdate();
    const int tick = Grid_ColByName(t, kTick);
    // The rows are written over where they stand (every shown cell of a row is written below); without rows the one
    // empty row is cleared with its box.
    t.setChecked(tick, 0, false);
    // One row more than the data for the captions, and at least 2 so that row 1 exists for the
    // clearing below.
    t.setRowCount(std::max(2, int(rows.size()) + 1));
    if (rows.isEmpty()) {
        t.clearRow(1);
        t.removeCheckBox(tick, 1);
    }
    // Ties a grid column to the field it is filled from. The slot index is -1 for WC, SA, BKANGDO
    // and TOTAL too: they are numeric but take no part in the sums that hide slot columns.
    struct Source
    {
        int col, at;
        QString name;
        int slot; // index among the slot columns, -1 for another column
    };
    QList<Source> numeric, text;
    const int trialCol = Grid_ColByName(t, QStringLiteral("시험설계번호"));
    QList<int> unsourced; // columns the rows do not carry: emptied in the rows written over
    for (int c = 0; c < t.colCount(); ++c) {
        const QString name = columnAt(t, c);
        // The tick column gets boxes and the trial column a text joined from two fields, so
        // neither is filled from a field of its own name.
        if (name.isEmpty() || c == tick || c == trialCol)
            continue;
        const int at = rows.indexOf(name);
        if (at < 0) {
            unsourced << c;
            continue;
        }
        if (Table_IsNumericColumn(name))
            numeric.append({c, at, name, int(Mix_SlotColumns().indexOf(name.toUpper()))});
        else
            text.append({c, at, name, -1});
    }
    const int inCdAt = rows.indexOf(QStringLiteral("IN_CD"));
    const int trialAt = rows.indexOf(QStringLiteral("S_SERKE_NO")),
              trial2At = rows.indexOf(QStringLiteral("S_SERKE_NO2"));
    // The numeric columns' formats of a design, worked out once per design (a number's rows are of a few designs),
    // each format by its index among the few distinct ones.
    QHash<QString, QList<int>> formats;
    QList<QByteArray> formatTexts;
    // A stored quantity and its shown text, per format: quantities repeat from row to row and from design to design,
    // so each distinct one is read and formatted once and its cells share the text.
    struct Shown
    {
        double value = 0;
        QString text;
    };
    QList<QHash<QString, Shown>> shownByFormat;
    QList<double> slotSums(Mix_SlotColumns().size(), 0.0);
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        // Puts an unticked box on each data row, so ticks from the table shown before do not carry
        // over.
        t.addCheckBox(tick, r, false);
        for (const Source& s : text)
            t.setCellText(s.col, r, rows.text(i, s.at));
        for (int c : unsourced)
            t.setCellText(c, r, QString());
        const QString inCd = rows.text(i, inCdAt);
        // The stored list runs parallel to numeric: entry k is the format of numeric[k]. Both
        // loops must go through numeric in the same order.
        auto f = formats.find(inCd);
        if (f == formats.end()) {
            QList<int> list;
            for (const Source& s : numeric) {
                const QByteArray format = Table_CellFormat(data.lookups, inCd, s.name).toLatin1();
                // Equal formats of different columns and designs share one index, and with it one
                // cache of shown texts. A new format adds its empty cache at the same index, so
                // formatTexts and shownByFormat must grow together.
                int at = int(formatTexts.indexOf(format));
                if (at < 0) {
                    at = int(formatTexts.size());
                    formatTexts << format;
                    shownByFormat.append(QHash<QString, Shown>());
                }
                list << at;
            }
            f = formats.insert(inCd, list);
        }
        for (int k = 0; k < numeric.size(); ++k) {
            const Source& s = numeric[k];
            const QString stored = rows.text(i, s.at);
            // An empty quantity stays an empty cell and adds nothing to the sum of its slot.
            if (stored.isEmpty()) {
                t.setCellText(s.col, r, QString());
                continue;
            }
            const int format = f->at(k);
            // The cache is keyed by the stored text, not by the number: "1" and "1.0" are two
            // entries that may show the same text.
            auto known = shownByFormat[format].constFind(stored);
            if (known == shownByFormat[format].cend()) {
                Shown shown;
                bool plain = false;
                // The plain conversion covers ordinary numbers. Only a text it refuses goes to
                // StrToFloatSafe.
                shown.value = stored.toDouble(&plain);
                if (!plain)
                    shown.value = StrToFloatSafe(stored);
                // An exact 0 leaves the text empty. A small quantity that only rounds to 0 is not
                // caught: 0.3 in "%4.0f" is shown as "0".
                if (shown.value != 0)
                    shown.text = formatted(formatTexts[format].constData(), shown.value);
                known = shownByFormat[format].insert(stored, shown);
            }
            // Adds the stored value, not the rounded one. The check after the loop allows for that
            // difference.
            if (s.slot >= 0)
                slotSums[s.slot] += known->value;
            t.setCellText(s.col, r, known->text);
        }
        // A trial number "T1" with second part "2" is shown as "T1 - 2". Without a number the
        // second part is left out as well.
        const QString trial = rows.text(i, trialAt);
        t.setCellText(trialCol, r,
                      trial.isEmpty() ? QString() : trial + QStringLiteral(" - ") + rows.text(i, trial2At));
    }
    // A slot is hidden when its quantities add up to 0 over the rows, as the cells show them.
    for (int k = 0; k < Mix_SlotColumns().size(); ++k) {
        const int c = Grid_ColByName(t, Mix_SlotColumns()[k]);
        double sum = 0;
        // The stored sum is a quick first test; only when it is not 0 are the shown texts read, up
        // to the first row that makes the sum differ from 0. A slot with a single 0.3 shown as "0"
        // passes the first test, sums to 0 in the cells and is hidden.
        if (slotSums[k] != 0)
            for (int r = 1; r <= rows.size() && sum == 0; ++r)
                sum += StrToFloatSafe(t.cellText(c, r));
        // Runs for each slot on every load, so a column hidden for one design number appears again
        // when the next one uses it. Without rows all slots are shown.
        Grid_ShowColumn(t, c, rows.isEmpty() || sum != 0);
    }
    t.endUpdate();
}

void Table_TickAll(QcGridModel& t, bool on)
{
    const int tick = Grid_ColByName(t, kTick);
    t.beginUpdate();
    t.setChecked(tick, 0, on);
    for (int r = t.fixedRows(); r < t.rowCount(); ++r)
        if (t.hasCheckBox(tick, r))
            t.setChecked(tick, r, on);
    t.endUpdate();
}

QList<int> Table_TickedRows(const QcGridModel& t)
{
    const int tick = Grid_ColByName(t, kTick);
    // Holds grid row numbers, not indexes into the row set: the first data row is 1. Table_Copy
    // passes them straight back to the grid.
    QList<int> out;
    for (int r = t.fixedRows(); r < t.rowCount(); ++r)
        if (t.hasCheckBox(tick, r) && t.isChecked(tick, r))
            out << r;
    return out;
}

qcdb::RowSet Table_SameMixes(qcdb::QcDatabase& db, const SiteKey& key, const QString& serkeNo)
{
    const QString cond = kSiteWhere + QStringLiteral(" AND SERKE_NO = ? AND KIND = ?");
    // The condition stands twice in the statement, outside and inside the subquery, so its five
    // values are bound twice, ten in all. The inner one limits the count to this design number: a
    // mix code used once here and once under another number is not a repeat.
    const QVariantList binds = key.binds() + QVariantList{serkeNo, kSpecified};
    return db.select(QStringLiteral("SELECT I_NO, SERKE_CD, BEAHAPBI FROM QM_QCG_0001_TABLE WHERE ") + cond +
                         QStringLiteral(" AND BEAHAPBI IN (SELECT BEAHAPBI FROM QM_QCG_0001_TABLE WHERE ") + cond +
                         QStringLiteral(" GROUP BY BEAHAPBI HAVING COUNT(BEAHAPBI) > 1) "
                                        "ORDER BY BEAHAPBI, I_NO, SERKE_CD"),
                     binds + binds);
}

// ---- print and CSV

QString MixTableBrowsePrint_File(int usedColumns)
{
    return usedColumns < 15 ? QStringLiteral("레미콘시방배합표.fr3") : QStringLiteral("레미콘시방배합표_가로.fr3");
}

QString MixTableBrowseDataSet_Name()
{
    return QStringLiteral("frxUserDataSet1_QCG_0002");
}

void MixTableBrowsePrint_Header(Report& report, const QcGridModel& header)
{
    MixPrint_Header(report, header, QStringLiteral("SERKE_NO"));
}

QList<int> MixTableBrowse_CsvLeaveOut(const QcGridModel& table)
{
    return {0, Grid_ColByName(table, kTick)};
}

// ---- the copy

QList<DesignChoice> Table_CopyTargets(qcdb::QcDatabase& db, const SiteKey& key, const QString& shownSerkeNo)
{
    // COALESCE keeps designs without a number among the targets, because a comparison of null with
    // the shown number would drop them. In the order it places undated designs after the dated
    // ones.
    const qcdb::RowSet rows =
        db.select(QStringLiteral("SELECT SERKE_NO, SERKE_NO2, IN_CD FROM QM_QCG_0001 WHERE ") + kSiteWhere +
                      QStringLiteral(" AND KIND = ? AND COALESCE(SERKE_NO, '') <> ? "
                                     "ORDER BY COALESCE(SERKE_DT, '') DESC, IN_CD DESC"),
                  key.binds() + QVariantList{kSpecified, shownSerkeNo});
    QList<DesignChoice> out;
    for (int i = 0; i < rows.size(); ++i) {
        DesignChoice d;
        d.serkeNo = rows.text(i, 0);
        d.serkeNo2 = rows.text(i, 1);
        // The joined form is for showing. Table_Copy works with the separate parts and with inCd.
        d.serkeNoAll = d.serkeNo + QStringLiteral(" - ") + d.serkeNo2;
        d.inCd = rows.text(i, 2);
        out << d;
    }
    return out;
}

namespace {

// The elements of a copied row, in document order; those after DELGUBUN's pair of empty trial codes come from the
// source row as the grid shows them.
QStringList copyLayout()
{
    // These names serve both as the elements of the document and as the list that Table_Copy walks
    // to build each record, so values and elements cannot get out of step. A name added here
    // without a branch there is read from the grid column of that name.
    QStringList l = {QStringLiteral("부문코드"),  QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                     QStringLiteral("IN_CD"),     QStringLiteral("KIND"),       QStringLiteral("SERKE_NO"),
                     QStringLiteral("SERKE_NO2"), QStringLiteral("DELGUBUN"),   QStringLiteral("S_IN_CD"),
                     QStringLiteral("S_T_IN_CD"), QStringLiteral("S_SERKE_NO"), QStringLiteral("S_SERKE_NO2"),
                     QStringLiteral("I_NO"),      QStringLiteral("SERKE_CD"),   QStringLiteral("BEAHAPBI"),
                     QStringLiteral("WC"),        QStringLiteral("SA")};
    l += Mix_SlotColumns();
    l += QStringList{QStringLiteral("TOTAL"),  QStringLiteral("BKANGDO"),      QStringLiteral("REMARK"),
                     QStringLiteral("GUBUN"),  QStringLiteral("시험설계번호"), QStringLiteral("WB"),
                     QStringLiteral("T_IN_CD")};
    return l;
}

// A row already stored under the target's number, reduced to what is compared (serial number and
// design code) and the T_IN_CD that identifies it for overwriting.
struct StoredRow
{
    QString iNo, code, rowKey;
};

} // namespace

TableCopyResult Table_Copy(qcdb::QcDatabase& db, const QcGridModel& t, const SiteKey& key, const DesignChoice& target,
                           const std::function<bool(const QString&)>& ask, const QString& xmlDir, const QString& mode)
{
    TableCopyResult res;
    // An empty inCd means that no target was chosen. This is tested before any row is read, and
    // like the next check it leaves the status empty.
    if (target.inCd.isEmpty()) {
        res.message = QStringLiteral("복사될 설계번호를 선택하세요!");
        return res;
    }
    auto cell = [&t](const QString& column, int row) { return Grid_GetCellByCol(t, column, row).trimmed(); };
    // source, serials and codes run in parallel: index k means the same row in all three. Ticked
    // rows 1, 2 and 3 with no design code in row 2 give the sources 1 and 3.
    QList<int> source;
    QStringList serials, codes;
    for (int r : Table_TickedRows(t)) {
        if (cell(QStringLiteral("SERKE_CD"), r).isEmpty())
            continue;
        source << r;
        serials << cell(QStringLiteral("I_NO"), r);
        codes << cell(QStringLiteral("SERKE_CD"), r);
    }
    if (source.isEmpty()) {
        res.message = QStringLiteral("체크된 설계코드가 없습니다.  체크후 복사하세요!");
        return res;
    }
    try {
        // Matched as text on both sides: a serial number or design code that is not a number matches only itself.
        QVariantList binds = key.binds() + QVariantList{target.serkeNo};
        for (const QString& s : serials)
            binds << s;
        for (const QString& c : codes)
            binds << c;
        // One query fetches the candidates for all ticked rows at once. Which of them belongs to
        // which row is decided in memory further down.
        const qcdb::RowSet found = db.select(
            QStringLiteral("SELECT I_NO, SERKE_CD, T_IN_CD FROM QM_QCG_0001_TABLE WHERE ") + kSiteWhere +
                QStringLiteral(" AND SERKE_NO = ? AND (CAST(I_NO AS VARCHAR(20)) IN (%1) OR SERKE_CD IN (%2))")
                    .arg(placeholders(int(serials.size())), placeholders(int(codes.size()))),
            binds);
        QList<StoredRow> stored;
        for (int i = 0; i < found.size(); ++i)
            stored.append({found.text(i, 0).trimmed(), found.text(i, 1).trimmed(), found.text(i, 2).trimmed()});

        const QStringList layout = copyLayout();
        MixSaveDoc doc(QStringLiteral("QM_QCG_0001_TABLE"), layout);
        for (int k = 0; k < source.size(); ++k) {
            const int r = source[k];
            const QString iNo = serials[k], code = codes[k];
            const StoredRow* match = nullptr;
            // The serial number decides first, over all stored rows, and only without a hit is the
            // design code tried. For a ticked row with serial 5 and code A, a stored row (5, B) is
            // taken before a stored row (7, A). An empty serial matches nothing, so two rows
            // without one are not taken for the same.
            for (const StoredRow& s : stored)
                if (!iNo.isEmpty() && s.iNo == iNo) {
                    match = &s;
                    break;
                }
            if (!match)
                for (const StoredRow& s : stored)
                    if (s.code == code) {
                        match = &s;
                        break;
                    }
            // Empty when nothing matched or when the match has no T_IN_CD. Such a row goes into
            // the document without a question.
            const QString rowKey = match ? match->rowKey : QString();
            if (!rowKey.isEmpty()) {
                const QString question = QStringLiteral("일련번호(") + iNo + QStringLiteral("):설계코드(") + code +
                                         QStringLiteral("):배합비(") + cell(QStringLiteral("BEAHAPBI"), r) +
                                         QStringLiteral(") 는 이미 있습니다. 덮어 쓸까요?");
                // Without an ask function the answer counts as no. A refused row is left out and
                // the copy goes on with the next one.
                if (!(ask && ask(question)))
                    continue;
            }
            QStringList values;
            // One value per element, in the order of the layout. The target supplies the design
            // fields, so that the row lands in the new design and not in the one it came from.
            for (const QString& e : layout) {
                if (e == u"부문코드")
                    values << key.dept;
                else if (e == u"SUBSITE_CD")
                    values << key.site;
                else if (e == u"PRODUCT_CD")
                    values << key.product;
                else if (e == u"IN_CD")
                    values << target.inCd;
                else if (e == u"KIND")
                    values << kSpecified;
                else if (e == u"SERKE_NO")
                    values << target.serkeNo;
                else if (e == u"SERKE_NO2")
                    values << target.serkeNo2;
                else if (e == u"DELGUBUN")
                    values << QStringLiteral("I");
                else if (e == u"S_IN_CD" || e == u"S_T_IN_CD")
                    values << QString();
                else if (e == u"T_IN_CD")
                    values << rowKey;
                else
                    values << Grid_GetCellByCol(t, e, r);
            }
            doc.addRecord(values);
            // Counts the rows put into the document, before anything is saved. That is why each
            // failure path below sets it back to 0.
            ++res.copied;
        }
        // The file is written before the database call, so a write error ends the copy with
        // nothing sent and the status still empty.
        if (!xmlDir.isEmpty()) {
            QString error;
            if (!doc.writeFile(xmlDir + QStringLiteral("/QCG_0001_01_TABLE_JUNSONG.xml"), &error)) {
                res.message = error;
                res.caption = QStringLiteral("알림");
                res.copied = 0;
                return res;
            }
        }
        // All rows go in one document and one call, so there is one result for the whole copy and
        // none per row.
        const MixSaveResult call =
            Mix_CallSave(db, QStringLiteral("QM_QCG_0001_TABLE_UDT01_SP"), {{QStringLiteral("@MYXML"), doc}});
        if (!call.ran || call.returnValue != 0) {
            res.status = QStringLiteral("에러");
            // A call that did not run brings its own error text. One that ran but returned another
            // value than 0 has that code turned into a message.
            res.message = call.ran ? ErrorCode_Message(call.returnValue) : call.error;
            res.caption = QStringLiteral("알림");
            res.copied = 0;
            return res;
        }
    } catch (const qcdb::DbError& e) {
        // Reached when the database code throws a DbError, for example in the search for stored
        // rows. The status stays empty here, unlike after a failed save.
        res.message = e.text();
        res.caption = QStringLiteral("알림");
        res.copied = 0;
        return res;
    }
    res.status = QStringLiteral("성공");
    // Other modes succeed without a message, so a caller has to look at the status, not at the
    // message, to see that the copy went through.
    if (mode == u"출력") {
        res.message = QStringLiteral("복사등록 되었습니다!");
        res.caption = QStringLiteral("복사");
    }
    return res;
}

} // namespace mixdesign
