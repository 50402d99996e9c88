#include "common/Shots.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportRender.h"
#include "report/core/ReportServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace report_report_drawing_test {

namespace {

const char* kTemplate = R"(<report>
 <page name="Page1" paper="A4" leftMargin="10" rightMargin="10" topMargin="10" bottomMargin="10">
  <band name="MasterData1" kind="masterData" height="120mm">
   <picture name="Graph" left="10mm" top="10mm" width="92mm" height="76mm" stretched="1" keepAspect="1"/>
  </band>
 </page>
</report>)";

// A drawing on a 345 × 284 canvas: a thick diagonal and a label.
QPicture diagonal()
{
    QPicture pic;
    QPainter p(&pic);
    p.fillRect(QRect(0, 0, 345, 284), Qt::white);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(0, 0, 345, 284);
    p.drawText(QPoint(200, 40), QStringLiteral("배합강도"));
    p.end();
    return pic;
}

QByteArray pdfOf(Report& r, const QString& name)
{
    EXPECT_TRUE(r.prepare());
    const QString dir = qctest::keptDir();
    const QString file = dir + "/" + name;
    QString error;
    EXPECT_TRUE(exportReportPdf(r, file, &error)) << error.toStdString();
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// A drawing reaches the PDF as paths and text, not as a bitmap; the same picture holding an image embeds one. The
// drawing also survives the template's saved form (reports are copied through it) and prints where it stands.
TEST(ReportDrawingTest, DrawingStaysVectorInPdfAndSurvivesCopies)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(kTemplate));
    EXPECT_EQ(ReportPicture_CanvasSize(r, "graph"), QSize(347, 287)); // 92 mm × 76 mm in whole units
    ReportPicture_SetDrawing(r, "Graph", diagonal(), QSizeF(345, 284));
    ASSERT_TRUE(r.findPicture("Graph")->hasDrawing());

    Report copy;
    ASSERT_TRUE(copy.loadFromXml(r.saveToXml()));
    const ReportPicture* back = copy.findPicture("Graph");
    ASSERT_TRUE(back->hasDrawing());
    EXPECT_EQ(back->drawingSize, QSizeF(345, 284));

    const QByteArray vector = pdfOf(copy, "drawing_vector.pdf");
    EXPECT_FALSE(vector.contains("/Subtype /Image"));
    EXPECT_TRUE(vector.contains("/FontFile2")); // the label is text with an embedded font

    // Printed at another resolution than the screen's, the drawing keeps its place and size: the diagonal starts
    // at the picture's top-left corner and the label stands where it was drawn (not scaled out of the frame).
    const double dpi = 300, px = dpi / 96; // device pixels per report unit
    const QImage page = renderPageImage(copy.preparedPages().at(0), dpi);
    const QPointF origin(20 * 3.77953 * px, 20 * 3.77953 * px);
    const auto at = [&](double x, double y) { return qGray(page.pixel((origin + QPointF(x, y) * px).toPoint())); };
    EXPECT_LT(at(4, 3), 100);
    EXPECT_GT(at(330, 5), 200);
    EXPECT_GT(at(150, 110), 200); // 20 units beside the line: the pen stays 6 units wide
    int label = 0;
    for (int y = 28; y < 42; ++y)
        for (int x = 200; x < 260; ++x)
            label += at(x, y) < 128;
    EXPECT_GT(label, 20);

    // An image in the same place is embedded as one.
    QImage img(345, 284, QImage::Format_RGB32);
    img.fill(Qt::gray);
    r.findPicture("Graph")->clearImage();
    EXPECT_FALSE(r.findPicture("Graph")->hasDrawing());
    r.findPicture("Graph")->image = img;
    EXPECT_TRUE(pdfOf(r, "drawing_image.pdf").contains("/Subtype /Image"));
}

// Bands copied onto a page built at run time: settings, objects (not pictures) under the prefix, the template page's
// own name dropped, page words numbered, the child chain kept within the copy.
TEST(ReportDrawingTest, BandCopyNamesAndChain)
{
    Report r;
    ASSERT_TRUE(r.loadFromXml(R"(<report>
 <page name="Page1"><band name="MasterData1" kind="masterData" height="10mm"/></page>
 <page name="Page11" paper="A4" leftMargin="12" topMargin="8" tag="7">
  <band name="PageHeader11" kind="pageHeader" height="20mm" child="San13_1Band">
   <memo name="Page11Prn_Title" width="50mm" height="8mm" fontSize="14" bold="1">제목</memo>
   <memo name="FORM_NO" width="20mm" height="5mm"/>
   <memo name="SITE_NM2" width="20mm" height="5mm"/>
   <picture name="Logo" width="10mm" height="10mm"/>
   <line name="Line1" width="100mm"/>
  </band>
  <band name="San13_1Band" kind="child" height="50mm">
   <memo name="San13_1_1" width="100mm" height="6mm" visible="0">x</memo>
   <shape name="Box1" width="10mm" height="10mm"/>
  </band>
 </page>
</report>)"));
    const ReportPage& tpl = *r.page(1);
    const int n = r.pageCount() + 1;
    const QString prefix = "MyPage" + QString::number(n);
    ReportPage* page = Report_NewPageLike(r, tpl, prefix);
    ASSERT_EQ(page->name, prefix);
    EXPECT_DOUBLE_EQ(page->leftMargin, 12);
    EXPECT_EQ(page->tag, 7);
    ReportBand* header = Report_BandCopy(r, *r.findBand("PageHeader11"), *page, prefix, n);
    ReportBand* child = Report_BandCopy(r, *r.findBand("San13_1Band"), *page, prefix, n);

    EXPECT_EQ(header->name, "MyPage3PageHeader11");
    EXPECT_EQ(header->bandKind, BandKind::PageHeader);
    EXPECT_EQ(header->childName, child->name);
    EXPECT_EQ(r.findMemo("MyPage3Prn_Title")->text, "제목");
    EXPECT_TRUE(r.findMemo("MyPage3Prn_Title")->font.bold);
    EXPECT_NE(r.findMemo("FORM_NO3"), nullptr);
    EXPECT_NE(r.findMemo("SITE_NM3"), nullptr);
    EXPECT_EQ(r.findPicture("MyPage3Logo"), nullptr);
    EXPECT_NE(r.findObject("MyPage3Line1"), nullptr);
    EXPECT_FALSE(r.findMemo("MyPage3San13_1_1")->visible);
    EXPECT_NE(r.findObject("MyPage3Box1"), nullptr);
    // The template's objects stay where they were.
    EXPECT_EQ(r.findBand("PageHeader11")->children().size(), 5u);

    // A second copy on another page never reuses a name.
    ReportPage* again = Report_NewPageLike(r, tpl, prefix);
    EXPECT_NE(again->name, prefix);
    ReportBand* h2 = Report_BandCopy(r, *r.findBand("PageHeader11"), *again, prefix, n);
    EXPECT_NE(h2->name, header->name);
}

} // namespace report_report_drawing_test
