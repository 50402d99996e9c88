/*
 * Lays out the test grid of the mixer performance check, reads its readings for the calculation
 * and writes the results back. One table, readingCells, ties each saved reading to its named
 * column and row; the record layout, the save marks, the pasted fields and the captions are all
 * derived from it. layOutTestGrid has to run first, because the other grid functions find cells
 * through the names it sets. The density is not in this grid and is passed in by the caller.
 */
#include "plant/checks/core/MixerPerformanceGrids.h"

#include "framework/core/GridAccess.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "widgets/core/QcGridModel.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace mixerperformance {

namespace {

// A name ending in 1 belongs to the front sample, one ending in 2 to the rear. readingCaption
// relies on that ending.
const QStringList kSampleColumns = {u"질량1"_s, u"용적1"_s, u"질량2"_s, u"용적2"_s};
const QString kMortarRow = u"단위용적질량차"_s;
const QString kCoarseRow = u"단위굵은골재량의차"_s;
const int kCentre = int(Qt::AlignCenter);
const int kRight = int(Qt::AlignRight | Qt::AlignVCenter);
const int kLeft = int(Qt::AlignLeft | Qt::AlignVCenter);

// A symbol as the grid's markup writes it: its first letter large, the rest small.
QString symbol(const QString& s)
{
    return u"<span style=\"font-size:12pt\">"_s + s.left(1) + u"</span><span style=\"font-size:8pt\">"_s + s.mid(1) +
           u"</span>"_s;
}

QString centred(const QString& s)
{
    return u"<p align=\"center\">"_s + s + u"</p>"_s;
}

void setCell(QcGridModel& c, const QString& column, const QString& row, const QString& text)
{
    const QPoint p = plantItems::namedCell(c, column, row);
    if (p.x() >= 0)
        c.setCellText(p.x(), p.y(), text);
}

QString cell(const QcGridModel& c, const QString& column, const QString& row)
{
    // An unknown column or row reads as empty text, the same as a blank cell.
    const QPoint p = plantItems::namedCell(c, column, row);
    return p.x() < 0 ? QString() : c.cellText(p.x(), p.y());
}

QString massColumn(int n)
{
    // Sample 0 is the front and sample 1 the rear, matching the order of Inputs::samples.
    return n == 0 ? u"질량1"_s : u"질량2"_s;
}
QString volumeColumn(int n)
{
    return n == 0 ? u"용적1"_s : u"용적2"_s;
}

} // namespace

// The saved field and the row have different names: A is kept in row CA, C in row SM and B in row
// MS. The volume V stands in the volume column, the other three in the mass column. The order of
// the entries is also the order in which Enter visits the cells, so moving one changes the typing
// path.
const QList<ReadingCell>& readingCells()
{
    static const QList<ReadingCell> cells = {
        {u"V1"_s, u"용적1"_s, u"V"_s},  {u"A1"_s, u"질량1"_s, u"CA"_s}, {u"C1"_s, u"질량1"_s, u"SM"_s},
        {u"B1"_s, u"질량1"_s, u"MS"_s}, {u"V2"_s, u"용적2"_s, u"V"_s},  {u"A2"_s, u"질량2"_s, u"CA"_s},
        {u"C2"_s, u"질량2"_s, u"SM"_s}, {u"B2"_s, u"질량2"_s, u"MS"_s},
    };
    return cells;
}

QStringList readingFields()
{
    QStringList out;
    for (const ReadingCell& r : readingCells())
        out << r.field;
    return out;
}

// Turns the position into names first and looks for them among the readings. Computed cells,
// captions and positions outside the grid match nothing and give empty text.
QString readingCaption(const QcGridModel& c, int col, int row)
{
    const QString column = c.columnHeaders().value(col);
    const QString rowName = c.rowHeaders().value(row);
    for (const ReadingCell& r : readingCells()) {
        if (r.column != column || r.row != rowName)
            continue;
        // The item's caption without its markup and line breaks; the sample by the half of the mixer it came from.
        static const QRegularExpression tag(u"<[^>]*>"_s);
        // Column 1 holds the item's label. For row V in 용적1 the line break becomes a space and the
        // result is "공기량 시험에 사용한 용기의 용적(V) 앞부분 시료".
        QString item = c.cellText(1, row);
        item.remove(tag);
        const bool front = column.endsWith(u'1');
        return item.simplified() + (front ? u" 앞부분 시료"_s : u" 뒷부분 시료"_s);
    }
    return QString();
}

// Readings come first, each held to its own row, then the two result texts, the computed columns
// and the standards.
GridLayout itemLayout()
{
    GridLayout c{u"c_gr"_s, GridKind::Rows, kTable};
    const QList<ReadingCell>& readings = readingCells();
    for (int i = 0; i < readings.size(); ++i) {
        FieldLayout reading = plantItems::numberField(readings[i].column, readings[i].row);
        reading.savedColumn = readings[i].field;
        // Each reading points to the next one in the table: V1, A1, C1, B1, then V2 to B2. The
        // last has no successor and returns to the date in the header.
        if (i + 1 < readings.size()) {
            reading.enterNext = u"c_gr:"_s + readings[i + 1].column;
            reading.enterNextRow = readings[i + 1].row;
        } else {
            reading.enterNext = u"a_gr:INSPT_DT"_s;
        }
        c.fields << reading;
    }
    // Every other sample cell is the calculation's; the result texts stand left across the four sample columns.
    for (const QString& r : {kMortarRow, kCoarseRow}) {
        FieldLayout f = plantItems::computedField(u"질량1"_s, r);
        f.align = kLeft;
        c.fields << f;
    }
    // No row is named here, unlike for the readings and the result texts above, so these fields
    // stand for the whole column.
    for (const QString& col : kSampleColumns)
        c.fields << plantItems::computedField(col);
    // Saved although it cannot be edited. The column holds two different fields, told apart by the
    // hints that layOutTestGrid puts on the two cells.
    FieldLayout standard = recordLayout::columnField(u"품질기준"_s, FieldStore::Saved, kCentre);
    standard.readOnly = true;
    c.fields << standard;
    c.numbersChecked = true;
    c.enterMoves = GridEnterMove::Down;
    c.richText = true;
    // A sheet of the record's own cells, laid out by the form; the standards are the layout's texts, never read.
    RowsPart own;
    own.namedCells = true;
    own.laidOutByForm = true;
    c.rowsPart = own;
    return c;
}

// The order of the steps matters: names are set before any lookup by name, and all value cells are
// locked before the readings are opened again.
void layOutTestGrid(QcGridModel& c)
{
    c.beginUpdate();
    c.setColCount(10);
    c.setRowCount(12);
    c.setFixedRows(2);
    c.setFixedCols(5);
    c.setColumnHeaders({QString(), u"시험항목"_s, u"기호"_s, u"계산식"_s, u"단위"_s, u"품질기준"_s, u"질량1"_s,
                        u"용적1"_s, u"질량2"_s, u"용적2"_s});
    // The two caption rows have empty names; the other ten names are the keys used by
    // readingCells, inputsOf and showResult.
    c.setRowHeaders({QString(), QString(), u"V"_s, u"CA"_s, u"VA"_s, u"SM"_s, u"MS"_s, u"MGML"_s, u"BM"_s, u"G"_s,
                     kMortarRow, kCoarseRow});
    const int widths[] = {0, 210, 30, 115, 40, 100, 105, 105, 105, 105};
    for (int i = 0; i < 10; ++i)
        c.setColWidth(i, widths[i]);
    c.setRowHeight(0, 100);

    // Captions.
    c.setCellText(1, 0, u"\r\r\r시 험 항 목"_s);
    c.mergeCells(1, 0, 2, 2);
    const QPair<int, QString> spanning[] = {
        {3, u"\r\r\r계 산 식"_s}, {4, u"\r\r\r단 위"_s}, {5, u"\r\r\r품 질 기 준"_s}};
    for (const auto& [col, text] : spanning) {
        c.setCellText(col, 0, text);
        c.mergeCells(col, 0, 1, 2);
    }
    c.setCellText(6, 0,
                  u"믹서 내의 콘크리트의 앞부분\r\r동심원의 바깥쪽 또는 믹서에서\r\r배출되는 콘크리트 흐름의 처음\r\r"
                  u"부분에서 채취한 시료의 시험값"_s);
    // The front sample's caption spans its mass and volume columns, 6 and 7; the rear sample's
    // spans 8 and 9.
    c.mergeCells(6, 0, 2, 1);
    c.setCellText(8, 0,
                  u"믹서 내의 콘크리트의 뒷부분\r\r동심원의 바깥쪽 또는 믹서에서\r\r배출되는 콘크리트 흐름의 마지막\r\r"
                  u"부분에서 채취한 시료의 시험값"_s);
    c.mergeCells(8, 0, 2, 1);
    const QString row1[] = {u"질량(㎏)"_s, u"용적(L)"_s, u"질량(㎏)"_s, u"용적(L)"_s};
    for (int i = 0; i < 4; ++i)
        c.setCellText(6 + i, 1, row1[i]);
    for (int col = 1; col < 10; ++col)
        for (int row = 0; row < 2; ++row)
            c.setAlignment(col, row, kCentre);
    // These two long captions are set back to the left after the loop has centred both caption
    // rows, so the lines cannot be moved above it.
    c.setAlignment(6, 0, kLeft);
    c.setAlignment(8, 0, kLeft);

    // Data rows: 시험항목, 계산식, 단위.
    const struct
    {
        QString row, label, formula, unit;
    } rows[] = {
        {u"V"_s, u"공기량 시험에 사용한\r용기의 용적(V)"_s, QString(), u"\rL"_s},
        {u"CA"_s, u"콘크리트의 공기량(Ca)"_s, QString(), u"%"_s},
        {u"VA"_s, u"<p>공기의 용적 (VxCa/100), "_s + symbol(u"VA"_s) + u"</p>"_s, u"VxCa/100"_s, u"L"_s},
        {u"SM"_s, u"5.a)의 구한 콘크리트\r질량(m)과 공기를 포함하지 않은 용적"_s, u"용적=V-VA"_s, u"\r㎏,L"_s},
        {u"MS"_s,
         u"<p>체에 걸린 골재 <span style=\"font-size:12pt\"> </span><br>표건포화상태의질량("_s + symbol(u"ms"_s) +
             u")과용적</p>"_s,
         centred(u"용적="_s + symbol(u"ms"_s) + u"/B"_s), u"\r㎏,L"_s},
        {u"MGML"_s, u"모르타르의 질량과 용적(MgMl)"_s, centred(u"m-"_s + symbol(u"ms"_s)), u"㎏,L"_s},
        {u"BM"_s, u"모르타르의 단위 용적 질량(M)"_s, u"Mg/Ml x1000"_s, u"㎏/㎥"_s},
        {u"G"_s, u"단위 굵은 골재량(G)"_s, QString(), u"㎏/㎥"_s},
        {kMortarRow, u"콘크리트 중의 모르타르 \r단위 용적 질량 차"_s, u"(M1-M2)     \r-------x 100\r(M1+M2)     "_s,
         u"\r%"_s},
        {kCoarseRow, u"콘크리트 중의 \r단위 굵은 골재량의 차"_s, u"(G1-G2)     \r-------x 100\r(G1+G2)     "_s,
         u"\r%"_s},
    };
    for (const auto& r : rows) {
        // The row is found by name, so the entries of the table above need not follow the order of
        // the grid's rows.
        const int row = Grid_RowByName(c, r.row);
        c.setCellText(1, row, r.label);
        c.setCellText(3, row, r.formula);
        c.setCellText(4, row, r.unit);
        c.setAlignment(1, row, kLeft);
        for (int col = 2; col <= 4; ++col)
            c.setAlignment(col, row, kCentre);
        for (int col = 5; col < 10; ++col) {
            c.setAlignment(col, row, col == 5 ? kCentre : kRight);
            // Locks columns 5 to 9 in each data row. The readings are unlocked further down; what
            // is left locked is the computed values and the standards.
            c.setReadOnly(col, row, true);
        }
    }
    for (const QString& r : {u"V"_s, u"SM"_s, u"MS"_s, kMortarRow, kCoarseRow})
        c.setRowHeight(Grid_RowByName(c, r), 40);
    for (const QString& r : {kMortarRow, kCoarseRow}) {
        const int row = Grid_RowByName(c, r);
        // The four sample columns become one cell, addressed through its first column, 질량1. That
        // is where showResult writes the result text.
        c.mergeCells(6, row, 4, 1);
        c.setAlignment(6, row, kLeft);
    }

    // The readings and the standards are what the record keeps.
    for (const ReadingCell& r : readingCells()) {
        const QPoint p = plantItems::namedCell(c, r.column, r.row);
        // Undoes the general lock for this cell alone, then gives it the save tag and the field
        // name by which it is stored.
        c.setReadOnly(p.x(), p.y(), false);
        c.setCellTag(p.x(), p.y(), 100);
        c.setCellHint(p.x(), p.y(), r.field);
    }
    // These cells get the save tag but stay read-only, so the record keeps the standard text that
    // was set by the layout.
    const QPair<QString, QString> standards[] = {{kMortarRow, u"INSPTITEM_ST1"_s}, {kCoarseRow, u"INSPTITEM_ST2"_s}};
    for (const auto& [row, field] : standards) {
        const QPoint p = plantItems::namedCell(c, u"품질기준"_s, row);
        c.setCellText(p.x(), p.y(), row == kMortarRow ? kStandard1 : kStandard2);
        c.setCellTag(p.x(), p.y(), 100);
        c.setCellHint(p.x(), p.y(), field);
    }
    c.endUpdate();
}

// Takes V from the sample's volume column and the other three readings from its mass column. The
// texts go on unconverted, since calc tells blanks and bad numbers apart.
Inputs inputsOf(const QcGridModel& c, const QString& density, const QString& option239, const QString& option154)
{
    Inputs in;
    for (int n = 0; n < 2; ++n) {
        in.samples[n].V = cell(c, volumeColumn(n), u"V"_s);
        in.samples[n].Ca = cell(c, massColumn(n), u"CA"_s);
        in.samples[n].m = cell(c, massColumn(n), u"SM"_s);
        in.samples[n].ms = cell(c, massColumn(n), u"MS"_s);
    }
    in.density = density;
    in.option239 = option239;
    in.option154 = option154;
    return in;
}

// Empty texts are written too, so a result without figures clears the old ones. Rows SM and MS are
// shared: the mass column holds the typed reading and is left alone, while the volume column
// receives the computed value. With V 7 and 4.5 % air, 6.685 goes into 용적1 of row SM.
void showResult(QcGridModel& c, const Result& r)
{
    c.beginUpdate();
    for (int n = 0; n < 2; ++n) {
        const SampleResult& s = r.samples[n];
        setCell(c, volumeColumn(n), u"VA"_s, s.VA);
        setCell(c, volumeColumn(n), u"SM"_s, s.airFree);
        setCell(c, volumeColumn(n), u"MS"_s, s.Vs);
        setCell(c, massColumn(n), u"MGML"_s, s.Mg);
        setCell(c, volumeColumn(n), u"MGML"_s, s.Ml);
        setCell(c, massColumn(n), u"BM"_s, s.M);
        setCell(c, massColumn(n), u"G"_s, s.G);
    }
    setCell(c, u"질량1"_s, kMortarRow, r.text1);
    setCell(c, u"질량1"_s, kCoarseRow, r.text2);
    c.endUpdate();
}

// Starts below the caption rows and blanks readings, computed values and result texts alike.
// Labels, formulas, units and standards lie outside the sample columns and stay.
void clearSamples(QcGridModel& c)
{
    c.beginUpdate();
    for (int row = c.fixedRows(); row < c.rowCount(); ++row)
        for (const QString& col : kSampleColumns) {
            const int x = Grid_ColByName(c, col);
            if (x >= 0)
                c.setCellText(x, row, QString());
        }
    c.endUpdate();
}

} // namespace mixerperformance
