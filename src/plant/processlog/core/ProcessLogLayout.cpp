/*
 * Describes the four grids of the process log twice over: as field layouts, which say what each
 * cell stores and how it may be edited, and as drawing functions, which put captions, merges,
 * heights and read-only marks on a grid model. The item grid rests on one cell table, from which
 * its stored names, its layout, its clearing and the cell names for messages are taken. Five typed
 * cells of the day grids have their home in hidden header cells; carryIntoHeader and
 * writeBackCarried move them there and back through one shared table. Rows, columns and merges are
 * given by number, so the tables and the drawing code must change together.
 */
#include "plant/processlog/core/ProcessLogLayout.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/CellValue.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>
#include <QRect>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace processLog {

namespace {

// Each name here becomes both a stored header field and a zero-width column of a_gr after the
// visible ones. The five fields that keep typed cells of J_GR and k_gr are among them, so taking
// one out loses the place its value is kept in.
const QStringList kHiddenHeader = {
    u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s,   u"IN_CD"_s,         u"MER_CD"_s,    u"MER_NM"_s,   u"V_DIV"_s,
    u"SPMEMO"_s,   u"IPDO_CYCLE"_s, u"JEAROW_CYCLE"_s, u"SOLID_C_CYCLE"_s, u"SOLID_C_M"_s, u"SOLID_C_A"_s};

// One cell of c_gr: its name, place and whether it is a caption of a sub-header row.
struct ItemCell
{
    const char* name;
    int col, row;
    // Null marks a stored item; a text marks a fixed caption, which is left out of storing and
    // clearing.
    const char* caption = nullptr;
};

// The tagged cells of c_gr, row by row as the log reads them.
const QList<ItemCell>& itemCells()
{
    // Built once and shared. A name is the stored field's name as well as the key of the Enter
    // jumps, so renaming one here means renaming it in itemEnterJumps too.
    static const QList<ItemCell> cells = [] {
        QList<ItemCell> c = {{"ST_LD_CYCLE", 3, 1},
                             {"ST_LD_ST", 4, 1},
                             {"ST_LD_MEMO", 5, 1},
                             {"시간", 5, 2, "시간"},
                             {"규격", 6, 2, "규 격"},
                             {"혼합량", 7, 2, "혼합량(㎥)"},
                             {"혼합시간", 8, 2, "혼합시간(초)"},
                             {"판정", 9, 2, "확인"},
                             {"MIX1_CYCLE", 3, 3}};
        static const char* const mix[4][6] = {
            {"MIX1_ST", "MIX1_TIME", "MIX1_SD", "MIX1_M3", "MIX1_MIXTIME", "MIX1_DEC"},
            {"MIX2_ST", "MIX2_TIME", "MIX2_SD", "MIX2_M3", "MIX2_MIXTIME", "MIX2_DEC"},
            {"MIX3_ST", "MIX3_TIME", "MIX3_SD", "MIX3_M3", "MIX3_MIXTIME", "MIX3_DEC"},
            {"MIX4_ST", "MIX4_TIME", "MIX4_SD", "MIX4_M3", "MIX4_MIXTIME", "MIX4_DEC"}};
        // Mixer n fills row 3 + n and its six values fill columns 4 to 9: MIX3_M3 has n = 2 and k
        // = 3, so it stands in column 7, row 5, under the caption 혼합량.
        for (int n = 0; n < 4; ++n)
            for (int k = 0; k < 6; ++k)
                c.append({mix[n][k], 4 + k, 3 + n});
        c += QList<ItemCell>{{"MIX_AB1_CYCLE", 3, 7},    {"MIX_AB1_MEMO", 5, 7},
                             {"CARRYT_CYCLE", 3, 9},     {"CARRYT_ST", 4, 9},
                             {"CARRYT_MEMO", 5, 9},      {"CON_TEMPER_CYCLE", 3, 10},
                             {"CON_TEMPER_ST", 4, 10},   {"CON_TEMPER_MEMO", 5, 10},
                             {"UNITW1_CYCLE", 3, 11},    {"UNITW1_ST", 4, 11},
                             {"UNITW1_MEMO", 5, 11},     {"1회중간", 6, 12, "1회"},
                             {"2회중간", 7, 12, "2회"},  {"판정중간", 8, 12, "판정"},
                             {"CARRY_ONDO_ST", 4, 13},   {"CARRY_ONDO1", 6, 13},
                             {"CARRY_ONDO2", 7, 13},     {"CARRY_ONDO_DECISION", 8, 13},
                             {"CARRY_VOLUME_ST", 4, 14}, {"CARRY_VOLUME1", 6, 14},
                             {"CARRY_VOLUME2", 7, 14},   {"CARRY_VOLUME_DECISION", 8, 14},
                             {"1회", 6, 15, "1회"},      {"2회", 7, 15, "2회"},
                             {"판정2", 8, 15, "판정"},   {"DISKS1_CYCLE", 3, 16},
                             {"DISKS1_1", 6, 16},        {"DISKS1_2", 7, 16},
                             {"DISKS1_DEC", 8, 16},      {"DISKS2_1", 6, 17},
                             {"DISKS2_2", 7, 17},        {"DISKS2_DEC", 8, 17},
                             {"CERT_NB_ST", 4, 18},      {"CERT_NB_1", 6, 18},
                             {"CERT_NB_2", 7, 18},       {"CERT_NB_DESC", 8, 18},
                             {"M_DT_ST", 4, 19},         {"M_DT_1", 6, 19},
                             {"M_DT_2", 7, 19},          {"M_DT_DEC", 8, 19},
                             {"M_ER_ST", 4, 20},         {"M_ER_1", 6, 20},
                             {"M_ER_2", 7, 20},          {"M_ER_DEC", 8, 20},
                             {"CERT_1", 6, 21},          {"CERT_2", 7, 21},
                             {"CERT_DEC", 8, 21},        {"DISDV_1", 6, 22},
                             {"DISDV_2", 7, 22},         {"DISDV_DEC", 8, 22},
                             {"UB1_ST", 4, 23},          {"UB1_1", 6, 23},
                             {"UB1_2", 7, 23},           {"UB1_DEC", 8, 23},
                             {"UB2_ST", 4, 24},          {"UB2_1", 6, 24},
                             {"UB2_2", 7, 24},           {"UB2_DEC", 8, 24}};
        return c;
    }();
    return cells;
}

// The fixed texts of c_gr (not tagged, never stored): {col, row, text}; a leading break sets a caption lower in its
// merged block.
struct FixedText
{
    int col, row;
    const char* text;
};
// A text of a merged block stands in the block's first cell. The texts of column 2 do a second
// job: itemCellName builds the names used for cells from them, so a new wording here changes those
// names as well.
const FixedText kItemTexts[] = {
    {1, 1, "재료계량"},
    {2, 1, "정하중검사"},
    {1, 2, "\n혼합"},
    {2, 3, "\n혼합량\n\n혼합시간"},
    {2, 7, "\n혼합성능"},
    {4, 7, "콘크리트중 모르타르와\n단위용적질량차\n0.8%이하"},
    {4, 8, "콘크리트중\n굵은골재량차 5%이하"},
    {1, 9, "\n운반"},
    {2, 9, "운반시간"},
    {2, 10, "콘크리트온도"},
    {2, 11, "단위용적중량"},
    {1, 12, "\n운반"},
    {2, 13, "콘크리트온도"},
    {2, 14, "단위용적질량"},
    {1, 16, "\n납품서\n\n표시\n\n사항"},
    {2, 16, "표준표시도표"},
    {4, 16, "10mm 이상"},
    {2, 17, "표준명및\n표준번호"},
    {4, 17, "레디믹스트콘크리트\nKS F 4009"},
    {2, 18, "인증번호"},
    {2, 19, "제조년월일"},
    {2, 20, "제조자명"},
    {2, 21, "인증기관"},
    {2, 22, "납품서표시사항"},
    {4, 22, "KS F 4009 11항 표6"},
    {2, 23, "사용결합재 및\n\n치환율"},
};

// Merged blocks of c_gr: {col, row, cols, rows}.
const int kItemMerges[][4] = {
    {5, 0, 5, 1},  {5, 1, 5, 1},  {1, 2, 1, 7},  {2, 2, 3, 1},  {2, 3, 1, 4},  {3, 3, 1, 4},
    {2, 7, 1, 2},  {3, 7, 1, 2},  {5, 7, 5, 2},  {1, 9, 1, 3},  {5, 9, 5, 1},  {5, 10, 5, 1},
    {5, 11, 5, 1}, {1, 12, 1, 3}, {1, 16, 1, 9}, {3, 16, 1, 9}, {2, 23, 1, 2},
};

// kDayColumns, kDayCaptions and kDayWidths run in parallel, 19 entries each, and are read by the
// same index. The names must be unique because cells are looked up by them, while the captions
// repeat (일자, 시간, 표면수). The four date columns at indexes 5, 8, 13 and 16 have width 0.
const QStringList kDayColumns = {u""_s,
                                 u"관리주기"_s,
                                 u"작업일자"_s,
                                 u"잔골재"_s,
                                 u"잔골재구분"_s,
                                 u"남은율작업일자"_s,
                                 u"남은율작업시간"_s,
                                 u"남은율"_s,
                                 u"잔골재표면수작업일자"_s,
                                 u"잔골재표면수작업시간"_s,
                                 u"잔골재표면수"_s,
                                 u"굵은골재"_s,
                                 u"굵은골재구분"_s,
                                 u"통과율작업일자"_s,
                                 u"통과율작업시간"_s,
                                 u"통과율"_s,
                                 u"굵은골재표면수작업일자"_s,
                                 u"굵은골재표면수작업시간"_s,
                                 u"굵은골재표면수"_s};
const QStringList kDayCaptions = {
    u""_s,     u"관리주기"_s, u"작업일자"_s, u""_s, u""_s, u"일자"_s, u"시간"_s, u"5mm체남은율"_s,
    u"일자"_s, u"시간"_s,     u"표면수"_s,   u""_s, u""_s, u"일자"_s, u"시간"_s, u"5mm체통과율"_s,
    u"일자"_s, u"시간"_s,     u"표면수"_s};
const QList<int> kDayWidths = {0, 100, 100, 37, 30, 0, 40, 80, 0, 40, 50, 37, 30, 0, 40, 80, 0, 40, 50};
// Row 0 is the caption row. Rows 1 to 8 are four aggregates with a morning and an afternoon row
// each, rows 9 and 10 the solids ratio, so an odd row is a morning and an even one an afternoon.
const QStringList kDayRows = {u""_s,          u"골재1오전"_s,    u"골재1오후"_s,   u"골재2오전"_s,
                              u"골재2오후"_s, u"골재3오전"_s,    u"골재3오후"_s,   u"골재4오전"_s,
                              u"골재4오후"_s, u"고형분율오전"_s, u"고형분율오후"_s};
const QString kSolidsAm = u"고형분율오전"_s;
const QString kSolidsPm = u"고형분율오후"_s;

FieldLayout column(const QString& name, FieldStore store, const QString& onlyRow = QString())
{
    // onlyRow ties the field to the row of that name, which lets one column hold several fields:
    // 관리주기 keeps IPDO_CYCLE, but SOLID_C_CYCLE on the two solids rows.
    FieldLayout f = recordLayout::columnField(name, store);
    f.onlyRow = onlyRow;
    return f;
}

FieldLayout fixedColumn(const QString& name, const QString& onlyRow = QString())
{
    // A label: shown but not stored, and fixed against typing.
    FieldLayout f = column(name, FieldStore::Shown, onlyRow);
    f.fixed = true;
    return f;
}

// A typed cell of J_GR or k_gr kept in the header's hidden cell of that name: held to that column's length.
FieldLayout carried(FieldLayout f, const QString& headerField)
{
    // carriedCellName later uses savedColumn as the key into carriedNames, so a newly carried
    // field needs an entry there or it has no name in a message.
    f.savedTable = kTable;
    f.savedColumn = headerField;
    return f;
}

// What the cycles and solids ratios are called in a message, by the header field they are kept in.
const QHash<QString, QString>& carriedNames()
{
    static const QHash<QString, QString> names = {{u"IPDO_CYCLE"_s, u"입도및표면수 관리주기"_s},
                                                  {u"SOLID_C_CYCLE"_s, u"고형분율 관리주기"_s},
                                                  {u"SOLID_C_M"_s, u"고형분율 오전"_s},
                                                  {u"SOLID_C_A"_s, u"고형분율 오후"_s},
                                                  {u"JEAROW_CYCLE"_s, u"동하중검사 관리주기"_s}};
    return names;
}

// The caption rows inside c_gr and the item rows under each (their columns' captions are these rows' texts).
struct CaptionRows
{
    int row, first, last;
};
// Both ends of a range count. Rows 1 and 7 to 11 lie in no range, so their cells take their
// caption from row 0.
const CaptionRows kItemCaptionRows[] = {{2, 3, 6}, {12, 13, 14}, {15, 16, 24}};

} // namespace

QStringList headerStoredFields()
{
    // 관리자 is missing on purpose: it is a shown cell, and what is stored of the manager is MER_CD
    // and MER_NM from the hidden columns.
    return QStringList{u"INSPT_DT"_s, u"LOTNO"_s, u"LOTSIZE"_s} + kHiddenHeader;
}

QStringList itemStoredFields()
{
    QStringList out;
    for (const ItemCell& c : itemCells())
        if (!c.caption)
            out << QString::fromUtf8(c.name);
    return out;
}

QStringList itemCaptionFields()
{
    QStringList out;
    for (const ItemCell& c : itemCells())
        if (c.caption)
            out << QString::fromUtf8(c.name);
    return out;
}

// One row of visible cells in columns 1 to 8, followed by the hidden fields from column 9 on. The
// column numbers of the hidden ones come from their order in kHiddenHeader, so they should be
// reached by name.
GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"a_gr"_s;
    g.kind = GridKind::Header;
    g.table = kTable;
    g.rows = 1;
    g.colWidths = {0, 80, 120, 100, 120, 80, 120, 80, 150};
    FieldLayout date = recordLayout::headerField(u"INSPT_DT"_s, 2, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout manager = recordLayout::headerField(u"관리자"_s, 8, 0, u"관리자"_s, FieldStore::Shown);
    manager.editor = FieldEditor::Lookup;
    manager.lookup.kind = u"staff"_s;
    // One choice from the staff lookup fills three cells: the visible 관리자 and the hidden code and
    // name. The last two are the stored ones, so without them the choice would not be in the
    // record.
    manager.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"MER_NM"_s, u"name"_s}};
    g.fields = {date, recordLayout::headerField(u"LOTNO"_s, 4, 0, u"로트번호"_s),
                recordLayout::headerField(u"LOTSIZE"_s, 6, 0, u"로트크기"_s), manager};
    int col = 9;
    for (const QString& name : kHiddenHeader) {
        FieldLayout f = recordLayout::headerField(name, col++, 0);
        f.hidden = true;
        g.fields << f;
    }
    // Every hidden column needs a width entry of its own: the 13 hidden names take columns 9 to
    // 21, so the list grows from 9 to 22 entries.
    while (g.colWidths.size() < col)
        g.colWidths << 0;
    return g;
}

// Turns the cell table into fields, with caption cells made fixed and not stored. The 25 rows are
// the caption row and item rows 1 to 24, the last one used by UB2; a further item row needs a
// higher count here.
GridLayout itemLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Header;
    g.table = kTable;
    g.rows = 25;
    g.colWidths = {0, 80, 160, 100, 160, 64, 120, 120, 64, 64};
    g.enterMoves = GridEnterMove::Right;
    g.spaceOpensLookup = false;
    const QList<QPair<QString, QString>> jumps = itemEnterJumps();
    for (const ItemCell& c : itemCells()) {
        FieldLayout f;
        f.name = QString::fromUtf8(c.name);
        f.col = c.col;
        f.row = c.row;
        if (c.caption) {
            f.store = FieldStore::Shown;
            f.fixed = true;
            f.text = QString::fromUtf8(c.caption);
            f.align = Qt::AlignCenter;
        }
        // A jump whose start is not the name of a cell has no effect and gives no message.
        for (const auto& [from, to] : jumps)
            if (from == f.name)
                f.enterNext = to;
        g.fields << f;
    }
    return g;
}

GridLayout dayTestLayout()
{
    GridLayout g;
    g.grid = u"J_GR"_s;
    g.kind = GridKind::Rows;
    g.otherCells = FieldColour::Computed;
    g.spaceOpensLookup = false;
    // Typed: the two cycle cells and the morning and afternoon solids ratios, each kept in its header cell; Enter
    // from the afternoon row goes back to the grading cycle at the top.
    g.fields << carried(column(u"관리주기"_s, FieldStore::Shown), u"IPDO_CYCLE"_s)
             << carried(column(u"관리주기"_s, FieldStore::Shown, kSolidsAm), u"SOLID_C_CYCLE"_s);
    // The afternoon row has its own field for the same header cell because its Enter target
    // differs from the morning's.
    FieldLayout pmCycle = carried(column(u"관리주기"_s, FieldStore::Shown, kSolidsPm), u"SOLID_C_CYCLE"_s);
    pmCycle.enterNext = u"관리주기"_s;
    g.fields << pmCycle << carried(column(u"통과율작업시간"_s, FieldStore::Shown, kSolidsAm), u"SOLID_C_M"_s);
    FieldLayout pm = carried(column(u"통과율작업시간"_s, FieldStore::Shown, kSolidsPm), u"SOLID_C_A"_s);
    pm.enterNext = u"관리주기"_s;
    g.fields << pm;
    // Labels: the aggregate marks, and the solids caption with the cells its block and the solids values cover.
    g.fields << fixedColumn(u"잔골재"_s) << fixedColumn(u"굵은골재"_s);
    // These are the cells under the merged blocks that layOutDayTests draws on the solids rows:
    // the caption covers 잔골재표면수 and 굵은골재, the ratio runs from 통과율작업시간 to the last column. Change
    // the merges and this list together.
    for (const QString& row : {kSolidsAm, kSolidsPm})
        for (const QString& c :
             {u"잔골재표면수"_s, u"굵은골재"_s, u"통과율"_s, u"굵은골재표면수작업시간"_s, u"굵은골재표면수"_s})
            g.fields << fixedColumn(c, row);
    // Everything else is filled from the day's tests: grey, never typed.
    for (const QString& c : kDayColumns.mid(2))
        if (c != u"잔골재" && c != u"굵은골재")
            g.fields << column(c, FieldStore::Computed);
    return g;
}

GridLayout weighSumLayout()
{
    GridLayout g;
    g.grid = u"k_gr"_s;
    g.kind = GridKind::Header;
    g.rows = 12;
    g.colWidths = {0, 100, 100, 30, 50, 50, 50, 50, 50, 30, 50, 50, 50, 50, 50};
    g.otherCells = FieldColour::Computed;
    g.spaceOpensLookup = false;
    FieldLayout cycle =
        carried(recordLayout::headerField(u"관리주기"_s, 1, 1, QString(), FieldStore::Shown), u"JEAROW_CYCLE"_s);
    FieldLayout date = recordLayout::headerField(u"작업일자"_s, 2, 1, QString(), FieldStore::Computed);
    g.fields << cycle << date;
    // The twenty slots stand in two blocks of ten rows, with five rounds side by side in columns 4
    // to 8 and 10 to 14. Block 0, r = 2, n = 3 gives 3회C2 in column 6, row 2; block 1 with the
    // same r and n gives 3회S3 in column 12.
    const QStringList slotNames = weighSlots();
    for (int block = 0; block < 2; ++block)
        for (int r = 1; r <= 10; ++r)
            for (int n = 1; n <= 5; ++n)
                g.fields << recordLayout::headerField(QString::number(n) + u'회' + slotNames[block * 10 + r - 1],
                                                      (block == 0 ? 3 : 9) + n, r, QString(), FieldStore::Computed);
    // The verdicts sit in row 11 below the right block, one under each round's column.
    for (int n = 1; n <= 5; ++n)
        g.fields << recordLayout::headerField(QString::number(n) + u"회판정"_s, 9 + n, 11, QString(),
                                              FieldStore::Computed);
    return g;
}

RecordLayout logLayout()
{
    RecordLayout l;
    l.grids = {headerLayout(), itemLayout(), dayTestLayout(), weighSumLayout()};
    l.listFields = listFields();
    return l;
}

void layOutHeader(QcGridModel& a_gr)
{
    recordLayout::layOutHeader(headerLayout(), a_gr);
}

// Puts the fixed texts, merges, heights and read-only marks over the plain field layout. It gives
// both sets of transport rows a height, so applyMeasureMode has to run afterwards to hide the set
// that is not in use.
void layOutItems(QcGridModel& g)
{
    recordLayout::layOutHeader(itemLayout(), g);
    g.beginUpdate();
    g.setFixedRows(1);
    // The fixed columns are the empty first one, 공정명 and 관리항목, which hold only texts.
    g.setFixedCols(3);
    const char* const captions[] = {"", "공정명", "관리항목", "관리주기", "관리기준", "측정값"};
    for (int c = 0; c < 6; ++c)
        g.setCellText(c, 0, QString::fromUtf8(captions[c]));
    for (const FixedText& t : kItemTexts)
        g.setCellText(t.col, t.row, QString::fromUtf8(t.text));
    for (const auto& m : kItemMerges)
        g.mergeCells(m[0], m[1], m[2], m[3]);
    for (int r = 1; r < g.rowCount(); ++r)
        g.setRowHeight(r, 21);
    // Rows whose texts need several lines. This has to follow the loop above, which would set them
    // back to 21.
    g.setRowHeight(7, 45);
    g.setRowHeight(8, 35);
    g.setRowHeight(17, 40);
    g.setRowHeight(23, 50);
    g.setRowHeight(24, 50);
    // Read-only besides the fixed parts: the sub-header rows, the empty columns of the rows below the transport
    // captions, the cycle column of the measured transport rows and the fixed standards with the certification body.
    auto readOnly = [&g](int c, int r) { g.setReadOnly(c, r, true); };
    for (int r : {2, 12, 15})
        for (int c = 3; c < g.colCount(); ++c)
            readOnly(c, r);
    // From row 13 down no item stands in columns 5 and 9, so nothing typed there could be stored.
    for (int r = 13; r < g.rowCount(); ++r) {
        readOnly(5, r);
        readOnly(9, r);
    }
    readOnly(3, 13);
    readOnly(3, 14);
    for (int r : {7, 8, 16, 17, 21, 22})
        readOnly(4, r);
    g.endUpdate();
}

// Rebuilds J_GR from nothing, so it can be called again on a grid in use, but typed and filled
// values are lost. The carried cells come back with writeBackCarried, the rest only when the day's
// tests are filled in again.
void layOutDayTests(QcGridModel& g)
{
    g.beginUpdate();
    g.clear();
    g.clearMerges();
    g.setColCount(int(kDayColumns.size()));
    g.setRowCount(int(kDayRows.size()));
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(kDayColumns);
    g.setRowHeaders(kDayRows);
    for (int c = 0; c < g.colCount(); ++c) {
        g.setColWidth(c, kDayWidths[c]);
        g.setCellText(c, 0, kDayCaptions[c]);
    }
    g.setRowHeight(0, 40);
    for (int r = 1; r < g.rowCount(); ++r)
        g.setRowHeight(r, 20);
    // The lookups need the names set by setColumnHeaders above. These names are separate from the
    // caption texts in row 0, which are not unique.
    const int cycle = Grid_ColByName(g, u"관리주기"_s), date = Grid_ColByName(g, u"작업일자"_s);
    const int fine = Grid_ColByName(g, u"잔골재"_s), coarse = Grid_ColByName(g, u"굵은골재"_s);
    const int fineHalf = Grid_ColByName(g, u"잔골재구분"_s), coarseHalf = Grid_ColByName(g, u"굵은골재구분"_s);
    const int fineMoist = Grid_ColByName(g, u"잔골재표면수"_s), solids = Grid_ColByName(g, u"통과율작업시간"_s);
    const QStringList fineMarks = {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s};
    const QStringList coarseMarks = {u"25G"_s, u"40G"_s, u"20G"_s, u"13G"_s};
    for (int k = 0; k < 4; ++k) {
        // Aggregate k has its morning in row 1 + 2k and its afternoon right below: k = 2 gives
        // rows 5 and 6. Its mark is merged over both.
        const int am = 1 + 2 * k;
        g.setCellText(fine, am, fineMarks[k]);
        g.setCellText(coarse, am, coarseMarks[k]);
        g.mergeCells(fine, am, 1, 2);
        g.mergeCells(coarse, am, 1, 2);
        g.setCellText(fineHalf, am, u"오전"_s);
        g.setCellText(fineHalf, am + 1, u"오후"_s);
    }
    // Unlike 잔골재구분, this column is labelled down to row 10, because it also tells the morning and
    // afternoon of the solids ratio apart.
    for (int r = 1; r < g.rowCount(); ++r)
        g.setCellText(coarseHalf, r, r % 2 == 1 ? u"오전"_s : u"오후"_s);
    // One cycle and one date for the eight aggregate rows, and one of each for the two solids
    // rows. The value belongs in the first row of each block, which is why carriedCells names the
    // morning rows.
    for (int c : {cycle, date}) {
        g.mergeCells(c, 1, 1, 8);
        g.mergeCells(c, 9, 1, 2);
    }
    g.setCellText(fineMoist, 9, u"슬러지의 \n고형분율(%)"_s);
    // Two columns by two rows, ending just before 굵은골재구분, so that its morning and afternoon labels
    // stay visible beside the ratios.
    g.mergeCells(fineMoist, 9, 2, 2);
    g.mergeCells(solids, 9, 5, 1);
    g.mergeCells(solids, 10, 5, 1);
    g.endUpdate();
}

// Draws the captions around the fields of weighSumLayout. Both take the slot names from weighSlots
// in the same split, so a caption and the values to its right belong to the same slot.
void layOutWeighSum(QcGridModel& g)
{
    recordLayout::layOutHeader(weighSumLayout(), g);
    g.beginUpdate();
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCellText(1, 0, u"관리주기"_s);
    g.setCellText(2, 0, u"작업일자"_s);
    for (int n = 1; n <= 5; ++n) {
        g.setCellText(3 + n, 0, QString::number(n) + u'회');
        g.setCellText(9 + n, 0, QString::number(n) + u'회');
    }
    const QStringList slotNames = weighSlots();
    for (int r = 1; r <= 10; ++r) {
        g.setCellText(3, r, slotNames[r - 1]);
        // The right block starts at the eleventh slot: r = 1 reads index 10, which is S2.
        g.setCellText(9, r, slotNames[9 + r]);
    }
    g.setCellText(9, 11, u"판정"_s);
    // The cycle and date blocks end at row 10; row 11 is left to the verdicts.
    g.mergeCells(1, 1, 1, 10);
    g.mergeCells(2, 1, 1, 10);
    g.endUpdate();
}

// Draws the grid of grading and surface moisture readings, four sand rows above four gravel rows.
// Rows and columns keep their names for lookup while the visible texts differ: row G1 shows 25G,
// for instance. The last four columns, the item codes and names, have width 0.
void layOutIpdo(QcGridModel& g)
{
    const QStringList cols = {u""_s,        u"기호"_s, u"규격명"_s,  u"작업일자"_s, u"입도측정시간"_s,
                              u"B_MARK"_s,  u"B"_s,    u"A_MARK"_s,  u"A"_s,        u"표면수측정시간"_s,
                              u"C_MARK"_s,  u"C"_s,    u"ITEM_CD"_s, u"ITEM_NM"_s,  u"ITEMG_CD"_s,
                              u"ITEMG_NM"_s};
    const QList<int> widths = {0, 40, 150, 90, 90, 40, 50, 40, 50, 100, 40, 50, 0, 0, 0, 0};
    const QStringList rows = {u""_s, u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s};
    g.beginUpdate();
    g.clear();
    g.clearMerges();
    g.setColCount(int(cols.size()));
    g.setRowCount(int(rows.size()));
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setColumnHeaders(cols);
    g.setRowHeaders(rows);
    for (int c = 0; c < g.colCount(); ++c) {
        g.setColWidth(c, widths[c]);
        // Only columns 1 to 4 show their own name as caption; the others are blanked, and those
        // that need a caption get it below.
        g.setCellText(c, 0, c >= 1 && c <= 4 ? cols[c] : QString());
    }
    g.setCellText(9, 0, u"표면수측정시간"_s);
    g.setCellText(5, 0, u"5mm체 통과율"_s);
    g.setCellText(7, 0, u"5mm체 남은율"_s);
    g.setCellText(10, 0, u"표면수(%)"_s);
    // Each of these captions covers a narrow mark column and the value column next to it.
    g.mergeCells(5, 0, 2, 1);
    g.mergeCells(7, 0, 2, 1);
    g.mergeCells(10, 0, 2, 1);
    const QStringList marks = {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"25G"_s, u"40G"_s, u"20G"_s, u"13G"_s};
    const QStringList sub = {u" ="_s, u"1="_s, u"2="_s, u"3="_s};
    // The letter tells the kind of reading: a and c for sand, b and d for gravel, with c and d for
    // the surface moisture. The first row of each group has no number, so k = 0 gives "a =" and k
    // = 2 gives "a2=". Sand is marked in the 남은율 column and gravel in the 통과율 column.
    for (int k = 0; k < 4; ++k) {
        g.setCellText(1, 1 + k, marks[k]);
        g.setCellText(1, 5 + k, marks[4 + k]);
        g.setCellText(7, 1 + k, u"a"_s + sub[k]);
        g.setCellText(10, 1 + k, u"c"_s + sub[k]);
        g.setCellText(5, 5 + k, u"b"_s + sub[k]);
        g.setCellText(10, 5 + k, u"d"_s + sub[k]);
    }
    g.endUpdate();
}

QList<ListColumn> listColumns()
{
    return {{"", "", 20},
            {"선택", "출력", 50},
            {"INSPT_DT", "작업일자", 70},
            {"LOTNO", "로트번호", 100},
            {"LOTSIZE", "로트크기", 64},
            {"MER_NM", "관리자", 100},
            {"IN_CD", "시험코드", 0},
            {"COUNT", "0", 0}};
}

QStringList listFields()
{
    return {u"INSPT_DT"_s, u"LOTNO"_s, u"LOTSIZE"_s, u"MER_NM"_s};
}

// The 관리기준 cell of the 인증기관 row. It is not in the item cell table, so it is neither stored as an
// item nor emptied by clearItems; its text comes in through setCertBody.
QPoint certBodyCell()
{
    return QPoint(4, 21);
}

void setCertBody(QcGridModel& c_gr, const QString& text)
{
    c_gr.setCellText(certBodyCell().x(), certBodyCell().y(), text);
}

QString certBody(const QcGridModel& c_gr)
{
    return c_gr.cellText(certBodyCell().x(), certBodyCell().y());
}

bool measuredMode(const QString& optionValue)
{
    // An exact comparison: an empty or unknown setting counts as not measured.
    return optionValue == kMeasuredWord;
}

// Swaps the two sets of transport rows by height alone, so values in the hidden rows stay in the
// grid. Row 15 goes with the unmeasured set because row 12 shows the same captions (1회, 2회, 판정)
// and then stands above the delivery note rows in its place.
void applyMeasureMode(QcGridModel& c_gr, const QString& optionValue)
{
    const bool measured = measuredMode(optionValue);
    for (int r : {12, 13, 14})
        c_gr.setRowHeight(r, measured ? 21 : 0);
    for (int r : {9, 10, 11, 15})
        c_gr.setRowHeight(r, measured ? 0 : 21);
}

void clearItems(QcGridModel& c_gr)
{
    // Goes through the cell table and not the whole grid, so captions, fixed texts and the
    // certification body remain.
    for (const ItemCell& c : itemCells())
        if (!c.caption)
            c_gr.setCellText(c.col, c.row, QString());
}

const QList<CarriedCell>& carriedCells()
{
    // Header field, grid, column and row of each carried cell. SOLID_C_CYCLE is listed with the
    // morning row only, as its cell is merged over both solids rows. The k_gr cell has no row name
    // because it is found by its field name.
    static const QList<CarriedCell> cells = {
        {u"IPDO_CYCLE"_s, u"J_GR"_s, u"관리주기"_s, u"골재1오전"_s},
        {u"SOLID_C_CYCLE"_s, u"J_GR"_s, u"관리주기"_s, u"고형분율오전"_s},
        {u"SOLID_C_M"_s, u"J_GR"_s, u"통과율작업시간"_s, u"고형분율오전"_s},
        {u"SOLID_C_A"_s, u"J_GR"_s, u"통과율작업시간"_s, u"고형분율오후"_s},
        {u"JEAROW_CYCLE"_s, u"k_gr"_s, u"관리주기"_s, QString()},
    };
    return cells;
}

// Run this before the header is stored, or values typed in the day grids are missing from the
// record. A header cell that already holds the value is not written again.
void carryIntoHeader(QcGridModel& a_gr, const QcGridModel& J_GR, QcGridModel& k_gr)
{
    for (const CarriedCell& c : carriedCells()) {
        const QString v = c.grid == u"k_gr"
                              ? Grid_GetNamed(k_gr, c.column)
                              : J_GR.cellText(Grid_ColByName(J_GR, c.column), Grid_RowByName(J_GR, c.rowName));
        if (Grid_GetNamed(a_gr, c.headerField) != v)
            Grid_SetNamed(a_gr, c.headerField, v);
    }
}

// The opposite way, for when the header has been loaded or the day grids redrawn. It overwrites
// the grid cells without comparing, so typed values not yet carried into the header would be lost.
void writeBackCarried(const QcGridModel& a_gr, QcGridModel& J_GR, QcGridModel& k_gr)
{
    for (const CarriedCell& c : carriedCells()) {
        const QString v = Grid_GetNamed(const_cast<QcGridModel&>(a_gr), c.headerField);
        if (c.grid == u"k_gr")
            Grid_SetNamed(k_gr, c.column, v);
        else
            Grid_SetCellByNames(J_GR, c.column, c.rowName, v);
    }
}

// Builds a name for messages from the texts on the grid: item, then row number where needed, then
// column caption. MIX3_M3 in column 7, row 5 has its item text in row 3, gets the number 5 - 3 + 1
// = 3 and takes its caption from row 2. Captions and empty cells give an empty name.
QString itemCellName(const QcGridModel& g, int col, int row)
{
    const bool item = std::any_of(itemCells().cbegin(), itemCells().cend(),
                                  [col, row](const ItemCell& c) { return !c.caption && c.col == col && c.row == row; });
    if (!item)
        return QString();
    // The item is the caption of its block in the 관리항목 column, written in the block's first row.
    constexpr int kItemCol = 2;
    const int top = g.mergedRect(kItemCol, row).top();
    QString name = cellValue::spokenName(g.cellText(kItemCol, top).simplified());
    // An item of several rows (the four mixers, the two binders): a value of one of them says which.
    const int last = g.mergedRect(kItemCol, top).bottom();
    // Counts only items right of the cycle column in the rows below the first. 혼합성능 spans rows 7
    // and 8 but has no item in row 8, so it gets no number.
    const bool severalRows = std::any_of(itemCells().cbegin(), itemCells().cend(), [top, last](const ItemCell& c) {
        return !c.caption && c.row > top && c.row <= last && c.col > 3;
    });
    if (severalRows && col > 3)
        name += u' ' + QString::number(row - top + 1);
    // The column: its caption in the caption row over the item's rows, else in the grid's caption row ("측정값" over
    // the columns it spans).
    QString caption;
    for (const CaptionRows& c : kItemCaptionRows)
        if (row >= c.first && row <= c.last)
            caption = g.cellText(col, c.row).simplified();
    // The caption rows have no text over columns 3 and 4, so a cycle or standard cell falls back
    // to 관리주기 or 관리기준 in row 0. Only the first cell of a merged caption holds its text, hence the
    // left edge.
    if (caption.isEmpty())
        caption = g.cellText(g.mergedRect(col, 0).left(), 0).simplified();
    return caption.isEmpty() ? name : name + u' ' + cellValue::spokenName(caption);
}

// Names a typed cell of J_GR or k_gr by the header field that keeps it. Any other grid, or a cell
// that is not carried, gives an empty name.
QString carriedCellName(const QString& grid, const QcGridModel& g, int col, int row)
{
    static const GridLayout dayTests = dayTestLayout();
    static const GridLayout weighSum = weighSumLayout();
    const GridLayout* layout = grid == u"J_GR" ? &dayTests : grid == u"k_gr" ? &weighSum : nullptr;
    // A merged cell is looked up by its first cell: row 5 of 관리주기 in J_GR leads to row 1.
    const QRect block = g.mergedRect(col, row);
    const FieldLayout* f = layout ? recordLayout::fieldAt(*layout, g, block.left(), block.top()) : nullptr;
    return f ? carriedNames().value(f->savedColumn) : QString();
}

// The order is the position on the grid: the first ten fill the left block, the other ten the
// right. The names are also part of the field names, such as 1회C1, so code that fills the grid by
// name depends on them.
QStringList weighSlots()
{
    return {u"C1"_s, u"C2"_s, u"C3"_s, u"B1"_s, u"B2"_s, u"B3"_s, u"W1"_s, u"W2"_s,  u"W3"_s,  u"S1"_s,
            u"S2"_s, u"S3"_s, u"S4"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s, u"AD1"_s, u"AD2"_s, u"AD3"_s};
}

// Pairs of start and target for Enter where a plain step to the right would not reach the next
// item. DISKS2_DEC at the end of row 17 leads to CERT_NB_ST in row 18, and MIX_AB1_MEMO skips row
// 8, which has no item.
QList<QPair<QString, QString>> itemEnterJumps()
{
    return {{u"MIX_AB1_MEMO"_s, u"CARRYT_CYCLE"_s}, {u"DISKS1_DEC"_s, u"DISKS2_1"_s},
            {u"DISKS2_DEC"_s, u"CERT_NB_ST"_s},     {u"M_DT_DEC"_s, u"M_ER_ST"_s},
            {u"M_ER_DEC"_s, u"CERT_1"_s},           {u"CERT_DEC"_s, u"DISDV_1"_s},
            {u"DISDV_DEC"_s, u"UB1_ST"_s},          {u"UB1_DEC"_s, u"UB2_ST"_s}};
}

} // namespace processLog
