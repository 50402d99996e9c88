// The weighing-error chart's data: the error of the chosen material in each weighing (field mix against weighed mass,
// group sums, decimals, a mass without a field mix), the subgroups the load builds from the checks of a period, and
// the chart figures with their refusals.
#include "charts/core/WeighingErrors.h"
#include "common/TestDb.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingError.h"
#include "qcdb/core/ProcCall.h"

#include <gtest/gtest.h>

namespace charts_weighing_chart_test {

using namespace charts;

namespace {

struct Slot
{
    const char* name;
    const char* field;
    const char* batch;
    const char* measured;
};

weighing::WeighingAnalysis analysisOf(std::initializer_list<Slot> cells)
{
    weighing::WeighingAnalysis a;
    for (const Slot& s : cells) {
        weighing::AnalysisColumn& c = a.slot[weighing::slotOf(s.name)];
        c.field = s.field;
        c.batch = s.batch;
        c.measured = s.measured;
    }
    return a;
}

std::array<QString, weighing::kGroupCount> switchesWith(const QString& sumSwitch)
{
    std::array<QString, weighing::kGroupCount> out;
    for (int g = 0; g < weighing::kGroupCount; ++g)
        if (weighing::judgeGroups()[g].sumSwitch == sumSwitch)
            out[g] = "Y";
    return out;
}

TEST(WeighingErrorTest, TheChartCellOfAMaterial)
{
    // Water as weighed in one batch: W1 150 → 152, W2 20 → 21, no W3. Cement C1 400 → 395 (−1.25 %); C2 not in the
    // mix but weighed; C3 neither.
    const weighing::WeighingAnalysis a = analysisOf({{"W1", "150", "150", "152"},
                                                     {"W2", "20", "20", "21"},
                                                     {"W3", "", "", "0"},
                                                     {"C1", "400", "400", "395"},
                                                     {"C2", "0", "0", "7"},
                                                     {"C3", "", "", ""}});
    struct Case
    {
        const char* material;
        QString sumSwitch;
        int decimals;
        QString text;
        bool unmeasured;
    };
    const Case cases[] = {
        {"시멘트 1", "", 1, "-1.3", false},
        {"시멘트 1", "", 0, "-1", false},
        {"사용수 1", "", 1, "1.3", false},
        {"사용수 2", "", 1, "5.0", false},
        // The water group judged by its sum: (173 − 170) / 170 × 100 for every water, W3 included.
        {"사용수 1", "SUMW_DIV", 1, "1.8", false},
        {"사용수 3", "SUMW_DIV", 1, "1.8", false},
        {"사용수 3", "SUMW_DIV", 0, "2", false},
        // A mass weighed against a field mix of 0 has no error: the cell stays empty and counts as a defect.
        {"시멘트 2", "", 1, "", true},
        // No field mix and nothing weighed: 0.
        {"시멘트 3", "", 1, "0.0", false},
        {"시멘트 3", "", 0, "0", false},
        {"혼화제 10", "", 0, "0", false},
    };
    for (const Case& c : cases) {
        weighing::JudgeSettings judge;
        judge.decimals = c.decimals;
        const WeighingErrorCell cell =
            weighingErrorOf(a, switchesWith(c.sumSwitch), judge, weighingMaterialSlot(c.material));
        EXPECT_EQ(cell.text, c.text) << c.material << " " << c.sumSwitch.toStdString() << " d=" << c.decimals;
        EXPECT_EQ(cell.unmeasured, c.unmeasured) << c.material;
    }
}

TEST(WeighingErrorTest, MaterialNamesAndTheirSlots)
{
    const QStringList& names = weighingMaterialNames();
    ASSERT_EQ(names.size(), 27);
    EXPECT_EQ(names.first(), "시멘트 1");
    EXPECT_EQ(names[3], "혼화재료1");
    EXPECT_EQ(names[6], "사용수 1");
    EXPECT_EQ(names.last(), "혼화제 10");
    const std::pair<const char*, const char*> named[] = {{"시멘트 3", "C3"},   {"혼화재료2", "B2"}, {"사용수 3", "W3"},
                                                         {"잔골재 4", "S4"},   {"굵은골재1", "G1"}, {"혼화제 1", "AD1"},
                                                         {"혼화제 10", "AD10"}};
    for (const auto& [name, slot] : named)
        EXPECT_EQ(weighingMaterialSlot(name), weighing::slotOf(slot)) << name;
    for (const char* other : {"시멘트1", "혼화재료 1", "", "물"})
        EXPECT_EQ(weighingMaterialSlot(other), -1) << other;
}

TEST(WeighingErrorTest, SampleSizeIsTheCellsWholeNumber)
{
    const std::pair<const char*, int> cases[] = {{"4", 4}, {" 5 ", 5}, {"4.0", 0}, {"", 0}, {"x", 0}, {"12", 12}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(weighingSampleSize(text), n) << text;
}

WeighingChartInput chartInput(const QString& size, QVector<QStringList> values)
{
    WeighingChartInput in;
    in.size = size;
    in.purpose = "해석용관리도";
    in.su = 2;
    in.sl = -2;
    in.values = std::move(values);
    return in;
}

TEST(WeighingChartCalcTest, DefectsCountValuesOutsideTheLimitsAndUnmeasuredCells)
{
    // T 8 (two subgroups of four): 2.5 and −3 are outside ±2, 2 on the limit is not.
    WeighingChartInput in = chartInput("4", {{"2.5", "0", "1", "2"}, {"-3", "0", "", "1"}});
    ChartResult r = weighingChart(in);
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(r.defects, "2");
    EXPECT_EQ(r.defectRate, "25.0");
    EXPECT_EQ(r.rows[1].navg, "-0.50"); // the empty cell is 0 in the mean
    // The empty cell was a mass without a field mix: a third defect, still 0 in the mean.
    in.unmeasured = {{false, false, false, false}, {false, false, true, false}};
    r = weighingChart(in);
    EXPECT_EQ(r.defects, "3");
    EXPECT_EQ(r.defectRate, "37.5");
    EXPECT_EQ(r.rows[1].navg, "-0.50");
    // Where 0 lies outside the limits the engine counts it already: not twice.
    in.sl = 0.5;
    in.su = 3;
    r = weighingChart(in);
    EXPECT_EQ(r.defects, "4"); // 0; −3, 0 and the empty cell's 0: below 0.5
}

// An error limit left empty judges nothing: it is not a limit of 0. With one side given only that side counts; with
// neither no weighing is counted (and no rate shown), also not the unmeasured one.
TEST(WeighingChartCalcTest, AnEmptyLimitJudgesNothing)
{
    const struct
    {
        const char* name;
        bool su, sl;
        const char* defects;
        const char* rate;
    } cases[] = {{"both limits", true, true, "3", "37.5"},
                 {"upper only", true, false, "2", "25.0"}, // 2.5 and the unmeasured cell
                 {"lower only", false, true, "2", "25.0"}, // −3 and the unmeasured cell
                 {"neither", false, false, "", ""}};
    for (const auto& c : cases) {
        WeighingChartInput in = chartInput("4", {{"2.5", "0", "1", "2"}, {"-3", "0", "", "1"}});
        in.unmeasured = {{false, false, false, false}, {false, false, true, false}};
        in.suGiven = c.su;
        in.slGiven = c.sl;
        const ChartResult r = weighingChart(in);
        EXPECT_EQ(r.message, QString()) << c.name;
        EXPECT_EQ(r.defects, c.defects) << c.name;
        EXPECT_EQ(r.defectRate, c.rate) << c.name;
        EXPECT_EQ(r.rows[0].navg, "1.38") << c.name; // the figures themselves do not depend on the limits
    }
}

TEST(WeighingChartCalcTest, SampleSizeRefusalsAndASingleSubgroup)
{
    for (const char* size : {"0", "", "4.0"}) {
        const ChartResult r = weighingChart(chartInput(size, {{"1", "2"}, {"0", "1"}}));
        EXPECT_EQ(r.message, "시료수가 입력되있지 않습니다.") << size;
        EXPECT_FALSE(r.limitsDone);
    }
    EXPECT_EQ(weighingChart(chartInput("6", {{"1", "2"}})).message, "시료수는 1에서 5 사이로 입력하세요.");

    // One subgroup of four: limits from its range, σ and Cp left empty, no refusal.
    const ChartResult one = weighingChart(chartInput("4", {{"1", "2", "0", "-1"}}));
    EXPECT_EQ(one.message, QString());
    EXPECT_TRUE(one.limitsDone);
    EXPECT_EQ(one.computedLimits[XCl], "0.50");
    EXPECT_EQ(one.computedLimits[RCl], "3.00");
    EXPECT_EQ(one.sigma, QString());
    EXPECT_EQ(one.cp, QString());
    // One value in all: refused before anything is computed.
    EXPECT_EQ(weighingChart(chartInput("1", {{"1"}})).message, "계산할 데이타수가 2개 이상 필요합니다.");
}

// The demo check of 2026-03-10 (three weighings, process-option set 3) copied under other codes, dates and lots.
class WeighingChartLoadDb : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        registerWeighingCheckProcedures();
        registerWeighingChartProcedures();
    }

    static constexpr const char* kDemo = "QCC000901202603100001";

    void copyCheck(const QString& code, const QString& date, const QString& lot, int weighings)
    {
        auto copy = [&](const QString& table, const QHash<QString, QString>& own, const QString& where,
                        const QVariantList& binds) {
            QStringList names, values;
            for (const qcdb::ColumnDef& c : db->columns(table)) {
                names << c.name;
                values << own.value(c.name.toUpper(), c.name);
            }
            db->exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " +
                         table + " WHERE " + where,
                     binds);
        };
        copy("QM_QCC_0009", {{"IN_CD", "'" + code + "'"}, {"INSPT_DT", "'" + date + "'"}, {"LOTNO", "'" + lot + "'"}},
             "IN_CD = ?", {kDemo});
        copy("QM_QCC_0009_DETAIL",
             {{"IN_CD", "'" + code + "'"}, {"SUB_IN_CD", "'" + code.right(12) + "-' || CAST(ORDNO AS VARCHAR(3))"}},
             "IN_CD = ? AND ORDNO <= ?", {kDemo, weighings});
    }

    void setErrorDecimals(const QString& value)
    {
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {weighing::kCfgErrorDecimals});
        db->exec("DELETE FROM BSCONFIG WHERE CFG_CD = ?", {weighing::kCfgErrorDecimals});
        db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES (?, ?, ?)",
                 {weighing::kCfgErrorDecimals, weighing::kCfgErrorDecimals, "일반"});
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {"000000000", "00001", weighing::kCfgErrorDecimals, value});
    }

    WeighingChartQuery query(const QString& material, const QString& size) const
    {
        return {"000000000", "00001", "1-52P", "2026-03-01", "2026-03-31", "", material, size};
    }

    // The errors the weighing check itself shows for the slot in the demo check's weighings.
    QStringList checkErrors(const QString& slot)
    {
        const weighing::WeighingSetup setup = weighing::Weighing_Setup(*db, "000000000", "00001", "1-52P", "3");
        QStringList out;
        for (weighing::WeighingRow w :
             plant::weighingCheckRowValues(plant::weighingCheckRows(*db, "000000000", "00001", kDemo))) {
            weighing::AggregateRows aggregates;
            weighing::WeighingAnalysis analysis;
            weighing::Weighing_Recompute(setup, 1, w, aggregates, analysis);
            out << analysis.slot[weighing::slotOf(slot)].error;
        }
        return out;
    }

    // The demo check's weighings with every stored column, as the procedure's rows bring them.
    QList<weighing::WeighingRow> storedWeighings()
    {
        const qcdb::RowSet rs =
            db->select("SELECT * FROM QM_QCC_0009_DETAIL WHERE IN_CD = ? ORDER BY ORDNO", {QString(kDemo)});
        QList<weighing::WeighingRow> out;
        for (int r = 0; r < rs.size(); ++r) {
            weighing::WeighingRow w;
            for (int c = 0; c < rs.columns.size(); ++c)
                w.set(db->declaredName(rs.columns[c]), weighing::loadedCellText(rs.columns[c], rs.text(r, c)));
            out << w;
        }
        return out;
    }

    // Everything a recompute writes, as text: status, the aggregate rows, every analysis cell and the waters' BW.
    static QStringList recomputed(const weighing::WeighingSetup& setup, weighing::WeighingRow w)
    {
        weighing::AggregateRows aggregates;
        weighing::WeighingAnalysis analysis;
        const weighing::WeighingRecompute rc = weighing::Weighing_Recompute(setup, 1, w, aggregates, analysis);
        QStringList out{QString::number(int(rc.status)), rc.badField, rc.badText};
        for (const weighing::AggregateRow& a : aggregates)
            for (const QString& column : weighing::aggregateColumns())
                out << column + "=" + a.value(column);
        for (int s = 0; s < weighing::kSlotCount; ++s)
            for (int row = 0; row < weighing::kAnalysisRows; ++row)
                out << analysis.slot[s].cell(weighing::AnalysisRow(row));
        for (const QString& bw : analysis.BW)
            out << bw;
        return out;
    }
};

TEST_P(WeighingChartLoadDb, ChecksBecomeSubgroupsOfTheirFirstWeighings)
{
    copyCheck("QCC000901202603050001", "2026-03-05", "L-260305-1", 2);
    copyCheck("QCC000901202603200001", "2026-03-20", "L-260320-1", 3);
    const QStringList c1 = checkErrors("C1");
    ASSERT_EQ(c1.size(), 3);
    for (const QString& e : c1)
        ASSERT_FALSE(e.isEmpty());

    // n 2: every check gives its first two weighings, the third is passed over.
    WeighingChartLoad l = loadWeighingErrors(*db, query(" 시멘트 1 ", "2"));
    EXPECT_EQ(l.message, QString());
    ASSERT_EQ(l.rows.size(), 3);
    EXPECT_EQ(l.rows[0].lot, "L-260305-1");
    EXPECT_EQ(l.rows[1].date, "2026-03-10");
    EXPECT_EQ(l.rows[2].lot, "L-260320-1");
    for (const WeighingChartRow& r : l.rows)
        EXPECT_EQ(r.values, c1.mid(0, 2));
    EXPECT_EQ(l.totalCount, "6");
    EXPECT_EQ(l.remark, QString());

    // n 3: the check of two weighings leaves its third cell empty (not a defect).
    l = loadWeighingErrors(*db, query("시멘트 1", "3"));
    EXPECT_EQ(l.rows[0].values, c1.mid(0, 2));
    EXPECT_EQ(l.rows[0].unmeasured, (QVector<bool>{false, false}));
    EXPECT_EQ(l.rows[1].values, c1);

    // A start lot is the lowest lot listed.
    WeighingChartQuery from = query("시멘트 1", "1");
    from.startLot = "L-260310-1";
    l = loadWeighingErrors(*db, from);
    ASSERT_EQ(l.rows.size(), 2);
    EXPECT_EQ(l.rows[0].lot, "L-260310-1");
}

TEST_P(WeighingChartLoadDb, ColumnsTheLoadLeavesUnreadNeverChangeARecompute)
{
    // The load reads only the columns a recompute takes. Every other column of the stored weighings is spoilt with a
    // text that is no number: a recompute that read any of them would stop or write something else. The field mix
    // reads some cells only under some grading corrections or with the waters' usage ratios, so the demo's set runs
    // under each of them.
    db->exec("UPDATE QM_QCC_0009_DETAIL SET MS_W3 = '4', MS_C2 = '3' WHERE IN_CD = ? AND ORDNO = 1", {QString(kDemo)});
    const QStringList& read = weighingRecomputeColumns();
    const QList<weighing::WeighingRow> weighings = storedWeighings();
    ASSERT_EQ(weighings.size(), 3);
    QStringList corrections{QString()};
    for (int k = 1; k <= 12; ++k)
        corrections << QString("입도보정%1").arg(k);
    for (const QString& correction : corrections) {
        weighing::WeighingSetup setup = weighing::Weighing_Setup(*db, "000000000", "00001", "1-52P", "3");
        if (!correction.isEmpty()) {
            setup.options.set.values.insert("BJ1", correction);
            setup.options.set.values.insert("WGRATE_YN", "W");
        }
        for (const weighing::WeighingRow& full : weighings) {
            weighing::WeighingRow spoilt = full;
            for (auto it = spoilt.cells.begin(); it != spoilt.cells.end(); ++it)
                if (!read.contains(it.key()) && it.key() != "IN_CD")
                    it.value() = "x?";
            const QStringList expected = recomputed(setup, full);
            if (correction.isEmpty()) {
                EXPECT_EQ(expected[0], QString::number(int(weighing::WeighingCalcStatus::Computed)));
            }
            EXPECT_EQ(recomputed(setup, spoilt), expected) << correction.toStdString();
        }
    }
}

TEST_P(WeighingChartLoadDb, EveryMaterialGetsTheErrorOfItsWeighingReadInFull)
{
    // Each of the 27 names, each group judged alone and then by its sum: the load's values are the errors that the
    // stored weighings, read with every column, give. A water weighed in W3 and a cement without a field mix make
    // the sums differ from the single slots.
    db->exec("UPDATE QM_QCC_0009_DETAIL SET MS_W3 = '4', MS_C2 = '3' WHERE IN_CD = ? AND ORDNO = 1", {QString(kDemo)});
    for (const QString sum : {"", "Y"}) {
        db->exec("UPDATE QM_QCC_0007 SET SUMC_DIV = ?, SUMB_DIV = ?, SUMW_DIV = ?, SUMS_DIV = ?, SUMG_DIV = ?, "
                 "SUMAD_DIV = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND OPTION_CD = ?",
                 {sum, sum, sum, sum, sum, sum, "000000000", "00001", "3"});
        const weighing::WeighingSetup setup = weighing::Weighing_Setup(*db, "000000000", "00001", "1-52P", "3");
        for (const QString& name : weighingMaterialNames()) {
            const int slot = weighingMaterialSlot(name);
            QStringList expected;
            for (weighing::WeighingRow w : storedWeighings()) {
                weighing::AggregateRows aggregates;
                weighing::WeighingAnalysis analysis;
                weighing::Weighing_Recompute(setup, 1, w, aggregates, analysis);
                expected << weighingErrorOf(analysis, weighing::sumSwitches(setup.options), setup.judge, slot).text;
            }
            const WeighingChartLoad l = loadWeighingErrors(*db, query(name, "3"));
            ASSERT_EQ(l.rows.size(), 1) << name.toStdString();
            EXPECT_EQ(l.rows[0].values, expected) << name.toStdString() << " sums '" << sum.toStdString() << "'";
        }
    }
    // The sums reach the charted cells: W3 carries the water sum's error, not its own.
    const QStringList water3 = loadWeighingErrors(*db, query("사용수 3", "1")).rows.value(0).values;
    const QStringList water1 = loadWeighingErrors(*db, query("사용수 1", "1")).rows.value(0).values;
    EXPECT_EQ(water3, water1);
}

TEST_P(WeighingChartLoadDb, AMassWithoutAFieldMixIsAnEmptyDefectCell)
{
    // The design has no second cement; the second weighing still weighed 7 kg of it.
    setErrorDecimals("0");
    db->exec("UPDATE QM_QCC_0009_DETAIL SET MS_C2 = '7' WHERE IN_CD = ? AND ORDNO = 2", {QString(kDemo)});
    const WeighingChartLoad l = loadWeighingErrors(*db, query("시멘트 2", "3"));
    ASSERT_EQ(l.rows.size(), 1);
    EXPECT_EQ(l.rows[0].values, (QStringList{"0", "", "0"}));
    EXPECT_EQ(l.rows[0].unmeasured, (QVector<bool>{false, true, false}));

    WeighingChartInput in;
    in.size = "3";
    in.purpose = "해석용관리도";
    in.su = 1;
    in.sl = -1;
    in.values = {l.rows[0].values, {"0", "0", "0"}};
    in.unmeasured = {l.rows[0].unmeasured, {}};
    const ChartResult r = weighingChart(in);
    EXPECT_EQ(r.defects, "1");
    EXPECT_EQ(r.rows[0].navg, "0.00");
}

TEST_P(WeighingChartLoadDb, ErrorDecimalsFollowTheSiteOption)
{
    setErrorDecimals("0");
    const QStringList whole = loadWeighingErrors(*db, query("잔골재 1", "3")).rows.value(0).values;
    setErrorDecimals("1");
    const QStringList tenths = loadWeighingErrors(*db, query("잔골재 1", "3")).rows.value(0).values;
    ASSERT_EQ(whole.size(), 3);
    ASSERT_EQ(tenths.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(whole[i].contains('.')) << whole[i].toStdString();
        EXPECT_TRUE(tenths[i].contains('.')) << tenths[i].toStdString();
        EXPECT_NEAR(whole[i].toDouble(), tenths[i].toDouble(), 0.5);
    }
}

TEST_P(WeighingChartLoadDb, FortyChecksAreListedAndTheNextLotGoesToTheRemark)
{
    for (int i = 1; i <= 44; ++i)
        copyCheck(QString("QCC0009T%1").arg(i, 4, 10, QChar('0')), "2026-03-12",
                  QString("M-%1").arg(i, 2, 10, QChar('0')), 1);
    const WeighingChartLoad l = loadWeighingErrors(*db, query("시멘트 1", "1"));
    ASSERT_EQ(l.rows.size(), 40); // the demo check of the 10th first, then M-01 … M-39
    EXPECT_EQ(l.rows[0].lot, "L-260310-1");
    EXPECT_EQ(l.rows.last().lot, "M-39");
    EXPECT_EQ(l.remark, "M-40");
    EXPECT_EQ(l.totalCount, "40");
}

TEST_P(WeighingChartLoadDb, RefusalsAndAnEmptyPeriod)
{
    struct Case
    {
        const char* material;
        const char* size;
        QString message;
    };
    const Case cases[] = {{"시멘트 1", "0", "시료수가 입력되있지 않습니다."},
                          {"시멘트 1", "4.0", "시료수가 입력되있지 않습니다."},
                          {"", "", "시료수가 입력되있지 않습니다."},
                          {"  ", "4", "재료명이 입력되있지 않습니다."},
                          {"시멘트 1", "6", "시료수는 1에서 5 사이로 입력하세요."}};
    for (const Case& c : cases) {
        const WeighingChartLoad l = loadWeighingErrors(*db, query(c.material, c.size));
        EXPECT_EQ(l.message, c.message) << c.material << "/" << c.size;
        EXPECT_TRUE(l.rows.isEmpty());
    }
    WeighingChartQuery empty = query("시멘트 1", "4");
    empty.startDt = empty.endDt = "2025-01-01";
    const WeighingChartLoad none = loadWeighingErrors(*db, empty);
    EXPECT_EQ(none.message, QString());
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.rows.isEmpty());

    // A name outside the list gives the rows their date and lot and no values.
    const WeighingChartLoad other = loadWeighingErrors(*db, query("물", "2"));
    ASSERT_EQ(other.rows.size(), 1);
    EXPECT_TRUE(other.rows[0].values.isEmpty());
}

TEST_P(WeighingChartLoadDb, TheProcedureTakesItsStartLotBound)
{
    // Positional call, as the form's text call passes them; the start lot is a bound value, not statement text.
    qcdb::ProcCall call(*db, kWeighingChartProcedure);
    call.addInput("p1", "000000000");
    call.addInput("p2", "00001");
    call.addInput("p3", "2026-03-01");
    call.addInput("p4", "2026-03-31");
    call.addInput("p5", "Z' OR '1'='1");
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    EXPECT_TRUE(call.rows().isEmpty());
    call.setValue("p5", "");
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    ASSERT_EQ(call.rows().size(), 3);
    EXPECT_EQ(call.rows().text(0, "REC_OPTION_CD"), "3");
    EXPECT_EQ(call.rows().text(2, "ORDNO"), "3");
}

QC_INSTANTIATE_DB_SUITE(WeighingChartLoadDb);

} // namespace

} // namespace charts_weighing_chart_test
