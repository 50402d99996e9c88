/*
 * Derives two things from a member's definition: the record layout the form works on and the
 * registration of its database procedures. A member ends its building with withLayout, which runs
 * layoutOf and keeps the result in the definition. tablesOf serves both sides, so the rows part of
 * the layout and the registered procedures agree on tables and row sequence.
 * registerPlantCheckProcedures walks members(), so a new member has to be added to that list to be
 * registered here.
 */
#include "plant/checks/core/PlantCheckDef.h"

#include "framework/records/core/RecordRows.h"
#include "plant/checks/core/PlantCheckRows.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

PlantCheckDef::PlantCheckDef()
{
    blankMenuName = QStringLiteral("BinPrint");
    externalMenuName = QStringLiteral("Send_Print");
    header.rows = 3;
}

namespace plantCheck {

plant::WeighingTables tablesOf(const PlantCheckDef& def)
{
    plant::WeighingTables t;
    t.table = def.table;
    t.detailTable = def.rows ? def.rows->table : QString();
    // The first two parts of the program id name the row sequence: "QCC_0020_01" is cut to
    // "QCC_0020", which gives "QCC_0020_02". A program id of another shape would change the
    // sequence name.
    const QString program = def.programId.section(u'_', 0, 1); // "QCC_0012"
    t.rowSequence = program + u"_02"_s;
    t.rowSequencePrefix = def.rows ? def.rows->rowSequencePrefix : QString();
    t.clearableColumns = def.clearableColumns;
    t.rowsWithDesign = false;
    t.ordnoFromDocument = true;
    return t;
}

// Works on its own copy and lays out what the definition holds at this moment; a header, grid or
// rows entry changed afterwards would not reach the layout.
PlantCheckDef withLayout(PlantCheckDef def)
{
    def.layout = std::make_shared<const RecordLayout>(layoutOf(def));
    return def;
}

RecordLayout layoutOf(const PlantCheckDef& def)
{
    GridLayout header = def.header;
    // These three settings replace whatever the member put into its header.
    header.grid = u"a_gr"_s;
    header.table = def.table;
    header.enterMoves = GridEnterMove::Down;
    RecordLayout layout;
    layout.grids << header;
    for (GridLayout g : def.itemGrids) {
        // Only a header grid that names no table falls back to the record's own; a grid of another
        // kind keeps its empty table.
        if (g.table.isEmpty() && g.kind == GridKind::Header)
            g.table = def.table;
        layout.grids << g;
    }
    if (def.rows) {
        GridLayout rows;
        rows.grid = u"c_gr"_s;
        rows.kind = GridKind::Rows;
        rows.table = def.rows->table;
        rows.fields = def.rows->fields;
        // The fields keep the column order of DetailGrid_Layout: the tick, the member's columns,
        // then the hidden SUB_IN_CD and ORDNO added below.
        rows.fields.prepend(recordLayout::tickField(u"삭제"_s));
        rows.numbersChecked = true;
        rows.enterMoves = GridEnterMove::Right;
        rows.captionAlign = Qt::AlignCenter;
        rows.rowNamedBy = def.rows->rowNamedBy;
        for (const QString& n : {u"SUB_IN_CD"_s, u"ORDNO"_s}) {
            FieldLayout f = recordLayout::columnField(n, FieldStore::Saved);
            f.hidden = true;
            rows.fields << f;
        }
        // The rows of the member's rows family: saved with the header, those that differ from what was read and the
        // stored ones whose place moved, each with its place as ORDNO (a blank new row keeps its place but is not
        // stored; rows not sent stay as stored); ticked rows deleted through the family.
        RowsPart part = recordRows::familyPart(plant::weighingRowsFamily(tablesOf(def)));
        part.save = RowsSave::Changed;
        part.sentFrom = {{u"ORDNO"_s, u"#place"_s}};
        part.saveInputs = {{u"@AS_PROG_CD"_s, def.programId}};
        part.show = [](QcGridModel& grid, const qcdb::RowSet& stored) { DetailGrid_Fill(grid, stored); };
        part.tick = u"삭제"_s;
        part.noneTicked = u"삭제할 자료가 없습니다!"_s;
        part.deleted = u"삭제되었습니다!"_s;
        // The row number is ignored, since DetailGrid_Clear cuts the whole grid back to one blank
        // row.
        part.emptyRow = [](QcGridModel& grid, int) { DetailGrid_Clear(grid); };
        part.laidOutByForm = true;
        rows.rowsPart = part;
        layout.grids << rows;
    }
    for (const PlantCheckDef::LeadGrid& g : def.leadGrids)
        layout.grids << g.layout;
    layout.readProc = def.readProc;
    layout.listFields = def.listFields;
    return layout;
}

// The visible cell holds only the shown text; the code goes to MER_CD and the name to nameField,
// so the member must lay out both cells itself, as scaleCheckDef does with hiddenCell.
FieldLayout staffCell(int col, int row, const QString& label, const QString& nameField, const QString& next)
{
    FieldLayout staff = recordLayout::headerField(u"관리자"_s, col, row, label, FieldStore::Shown);
    staff.editor = FieldEditor::Lookup;
    staff.lookup.kind = u"staff"_s;
    staff.lookup.writes = {{u"관리자"_s, u"shown"_s}, {u"MER_CD"_s, u"code"_s}, {nameField, u"name"_s}};
    staff.lookup.next = next;
    return staff;
}

FieldLayout plantCell(int col, int row, const QString& label, const QString& next)
{
    FieldLayout plant = recordLayout::headerField(u"BP_DIV"_s, col, row, label);
    plant.editor = FieldEditor::LookupOnly;
    plant.lookup.kind = u"pop"_s;
    plant.lookup.source = u"B/P구분"_s;
    // The list is searched by the same column that is written back, so a stored value finds its
    // own entry again.
    plant.lookup.locate = u"CB_F1"_s;
    plant.lookup.writes = {{u"BP_DIV"_s, u"CB_F1"_s}};
    plant.lookup.next = next;
    return plant;
}

FieldLayout hiddenCell(const QString& name, int col, int row)
{
    FieldLayout f = recordLayout::headerField(name, col, row);
    f.hidden = true;
    return f;
}

QList<const PlantCheckDef*> members()
{
    return {&sludgeWaterDef(), &staticLoadDef(), &airCorrectionDef(), &mixerPerformanceDef(),
            &slumpCheckDef(),  &scaleCheckDef(), &processLogDef()};
}

// The first case that applies wins: a member's own procedures replace the family's altogether,
// detail rows call for the master-and-detail set, and a plain record gets the single-table family.
void registerProcedures(const PlantCheckDef& def)
{
    if (def.procedures) {
        def.procedures();
        return;
    }
    if (def.rows) {
        plant::registerWeighingCheckProcedures(tablesOf(def));
        return;
    }
    qcdb::RecordFamilyDef family;
    family.table = def.table;
    family.clearableColumns = def.clearableColumns;
    qcdb::registerRecordFamily(family);
}

} // namespace plantCheck

void registerPlantCheckProcedures()
{
    for (const PlantCheckDef* def : plantCheck::members())
        plantCheck::registerProcedures(*def);
}
