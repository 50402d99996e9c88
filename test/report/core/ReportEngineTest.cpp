#include "common/Shots.h"
#include "common/TestDb.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportRender.h"
#include "report/core/ReportServices.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <memory>

namespace report_report_engine_test {

namespace {

// A page header, a data band over a user data set with a child chain, and a page footer with the page numbers.
const char* const kListXml = R"(<report>
  <page name="Page1" paper="A4" leftMargin="10" rightMargin="10" topMargin="10" bottomMargin="10">
    <band name="PageHeader1" kind="pageHeader" height="2cm">
      <memo name="Title" left="0" top="0" width="10cm" height="1cm">목록</memo>
    </band>
    <band name="Header1" kind="header" height="0.5cm" reprintOnNewPage="1">
      <memo name="Caption" left="0" top="0" width="5cm" height="0.5cm">항목</memo>
    </band>
    <band name="MasterData1" kind="masterData" height="2cm" dataSet="행" child="Child1">
      <memo name="Value" left="0" top="0" width="5cm" height="0.5cm">[행."값"]</memo>
    </band>
    <band name="Child1" kind="child" height="5mm" visible="0" printChildIfInvisible="1" child="Child2"/>
    <band name="Child2" kind="child" height="5mm">
      <memo name="Note" left="0" top="0" width="5cm" height="0.5cm">비고</memo>
    </band>
    <band name="PageFooter1" kind="pageFooter" height="1cm">
      <memo name="PageNo" left="0" top="0" width="5cm" height="0.5cm">[PAGE#]/[TOTALPAGES#]</memo>
    </band>
  </page>
</report>)";

std::shared_ptr<ReportDataSet> rows(int count)
{
    auto ds = std::make_shared<ReportDataSet>("행", QStringList{"값"});
    ds->rangeEndCount = count;
    ds->onGetValue = [](ReportDataSet& d, const QString& field) {
        return field == "값" ? QVariant(QString("R%1").arg(d.tag + 1)) : QVariant();
    };
    return ds;
}

QStringList texts(const PreparedPage& page, const QString& prefix = QString())
{
    QStringList out;
    for (const auto& item : page.items)
        if (item->kind() == ComponentKind::Memo && static_cast<ReportMemo&>(*item).text.startsWith(prefix))
            out.append(static_cast<ReportMemo&>(*item).text);
    return out;
}

TEST(ReportEngine, LengthsInTemplateUnits)
{
    struct Case
    {
        const char* text;
        double units;
    };
    const Case cases[] = {{"37.7953", 37.7953}, {"1cm", 37.7953}, {"6mm", 22.67718},
                          {"2.5 cm", 94.48825}, {"1in", 96},      {"72pt", 96}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(parseReportLength(c.text, &ok), c.units) << c.text;
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    parseReportLength("3 furlongs", &ok);
    EXPECT_FALSE(ok);
}

TEST(ReportEngine, XmlRoundTripKeepsDefinition)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml)) << r.lastError().toStdString();
    r.script << "begin"
             << "end.";
    ReportMemo* title = r.findMemo("title"); // names compared without case
    ASSERT_NE(title, nullptr);
    title->text = " 첫 줄\n둘째 줄 ";
    title->tag = 1;
    title->tagStr = "COL1회_ROW시험온도_GRIDC_GR";
    title->frame.sides = FrameLeft | FrameBottom;
    title->hAlign = HAlign::Center;
    auto pic = std::make_unique<ReportPicture>();
    pic->name = "Pic";
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    pic->image = img;
    r.findObject("PageHeader1")->addChild(std::move(pic));

    Report copy;
    ASSERT_TRUE(copy.loadFromXml(r.saveToXml())) << copy.lastError().toStdString();
    EXPECT_EQ(copy.saveToXml(), r.saveToXml());
    EXPECT_EQ(copy.script, r.script);
    ReportMemo* t = copy.findMemo("Title");
    EXPECT_EQ(t->text, " 첫 줄\n둘째 줄 ");
    EXPECT_EQ(t->tagStr, "COL1회_ROW시험온도_GRIDC_GR");
    EXPECT_EQ(t->frame.sides, unsigned(FrameLeft | FrameBottom));
    EXPECT_EQ(copy.findPicture("pic")->image.size(), QSize(4, 3));
    EXPECT_EQ(copy.findBand("Child1")->printChildIfInvisible, true);
    EXPECT_DOUBLE_EQ(copy.findBand("MasterData1")->height, 2 * fr1cm);
}

TEST(ReportEngine, MissingOrBrokenTemplateLeavesEmptyReportAndNamesFile)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    EXPECT_FALSE(r.loadFromFile(qctest::tempDir() + "/없는양식.fr3"));
    EXPECT_EQ(r.pageCount(), 0);
    EXPECT_TRUE(r.missingFile().endsWith("없는양식.fr3"));
    EXPECT_TRUE(r.lastError().contains("없는양식.fr3"));
    EXPECT_FALSE(r.prepare());
    EXPECT_TRUE(r.preparedPages().empty());

    const QString broken = qctest::tempDir() + "/broken.fr3";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report><page><band kind=\"nonsense\"/></page></report>");
    f.close();
    EXPECT_FALSE(r.loadFromFile(broken));
    EXPECT_EQ(r.pageCount(), 0);
    EXPECT_FALSE(r.lastError().isEmpty());
}

TEST(ReportEngine, DataBandRecordsFlowOverPagesWithHeadersAndFooters)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    r.addDataSet(rows(30));
    ASSERT_TRUE(r.prepare());
    const auto& pages = r.preparedPages();
    // Printable height 277 mm less header 2 cm, caption 0.5 cm and footer 1 cm leaves 24.2 cm: nine records
    // of 2.5 cm (the band and the visible end of its chain) per page.
    ASSERT_EQ(pages.size(), 4u);
    QStringList all;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QStringList t = texts(pages[i]);
        EXPECT_EQ(t.count("목록"), 1);
        EXPECT_EQ(t.count("항목"), 1) << i;
        EXPECT_TRUE(t.contains(QString("%1/4").arg(i + 1)));
        all += texts(pages[i], "R");
    }
    ASSERT_EQ(all.size(), 30);
    EXPECT_EQ(all.first(), "R1");
    EXPECT_EQ(all.last(), "R30");
    EXPECT_EQ(texts(pages[0], "R").size(), 9);
    // The hidden child prints its own child: one note per record.
    int notes = 0;
    for (const auto& p : pages)
        notes += texts(p).count("비고");
    EXPECT_EQ(notes, 30);
    // Page footer at the bottom of the printable area.
    for (const auto& item : pages[0].items)
        if (item->name == "PageNo") {
            EXPECT_NEAR(item->top, 277 * fr1mm - 1 * fr1cm, 1e-6);
        }
}

TEST(ReportEngine, RowCountBandsAndAppendedPreparation)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    r.findBand("MasterData1")->dataSet.clear();
    r.findBand("MasterData1")->rowCount = 0; // prints nothing
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.preparedPages().size(), 1u);
    EXPECT_TRUE(texts(r.preparedPages()[0], "[").isEmpty());
    EXPECT_FALSE(texts(r.preparedPages()[0]).contains("항목"));

    r.findBand("MasterData1")->rowCount = 2;
    ASSERT_TRUE(r.prepare(true));
    EXPECT_EQ(r.preparedPages().size(), 2u);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.preparedPages().size(), 1u);

    // A view bound to a field prints the field of the record, in place of its text; off a data band it keeps it.
    r.findBand("MasterData1")->dataSet = "행";
    r.addDataSet(rows(2));
    r.findMemo("Value")->dataField = "값";
    r.findMemo("Value")->text = "[DATE]";
    r.findMemo("Title")->dataField = "값";
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(texts(r.preparedPages()[0], "R"), QStringList({"R1", "R2"}));
    EXPECT_TRUE(texts(r.preparedPages()[0]).contains("목록"));
}

TEST(ReportEngine, ShowWithChildIfRoomBehaviour)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    ReportBand* c1 = r.findBand("Child1");
    c1->onBeforePrint = "ShowWithChildIfRoom";
    c1->height = 1 * fr1cm;
    r.addDataSet(rows(1));
    ASSERT_TRUE(r.prepare());
    EXPECT_TRUE(c1->visible); // room enough: both shown

    Report again;
    ASSERT_TRUE(again.loadFromXml(kListXml));
    again.findBand("Child1")->onBeforePrint = "ShowWithChildIfRoom";
    again.findBand("Child1")->tag = -1; // the forms switch the reference notes off this way
    again.addDataSet(rows(1));
    ASSERT_TRUE(again.prepare());
    EXPECT_FALSE(again.findBand("Child1")->visible);
}

TEST(ReportServices, ClonePageNamesObjectsAndChildBandsAfterTheNewPage)
{
    Report source;
    ASSERT_TRUE(source.loadFromXml(kListXml));
    source.findBand("MasterData1")->description = "Child1";
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    const auto pages = Report_ClonePage(r, *source.page(0), 2);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.page(1)->name, "Page2");
    EXPECT_EQ(r.page(2)->name, "Page3");
    EXPECT_EQ(r.pagePrefix(0), "");
    EXPECT_EQ(r.pagePrefix(2), "Page3");
    EXPECT_NE(r.findMemo("Page2Title"), nullptr);
    EXPECT_NE(r.findMemo("Page3Value"), nullptr);
    EXPECT_EQ(r.findBand("Page2MasterData1")->childName, "Page2Child1");
    EXPECT_EQ(r.findBand("Page3Child1")->childName, "Page3Child2");
    EXPECT_NE(r.findMemo("Title"), r.findMemo("Page2Title"));
    // The copies print like the original.
    r.addDataSet(rows(1));
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.preparedPages().size(), 3u);
    EXPECT_TRUE(texts(r.preparedPages()[2]).contains("비고"));
}

TEST(ReportServices, CopyFromAppendsEachSourcesPages)
{
    Report multi;
    for (int n = 1; n <= 3; ++n) {
        Report one;
        ASSERT_TRUE(one.loadFromXml(kListXml));
        one.findMemo("Title")->text = QString("기록%1").arg(n);
        one.addDataSet(rows(n * 9)); // record n fills n pages
        ASSERT_TRUE(Report_CopyFrom(multi, one));
    }
    const auto& pages = multi.preparedPages();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_TRUE(texts(pages[0]).contains("기록1"));
    EXPECT_TRUE(texts(pages[1]).contains("기록2"));
    EXPECT_TRUE(texts(pages[5]).contains("기록3"));
    EXPECT_EQ(multi.findMemo("Title")->text, "기록3"); // the definition is the last source's
    Report empty;
    EXPECT_FALSE(Report_CopyFrom(multi, empty));
    EXPECT_EQ(multi.preparedPages().size(), 6u);
}

TEST(ReportServices, WBLabelsRelabelsOnlyBinderMixes)
{
    const QString before = "W/C 물.시멘트 물 시멘트 C/W 시멘트 물 water cement cement water W/C";
    const QString after = "W/B 물.결합재 물 결합재 B/W 결합재 물 water binder bider water W/B";
    for (const char* mode : {"W/B", "W/C", "w/b", ""}) {
        Report r;
        ASSERT_TRUE(r.loadFromXml(kListXml));
        Report_ClonePage(r, *r.page(0), 1);
        r.findMemo("Title")->text = before;
        r.findMemo("Page2Note")->text = before;
        Report_WBLabels(r, mode);
        const QString expect = QString(mode) == "W/B" ? after : before;
        EXPECT_EQ(r.findMemo("Title")->text, expect) << mode;
        EXPECT_EQ(r.findMemo("Page2Note")->text, expect) << mode;
    }
}

TEST(ReportServices, PictureFromBlobAndPaperNames)
{
    ReportPicture pic;
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::green);
    pic.image = img;
    Report_PictureFromBlob(QVariant(), &pic);
    EXPECT_TRUE(pic.image.isNull());
    QByteArray jpg;
    {
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPG");
    }
    Report_PictureFromBlob(jpg, &pic);
    EXPECT_EQ(pic.image.size(), QSize(5, 5));

    setPaperListProvider([] { return QList<QPair<QString, int>>{{QString(70, 'x'), 1}, {"A4", 0}}; });
    QStringList names{"old"};
    Printer_PaperNames(names);
    setPaperListProvider(nullptr);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].size(), 64);
    EXPECT_EQ(Printer_PaperCodes(), QList<int>({1, 0}));
}

} // namespace

namespace {

TEST(ReportEngine, HiddenPageFooterPrintsNothing)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    r.findBand("PageFooter1")->visible = false;
    r.addDataSet(rows(1));
    ASSERT_TRUE(r.prepare());
    for (const auto& item : r.preparedPages()[0].items)
        EXPECT_NE(item->name, "PageNo");
}

// A chain of sections in the order they print: a section hidden (its test not run) leaves out itself only, wherever
// it stands in the chain; the sections after it print in their order.
TEST(ReportEngine, HiddenSectionOfAChainLeavesTheOthersPrinting)
{
    const char* const xml = R"(<report><page name="Page1">
    <band name="PageHeader1" kind="pageHeader" height="1cm" child="A"/>
    <band name="A" kind="child" height="1cm" child="B"><memo name="MA" width="2cm" height="5mm">A</memo></band>
    <band name="B" kind="child" height="1cm" child="C"><memo name="MB" width="2cm" height="5mm">B</memo></band>
    <band name="C" kind="child" height="1cm" child="D"><memo name="MC" width="2cm" height="5mm">C</memo></band>
    <band name="D" kind="child" height="1cm"><memo name="MD" width="2cm" height="5mm">D</memo></band>
    </page></report>)";
    const struct
    {
        QStringList hidden, printed;
    } cases[] = {{{}, {"A", "B", "C", "D"}}, {{"A"}, {"B", "C", "D"}}, {{"B"}, {"A", "C", "D"}},
                 {{"B", "C"}, {"A", "D"}},   {{"D"}, {"A", "B", "C"}}, {{"A", "B", "C", "D"}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden.join(',').toStdString());
        Report r;
        ASSERT_TRUE(r.loadFromXml(xml));
        for (const QString& b : c.hidden)
            r.findBand(b)->visible = false;
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.preparedPages().size(), 1u);
        EXPECT_EQ(texts(r.preparedPages()[0]), c.printed);
        // Each printed section follows the one before it without a gap where a hidden one stood.
        double y = 1 * fr1cm;
        for (const auto& item : r.preparedPages()[0].items) {
            EXPECT_NEAR(item->top, y, 1e-6) << item->name.toStdString();
            y += 1 * fr1cm;
        }
    }
}

// The number of sheets in a footer cell only as wide as "10 / 12": known after the layout, it is set in place on
// every sheet at the designed size, however narrow the cell is for the expression itself.
TEST(ReportEngine, PageCountInANarrowFooterCellIsSetOnEverySheet)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kListXml));
    ReportMemo* no = r.findMemo("PageNo");
    no->text = "[PAGE#] / [TOTALPAGES#]";
    no->width = 15 * fr1mm;
    no->height = 5 * fr1mm;
    no->font.size = 8;
    no->hAlign = HAlign::Right;
    r.addDataSet(rows(100));
    ASSERT_TRUE(r.prepare());
    const size_t n = r.preparedPages().size();
    ASSERT_GE(n, 10u);
    for (size_t i = 0; i < n; ++i) {
        int found = 0;
        for (const auto& item : r.preparedPages()[i].items)
            if (item->name == "PageNo") {
                const auto& m = static_cast<const ReportMemo&>(*item);
                EXPECT_EQ(m.text, QString("%1 / %2").arg(i + 1).arg(n));
                EXPECT_EQ(m.font.size, 8);
                ++found;
            }
        EXPECT_EQ(found, 1) << i;
    }
    EXPECT_TRUE(r.layoutNotices().isEmpty()) << r.layoutNotices().join('|').toStdString();
}

} // namespace

// A row of flowing columns whose widths a form changed stays side by side: hidden columns take no room, a widened
// one pushes the next along; objects that do not flow and another row keep their places. The flag survives a save.
TEST(ReportEngine, FlowingColumnsStandSideBySide)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report><page name="Page1">
 <band name="MasterData1" kind="masterData" height="20">
  <memo name="Cap" left="0" top="0" width="30" height="10">구분</memo>
  <memo name="J1" left="30" top="0" width="10" height="10" flow="left">a</memo>
  <memo name="J2" left="40" top="0" width="10" height="10" flow="left">b</memo>
  <memo name="J3" left="50" top="0" width="10" height="10" flow="left">c</memo>
  <memo name="J4" left="60" top="0" width="10" height="10" flow="left">d</memo>
  <memo name="K1" left="30" top="10" width="10" height="10" flow="left">e</memo>
  <memo name="K2" left="40" top="10" width="10" height="10" flow="left">f</memo>
  <memo name="Total" left="70" top="0" width="10" height="10">t</memo>
 </band></page></report>)"));
    Report copy;
    ASSERT_TRUE(copy.loadFromXml(r.saveToXml()));
    copy.findObject("J1")->width = 15;
    copy.findObject("J3")->visible = false;
    copy.findObject("J4")->width = 15;
    ASSERT_TRUE(copy.prepare());
    QHash<QString, double> left;
    for (const auto& item : copy.preparedPages().at(0).items)
        left[item->name] = item->left;
    EXPECT_DOUBLE_EQ(left["J1"], 30);
    EXPECT_DOUBLE_EQ(left["J2"], 45);
    EXPECT_FALSE(left.contains("J3"));
    EXPECT_DOUBLE_EQ(left["J4"], 55);
    EXPECT_DOUBLE_EQ(left["K1"], 30);
    EXPECT_DOUBLE_EQ(left["K2"], 40);
    EXPECT_DOUBLE_EQ(left["Total"], 70);
    EXPECT_DOUBLE_EQ(copy.findObject("J2")->left, 40); // the definition stays as designed
}

// A text longer than its cell is printed whole and never below 7 pt: a 300-character remark in a one-line cell wraps
// at 7 pt in a cell grown to hold it, and what stands below it in the band moves down by as much; a name that does not
// fit a narrow one-line cell even at 7 pt is printed at 7 pt and named in the report's notices; a remark that fits a
// tall cell wraps at the template's size; a text that fits, a memo that grows with its text and the template's
// definition are left as they were.
TEST(ReportEngine, LongTextsArePrintedWholeAndNeverBelowTheSmallestSize)
{
    QString remark;
    while (remark.size() < 300)
        remark += QStringLiteral("배합 조정 후 재시험 요망, ");
    remark.truncate(300);
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report><page name="Page1">
 <band name="MasterData1" kind="masterData" height="40mm">
  <memo name="Remark" left="0" top="0" width="65mm" height="4.5mm" fontSize="9" valign="center"/>
  <memo name="RemarkLabel" left="67mm" top="0" width="15mm" height="4.5mm" fontSize="9" frame="all">비고</memo>
  <memo name="Kind" left="0" top="5mm" width="12mm" height="4.5mm" fontSize="9" wordWrap="0">보통콘크리트</memo>
  <memo name="Note" left="0" top="10mm" width="60mm" height="20mm" fontSize="9"/>
  <memo name="Short" left="0" top="31mm" width="40mm" height="4.5mm" fontSize="9">보통콘크리트</memo>
  <memo name="Grow" left="0" top="36mm" width="5mm" height="4.5mm" fontSize="9" autoWidth="1">보통콘크리트</memo>
 </band></page></report>)"));
    r.findMemo("Remark")->text = remark;
    r.findMemo("Note")->text = remark.left(120);
    ASSERT_TRUE(r.prepare());
    QHash<QString, const ReportMemo*> printed;
    for (const auto& item : r.preparedPages().at(0).items)
        printed[item->name] = static_cast<const ReportMemo*>(item.get());
    const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    for (const char* name : {"Remark", "Note", "Short"}) {
        SCOPED_TRACE(name);
        const ReportMemo* m = printed.value(name);
        ASSERT_NE(m, nullptr);
        // Measured ten times enlarged, as small letters print (their metrics at report units are rounded).
        const double k = 10;
        const QSizeF inner = QSizeF(m->width - 2 * m->gapX, m->height - 2 * m->gapY) * k;
        ReportFont big = m->font;
        big.size *= k;
        const QFontMetricsF fm(reportQFont(big, &device), &device);
        const int flags = Qt::AlignLeft | Qt::AlignTop | (m->wordWrap ? Qt::TextWordWrap : 0);
        const QRectF need = fm.boundingRect(QRectF(QPointF(0, 0), QSizeF(inner.width(), 1e7)), flags, m->text);
        EXPECT_LE(need.width(), inner.width());
        if (need.height() > fm.height() * 1.5) { // more than one line: the lines stand inside the cell
            EXPECT_LE(need.height(), inner.height());
        }
    }
    for (const ReportMemo* m : printed)
        EXPECT_GE(m->font.size, 7) << m->name.toStdString();
    EXPECT_EQ(printed["Remark"]->text, remark);
    EXPECT_TRUE(printed["Remark"]->wordWrap);
    EXPECT_DOUBLE_EQ(printed["Remark"]->font.size, 7);
    const double grown = printed["Remark"]->height - 4.5 * fr1mm;
    EXPECT_GT(grown, 4.5 * fr1mm) << "several lines at 7 pt";
    // The label of the remark's row grows with it; what stands below moves down by the growth.
    EXPECT_DOUBLE_EQ(printed["RemarkLabel"]->height, printed["Remark"]->height);
    EXPECT_NEAR(printed["Kind"]->top, 5 * fr1mm + grown, 1e-6);
    EXPECT_NEAR(printed["Note"]->top, 10 * fr1mm + grown, 1e-6);
    EXPECT_DOUBLE_EQ(printed["Kind"]->font.size, 7);
    EXPECT_FALSE(printed["Kind"]->wordWrap) << "a one-line cell stays one line";
    EXPECT_EQ(r.layoutNotices(), QStringList{"Kind: 보통콘크리트"});
    EXPECT_DOUBLE_EQ(printed["Note"]->font.size, 9) << "a tall cell wraps at the template's size";
    EXPECT_DOUBLE_EQ(printed["Short"]->font.size, 9);
    EXPECT_DOUBLE_EQ(printed["Grow"]->font.size, 9);
    EXPECT_DOUBLE_EQ(r.findMemo("Kind")->font.size, 9) << "the definition stays as designed";
    qctest::keepPdf(r, "long-texts");

    // As printed at 600 dpi: the letters of the remark stay between its grown cell's top and bottom edges.
    const PreparedPage& page = r.preparedPages().at(0);
    const QImage img = renderPageImage(page, 600);
    const double px = 600 / fr1in; // pixels per report unit
    const double mm = fr1mm;
    const int left = int(page.leftMargin * mm * px), right = int((page.leftMargin + 65) * mm * px);
    const int top = int(page.topMargin * mm * px), bottom = int((page.topMargin * mm + printed["Remark"]->height) * px);
    int inkAbove = 0, inkBelow = 0, inkInside = 0;
    for (int y = top - int(3 * mm * px); y < bottom + int(0.4 * mm * px); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++(y < top ? inkAbove : y >= bottom ? inkBelow : inkInside);
    EXPECT_GT(inkInside, 0);
    EXPECT_EQ(inkAbove, 0);
    EXPECT_EQ(inkBelow, 0);
}

// The lines of a table column set smaller than designed keep the designed pitch and baselines: the readings of a lot
// stand level with its date in the next column, row for row, and no line wraps.
TEST(ReportEngine, ColumnSetSmallerKeepsItsRowsLevelWithTheNextColumn)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report><page name="Page1">
 <band name="Child3" kind="masterData" height="60mm">
  <memo name="DT" left="0" top="0" width="22mm" height="58mm" fontSize="8" wordWrap="0"/>
  <memo name="DATA" left="22mm" top="0" width="74mm" height="58mm" fontSize="8" wordWrap="0"/>
  <memo name="Tiny" left="112mm" top="0" width="30mm" height="5mm" fontSize="5">작은 글자</memo>
 </band></page></report>)"));
    QStringList dates, readings;
    for (int i = 1; i <= 12; ++i) {
        dates << QStringLiteral("2026-01-%1").arg(i, 2, 10, QLatin1Char('0'));
        QString line;
        for (int k = 0; k < 9; ++k)
            line += QStringLiteral("%1").arg(QString::number(20 + (i + k) % 7 + 0.1 * k, 'f', 1), 7);
        readings << line;
    }
    r.findMemo("DT")->text = dates.join('\n');
    r.findMemo("DATA")->text = readings.join('\n');
    ASSERT_TRUE(r.prepare());
    QHash<QString, const ReportMemo*> printed;
    for (const auto& item : r.preparedPages().at(0).items)
        printed[item->name] = static_cast<const ReportMemo*>(item.get());
    const ReportMemo* data = printed.value("DATA");
    ASSERT_NE(data, nullptr);
    EXPECT_LT(data->font.size, 8);
    EXPECT_GE(data->font.size, 7);
    EXPECT_FALSE(data->wordWrap);
    EXPECT_DOUBLE_EQ(data->pitchSize, 8);
    EXPECT_DOUBLE_EQ(printed.value("Tiny")->font.size, 7) << "a template's small size is raised";
    EXPECT_TRUE(r.layoutNotices().isEmpty()) << r.layoutNotices().join(u'|').toStdString();

    // As printed: the ink of each reading line starts and ends within its date's line band.
    const PreparedPage& page = r.preparedPages().at(0);
    const QImage img = renderPageImage(page, 600);
    const double px = 600 / fr1in;
    auto inkRows = [&](double fromMm, double toMm) {
        QList<int> rows;
        for (int y = 0; y < img.height(); ++y)
            for (int x = int((page.leftMargin + fromMm) * fr1mm * px); x < int((page.leftMargin + toMm) * fr1mm * px);
                 ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    rows << y;
                    break;
                }
        return rows;
    };
    // Line runs: consecutive ink rows.
    auto runs = [](const QList<int>& rows) {
        QList<QPair<int, int>> out;
        for (int y : rows) {
            if (!out.isEmpty() && y - out.last().second <= 2)
                out.last().second = y;
            else
                out.append({y, y});
        }
        return out;
    };
    const auto dateRuns = runs(inkRows(1, 21));
    const auto dataRuns = runs(inkRows(23, 110));
    ASSERT_EQ(dateRuns.size(), 12);
    ASSERT_EQ(dataRuns.size(), 12) << "one line per lot, none wrapped";
    for (int i = 0; i < 12; ++i) {
        // The digits of both columns sit on one baseline: their lowest ink rows agree within a pixel or two.
        EXPECT_NEAR(dataRuns[i].second, dateRuns[i].second, 3) << "row " << i;
    }
}

// A word breaks between its letters only where it would run past its cell's frame: a caption that reaches into its
// cell's inner margin at 7 pt stays whole on one line (its row no taller than one line), while a name wider than
// its narrow column wraps letter by letter in a row that grows.
TEST(ReportEngine, OnlyAWordWiderThanItsCellBreaksBetweenItsLetters)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report><page name="Page1">
 <band name="Captions" kind="reportTitle" height="3.5mm" child="Names">
  <memo name="Surface" left="0" top="0" width="12.32mm" height="3.5mm" font="굴림" fontSize="7" bold="1" frame="all">표면수(%)</memo>
  <memo name="Margin" left="12.32mm" top="0" width="15.16mm" height="3.5mm" font="굴림" fontSize="7" bold="1" frame="all">관리오차(%)</memo>
 </band>
 <band name="Names" kind="child" height="3.5mm">
  <memo name="Maker" left="0" top="0" width="12mm" height="3.5mm" font="굴림" fontSize="7" frame="all">한빛레미콘세종공장품질관리실</memo>
  <memo name="Beside" left="12mm" top="0" width="12mm" height="3.5mm" font="굴림" fontSize="7" frame="all">1</memo>
 </band></page></report>)"));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.preparedPages().size(), 1u);
    QHash<QString, const ReportMemo*> printed;
    for (const auto& item : r.preparedPages().at(0).items)
        printed[item->name] = static_cast<const ReportMemo*>(item.get());
    for (const char* caption : {"Surface", "Margin"}) {
        SCOPED_TRACE(caption);
        const ReportMemo* m = printed.value(caption);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text, r.findMemo(caption)->text) << "no break between its letters";
        EXPECT_LT(m->height, 4.5 * fr1mm);
        EXPECT_GE(m->font.size, 7);
    }
    EXPECT_LT(printed["Maker"]->top, 4.5 * fr1mm) << "the captions' row holds one line";
    EXPECT_TRUE(printed["Maker"]->text.contains(QChar(0x200B)));
    EXPECT_GT(printed["Maker"]->height, 2 * 3.5 * fr1mm) << "the name wraps over several lines";
    EXPECT_DOUBLE_EQ(printed["Beside"]->height, printed["Maker"]->height);
    EXPECT_TRUE(r.layoutNotices().isEmpty()) << r.layoutNotices().join(u'|').toStdString();
}

// What a sheet cannot hold goes on soundly: a long site name wraps in the page footer, which grows upwards so that the
// records end above it; a one-sheet report laid out as a title chain continues its band that does not fit on the next
// sheet, under the footer of each; a band whose wrapped remark would need more than a whole sheet keeps its designed
// height and names the remark in the preview; a figure with its unit is never broken at its point.
TEST(ReportEngine, WhatASheetCannotHoldContinuesGrowsOrIsNamed)
{
    QString longText;
    while (longText.size() < 100)
        longText += QStringLiteral("한빛레미콘(주) 세종공장 품질관리실 ");
    QString huge;
    while (huge.size() < 10000)
        huge += QStringLiteral("배합 조정 후 재시험 요망, ");
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report><page name="Page1" topMargin="10" bottomMargin="10">
 <band name="Title" kind="reportTitle" height="245mm" child="Remark">
  <memo name="Sieve" left="0" top="0" width="9.7mm" height="8mm" fontSize="8">0.15mm</memo>
 </band>
 <band name="Remark" kind="child" height="20mm" child="Huge">
  <memo name="Note" left="0" top="0" width="180mm" height="5mm" fontSize="9"/>
 </band>
 <band name="Huge" kind="child" height="10mm">
  <memo name="HugeNote" left="0" top="0" width="180mm" height="5mm" fontSize="9"/>
 </band>
 <band name="MasterData1" kind="masterData" height="10mm" rowCount="60">
  <memo name="Row" left="0" top="0" width="20mm" height="5mm" fontSize="9">[PAGE#]</memo>
 </band>
 <band name="PageFooter1" kind="pageFooter" height="8mm">
  <memo name="SITE_NM" left="56mm" top="1mm" width="66mm" height="5mm" fontSize="9" halign="center" valign="center"/>
 </band></page></report>)"));
    r.findMemo("Note")->text = longText + longText + longText + longText;
    r.findMemo("HugeNote")->text = huge;
    r.findMemo("SITE_NM")->text = longText;
    ASSERT_TRUE(r.prepare());
    ASSERT_GE(r.preparedPages().size(), 3u);
    const double printable = 277 * fr1mm;
    auto named = [&](size_t page, const QString& name) -> const ReportMemo* {
        for (const auto& item : r.preparedPages().at(page).items)
            if (item->name == name)
                return static_cast<const ReportMemo*>(item.get());
        return nullptr;
    };
    // The footer wrapped the site name at 7 pt and stands on the sheet's foot, grown upwards, on every sheet.
    for (size_t p = 0; p < r.preparedPages().size(); ++p) {
        const ReportMemo* site = named(p, "SITE_NM");
        ASSERT_NE(site, nullptr) << p;
        EXPECT_TRUE(site->wordWrap);
        EXPECT_GT(site->height, 5 * fr1mm);
        EXPECT_NEAR(site->top + site->height, printable - 2 * fr1mm, 1e-6);
        // Nothing of the sheet's body runs into it.
        for (const auto& item : r.preparedPages().at(p).items)
            if (item->name != "SITE_NM") {
                EXPECT_LE(item->top + item->height, site->top - 1 * fr1mm + 1e-6)
                    << item->name.toStdString() << " " << p;
            }
    }
    // The title's remark did not fit under the 245 mm band: it continues on the second sheet, grown to its lines.
    EXPECT_NE(named(0, "Sieve"), nullptr);
    EXPECT_EQ(named(0, "Note"), nullptr);
    ASSERT_NE(named(1, "Note"), nullptr);
    EXPECT_TRUE(named(1, "Note")->wordWrap);
    EXPECT_GT(named(1, "Note")->height, 5 * fr1mm);
    // The huge remark keeps its one-line cell, printed at 7 pt and named.
    const ReportMemo* hugeNote = named(1, "HugeNote") ? named(1, "HugeNote") : named(2, "HugeNote");
    ASSERT_NE(hugeNote, nullptr);
    EXPECT_DOUBLE_EQ(hugeNote->height, 5 * fr1mm);
    EXPECT_FALSE(hugeNote->wordWrap);
    EXPECT_TRUE(r.layoutNotices().contains(QStringLiteral("HugeNote: ") + huge.simplified()));
    EXPECT_EQ(r.layoutNotices().size(), 1) << r.layoutNotices().join(u'|').toStdString();
    // "0.15mm" does not fit a 9.7 mm sieve caption on one line even at 7 pt: its unit stands under the whole figure.
    const ReportMemo* sieve = named(0, "Sieve");
    EXPECT_EQ(sieve->text, "0.15\nmm");
    EXPECT_FALSE(sieve->wordWrap);
    EXPECT_GE(sieve->font.size, 7);
    qctest::keepPdf(r, "sheet-limits");
}

} // namespace report_report_engine_test
