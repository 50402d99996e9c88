/*
 * Lists the reports issued in a period and lays them out in a grid, one row per report. A customer
 * cell is parsed into a name and a code, which the search uses as filters over three selections
 * joined by UNION ALL; the fill then copies the result into the grid and adds the specified mix of
 * each design. Result columns and grid columns meet by name only, ignoring case, so a name has to
 * stay alike in the column list, the selections and the fill. The weighing-server lookup stands
 * apart from this path.
 */
#include "fieldmix/daily/core/FieldMixRegister.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {

// Both ends are included: prefix "SG", 1 to 4 and suffix "_BI" give SG1_BI, SG2_BI, SG3_BI and
// SG4_BI.
QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

// The columns a report takes from its field-mix record (QM_QCC_0006 or QM_QCC_0006_2, which name them alike).
const QStringList& recordColumns()
{
    // The order counts: Register_Columns and Register_Fill cut this list by position, taking the
    // first 4 and the last 8 names off its 98 to get the 86 between them. A name added at either
    // end has to go with a change of those numbers.
    static const QStringList cols = [] {
        QStringList c{"BP_DIV", "INSPT_TIME", "AD_WATER", "SOLID_C"};
        c += numbered("SG", 1, 4, "_BI") + numbered("BG", 1, 4, "_BI") + numbered("W", 1, 3, "_BI");
        c += numbered("A", 0, 3) + numbered("B", 0, 3) + numbered("C", 0, 3) + numbered("D", 0, 3);
        for (int s = 1; s <= 4; ++s)
            for (int g = 1; g <= 4; ++g)
                c << QString("G%1_IN_S%2").arg(g).arg(s);
        for (int g = 1; g <= 4; ++g)
            for (int s = 1; s <= 4; ++s)
                c << QString("S%1_IN_G%2").arg(s).arg(g);
        c += numbered("LBL_CEMENT", 1, 3) + numbered("LBL_WATER", 1, 3) + numbered("LBL_FLYASH", 1, 3) +
             numbered("LBL_SG", 1, 4) + numbered("LBL_BG", 1, 4) + numbered("LBL_AD", 1, 10);
        c += numbered("S", 1, 4, "_ITEM_CD") + numbered("BG", 1, 4, "_ITEM_CD");
        return c;
    }();
    return cols;
}

// The issue-row columns every selection delivers from QM_QCC_0008_DETAIL A (output name, expression). Issue date,
// mark and dispatch are the grading row's in the third selection.
QList<QPair<QString, QString>> issueColumns(bool planRows)
{
    // The selections are joined by UNION ALL, which matches columns by position, so the order here
    // must not depend on planRows; only the alias in front of the three issue columns does.
    QList<QPair<QString, QString>> c;
    for (const char* n : {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "ISU_SQ", "IN_DT"})
        c.append({QString::fromUtf8(n), "A." + QString::fromUtf8(n)});
    for (const char* n : {"ISU_DT", "ISU_DIV", "ISU_RP"})
        c.append({QString::fromUtf8(n), QString::fromLatin1(planRows ? "G." : "A.") + QString::fromUtf8(n)});
    for (const char* n : {"RP_NM", "ORD_NO", "CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM", "SERKE_NO", "SERKE_CD", "WC",
                          "CON_GB", "AIR_GM", "ORD_QT"})
        c.append({QString::fromUtf8(n), "A." + QString::fromUtf8(n)});
    // The report's own B1 … B3 get another output name because the record columns delivered beside
    // them also hold B1 … B3, and the fill finds result columns by name.
    for (int i = 1; i <= 3; ++i)
        c.append({QString("결합재%1").arg(i), QString("A.B%1").arg(i)});
    for (int i = 1; i <= 3; ++i)
        c.append({QString("혼화제%1").arg(i), QString("A.AD%1").arg(i)});
    for (const char* n : {"INFILD_TEL", "INFILD_NM", "ORD_DT", "REMARK", "IN_CD_0001", "PR_DIV"})
        c.append({QString::fromUtf8(n), "A." + QString::fromUtf8(n)});
    return c;
}

// One selection: `record` is the alias of the record table ("" for none), `inCd`/`inCd2` the expressions of the two
// record keys, `optionCd` that of the option set.
QString selection(bool planRows, const QString& record, const QString& inCd, const QString& inCd2,
                  const QString& optionCd, const QString& wdiv, const QString& from)
{
    QStringList items;
    for (const auto& [name, expr] : issueColumns(planRows))
        items << expr + " AS " + name;
    items << inCd + " AS IN_CD_0005" << inCd2 + " AS IN_CD_0005_2" << optionCd + " AS OPTION_CD";
    // Without a record every record column is still delivered, as a typed NULL, so that this
    // selection keeps the same number and order of columns as the ones it is united with.
    for (const QString& col : recordColumns())
        items << (record.isEmpty() ? "CAST(NULL AS VARCHAR(100))" : record + "." + col) + " AS " + col;
    items << wdiv + " AS WDIV";
    return "SELECT " + items.join(", ") + " FROM " + from;
}

// Planned-delivery numbers are stored as text; as whole numbers 9 sorts before 10, while as text
// "10" would come before "9". A fraction is cut off.
int orderNumber(const QString& text)
{
    return int(StrToFloatSafe(text));
}

} // namespace

// The cell is split at its first slash: "Name/123" gives the name "Name" and the code "123", and a
// text without a slash is all name. A blank part is made empty, since Register_Search tests with
// isEmpty() and would otherwise filter by spaces and find nothing.
RegisterCustomer Register_ParseCustomer(const QString& cell)
{
    RegisterCustomer c;
    const int slash = cell.indexOf('/');
    if (slash >= 0) {
        c.name = cell.left(slash);
        c.code = cell.mid(slash + 1);
    } else {
        c.name = cell;
    }
    if (c.name.trimmed().isEmpty())
        c.name.clear();
    if (c.code.trimmed().isEmpty())
        c.code.clear();
    return c;
}

const QStringList& Register_Columns()
{
    static const QStringList cols = [] {
        QStringList c{"삭제",   "출력",       "ORD_DT",   "ISU_DT",   "ISU_DIV",  "ISU_RP", "ORD_NO",
                      "RP_NM",  "거래처명",   "납품처명", "SERKE_NO", "SERKE_CD", "배합비", "ORD_QT",
                      "BP_DIV", "INSPT_TIME", "WC",       "AIR_GM",   "CON_GB"};
        c += numbered("결합재", 1, 3) + numbered("혼화제", 1, 3);
        c += QStringList{"INFILD_TEL", "INFILD_NM",  "REMARK",       "OPTION_CD", "SNO",      "ISU_SQ",
                         "IN_CD_0006", "IN_CD_0005", "IN_CD_0005_2", "IN_DT",     "AD_WATER", "SOLID_C"};
        const QStringList& rec = recordColumns();
        // ratios, grading values, cross contents and labels, as the record columns name them
        c += rec.mid(4, rec.size() - 4 - 8);
        // The CB1_ columns and MWC, MSA do not come from the search result: Register_Fill writes
        // them from the specified mix of the row's design.
        for (const char* slot : {"C", "B", "W"})
            c += numbered("CB1_" + QString::fromLatin1(slot), 1, 3);
        c += numbered("CB1_S", 1, 4) + numbered("CB1_G", 1, 4) + numbered("CB1_AD", 1, 10);
        c += QStringList{"MWC", "MSA"};
        c += rec.mid(rec.size() - 8);
        c += QStringList{"PR_DIV", "WDIV"};
        return c;
    }();
    return cols;
}

// The three selections exclude each other by PR_DIV and WDIV, so UNION ALL brings no report twice
// through them: the page's own reports marked '*', which have no record; its own marked 'A', with
// the record they are linked to; and the shipment plan's rows, with their grading row. An empty
// customer part sets no filter.
qcdb::RowSet Register_Search(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QString& from, const QString& to, const RegisterCustomer& customer,
                             const QString& order)
{
    // Each selection keeps to the department and site, the period and the customer.
    QString where = " WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.ORD_DT BETWEEN ? AND ?";
    // The binds follow the order of the question marks in the where text: four fixed ones, then
    // the customer's code, then the name. A condition added to the text needs its value at the
    // same place here.
    QVariantList whereBinds{buMunCode, subsiteCd, from, to};
    if (!customer.code.isEmpty()) {
        where += " AND A.CUST_CD = ?";
        whereBinds << customer.code;
    }
    if (!customer.name.isEmpty()) {
        where += " AND A.CUST_NM = ?";
        whereBinds << customer.name;
    }
    // WDIV may be NULL, and NULL <> '2' holds for no row; without COALESCE such reports would drop
    // out of the list.
    const QString own = " AND COALESCE(A.WDIV, '') <> '2'";
    const QString first = selection(false, QString(), "CAST(NULL AS VARCHAR(21))", "CAST(NULL AS VARCHAR(21))",
                                    "CAST(NULL AS VARCHAR(20))", "'1'", "QM_QCC_0008_DETAIL A") +
                          where + " AND A.PR_DIV = '*'" + own;
    // The outer joins keep a report whose print link or record is gone: its record columns are
    // then NULL. IN_CD_0005 is the key of the record found, IN_CD_0005_2 the key the link names,
    // so the second can be filled while the first is not.
    const QString second =
        selection(false, "R", "R.IN_CD", "P.IN_CD_DCD", "R.OPTION_CD", "'1'",
                  "QM_QCC_0008_DETAIL A LEFT OUTER JOIN QM_QCC_0008_PRINT P ON P.부문코드 = A.부문코드 "
                  "AND P.SUBSITE_CD = A.SUBSITE_CD AND P.IN_CD = A.ISU_SQ AND P.IN_CD_DIV = '내부' "
                  "LEFT OUTER JOIN QM_QCC_0006 R ON R.부문코드 = A.부문코드 AND R.SUBSITE_CD = A.SUBSITE_CD "
                  "AND R.INSPT_DT = A.IN_DT AND R.IN_CD = P.IN_CD_DCD") +
        where + " AND A.PR_DIV = 'A'" + own;
    // The day header by its whole key: one row per report, never one per header of another site or product.
    const QString third =
        selection(true, "G", "G.SUB_IN_CD", "G.SUB_IN_CD", "D.OPTION_CD", "'2'",
                  "QM_QCC_0008_DETAIL A LEFT OUTER JOIN QM_QCC_0008 D ON D.부문코드 = A.부문코드 "
                  "AND D.SUBSITE_CD = A.SUBSITE_CD AND D.PRODUCT_CD = A.PRODUCT_CD AND D.IN_DT = A.IN_DT "
                  "INNER JOIN QM_QCC_0006_2 G ON G.부문코드 = A.부문코드 AND G.SUBSITE_CD = A.SUBSITE_CD "
                  "AND G.IN_CD = A.ISU_SQ AND G.PR_DIV = '*' AND G.INSPT_DT BETWEEN ? AND ?") +
        where + " AND A.WDIV = '2'";
    // The third selection has two question marks of its own in the join, ahead of its WHERE, so
    // from and to go before its share of the binds. With a customer code and a name that makes 6 +
    // 6 + 2 + 6 = 20 values, without either 4 + 4 + 2 + 4 = 14.
    QVariantList binds = whereBinds + whereBinds + QVariantList{from, to} + whereBinds;
    qcdb::RowSet rs = db.select(first + " UNION ALL " + second + " UNION ALL " + third, binds);

    const int ordDt = rs.indexOf("ORD_DT"), ordNo = rs.indexOf("ORD_NO"), cust = rs.indexOf("CUST_NM");
    const bool byCustomer = order.trimmed() == QStringLiteral("거래처명");
    // Sorted here because the delivery number has to compare as a number. By customer the order is
    // customer, date, number; otherwise date, number, customer. The empty strings fill the unused
    // place so that both tuples have one type, and rows with equal keys stay as the database
    // delivered them.
    std::stable_sort(rs.rows.begin(), rs.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        const auto key = [&](const QVariantList& r) {
            const QString d = r.value(ordDt).toString(), c = r.value(cust).toString();
            const int n = orderNumber(r.value(ordNo).toString());
            return byCustomer ? std::make_tuple(c, d, n, QString()) : std::make_tuple(d, QString(), n, c);
        };
        return key(a) < key(b);
    });
    return rs;
}

// "1,234.5" becomes "1,234.50": the commas are removed before reading and set again on writing. A
// text that is no number, the empty one included, comes back unchanged.
QString Register_QuantityText(const QString& text)
{
    bool ok = false;
    const double v = QString(text).remove(',').trimmed().toDouble(&ok);
    if (!ok)
        return text;
    QLocale c(QLocale::C);
    // The C locale leaves out group separators unless its number options are reset, which this
    // does.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v, 'f', 2);
}

// Expects a grid whose captions are the column names; a name the grid lacks is passed over when
// text is written. Department, site and product only serve to read the designs' mixes, since the
// rows are already selected.
void Register_Fill(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                   const qcdb::RowSet& rows, QcGridModel& list)
{
    list.beginUpdate();
    // Rows dropped and added anew: no text, box or colour of the last search survives.
    list.setRowCount(list.fixedRows());
    // An empty result still leaves one blank data row in the grid.
    list.setRowCount(list.fixedRows() + qMax(1, rows.size()));

    // Columns by name, looked up once: a month of rows writes some 60,000 cells.
    QHash<QString, int> listCol;
    for (int c = 0; c < list.colCount(); ++c)
        listCol.insert(list.columnHeaders().value(c).toUpper(), c);
    auto colOf = [&](const QString& name) { return listCol.value(name.toUpper(), -1); };
    QHash<QString, int> rowCol;
    for (int c = 0; c < rows.columns.size(); ++c)
        rowCol.insert(rows.columns[c].toUpper(), c);

    // These columns go over unchanged under their own name. The ones that are renamed, formatted
    // or given a fallback, such as ORD_NO, CUST_NM, ORD_QT and CON_GB, are written one by one in
    // the row loop below.
    QStringList copied = numbered("결합재", 1, 3) + numbered("혼화제", 1, 3);
    copied +=
        QStringList{"INFILD_TEL", "INFILD_NM", "REMARK",   "OPTION_CD", "ISU_SQ",     "IN_CD_0005", "IN_CD_0005_2",
                    "IN_DT",      "AD_WATER",  "SOLID_C",  "ORD_DT",    "ISU_DT",     "ISU_DIV",    "ISU_RP",
                    "RP_NM",      "SERKE_NO",  "SERKE_CD", "BP_DIV",    "INSPT_TIME", "WC"};
    const QStringList& rec = recordColumns();
    copied += rec.mid(4, rec.size() - 4 - 8);
    copied += QStringList{"PR_DIV", "WDIV"};
    // Both column numbers are settled once before the loop, and a name missing on either side is
    // left out, so the row loop needs no lookup or check.
    QList<QPair<int, int>> copies; // (list column, result column)
    for (const QString& name : copied)
        if (colOf(name) >= 0 && rowCol.contains(name.toUpper()))
            copies.append({colOf(name), rowCol.value(name.toUpper())});
    const QStringList mixSlots{"C1", "C2", "C3", "B1", "B2", "B3", "W1", "W2", "W3",
                               "S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"};

    // The specified mixes of the design numbers listed, read at once (one statement per hundred numbers) instead of
    // one statement per row: a month of reports names hundreds of designs.
    QHash<QString, QVariantList> mixes; // key: SERKE_NO + 0x1f + SERKE_CD
    QStringList mixColumns;
    {
        QStringList numbers;
        const int noCol = rowCol.value(QStringLiteral("SERKE_NO"), -1);
        for (int i = 0; i < rows.size() && noCol >= 0; ++i)
            if (!numbers.contains(rows.text(i, noCol)))
                numbers << rows.text(i, noCol);
        // 250 different numbers make three statements of 100, 100 and 50. Without any number the
        // loop does not run, so an empty IN () is never sent.
        for (int from = 0; from < numbers.size(); from += 100) {
            const QStringList part = numbers.mid(from, 100);
            QVariantList binds{buMunCode, subsiteCd, productCd};
            for (const QString& n : part)
                binds << n;
            const qcdb::RowSet rs = db.select(
                "SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND "
                "KIND = '시방배합' AND SERKE_NO IN (" +
                    QStringList(part.size(), QStringLiteral("?")).join(", ") + ")",
                binds);
            mixColumns = rs.columns;
            for (int r = 0; r < rs.size(); ++r)
                mixes.insert(rs.text(r, "SERKE_NO") + '\x1f' + rs.text(r, "SERKE_CD"), rs.rows[r]);
        }
    }
    // Gives an empty text both for a NULL value and for a column the mix table does not have.
    auto mixText = [&](const QVariantList& mix, const QString& col) {
        for (int c = 0; c < mixColumns.size(); ++c)
            if (mixColumns[c].compare(col, Qt::CaseInsensitive) == 0)
                return mix.value(c).isNull() ? QString() : mix.value(c).toString();
        return QString();
    };
    auto put = [&](const QString& col, int row, const QString& text) {
        if (const int c = colOf(col); c >= 0)
            list.setCellText(c, row, text);
    };
    const int del = colOf("삭제"), print = colOf("출력");
    for (int i = 0; i < rows.size(); ++i) {
        const int row = list.fixedRows() + i;
        auto v = [&](const QString& col) {
            const int c = rowCol.value(col.toUpper(), -1);
            return c < 0 ? QString() : rows.text(i, c);
        };
        list.addCheckBox(del, row, false);
        // The print box depends on a record key; a report without one has nothing to tick here.
        if (!v("IN_CD_0005").isEmpty())
            list.addCheckBox(print, row, false);
        for (const auto& [lc, rc] : copies) {
            const QString t = rows.text(i, rc);
            if (!t.isEmpty()) // the row is new and empty
                list.setCellText(lc, row, t);
        }
        put("ORD_NO", row, QString::number(orderNumber(v("ORD_NO"))));
        put("거래처명", row, v("CUST_NM"));
        put("납품처명", row, v("FILD_NM"));
        put("ORD_QT", row, Register_QuantityText(v("ORD_QT")));

        // A report whose number and code match no specified mix keeps its CB1_ cells, 배합비, MWC and
        // MSA empty, and beahapbi stays empty for the parsing below.
        const auto mix = mixes.constFind(v("SERKE_NO") + '\x1f' + v("SERKE_CD"));
        QString beahapbi;
        if (mix != mixes.constEnd()) {
            for (const QString& slot : mixSlots)
                put("CB1_" + slot, row, mixText(*mix, slot));
            for (int a = 1; a <= 10; ++a) {
                const QString t = mixText(*mix, QString("AD%1").arg(a));
                // Admixture amounts are shown with two decimals, but a blank one stays blank, so
                // that an unused admixture does not read as 0.00.
                put(QString("CB1_AD%1").arg(a), row,
                    t.trimmed().isEmpty() ? QString() : FormatNumber(QStringLiteral("#0.00"), StrToFloatSafe(t)));
            }
            beahapbi = mixText(*mix, "BEAHAPBI");
            put("배합비", row, beahapbi);
            put("MWC", row, mixText(*mix, "WC"));
            put("MSA", row, mixText(*mix, "SA"));
        }
        // The report's own concrete kind and air standard come first; only a blank one is filled
        // from what the mix designation yields.
        const TBeahapbi kind = Beahapbi_Parse(beahapbi);
        put("CON_GB", row, v("CON_GB").trimmed().isEmpty() ? kind.ConcreteKind : v("CON_GB"));
        put("AIR_GM", row, v("AIR_GM").trimmed().isEmpty() ? kind.AirStd : v("AIR_GM"));
    }
    list.endUpdate();
}

// The site's own value comes first and the common one stands in when the site's is NULL. The inner
// join needs a site row all the same: a site without one gets an empty text, not the common value.
QString Register_WeighingServer(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT COALESCE(S.CFG_VAL, C.CFG_VAL) AS V FROM BSCONFIG_SITE S INNER JOIN BSCONFIG C "
                  "ON C.CFG_CD = S.CFG_CD WHERE S.CFG_CD = '0000000254' AND C.CFG_NM = '레미콘계량데이타db서버' "
                  "AND S.부문코드 = ? AND S.SUBSITE_CD = ?",
                  {buMunCode, subsiteCd});
    return rs.isEmpty() ? QString() : rs.text(0, "V");
}
