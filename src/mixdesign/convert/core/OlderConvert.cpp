/*
 * Copies a design from an older mix-design database into grids, reading and writing values mostly
 * as text. Queries run through select, which returns rows keyed by upper-cased column names;
 * textOf and numberOf then read single values from them. Base-data and material cells go through
 * putCell, which passes over read-only cells, while header and option cells are set by name and
 * the mix table has its own writer. Older_Designs supplies the OlderDesign whose serkeCode keys
 * the base tables and whose serkeNo keys the mix rows. The Fill routines share no state beyond the
 * database and the grids they are given.
 */
#include "mixdesign/convert/core/OlderConvert.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "mixdesign/core/MixSnapshot.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mixdesign {

namespace {

using Row = QHash<QString, QVariant>; // column names upper-cased

// Reads the whole result into memory, so callers can loop over it and run further queries freely.
// A failed prepare or exec returns an empty list, just as a query without hits does; a caller can
// tell them apart only through error, which is left untouched on success.
QList<Row> select(const QSqlDatabase& db, const QString& sql, const QVariantList& binds, QString* error = nullptr)
{
    QList<Row> rows;
    QSqlQuery q(db);
    // The rows are walked once and copied out, so the driver need not keep earlier ones for
    // scrolling back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return rows;
    }
    // Values are bound by position, so binds must follow the order of the question marks in the
    // SQL. A value used twice there has to be passed twice.
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return rows;
    }
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Row r;
        // Upper-casing the names makes lookups independent of the case in which a driver reports
        // columns. The keys used by the callers must therefore be written in capitals.
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), rec.value(i));
        rows << r;
    }
    return rows;
}

// An absent column and an SQL NULL both come back as an empty string, so callers can read a column
// that a given older database may lack.
QString textOf(const Row& r, const char* column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    if (v.isNull())
        return QString();
    // Fifteen significant digits hide binary noise: a stored 0.30000000000000004 becomes 0.3.
    // Trailing zeros are dropped as well, so 2.50 is written as 2.5.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    // Trimming removes the blanks that pad fixed-width character columns; without it the exact
    // comparisons and row names built from these texts would not match.
    return v.toString().trimmed();
}

// Goes through the text form, so a number stored in a character column is read the same way as one
// in a numeric column.
double numberOf(const Row& r, const char* column)
{
    return NamedTable::number(textOf(r, column));
}

// Writes a cell by column and row unless the layout made it read-only.
void putCell(QcGridModel& g, const QString& col, int row, const QString& value)
{
    // The row is checked as well as the column, so putByRowName can pass on the result of its
    // lookup unchecked and a negative row is ignored. Rows beyond the end are dropped too; the
    // grid is not enlarged here.
    const int c = Grid_ColByName(g, col);
    if (c < 0 || row < 0 || row >= g.rowCount() || g.isReadOnly(c, row))
        return;
    g.setCellText(c, row, value);
}

void putByRowName(QcGridModel& g, const QString& col, const QString& rowName, const QString& value)
{
    putCell(g, col, Grid_RowByName(g, rowName), value);
}

// Converts centimetres to whole millimetres: 12 gives "120" and 12.5 gives "125".
QString tenfold(double v)
{
    return QString::number(v * 10, 'f', 0);
}

} // namespace

// Only designs whose unit is MPa are listed. If the query fails, the list is empty and the
// database's text is in error.
QList<OlderDesign> Older_Designs(const QSqlDatabase& db, QString* error)
{
    QList<OlderDesign> out;
    for (const Row& r : select(db, QStringLiteral("SELECT * FROM sb_Serke WHERE DanyeeGubun = ? ORDER BY SERKECODE"),
                               {QStringLiteral("MPa")}, error)) {
        OlderDesign d;
        d.serkeCode = textOf(r, "SERKECODE");
        d.serkeNo = textOf(r, "SERKENO");
        d.kejurGubun = textOf(r, "KEJURGUBUN");
        // The dates are passed as raw values instead of through textOf, because Older_Date has to
        // see whether the driver delivered a real date or a text.
        d.serkeDay = Older_Date(r.value("SERKEDAY"));
        d.startDay = Older_Date(r.value("STARTDAY"));
        d.endDay = Older_Date(r.value("ENDAY"));
        d.serkeJa = textOf(r, "SERKEJA");
        d.beahapKesan = textOf(r, "BEAHAPKESAN");
        d.kkangdo = textOf(r, "KKANGDO");
        d.c2Sayung = textOf(r, "C2_SAYUNGYANG");
        d.ad1Sayung = textOf(r, "AD1_SAYUNGYANG");
        d.beahapGukan = textOf(r, "BEAHAPGUKAN");
        d.danyeeGubun = textOf(r, "DANYEEGUBUN");
        d.serkeDanyeeGubun = textOf(r, "SERKEDANYEEGUBUN");
        out << d;
    }
    return out;
}

// The inner query finds the mix numbers that occur more than once in the design, and the outer one
// returns all rows bearing them. Numbers 1, 2, 2, 3 give the two rows of number 2, next to each
// other because of the sort. COUNT skips NULL, so rows without a number are not reported.
QList<OlderRepeat> Older_RepeatedRows(const QSqlDatabase& db, const QString& serkeNo)
{
    QList<OlderRepeat> out;
    const QList<Row> rows = select(db,
                                   QStringLiteral("SELECT SUNBUN, BEAHAPNO, BEAHAPBI FROM SB_TBL WHERE SERKENO = ? AND "
                                                  "BEAHAPNO IN (SELECT BEAHAPNO FROM SB_TBL WHERE SERKENO = ? GROUP BY "
                                                  "BEAHAPNO HAVING COUNT(BEAHAPNO) > 1) ORDER BY BEAHAPNO, SUNBUN"),
                                   {serkeNo, serkeNo});
    for (const Row& r : rows)
        out << OlderRepeat{textOf(r, "SUNBUN"), textOf(r, "BEAHAPNO"), textOf(r, "BEAHAPBI")};
    return out;
}

// The first matching word decides, so the order of the tests matters. An unknown kind gives an
// empty string.
QString Older_StrengthMethod(const QString& k)
{
    if (k.contains(QStringLiteral("KSF4009")))
        return QStringLiteral("KSF4009규격");
    // This has to come before the plain 표준편차 test, since that word is contained in this one;
    // swapped, 할증계수표준편차 would be converted to 표준편차 instead of 할증계수.
    if (k.contains(QStringLiteral("할증계수표준편차")))
        return QStringLiteral("할증계수");
    if (k.contains(QStringLiteral("표준편차")))
        return QStringLiteral("표준편차");
    if (k.contains(QStringLiteral("건축학회")))
        return QStringLiteral("건축학회");
    if (k.contains(QStringLiteral("ACI")))
        return QStringLiteral("ACI");
    return QString();
}

// Everything that does not mention C/W, an empty text included, becomes the W/C relation.
QString Older_Relation(const QString& k)
{
    return k.contains(QStringLiteral("C/W")) ? QStringLiteral("C/W관계식") : QStringLiteral("W/C관계식");
}

// A text without a dash is not a composed mix code and is returned unchanged. Others are parsed
// and joined again from size, strength and the slump in millimetres.
QString Older_MixCode(const QString& older)
{
    if (!older.contains(u'-'))
        return older;
    const TBeahapbi b = Beahapbi_Parse(older);
    return JoinDash3(b.SizeText, b.StrengthText, b.SlumpMmText);
}

// Real dates are formatted and lose their time of day. A text is cut to its first ten characters,
// so "2010-05-03 00:00:00" gives "2010-05-03"; its separators and order are not changed, so
// "2010.05.03" stays as it is.
QString Older_Date(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString().trimmed().left(10);
}

void Older_FillHeader(const OlderDesign& d, QcGridModel& header)
{
    Grid_SetNamed(header, QStringLiteral("BEAHAP_GB"), d.kejurGubun);
    Grid_SetNamed(header, QStringLiteral("KKANGDO"), d.kkangdo);
    // The one older text beahapKesan carries both the strength method and the form of the
    // water-cement relation, so it is read twice, here and for WC_GB.
    Grid_SetNamed(header, QStringLiteral("BKANGDO_GB"), Older_StrengthMethod(d.beahapKesan));
    Grid_SetNamed(header, QStringLiteral("WC_GB"), Older_Relation(d.beahapKesan));
    Grid_SetNamed(header, QStringLiteral("AD_ITEM_NM"), d.ad1Sayung);
    Grid_SetNamed(header, QStringLiteral("B_ITEM_NM"), d.c2Sayung);
    Grid_SetNamed(header, QStringLiteral("SERKE_DT"), d.serkeDay);
    Grid_SetNamed(header, QStringLiteral("설계자"), d.serkeJa);
    Grid_SetNamed(header, QStringLiteral("START_DT"), d.startDay);
    Grid_SetNamed(header, QStringLiteral("END_DT"), d.endDay);
}

// The grids are filled in three ways: ilban in its row 1, saw, chisu and kejur by row name, slump
// and kangdo by consecutive rows below the fixed ones. Only the slump grid is emptied beforehand;
// in the others a row for which the older tables hold no record keeps its present content.
void Older_FillBaseData(const QSqlDatabase& db, const QString& serkeCode, QcGridModel& ilban, QcGridModel& saw,
                        QcGridModel& slump, QcGridModel& chisu, QcGridModel& kejur, QcGridModel& kangdo)
{
    const QVariantList key{serkeCode};
    const QList<Row> il = select(db, QStringLiteral("SELECT * FROM SB_ILBAN_KIJUN WHERE SERKECODE = ?"), key);
    // Without a general record the ilban grid is left entirely alone, including the columns
    // blanked further down.
    if (!il.isEmpty()) {
        const Row& r = il.first();
        // Each pair holds the grid column first and the older column second. These values are
        // copied as text without conversion; the slump is kept out of the list because its unit
        // changes.
        const std::pair<const char*, const char*> map[] = {{"기준W/C", "K_WC"},
                                                           {"기준S/A", "K_SA"},
                                                           {"기준W", "K_W"},
                                                           {"기준조립률", "K_JORIPYUL"},
                                                           {"SLUMP보정값", "SLUMP_BOJUNG"},
                                                           {"기준공기량", "KACHIN_KONGKI"},
                                                           {"설계공기량", "SERKE_KONGKI"},
                                                           {"용적공기량", "YUNJUK_KONGKI"},
                                                           {"계수", "PYUJUN_PYUNCHA_KESU"},
                                                           {"휨계수", "HYMKANGDO_KESU"}};
        for (const auto& [col, older] : map)
            putCell(ilban, QString::fromUtf8(col), 1, textOf(r, older));
        // The older program kept slumps in centimetres.
        putCell(ilban, QStringLiteral("기준SLUMP"), 1, tenfold(numberOf(r, "K_SLUMP")));
        // These columns are given no older value, so they are blanked to keep a value already in
        // the grid from standing beside the converted ones.
        for (const char* col : {"내구성W/C", "수밀성W/C", "비고"})
            putCell(ilban, QString::fromUtf8(col), 1, QString());
    }

    // The position is the older CODE less one, so the entries must not be reordered. The null
    // entry holds the place of code 7, which is handled separately below.
    static const char* sawRows[] = {"조립률증감시", "슬럼프증감시",       "W/C증감시", "S/A증감시",
                                    "공기량증감시", "워커빌리티및포장용", nullptr,     "부순모래사용시"};
    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_SA_W_B_KIJUN WHERE SERKECODE = ? ORDER BY CODE"), key)) {
        // Codes outside 1 to 8 produce no row name, and their record is passed over.
        const int code = int(numberOf(r, "CODE"));
        QStringList names;
        // One older record feeds two rows here. Sa_Terms and W_Inputs look the correction up as
        // the coarse kind followed by 사용시, so both kinds need the value.
        if (code == 7)
            names << QStringLiteral("부순돌사용시") << QStringLiteral("자갈사용시");
        else if (code >= 1 && code <= 8)
            names << QString::fromUtf8(sawRows[code - 1]);
        for (const QString& name : names) {
            putByRowName(saw, QStringLiteral("SA_VALUE"), name, textOf(r, "SA_BOJUNG"));
            putByRowName(saw, QStringLiteral("W_VALUE"), name, textOf(r, "W_BOJUNG"));
        }
    }

    // The older table may have fewer slumps than the grid has rows, so all rows are emptied first;
    // otherwise old entries would remain below the converted ones.
    for (int row = slump.fixedRows(); row < slump.rowCount(); ++row) {
        putCell(slump, QStringLiteral("SLUMP"), row, QString());
        putCell(slump, QStringLiteral("SA_VALUE"), row, QString());
    }
    // Filling starts again at the top. Records beyond the last grid row are discarded by the range
    // check in putCell.
    int row = slump.fixedRows();
    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_SLUMP_KIJUN WHERE SERKECODE = ? ORDER BY SLUMP"), key)) {
        putCell(slump, QStringLiteral("SLUMP"), row, tenfold(numberOf(r, "SLUMP")));
        putCell(slump, QStringLiteral("SA_VALUE"), row, textOf(r, "BOJUNG"));
        ++row;
    }

    // In this table the code itself is the name of the grid row, so no translation is needed.
    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_HOCHING_KIJUN WHERE SERKECODE = ? ORDER BY CODE"), key)) {
        putByRowName(chisu, QStringLiteral("W_VALUE"), textOf(r, "CODE"), textOf(r, "W_BOJUNG"));
        putByRowName(chisu, QStringLiteral("SA_VALUE"), textOf(r, "CODE"), textOf(r, "SA_BOJUNG"));
    }

    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_KEJUR_KIJUN WHERE SERKECODE = ? ORDER BY CODE"), key)) {
        const int code = int(numberOf(r, "CODE"));
        // Every code other than 1 and 2 counts as the standard season. If several such records
        // exist, the one with the highest code is written last and stays.
        const QString name = code == 1   ? QStringLiteral("하절기배합")
                             : code == 2 ? QStringLiteral("동절기배합")
                                         : QStringLiteral("표준배합");
        putByRowName(kejur, QStringLiteral("ONDO_VALUE"), name, textOf(r, "ONDO"));
        putByRowName(kejur, QStringLiteral("BKANGDO_VALUE"), name, textOf(r, "BKANGDO_BOJUNG"));
        putByRowName(kejur, QStringLiteral("W_VALUE"), name, textOf(r, "W_BOJUNG"));
    }

    // The counter of the slump grid is reused and must be set back to the first free row of this
    // grid.
    row = kangdo.fixedRows();
    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_KANGDO_KIJUN WHERE SERKECODE = ? ORDER BY KANGDO"), key)) {
        // The grid is not enlarged, so records are taken in order of strength until its rows run
        // out.
        if (row >= kangdo.rowCount())
            break;
        const std::pair<const char*, const char*> map[] = {{"KANGDO", "KANGDO"},
                                                           {"SA_VALUE", "K_SA"},
                                                           {"W_VALUE", "K_W"},
                                                           {"PCHA_VALUE", "PYUJUN_PYUNCHA"},
                                                           {"AVG_VALUE", "KANGDO_AVG"},
                                                           {"BKESU_VALUE", "BEYNDONG_KESU"},
                                                           {"HKESU_VALUE", "HARJNG_KESU"},
                                                           {"CW_A_VALUE", "CW_A"},
                                                           {"CW_B_VALUE", "CW_B"},
                                                           {"WC_A_VALUE", "WC_A"},
                                                           {"WC_B_VALUE", "WC_B"}};
        for (const auto& [col, older] : map)
            putCell(kangdo, QString::fromLatin1(col), row, textOf(r, older));
        // The usages per strength are not taken from the older strength table, so these columns
        // are blanked. The usages of the older design go to YUL in the material grid instead,
        // through Older_FillMaterials.
        for (const char* col : {"AD1_VALUE", "AD2_VALUE", "AD3_VALUE", "B1_VALUE", "B2_VALUE", "B3_VALUE"})
            putCell(kangdo, QString::fromLatin1(col), row, QString());
        ++row;
    }
}

namespace {

// The material row a cement or water slot names ("C2" -> 시멘트2, "B1" -> 혼화재료1, "W3" -> 사용수3).
QString slotRow(const QString& slot)
{
    // The last character is the slot number. A slot beginning with neither C nor B is treated as
    // water.
    const QString digit = slot.right(1);
    if (slot.startsWith(u'C'))
        return QStringLiteral("시멘트") + digit;
    if (slot.startsWith(u'B'))
        return QStringLiteral("혼화재료") + digit;
    return QStringLiteral("사용수") + digit;
}

} // namespace

// Decimals come from the design's own record, prices from the first record of a table that is not
// keyed by design. Each older material code is translated to a target row, then its cells are
// written by row name. Records arrive in code order, so if two picks name the same slot, the later
// code overwrites the earlier one.
void Older_FillMaterials(const QSqlDatabase& db, const QString& serkeCode, const OlderSlots& picks, QcGridModel& items)
{
    const QVariantList key{serkeCode};
    const QList<Row> sosuRows = select(db, QStringLiteral("SELECT * FROM SB_SOSU_KIJUN WHERE SERKECODE = ?"), key);
    const QList<Row> prices = select(db, QStringLiteral("SELECT * FROM DANGA_TBL"), {});
    // Taking value(0) of an empty list gives an empty row, so a missing record leads to blank
    // decimals or prices and not to an invalid access.
    const Row sosu = sosuRows.value(0);
    const Row price = prices.value(0);
    struct Target
    {
        QString row, symbol, decimals, price;
    };
    // Translates an older material code to the row, symbol, decimals and price it receives. Cement
    // 1 and the aggregates are fixed to whole numbers (정수); the rest use the decimals stored for
    // the design.
    auto target = [&](int code) -> Target {
        switch (code) {
        case 1:
            return {slotRow(picks.c1), picks.c1, QStringLiteral("정수"), textOf(price, "C1")};
        case 2:
            return {slotRow(picks.c2), picks.c2, textOf(sosu, "C2"), textOf(price, "C2")};
        case 3:
            return {slotRow(picks.w2), picks.w2, textOf(sosu, "W2"), textOf(price, "W2")};
        case 4:
        case 5:
        case 6: {
            // Codes 4 to 6 are fine aggregates 1 to 3: code 5 gives 잔골재2, symbol S2 and the price
            // in column S2.
            const QString n = QString::number(code - 3);
            return {QStringLiteral("잔골재") + n, QStringLiteral("S") + n, QStringLiteral("정수"),
                    textOf(price, ("S" + n).toLatin1().constData())};
        }
        case 7:
            return {QStringLiteral("굵은골재1"), QStringLiteral("20G"), QStringLiteral("정수"), textOf(price, "G1")};
        case 8:
            return {QStringLiteral("굵은골재2"), QStringLiteral("25G"), QStringLiteral("정수"), textOf(price, "G2")};
        case 9:
            return {QStringLiteral("굵은골재3"), QStringLiteral("40G"), QStringLiteral("정수"), textOf(price, "G3")};
        case 10:
            return {QStringLiteral("혼화제1"), QStringLiteral("AD1"), textOf(sosu, "AD1"), textOf(price, "AD1")};
        case 11:
            return {QStringLiteral("혼화제2"), QStringLiteral("AD2"), textOf(sosu, "AD2"), textOf(price, "AD2")};
        case 13:
            return {QStringLiteral("혼화제3"), QStringLiteral("AD3"), textOf(sosu, "AD3"), textOf(price, "AD3")};
        // The third cement has code 12, apart from the other two, and the third admixture follows
        // as 13; the numbers do not run by kind.
        case 12:
            return {slotRow(picks.c3), picks.c3, textOf(sosu, "C3"), textOf(price, "C3")};
        // An unknown code returns an empty target, which the loop below recognises by its empty
        // row name.
        default:
            return {};
        }
    };
    // Kept apart from the loop because the two rows added at the end need these three cells
    // without having an older record.
    auto head = [&](const Target& t) {
        putByRowName(items, QStringLiteral("KIHO"), t.row, t.symbol);
        putByRowName(items, QStringLiteral("SOSU"), t.row, t.decimals);
        putByRowName(items, QStringLiteral("DANGA"), t.row, t.price);
    };
    for (const Row& r :
         select(db, QStringLiteral("SELECT * FROM SB_SAYUNG_JAJAE_KIJUN WHERE SERKECODE = ? ORDER BY CODE"), key)) {
        const Target t = target(int(numberOf(r, "CODE")));
        if (t.row.isEmpty())
            continue;
        head(t);
        putByRowName(items, QStringLiteral("YUL"), t.row, textOf(r, "SAYUNGYANG"));
        putByRowName(items, QStringLiteral("HEESUK"), t.row, textOf(r, "HEESUKBI"));
        putByRowName(items, QStringLiteral("PMILDO"), t.row, textOf(r, "BIJUNG"));
        putByRowName(items, QStringLiteral("JORIPYUL"), t.row, textOf(r, "JORIPYUL"));
        putByRowName(items, QStringLiteral("REMARK"), t.row,
                     textOf(r, "ITEM") + QStringLiteral("/") + textOf(r, "BIGO"));
    }
    // Being written after the loop, the first water's symbol, decimals and price prevail if both
    // water picks name the same slot.
    head({slotRow(picks.w1), picks.w1, textOf(sosu, "W1"), textOf(price, "W1")});
    head({QStringLiteral("굵은골재4"), QStringLiteral("13G"), QStringLiteral("정수"), QString()});
}

// Each MPa row of the design is written as a new table row, its material amounts going to the
// columns named by the picks. The total is then added up afresh from the cells, so it has to
// follow all the writes.
int Older_FillMixTable(const QSqlDatabase& db, const OlderDesign& d, const OlderSlots& picks, QcGridModel& table)
{
    const QList<Row> il =
        select(db, QStringLiteral("SELECT TOTALKESAN FROM SB_ILBAN_KIJUN WHERE SERKECODE = ?"), {d.serkeCode});
    // The older option says whether admixtures count towards the total. Older_FillOptions tests
    // the same word, so the totals written here agree with the option stored there.
    const bool withoutAd = textOf(il.value(0), "TOTALKESAN").contains(QStringLiteral("포함안함"));
    const QList<Row> rows =
        select(db,
               QStringLiteral("SELECT * FROM SB_TBL WHERE DanyeeGubun = ? AND SERKENO = ? ORDER BY SUNBUN, BEAHAPNO, "
                              "BEAHAPBI"),
               {QStringLiteral("MPa"), d.serkeNo});
    // The code, S/A and total columns must exist in the table, as they are used directly; only a
    // missing AD1 column has a fallback.
    const int codeCol = Grid_ColByName(table, QStringLiteral("SERKE_CD"));
    const int saCol = Grid_ColByName(table, QStringLiteral("SA"));
    const int totalCol = Grid_ColByName(table, QStringLiteral("TOTAL"));
    const int adCol = Grid_ColByName(table, QStringLiteral("AD1"));
    int count = 0;
    for (const Row& r : rows) {
        // An empty last row, recognised by its blank SERKE_CD, is used before the table grows.
        // With one fixed row and one blank row the first record goes to row 1 and the next one
        // adds row 2.
        int row = table.rowCount() - 1;
        if (row < table.fixedRows() || !table.cellText(codeCol, row).trimmed().isEmpty()) {
            row = table.rowCount();
            table.setRowCount(row + 1);
        }
        // Unknown columns are ignored, and a plain "0" is written as a blank cell. Unlike putCell
        // it does not ask whether the cell is read-only.
        auto put = [&](const QString& col, const QString& value) {
            const int c = Grid_ColByName(table, col);
            if (c >= 0)
                table.setCellText(c, row, value.trimmed() == u"0" ? QString() : value);
        };
        // Tells a missing column from an empty one: the numbered sand and admixture columns may
        // not all exist in the older table, and cells without a source are then left untouched
        // instead of blanked.
        auto older = [&](const char* col) { return r.contains(QString::fromLatin1(col)); };
        put(QStringLiteral("I_NO"), textOf(r, "SUNBUN"));
        put(QStringLiteral("SERKE_CD"), textOf(r, "BEAHAPNO"));
        put(QStringLiteral("BKANGDO"), textOf(r, "BEAHAPKANGDO"));
        put(QStringLiteral("WC"), textOf(r, "WC"));
        put(QStringLiteral("SA"), textOf(r, "SA"));
        // The converted code is kept because the aggregate size read from it decides below where
        // the first coarse amount goes.
        const QString code = Older_MixCode(textOf(r, "BEAHAPBI"));
        put(QStringLiteral("BEAHAPBI"), code);
        // The picks serve directly as column names. With the defaults the older W2 lands in column
        // W3 and the older C3 in column B1; if two picks are equal, the later line overwrites the
        // earlier.
        put(picks.w1, textOf(r, "W1"));
        put(picks.w2, textOf(r, "W2"));
        put(picks.c1, textOf(r, "C1"));
        put(picks.c2, textOf(r, "C2"));
        put(picks.c3, textOf(r, "C3"));
        for (const char* col :
             {"S1", "S2", "S3", "S4", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"})
            if (older(col))
                put(QString::fromLatin1(col), textOf(r, col));
        // The older coarse picks were 20G, 25G and 40G; a 13 mm mix kept its 13G amount in the first one.
        const bool size13 = Beahapbi_Parse(code).SizeText == u"13";
        // The coarse columns are ordered differently in the two tables: older G1, G2 and G3 go to
        // G3, G1 and G2.
        put(size13 ? QStringLiteral("G4") : QStringLiteral("G3"), textOf(r, "G1"));
        put(QStringLiteral("G1"), textOf(r, "G2"));
        put(QStringLiteral("G2"), textOf(r, "G3"));
        double total = 0;
        // The sum runs from the column after S/A up to, but not including, this one, so it relies
        // on the materials standing between them with the admixtures last. For amounts 180, 350,
        // 800 and 950 with an admixture of 2 the total is 2282, or 2280 when it stops before AD1.
        const int last = withoutAd && adCol >= 0 ? adCol : totalCol;
        for (int c = saCol + 1; c < last; ++c)
            total += NamedTable::number(table.cellText(c, row));
        // The format pads to four places, so 980 would carry a leading blank without the trim.
        table.setCellText(totalCol, row, QString::asprintf("%4.0f", total).trimmed());
        table.setChangedMark(row, true);
        ++count;
    }
    return count;
}

// A missing older record is not an error: the five decimals read from it become blank, the binder
// option stays as it is and the total option becomes AD포함함.
void Older_FillOptions(const QSqlDatabase& db, const QString& serkeCode, QcGridModel& sosu, QcGridModel& kibon)
{
    const QVariantList key{serkeCode};
    const Row s = select(db, QStringLiteral("SELECT * FROM SB_SOSU_KIJUN WHERE SERKECODE = ?"), key).value(0);
    const std::pair<const char*, const char*> fromOlder[] = {{"W/C", "WC"},
                                                             {"S/A", "SA"},
                                                             {"표준편차", "PYUJUN_PYUNCHA"},
                                                             {"변동계수", "BEYNDONG_KESU"},
                                                             {"할증계수", "HARJNG_KESU"}};
    for (const auto& [name, older] : fromOlder)
        Grid_SetNamed(sosu, QString::fromUtf8(name), textOf(s, older));
    // These decimals are not read from the older record; the same fixed settings are given to
    // every converted design.
    const std::pair<const char*, const char*> fixed[] = {
        {"배합강도", "2자리"}, {"골재용적", "1자리"}, {"평균값", "1자리"}, {"C/W A값", "2자리"},
        {"C/W B값", "2자리"},  {"W/C A값", "2자리"},  {"W/C B값", "2자리"}};
    for (const auto& [name, value] : fixed)
        Grid_SetNamed(sosu, QString::fromUtf8(name), QString::fromUtf8(value));

    const Row il = select(db, QStringLiteral("SELECT * FROM SB_ILBAN_KIJUN WHERE SERKECODE = ?"), key).value(0);
    // The text is searched for 혼합 before 치환, and if it names neither, the option in the grid is
    // not touched. The full word 혼합법 must be written, since Binder_Split compares the option for
    // equality.
    const QString c2 = textOf(il, "C2_KESAN");
    // How binders share the amount is the option "결합재계산" (치환법/혼합법), not the usage option.
    if (c2.contains(QStringLiteral("혼합")))
        Grid_SetNamed(kibon, QStringLiteral("결합재계산"), QStringLiteral("혼합법"));
    else if (c2.contains(QStringLiteral("치환")))
        Grid_SetNamed(kibon, QStringLiteral("결합재계산"), QStringLiteral("치환법"));
    Grid_SetNamed(kibon, QStringLiteral("재료량합계"),
                  textOf(il, "TOTALKESAN").contains(QStringLiteral("포함안함")) ? QStringLiteral("AD포함안함")
                                                                                : QStringLiteral("AD포함함"));
}

} // namespace mixdesign
