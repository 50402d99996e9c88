#include "report/ReportPreview.h"
#include "common/TestDb.h"
#include "report/core/Report.h"

#include <QFile>
#include <QToolBar>

namespace {

TEST(ReportPreview, NavigatesZoomsAndExportsPreparedPages)
{
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/잔골재밀도및흡수율시험.fr3"));
    ASSERT_TRUE(r.prepare());
    ASSERT_TRUE(r.prepare(true));
    r.previewButtons = PreviewAllButtons & ~PreviewClose;
    ReportPreview preview(r);
    EXPECT_EQ(preview.pageCount(), 2);
    preview.goToPage(5);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.setZoom(0.5);
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.5);
    EXPECT_FALSE(preview.grab().toImage().isNull()); // paints the page

    bool hasClose = false;
    for (QAction* a : preview.findChild<QToolBar*>()->actions())
        hasClose |= a->text() == "닫기";
    EXPECT_FALSE(hasClose);

    const QString dir = qctest::tempDir();
    QString error;
    for (const char* format : {"PDF", "XLSX", "TXT"}) {
        const QString file = dir + "/preview." + QString(format).toLower();
        EXPECT_TRUE(preview.exportTo(format, file, &error)) << format << error.toStdString();
        EXPECT_TRUE(QFile::exists(file)) << format;
    }
    EXPECT_TRUE(preview.exportTo("JPEG", dir + "/preview.jpg", &error));
    EXPECT_TRUE(QFile::exists(dir + "/preview_2.jpg"));
    EXPECT_FALSE(preview.exportTo("GIF", dir + "/preview.gif", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportPreview, EmptyReportShowsNoPage)
{
    Report r;
    EXPECT_FALSE(r.loadFromFile("/nonexistent/양식.fr3"));
    r.prepare();
    ReportPreview preview(r);
    EXPECT_EQ(preview.pageCount(), 0);
    preview.goToPage(3);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.grab();
}

} // namespace
