/*
 * Builds reports from a grid and checks them from the stored layout and the approval boxes down to
 * the prepared sheets and a PDF. SetUp seeds two staff signatures, an INI file with margins and
 * paper, a grid of 41 rows and a data set that reads straight from that grid. setLayout() edits
 * the stored layout, and build() turns layout, grid, subtitles and approvers into the report, so
 * setLayout() has to run before the build() that should show its values. The last test takes the
 * full print call instead, with a preview hook in place, to see how a database error ends.
 */
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "lookups/GridPrint.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/IniFile.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/core/QcGridModel.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace lookups_print_grid_report_test {

namespace {

const QString D = "000000000";
const QString S = "00001";
const QString kLayout = "레미콘판넬기록자료관리";

// Gives the picture as encoded bytes, ready to be bound to USERSIGN. The painter is ended before
// the save, so that nothing is still drawing on the image while it is encoded.
QByteArray signatureJpeg(const QString& name)
{
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::blue, 3));
    p.drawLine(10, 45, 110, 15);
    p.setFont(QFont("NanumGothic", 16));
    p.drawText(img.rect(), Qt::AlignCenter, name);
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

// Every item of a prepared sheet by name ("" for unnamed ones).
QStringList namesOn(const PreparedPage& page)
{
    QStringList names;
    for (const auto& item : page.items)
        names << item->name;
    return names;
}

// kind() is tested before the cast, because static_cast checks nothing and a page also holds items
// that are not memos, such as pictures.
QStringList textsOn(const PreparedPage& page)
{
    QStringList texts;
    for (const auto& item : page.items)
        if (item->kind() == ComponentKind::Memo)
            texts << static_cast<ReportMemo&>(*item).text;
    return texts;
}

class PrintGridReportTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerPrintProcedures();
        // Staff 1 and 2 are the ones with a row, so approver "A/1" finds a signature and "A/9"
        // finds none.
        for (const char* mer : {"1", "2"})
            db->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, USERSIGN) VALUES (?, ?, ?, ?, ?)",
                     {D, S, mer, QString("직원") + mer, signatureJpeg(QString("서명") + mer)});
        QDir().mkpath(qctest::tempDir() + "/grid_print");
        ini = qctest::tempDir() + "/grid_print/PR.INI";
        QFile::remove(ini);
        IniFile f(ini);
        f.writeString("여백", "위", "10");
        f.writeString("여백", "좌", "10");
        f.writeString("용지", "용지", "A4");

        // 16 columns of 90 pixels; one hidden, one of width 0, one without header name.
        grid.setColCount(16);
        grid.setRowCount(41);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        QStringList names;
        for (int c = 0; c < 16; ++c) {
            names << QString("C%1").arg(c);
            grid.setColWidth(c, 90);
            grid.setCellText(c, 0, QString("항목%1").arg(c));
            // Each data cell spells its own row and column, so finding "40-15" on a sheet proves
            // that the last row of the last column got there.
            for (int r = 1; r < 41; ++r)
                grid.setCellText(c, r, QString("%1-%2").arg(r).arg(c));
        }
        names[7].clear();
        grid.setColumnHeaders(names);
        grid.hideColumn(3);
        grid.setColWidth(5, 0);

        // The data set holds no rows of its own: tag is the grid row being printed. It starts at 1
        // to pass over the caption row and ends when it equals rowCount(), so a grid of 41 rows
        // prints rows 1 to 40.
        ds = std::make_shared<ReportDataSet>("GridDS");
        ds->onFirst = [](ReportDataSet& d) { d.tag = 1; };
        ds->onCheckEOF = [this](ReportDataSet& d) { return d.tag >= grid.rowCount(); };
        // A field is a column name, looked up in the grid's headers at each read. The lambda holds
        // this, so the data set must not be read once the fixture is gone.
        ds->onGetValue = [this](ReportDataSet& d, const QString& field) {
            return grid.cellText(grid.columnHeaders().indexOf(field), d.tag);
        };
    }
    void setLayout(const QString& count, const QString& date)
    {
        // The read creates the layout's row if there is none yet; without it the UPDATE would find
        // nothing to change. The title is stored with blanks at both ends on purpose: the report
        // shows it trimmed, behind four blanks of its own.
        readPrintLayout(*db, D, S, kLayout);
        db->exec("UPDATE QM_PR SET UPRINT_NM = ' 판넬 기록 자료 ', DECIDE_COUNT = ?, DECIDE1 = '담당', DECIDE2 = "
                 "'검토', DECIDE3 = '승인', DECIDE_DATE = ?, FORM_NO = 'QP-701-1', FORM_SIZE = 'A4(210x297)' "
                 "WHERE PRINT_NM = ?",
                 {count, date, kLayout});
    }
    // Repeated calls fill the same report and data set, so what a test finds in them belongs to
    // its latest build().
    void build(const QStringList& subtitles, const QStringList& approvers)
    {
        Grid_PrintReportBuild(*db, ini, "본사공장", D, S, kLayout, subtitles, grid, report, ds, 0, approvers);
    }
    QString ini;
    QcGridModel grid;
    Report report;
    std::shared_ptr<ReportDataSet> ds;
};

TEST_P(PrintGridReportTest, FirstPrintCreatesTheLayoutAndTitlesWithIt)
{
    // Three columns fit on one page. No layout row exists at this point, so build() has to insert
    // it, and the title falls back to the layout's name.
    grid.setColCount(3);
    build({}, {});
    const qcdb::RowSet row =
        db->select("SELECT * FROM QM_PR WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRINT_NM = ?", {D, S, kLayout});
    ASSERT_EQ(row.size(), 1);
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.findMemo("Prn_Title1")->text, "    " + kLayout);
    EXPECT_EQ(report.findObject("KulJea_Box"), nullptr); // no boxes yet
    EXPECT_EQ(ds->fields, (QStringList{"C0", "C1", "C2"}));
}

TEST_P(PrintGridReportTest, WideGridContinuesOnAFurtherPageWithTheBoxOnTheFirstSheetOnly)
{
    setLayout("3", "위");
    build({"기간: 2026-03-01 ~ 2026-03-31", "  ", "배치플랜트 1호기"}, {"A/1", "B/2"});

    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(report.findMemo("Prn_Title1")->text, "    판넬 기록 자료");
    EXPECT_EQ(report.findMemo("KuljaeBox_Title1")->text, "A");
    EXPECT_EQ(report.findMemo("KuljaeBox_Title2")->text, "B");
    // Three boxes but two approvers: the third box keeps its place with an empty title and no
    // signature, and does not fall back to "승인" from the layout.
    EXPECT_EQ(report.findMemo("KuljaeBox_Title3")->text, "");
    EXPECT_NE(report.findPicture("KuljaeBox_KuljaeSign1"), nullptr);
    EXPECT_NE(report.findPicture("KuljaeBox_KuljaeSign2"), nullptr);
    EXPECT_EQ(report.findPicture("KuljaeBox_KuljaeSign3"), nullptr);
    // DECIDE_DATE decides where the date line runs: "위" puts it at 30 + 50 = 80, while "아래" in the
    // next test puts it at 30 + 75 = 105.
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLine3")->top, 30 + 50);
    EXPECT_EQ(report.findBand("PageHeader1")->height, 100 + 2 * 18); // two subtitle lines that are not blank
    // The box has a before-print handler in the report's script. Its effect can be seen only on
    // prepared sheets, which is why they are searched for the box further down.
    EXPECT_NE(report.script.indexOf("procedure KulJea_BoxOnBeforePrint(Sender: TfrxComponent);"), -1);
    EXPECT_EQ(report.script.last(), "end.");
    // The approval box is three boxes wide and ends 60 units before the right edge of the printable width.
    const ReportComponent* box = report.findObject("KulJea_Box");
    EXPECT_NEAR(box->width, 7 * 6 * fr1mm, 0.01);
    EXPECT_NEAR(box->right(), report.page(0)->printableWidth() - 60, 0.01);

    // Hidden, zero-width and unnamed columns are left out; the rest is split where the paper ends.
    QStringList expected;
    // Three of the 16 columns drop out, which leaves 13 fields in grid order.
    for (int c = 0; c < 16; ++c)
        if (c != 3 && c != 5 && c != 7)
            expected << QString("C%1").arg(c);
    EXPECT_EQ(ds->fields, expected);
    // Lists the columns a report page prints: the memos whose parent is that page's MasterData
    // band, by their description, which holds the column name. The band names count from 1, while
    // report.page() counts from 0.
    const auto onPage = [&](int p) {
        QStringList shown;
        for (ReportComponent* c : report.allComponents())
            if (c->kind() == ComponentKind::Memo && c->parent()->name == QString("MasterData%1").arg(p))
                shown << c->description;
        return shown;
    };
    const QStringList first = onPage(1), second = onPage(2);
    // Joined in order, both pages must give the full list, so a column lost, doubled or swapped at
    // the break fails here.
    EXPECT_EQ(first + second, expected);
    EXPECT_FALSE(second.isEmpty());
    for (ReportComponent* c : report.allComponents())
        if (c->parent() && c->parent()->name == "MasterData1") {
            EXPECT_LE(c->right(), report.page(0)->printableWidth());
        }

    ASSERT_TRUE(report.prepare());
    const auto& sheets = report.preparedPages();
    // The sheets come report page by report page: 0 and 1 carry the first columns, 2 and 3 the
    // remaining ones. That is why column 15 is looked for on the last two.
    ASSERT_EQ(sheets.size(), 4u); // 40 rows take two sheets on each report page
    EXPECT_TRUE(namesOn(sheets[0]).contains("KulJea_Box"));
    EXPECT_TRUE(namesOn(sheets[0]).contains("KuljaeBox_KuljaeSign2"));
    for (size_t i = 1; i < sheets.size(); ++i) {
        EXPECT_FALSE(namesOn(sheets[i]).contains("KulJea_Box")) << i;
        EXPECT_FALSE(namesOn(sheets[i]).contains("KuljaeBox_Title1")) << i;
    }
    // Numbering runs on across report pages, so the second report page starts with sheet number 3.
    EXPECT_TRUE(textsOn(sheets[2]).contains("페이지:3"));
    EXPECT_TRUE(textsOn(sheets[2]).contains("항목15"));
    EXPECT_TRUE(textsOn(sheets[3]).contains("40-15"));
    EXPECT_TRUE(textsOn(sheets[1]).contains("QP-701-1"));
    EXPECT_TRUE(textsOn(sheets[1]).contains("본사공장"));
    EXPECT_TRUE(textsOn(sheets[0]).contains("출력일자:" + QDate::currentDate().toString("yyyy-MM-dd")));

    QString error;
    const QString pdf = qctest::tempDir() + "/grid_report.pdf";
    ASSERT_TRUE(exportReportPdf(report, pdf, &error)) << error.toStdString();
    // The size only shows that a document was written; what it contains was checked on the
    // prepared sheets.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    qctest::keepPdf(report, "grid_report");
}

TEST_P(PrintGridReportTest, ApproverListsAndDateTypes)
{
    setLayout("2", "결재일없음");
    build({}, {""}); // nobody approved: no box although the layout has two
    EXPECT_EQ(report.findObject("KulJea_Box"), nullptr);
    // No approver list is not the same as a list with one empty entry: here the layout's own
    // titles fill the boxes, and no signature is placed.
    build({}, {});
    EXPECT_EQ(report.findMemo("KuljaeBox_Title2")->text, "검토");
    EXPECT_EQ(report.findPicture("KuljaeBox_KuljaeSign1"), nullptr);
    // This date type drops the line inside the boxes and, as the prepared sheet shows, the print
    // date as well.
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLine1"), nullptr);
    ASSERT_TRUE(report.prepare());
    for (const QString& t : textsOn(report.preparedPages()[0]))
        EXPECT_FALSE(t.startsWith("출력일자:")) << t.toStdString();

    setLayout("1", "아래");
    build({}, {"A/9"}); // staff without a row: no picture, title kept
    EXPECT_EQ(report.findMemo("KuljaeBox_Title1")->text, "A");
    EXPECT_EQ(report.findPicture("KuljaeBox_KuljaeSign1"), nullptr);
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLine1")->top, 30 + 75);
    // The date line is a pair, the second one 5 units lower: 110 against 105 here. In the next
    // case both fall on the same height.
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLinex1")->top, 30 + 80);
    setLayout("1", "결재일아래"); // the whole value counts: the line runs at the title's top
    build({}, {});
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLine1")->top, report.findObject("KuljaeBox_Title1")->top);
    EXPECT_EQ(report.findObject("KuljaeBox_KuljaDayLinex1")->top, report.findObject("KuljaeBox_Title1")->top);
}

} // namespace

namespace {

// The report already holds a page from a successful build, so the test can tell an untouched
// report from an emptied or half-built one. With QM_MER dropped, the layout can still be read, but
// the signature of "A/1" cannot.
TEST_P(PrintGridReportTest, ADatabaseErrorIsShownAndNothingIsPreviewed)
{
    grid.setColCount(2);
    build({}, {});
    ASSERT_EQ(report.pageCount(), 1);
    db->exec("DROP TABLE QM_MER");
    setLayout("1", "");
    // The print call gets no database as an argument and finds it through the global data module.
    // Ownership moves there, so the fixture's db must not be used after this line.
    TERPSetData::create()->setQc(std::move(db));
    int previews = 0;
    PrintPreview_SetHook([&](Report&) { ++previews; });
    MessageBox::clear();
    Grid_PrintReport(D, S, kLayout, {}, grid, report, ds, 0, 0, 0, 0, {"A/1"});
    // The hook is global and refers to the local counter, so it has to be removed before the test
    // returns.
    PrintPreview_SetHook({});
    TERPSetData::destroy();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].caption, "오류");
    EXPECT_EQ(report.pageCount(), 1); // the caller's report as it was
}

} // namespace

// Runs the TEST_P cases once per database backend, including the one in the second unnamed
// namespace.
QC_INSTANTIATE_DB_SUITE(PrintGridReportTest);

} // namespace lookups_print_grid_report_test
