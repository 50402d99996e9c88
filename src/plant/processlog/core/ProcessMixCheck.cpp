/*
 * Recomputes the batches of a dynamic-load inspection for a daily log, judges their weighing
 * errors and shows the outcome in the work grids. The plant's options pick the inspection by lot
 * or by date; each batch row then passes through the aggregate grid, the analysis sheet, the
 * field-mix engine and the judgement, in that order, since each step reads what the earlier ones
 * left. A batch that cannot be computed keeps its row and the reason but loses its results. The
 * per-batch sheets are condensed into a summary keyed by the names of the cells that receive it.
 */
#include "plant/processlog/core/ProcessMixCheck.h"

#include "fieldmix/engine/core/FieldMixInput.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessNamedCells.h"
#include "plant/weighing/core/WeighingCheckGrids.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFills.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace processCheck {

using weighing::AnalysisColumn;
using weighing::kSlotCount;
using weighing::slotName;

// The index counts from 0, so 0 means the first batch; -1 means that no batch was refused, or that
// there are none.
int MixCheck::firstBadBatch() const
{
    for (int n = 0; n < batches.size(); ++n)
        if (!batches[n].ok())
            return n;
    return -1;
}

weighing::AnalysisFillRules sheetRules()
{
    weighing::AnalysisFillRules r;
    r.admixturePattern = u"#0.###"_s;
    r.setSymbolsWhenBlank = false;
    r.signedAggregateTolerances = true;
    return r;
}

// The judging and the summary must both use these words: the summary recognises a failed slot by
// comparing its verdict with this fail word, and a site's own wording on the sheet would go
// unnoticed.
weighing::JudgeSettings slotWords()
{
    return weighing::JudgeSettings{}; // no decimals, 합격/불합격 whatever the site's words
}

weighing::JudgeRules judgeRules(int waterFirst)
{
    weighing::JudgeRules rules;
    rules.fieldRequired = true;
    rules.measuredRequired = true;
    // Tells the judgement which column carries the sum of the waters; -1 stands for no such
    // column.
    rules.waterFirst = waterFirst;
    return rules;
}

namespace {

// The inspection's rows are read through the dynamic-load family's row procedure.
plant::WeighingTables inspectionTables()
{
    plant::WeighingTables t;
    t.table = u"QM_QCC_0010"_s;
    t.detailTable = u"QM_QCC_0010_DETAIL"_s;
    t.rowSequence = u"QCC_0010_02"_s;
    t.rowSequencePrefix = u"QCC10S"_s;
    return t;
}

// A batch row as the procedure returned it: every field by its name, the mix code as 배합비.
weighing::WeighingRow rowOf(const qcdb::RowSet& rs, int r)
{
    weighing::WeighingRow row;
    for (int c = 0; c < rs.columns.size(); ++c)
        row.set(rs.columns[c], rs.text(r, c));
    row.set(u"배합비"_s, rs.text(r, u"BEAHAPBI"_s));
    return row;
}

// Clears the field mix, errors and verdicts in every slot but leaves the specified and measured
// amounts, so a refused batch yields a blank verdict in the summary instead of a half-finished
// one.
void dropResults(MixCheckBatch& b)
{
    for (AnalysisColumn& c : b.sheet.slot)
        c.field.clear(), c.error.clear(), c.verdict.clear();
}

// Takes the batch by value and returns it with the reason, so the row and the aggregates read so
// far can still be shown.
MixCheckBatch refused(MixCheckBatch b, const QString& field, const QString& text)
{
    dropResults(b);
    b.badField = field;
    b.badText = text;
    return b;
}

} // namespace

// By lot the number must match exactly; otherwise the newest inspection on or before the date is
// taken. With inspections on the 8th and the 12th, a log of the 10th gets that of the 8th. Two on
// one day are settled by the higher IN_CD, and no match gives an empty set.
qcdb::RowSet mixCheckInspection(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& date, const QString& lotNo, bool byLot)
{
    // The product plays no part: the plant's newest inspection is the plant's, whatever it batched.
    return db.select(
        u"SELECT IN_CD, INSPT_DT, OPTION_CD FROM QM_QCC_0010 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "_s +
            (byLot ? u"LOTNO = ?"_s : u"INSPT_DT <= ?"_s) + u" ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 1"_s,
        {buMunCode, subsiteCd, byLot ? lotNo : date});
}

MixCheckBatch mixCheckBatch(const weighing::WeighingSetup& setup, const weighing::WeighingRow& row)
{
    MixCheckBatch b;
    b.row = row;
    // The aggregates come first because the engine's input below is built from them together with
    // the sheet.
    const weighing::FillStatus graded =
        weighing::FillAggregateGrid(row, setup.options.bj1(), setup.itemRule, b.aggregates);
    if (!graded.ok)
        return refused(b, graded.badField, graded.badText);
    const weighing::FillStatus filled = weighing::FillAnalysisGrid(row, setup.options, b.sheet, sheetRules());
    if (!filled.ok)
        return refused(b, filled.badField, filled.badText);

    FieldMixInput in = weighing::WeighingFieldMix_Input(setup, row, b.aggregates, b.sheet);
    // The check gives the engine neither the admixture total nor the delivery rounding.
    in.options.values.remove(u"TOTAL_AD"_s);
    in.options.values.remove(u"SEND_M3_DECIMAL"_s);
    auto engine = std::make_unique<TFieldCOMBIN>();
    const FieldMixFill fill = FieldMix_FillRecord(in, *engine, true);
    // Only an unreadable number stops the batch here; any other status goes on to the calculation.
    if (fill.status == FieldMixStatus::BadNumber)
        return refused(b, fill.badField, fill.badText);
    engine->Calc();
    const FieldMixResult result = FieldMix_Collect(*engine);
    // Every slot's field mix is rewritten; the engine names the slots it used, so a column is found by that name.
    for (int s = 0; s < kSlotCount; ++s)
        b.sheet.slot[s].field = result.field[weighing::engineSlot(s)];

    // The waters as the engine split them by the usage ratios, not the batch row's CB1_W values.
    for (int n = 0; n < 3; ++n)
        b.sheet.slot[weighing::kW1 + n].perM3.clear(), b.sheet.slot[weighing::kW1 + n].batch.clear();
    // The water group's sum stands in the column of the first water the engine was given.
    int waterFirst = -1;
    bool waterGiven = false;
    for (int n = 0; n < 3; ++n) {
        const int pos = fieldmix::kW1 + n;
        // The engine's position and the sheet's column can differ, so the column is looked up by
        // the slot code at that position.
        const int slot = weighing::slotOf(engine->SlotCode.Slot[pos].trimmed());
        const bool water = slot >= weighing::kW1 && slot < weighing::kW1 + 3;
        // Only the first water position with a quantity decides. If the first holds 0 and the
        // second 150 under the code of W2, waterFirst is the W2 column. If that first filled
        // position carries no water code, waterFirst stays -1 and later positions do not change
        // it.
        if (!waterGiven && engine->InputCopy.Qty[pos] != 0) {
            waterGiven = true;
            waterFirst = water ? slot : -1;
        }
        if (!water) {
            if (pos == fieldmix::kW3)
                b.sheet.slot[weighing::kW1 + 2].measured.clear(); // no recovered water in this mix
            continue;
        }
        AnalysisColumn& c = b.sheet.slot[slot];
        c.perM3 = FormatNumber(u"#0.####"_s, engine->InputCopy.Qty[pos]);
        // The amount per cubic metre times the batch volume: 170 kg/㎥ in a batch of 2 ㎥ gives 340
        // kg.
        c.batch = FormatNumber(u"#0.####"_s, engine->SpecMix.Qty[pos] * engine->M3_QTY);
    }

    // Judging waits until the field mix and the water columns have been rewritten, since it works
    // on the finished sheet. A refusal here also drops errors and verdicts that were already set.
    const weighing::JudgeStatus judged = weighing::Error_Judge(b.sheet, weighing::sumSwitches(setup.options),
                                                               setup.judge, std::nullopt, judgeRules(waterFirst));
    if (!judged.ok)
        return refused(b, judged.badField, judged.badText);
    return b;
}

QHash<QString, QString> mixCheckSummary(const QList<MixCheckBatch>& batches, const QString& option143,
                                        const QString& inspectionDate)
{
    // Two sets of words are at work: the sheet's verdicts are compared in the fixed words, and the
    // summary's verdict is written in the words that option143 sets.
    weighing::JudgeSettings words;
    weighing::setVerdictWords(words, option143);
    const weighing::JudgeSettings slot = slotWords();
    QHash<QString, QString> out;
    out.insert(u"작업일자"_s, inspectionDate);
    for (int n = 1; n <= kCheckBatches; ++n) {
        const QString prefix = QString::number(n) + u"회"_s;
        // A batch that does not exist still gets all its keys, with empty texts, so showing the
        // summary wipes what an earlier log left in those cells.
        const MixCheckBatch* b = n <= batches.size() ? &batches[n - 1] : nullptr;
        for (int k = 1; k <= 3; ++k)
            out.insert(prefix + u"AD"_s + QString::number(k), QString());
        bool failed = false, judged = false;
        int admixtures = 0;
        for (int s = 0; s < kSlotCount; ++s) {
            const AnalysisColumn* c = b ? &b->sheet.slot[s] : nullptr;
            const QString error = c ? c->error : QString();
            if (s >= weighing::kAD1) {
                // An admixture without an error is skipped altogether, its verdict included, and
                // the others close up: errors in the second and fourth admixture appear as AD1 and
                // AD2.
                if (error.isEmpty())
                    continue;
                // The summary shows the first three admixtures with an error; every one judged counts.
                if (++admixtures <= 3)
                    out.insert(prefix + u"AD"_s + QString::number(admixtures), error);
            } else {
                out.insert(prefix + slotName(s), error);
            }
            if (c) {
                failed = failed || c->verdict == slot.fail;
                judged = judged || !c->verdict.trimmed().isEmpty();
            }
        }
        // One failed slot fails the batch, a pass needs at least one verdict, and a batch without
        // verdicts stays blank.
        out.insert(prefix + u"판정"_s, failed ? words.fail : judged ? words.pass : QString());
    }
    return out;
}

MixCheck DynLoad_Fill(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                      const QString& productCd, const QString& date, const QString& lotNo)
{
    // Taking the first element is sound because the list holds one check for each day passed in.
    return DynLoad_FillAll(db, buMunCode, subsiteCd, productCd, {LogDay{date, lotNo}}).first();
}

// Answers for many logs with one search: the days are reduced to distinct keys, the newest
// inspection is found for each key, and the checks are returned in the order of the days, one per
// day.
QList<MixCheck> DynLoad_FillAll(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& productCd, const QList<LogDay>& days)
{
    const QString option143 = SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgBatchWords, QString(), QString());
    const bool byLot = sourceMode(SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgSourceMode, QString(), QString())) ==
                       SourceMode::ByLot;
    // A log of a blank lot in lot mode finds no inspection.
    QStringList keys;
    // Holds for each day its index in keys, or -1 for none. Days A, B, A give the keys A, B and
    // the indexes 0, 1, 0.
    QList<int> keyOf;
    for (const LogDay& d : days) {
        if (byLot && d.lotNo.trimmed().isEmpty()) {
            keyOf << -1;
            continue;
        }
        const QString key = byLot ? d.lotNo : d.date;
        if (!keys.contains(key))
            keys << key;
        keyOf << keys.indexOf(key);
    }
    // The product plays no part: the plant's newest inspection is the plant's, whatever it batched.
    const qcdb::RowSet found = newestPerKey(db, u"QM_QCC_0010"_s, u"IN_CD, INSPT_DT, OPTION_CD"_s, buMunCode, subsiteCd,
                                            byLot ? u"LOTNO"_s : u"INSPT_DT"_s, byLot ? u"="_s : u"<="_s, keys,
                                            QString(), u"h.INSPT_DT DESC, h.IN_CD DESC"_s);
    QHash<int, int> rowOfKey;
    for (int r = 0; r < found.size(); ++r) {
        // KEY_NO is used as an index into keys, so it must count from 0 as keyOf does. Only the
        // first row of a key is kept, and the requested order puts the newest first.
        const int k = found.value(r, u"KEY_NO"_s).toInt();
        if (!rowOfKey.contains(k))
            rowOfKey.insert(k, r);
    }

    // Each inspection is recomputed once, with the setup of its option set (read once per set).
    QHash<QString, MixCheck> checks;
    QHash<QString, std::shared_ptr<weighing::WeighingSetup>> setups;
    // Results are kept by inspection code and not by key, because several dates can lead to the
    // same inspection. The reference returned points into the hash and may not survive the next
    // insert, so the caller must copy it at once.
    auto checkOf = [&](int r) -> const MixCheck& {
        const QString code = found.text(r, u"IN_CD"_s);
        auto it = checks.find(code);
        if (it != checks.end())
            return *it;
        MixCheck check;
        check.inspectionCode = code;
        check.inspectionDate = found.text(r, u"INSPT_DT"_s);
        check.optionCd = found.text(r, u"OPTION_CD"_s);
        std::shared_ptr<weighing::WeighingSetup>& setup = setups[check.optionCd];
        if (!setup) {
            setup = std::make_shared<weighing::WeighingSetup>(
                weighing::Weighing_Setup(db, buMunCode, subsiteCd, productCd, check.optionCd));
            // Replaces the site's wording with the fixed words that the summary compares against.
            setup->judge = slotWords();
        }
        check.options = setup->options;
        const qcdb::RowSet rows = plant::weighingCheckRows(db, buMunCode, subsiteCd, code, inspectionTables());
        // Rows beyond kCheckBatches are ignored, as neither the grids nor the summary have a place
        // for them.
        for (int b = 0; b < rows.size() && b < kCheckBatches; ++b)
            check.batches.append(mixCheckBatch(*setup, rowOf(rows, b)));
        check.summary = mixCheckSummary(check.batches, option143, check.inspectionDate);
        return *checks.insert(code, check);
    };
    // A log without an inspection gets a summary of empty texts rather than no summary, so that
    // showing it clears the cells.
    MixCheck none;
    none.summary = mixCheckSummary({}, option143, QString());
    QList<MixCheck> out;
    out.reserve(days.size());
    for (int i = 0; i < days.size(); ++i) {
        const int r = keyOf[i] < 0 ? -1 : rowOfKey.value(keyOf[i], -1);
        out.append(r < 0 ? none : checkOf(r));
    }
    return out;
}

// --- the work grids --------------------------------------------------------------------------------------------------

namespace {

// The log's batch grid: the family's columns with its own order and captions up front; SERKE_NO moves behind
// SUB_IN_CD, the water ratios and REMARK ahead of the aggregate ratios.
QList<weighingGrids::WeighingColumn> batchColumns()
{
    QList<weighingGrids::WeighingColumn> cols = {
        {u"삭제"_s, QString(), 40, false},     {u"INSPT_TIME"_s, u"실시시간"_s, 60},
        {u"SERKE_CD"_s, u"설계코드"_s, 60},    {u"배합비"_s, u"배합비"_s, 80, false},
        {u"M3"_s, u"1배치용적(㎥)"_s, 100},    {u"AD_WATER"_s, u"회수수농도(%)"_s, 100},
        {u"SOLID_C"_s, u"고형분율(%)"_s, 100}, {u"SG_MILDO"_s, u"잔골재밀도"_s, 0},
        {u"BG_MILDO"_s, u"굵은골재밀도"_s, 0}, {u"SG_FM"_s, u"잔골재조립률"_s, 0},
        {u"ST_FM"_s, u"ST_FM"_s, 0},           {u"ER_DECISION"_s, u"오차관리상태"_s, 100},
        {u"W1_BI"_s, u"W1_BI"_s, 64},          {u"W2_BI"_s, u"W2_BI"_s, 64},
        {u"W3_BI"_s, u"W3_BI"_s, 64},          {u"REMARK"_s, u"비고"_s, 140}};
    auto listed = [&cols](const QString& name) {
        return std::any_of(cols.begin(), cols.end(), [&](const auto& c) { return c.name == name; });
    };
    // The family's other columns follow with width 0, so they hold data without being seen. The
    // lambda looks at the growing list, so a name already placed is not added twice.
    for (weighingGrids::WeighingColumn c : weighingGrids::weighingColumns()) {
        if (listed(c.name) || c.name == u"SERKE_NO")
            continue;
        c.width = 0;
        cols << c;
        if (c.name == u"SUB_IN_CD")
            cols << weighingGrids::WeighingColumn{u"SERKE_NO"_s, u"SERKE_NO"_s, 0};
    }
    return cols;
}

// The layout and the display both walk this list, so the row names that one creates are the ones
// the other looks up.
const QList<weighing::AnalysisRow>& blockRows()
{
    using R = weighing::AnalysisRow;
    static const QList<R> rows = {R::Symbol,   R::PerM3, R::Batch,     R::Field,
                                  R::Measured, R::Error, R::Tolerance, R::Verdict};
    return rows;
}

QString blockCaption(weighing::AnalysisRow row)
{
    switch (row) {
    case weighing::AnalysisRow::Symbol:
        return u"출력기호"_s;
    case weighing::AnalysisRow::PerM3:
        return u"시방배합(㎏/㎥)"_s;
    case weighing::AnalysisRow::Batch:
        return u"시방배합(㎏)"_s;
    case weighing::AnalysisRow::Field:
        return u"현장배합(㎏)"_s;
    case weighing::AnalysisRow::Measured:
        return u"측 정 치(㎏)"_s;
    case weighing::AnalysisRow::Error:
        return u"오    차(%)"_s;
    case weighing::AnalysisRow::Tolerance:
        return u"관리기준오차(%)"_s;
    default:
        // The verdict row ends up here and has no caption.
        return QString();
    }
}

} // namespace

void MixCheckGrids_Layout(QcGridModel& d, QcGridModel& e, QcGridModel& f, QcGridModel& g, QcGridModel& h,
                          QcGridModel& i)
{
    QList<weighingGrids::AnalysisRowLayout> rows;
    for (int n = 1; n <= kCheckBatches; ++n)
        for (weighing::AnalysisRow r : blockRows())
            rows.append({weighing::analysisRowName(r) + QString::number(n), blockCaption(r), -1});
    weighingGrids::AnalysisGrid_Layout(i, rows, 120);
    // No BW columns: the waters come from the engine.
    i.setColCount(2 + kSlotCount);
    i.setColumnHeaders(i.columnHeaders().mid(0, 2 + kSlotCount));
    for (int s = 0; s < kSlotCount; ++s)
        i.setColWidth(2 + s, 43);

    weighingGrids::OptionHolders_Layout(f, g, h);

    weighingGrids::WeighingGrid_Layout(d, batchColumns());
    // Row 0 holds the headers, so batch n stands in row n.
    d.setRowCount(1 + kCheckBatches);
    const int del = Grid_ColByName(d, u"삭제"_s);
    d.removeCheckBox(del, 1); // each batch row filled gets its box

    weighingGrids::AggregateGrid_Layout(e);
    // Every mark and value keeps a cell of its own.
    e.splitCell(Grid_ColByName(e, u"B_MARK"_s), 1);
    e.splitCell(Grid_ColByName(e, u"A_MARK"_s), 5);
}

void MixCheck_Show(const MixCheck& check, QcGridModel& d, QcGridModel& e, QcGridModel& f, QcGridModel& g,
                   QcGridModel& h, QcGridModel& i, QcGridModel& k, QcGridModel* J)
{
    weighingGrids::OptionHolders_Show(f, g, h, check.options);
    weighingGrids::AggregateGrid_ApplyOptions(e, check.options.bj1(), check.options.value(u"WGRATE_YN"_s));

    const int del = Grid_ColByName(d, u"삭제"_s);
    d.beginUpdate();
    for (int n = 1; n <= kCheckBatches; ++n) {
        for (int c = del + 1; c < d.colCount(); ++c)
            d.setCellText(c, n, QString());
        // The box is removed before it may be added again, so a filled row has one unticked box
        // and an empty row none.
        d.removeCheckBox(del, n);
        if (n <= check.batches.size()) {
            d.addCheckBox(del, n, false);
            weighingGrids::WeighingRow_Write(d, n, check.batches[n - 1].row);
        }
    }
    d.endUpdate();

    // The aggregate grid holds the last batch's, as after the batches were walked; emptied without one.
    weighing::AggregateRows aggregates;
    // Each column is set to empty text, so that the write below carries blanks over the values of
    // an earlier log.
    if (check.batches.isEmpty()) {
        for (weighing::AggregateRow& r : aggregates)
            for (const QString& column : weighing::aggregateColumns())
                r.set(column, QString());
    } else {
        aggregates = check.batches.last().aggregates;
    }
    weighingGrids::AggregateRows_Write(e, aggregates);

    i.beginUpdate();
    for (int n = 1; n <= kCheckBatches; ++n) {
        // A batch that is missing is written from this empty sheet, which blanks its block.
        const weighing::WeighingAnalysis empty;
        const weighing::WeighingAnalysis& sheet = n <= check.batches.size() ? check.batches[n - 1].sheet : empty;
        for (weighing::AnalysisRow r : blockRows()) {
            const int row = Grid_RowByName(i, weighing::analysisRowName(r) + QString::number(n));
            for (int s = 0; s < kSlotCount; ++s)
                i.setCellText(2 + s, row, sheet.slot[s].cell(r));
        }
    }
    i.endUpdate();

    // The summary's keys are the names of this grid's cells, and each goes to its own cell, so the
    // hash's order does not matter.
    const processLog::NamedCells named(k);
    for (auto it = check.summary.cbegin(); it != check.summary.cend(); ++it)
        named.set(k, it.key(), it.value());
    // The day's grid is optional. Its solids row receives the inspection's date, or empty text
    // when no inspection was found.
    if (J)
        Grid_SetCellByNames(*J, u"작업일자"_s, u"고형분율오전"_s, check.inspectionDate);
}

} // namespace processCheck
