/*
 * Lays out the search grid of the register, queries the stored reports and turns them into list
 * rows. Register_Search turns the two lookup cells into codes with Register_CellCode and adds a
 * condition only for a code that is not empty. Its result goes to Register_Rows, which arranges
 * the texts in the order of Register_ListColumns, so the column list, the SELECT and the rows have
 * to agree on names. Nothing here writes to the database, and the only state kept between calls is
 * the two constant tables built on first use.
 */
#include "mixdesign/report/core/MixReportRegister.h"

#include "qcdb/core/QcDatabase.h"

using namespace Qt::StringLiterals;

namespace mixdesign {

// The cut is at the first slash: "Site A/0012" gives "0012", and "0012" alone gives "0012". A cell
// that ends in its slash gives empty text, which Register_Search takes as no condition.
QString Register_CellCode(const QString& cell)
{
    const qsizetype slash = cell.indexOf(u'/');
    return slash < 0 ? cell : cell.mid(slash + 1);
}

const GridLayout& Register_SearchLayout()
{
    // Built once, on the first call, and then shared, so the returned reference stays valid for
    // the life of the program.
    static const GridLayout g = [] {
        GridLayout l;
        l.grid = u"in_t_gr"_s;
        l.rows = 1;
        l.colWidths = {80, 100, 80, 100, 80, 200, 80, 200, 0, 0, 0, 0};
        l.saveMarks = false;
        auto value = [](const QString& name, int col, const QString& caption, FieldEditor editor,
                        const QString& lookup) {
            FieldLayout f = recordLayout::headerField(name, col, 0, caption, FieldStore::Shown);
            f.labelAlign = Qt::AlignCenter;
            f.editor = editor;
            f.colour = FieldColour::Lookup;
            f.lookup.kind = lookup;
            return f;
        };
        // The value cells take the odd columns 1, 3, 5 and 7; the 80-wide even columns before them
        // are left for the captions.
        l.fields = {value(u"START_DT"_s, 1, u"검색시작일"_s, FieldEditor::LookupOnly, u"calendar"_s),
                    value(u"END_DT"_s, 3, u"검색마감일"_s, FieldEditor::LookupOnly, u"calendar"_s),
                    value(u"거래처명"_s, 5, u"거래처명"_s, FieldEditor::Lookup, u"customer"_s),
                    value(u"납품처명"_s, 7, u"납품처명"_s, FieldEditor::Lookup, u"site"_s)};
        // The hidden fields fill columns 8 to 11, the four given width 0 above, so a field added
        // here also needs its own entry in colWidths.
        int col = 8;
        for (const QString& name : {u"CUST_CD"_s, u"CUST_NM"_s, u"FILD_CD"_s, u"FILD_NM"_s}) {
            FieldLayout f = recordLayout::headerField(name, col++, 0, QString(), FieldStore::Shown);
            f.hidden = true;
            l.fields << f;
        }
        return l;
    }();
    return g;
}

const QList<RegisterColumn>& Register_ListColumns()
{
    // A cell belongs to its column by position, since Register_Rows returns plain text lists:
    // reordering these entries reorders the rows with them. Except for 설계번호, a name must also be
    // in the SELECT of Register_Search, or its cells stay empty.
    static const QList<RegisterColumn> columns = {{u"CUST_NM"_s, u"   거래처명   "_s},
                                                  {u"FILD_NM"_s, u"   납품처명   "_s},
                                                  {u"SUSIN_NM"_s, u"   수신처   "_s},
                                                  {u"설계번호"_s, u"설계번호"_s},
                                                  {u"SERKE_CD"_s, u"설계코드"_s},
                                                  {u"BEAHAPBI"_s, u"배합비"_s},
                                                  {u"ITEMCFG_NM"_s, u"자재옵션NO"_s},
                                                  {u"PRN_GB"_s, u" 발행 "_s},
                                                  {u"PRN_DT"_s, u"발행일자"_s},
                                                  {u"BALSONG_GB"_s, u"발송방법"_s},
                                                  {u"YEJUNG_TIME"_s, u"납품예정시간"_s},
                                                  {u"KIKAN"_s, u"본배합적용기간"_s},
                                                  {u"BUYEE"_s, u"콘크리트치기부위"_s},
                                                  {u"JUSO"_s, u"     소재지     "_s},
                                                  {u"IN_CD"_s, u"IN_CD"_s}};
    return columns;
}

qcdb::RowSet Register_Search(qcdb::QcDatabase& db, const RegisterSearch& search)
{
    // Only the columns the list shows (and the two it is filtered by) are read: the rest of a report is never shown.
    QString sql = u"SELECT IN_CD, PRN_DT, CUST_CD, CUST_NM, FILD_CD, FILD_NM, SUSIN_NM, SERKE_NO, SERKE_NO2, SERKE_CD, "
                  "BEAHAPBI, ITEMCFG_NM, PRN_GB, BALSONG_GB, YEJUNG_TIME, KIKAN, BUYEE, JUSO FROM QM_QCG_0005 "
                  "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND PRN_DT BETWEEN ? AND ?"_s;
    // The binds stand in the order of the question marks. Each optional condition below therefore
    // adds its text and its value together.
    QVariantList binds{search.dept, search.site, search.product, search.start, search.end};
    const QString customer = Register_CellCode(search.customerCell);
    if (!customer.isEmpty()) {
        sql += u" AND CUST_CD = ?"_s;
        binds << customer;
    }
    const QString site = Register_CellCode(search.siteCell);
    if (!site.isEmpty()) {
        sql += u" AND FILD_CD = ?"_s;
        binds << site;
    }
    // A report's code grows with its issue, so the reports of one day come in the order they were stored on either
    // server.
    sql += u" ORDER BY PRN_DT DESC, IN_CD"_s;
    return db.select(sql, binds);
}

QList<QStringList> Register_Rows(const qcdb::RowSet& reports)
{
    const QList<RegisterColumn>& columns = Register_ListColumns();
    // Column positions are looked up once for the whole list instead of once per cell; a name the
    // result does not have gives a negative position.
    QList<int> at;
    for (const RegisterColumn& c : columns)
        at << reports.indexOf(c.name);
    const int no = reports.indexOf(u"SERKE_NO"_s), no2 = reports.indexOf(u"SERKE_NO2"_s);
    QList<QStringList> out;
    out.reserve(reports.size());
    for (int r = 0; r < reports.size(); ++r) {
        QStringList row;
        row.reserve(columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // 설계번호 is no column of the query but is joined from two: SERKE_NO "12" and SERKE_NO2
            // "3" show as "12-3".
            if (columns[c].name == u"설계번호"_s)
                row << reports.text(r, no) + u'-' + reports.text(r, no2);
            else
                row << (at[c] < 0 ? QString() : reports.text(r, at[c]));
        }
        out << row;
    }
    return out;
}

CalendarMarkSource Register_IssueDays(const QString& dept, const QString& site)
{
    // The product is not among the conditions, while Register_Search does filter by it, so a
    // marked day can still give an empty list for the product searched.
    return {u"QM_QCG_0005"_s, u"PRN_DT"_s, {{u"부문코드"_s, dept}, {u"SUBSITE_CD"_s, site}}};
}

} // namespace mixdesign
