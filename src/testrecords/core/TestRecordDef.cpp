/*
 * Holds the model behind the test-record screens: builders for item rows, the two aggregate
 * density definitions, and the questions other code asks of a definition. A definition is plain
 * data, built once and then shared by reference, and its row names and field patterns link grid
 * cells to table columns. The methods derive lists from that data on each call, including field
 * names, runs of readings and layouts. Lookup by program id goes through one list of definitions.
 */
#include "testrecords/core/TestRecordDef.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/DensityCalc.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/ParticleShapeCalc.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/WaterTests.h"
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "testrecords/fresh/core/UnitMassCalc.h"
#include "testrecords/sieve/core/RepeatedSieveDef.h"
#include "widgets/core/CellValue.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

TestItemRow ItemRow_Reading(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                            const QString& trialPattern)
{
    // A reading is a computed row with no formula and the reading flag set; that flag decides
    // whether the trial cells are typed or emptied at each calculation.
    TestItemRow r = ItemRow_Computed(name, caption, symbol, unit, QString(), trialPattern);
    r.reading = true;
    return r;
}

TestItemRow ItemRow_Computed(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                             const QString& formula, const QString& trialPattern)
{
    TestItemRow r;
    r.name = name;
    r.caption = caption;
    r.symbol = symbol;
    r.unit = unit;
    r.formula = formula;
    r.trialField = trialPattern;
    return r;
}

TestItemRow ItemRow_Result(int k, const QString& name, const QString& caption, const QString& symbol,
                           const QString& unit, const QString& formula, const QString& userCd,
                           const QString& trialPattern)
{
    TestItemRow r = ItemRow_Computed(name, caption, symbol, unit, formula, trialPattern);
    // The result number picks the columns: k = 2 gives INSPTITEM_ST2, ALLOWABLE_ST2, RESULT_UNIT2
    // and DECIMAL2. Two results with the same k would share all four.
    const QString n = QString::number(k);
    r.userCd = userCd;
    r.stdField = "INSPTITEM_ST" + n;
    r.allowField = "ALLOWABLE_ST" + n;
    r.unitField = "RESULT_UNIT" + n;
    r.decimalField = "DECIMAL" + n;
    return r;
}

TestItemRow ItemRow_Single(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                           const QString& field, bool spanned)
{
    TestItemRow r = ItemRow_Computed(name, caption, symbol, unit, QString(), field);
    // Without a field the row is not a reading, so clearResults empties its trial cells like those
    // of a computed row.
    r.reading = !field.isEmpty();
    r.single = true;
    r.spanned = spanned;
    return r;
}

namespace {

TestItemRow reading(const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                    const QString& field)
{
    return ItemRow_Reading(name, caption, symbol, unit, field);
}

TestItemRow computed(const QString& name, const QString& caption, const QString& symbol, const QString& unit)
{
    return ItemRow_Computed(name, caption, symbol, unit);
}

// Result k (1-4) of a density and absorption test, judged against the item master entry userCd.
TestItemRow result(int k, const QString& name, const QString& caption, const QString& symbol, const QString& unit,
                   const QString& formula, const QString& userCd)
{
    // The trial comes first and the result second: result 3 of trial 2 is stored in RESULT2_3.
    return ItemRow_Result(k, name, caption, symbol, unit, formula, userCd, "RESULT%n_" + QString::number(k));
}

TestRecordDef makeFine()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0002_01");
    d.table = QStringLiteral("QM_QCA_0002");
    d.testTabCaption = QStringLiteral("시 험");
    d.relatedStdUserCd = QStringLiteral("표건상태밀도(잔골재)");
    d.lotOptionName = QStringLiteral("로트명변경(잔골재밀도및흡수율시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(잔골재밀도및흡수율시험)");
    d.reportFile = QStringLiteral("잔골재밀도및흡수율시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘잔골재밀도및흡수율시험");
    d.blankMenuName = QStringLiteral("BinPrint");
    d.externalMenuName = QStringLiteral("Send_Print");
    // With m 500, B 700, C 1010 and A 495, B+m-C is 190, so the surface-dry density is 2.63 times
    // Pw and the absorption is 5/495, or 1.01 %.
    d.rows = {
        reading("시험온도", "물의온도", "", "℃", "TEST_TEMPERA%n"),
        computed("물의밀도", "물의밀도", "Pw", "g/㎤"),
        reading("M", "표면건조 포화상태의 질량", "m", "g", "M%n"),
        reading("B", "물을채운 플라스크의 질량", "B", "g", "B%n"),
        reading("C", "시료+물+플라스크의 질량", "C", "g", "C%n"),
        reading("A", "대기중시료의 로건조질량", "A", "g", "A%n"),
        result(1, "표면밀도", "표면건조포화상태의 밀도", "", "g/㎤", "m/(B+m-C)×Pw", "표건상태밀도(잔골재)"),
        result(2, "절대밀도", "절대건조상태의 밀도", "", "g/㎤", "A/(B+m-C)×Pw", "절대건조밀도(잔골재)"),
        result(3, "진밀도", "진밀도", "", "g/㎤", "A/(B+A-C)×Pw", "진밀도(잔골재)"),
        result(4, "흡수율", "흡수율", "", "%", "(m-A)/A×100", "흡수율(잔골재)"),
    };
    d.calc = FineDensity_RecordCalc;
    return d;
}

TestRecordDef makeCoarse()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0003_01");
    d.table = QStringLiteral("QM_QCA_0003");
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("표건상태밀도(굵은골재)");
    d.lotOptionName = QStringLiteral("로트명변경(굵은골재밀도및흡수율시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(굵은골재밀도및흡수율시험)");
    d.decimalsOptionName = QStringLiteral("밀도및흡수율소수점처리");
    d.reportFile = QStringLiteral("굵은골재밀도및흡수율시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘굵은골재밀도및흡수율시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("SEND_PRINT");
    d.pasteMenuName = QStringLiteral("MenuItem2");
    d.generalPasteMenuName = QStringLiteral("N2");
    d.redCopyMark = false;
    d.enterOpensEditor = true;
    // B is the surface-dry mass here, not the flask as in the fine aggregate test. With B 2000, C
    // 1250 and A 1980, the surface-dry density is 2000/750, or 2.67 times Pw, and the absorption
    // is 20/1980, or 1.01 %.
    d.rows = {
        reading("시험온도", "물의온도", "", "℃", "TEST_TEMPERA%n"),
        computed("물의밀도", "물의밀도", "Pw", "g/㎤"),
        reading("B", "표면건조 포화상태의 질량", "B", "g", "B%n"),
        reading("C", "물속에서의 시료질량", "C", "g", "C%n"),
        reading("A", "대기중시료의 로건조질량", "A", "g", "A%n"),
        result(1, "표면밀도", "표면건조포화상태의 밀도", "Ds", "g/㎤", "B/(B-C)×Pw", "표건상태밀도(굵은골재)"),
        result(2, "절대밀도", "절대건조상태의 밀도", "Dd", "g/㎤", "A/(B-C)×Pw", "절대건조밀도(굵은골재)"),
        result(3, "진밀도", "진밀도", "Da", "g/㎤", "A/(A-C)×Pw", "진밀도(굵은골재)"),
        result(4, "흡수율", "흡수율", "Q", "%", "(B-A)/A×100", "흡수율(굵은골재)"),
    };
    d.calc = CoarseDensity_RecordCalc;
    return d;
}

} // namespace

QString trialFieldName(const QString& pattern, int trial)
{
    // The copy is needed because replace changes the string in place. "M%n" for trial 2 gives
    // "M2"; a pattern without the mark comes back unchanged for every trial.
    QString s = pattern;
    return s.replace(QStringLiteral("%n"), QString::number(trial));
}

int TestRecordDef::rowIndex(const QString& name) const
{
    for (int i = 0; i < rows.size(); ++i) {
        // Item rows start at grid row 2, so the first item returns 2. The result is a grid row,
        // not an index into rows.
        if (rows[i].name == name)
            return i + 2;
    }
    return -1;
}

const TestItemRow* TestRecordDef::row(const QString& name) const
{
    const int i = rowIndex(name);
    // The 2 added by rowIndex is taken off again. The pointer leads into rows and holds only as
    // long as that list is not changed.
    return i < 0 ? nullptr : &rows[i - 2];
}

QList<const TestItemRow*> TestRecordDef::resultRows() const
{
    QList<const TestItemRow*> out;
    for (const TestItemRow& r : rows) {
        // These pointers also lead into rows, so the list must not outlive the definition or a
        // change to its rows.
        if (r.isResult())
            out << &r;
    }
    return out;
}

QString TestRecordDef::firstReadingRow() const
{
    for (const TestItemRow& r : rows) {
        if (r.reading)
            return r.name;
    }
    return QString();
}

QStringList TestRecordDef::readingFields() const
{
    QStringList out;
    // Trials form the outer loop, so all fields of trial 1 come before those of trial 2.
    for (int n = 1; n <= trials; ++n) {
        for (const TestItemRow& r : rows) {
            if (r.reading && !r.trialField.isEmpty())
                out << trialFieldName(r.trialField, n);
        }
    }
    out.removeDuplicates(); // a single-value row names one field for every trial
    return out;
}

QString TestRecordDef::firstNonNumber(const QcGridModel& c_gr) const
{
    for (int t = 1; t <= trials; ++t) {
        for (const TestItemRow& r : rows) {
            // A one-value row is checked in the first trial column only; otherwise one bad entry
            // could be looked for again under each trial.
            if (!r.reading || (r.single && t > 1))
                continue;
            if (!Reading_IsNumber(Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, trialCaption(t)), r.name)))
                return readingName(r, t);
        }
    }
    return QString();
}

QString TestRecordDef::readingName(const TestItemRow& row, int trial) const
{
    // simplified() collapses the padding that lines up captions in the grid, so the name reads
    // well in a message.
    QString name = row.caption.simplified();
    if (name.isEmpty())
        name = row.name;
    const QString symbol = row.symbol.trimmed();
    // The symbol is compared with whole words, so a letter inside a word does not count. The
    // reading M of the fine aggregate test becomes "표면건조 포화상태의 질량 (m) 1회" in trial 1.
    if (!symbol.isEmpty() && !name.split(QLatin1Char(' ')).contains(symbol))
        name += QStringLiteral(" (") + symbol + QLatin1Char(')');
    // replace works on a copy, since the row is const, and turns the line breaks of a group
    // caption into spaces.
    const QString group = cellValue::spokenName(QString(row.group).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    if (!group.isEmpty())
        name = group + QLatin1Char(' ') + name;
    if (row.single)
        return name;
    return name + QLatin1Char(' ') + trialCaption(trial);
}

QList<TestRecordDef::Run> TestRecordDef::trialRuns(const QStringList& unused) const
{
    // A run is a set of readings that a trial needs together. Declared runs come first, then
    // readings that are results themselves, then one run of everything left. The setting-time
    // difference test thus gives T12 with T11 and T22 with T21, while a test that declares none
    // gets its ordinary readings as a single run.
    QList<Run> out;
    for (const QStringList& declared : runs) {
        // Walking rows instead of the declared list puts the names in grid order, so the first gap
        // reported is the topmost one. A run whose readings are all unused is dropped.
        Run run;
        for (const TestItemRow& r : rows)
            if (declared.contains(r.name) && !unused.contains(r.name))
                run.rows << r.name;
        if (!run.rows.isEmpty())
            out << run;
    }
    const auto declared = [&](const QString& name) {
        return std::any_of(runs.begin(), runs.end(), [&](const QStringList& run) { return run.contains(name); });
    };
    Run rest;
    for (const TestItemRow& r : rows) {
        // One-value readings are left out because they belong to no single trial; readingGaps
        // checks them separately.
        if (!r.reading || r.single || unused.contains(r.name) || declared(r.name))
            continue;
        // Such a reading stands alone, so leaving it empty does not make any other run incomplete.
        if (r.isResult())
            out.append({{r.name}, true});
        else
            rest.rows << r.name;
    }
    if (!rest.rows.isEmpty())
        out << rest;
    return out;
}

TestRecordDef::ReadingGaps TestRecordDef::readingGaps(const QcGridModel& c_gr, QcGridModel& a_gr) const
{
    ReadingGaps out;
    // A definition without the callback has no unused readings; calling an empty std::function
    // would throw.
    const QStringList unused = unusedReadings ? unusedReadings(a_gr) : QStringList();
    const auto there = [&](const QString& name, int t) {
        const QString text = Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, trialCaption(t)), name);
        return readingCheck::readingOf(text) != readingCheck::Reading::Missing;
    };
    bool anyTyped = false;
    // A run begun and not finished: its trial is computed as not made.
    const QList<Run> runList = trialRuns(unused);
    for (int t = 1; t <= trials; ++t) {
        QString lacking;
        for (const Run& run : runList) {
            bool begun = false;
            QString first;
            // The names were taken from rows, so row(name) finds each of them and the dereference
            // below holds.
            for (const QString& name : run.rows) {
                if (there(name, t))
                    begun = true;
                else if (first.isEmpty())
                    first = readingName(*row(name), t);
            }
            anyTyped = anyTyped || begun;
            // A complete run leaves first empty, so the search goes on to later runs. One entry at
            // most is kept per trial: with only M and B typed in trial 2 of the fine test, it
            // names the temperature, the topmost gap.
            if (begun && lacking.isEmpty())
                lacking = first;
        }
        if (!lacking.isEmpty())
            out.partTyped.append({t, lacking});
    }
    // A one-value reading every run uses.
    const TestItemRow* lackingSingle = nullptr;
    // The value of a one-value row is read from the trial 1 column, whichever trials are in use.
    for (const TestItemRow& r : rows)
        if (r.reading && r.single && !unused.contains(r.name)) {
            if (there(r.name, 1))
                anyTyped = true;
            else if (!lackingSingle)
                lackingSingle = &r;
        }
    // A wholly blank record reports nothing; the gap counts only once some reading, per trial or
    // one-value, has been typed.
    if (anyTyped && lackingSingle)
        out.missing = readingName(*lackingSingle, 1);
    return out;
}

QStringList TestRecordDef::trialFields() const
{
    QStringList out;
    for (int n = 1; n <= trials; ++n) {
        // Unlike readingFields, this takes computed and result rows too, as long as they name a
        // field.
        for (const TestItemRow& r : rows) {
            if (!r.trialField.isEmpty())
                out << trialFieldName(r.trialField, n);
        }
    }
    for (const auto& layOut : ownGridLayouts) {
        // Each layout is drawn on a scratch grid just to read its field names, which sit in the
        // hints of cells tagged 100. Fixed rows are passed over.
        QcGridModel g;
        layOut(g);
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                if (g.cellTag(c, r) == 100 && !g.cellHint(c, r).isEmpty())
                    out << g.cellHint(c, r);
    }
    out.removeDuplicates();
    return out;
}

const TestRecordDef& FineDensityDef()
{
    // Built on the first call and shared afterwards, so callers can keep its address, as the list
    // in TestRecordDefs does.
    static const TestRecordDef def = makeFine();
    return def;
}

const TestRecordDef& CoarseDensityDef()
{
    static const TestRecordDef def = makeCoarse();
    return def;
}

GridLayout TestRecordDef::headerGrid() const
{
    // The additions go to a copy, so repeated calls do not pile up fields in the stored header.
    GridLayout g = header;
    g.fields << recordLayout::headerField(kCopySourceField, 16, 0);
    HeaderGrid_Rules(g, decisionChosen, inspectorNameField);
    return g;
}

RecordLayout TestRecordDef::formLayout() const
{
    RecordLayout layout;
    layout.grids << headerGrid() << recordSheets;
    // The header's saved cells go by their save marks as the test grids' do: the record's document is the form's.
    layout.markedGrids << headerGrid().grid << testGrids;
    return layout;
}

QStringList TestRecordDef::headerTagNames() const
{
    QStringList out;
    // The stored header is searched, not headerGrid(), so the copy-source field added there is not
    // in the list. What remains are the fields this test has beyond the common ones.
    for (const FieldLayout& f : header.fields) {
        if (std::none_of(HeaderGrid_Fields().cbegin(), HeaderGrid_Fields().cend(),
                         [&](const FieldLayout& h) { return h.name == f.name; }))
            out << f.name;
    }
    return out;
}

QString TestRecordDef::itemKey(const QString& key, const QString& materialGroup) const
{
    // A key without the mark is returned as it is, whatever the material group.
    if (!key.contains(QStringLiteral("%m")))
        return key;
    const QString material = materialOf ? materialOf(materialGroup) : QString();
    // An unknown material gives an empty key, so no lookup runs with a literal "%m" in it.
    if (material.isEmpty())
        return QString();
    QString out = key;
    return out.replace(QStringLiteral("%m"), material);
}

QString trialCaption(int trial)
{
    // This text is also the column name used to find trial cells, so changing it here alone would
    // break every lookup by trial.
    return QString::number(trial) + QStringLiteral("회");
}

QList<const TestRecordDef*> TestRecordDefs()
{
    // The pointers lead to function-local statics and stay valid after the list is gone. A new
    // test must be added here before TestRecordDef_Find can return it.
    return {&FineDensityDef(), &CoarseDensityDef(), &UnitMassDef(), &ChlorideDef(), &OrganicImpurityDef(), &FinesDef(),
            &ParticleShapeDef(),
            // Aggregate II and cement.
            &SoftParticleDef(), &ClayLumpDef(), &LightweightPieceDef(), &SoundnessDef(), &AbrasionDef(),
            &CementDensityDef(), &IgnitionLossDef(), &GillmoreSetDef(), &MortarAirDef(), &MortarStrengthDef(),
            &VicatSetDef(), &BlaineDef(),
            // The three-trial tests of mineral and chemical admixtures.
            &FlyAshMoistureDef(), &FlyAshFinenessDef(), &SilicaFumeResidueDef(), &FlowRatioDef(), &ActivityIndexDef(),
            &BleedingRatioDef(), &SettingDifferenceDef(), &StrengthRatioDef(), &LengthChangeRatioDef(),
            &TotalAlkaliDef(), &SlumpAirChangeDef(), &WaterReductionDef(),
            // The two-trial tests of mixing water.
            &SuspendedSolidsDef(), &EvaporationResidueDef(), &WaterSettingDifferenceDef(), &WaterStrengthRatioDef(),
            &SludgeConcentrationDef(), &SludgeSolidsRatioDef(), &RecoveredWaterDef(),
            // The repeated sieve analysis (its sieve rows have procedures of their own besides the family).
            &RepeatedSieveDef()};
}

const TestRecordDef* TestRecordDef_Find(const QString& programId)
{
    // The id must match exactly, including case, and the first match wins. An unknown id gives
    // null, which the caller has to check.
    for (const TestRecordDef* d : TestRecordDefs()) {
        if (d->programId == programId)
            return d;
    }
    return nullptr;
}
