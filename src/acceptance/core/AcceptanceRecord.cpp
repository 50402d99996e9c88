/*
 * Builds, loads and recalculates an acceptance record held in three grids: the header in a_gr, the
 * sieve masses in c_gr and the inspection items in d_gr. An AcceptanceDef supplies the table, cell
 * and column names, so the same functions serve different members. Opening a record fills the
 * header first, because the item and sieve loads take their keys and grading from its cells; the
 * fineness modulus is then worked out from the sieves and passed on to the header and its item
 * row. The layout and writer functions describe the same record to the record framework, which
 * shows it and saves it as three documents. Database failures in the procedure calls made here are
 * thrown as qcdb::DbError.
 */
#include "acceptance/core/AcceptanceRecord.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceLifecycle.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/QualityItems.h"
#include "framework/records/core/RecordFormDef.h"
#include "lookups/core/MaterialHeaderLookups.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/core/CellValue.h"
#include "widgets/core/QcGridModel.h"

namespace {

QString joined(const QString& a, const QString& sep, const QString& b)
{
    return a + sep + b;
}

// Runs a list procedure that takes the department, site, record code and item code. The item rows
// and the sieve masses are both read through it, so a procedure used here must accept exactly
// these four parameter names. A failed call throws, so an empty row set means that nothing was
// found, not that the read failed.
qcdb::RowSet runList(qcdb::QcDatabase& db, const QString& proc, const QString& dept, const QString& site,
                     const QString& code, const QString& itemCd)
{
    qcdb::ProcCall call(db, proc);
    call.addInput("@AS_BUMUNCODE", dept);
    call.addInput("@AS_SUBSITE_CD", site);
    call.addInput("@AS_IN_CD", code);
    call.addInput("@AI_ITEM_CD", itemCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace

// Works on a copy of the member's header grid, so the definition itself stays unchanged. Each
// field gets the rules of the first branch that matches its name; a field that matches none keeps
// what the definition gave it.
GridLayout AcceptanceHeader_Grid(const AcceptanceDef& def)
{
    GridLayout g = def.headerGrid;
    g.grid = QStringLiteral("a_gr");
    g.saveMarks = false;
    const QString verdict = def.cellOfField(def.header.lotDecision);
    materialLookups::MakerCells makerCells;
    makerCells.customerCode = def.cellOfField(QStringLiteral("CUST_CD"));
    makerCells.plantCode = def.cellOfField(QStringLiteral("FILD_CD"));
    // Fields are matched in order: the cells some members also name by their labels keep the first field's rules.
    for (FieldLayout& f : g.fields) {
        if (f.name == def.header.materialKind) {
            f.editor = FieldEditor::LookupOnly;
            f.lookup = materialLookups::materialTree();
        } else if (f.name == u"제조자명") {
            f.editor = FieldEditor::Lookup;
            f.lookup = materialLookups::maker(makerCells, AcceptanceMaker_SearchesName(def), def.header.lotNo);
        } else if (f.name == u"검사자") {
            f.editor = FieldEditor::Lookup;
            f.lookup = materialLookups::inspector(QStringLiteral("INSPTER"), verdict);
        } else if (f.name == def.header.inspectionDate) {
            f.editor = FieldEditor::Date;
        } else if (f.name == u"규격명" || f.name == u"생산공장" || f.name == u"관련규격") {
            // These cells are display only. The specification and plant cells receive joined texts
            // when a record is filled in, so a typed value would not correspond to a single
            // column.
            f.readOnly = true;
        } else if (f.name == verdict) {
            f.editor = FieldEditor::Choice;
            // The empty first choice lets a verdict be taken back to undecided.
            f.items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
            f.colour = FieldColour::Plain;
        }
    }
    return g;
}

// Only an aggregate body gets the three-document writer. For other bodies the layout's writer
// stays as RecordLayout constructs it.
RecordLayout AcceptanceRecord_Layout(const AcceptanceDef& def)
{
    RecordLayout layout;
    layout.grids << AcceptanceHeader_Grid(def);
    if (def.body == AcceptanceBody::Aggregate)
        layout.writer = AggregateAcceptance_Writer(def);
    return layout;
}

// Both callbacks keep a pointer to def, not a copy, so the definition must outlive the returned
// writer. They share lotOf, which looks the grids and key up again on every call; nothing about a
// particular record is held between calls.
RecordWriter AggregateAcceptance_Writer(const AcceptanceDef& def)
{
    const AcceptanceDef* member = &def;
    // The lot's grids, key and remarks (its SPMEMO) as the record names them.
    struct Lot
    {
        AcceptanceKey key;
        QcGridModel* a_gr = nullptr;
        QcGridModel* c_gr = nullptr;
        QcGridModel* d_gr = nullptr;
        QString remarks;
        // The grid pointers are dereferenced only after this check; a record lacking one of the
        // three grids has no state and is not saved.
        bool complete() const { return a_gr && c_gr && d_gr; }
    };
    auto lotOf = [](const RecordSource& record) {
        Lot lot;
        lot.key = {record.keyOf(QStringLiteral("부문코드")), record.keyOf(QStringLiteral("SUBSITE_CD")),
                   record.keyOf(QStringLiteral("PRODUCT_CD"))};
        lot.a_gr = record.gridOf(QStringLiteral("a_gr"));
        lot.c_gr = record.gridOf(QStringLiteral("c_gr"));
        lot.d_gr = record.gridOf(QStringLiteral("d_gr"));
        lot.remarks = record.keyOf(QStringLiteral("SPMEMO"));
        return lot;
    };
    RecordWriter writer;
    // What a save would send: the three documents of the open record.
    writer.state = [member, lotOf](const RecordSource& record) -> QStringList {
        Lot lot = lotOf(record);
        if (!lot.complete())
            return {};
        const AcceptanceDocuments docs =
            AcceptanceSave_Documents(*member, lot.key, *lot.a_gr, *lot.c_gr, *lot.d_gr, lot.remarks);
        return {QString::fromUtf8(docs.header), QString::fromUtf8(docs.sieves), QString::fromUtf8(docs.items)};
    };
    // The header, sieve and item documents through the member's update procedure, in one transaction.
    writer.write = [member, lotOf](qcdb::QcDatabase& db, const RecordSource& record,
                                   const QString& xmlDir) -> SaveResult {
        Lot lot = lotOf(record);
        if (!lot.complete())
            return SaveResult::notRun(QStringLiteral("에러"));
        QString message;
        const QString status =
            AcceptanceRecord_Save(db, *member, lot.key, *lot.a_gr, *lot.c_gr, *lot.d_gr, lot.remarks, xmlDir, &message);
        // Only the exact status 성공 counts as saved. For anything else the message is passed on, or
        // the status itself when the message is empty, so that the user still gets a reason.
        if (status == u"성공")
            return SaveResult::saved();
        return SaveResult::notRun(message.isEmpty() ? status : message);
    };
    return writer;
}

bool AcceptanceMaker_SearchesName(const AcceptanceDef& def)
{
    return def.body == AcceptanceBody::Aggregate && def.kind == AggregateKind::Fine;
}

// The standard is written after the layout because clearing the grid would wipe it. A new header
// thus starts with the member's default standard.
void AcceptanceHeader_Layout(QcGridModel& a_gr, const AcceptanceDef& def)
{
    a_gr.beginUpdate();
    a_gr.clear();
    recordLayout::layOutHeader(AcceptanceHeader_Grid(def), a_gr);
    a_gr.setFixedCols(1);
    Grid_SetNamed(a_gr, def.header.standard, def.defaultStandard);
    a_gr.endUpdate();
}

void AcceptanceHeader_Clear(QcGridModel& a_gr, const AcceptanceDef& def, const AcceptanceKey& key)
{
    recordLayout::clearHeader(AcceptanceHeader_Grid(def), a_gr, key.buMunCode, key.subsiteCd, key.productCd,
                              {def.header.standard});
}

// Copies the record's first row into the header cells and returns its SPMEMO for the caller to
// place. With no row the grid is left untouched and the result is empty, just as for a record
// without remarks.
QString AcceptanceHeader_Fill(QcGridModel& a_gr, const AcceptanceDef& def, const qcdb::RowSet& record)
{
    if (record.isEmpty())
        return QString();
    auto field = [&](const char* name) { return record.text(0, name); };
    for (const FieldLayout& c : def.headerGrid.fields) {
        const QString f = def.fieldOfCell(c.name);
        // JORIP_VALUE is not copied because the sieve calculation writes the modulus, and SPMEMO
        // goes back as the return value. A column the record does not have is skipped, so its cell
        // keeps its present text.
        if (f == u"JORIP_VALUE" || f == u"SPMEMO" || record.indexOf(f) < 0)
            continue;
        a_gr.setCellText(c.col, c.row, record.text(0, f));
    }
    const QString itemNm = field("ITEM_NM");
    const QString groupNm = field("ITEMG_NM");
    // These joined texts come after the loop so that they replace any plain value it put in the
    // same cells. Item A in group B reads "A / B", while item A in group A reads just "A". The
    // name and code pairs below always carry their slash, even when both halves are empty.
    Grid_SetNamed(a_gr, QStringLiteral("규격명"), itemNm != groupNm ? joined(itemNm, " / ", groupNm) : itemNm);
    Grid_SetNamed(a_gr, QStringLiteral("제조자명"), joined(field("MAKER"), "/", field("CUST_CD")));
    Grid_SetNamed(a_gr, QStringLiteral("생산공장"), joined(field("MAKEFA"), "/", field("FILD_CD")));
    Grid_SetNamed(a_gr, QStringLiteral("검사자"), joined(field("INSPTER"), "/", field("MER_CD")));
    // A cement lot names its member's standard, kept unless the record itself names one.
    if (def.hasSieves())
        Grid_SetNamed(a_gr, def.header.standard, def.relatedStandard(field("MITEMG_NM")));
    return field("SPMEMO");
}

// Recalculates the sieve grid and carries the modulus into the header and the matching item row.
// With no sieves it returns before touching either of those grids. If there are sieves but no
// modulus could be computed, the old modulus is blanked, so that a stale figure does not stay
// beside changed masses.
SieveCalcResult Acceptance_SieveRecalc(const AcceptanceDef& def, QcGridModel& a_gr, QcGridModel& c_gr,
                                       QcGridModel& d_gr, const QString& decimalsOption)
{
    const SieveCalcResult r = Sieve_Calc(c_gr, def.sieve, decimalsOption);
    if (r.state == SieveCalcResult::State::NoSieves)
        return r;
    const bool computed = r.state == SieveCalcResult::State::Computed;
    Grid_SetNamed(a_gr, def.header.modulus, computed ? r.modulusText : QString());
    const int user = Grid_ColByName(d_gr, def.items.userCd);
    // Rows 0 and 1 are the header rows, so the search starts at 2, and a missing user code column
    // skips it altogether. Only the first matching row is updated.
    for (int row = 2; user >= 0 && row < d_gr.rowCount(); ++row) {
        if (d_gr.cellText(user, row) != u"조립률(골재)")
            continue;
        Grid_SetCellByCol(d_gr, def.items.trial1, row, computed ? r.modulusText : QString());
        Grid_SetCellByCol(d_gr, def.items.mean, row, computed ? r.modulusText : QString());
        if (!computed)
            Grid_SetCellByCol(d_gr, def.items.decimals, row, QStringLiteral("2"));
        // The verdict is judged after the trial and mean are written, since it has to follow the
        // new modulus or its absence.
        ItemRow_Judge(d_gr, def.items, row, Grid_GetNamed(a_gr, def.header.grading), def.judge);
        break;
    }
    return r;
}

qcdb::RowSet AcceptanceItems_Rows(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                                  const QString& code, const QString& itemCd)
{
    return runList(db, def.itemTable() + "_LST01_SP", key.buMunCode, key.subsiteCd, code, itemCd);
}

// Lays the item grid out before checking the codes, so a blank record or item code leaves an empty
// grid, not the previous record's items. The header must already be filled, because the grading is
// read from it.
void AcceptanceItems_Load(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key, const QString& code,
                          const QString& itemCd, QcGridModel& a_gr, QcGridModel& d_gr)
{
    const ItemGridNames& n = def.items;
    ItemGrid_Layout(d_gr, n, def.kind == AggregateKind::Fine ? 160 : 220);
    if (code.trimmed().isEmpty() || itemCd.trimmed().isEmpty())
        return;
    const qcdb::RowSet rows = AcceptanceItems_Rows(db, def, key, code, itemCd);
    const QString grading = Grid_GetNamed(a_gr, def.header.grading);
    d_gr.beginUpdate();
    for (int i = 0; i < rows.size(); ++i) {
        const QString user = rows.text(i, "USER_CD");
        if (user == u"기호")
            continue;
        // A last row without an item code is filled in place; otherwise a new row is added.
        // Starting from one blank row, three items therefore take two added rows and leave no gap.
        int row = d_gr.rowCount() - 1;
        if (!Grid_GetCellByCol(d_gr, n.itemCd, row).isEmpty()) {
            d_gr.addRow();
            row = d_gr.rowCount() - 1;
        }
        auto put = [&](const QString& col, const QString& text) { Grid_SetCellByCol(d_gr, col, row, text); };
        put(n.div, rows.text(i, "INSPT_DIV"));
        put(n.itemCd, rows.text(i, "INSPTITEM_CD"));
        put(n.userCd, user);
        put(QStringLiteral("PUDT_NO"), rows.text(i, "PUDT_NO"));
        put(QStringLiteral("UDT_NO"), rows.text(i, "UDT_NO"));
        put(n.kind, rows.text(i, "DECISION_KIND"));
        put(n.table, rows.text(i, "RT_NM"));
        put(n.program, rows.text(i, "RPRO_NM"));
        put(n.linkCode, rows.text(i, "RIN_CD"));
        d_gr.setChecked(Grid_ColByName(d_gr, n.print), row, rows.text(i, "PR_YN") == u"Y");
        const QString name = rows.text(i, "DIS_NM");
        // The wider spacing is for display only; the grading test further down compares the name
        // as it was read.
        put(n.itemName, name == u"입도" ? QStringLiteral("입 도") : name);
        put(n.unit, rows.text(i, "UNIT"));
        put(n.standard, rows.text(i, "INSPTITEM_ST"));
        put(n.allowStd, rows.text(i, "ALLOWABLE_ST"));
        put(n.trial1, rows.text(i, "TEST_VAL1"));
        put(n.trial2, rows.text(i, "TEST_VAL2"));
        put(n.allowance, rows.text(i, "ALLOWABLE"));
        put(n.decision, rows.text(i, "DECISION"));
        put(n.remark, rows.text(i, "REMARK"));
        put(n.ord, rows.text(i, "ORD"));
        put(n.hasAllow, rows.text(i, "ALLOWABLEYN"));
        put(n.testDate, rows.text(i, "RINSPT_DT"));
        // A row stored with a word in its first trial is judged by hand as one of that kind is: its verdict is typed.
        d_gr.setReadOnly(Grid_ColByName(d_gr, n.decision), row, !ItemRow_Manual(d_gr, n, row));
        // Only an explicit N locks the two allowance cells; an empty flag leaves them open.
        const bool noAllowance = rows.text(i, "ALLOWABLEYN") == u"N";
        d_gr.setReadOnly(Grid_ColByName(d_gr, n.allowStd), row, noAllowance);
        d_gr.setReadOnly(Grid_ColByName(d_gr, n.allowance), row, noAllowance);
        // Decimals stored with the row take precedence, and the site's rule is looked up only when
        // there are none.
        const QString decimals = rows.text(i, "DECIMALSIZE");
        put(n.decimals,
            !decimals.isEmpty() ? decimals : InsptItem_DecimalRuleOn(db, key.buMunCode, key.subsiteCd, itemCd, user));
        put(n.method, InsptItem_AllowCalc(db, user));
        // The grading item shows the header's grading as its verdict, replacing the DECISION text
        // put in above.
        if (name == u"입도")
            put(n.decision, grading);
    }
    d_gr.endUpdate();
}

// Has two modes. A mode containing COPY keeps the present sieve grid and pastes the other record's
// masses into it; any other mode rebuilds the grid and fills it with the header's grading. With a
// blank code, a copy therefore changes nothing, while a normal load leaves a freshly initialised
// grid.
void AcceptanceSieves_Load(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                           const QString& code, const QString& itemCd, const QString& mode, QcGridModel& a_gr,
                           QcGridModel& c_gr)
{
    const bool copy = mode.contains(u"COPY");
    if (!copy)
        Sieve_GridInit(c_gr, def.sieve);
    if (code.trimmed().isEmpty() || itemCd.trimmed().isEmpty())
        return;
    const qcdb::RowSet rows = runList(db, def.table + "_SIEVE_LST02_SP", key.buMunCode, key.subsiteCd, code, itemCd);
    if (copy)
        Sieve_PasteMasses(c_gr, def.sieve, rows);
    else
        Sieve_Fill(c_gr, def.sieve, rows, Grid_GetNamed(a_gr, def.header.grading));
}

// Opens a record in all three grids and returns its remarks. The steps depend on one another:
// header, items, sieves, modulus, then verdicts.
QString AcceptanceRecord_Open(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                              const QString& code, QcGridModel& a_gr, QcGridModel& c_gr, QcGridModel& d_gr)
{
    AcceptanceHeader_Clear(a_gr, def, key);
    QString memo;
    if (!code.trimmed().isEmpty()) {
        memo = AcceptanceHeader_Fill(a_gr, def,
                                     recordRead(db, def.table, key.buMunCode, key.subsiteCd, key.productCd, code));
    }
    // Both codes are read back from the header, so the items and sieves follow the record it
    // actually shows, not merely the code asked for.
    const QString recordCode = Grid_GetNamed(a_gr, def.header.recordCode);
    const QString itemCd = Grid_GetNamed(a_gr, def.header.itemCd);
    AcceptanceItems_Load(db, def, key, recordCode, itemCd, a_gr, d_gr);
    AcceptanceSieves_Load(db, def, key, recordCode, itemCd, QString(), a_gr, c_gr);
    const QString decimals =
        SiteConfig_GetOn(db, key.buMunCode, key.subsiteCd, QStringLiteral("0000000002"), QString(), itemCd);
    // Needs both loads done: it reads the masses in c_gr and writes the modulus into an item row
    // of d_gr. The judging after it then sees the new modulus.
    Acceptance_SieveRecalc(def, a_gr, c_gr, d_gr, decimals);
    ItemRow_Judge(d_gr, def.items, 0, Grid_GetNamed(a_gr, def.header.grading), def.judge);
    return memo;
}

QString AcceptanceCopy_Reference(qcdb::QcDatabase& db, const AcceptanceDef& def, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    const qcdb::RowSet rs = db.select("SELECT INSPT_DT, LOTNO FROM " + def.table + " WHERE IN_CD = ?", {code});
    if (rs.isEmpty())
        return QString();
    // Both values are inserted in one pass, so a percent sign in a lot number is not taken for a
    // placeholder. Trimming drops the space left behind by an empty lot number.
    return QStringLiteral("입도시험 복사: %1 %2").arg(rs.text(0, "INSPT_DT"), rs.text(0, "LOTNO")).trimmed();
}

// Applies the caption options to the header and returns how many other options were met. With the
// lot option, the remark option and two further ones the result is 2. The option 입도시험남은량소수점처리 is
// not counted, and in the mode 화면초기화 the result is always 0.
int AcceptanceOptions_Apply(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key, QcGridModel& a_gr,
                            const QString& mode)
{
    int recalc = 0;
    for (const auto& [name, value] : ProgramOptions_Load(db, def.programId, key.buMunCode, key.subsiteCd, QString())) {
        if (name == def.lotOptionName()) {
            // The value must match this text exactly; any other value gives the sample number and
            // received quantity captions. The offset of -1 addresses the caption cell beside the
            // named one, so the entered value is not overwritten.
            const bool lot = value == u"로트번호,로트크기";
            Grid_SetNamedOffset(a_gr, def.header.lotNo, lot ? QStringLiteral("로트번호") : QStringLiteral("시료번호"),
                                -1);
            Grid_SetNamedOffset(a_gr, def.header.lotSize, lot ? QStringLiteral("로트크기") : QStringLiteral("입 고 량"),
                                -1);
        } else if (name == def.remarkOptionName()) {
            Grid_SetNamedOffset(a_gr, def.header.remark,
                                value == u"비고" ? QStringLiteral("비    고") : QStringLiteral("입고일자"), -1);
        } else if (name != u"입도시험남은량소수점처리" && mode != u"화면초기화") {
            ++recalc;
        }
    }
    return recalc;
}

// Returns the message that refuses a typed trial, or an empty text when the entry is acceptable. A
// number in either trial is checked only for length. A word such as 없음 is refused in the second
// trial, and passes in the first only where the row takes words.
QString AggregateTrial_Refusal(const QcGridModel& d_gr, const ItemGridNames& names, const ItemJudgeRules& rules,
                               int col, int row, const QString& text)
{
    const QString column = d_gr.columnHeaders().value(col);
    // Header rows and other columns are not checked here, and blank text passes so that a trial
    // can be cleared.
    if (row < d_gr.fixedRows() || (column != names.trial1 && column != names.trial2) || text.trimmed().isEmpty())
        return QString();
    // The trial's caption stands in the second header row ("1회", "2회").
    const QString caption =
        Grid_GetCellByCol(d_gr, names.itemName, row).trimmed() + QLatin1Char(' ') + d_gr.cellText(col, 1).trimmed();
    // A number is a reading, held to a reading's length as in every number cell.
    if (ItemTrial_Number(text))
        return cellValue::numberTooLong(caption, text);
    if (column == names.trial1 && ItemTrial_TakesWord(d_gr, names, row, rules))
        return QString();
    return Reading_NotNumberMessage(caption);
}
