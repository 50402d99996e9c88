/*
 * Merges spreadsheet rows into the mix table grid, guided by a mapping from each field to a sheet
 * column. The list from ExcelConvert_Fields drives loading, storing, checking and importing alike,
 * so a field added there takes part in all of them. The mapping is kept in one database row and
 * compared with the sheet titles, and a changed layout clears it. ExcelConvert_Import then
 * overwrites grid rows with the same code after a question, or appends new ones; it only reads the
 * database and leaves its results in the grid. Mapping columns count from 1 with 0 for none, while
 * sheet cells count from 0.
 */
#include "mixdesign/convert/core/ExcelConvert.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixSnapshot.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

const QList<ExcelField>& ExcelConvert_Fields()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Load and Store use every entry, so a new field also needs its title and index columns in the
    // stored table.
    static const QList<ExcelField> fields = [] {
        QList<ExcelField> f = {{"일련번호", "SNO", "INO", "I_NO"},
                               {"설계코드", "SERKE_NO", "ISERKE_NO", "SERKE_CD"},
                               {"배합비", "BEAHAPBI", "IBEAHAPBI", "BEAHAPBI"},
                               {"WC", "WC", "IWC", "WC"},
                               {"SA", "SA", "ISA", "SA"}};
        // The names are derived from the field: C1 keeps its title in TC1 and its number in IC1,
        // and fills table column C1.
        for (const char* s : {"C1", "C2", "C3", "B1", "B2", "B3", "W1", "W2", "W3", "S1", "S2", "S3", "S4"})
            f.append({s, QStringLiteral("T") + s, QStringLiteral("I") + s, s});
        for (const char* s :
             {"G1", "G2", "G3", "G4", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"})
            f.append({s, QStringLiteral("T") + s, QStringLiteral("I") + s, s, false});
        f.append({"특기사항", "TMEMO", "IMEMO", "REMARK", false});
        return f;
    }();
    return fields;
}

ExcelMapping ExcelConvert_Load(qcdb::QcDatabase& db)
{
    ExcelMapping m;
    // Row 0 has the lowest CONVERT_NO, the same row that ExcelConvert_Store updates. An index that
    // is blank or not a number becomes 0, which means no column.
    const qcdb::RowSet r = db.select("SELECT * FROM QM_QCG_0001_EXCELCONVERT ORDER BY CONVERT_NO");
    if (r.isEmpty())
        return m;
    for (const ExcelField& f : ExcelConvert_Fields())
        m.set(f.field, r.text(0, f.titleColumn), r.text(0, f.indexColumn).trimmed().toInt());
    return m;
}

void ExcelConvert_Store(qcdb::QcDatabase& db, const ExcelMapping& m, const QString& dept, const QString& site)
{
    QList<QPair<QString, QString>> fields = {{"부문코드", dept}, {"SUBSITE_CD", site}};
    for (const ExcelField& f : ExcelConvert_Fields()) {
        fields.append({f.titleColumn, m.title(f.field)});
        fields.append({f.indexColumn, QString::number(m.column(f.field))});
    }
    // MIN over an empty table gives NULL, and this tells a first store from a later one.
    const QVariant first = db.scalar("SELECT MIN(CONVERT_NO) FROM QM_QCG_0001_EXCELCONVERT");
    if (first.isNull()) {
        fields.append({QStringLiteral("CONVERT_NO"), QStringLiteral("1")});
        qcdb::insertRecordRow(db, "QM_QCG_0001_EXCELCONVERT", fields);
        return;
    }
    QStringList sets;
    QVariantList binds;
    // Names and values are appended in step, because the placeholders are filled by position. The
    // row number is added last, for the WHERE clause.
    for (const auto& [name, value] : fields) {
        sets << name + QStringLiteral(" = ?");
        binds << value;
    }
    db.exec("UPDATE QM_QCG_0001_EXCELCONVERT SET " + sets.join(", ") + " WHERE CONVERT_NO = ?", binds << first);
}

QString ExcelConvert_TitleCheck(const WorkbookSheet& sheet)
{
    QStringList bad;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        const QString t = sheet.cell(0, c).trimmed();
        // A title that reads as a number suggests that data stands in the first row, so it counts
        // as missing. The titles "No", "" and "24" give "2,3" in the message.
        bool isNumber = false;
        t.toDouble(&isNumber);
        if (t.isEmpty() || isNumber)
            bad << QString::number(c + 1);
    }
    // A sheet without rows may have no columns for the loop to visit, so column 1 is reported to
    // keep it from passing.
    if (sheet.rowCount() == 0)
        bad << QStringLiteral("1");
    if (bad.isEmpty())
        return QString();
    return bad.join(u',') + QStringLiteral("열에 타이틀명을 입력해주세요! \n") +
           QStringLiteral("엑셀파일의 첫행은 타이틀행으로 설정하신다음 다시 엑셀자료불러오기 하세요!");
}

QStringList ExcelConvert_LayoutCheck(const WorkbookSheet& sheet, ExcelMapping& m)
{
    QStringList differing;
    for (const ExcelField& f : ExcelConvert_Fields()) {
        if (f.field == u"일련번호")
            continue;
        const QString title = m.title(f.field);
        // A field without a remembered title was not chosen and has nothing to compare.
        if (title.trimmed().isEmpty())
            continue;
        const int n = m.column(f.field);
        // Titles are compared at their stored position, not searched for: a title stored with
        // column 4 must stand in cell (0, 3). Moving a column therefore counts as a change even if
        // its title is still in the sheet.
        if (sheet.cell(0, n - 1).trimmed() != title.trimmed())
            differing << title;
    }
    // A changed layout makes every remembered choice doubtful: all checked fields are chosen again.
    if (!differing.isEmpty())
        for (const ExcelField& f : ExcelConvert_Fields())
            if (f.field != u"일련번호")
                m.set(f.field, QString(), 0);
    // The titles were copied before the mapping was cleared, so the message can still name them.
    // The choice for 일련번호 survives the clearing.
    return differing;
}

QString ExcelConvert_LayoutMessage(const QStringList& differing)
{
    return differing.join(u',') + QStringLiteral("?") +
           QStringLiteral("엑셀파일형식이 변경되었습니다 원본셀기호를 다시 설정히세요");
}

QString ExcelConvert_SaveCheck(const ExcelMapping& m)
{
    // The import finds its rows by this code; without the column every sheet row would read as an
    // empty code.
    if (m.column(QStringLiteral("설계코드")) <= 0)
        return QStringLiteral("설계코드 컬럼이 선택되어 있지 않습니다");
    if (m.column(QStringLiteral("배합비")) <= 0)
        return QStringLiteral("배합비 컬럼이 선택되어 있지 않습니다");
    return QString();
}

QStringList ExcelConvert_TitleChoices(const WorkbookSheet& sheet)
{
    // The leading empty item makes an item's index equal to the mapping's column number, with 0
    // for none.
    QStringList items{QString()};
    for (int c = 0; c < sheet.columnCount(); ++c)
        items << sheet.cell(0, c).trimmed();
    return items;
}

namespace {

// The first stored row of the design number whose column holds the whole number.
QString storedElsewhere(qcdb::QcDatabase& db, const MixSaveContext& d, const QString& column, int number)
{
    // A placeholder can stand for a value but not for a column name, so column is joined into the
    // text. The search covers one design number within its department, site and product.
    const qcdb::RowSet r = db.select("SELECT SERKE_NO, SERKE_NO2 FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND "
                                     "SUBSITE_CD = ? AND PRODUCT_CD = ? AND SERKE_NO = ? AND " +
                                         column + " = ?",
                                     {d.dept, d.site, d.product, d.serkeNo, QString::number(number)});
    // A hit always contains " - ", so callers can take an empty result as "not stored".
    return r.isEmpty() ? QString() : r.text(0, "SERKE_NO") + QStringLiteral(" - ") + r.text(0, "SERKE_NO2");
}

void recomputeTotal(QcGridModel& t, int row, bool adInTotal)
{
    // The sum runs over the columns after SA up to, but not including, AD1 or TOTAL, so it depends
    // on the grid's column order. With adInTotal the columns from AD1 up to TOTAL are counted too.
    const int from = Grid_ColByName(t, QStringLiteral("SA")) + 1;
    const int to = Grid_ColByName(t, adInTotal ? QStringLiteral("TOTAL") : QStringLiteral("AD1"));
    double sum = 0;
    for (int c = from; c < to; ++c)
        sum += NamedTable::number(t.cellText(c, row));
    // The total is rounded to a whole number, 2345.6 becoming "2346", and a zero sum leaves the
    // cell blank.
    Grid_SetCellByCol(t, QStringLiteral("TOTAL"), row,
                      sum == 0 ? QString() : QString::asprintf("%4.0f", sum).trimmed());
}

} // namespace

ExcelImportResult ExcelConvert_Import(qcdb::QcDatabase& db, QcGridModel& t, const WorkbookSheet& sheet,
                                      const ExcelMapping& m, const MixSaveContext& d, bool adInTotal,
                                      const std::function<ImportAnswer(const QString&)>& ask)
{
    ExcelImportResult res;
    const int rows = sheet.rowCount();
    // The title row gets entries too, so that status and merged can be indexed directly by sheet
    // row.
    for (int i = 0; i < rows; ++i) {
        res.status << QString();
        res.merged << false;
    }
    auto cellOf = [&](int m_, const QString& field) {
        const int k = m.column(field);
        return k > 0 ? sheet.cell(m_, k - 1) : QString();
    };
    const int codeCol = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    const int noCol = Grid_ColByName(t, QStringLiteral("I_NO"));
    const bool serialAssigned = m.column(QStringLiteral("일련번호")) > 0;
    const QString origin = d.kind.left(2);
    // Only mapped columns are written, so an overwritten row keeps its other values. The serial
    // number is left out: an existing row keeps its own, and a new row gets it before this call.
    // The total comes last because it reads the quantities just written.
    auto fill = [&](int sheetRow, int q) {
        Grid_SetCellByCol(t, QStringLiteral("SERKE_CD"), q, cellOf(sheetRow, QStringLiteral("설계코드")));
        for (const ExcelField& f : ExcelConvert_Fields())
            if (f.field != u"일련번호" && f.field != u"설계코드" && m.column(f.field) > 0)
                Grid_SetCellByCol(t, f.tableColumn, q, cellOf(sheetRow, f.field));
        Grid_SetCellByCol(t, QStringLiteral("GUBUN"), q, origin);
        t.setChangedMark(q, true);
        recomputeTotal(t, q, adInTotal);
        res.merged[sheetRow] = true;
    };
    for (int r = 1; r < rows; ++r) {
        const QString codeText = cellOf(r, QStringLiteral("설계코드"));
        // Codes are compared as integers, so "007" and "7" are the same code.
        const int code = StrToIntSafe(codeText);
        bool found = false;
        bool next = false;
        // The search goes on after an overwrite, so a code held by two grid rows is asked about
        // twice. Rows appended earlier in this import are searched as well, so a code repeated in
        // the sheet meets its own first row.
        for (int q = t.fixedRows(); q < t.rowCount() && !next; ++q) {
            if (t.cellText(codeCol, q).trimmed().isEmpty() || StrToIntSafe(t.cellText(codeCol, q)) != code)
                continue;
            found = true;
            const QString serial = cellOf(r, QStringLiteral("일련번호")).trimmed();
            // A differing serial number refuses the row before any question is asked. A blank one
            // does not block the overwrite.
            if (serialAssigned && !serial.isEmpty() && StrToIntSafe(serial) != StrToIntSafe(t.cellText(noCol, q))) {
                res.status[r] = t.cellText(noCol, q) + QStringLiteral(" 일련번호로 등록되어 있음! 일련번호가 틀림");
                res.refused = true;
                break;
            }
            // Without an ask function the answer is No, so existing rows are never overwritten
            // unasked.
            const ImportAnswer a = ask ? ask(QStringLiteral("설계코드:") + codeText +
                                             QStringLiteral("가 이미등록되어있습니다\n\r덮어 쓸까요?"))
                                       : ImportAnswer::No;
            if (a == ImportAnswer::Cancel) {
                // Rows merged before the cancel stay in the grid, and their merged flags are
                // returned with it.
                res.cancelled = true;
                return res;
            }
            if (a == ImportAnswer::No)
                break;
            fill(r, q);
        }
        // A code found in the grid is finished here whether it was overwritten, declined or
        // refused; going on would append it a second time.
        if (found)
            continue;
        // The code is not in the grid but may be stored under the same design number with another
        // SERKE_NO2, and such a row is refused with that design's name.
        const QString elsewhere = storedElsewhere(db, d, QStringLiteral("SERKE_CD"), code);
        if (!elsewhere.isEmpty()) {
            res.status[r] = elsewhere + QStringLiteral("에 설계코드가 등록되어 있습니다");
            res.refused = true;
            continue;
        }
        // The serial number is checked before a row is taken, so that a refused row leaves no empty row behind.
        if (serialAssigned) {
            const QString serialStored =
                storedElsewhere(db, d, QStringLiteral("I_NO"), StrToIntSafe(cellOf(r, QStringLiteral("일련번호"))));
            if (!serialStored.isEmpty()) {
                res.status[r] = serialStored + QStringLiteral("에 일련번호 등록되어 있습니다");
                res.refused = true;
                continue;
            }
        }
        // The last row is reused only when the first body row has no code. With one title row and
        // a blank row 1, the first import fills row 1 and the next one appends row 2. A grid
        // without body rows gets a new one.
        int q = t.rowCount() - 1;
        if (q < t.fixedRows() || !t.cellText(codeCol, t.fixedRows()).trimmed().isEmpty()) {
            q = t.rowCount();
            t.setRowCount(q + 1);
        }
        // The 전송 and 삭제 columns are optional, and a negative index means the grid lacks them.
        const int sendCol = Grid_ColByName(t, QStringLiteral("전송"));
        if (sendCol >= 0)
            t.setReadOnly(sendCol, q, true);
        const int delCol = Grid_ColByName(t, QStringLiteral("삭제"));
        if (delCol >= 0)
            t.addCheckBox(delCol, q, false);
        // fill skips the serial number, so a new row has to receive it here.
        if (serialAssigned)
            Grid_SetCellByCol(t, QStringLiteral("I_NO"), q, cellOf(r, QStringLiteral("일련번호")));
        fill(r, q);
    }
    return res;
}

} // namespace mixdesign
