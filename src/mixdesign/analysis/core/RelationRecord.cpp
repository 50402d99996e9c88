/*
 * Moves one relation record of table QM_QCG_0004 and its three stages between the database, the
 * form's grids and the XML documents of a save. layOutRelationRows has to run first: it names the
 * columns, marks those to save with tag 100 and gives each stage its DANKE_CD, and the later steps
 * find their cells by these. The read functions return plain data without touching a grid, and the
 * show functions write that data into the grids passed in RelationGrids. Saving goes the other
 * way, from the tagged cells through relationRecordDocs into a single procedure call.
 * relationRecordLayout describes the same grids to the record-form base and hands it the writer
 * and the stage display functions.
 */
#include "mixdesign/analysis/core/RelationRecord.h"

#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/core/RecordLayout.h"
#include "framework/records/core/RecordRows.h"
#include "framework/records/core/SaveXml.h"
#include "mixdesign/core/MixColumns.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace mixdesign {

namespace {

// Its three placeholders are filled by dsBinds; a condition appended to this text needs its values
// appended after those, in the same order.
const QString kWhereDs = u"부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s;

// The record code is left out on purpose of the placeholders above; queries that also filter by
// IN_CD add it themselves.
QVariantList dsBinds(const MixKey& k)
{
    return {k.dept, k.site, k.product};
}

// A column past the header list gives an empty name, which the loops below treat as a column to
// pass over.
QString colName(const QcGridModel& g, int c)
{
    return g.columnHeaders().value(c);
}

// The first data row of a grid of rows (the design grid's only one).
int firstRow(const QcGridModel& g)
{
    return g.fixedRows();
}

// A "name/code" text of a person or a mix, empty when both are.
QString pair(const QString& a, const QString& b, const QString& sep)
{
    // With only one half missing the separator stays: "" and "17" joined by "/" give "/17".
    return a.isEmpty() && b.isEmpty() ? QString() : a + sep + b;
}

// Writes the result's columns of row i into grid row `row` for every named grid column present, but those in skip.
void writeRow(QcGridModel& g, int row, const qcdb::RowSet& rows, int i, const QStringList& skip)
{
    // The grid's columns drive the loop, so a column the result lacks leaves its cell as it was.
    // Callers that must not keep old values clear the row first.
    for (int c = 0; c < g.colCount(); ++c) {
        const QString name = colName(g, c);
        if (name.isEmpty() || skip.contains(name) || rows.indexOf(name) < 0)
            continue;
        g.setCellText(c, row, rows.text(i, name));
    }
}

// The stage rows 1..3 of a grid emptied, but the columns in keep.
void clearStages(QcGridModel& g, const QStringList& keep)
{
    // The unnamed first column and the caption row are not touched, so names and save marks
    // survive the clearing.
    for (int c = 0; c < g.colCount(); ++c) {
        const QString name = colName(g, c);
        if (name.isEmpty() || keep.contains(name))
            continue;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            g.setCellText(c, r, QString());
    }
}

// The row of a stage grid whose DANKE_CD holds key; -1 when none.
int stageRow(const QcGridModel& g, const QString& key)
{
    // A grid without the column gives a negative c, which ends the loop before its first step.
    // Codes are compared as text, so "1" does not match "01".
    const int c = Grid_ColByName(g, u"DANKE_CD"_s);
    for (int r = g.fixedRows(); c >= 0 && r < g.rowCount(); ++r)
        if (g.cellText(c, r) == key)
            return r;
    return -1;
}

// The named cells of a header marked for saving (tag 100 on the cell), in grid order.
QList<QPair<QString, QString>> savedNamed(const QcGridModel& g)
{
    // A marked cell without a name is dropped, since a value in the document has to belong to a
    // column.
    QList<QPair<QString, QString>> out;
    // Rows outside, columns inside: this order becomes the order of the columns in the head
    // document.
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            if (g.cellTag(c, r) != 100)
                continue;
            const QString name = CellTag_NameAt(g, c, r);
            if (!name.isEmpty())
                out.append({name, g.cellText(c, r)});
        }
    return out;
}

// The columns of a grid of rows whose caption cell is marked for saving.
QList<int> savedColumns(const QcGridModel& g)
{
    // One tag on the caption cell stands for the whole column; tags on the data cells below are
    // not looked at.
    QList<int> out;
    for (int c = 0; c < g.colCount(); ++c)
        if (!colName(g, c).isEmpty() && g.cellTag(c, 0) == 100)
            out << c;
    return out;
}

// The documents built here start with these columns. keyValues gives the values in the same order,
// so the two lists have to change together.
const QStringList kKeys = {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s};

QStringList keyValues(const MixKey& k)
{
    return {k.dept, k.site, k.product, k.inCd};
}

// Builds the document of one stage table: a record per data row, each led by the same record key.
// The rows are told apart by DANKE_CD, which has to be among the marked columns for that.
MixSaveDoc stageDoc(const QString& root, const QcGridModel& g, const MixKey& k)
{
    const QList<int> cols = savedColumns(g);
    QStringList layout = kKeys;
    for (int c : cols)
        layout << colName(g, c);
    // The layout and the values of each row walk the same column list, so the nth value belongs to
    // the nth name.
    MixSaveDoc doc(root, layout);
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        QStringList values = keyValues(k);
        for (int c : cols)
            values << g.cellText(c, r);
        doc.addRecord(values);
    }
    return doc;
}

// The stage materials take the stage labels of the strengths, so that both tables of a record name a stage alike.
void copyStageLabels(const RelationGrids& g)
{
    // The strengths are the source and the materials the copy. After the layout the third stage
    // reads "+5" in the strengths and "5" in the materials; the copy makes both "+5". A label the
    // strengths took from the database is handed on the same way.
    const int gubunK = Grid_ColByName(*g.kangdo, u"GUBUN"_s);
    const int gubunJ = Grid_ColByName(*g.jaeryo, u"GUBUN"_s);
    // Stages are paired by row position, because the two grids use different keys for the same
    // stage, "DANKE_11" and "1" for the first.
    for (int k = 0; k < 3; ++k)
        g.jaeryo->setCellText(gubunJ, g.jaeryo->fixedRows() + k, g.kangdo->cellText(gubunK, g.kangdo->fixedRows() + k));
}

// The key goes to the procedure by position: department, site, product, record code.
qcdb::RowSet listProc(qcdb::QcDatabase& db, const QString& proc, const MixKey& k)
{
    return Mix_ListProc(db, proc, {k.dept, k.site, k.product, k.inCd});
}

} // namespace

// "설계번호" has to stay first: callers take mid(1) to leave out this text, which is joined from
// SERKE_NO and SERKE_NO2 and is not saved. layOutRelationRows pairs the first ten names with
// captions by index; the five after them stay hidden, so a new visible column needs its caption at
// the same position.
const QStringList& relationDesignColumns()
{
    static const QStringList cols = {u"설계번호"_s,    u"CON_GB"_s,    u"BEAHAP_GB"_s, u"BKANGDO_GB"_s, u"WC_GB"_s,
                                     u"AD_ITEM_NM"_s,  u"B_ITEM_NM"_s, u"SA_GB"_s,     u"SERKE_DT"_s,   u"WBWC표시"_s,
                                     u"SERKE_IN_CD"_s, u"SERKE_NO"_s,  u"SERKE_NO2"_s, u"KKANGDO"_s,    u"KANGDOSU"_s};
    return cols;
}

// The list is built once on the first call, so the returned reference stays valid.
const QStringList& relationJaeryoColumns()
{
    static const QStringList cols = [] {
        QStringList c = {u"GUBUN"_s, u"WC"_s, u"SA"_s};
        c << Mix_SlotColumns() << u"DANKE_CD"_s;
        return c;
    }();
    return cols;
}

// GUBUN has to stay first, since kangdoLayout sets it up by itself and goes through the rest with
// mid(1). The loop adds KANGDO1 to KANGDO9, which layOutRelationRows later recognises by their
// length.
const QStringList& relationKangdoColumns()
{
    static const QStringList cols = [] {
        QStringList c = {u"GUBUN"_s, u"WC"_s, u"SA"_s, u"W"_s};
        for (int i = 1; i <= 9; ++i)
            c << u"KANGDO"_s + QString::number(i);
        c << u"KANGDO_AVG"_s << u"REMARK"_s << u"BKANGDO"_s << u"BUMYEE1"_s << u"BUMYEE2"_s << u"SOSU"_s
          << u"KANGDOBI"_s << u"DANKE_CD"_s;
        return c;
    }();
    return cols;
}

// The DANKE_CD of the material rows, in grid order. showRelationTrial finds the row for a trial's
// material stage by these texts, so they have to equal the codes stored there.
const QStringList& relationJaeryoKeys()
{
    static const QStringList keys = {u"DANKE_11"_s, u"DANKE_21"_s, u"DANKE_31"_s};
    return keys;
}

// The same for the strength rows; a trial stage with another code, such as "4", finds no row and
// is not shown.
const QStringList& relationKangdoKeys()
{
    static const QStringList keys = {u"1"_s, u"2"_s, u"3"_s};
    return keys;
}

// Builds the fixed list of standards that ItemKijun_Load fills. The row header keeps the bare name
// ("시멘트1") while the cell beside it shows the readable form ("시멘트 1").
void layOutRelationItems(QcGridModel& g)
{
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColCount(3);
    g.setColumnHeaders({QString(), u"ITEM_KIJUN_NM"_s, u"KIHO"_s});
    QStringList rows{QString()};
    // The group sizes add up to 20 (3 + 3 + 4 + 4 + 3 + 3); with the caption row that makes the 21
    // rows set below, so both change together.
    const std::pair<QString, int> groups[] = {{u"시멘트"_s, 3},   {u"혼화재료"_s, 3}, {u"잔골재"_s, 4},
                                              {u"굵은골재"_s, 4}, {u"혼화제"_s, 3},   {u"사용수"_s, 3}};
    g.setRowCount(21);
    g.setCellText(1, 0, u"자재명"_s);
    g.setCellText(2, 0, u" 기호 "_s);
    for (const auto& [word, n] : groups) {
        // The two four-letter words are shown without the space: "혼화재료1", but "잔골재 1".
        const bool spaced = word != u"혼화재료" && word != u"굵은골재";
        for (int i = 1; i <= n; ++i) {
            // The list already holds the empty header of the caption row, so its size is the index
            // of the next free row: 1 for the first item.
            const int r = int(rows.size());
            rows << word + QString::number(i);
            g.setCellText(1, r, spaced ? word + u" "_s + QString::number(i) : word + QString::number(i));
        }
    }
    g.setRowHeaders(rows);
}

// Gathers the design's header and two settings without touching a grid. Only dept, site and
// product of settingsKey select the header; its inCd is used for the settings alone. The settings
// are read even when no design is found, so found speaks for the header only.
RelationDesign readRelationDesign(qcdb::QcDatabase& db, const MixKey& settingsKey, const QString& serkeNo,
                                  const QString& serkeNo2)
{
    RelationDesign d;
    // Two designs of one number (a specified and a trial one) are told apart by nothing here: the first one in key
    // order is taken, the same on every server.
    const qcdb::RowSet head = db.select(u"SELECT * FROM QM_QCG_0001 WHERE "_s + kWhereDs +
                                            u" AND SERKE_NO = ? AND SERKE_NO2 = ? ORDER BY IN_CD"_s,
                                        dsBinds(settingsKey) + QVariantList{serkeNo, serkeNo2});
    if (!head.isEmpty()) {
        d.found = true;
        // The design's own IN_CD is stored as SERKE_IN_CD, because IN_CD in this record is the
        // code of the relation record itself.
        d.cells = {{u"SERKE_NO"_s, head.text(0, u"SERKE_NO"_s)},
                   {u"SERKE_NO2"_s, head.text(0, u"SERKE_NO2"_s)},
                   {u"SERKE_IN_CD"_s, head.text(0, u"IN_CD"_s)}};
        for (const char* c :
             {"CON_GB", "BEAHAP_GB", "BKANGDO_GB", "WC_GB", "AD_ITEM_NM", "B_ITEM_NM", "SA_GB", "SERKE_DT", "KKANGDO"})
            d.cells.append({QString::fromLatin1(c), head.text(0, QString::fromLatin1(c))});
        // The unit has no column in the design grid, so it travels beside the cells;
        // relationInputOf takes a unit as a separate argument.
        d.unit = head.text(0, u"UNIT"_s);
    }
    // Shared start of both settings queries. The record code follows the three site values, then
    // come the values of whatever condition is added.
    const QString cfg = u"SELECT CFG_VALUE FROM QM_QCG_0001_CFG_KIJUN WHERE "_s + kWhereDs + u" AND IN_CD = ?"_s;
    const qcdb::RowSet count =
        db.select(cfg + u" AND CFG_KIND = ? AND CFG_NM = ? ORDER BY SUNBUN"_s,
                  dsBinds(settingsKey) + QVariantList{settingsKey.inCd, u"참고자료설정기준"_s, u"강도시료수"_s});
    // Of several matching settings the first by SUNBUN counts. The flag tells a setting that is
    // there but empty from one that is absent.
    if (!count.isEmpty()) {
        d.hasSampleCount = true;
        d.sampleCount = count.text(0, u"CFG_VALUE"_s);
    }
    const qcdb::RowSet wbwc = db.select(cfg + u" AND CFG_NM = ? ORDER BY SUNBUN"_s,
                                        dsBinds(settingsKey) + QVariantList{settingsKey.inCd, u"WBWC표시"_s});
    if (!wbwc.isEmpty())
        d.wbwc = wbwc.text(0, u"CFG_VALUE"_s);
    return d;
}

// Writes into the design grid's single data row by column name.
void showRelationDesign(QcGridModel& design, const RelationDesign& d)
{
    const int r = firstRow(design);
    for (const auto& [name, value] : d.cells)
        Grid_SetCellByCol(design, name, r, value);
    // Without a setting the count already in the grid stays. The W/B,W/C choice below has no such
    // flag and is written in either case.
    if (d.hasSampleCount)
        Grid_SetCellByCol(design, u"KANGDOSU"_s, r, d.sampleCount);
    Grid_SetCellByCol(design, u"WBWC표시"_s, r, d.wbwc);
}

qcdb::RowSet readRelationItems(qcdb::QcDatabase& db, const MixKey& design)
{
    return listProc(db, u"QM_QCG_0001_ITEM_KIJUN_LST01_SP"_s, design);
}

void showRelationItems(QcGridModel& items, QcGridModel& jaeryo, const qcdb::RowSet& rows)
{
    // The items have to be loaded first: the material columns of the stage table are then worked
    // out from what this grid holds.
    ItemKijun_Load(items, rows);
    Table_MaterialColumns(jaeryo, items, false);
}

// Collects a trial in steps that depend on each other: the trial of the mix gives the trial code,
// and that code selects the stage strengths and stage materials. The reference deviation and
// average are looked up separately, by the strength contained in the mix text.
RelationTrial readRelationTrial(qcdb::QcDatabase& db, const MixKey& design, const QString& serkeCd,
                                const QString& headerTrialCode, const QString& beahapbi)
{
    RelationTrial t;
    const QString where = kWhereDs + u" AND IN_CD = ?"_s;
    const QVariantList key = dsBinds(design) + QVariantList{design.inCd};
    // A mix may have several trials; the lowest S_IN_CD is the one taken, since only the first row
    // is read.
    t.trial = db.select(u"SELECT * FROM QM_QCG_0001_SIHUM WHERE "_s + where + u" AND SERKE_CD = ? ORDER BY S_IN_CD"_s,
                        key + QVariantList{serkeCd});
    t.found = !t.trial.isEmpty();
    // When no trial carries this mix code, the code already held in the header is used, so stage
    // rows can be present although found is false.
    const QString trialCode = t.found ? t.trial.text(0, u"S_IN_CD"_s) : headerTrialCode;
    // The table is keyed by strength, not by mix, so the strength part is first parsed out of the
    // whole mix text.
    const qcdb::RowSet ref = db.select(u"SELECT PCHA_VALUE, AVG_VALUE FROM QM_QCG_0001_KANGDO_KIJUN WHERE "_s + where +
                                           u" AND KANGDO = ? ORDER BY SUNBUN"_s,
                                       key + QVariantList{Beahapbi_Parse(beahapbi).StrengthText});
    if (!ref.isEmpty()) {
        t.hasReference = true;
        t.pcha = ref.text(0, u"PCHA_VALUE"_s);
        t.avg = ref.text(0, u"AVG_VALUE"_s);
    }
    // Stage codes are numbers kept as text: "10" after "9" on every server.
    const QString order = u" ORDER BY LENGTH(DANKE_CD), DANKE_CD, SUNBUN"_s;
    t.danke = db.select(u"SELECT * FROM QM_QCG_0001_SIHUM_DANKE WHERE "_s + where + u" AND S_IN_CD = ?"_s + order,
                        key + QVariantList{trialCode});
    t.jaeryo = db.select(u"SELECT * FROM QM_QCG_0001_SIHUM_JAERYO WHERE "_s + where + u" AND S_IN_CD = ?"_s + order,
                         key + QVariantList{trialCode});
    return t;
}

// Each part is written only when it was found, so cells of an absent part keep what they showed
// before. Stage rows are placed by their DANKE_CD, not by their position in the result.
void showRelationTrial(const RelationGrids& g, const RelationTrial& t)
{
    QcGridModel& head = *g.header;
    if (t.found) {
        const qcdb::RowSet& s = t.trial;
        Grid_SetNamed(head, u"SERKE_S_IN_CD"_s, s.text(0, u"S_IN_CD"_s));
        for (const char* c : {"BUMYEE", "SIHUMJA_NM", "SIHUMJA_CD"})
            Grid_SetNamed(head, QString::fromLatin1(c), s.text(0, QString::fromLatin1(c)));
        Grid_SetNamed(head, u"시험자"_s, pair(s.text(0, u"SIHUMJA_NM"_s), s.text(0, u"SIHUMJA_CD"_s), u"/"_s));
        // The cell and column names differ here: the trial's KULJUNG_ values become the CHOIJUK_
        // values of this record.
        const std::pair<const char*, const char*> results[] = {{"CHOIJUK_WC", "KULJUNG_WC"},
                                                               {"CHOIJUK_A_VALUE", "KULJUNG_A_VALUE"},
                                                               {"CHOIJUK_B_VALUE", "KULJUNG_B_VALUE"},
                                                               {"CHOIJUK_BKANGDO", "KULJUNG_BKANGDO"}};
        for (const auto& [cell, column] : results)
            Grid_SetNamed(*g.result, QString::fromLatin1(cell), s.text(0, QString::fromLatin1(column)));
    }
    if (t.hasReference) {
        Grid_SetNamed(head, u"CHAMGO_PCHA"_s, t.pcha);
        Grid_SetNamed(head, u"CHAMGO_AVG"_s, t.avg);
    }
    // A row whose code matches no stage is passed over. If two rows carry the same code, both are
    // written to the same grid row and the later one in the result's order stays.
    for (int i = 0; i < t.danke.size(); ++i) {
        const int r = stageRow(*g.kangdo, t.danke.text(i, u"DANKE_CD"_s));
        if (r >= 0)
            writeRow(*g.kangdo, r, t.danke, i, {u"DANKE_CD"_s});
    }
    for (int i = 0; i < t.jaeryo.size(); ++i) {
        const int r = stageRow(*g.jaeryo, t.jaeryo.text(i, u"DANKE_CD"_s));
        if (r >= 0)
            writeRow(*g.jaeryo, r, t.jaeryo, i, {u"DANKE_CD"_s});
    }
    // This has to come last, because both loops above may have written GUBUN: the strengths' new
    // labels must replace those the material rows brought along.
    copyStageLabels(g);
}

RelationRows readRelationRows(qcdb::QcDatabase& db, const MixKey& record)
{
    return {listProc(db, u"QM_QCG_0004_JAERYO_LST01_SP"_s, record),
            listProc(db, u"QM_QCG_0004_KANGDO_LST01_SP"_s, record)};
}

void showRelationJaeryoRows(QcGridModel& jaeryo, const qcdb::RowSet& rows)
{
    // Clearing first keeps values of the previous record from showing through: with only two rows
    // stored, the third stage is left with just its key and label.
    clearStages(jaeryo, {u"DANKE_CD"_s, u"GUBUN"_s});
    // Rows are placed by position here, unlike in showRelationTrial; rows beyond the third are
    // ignored, as the grid has no place for them.
    for (int i = 0; i < std::min(3, int(rows.size())); ++i)
        writeRow(jaeryo, jaeryo.fixedRows() + i, rows, i, {u"DANKE_CD"_s, u"GUBUN"_s});
}

void showRelationKangdoRows(QcGridModel& kangdo, const qcdb::RowSet& rows)
{
    // GUBUN is cleared and read again with the rest, as the strengths' labels are the ones
    // copyStageLabels passes on; only the key of the stage stays fixed.
    clearStages(kangdo, {u"DANKE_CD"_s});
    for (int i = 0; i < std::min(3, int(rows.size())); ++i)
        writeRow(kangdo, kangdo.fixedRows() + i, rows, i, {u"DANKE_CD"_s});
}

// The strengths have to be shown before the labels are copied, or the materials would take the
// labels of the record shown before.
void showRelationRows(const RelationGrids& g, const RelationRows& rows)
{
    showRelationJaeryoRows(*g.jaeryo, rows.jaeryo);
    showRelationKangdoRows(*g.kangdo, rows.kangdo);
    copyStageLabels(g);
}

namespace {

// The record's grids by object name, as the record-form base finds them.
std::function<QcGridModel*(const QString&)> gridsByName(const RelationGrids& g)
{
    // The grid pointers are captured by value, so the function may outlive the argument g, but not
    // the grids themselves. An unknown name gives null, which the callers pass over.
    return [g](const QString& name) -> QcGridModel* {
        const std::pair<const char*, QcGridModel*> grids[] = {{"Serke_Data_gr", g.design},
                                                              {"in_a_gr", g.header},
                                                              {"ChoiJuk_Wc_Gr", g.result},
                                                              {"Wc_Danke_Jeryo_gr", g.jaeryo},
                                                              {"Wc_Danke_KangdoData_Gr", g.kangdo}};
        for (const auto& [n, m] : grids)
            if (name == QString::fromLatin1(n))
                return m;
        return nullptr;
    };
}

} // namespace

void showRelationRecord(const RelationGrids& g, const qcdb::RowSet& record)
{
    // An empty result leaves the grids as they are; emptying them is the work of
    // clearRelationRecord.
    if (record.isEmpty())
        return;
    // As the record-form base shows it: the design grid the record's own row, the header and result cells by name,
    // then the texts put together from the record.
    static const RecordLayout layout = relationRecordLayout();
    const auto gridOf = gridsByName(g);
    for (const GridLayout& grid : layout.grids) {
        QcGridModel* m = gridOf(grid.grid);
        if (!m)
            continue;
        // The design grid has a rows part without a read procedure, so its row comes from the
        // record. The two stage grids name a procedure and match neither branch; showRelationRows
        // fills them.
        if (grid.kind == GridKind::Header)
            recordLayout::showHeader(grid, *m, record);
        else if (grid.rowsPart && grid.rowsPart->readProc.isEmpty())
            recordRows::show(grid, *m, record);
    }
    recordLayout::showAcrossGrids(layout, gridOf, record);
}

// Goes through the grids of the layout only, so the list of standards, which is not part of it,
// keeps its contents.
void clearRelationRecord(const RelationGrids& g)
{
    static const RecordLayout layout = relationRecordLayout();
    const auto gridOf = gridsByName(g);
    for (const GridLayout& grid : layout.grids) {
        if (QcGridModel* m = gridOf(grid.grid)) {
            if (grid.kind == GridKind::Header)
                recordLayout::clearHeader(grid, *m, QString(), QString(), QString(), grid.keepOnClear);
            else
                recordRows::clear(grid, *m);
        }
    }
}

// Takes the figures from the cells as they stand, so values typed but not yet saved count too.
RelationInput relationInputOf(const RelationGrids& g, const QString& unit, const RelationDigits& digits)
{
    RelationInput in;
    const QcGridModel& k = *g.kangdo;
    const QcGridModel& d = *g.design;
    // Row 0 holds the captions, so stages 0 to 2 are read from rows 1 to 3.
    for (int i = 0; i < 3; ++i) {
        in.wc[i] = StrToFloatSafe(Grid_GetCellByCol(k, u"WC"_s, i + 1));
        in.kangdoAvg[i] = StrToFloatSafe(Grid_GetCellByCol(k, u"KANGDO_AVG"_s, i + 1));
        in.kangdobi[i] = StrToFloatSafe(Grid_GetCellByCol(k, u"KANGDOBI"_s, i + 1));
    }
    in.wcGb = Grid_GetCellByCol(d, u"WC_GB"_s, firstRow(d));
    in.K = StrToFloatSafe(Grid_GetCellByCol(d, u"KKANGDO"_s, firstRow(d)));
    // The mix strength is read from the result grid, where its column has width 0 and is not
    // visible.
    in.fcr = StrToFloatSafe(Grid_GetNamed(*g.result, u"CHOIJUK_BKANGDO"_s));
    in.beahapbi = Grid_GetNamed(*g.header, u"BEAHAPBI"_s);
    in.wbwc = Grid_GetCellByCol(d, u"WBWC표시"_s, firstRow(d));
    in.unit = unit;
    in.digits = digits;
    return in;
}

// Returns the head first, then the materials, then the strengths. saveRelationRecord matches files
// and parameters to them by index, so this order must not change alone.
QList<MixSaveDoc> relationRecordDocs(const RelationGrids& g, const MixKey& record)
{
    QStringList layout = kKeys;
    QStringList values = keyValues(record);
    const QcGridModel& design = *g.design;
    // "설계번호" is not marked by the layout and so is not sent; SERKE_NO and SERKE_NO2 are sent in
    // its place.
    for (int c : savedColumns(design)) {
        layout << colName(design, c);
        values << design.cellText(c, firstRow(design));
    }
    // The cells of the header come before those of the result; names and values are appended in
    // pairs to stay aligned.
    for (const QcGridModel* h : {g.header, g.result})
        for (const auto& [name, value] : savedNamed(*h)) {
            layout << name;
            values << value;
        }
    MixSaveDoc head(u"QM_QCG_0004"_s, layout);
    head.addRecord(values);
    return {head, stageDoc(u"QM_QCG_0004_JAERYO"_s, *g.jaeryo, record),
            stageDoc(u"QM_QCG_0004_KANGDO"_s, *g.kangdo, record)};
}

// Sends the head and both stage tables in one procedure call, so that a record is not stored with
// only some of its parts. Failures are returned as a SaveResult instead of being thrown when they
// are a DbError.
SaveResult saveRelationRecord(qcdb::QcDatabase& db, const RelationGrids& g, const MixKey& record, const QString& xmlDir)
{
    const QList<MixSaveDoc> docs = relationRecordDocs(g, record);
    // Both lists follow the order of relationRecordDocs: index 1 is the materials, index 2 the
    // strengths.
    static const QStringList files = {u"QCG_0004_01.xml"_s, u"QCG_0004_01_JAERYO.xml"_s, u"QCG_0004_01_KANGDO.xml"_s};
    static const QStringList params = {u"@MYXML"_s, u"@MYXML_JAERYO"_s, u"@MYXML_KANGDO"_s};
    try {
        qcdb::WriteTransaction tx(db);
        qcdb::ProcCall call(db, u"QM_QCG_0004_UDT01_SP"_s);
        call.addReturnValue();
        for (int i = 0; i < docs.size(); ++i) {
            const QByteArray bytes = docs[i].bytes();
            // The copies are written before the procedure runs, and one that cannot be written
            // ends the save with the database unchanged by it. Copies written before that point
            // stay in the folder.
            if (!xmlDir.isEmpty()) {
                QString error;
                if (!SaveXml_WriteFile(QDir(xmlDir).filePath(files[i]), bytes, &error))
                    return SaveResult::notRun(error);
            }
            // The length is counted in bytes, not characters: "시험" is two characters but six bytes
            // in UTF-8.
            call.addParam(params[i], qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(bytes.size()), bytes);
        }
        call.addOutput(u"@RS_ERROR"_s, 4);
        call.addOutput(u"@RS_MSG"_s, 1000);
        const bool ran = call.execute();
        // The procedure may run and still report an error, so the commit depends on the result
        // read from the call and not on ran alone.
        const SaveResult result = saveResult::fromCall(call, ran);
        if (result.ok())
            tx.commit();
        return result;
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

// Joins the record-form base to the functions above: both lambdas find the grids and the key
// through the source they are given and share the same documents.
RecordWriter relationRecordWriter()
{
    // The items grid is passed as null, because building the documents does not use it. Code added
    // to relationRecordDocs must not rely on it.
    const auto parts = [](const RecordSource& r) {
        const RelationGrids g{r.gridOf(u"Serke_Data_gr"_s),          r.gridOf(u"in_a_gr"_s),
                              r.gridOf(u"ChoiJuk_Wc_Gr"_s),          r.gridOf(u"Wc_Danke_Jeryo_gr"_s),
                              r.gridOf(u"Wc_Danke_KangdoData_Gr"_s), nullptr};
        const MixKey key{r.keyOf(u"부문코드"_s), r.keyOf(u"SUBSITE_CD"_s), r.keyOf(u"PRODUCT_CD"_s),
                         r.keyOf(u"IN_CD"_s)};
        return std::pair{g, key};
    };
    RecordWriter w;
    // The state is the text of the very documents a write would send, so a change in a cell not
    // marked for saving does not alter it.
    w.state = [parts](const RecordSource& r) {
        const auto [g, key] = parts(r);
        QStringList out;
        // relationRecordDocs dereferences all five grids, so a missing one has to end here; the
        // state is then empty.
        if (!g.design || !g.header || !g.result || !g.jaeryo || !g.kangdo)
            return out;
        for (const MixSaveDoc& doc : relationRecordDocs(g, key))
            out << QString::fromUtf8(doc.bytes());
        return out;
    };
    w.write = [parts](qcdb::QcDatabase& db, const RecordSource& r, const QString& xmlDir) {
        const auto [g, key] = parts(r);
        // The same check for a write, but here it returns a message, so that the caller does not
        // take the missing grid for a completed save.
        if (!g.design || !g.header || !g.result || !g.jaeryo || !g.kangdo)
            return SaveResult::notRun(u"저장할 그리드가 없습니다"_s);
        return saveRelationRecord(db, g, key, xmlDir);
    };
    return w;
}

// The lookup kind that designLayout gives the "설계번호" field; using this function elsewhere keeps
// both sides on the same text.
const QString& relationDesignLookup()
{
    static const QString k = u"relationDesign"_s;
    return k;
}

// The counterpart for the mix field of the header, set in headerLayout.
const QString& relationMixLookup()
{
    static const QString k = u"relationMix"_s;
    return k;
}

namespace {

using recordLayout::columnField;
using recordLayout::headerField;

// A column of a grid of rows: its name, the caption over it and its width (0 hides it).
struct RowColumn
{
    QString name;
    QString caption;
    int width;
};

// Lays a grid of rows out: a caption row, `rows` data rows, the columns with their captions and widths, every cell
// centred; the caption cells of the saved columns marked (tag 100).
void layOutRowGrid(QcGridModel& g, const QList<RowColumn>& cols, int rows, const QStringList& saved)
{
    Grid_StdLook(g);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColCount(int(cols.size()));
    // One row more than the data rows, for the captions in row 0; the stage tables ask for three
    // and get four.
    g.setRowCount(rows + 1);
    QStringList names;
    for (const RowColumn& c : cols)
        names << c.name;
    g.setColumnHeaders(names);
    for (int c = 0; c < cols.size(); ++c) {
        g.setCellText(c, 0, cols[c].caption);
        g.setColWidth(c, cols[c].width);
        for (int r = 0; r < g.rowCount(); ++r)
            g.setAlignment(c, r, Qt::AlignCenter);
        // This is the mark savedColumns looks for; while a column lacks it, its values stay out of
        // the documents.
        if (saved.contains(cols[c].name))
            g.setCellTag(c, 0, 100);
    }
}

// The width a caption needs, one less than the automatic width.
int autoWidth(const QString& caption)
{
    // Nine per character plus 12, at least 40, less one. "구분" gives 30, raised to 40, so 39; "
    // 설계번호    " has 12 characters with its spaces and gives 119. The spaces in the captions
    // therefore widen their columns.
    return std::max(40, int(caption.size()) * 9 + 12) - 1;
}

GridLayout designLayout()
{
    GridLayout g;
    g.grid = u"Serke_Data_gr"_s;
    g.kind = GridKind::Rows;
    // Its read procedure stays empty, and showRelationRecord relies on that to fill the row from
    // the record itself.
    RowsPart own; // the record's own row ("설계번호" put together from the list's composite)
    own.laidOutByForm = true;
    g.rowsPart = own;
    FieldLayout number = columnField(u"설계번호"_s, FieldStore::Shown, Qt::AlignCenter);
    number.editor = FieldEditor::LookupOnly;
    number.lookup.kind = relationDesignLookup();
    g.fields << number;
    // The design's values are saved with the record but are read-only, as they come from the
    // chosen design and are not typed here.
    for (const QString& c : relationDesignColumns().mid(1)) {
        FieldLayout f = columnField(c, FieldStore::Saved, Qt::AlignCenter);
        f.readOnly = true;
        g.fields << f;
    }
    return g;
}

// Visible values sit in columns 1, 3, 5 and 7 of two rows, with the columns between them left for
// the labels. Fields placed from column 9 on fall under widths of 0.
GridLayout headerLayout()
{
    GridLayout g;
    g.grid = u"in_a_gr"_s;
    g.rows = 2;
    // Only shown, not saved: the text is joined from BEAHAPBI and SERKE_CD, which have hidden
    // cells of their own below.
    FieldLayout mix = headerField(u"배합비/설계코드"_s, 1, 0, u"배합비/설계코드"_s, FieldStore::Shown);
    mix.editor = FieldEditor::Lookup;
    mix.lookup.kind = relationMixLookup();
    FieldLayout tester = headerField(u"시험자"_s, 7, 0, u"시험자"_s, FieldStore::Shown);
    tester.editor = FieldEditor::Lookup;
    tester.lookup.kind = u"staff"_s;
    // One choice fills three cells: the joined text the user sees and the hidden code and name.
    // All three have to be written together, or the text would name another person than the code.
    tester.lookup.writes = {{u"시험자"_s, u"shown"_s}, {u"SIHUMJA_CD"_s, u"code"_s}, {u"SIHUMJA_NM"_s, u"name"_s}};
    FieldLayout date = headerField(u"SIHUM_DT"_s, 5, 0, u"시험일자"_s);
    date.editor = FieldEditor::Date;
    FieldLayout pcha = headerField(u"PCHA_SOSU"_s, 5, 1, u"편차소수점"_s);
    pcha.readOnly = true;
    FieldLayout avg = headerField(u"AVG_SOSU"_s, 7, 1, u"평균소수점"_s);
    avg.editor = FieldEditor::Choice;
    avg.items = {u"정수"_s, u"1자리"_s, u"2자리"_s, u"3자리"_s, u"4자리"_s};
    g.fields = {mix,
                headerField(u"CHAMGO_PCHA"_s, 1, 1, u"참고표준편차"_s),
                headerField(u"BUMYEE"_s, 3, 0, u"적용범위"_s),
                headerField(u"CHAMGO_AVG"_s, 3, 1, u"참고평균"_s),
                date,
                pcha,
                tester,
                avg};
    // These cells carry values the form needs but does not show, among them the code of the trial,
    // which showRelationTrial writes.
    const std::tuple<const char*, int, int> hidden[] = {
        {"SERKE_S_IN_CD", 9, 0}, {"SIHUMJA_CD", 9, 1}, {"SIHUMJA_NM", 11, 0}, {"SERKE_CD", 11, 1}, {"BEAHAPBI", 13, 1}};
    for (const auto& [name, col, row] : hidden) {
        FieldLayout f = headerField(QString::fromUtf8(name), col, row);
        f.hidden = true;
        g.fields << f;
    }
    // One width for each of the columns 0 to 13; a field in a further column needs another entry
    // here.
    g.colWidths = {110, 150, 60, 200, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0};
    return g;
}

GridLayout resultLayout()
{
    GridLayout g;
    g.grid = u"ChoiJuk_Wc_Gr"_s;
    g.rows = 1;
    g.editing = false;
    const std::pair<const char*, const char*> cells[] = {{"CHOIJUK_WC", "최적W/C"},
                                                         {"CHOIJUK_A_VALUE", "관계식A"},
                                                         {"CHOIJUK_B_VALUE", "관계식B"},
                                                         {"CHOIJUK_BKANGDO", "배합강도"}};
    // Each value takes two columns, the first for its label, so the four values land in columns 1,
    // 3, 5 and 7.
    int col = 1;
    for (const auto& [name, label] : cells) {
        FieldLayout f = headerField(QString::fromUtf8(name), col, 0, QString::fromUtf8(label));
        f.readOnly = true;
        f.align = Qt::AlignCenter;
        g.fields << f;
        col += 2;
    }
    // The last two widths hide the label and value of CHOIJUK_BKANGDO. The cell still exists, as
    // relationInputOf reads the mix strength from it.
    g.colWidths = {90, 50, 60, 50, 60, 50, 0, 0};
    return g;
}

// The three stage rows of a record, read by its key and shown in the order the procedure gives them; a cleared record
// keeps the stages' keys and labels.
RowsPart stageRows(const QString& proc, void (*show)(QcGridModel&, const qcdb::RowSet&))
{
    RowsPart part;
    part.readProc = proc;
    // The parameters follow the order listProc uses, so the base and readRelationRows ask the
    // procedures for the same record.
    part.readKeys = {
        {u"@P1"_s, u"부문코드"_s}, {u"@P2"_s, u"SUBSITE_CD"_s}, {u"@P3"_s, u"PRODUCT_CD"_s}, {u"@P4"_s, u"IN_CD"_s}};
    part.laidOutByForm = true;
    part.show = show;
    return part;
}

GridLayout jaeryoLayout()
{
    GridLayout g;
    g.grid = u"Wc_Danke_Jeryo_gr"_s;
    g.kind = GridKind::Rows;
    g.editing = false;
    g.rowsPart = stageRows(u"QM_QCG_0004_JAERYO_LST01_SP"_s, showRelationJaeryoRows);
    // The keys have to survive a clear, because stageRow finds the row for a trial's stage by
    // DANKE_CD.
    g.keepOnClear = {u"DANKE_CD"_s, u"GUBUN"_s};
    for (const QString& c : relationJaeryoColumns()) {
        FieldLayout f = columnField(c, FieldStore::Saved, Qt::AlignCenter);
        f.readOnly = true;
        // Both tables of a record name a stage alike: the materials take the strengths' labels.
        if (c == u"GUBUN")
            f.shownFrom = u"Wc_Danke_KangdoData_Gr:GUBUN"_s;
        g.fields << f;
    }
    return g;
}

GridLayout kangdoLayout()
{
    GridLayout g;
    g.grid = u"Wc_Danke_KangdoData_Gr"_s;
    g.kind = GridKind::Rows;
    g.rowsPart = stageRows(u"QM_QCG_0004_KANGDO_LST01_SP"_s, showRelationKangdoRows);
    g.keepOnClear = {u"DANKE_CD"_s, u"GUBUN"_s};
    FieldLayout gubun = columnField(u"GUBUN"_s, FieldStore::Saved, Qt::AlignCenter);
    gubun.fixed = true;
    gubun.readOnly = true;
    g.fields << gubun;
    // GUBUN was added above as a fixed column, so the loop starts with the second name to avoid
    // adding it twice.
    for (const QString& c : relationKangdoColumns().mid(1)) {
        FieldLayout f = columnField(c, FieldStore::Saved, Qt::AlignCenter);
        // The average takes no typing and the remark is free text; the other columns, hidden ones
        // included, get the number editor.
        if (c == u"KANGDO_AVG")
            f.readOnly = true;
        else if (c == u"REMARK")
            f.editor = FieldEditor::Default;
        else
            f.editor = FieldEditor::Number;
        g.fields << f;
    }
    return g;
}

} // namespace

// Gives the grids the columns, captions, save marks and stage keys that reading, showing and
// saving look for; it belongs before any of them.
void layOutRelationRows(const RelationGrids& g)
{
    // The first entry is the unnamed fixed column of width 0. Because its name is empty, writing,
    // clearing and saving pass over it.
    QList<RowColumn> design = {{QString(), QString(), 0}};
    const QStringList designCaptions = {
        u"    설계번호    "_s, u" 콘크리트구분 "_s,   u"   배합구분  "_s, u"   강도계산   "_s, u"  W/C계산  "_s,
        u" 사용혼화제종류 "_s, u" 사용결합재종류 "_s, u"S/a계산"_s,       u" 설계일자 "_s,     u" W/B,W/C표시 "_s};
    const QStringList designCols = relationDesignColumns();
    // Only the first ten columns have captions. From index 10 on value() gives an empty caption
    // and the width 0 hides the column, which is still marked for saving.
    for (int i = 0; i < designCols.size(); ++i)
        design << RowColumn{designCols[i], designCaptions.value(i),
                            i < designCaptions.size() ? autoWidth(designCaptions[i]) : 0};
    layOutRowGrid(*g.design, design, 1, designCols.mid(1));

    QList<RowColumn> jaeryo = {{QString(), QString(), 0}};
    for (const QString& c : relationJaeryoColumns()) {
        QString cap = c == u"GUBUN" ? u"구분"_s : c == u"WC" ? u"W/C"_s : c == u"SA" ? u"S/a"_s : Mix_SlotCaption(c);
        jaeryo << RowColumn{c, cap, c == u"DANKE_CD" ? 0 : autoWidth(cap)};
    }
    // Only these four are marked at this point; the material slot columns get no mark from this
    // call.
    layOutRowGrid(*g.jaeryo, jaeryo, 3, {u"GUBUN"_s, u"WC"_s, u"SA"_s, u"DANKE_CD"_s});
    QcGridModel& jg = *g.jaeryo;
    // The material columns are shown by the design's standards; their widths are kept to show them again.
    Grid_SaveColWidths(jg);
    for (const QString& slot : Mix_SlotColumns())
        Grid_ShowColumn(jg, Grid_ColByName(jg, slot), false);
    const QStringList gubun = {u"-5"_s, u"S"_s, u"5"_s};
    // Data row k + 1 belongs to stage k, the same pairing relationInputOf and copyStageLabels use.
    for (int k = 0; k < 3; ++k) {
        Grid_SetCellByCol(jg, u"GUBUN"_s, k + 1, gubun[k]);
        Grid_SetCellByCol(jg, u"DANKE_CD"_s, k + 1, relationJaeryoKeys()[k]);
    }

    QList<RowColumn> kangdo = {{QString(), QString(), 0}};
    for (const QString& c : relationKangdoColumns()) {
        QString cap;
        // A negative width means it is to be worked out from the caption; 0 is kept as it is,
        // because it hides the column.
        int width = -1;
        // Seven characters single out KANGDO1 to KANGDO9, which show just their digit; KANGDOBI
        // and KANGDO_AVG start alike but are longer.
        if (c.startsWith(u"KANGDO") && c.size() == 7)
            cap = u" "_s + c.right(1) + u" "_s;
        else if (c == u"GUBUN")
            cap = u"구분"_s;
        else if (c == u"WC")
            cap = u"단계별W/C"_s;
        else if (c == u"SA")
            cap = u" S/a "_s;
        else if (c == u"W")
            cap = u" W "_s;
        else if (c == u"KANGDO_AVG")
            cap = u"평균"_s;
        else if (c == u"REMARK")
            cap = u"비고"_s;
        else if (c == u"BKANGDO")
            cap = u"배합강도"_s;
        else {
            // Reached by the columns not named above, which are all hidden. KANGDOBI and DANKE_CD
            // get no caption at all.
            cap = c == u"BUMYEE1" ? u"범위1"_s : c == u"BUMYEE2" ? u"범위2"_s : c == u"SOSU" ? u"소수점"_s : QString();
            width = 0;
        }
        // A remark is a few words, not a figure.
        if (c == u"REMARK")
            width = 100;
        kangdo << RowColumn{c, cap, width < 0 ? autoWidth(cap) : width};
    }
    // All strength columns are marked, the hidden ones too, so the ranges and DANKE_CD are stored
    // although the user does not see them.
    layOutRowGrid(*g.kangdo, kangdo, 3, relationKangdoColumns());
    QcGridModel& kg = *g.kangdo;
    // The record's writer puts the stages' rows into their tables itself: a cell is held to its column there.
    jg.setHint(u"QM_QCG_0004_JAERYO"_s);
    kg.setHint(u"QM_QCG_0004_KANGDO"_s);
    const QStringList stages = {u"-5"_s, u"S"_s, u"+5"_s};
    for (int k = 0; k < 3; ++k) {
        Grid_SetCellByCol(kg, u"GUBUN"_s, k + 1, stages[k]);
        Grid_SetCellByCol(kg, u"DANKE_CD"_s, k + 1, relationKangdoKeys()[k]);
    }

    layOutRelationItems(*g.items);
}

// Puts together what the record-form base needs: the five grids, the writer and the list of
// records. The grid names in it have to match those gridsByName knows.
RecordLayout relationRecordLayout()
{
    RecordLayout layout;
    layout.grids = {designLayout(), headerLayout(), resultLayout(), jaeryoLayout(), kangdoLayout()};
    layout.contextFields = false;
    layout.writer = relationRecordWriter();
    PeriodList list;
    // Six entries with a width, the first an unnamed one; the names are matched as text, so they
    // have to equal the result's columns or a composite below.
    list.columns = {{"", "", 20},
                    {"설계번호", "  설계번호  ", 100},
                    {"BKANGDO_GB", "배합강도", 70},
                    {"WC_GB", "W/C계산", 70},
                    {"BEAHAPBI", "배합비", 80},
                    {"SERKE_CD", "설계코드", 60}};
    // Width 0 keeps these out of sight while each list row still carries them, including the parts
    // the composites are joined from.
    for (const char* hidden :
         {"BEAHAP_GB",  "CON_GB",          "SA_GB",          "AD_ITEM_NM",      "B_ITEM_NM", "SERKE_DT",
          "IN_CD",      "SERKE_IN_CD",     "SERKE_NO",       "SERKE_NO2",       "SIHUM_DT",  "SERKE_S_IN_CD",
          "SIHUMJA_CD", "SIHUMJA_NM",      "시험자",         "배합비/설계코드", "BUMYEE",    "CHAMGO_PCHA",
          "CHAMGO_AVG", "PCHA_SOSU",       "AVG_SOSU",       "KANGDOSU",        "KKANGDO",   "CHOIJUK_BKANGDO",
          "CHOIJUK_WC", "CHOIJUK_A_VALUE", "CHOIJUK_B_VALUE"})
        list.columns.append({hidden, "", 0});
    // Each joins two columns under the name of one shown text: SERKE_NO "12" and SERKE_NO2 "3"
    // give "12 - 3". The separator for the tester is the same "/" that showRelationTrial uses, so
    // both ways of filling the cell look alike.
    list.composites = {{u"설계번호"_s, {u"SERKE_NO"_s, u"SERKE_NO2"_s}, u" - "_s},
                       {u"배합비/설계코드"_s, {u"BEAHAPBI"_s, u"SERKE_CD"_s}, u"/"_s},
                       {u"시험자"_s, {u"SIHUMJA_NM"_s, u"SIHUMJA_CD"_s}, u"/"_s}};
    list.dateField = u"SIHUM_DT"_s;
    layout.periodList = list;
    return layout;
}

} // namespace mixdesign
