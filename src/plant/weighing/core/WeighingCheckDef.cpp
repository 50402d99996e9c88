/*
 * Turns a weighing check's definition into what the shared record form and the print work from.
 * layoutOf() combines the definition's header with three grids built here (the weighings, the
 * aggregate grading and the analysis), and withLayout() stores the result in the definition.
 * tablesOf() supplies the table set, taken from the definition or derived from its program id, to
 * the rows part and the print layout. The header of a lot-based check and the definition of the
 * material weighing check are here as well; another member fills its own definition and runs it
 * through the same functions.
 */
#include "plant/weighing/core/WeighingCheckDef.h"

#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingSlots.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

// Defaults that a member may override after construction. The header has two rows because
// lotHeader() uses rows 0 and 1; a one-row header has to set its own count.
WeighingInspectionDef::WeighingInspectionDef()
{
    blankMenuName = QStringLiteral("BinPrint");
    externalMenuName = QStringLiteral("SEND_PRINT");
    newRecordEditor = QStringLiteral("INSPT_DT");
    header.rows = 2;
}

namespace weighingCheck {

namespace {

using recordLayout::columnField;
using recordLayout::headerField;

// The weighing rows, the part of the member's rows family: read by the family's list (each with its designation), the
// weighings written as loaded, ticked rows deleted through the family; they are saved with the header in the record's
// calculated update (every row, ORDNO first).
RowsPart weighingRows(const WeighingInspectionDef& def)
{
    // Resolved here and captured by value, since the show function is called after this one has
    // returned.
    const plant::WeighingTables tables = tablesOf(def);
    RowsPart part = recordRows::familyPart(plant::weighingRowsFamily(tables));
    part.saveProc.clear();
    part.show = [tables](QcGridModel& d, const qcdb::RowSet& stored) {
        weighingGrids::WeighingGrid_Clear(d);
        const QList<weighing::WeighingRow> rows = plant::weighingCheckRowValues(stored, tables);
        d.beginUpdate();
        // The cleared grid is taken to have one empty row, so a row is added from the second
        // weighing on: three stored rows need two additions. Without stored rows the grid stays as
        // cleared.
        for (int i = 0; i < rows.size(); ++i) {
            if (i > 0)
                weighingGrids::WeighingGrid_AddRow(d, QString(), QString(), {});
            weighingGrids::WeighingRow_Write(d, d.fixedRows() + i, rows[i]);
        }
        d.endUpdate();
    };
    part.tick = u"삭제"_s;
    part.noneTicked = u"삭제할 자료가 없습니다!"_s;
    part.deleted = u"삭제되었습니다!"_s;
    part.emptyRow = [](QcGridModel& d, int) { weighingGrids::WeighingGrid_Clear(d); };
    part.laidOutByForm = true;
    return part;
}

// The weighing rows: what is typed, looked up or shown; every stored column is saved, ORDNO first.
GridLayout weighingLayout(const WeighingInspectionDef& def)
{
    GridLayout g;
    g.grid = u"d_gr"_s;
    g.kind = GridKind::Rows;
    g.table = def.detailTable;
    g.leadingFields = {u"ORDNO"_s};
    g.numbersChecked = true;
    g.enterMoves = GridEnterMove::Right;
    g.captionAlign = Qt::AlignCenter;
    // A weighing is a batch: named by its place in the record, and its time once it has one.
    g.rowName = [](const QcGridModel& grid, int row) {
        // A grid without the time column gives a negative index, and the name is then the place
        // alone. The second row with the time 10:30 is named "2번째 배치(10:30)".
        const int c = Grid_ColByName(grid, u"INSPT_TIME"_s);
        const QString time = c < 0 ? QString() : grid.cellText(c, row).trimmed();
        const QString batch = u"%1번째 배치"_s.arg(row - grid.fixedRows() + 1);
        return time.isEmpty() ? batch : batch + u'(' + time + u')';
    };
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    FieldLayout time = columnField(u"INSPT_TIME"_s, FieldStore::Saved);
    time.editor = FieldEditor::Time;
    FieldLayout design = columnField(u"SERKE_NO"_s, FieldStore::Saved);
    design.editor = FieldEditor::LookupOnly;
    design.lookup.kind = u"weighingDesign"_s;
    design.lookup.source = u"설계번호"_s;
    design.lookup.locate = u"SERKE_NO"_s;
    FieldLayout code = columnField(u"SERKE_CD"_s, FieldStore::Saved);
    code.editor = FieldEditor::Lookup;
    code.lookup.kind = u"weighingDesignCode"_s;
    code.lookup.source = u"시방배합표"_s;
    code.lookup.locate = u"SERKE_CD"_s;
    // Limits the codes to the design number in the same row, so SERKE_NO has to be filled first.
    code.lookup.filters = {{u"SERKE_NO"_s, u"SERKE_NO"_s}};
    FieldLayout mix = columnField(u"배합비"_s, FieldStore::Shown);
    mix.readOnly = true;
    // The member's own cells come between the tick and the batch time; a definition that sets no
    // batchLeadFields adds none.
    g.fields << recordLayout::tickField(u"삭제"_s) << def.batchLeadFields << time << design << code << mix;
    for (const QString& n :
         {u"M3"_s, u"AD_WATER"_s, u"SOLID_C"_s, u"SG_MILDO"_s, u"BG_MILDO"_s, u"SG_FM"_s, u"ST_FM"_s}) {
        FieldLayout f = columnField(n, FieldStore::Saved, right);
        f.editor = FieldEditor::Number;
        g.fields << f;
    }
    g.fields << columnField(u"REMARK"_s, FieldStore::Saved);
    // The other stored columns are filled by lookups, the aggregate grid and the analysis grid.
    for (const weighingGrids::WeighingColumn& c : def.rowColumns + weighingGrids::weighingColumns()) {
        // Has to run after the fields above: a column that already has a field keeps its editor,
        // and one found in both lists is added once. This is how columns such as CUST_CD, filled
        // by the customer lookup, still reach the save.
        if (c.saved && !g.field(c.name)) {
            FieldLayout f = columnField(c.name, FieldStore::Saved);
            f.hidden = true;
            g.fields << f;
        }
    }
    g.rowsPart = weighingRows(def);
    return g;
}

// The aggregate grid: the shared grading grid's cells; number cells refuse other text.
GridLayout aggregateLayout()
{
    AggregateGradingShape shape;
    shape.grid = u"e_gr"_s;
    shape.sizeNameShown = true;
    GridLayout g = AggregateGrading_GridLayout(shape);
    g.numbersChecked = true;
    return g;
}

// The analysis grid: print symbols and weighed masses are typed per slot, everything else is computed.
GridLayout analysisLayout()
{
    GridLayout g;
    g.grid = u"c_gr"_s;
    g.kind = GridKind::Rows;
    g.otherCells = FieldColour::Computed;
    g.numbersChecked = true;
    g.enterMoves = GridEnterMove::Right;
    // Each slot column gets two fields with the same name, told apart by onlyRow: the symbol
    // applies in the row 출력기호, the mass in the row 측정치. Other rows match neither and take the
    // computed colour set above.
    for (const QString& s : weighing::slotNames()) {
        FieldLayout symbol = columnField(s, FieldStore::Shown, Qt::AlignCenter);
        symbol.onlyRow = u"출력기호"_s;
        symbol.colour = FieldColour::Plain;
        FieldLayout mass = columnField(s, FieldStore::Shown, Qt::AlignRight | Qt::AlignVCenter);
        mass.onlyRow = u"측정치"_s;
        mass.editor = FieldEditor::Number;
        mass.colour = FieldColour::Plain;
        g.fields << symbol << mass;
    }
    return g;
}

} // namespace

// Builds the two-row header of a lot-based check. An empty verdictField leaves the verdict out and
// places the hidden cells two columns further left, so the number of widths a definition must list
// depends on it: 13 for columns 0 to 12 without a verdict, 15 with one.
QList<FieldLayout> lotHeader(const QString& staffCaption, const QString& cycleCaption, const QString& verdictField,
                             const QStringList& verdicts)
{
    FieldLayout date = headerField(u"INSPT_DT"_s, 1, 0, u"작업일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout plant = headerField(u"BP_DIV"_s, 3, 0, u"B/P구분"_s);
    plant.editor = FieldEditor::LookupOnly;
    plant.lookup.kind = u"pop"_s;
    plant.lookup.source = u"B/P구분"_s;
    plant.lookup.locate = u"CB_F1"_s;
    plant.lookup.writes = {{u"BP_DIV"_s, u"CB_F1"_s}};
    plant.lookup.next = u"LOTSIZE"_s;
    // The option set rewrites every weighing: a lookup of the form's own.
    FieldLayout option = headerField(u"OPTION_CD"_s, 5, 0, u"공정옵션NO"_s);
    option.editor = FieldEditor::LookupOnly;
    option.lookup.kind = u"weighingOption"_s;
    option.lookup.source = u"공정관리옵션NO"_s;
    option.lookup.locate = u"OPTION_CD"_s;
    FieldLayout staff = headerField(u"관리자"_s, 5, 1, staffCaption, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = u"staff"_s;
    // One pick writes three cells: the shown text here, the code and the name into the hidden
    // MER_CD and INSPTER.
    staff.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {u"INSPTER"_s, u"name"_s}};
    staff.lookup.next = u"INSPT_CYCLE"_s;
    QList<FieldLayout> cells = {date,
                                headerField(u"LOTNO"_s, 1, 1, u"로트번호"_s),
                                plant,
                                headerField(u"LOTSIZE"_s, 3, 1, u"로트크기"_s),
                                option,
                                staff,
                                headerField(u"INSPT_CYCLE"_s, 7, 0, cycleCaption),
                                headerField(u"REMARK"_s, 7, 1, u"비    고"_s)};
    int hiddenFrom = 8;
    if (!verdictField.isEmpty()) {
        // Only the inspector sets the verdict: nothing computes it.
        FieldLayout verdict = headerField(verdictField, 9, 0, u"로트판정"_s);
        verdict.editor = FieldEditor::Choice;
        verdict.items = verdicts;
        cells << verdict;
        hiddenFrom = 10;
    }
    const QList<std::tuple<QString, int, int>> hidden = {
        {u"부문코드"_s, 0, 0}, {u"SUBSITE_CD"_s, 0, 1}, {u"PRODUCT_CD"_s, 1, 0},
        {u"IN_CD"_s, 1, 1},    {u"MER_CD"_s, 2, 0},     {u"INSPTER"_s, 2, 1},
        {u"SPMEMO"_s, 3, 0},   {u"V_DIV"_s, 3, 1},      {u"OPTION_SERKE_NO"_s, 4, 0}};
    for (const auto& [name, c, r] : hidden) {
        FieldLayout f = headerField(name, hiddenFrom + c, r);
        f.hidden = true;
        cells << f;
    }
    return cells;
}

// Resolves the table set through tablesOf(), so the print layout and the rows part name the same
// tables.
plant::WeighingReportLayout printLayoutOf(const WeighingInspectionDef& def)
{
    plant::WeighingReportLayout layout;
    layout.blocksPerPage = def.blocksPerPage;
    layout.templateFile = def.reportFile;
    layout.crossTemplateFile = def.reportFileFourFine;
    layout.printName = def.printLayoutName;
    layout.dataSetStem = def.dataSetStem;
    layout.tables = tablesOf(def);
    layout.blockHead = def.blockHead;
    return layout;
}

plant::WeighingTables tablesOf(const WeighingInspectionDef& def)
{
    // A given set is returned untouched: nothing below is added to it, so it must bring its own
    // sequence, prefix and clearable columns.
    if (def.tables)
        return *def.tables;
    plant::WeighingTables t;
    t.table = def.table;
    t.detailTable = def.detailTable;
    // Program id "QCC_0009_01" gives "QCC_0009", the sequence "QCC_0009_02" and the prefix
    // "QCC9S": toInt() drops the leading zeros, and a part that is no number would become 0.
    const QString program = def.programId.section(u'_', 0, 1); // "QCC_0009"
    t.rowSequence = program + u"_02"_s;
    t.rowSequencePrefix = u"QCC"_s + QString::number(program.section(u'_', 1).toInt()) + u"S"_s;
    if (!def.lotVerdictField.isEmpty())
        t.clearableColumns << def.lotVerdictField;
    return t;
}

// The layout is a snapshot of the definition passed in: later changes to the definition do not
// reach it. Copies of the definition share the one constant layout.
WeighingInspectionDef withLayout(WeighingInspectionDef def)
{
    def.layout = std::make_shared<const RecordLayout>(layoutOf(def));
    return def;
}

const WeighingInspectionDef& materialWeighingDef()
{
    static const WeighingInspectionDef def = withLayout([] {
        WeighingInspectionDef d;
        // No table set and no verdict field are given in this definition, so tablesOf() derives
        // the set from the program id and adds no clearable column.
        d.programId = plant::kWeighingCheckProgram;
        d.formName = u"TFQCC_0009_01"_s;
        d.table = plant::kWeighingCheckTable;
        d.detailTable = plant::kWeighingRowTable;
        d.listColumns = {{"", "", 20},
                         {"선택", "출력", 50},
                         {"INSPT_DT", "작업일자", 70},
                         {"LOTNO", "로트번호", 100},
                         {"BP_DIV", "B/P", 64},
                         {"IN_CD", "시험코드", 0},
                         {"COUNT", "0", 0}};
        d.listFields = {u"INSPT_DT"_s, u"LOTNO"_s, u"BP_DIV"_s};
        d.header.fields = lotHeader(u"관 리 자"_s, u"관리주기"_s);
        d.header.colWidths = {70, 100, 80, 130, 100, 120, 80, 120, 0, 0, 0, 0, 0};
        d.blocksPerPage = 4;
        d.reportFile = u"레미콘재료계량성적서.fr3"_s;
        d.reportFileFourFine = u"레미콘재료계량성적서_7_1.fr3"_s;
        d.printLayoutName = u"레미콘재료계량공정일보"_s;
        return d;
    }());
    return def;
}

RecordLayout layoutOf(const WeighingInspectionDef& def)
{
    // Works on a copy: the grid name, table and Enter direction end up in the layout, not in
    // def.header.
    GridLayout header = def.header;
    header.grid = u"a_gr"_s;
    header.table = def.table;
    header.enterMoves = GridEnterMove::Down;
    RecordLayout layout;
    layout.grids = {header, weighingLayout(def), aggregateLayout(), analysisLayout()};
    // The reading procedure follows from the table name: "QM_QCC_0024" gives
    // "QM_QCC_0024_LST01_SP".
    layout.readProc = def.table + u"_LST01_SP"_s;
    layout.listFields = def.listFields;
    return layout;
}

} // namespace weighingCheck
