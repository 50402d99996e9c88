// The item grids of the air-content correction and mixer checks: the saved cells are the record's fields, the
// readings typed into them reach the calculation, and its results land in the cells the form and the print read.
#include "plant/checks/core/AirCorrectionGrids.h"
#include "plant/checks/core/MixerPerformanceGrids.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordFormDef.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_air_mixer_grids_test {

namespace {

// A cell is looked up by its column and row names. The marker text for a missing cell keeps a
// wrong name from passing as an empty cell where a test expects "".
QString at(const QcGridModel& g, const char* column, const char* row)
{
    const QPoint p = plantItems::namedCell(g, QString::fromUtf8(column), QString::fromUtf8(row));
    return p.x() < 0 ? QStringLiteral("<no cell>") : g.cellText(p.x(), p.y());
}

// Writes through the cell that saves the given record field. The ASSERT leaves only this helper,
// so the test goes on after a missing field, with the failure recorded and nothing typed.
void type(QcGridModel& g, const char* field, const char* text)
{
    const QPoint p = plantItems::savedCell(g, QString::fromUtf8(field));
    ASSERT_GE(p.x(), 0) << field;
    g.setCellText(p.x(), p.y(), QString::fromUtf8(text));
}

// Each saved entry reads "field=..."; the part before the first equals sign is the field name.
QStringList fieldsOf(const QStringList& saved)
{
    QStringList names;
    for (const QString& s : saved)
        names << s.section(u'=', 0, 0);
    return names;
}

} // namespace

TEST(AirCorrectionGrids, SavedCellsAndTheCalculationThroughThem)
{
    QcGridModel c, d, e;
    aircorrection::layOutTestGrid(c);
    aircorrection::layOutMixRow(d);
    aircorrection::layOutMeasure(e);
    // Every saved field of the record has exactly one cell in the grid the field belongs to.
    QStringList saved = fieldsOf(savedFieldsOf(c)) + fieldsOf(savedFieldsOf(d)) + fieldsOf(savedFieldsOf(e));
    // Both lists are sorted because the order of the cells does not matter. Duplicates stay in, so
    // a field saved by two cells fails the comparison.
    saved.sort();
    QStringList expected = aircorrection::itemFields();
    expected.sort();
    EXPECT_EQ(saved, expected);
    for (const QString& f : aircorrection::itemFields()) {
        const QString grid = aircorrection::gridOfField(f);
        // A grid name other than c_gr and d_gr falls through to e, where the lookup below fails if
        // the field is not laid out there.
        const QcGridModel& g = grid == "c_gr" ? c : grid == "d_gr" ? d : e;
        EXPECT_GE(plantItems::savedCell(g, f).x(), 0) << f.toStdString();
    }

    type(c, "S", "7");
    type(c, "B", "1000");
    // The mix must be in d before inputsOf runs, since the calculation takes its inputs from the
    // cells of c and d.
    aircorrection::showMix(d, {"300", "0", "170", "800", "1000", "3"});
    const aircorrection::Result r = aircorrection::calc(aircorrection::inputsOf(c, d, "혼화제포함안함"));
    aircorrection::showResult(c, d, r);
    EXPECT_EQ(at(c, "계산값", "FB"), "800");
    EXPECT_EQ(at(c, "계산값", "CB"), "1000");
    EXPECT_EQ(at(c, "계산값", "FS"), "5.600");
    EXPECT_EQ(at(c, "계산값", "CS"), "7.000");
    // The option leaves the 3 of the admixtures out of the total, yet their own cell goes on
    // showing it.
    EXPECT_EQ(at(d, "SUM", "1"), "2270");
    EXPECT_EQ(at(d, "BEAHAP_AD", "1"), "3");

    // The computed cells are read-only; the typed ones are not.
    const QPoint fs = plantItems::namedCell(c, "계산값", "FS");
    EXPECT_TRUE(c.isReadOnly(fs.x(), fs.y()));
    const QPoint s = plantItems::savedCell(c, "S");
    EXPECT_FALSE(c.isReadOnly(s.x(), s.y()));

    // Clearing the mix empties the computed total as well. Calculating an empty mix row would
    // write "0" there instead.
    aircorrection::clearMix(d);
    EXPECT_EQ(aircorrection::mixOf(d).S, "");
    EXPECT_EQ(at(d, "SUM", "1"), "");
}

TEST(MixerPerformanceGrids, ReadingsAndComputedCellsOfBothSamples)
{
    QcGridModel c;
    mixerperformance::layOutTestGrid(c);
    QStringList saved = fieldsOf(savedFieldsOf(c));
    saved.sort();
    // The grid saves two INSPTITEM fields besides the readings, so the readings alone would not
    // match.
    QStringList expected = mixerperformance::readingFields() + QStringList{"INSPTITEM_ST1", "INSPTITEM_ST2"};
    expected.sort();
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(at(c, "품질기준", "단위용적질량차"), "0.8이하");
    // The leading blanks belong to the text the layout writes.
    EXPECT_EQ(at(c, "품질기준", "단위굵은골재량의차"), "  5이하");

    const struct
    {
        const char *field, *text;
    } readings[] = {{"V1", "7.0"}, {"A1", "4.5"}, {"C1", "16.10"}, {"B1", "6.20"},
                    {"V2", "7.0"}, {"A2", "4.6"}, {"C2", "16.05"}, {"B2", "6.05"}};
    for (const auto& r : readings)
        type(c, r.field, r.text);
    // For sample 1, VA is 7.0 × 4.5% = 0.315, SM 7.0 - 0.315 = 6.685, MS 6.20 / 2.60 = 2.385 and
    // MGML 16.10 - 6.20 = 9.900. BM is 9.900 / (6.685 - 2.385) × 1000 = 2302, and G is 6.20 / 7.0
    // × 1000 = 886.
    const mixerperformance::Result r = mixerperformance::calc(mixerperformance::inputsOf(c, "2.60", "표시함", ""));
    mixerperformance::showResult(c, r);
    const struct
    {
        const char *column, *row, *text;
    } cells[] = {{"용적1", "VA", "0.315"}, {"용적2", "VA", "0.322"},   {"용적1", "SM", "6.685"},
                 {"용적1", "MS", "2.385"}, {"질량1", "MGML", "9.900"}, {"용적2", "MGML", "4.351"},
                 {"질량1", "BM", "2302"},  {"질량2", "BM", "2298"},    {"질량1", "G", "886"},
                 {"질량2", "G", "864"},    {"질량1", "SM", "16.10"},   {"용적2", "V", "7.0"}};
    for (const auto& x : cells)
        EXPECT_EQ(at(c, x.column, x.row), QString::fromUtf8(x.text)) << x.column << "/" << x.row;
    EXPECT_TRUE(at(c, "질량1", "단위용적질량차").contains("0.09%"));
    // The difference is taken over the sum of both samples, from the rounded masses: (886 - 864) /
    // (886 + 864) = 1.26%. Unrounded masses would give 1.22%.
    EXPECT_TRUE(at(c, "질량1", "단위굵은골재량의차").contains("1.26%"));

    // Emptying the rear sample's readings empties its computed cells.
    for (const char* f : {"V2", "A2", "C2", "B2"})
        type(c, f, "");
    // Showing a result has to write its empty texts too, or the old values of sample 2 would stay.
    // Sample 1 is computed independently and keeps its 2302.
    mixerperformance::showResult(c, mixerperformance::calc(mixerperformance::inputsOf(c, "2.60", "표시함", "")));
    EXPECT_EQ(at(c, "용적2", "VA"), "");
    EXPECT_EQ(at(c, "질량2", "BM"), "");
    EXPECT_EQ(at(c, "질량1", "BM"), "2302");

    // Typed readings and computed cells are both emptied, so no later calculation picks up an old
    // reading.
    mixerperformance::clearSamples(c);
    EXPECT_EQ(at(c, "질량1", "BM"), "");
    EXPECT_EQ(at(c, "용적1", "V"), "");
    EXPECT_EQ(at(c, "품질기준", "단위용적질량차"), "0.8이하"); // the standards stay
}

} // namespace plant_air_mixer_grids_test
