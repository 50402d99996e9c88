#include "framework/quality/core/SieveAnalysis.h"
#include "common/RecordingDevice.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/GradingCurve.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace framework_sieve_analysis_test {

namespace {

struct Sieve
{
    const char* code;
    const char* mass;
    const char* rMin = "";
    const char* rMax = "";
    const char* jorip = "*";
    const char* log = "";
    const char* uyn = "Y";
};

qcdb::RowSet sieveRows(const QList<Sieve>& sieves, const char* pan)
{
    qcdb::RowSet rs;
    rs.columns = {"SIEVE_CD", "ORDNO",    "LOGNO", "R_MAX",     "R_MIN", "GUP",
                  "GDOWN",    "SIEVE_NM", "JORIP", "SIEVE_AMT", "UYN"};
    int ord = 1;
    for (const Sieve& s : sieves)
        rs.rows << QVariantList{
            s.code, QString::number(ord++), s.log, s.rMax, s.rMin, s.code, "", s.code, s.jorip, s.mass, s.uyn};
    rs.rows << QVariantList{"9000", "9000", "", "", "", "", "", "PAN", "", pan, ""};
    return rs;
}

void layOut(QcGridModel& g, const QList<Sieve>& sieves, const char* pan, const SieveGridNames& names = {})
{
    Sieve_GridInit(g, names);
    Sieve_Fill(g, names, sieveRows(sieves, pan), "합격");
}

QStringList column(const QcGridModel& g, const QString& name, int rows)
{
    QStringList out;
    for (int r = 2; r < 2 + rows; ++r)
        out << Grid_GetCellByCol(g, name, r);
    return out;
}

const QList<Sieve> kSand = {{"0130", "0"}, {"0140", "100"}, {"0160", "200"}, {"0170", "300"}, {"0190", "250"}};

} // namespace

TEST(SieveCalc, PercentagesAndModulusOfTheWorkedExample)
{
    struct Case
    {
        const char* option;
        QStringList passing;
    } cases[] = {
        {"", {"100", "90.0", "70.0", "40.0", "15.0", "0"}},
        {"0", {"100", "90", "70", "40", "15", "0"}},
        {"2", {"100", "90.00", "70.00", "40.00", "15.00", "0"}},
    };
    for (const Case& c : cases) {
        QcGridModel g;
        layOut(g, kSand, "150");
        const SieveCalcResult r = Sieve_Calc(g, {}, c.option);
        EXPECT_EQ(r.state, SieveCalcResult::State::Computed);
        EXPECT_EQ(r.modulusText, "2.85") << "last sieve 0190 adds 100 before the division";
        EXPECT_EQ(column(g, "통과율", 6), c.passing) << c.option;
        EXPECT_EQ(Grid_GetCellByCol(g, "남은량", 8), "2.85"); // the modulus row
    }
    QcGridModel g;
    layOut(g, kSand, "150");
    Sieve_Calc(g, {}, "");
    EXPECT_EQ(column(g, "통과량", 6), QStringList({"1000", "900", "700", "400", "150", "0"}));
    EXPECT_EQ(column(g, "남은량누계", 6), QStringList({"0", "100", "300", "600", "850", "1000"}));
    EXPECT_EQ(column(g, "남은율", 6), QStringList({"0", "10.0", "30.0", "60.0", "85.0", "100"}));
}

TEST(SieveCalc, NoMassOnTheSievesClearsEveryResult)
{
    QcGridModel g;
    layOut(g, kSand, "150");
    Sieve_Calc(g, {}, "");
    for (int r = 2; r <= 6; ++r)
        g.setCellText(Grid_ColByName(g, "남은량"), r, QString());
    EXPECT_EQ(Sieve_Calc(g, {}, "").state, SieveCalcResult::State::Cleared);
    for (const char* col : {"통과량", "남은량누계", "남은율", "통과율"})
        EXPECT_EQ(column(g, col, 6), QStringList(6, QString())) << col;
    EXPECT_EQ(Grid_GetCellByCol(g, "남은량", 8), "");
}

TEST(SieveCalc, EmptySieveBelowNearlyAllRetainedReadsZero)
{
    // 999.5 of 1000 g retained above the third sieve: 99.95 % rounds to 100.0, the empty sieve shows "0".
    QcGridModel g;
    layOut(g, {{"0130", "600"}, {"0140", "399.5"}, {"0160", "0"}, {"0170", "0.3"}}, "0.2");
    Sieve_Calc(g, {}, "");
    EXPECT_EQ(Grid_GetCellByCol(g, "남은량누계", 4), "0");
    EXPECT_EQ(Grid_GetCellByCol(g, "남은율", 4), "0");
    EXPECT_EQ(Grid_GetCellByCol(g, "통과율", 4), "0");
    EXPECT_EQ(Grid_GetCellByCol(g, "통과량", 4), "0.5");
    // An empty pan under all that mass reads "0" as well.
    EXPECT_EQ(column(g, "통과율", 5).last(), "0");
}

TEST(SieveCalc, FinerSievesWithoutMassStayBlankAndUnusedSievesCount)
{
    QcGridModel g;
    layOut(g,
           {{"0090", "0", "95", "100", ""},
            {"0100", "", "", "", "*", "", "N"},
            {"0120", "600"},
            {"0130", "400"},
            {"0140", "0"}},
           "0");
    EXPECT_TRUE(g.props(Grid_ColByName(g, "남은량"), 3)->readOnly);
    const SieveCalcResult r = Sieve_Calc(g, {}, "1");
    EXPECT_EQ(column(g, "통과율", 5), QStringList({"100", "100", "40.0", "0", ""}));
    // 20 mm, 10 mm, 5 mm count (0 + 60 + 100), the 2.5 mm row is empty but counts, and 0140 adds 400.
    EXPECT_EQ(r.modulusText, "6.60");
}

TEST(SieveCalc, CoarseColumnNames)
{
    const SieveGridNames names = SieveGridNames::fieldNames();
    QcGridModel g;
    layOut(g, kSand, "150", names);
    EXPECT_EQ(Sieve_Calc(g, names, "").modulusText, "2.85");
    EXPECT_EQ(Grid_GetCellByCol(g, "SIEVE_AMT", 8), "2.85");
}

TEST(SieveFill, RowsModulusRowAndPaste)
{
    QcGridModel g;
    layOut(g, kSand, "150");
    EXPECT_EQ(g.rowCount(), 20);
    EXPECT_EQ(Grid_GetCellByCol(g, "체크기", 7), "PAN");
    EXPECT_EQ(Grid_GetCellByCol(g, "체크기", 8), "조립률");
    EXPECT_EQ(Grid_GetCellByCol(g, "남은율", 8), "입도판정");
    EXPECT_EQ(Grid_GetCellByCol(g, "통과율", 8), "합격");
    EXPECT_EQ(Sieve_PanRow(g), 7);

    qcdb::RowSet copied;
    copied.columns = {"SIEVE_CD", "SIEVE_AMT"};
    copied.rows = {{"0140", "111"}, {"0999", "5"}};
    Sieve_PasteMasses(g, {}, copied);
    EXPECT_EQ(column(g, "남은량", 3), QStringList({"0", "111", "200"}));
}

// --- The grading curve ---------------------------------------------------------------------------------------------

namespace {

// What a drawing put on the recording device.
struct Recording
{
    struct Line
    {
        QLineF line;
        QColor colour;
        qreal width;
        Qt::PenStyle style;
    };
    QList<Line> lines;
    QStringList texts;
    QList<QRectF> rects;

    QList<Line> coloured(const QColor& c) const
    {
        QList<Line> out;
        for (const Line& l : lines)
            if (l.colour == c)
                out << l;
        return out;
    }
};

// A paint device that keeps what is drawn on it.
class RecordingEngine : public QPaintEngine, public Recording
{
public:
    QPen pen;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
    }
    void drawLines(const QLineF* l, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines << Line{l[i], pen.color(), pen.widthF(), pen.style()};
    }
    void drawLines(const QLine* l, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines << Line{QLineF(l[i]), pen.color(), pen.widthF(), pen.style()};
    }
    void drawRects(const QRect* r, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects << QRectF(r[i]);
    }
    void drawRects(const QRectF* r, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects << r[i];
    }
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
};

using RecordingDevice = qctest::RecordingDevice<RecordingEngine>;

const QList<Sieve> kLimited = {{"0120", "0", "100", "100", "*", "1.000"},  {"0130", "30", "95", "100", "*", "0.699"},
                               {"0140", "100", "80", "100", "*", "0.398"}, {"0160", "200", "50", "85", "*", "0.079"},
                               {"0170", "300", "25", "60", "*", "-0.222"}, {"0190", "250", "10", "30", "*", "-0.523"},
                               {"0200", "100", "2", "10", "*", "-0.824"}};

Recording record(const QcGridModel& g, const GradingCurveArgs& args)
{
    RecordingDevice device(1024, 768);
    {
        QPainter p(&device);
        GradingCurve_Draw(p, g, {}, args);
    }
    return static_cast<const Recording&>(device.engine);
}

} // namespace

TEST(GradingCurve, AxisPositionsAndBandRule)
{
    QcGridModel g;
    layOut(g, kLimited, "20");
    const QList<GradingCurveSieve> sieves = GradingCurve_Sieves(g, {}, true);
    ASSERT_EQ(sieves.size(), 7);
    // W = 22 x 18 = 396, margin round(396 / 25) = 16: the last sieve stands at 380.
    const QList<int> xs = GradingCurve_X(sieves, 396);
    EXPECT_EQ(xs.first(), 0);
    EXPECT_EQ(xs.last(), 380);
    EXPECT_EQ(xs[1], int((1.000 - 0.699) / (1.000 + 0.824) * 380));
    QList<GradingCurveSieve> same = sieves;
    same.last().axis = same.first().axis;
    EXPECT_EQ(GradingCurve_X(same, 396), QList<int>(7, 0));

    // top 30, cy 9: the 5 % lines lie at 210 - 9j. On a line (90 %, 0 %): j = 1 and trunc(2 x s) = 0.
    EXPECT_EQ(GradingCurve_BandY(90, 30, 9, 1), 210 - 18 * 9 - 1);
    EXPECT_EQ(GradingCurve_BandY(0, 30, 9, 1), 210 - 1);
    // 52 %: q = 10, r = 2, off = trunc(2 x 9 / 5) = 3, s = (9 + 3) / 50 = 0.24; j = 1 already reaches 53 >= 52, so
    // y = Y(10) - 3 - trunc(2 x 0.24) - pen = 120 - 3 - 0 - 2.
    EXPECT_EQ(GradingCurve_BandY(52, 30, 9, 2), 115);
    EXPECT_FALSE(GradingCurve_BandY(100, 30, 9, 1).has_value());
    EXPECT_FALSE(GradingCurve_BandY(-1, 30, 9, 1).has_value());
}

TEST(GradingCurve, DrawsFrameScalesLabelsAndThreeCurves)
{
    QcGridModel g;
    layOut(g, kLimited, "20");
    Sieve_Calc(g, {}, "");
    const Recording screen = record(g, GradingCurveArgs::screen());
    ASSERT_EQ(screen.rects.size(), 1);
    EXPECT_EQ(screen.rects.first(), QRectF(50, 30, 396, 180));
    EXPECT_TRUE(screen.texts.contains("90") && screen.texts.contains("10") && screen.texts.contains("0130"));
    EXPECT_FALSE(screen.texts.contains("시험입도")) << "the legend is the report's";
    // 19 band lines and 6 sieve lines in black.
    EXPECT_EQ(screen.coloured(Qt::black).size(), 19 + 6);
    const QList<Recording::Line> blue = screen.coloured(QColor(0, 0, 255));
    // Upper limit 100, 100, 100 (moves), 85, 60, 30, 10: 4 segments; lower 100 (move), 95 … 2: 6 segments.
    EXPECT_EQ(blue.size(), 4 + 6);
    EXPECT_EQ(blue.first().width, 2);
    const QList<Recording::Line> red = screen.coloured(QColor(255, 0, 0));
    EXPECT_EQ(red.size(), 6);
    EXPECT_EQ(red.first().width, 2);

    GradingCurveArgs report = GradingCurveArgs::report();
    const Recording printed = record(g, report);
    // Texts may reach the device in runs of one font each.
    const QString all = printed.texts.join(QString());
    EXPECT_TRUE(all.contains("요망입도") && all.contains("시험입도") && all.contains("체 크 기 (mm)") &&
                all.contains("Gradation Curve of Sieve  Analysis"));
    EXPECT_EQ(printed.coloured(QColor(0, 0, 255)).size(), 1 + 10);
    EXPECT_EQ(printed.coloured(QColor(0, 0, 255)).last().width, 1) << "limits are thin on the report";
    EXPECT_EQ(printed.coloured(QColor(255, 0, 0)).size(), 1 + 6);

    report.blank = true;
    const Recording blank = record(g, report);
    EXPECT_EQ(blank.coloured(QColor(255, 0, 0)).size(), 1) << "only the legend lines";
    EXPECT_EQ(blank.coloured(QColor(0, 0, 255)).size(), 1);
    EXPECT_TRUE(blank.texts.contains("0130")) << "labels stay on the blank form";
}

TEST(GradingCurve, NoMassesNoTestCurveAndNoSievesNoDrawing)
{
    QcGridModel g;
    layOut(g, kLimited, "");
    for (int r = 2; r < 9; ++r)
        g.setCellText(Grid_ColByName(g, "남은량"), r, QString());
    Sieve_Calc(g, {}, "");
    const Recording e = record(g, GradingCurveArgs::screen());
    EXPECT_TRUE(e.coloured(QColor(255, 0, 0)).isEmpty());
    EXPECT_FALSE(e.coloured(QColor(0, 0, 255)).isEmpty());

    QcGridModel empty;
    Sieve_GridInit(empty, {});
    const Recording none = record(empty, GradingCurveArgs::screen());
    EXPECT_TRUE(none.rects.isEmpty() && none.lines.isEmpty());
    EXPECT_TRUE(GradingCurve_Image(empty, {}, GradingCurveArgs::screen()).isNull());
}

TEST(SieveCells, OnlyMassesOfUsedSievesAndTheVerdictAreTyped)
{
    QcGridModel g;
    layOut(g, {{"0120", "0"}, {"0130", "", "", "", "*", "", "N"}, {"0140", "10"}}, "1");
    const int mass = Grid_ColByName(g, "남은량");
    const int pass = Grid_ColByName(g, "통과율");
    const int modulus = 6; // three sieves, the pan, then the modulus row
    ASSERT_EQ(Grid_GetCellByCol(g, "체크기", modulus), "조립률");
    struct Case
    {
        int col;
        int row;
        bool editable;
        CellShade shade;
    } cases[] = {
        {mass, 2, true, CellShade::Normal},
        {mass, 3, false, CellShade::Grey},  // a sieve not in use
        {mass, 5, true, CellShade::Normal}, // the pan
        {mass, modulus, false, CellShade::Grey},
        {pass, 2, false, CellShade::Grey}, // percentages are derived
        {pass, modulus, true, CellShade::Normal},
        {mass, modulus + 1, false, CellShade::Normal},
        {Grid_ColByName(g, "남은율"), 2, false, CellShade::Grey},
        {Grid_ColByName(g, "체크기"), modulus + 2, false, CellShade::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SieveCell_CanEdit(g, {}, c.col, c.row), c.editable) << c.col << "," << c.row;
        EXPECT_EQ(SieveCell_Shade(g, {}, c.col, c.row, false), c.shade) << c.col << "," << c.row;
    }
    g.setCurrentCell(mass, 3);
    EXPECT_EQ(SieveCell_Shade(g, {}, mass, 3, true), CellShade::Current);
}

} // namespace framework_sieve_analysis_test
