// The grading-formula picture and the worksheet drawer, painted on a device that records what reaches it.
#include "FieldMixTestSupport.h"
#include "common/RecordingDevice.h"

#include "fieldmix/engine/core/FieldMixSheetDraw.h"
#include "fieldmix/engine/core/GradingFormula.h"
#include "framework/core/Utilities.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace fieldmix_formula_picture_test {

namespace {

// Paint engine that keeps texts and lines in lists instead of producing pixels, so tests can
// compare content, position, colour and painting order. Its lists grow over the life of the
// device; a test that needs a clean record makes a new device.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating operations itself, so texts and lines
    // arrive here in their own form.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    struct Text
    {
        QPointF at;
        QString text;
        QColor color;
    };
    QList<Text> texts;
    QList<QLineF> lines;
    QColor pen;
    // Returning true is required, as QPainter stays inactive on a device whose engine fails to
    // begin.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override
    {
        // The state's pen is meaningful only when its dirty flag is set. The colour is remembered
        // because a text item arrives without it.
        if (s.state() & QPaintEngine::DirtyPen)
            pen = s.pen().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // A picture's replay hands its lines over as two-point polylines.
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override
    {
        // Anything but an open two-point polyline is dropped, so filled shapes and longer outlines
        // never count as rules.
        if (n == 2 && mode == PolylineMode)
            lines.append(QLineF(p[0], p[1]));
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override { texts.append({p, ti.text(), pen}); }
    // Integer lines end up here as well, because Qt's default integer overload converts them and
    // calls this one.
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            lines.append(l[i]);
    }
    Type type() const override { return QPaintEngine::User; }
    // All texts joined in the order they were painted.
    QString joined() const
    {
        QString s;
        for (const Text& t : texts)
            s += t.text;
        return s;
    }
};

using RecordingDevice = qctest::RecordingDevice<RecordingEngine>;

// Builds the string joined() should return: the heading, then for each line its plain text and its
// terms as lead, numerator, denominator. The order must match the painting order, since the
// comparison is on one concatenated string.
QString expectedTexts(const QString& name)
{
    QString s = kFormulaHeading;
    for (const FormulaLine& l : Formula_Lines(name)) {
        s += l.text;
        for (const FormulaTerm& t : l.terms)
            s += t.lead + t.numerator + t.denominator;
    }
    return s;
}

// Returns the engine inside dev, so the reference is valid only as long as the caller's device.
// The painter is ended first, so the drawing is complete when the lists are read.
RecordingEngine& draw(RecordingDevice& dev, const QString& name)
{
    QPainter p(&dev);
    Formula_Draw(p, name);
    p.end();
    return dev.engine;
}

TEST(FormulaPicture, EachNameDrawsItsTextsInBlueWithGreyRules)
{
    // Every choice of the set form's list, with its count of lines (plain lines and rows of terms).
    const struct
    {
        const char* name;
        int lines;
        // Number of fraction rules, one for each fraction. "입도보정11" has a single row of four terms
        // and therefore 4, plain lines have 0.
        int rules;
    } cases[] = {{"입도보정1", 2, 0},   {"입도보정2", 2, 0},   {"입도보정3", 2, 6},   {"입도보정4", 2, 0},
                 {"입도보정5", 4, 0},   {"입도보정6", 4, 0},   {"입도보정7-1", 4, 0}, {"입도보정7-2", 4, 0},
                 {"입도보정8-1", 2, 0}, {"입도보정8-2", 4, 0}, {"입도보정8-3", 2, 0}, {"입도보정9-1", 2, 0},
                 {"입도보정9-2", 2, 0}, {"입도보정9-3", 2, 0}, {"입도보정9-4", 2, 2}, {"입도보정9-5", 2, 2},
                 {"입도보정9-6", 2, 2}, {"입도보정9-7", 2, 0}, {"입도보정10", 3, 1},  {"입도보정11", 1, 4},
                 {"입도보정12", 3, 2},  {"학회권장식", 2, 6}};
    for (const auto& c : cases) {
        const QString name = u8(c.name);
        EXPECT_EQ(Formula_Lines(name).size(), c.lines) << c.name;
        // A new device for each name, otherwise the texts and rules of earlier names would be
        // counted again.
        RecordingDevice dev(2000, 2000);
        const RecordingEngine& e = draw(dev, name);
        EXPECT_EQ(e.joined(), expectedTexts(name)) << c.name;
        EXPECT_EQ(e.lines.size(), c.rules) << c.name;
        for (const auto& t : e.texts)
            EXPECT_EQ(t.color, QColor(0, 0, 255)) << c.name;
    }
    RecordingDevice dev(2000, 2000);
    draw(dev, u8("입도보정3"));
    // The joined string cannot show where one text ends, so this checks separately that the
    // heading is painted as a text of its own.
    EXPECT_EQ(dev.engine.texts.first().text, kFormulaHeading);
}

TEST(FormulaPicture, NoFormulaDrawsTheHeadingAlone)
{
    // Covers the explicit choice of no correction, an empty name and a name that has no formula;
    // each must fall back to the heading without failing.
    for (const char* name : {"입도보정안함", "", "입도보정5-2"}) {
        RecordingDevice dev(2000, 2000);
        EXPECT_EQ(draw(dev, u8(name)).joined(), kFormulaHeading) << name;
        EXPECT_TRUE(dev.engine.lines.isEmpty());
    }
    EXPECT_EQ(expectedTexts(u8("입도보정7-1")), expectedTexts(u8("입도보정7-2")));
    EXPECT_EQ(Formula_Lines(u8("입도보정7-1")).size(), 4);
}

TEST(FormulaPicture, TermsStackTheirFractionsAndFollowOneAnother)
{
    // "입도보정11": one row of four terms.
    const FormulaLayout l = Formula_Layout(u8("입도보정11"));
    const QList<FormulaTerm> terms = Formula_Lines(u8("입도보정11")).first().terms;
    // The heading is text 0 and each term adds lead, numerator and denominator in that order, so
    // term k starts at index 1 + 3k. Four terms give 13 texts and 4 rules.
    ASSERT_EQ(l.texts.size(), 1 + 3 * terms.size());
    ASSERT_EQ(l.rules.size(), terms.size());
    const int y = l.texts[2].topLeft.y();   // first numerator
    const int h = l.rules[0].top() - y - 2; // the text height
    const int x0 = l.texts[1].topLeft.x();  // formulas' indent
    EXPECT_GT(h, 0);
    EXPECT_GT(x0, 0);
    EXPECT_EQ(l.texts[0].topLeft, QPoint(0, 5)); // heading
    // The heading starts at 5, takes one text height h and is followed by a gap of 5. If h were
    // 16, the numerators would stand at 26, the leads at 34, the rules at 44 and the denominators
    // at 46.
    EXPECT_EQ(y, h + 10);
    for (int k = 0; k < terms.size(); ++k) {
        const FormulaPlacedText& lead = l.texts[1 + 3 * k];
        const FormulaPlacedText& num = l.texts[2 + 3 * k];
        const FormulaPlacedText& den = l.texts[3 + 3 * k];
        EXPECT_EQ(lead.topLeft.y(), y + h / 2) << k;
        EXPECT_EQ(num.topLeft.y(), y) << k;
        EXPECT_EQ(den.topLeft, QPoint(num.topLeft.x(), y + h + 4)) << k;
        EXPECT_EQ(l.rules[k].left(), num.topLeft.x()) << k;
        EXPECT_EQ(l.rules[k].top(), y + h + 2) << k;
        EXPECT_GT(num.topLeft.x(), lead.topLeft.x()) << k;
        if (k > 0) { // the next term begins right after the previous numerator
            // right() is the last pixel of the rule, so the following lead starts one pixel
            // further with no gap.
            EXPECT_EQ(lead.topLeft.x(), l.rules[k - 1].right() + 1) << k;
        }
    }
    // "입도보정10": the row of terms stands below the two plain lines.
    const FormulaLayout ten = Formula_Layout(u8("입도보정10"));
    // The height h was measured on the other formula, so this also relies on both layouts using
    // the same text height. Text 3 is the lead of the term row and text 4 its numerator.
    EXPECT_EQ(ten.texts[2].topLeft.y(), ten.texts[1].topLeft.y() + h + 5);
    EXPECT_EQ(ten.texts[4].topLeft.y(), ten.texts[2].topLeft.y() + h + 5); // numerator of the term row
}

TEST(WorksheetDrawer, DrawsEveryRowOfAnEngineWorksheetByCells)
{
    auto e = newEngine();
    e->BJ1 = u8("입도보정1");
    e->BJ2 = u8("표면수단식1");
    e->BJ1_DECIMAL1 = e->BJ1_DECIMAL2 = u8("1");
    e->Input.C(1) = 320;
    e->Input.W(1) = 170;
    e->Input.S(1) = 800;
    e->Input.G(1) = 1000;
    e->AbcdInput.A[0] = 4.5;
    e->AbcdInput.B[0] = 1.4;
    e->AbcdInput.C[0] = 3;
    // Fills the two worksheets read below from the inputs set above, so it has to come after them.
    e->Calc();
    for (const FieldMixSheet* sheet : {&e->PicGrading, &e->PicSurface}) {
        ASSERT_FALSE(sheet->rows.isEmpty());
        RecordingDevice dev(2000, 2000);
        QPainter p(&dev);
        FieldMixSheet_Draw(p, *sheet);
        p.end();
        QString expected;
        for (const FieldMixSheetRow& r : sheet->rows) {
            // A row is either a plain line or a list of items; for items the text is painted
            // before the one below it.
            if (r.items.isEmpty())
                expected += r.line;
            for (const FieldMixSheetItem& it : r.items)
                expected += it.text + it.below;
        }
        // Blanks are removed from the expected string because the drawer works cell by cell and
        // paints no text for an empty cell.
        EXPECT_EQ(dev.engine.joined(), expected.remove(' '));
        const FieldMixSheetMetrics m = FieldMixSheet_Metrics();
        const QSize size = FieldMixSheet_Size(*sheet);
        // A lower bound only, since rows whose items carry a second text below may need more than
        // one line height.
        EXPECT_GE(size.height(), sheet->rows.size() * m.lineHeight);
        const QImage img = FieldMixSheet_Image(*sheet, QSize(1024, 768));
        // The requested size is a minimum in each direction: the larger of sheet and request wins
        // separately for width and height.
        EXPECT_EQ(img.size(), size.expandedTo(QSize(1024, 768)));
    }
    // A character after a wide one starts two cells on.
    FieldMixSheet sheet;
    sheet.addLine(u8("가b"));
    RecordingDevice dev(2000, 2000);
    QPainter p(&dev);
    FieldMixSheet_Draw(p, sheet);
    p.end();
    ASSERT_EQ(dev.engine.texts.size(), 2);
    EXPECT_EQ(dev.engine.texts[1].at.x() - dev.engine.texts[0].at.x(), 2 * FieldMixSheet_Metrics().cellWidth);
}

// --- the formula picture of a field-mix record's worksheet ------------------------------------------------------

// The y of the first placed text equal to `text`, or -1.
int yOf(const FormulaLayout& l, const QString& text)
{
    // The first match wins, so callers should pass a text that occurs once in the layout.
    for (const FormulaPlacedText& t : l.texts)
        if (t.text == text)
            return t.topLeft.y();
    return -1;
}

// Rows are h + 5 apart. If h were 16, the grading heading would stand at 0, its two lines at 21
// and 42, the surface heading at 63 and its lines at 84 and 105, giving a bottom of 126, or of 105
// for a name without formula.
TEST(WorksheetFormula, GradingThenSurfaceWaterInBlack)
{
    const struct
    {
        const char* bj2;
        int lines;
    } cases[] = {{"표면수단식1", 2}, {"표면수단식2", 2}, {"표면수단식3", 2}, {"표면수복식1", 2},
                 {"표면수복식2", 2}, {"표면수복식3", 2}, {"표면수단식4", 0}, {"", 0}};
    for (const auto& c : cases) {
        const QString bj2 = u8(c.bj2);
        EXPECT_EQ(SurfaceFormula_Lines(bj2).size(), c.lines) << c.bj2;
        const FormulaLayout l = Formula_WorksheetLayout(u8("입도보정1"), bj2, false);
        const int h = l.lineHeight;
        ASSERT_GT(h, 0);
        EXPECT_EQ(l.texts[0].text, kWorksheetGradingHeading);
        EXPECT_EQ(l.texts[0].topLeft, QPoint(0, 0));
        EXPECT_EQ(l.texts[1].topLeft.y(), h + 5);
        const int surface = yOf(l, kWorksheetSurfaceHeading);
        EXPECT_EQ(surface, 3 * (h + 5)) << c.bj2;
        EXPECT_EQ(l.texts.size(), 1 + 2 + 1 + c.lines) << c.bj2;
        // A name without formula still takes one line.
        EXPECT_EQ(l.bottom, surface + (h + 5) * (1 + std::max(c.lines, 1))) << c.bj2;
        if (c.lines) {
            EXPECT_EQ(l.texts.last().text, SurfaceFormula_Lines(bj2).last().text);
            EXPECT_EQ(l.texts.last().topLeft, QPoint(l.texts[1].topLeft.x(), surface + 2 * (h + 5)));
        }
    }
    RecordingDevice dev(2000, 2000);
    QPainter p(&dev);
    p.drawPicture(0, 0, Formula_WorksheetPicture(u8("입도보정3"), u8("표면수복식1"), false));
    p.end();
    ASSERT_FALSE(dev.engine.texts.isEmpty());
    for (const auto& t : dev.engine.texts)
        EXPECT_EQ(t.color, QColor(Qt::black));
    // The six rules are those of "입도보정3"; the surface formula adds none.
    EXPECT_EQ(dev.engine.lines.size(), 6);
}

TEST(WorksheetFormula, HeadingOnlyWhereAGradingCorrectionApplies)
{
    const FormulaLayout none = Formula_WorksheetLayout(u8("입도보정안함"), u8("표면수단식1"), false);
    const int h = none.lineHeight;
    EXPECT_EQ(yOf(none, kWorksheetGradingHeading), -1);
    EXPECT_EQ(none.texts[0].text, kWorksheetSurfaceHeading);
    // Without a correction the heading is left out but its row stays reserved, so the surface part
    // starts at h + 5 and not at 0.
    EXPECT_EQ(none.texts[0].topLeft.y(), h + 5);
    // "입도보정7" alone has a heading but no formula lines.
    const FormulaLayout seven = Formula_WorksheetLayout(u8("입도보정7"), u8("표면수단식1"), false);
    EXPECT_EQ(yOf(seven, kWorksheetGradingHeading), 0);
    EXPECT_EQ(yOf(seven, kWorksheetSurfaceHeading), h + 5);
    // The two headings plus the two lines of the surface formula; no empty row is kept for the
    // absent grading lines.
    EXPECT_EQ(seven.texts.size(), 4);
}

TEST(WorksheetFormula, FractionsOfSomeFormulasStandLower)
{
    const struct
    {
        const char* bj1;
        int below; // denominator under the numerator's top, beyond h
        int next;  // the next row, beyond 2h
    } cases[] = {{"입도보정3", 4, 9},
                 {"입도보정9-4", 4, 9},
                 {"입도보정9-6", 5, 10},
                 {"입도보정12", 5, 10},
                 {"입도보정10", 5, 10}};
    for (const auto& c : cases) {
        const FormulaLayout l = Formula_WorksheetLayout(u8(c.bj1), u8("표면수단식1"), false);
        const int h = l.lineHeight;
        const QList<FormulaLine> lines = Formula_Lines(u8(c.bj1));
        // The first row of terms and what follows it.
        int row = 0;
        // The loop has no end check, so a name added to the table must contain a row of terms.
        while (!lines[row].isTerms())
            ++row;
        const FormulaTerm& t = lines[row].terms.first();
        const int num = yOf(l, t.numerator);
        EXPECT_EQ(yOf(l, t.denominator), num + h + c.below) << c.bj1;
        EXPECT_EQ(l.rules.first().top(), num + h + 2) << c.bj1;
        // The following row is the next row of terms or, after the last one, the surface heading.
        // With h at 16, "입도보정3" has its denominator 20 and its next row 41 below the numerator,
        // "입도보정10" 21 and 42. The rule itself keeps the same distance in both groups.
        const int after =
            row + 1 < lines.size() ? yOf(l, lines[row + 1].terms.first().numerator) : yOf(l, kWorksheetSurfaceHeading);
        EXPECT_EQ(after, num + 2 * h + c.next) << c.bj1;
    }
}

TEST(WorksheetFormula, SingleSandVariantOfGrading10)
{
    // The flag shortens "입도보정10" from three lines to two, both rows of terms, hence two rules in
    // the layout. "입도보정12" keeps its three lines with the flag set.
    EXPECT_EQ(Formula_Lines(u8("입도보정10"), true).size(), 2);
    EXPECT_EQ(Formula_Lines(u8("입도보정10"), true)[1].terms.first().lead, u8("Gg = "));
    EXPECT_EQ(Formula_Lines(u8("입도보정10"), false).size(), 3);
    EXPECT_EQ(Formula_Lines(u8("입도보정12"), true).size(), 3);
    EXPECT_EQ(Formula_WorksheetLayout(u8("입도보정10"), QString(), true).rules.size(), 2);
    const struct
    {
        const char *s1, *s2, *s3;
        bool single;
    } cases[] = {{"S1", "", "", true}, {"", "", "S3", true}, {"S1", "S2", "S3", false}, {"", "", "", false}};
    // One filled name counts as single sand whether it stands first or last; three names or none
    // do not.
    for (const auto& c : cases)
        EXPECT_EQ(Formula_SingleSand(c.s1, c.s2, c.s3), c.single) << c.s1 << c.s2 << c.s3;
    // The option form's picture never shows the surface formulas or the variant.
    EXPECT_TRUE(Formula_Lines(u8("표면수단식1")).isEmpty());
    EXPECT_TRUE(Formula_Lines(u8("입도보정10/1")).isEmpty());
    EXPECT_TRUE(SurfaceFormula_Lines(u8("입도보정1")).isEmpty());
}

TEST(WorksheetFormula, BandHeightFollowsTheLineCount)
{
    const FormulaLayout l = Formula_WorksheetLayout(u8("입도보정1"), u8("표면수단식1"), false);
    // Integer division by the bare text height, although rows are h + 5 apart, so the result is
    // not the number of rows. A bottom of 126 with h at 16 gives 7 for six rows.
    const int lines = l.bottom / l.lineHeight;
    EXPECT_DOUBLE_EQ(Formula_WorksheetBandHeight(50, l), 100 + 37.7953 * 37.7953 * lines / (10.0 * l.lineHeight) + 0.4);
    // The picture size is compared with a fixed 17.4 by 3.5 cm, not with the bottom of the
    // content.
    EXPECT_EQ(l.size, QSize(CmToPixel(17.4), CmToPixel(3.5)));
}

} // namespace

} // namespace fieldmix_formula_picture_test
