/*
 * Drives the report preview widget without a user: a report is loaded and prepared, the preview is
 * built on it, and the tests then call its methods or trigger its toolbar actions by caption.
 * Paging, zoom and export are checked on a real template, failures through replaceable static
 * hooks, and the empty case on a report whose load failed. The report must outlive the preview, so
 * it is declared first in each test.
 */
#include "report/ReportPreview.h"
#include "common/TestDb.h"
#include "report/core/Report.h"

#include <QAction>
#include <QFile>
#include <QScopeGuard>
#include <QToolBar>

namespace {

TEST(ReportPreview, NavigatesZoomsAndExportsPreparedPages)
{
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/잔골재밀도및흡수율시험.fr3"));
    ASSERT_TRUE(r.prepare());
    // The pass with true keeps the pages of the first pass, which gives the two pages counted
    // below.
    ASSERT_TRUE(r.prepare(true));
    // Set before the preview is built; the mask leaves every button but the close one.
    r.previewButtons = PreviewAllButtons & ~PreviewClose;
    ReportPreview preview(r);
    EXPECT_EQ(preview.pageCount(), 2);
    // Page numbers count from 0, so a request past the end stops at 1, the last of two pages.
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
    // An image holds one page, so the second page goes to a file of its own, with _2 before the
    // extension.
    EXPECT_TRUE(preview.exportTo("JPEG", dir + "/preview.jpg", &error));
    EXPECT_TRUE(QFile::exists(dir + "/preview_2.jpg"));
    EXPECT_FALSE(preview.exportTo("GIF", dir + "/preview.gif", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A failed load, save or export is said once through the preview's notice (the program's message box), with the
// file or the reason.
TEST(ReportPreview, FailedLoadSaveAndExportAreSaidThroughTheNotice)
{
    Report r;
    ASSERT_TRUE(r.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/잔골재밀도및흡수율시험.fr3"));
    ASSERT_TRUE(r.prepare());
    ReportPreview preview(r);
    // The folder does not exist, so a file can be neither opened nor created under this path.
    const QString nowhere = qctest::tempDir() + "/no-such-folder/x";
    QStringList said;
    ReportPreview::failureNotice() = [&said](QWidget*, const QString& text) { said << text; };
    ReportPreview::fileNameAsk() = [&nowhere](QWidget*, bool save, const QString&, const QString&, const QString&) {
        return nowhere + (save ? ".pdf" : ".fr3");
    };
    // The hooks are static and their lambdas refer to this test's locals; left in place after an
    // early ASSERT return, they would dangle in later tests.
    const auto reset = qScopeGuard([] {
        ReportPreview::failureNotice() = nullptr;
        ReportPreview::fileNameAsk() = nullptr;
    });
    // Returns false when no action has the caption, so a renamed or missing button fails the test
    // instead of being skipped.
    auto trigger = [&preview](const QString& text) {
        for (QAction* a : preview.findChild<QToolBar*>()->actions())
            if (a->text() == text) {
                a->trigger();
                return true;
            }
        return false;
    };
    // An empty expected text is contained in any message, so those cases only require one notice
    // that is not blank.
    const struct
    {
        const char* action;
        const char* says; // what the message holds
    } cases[] = {{"저장", "파일을 저장할 수 없습니다!"}, {"PDF", ""}, {"열기", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        said.clear();
        ASSERT_TRUE(trigger(QString::fromUtf8(c.action)));
        ASSERT_EQ(said.size(), 1);
        EXPECT_FALSE(said[0].trimmed().isEmpty());
        EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.says)));
    }
    EXPECT_FALSE(QFile::exists(nowhere + ".pdf"));
}

TEST(ReportPreview, EmptyReportShowsNoPage)
{
    Report r;
    EXPECT_FALSE(r.loadFromFile("/nonexistent/양식.fr3"));
    r.prepare();
    ReportPreview preview(r);
    EXPECT_EQ(preview.pageCount(), 0);
    // With no pages there is no last page to stop at: the current page stays 0, and painting must
    // still get through.
    preview.goToPage(3);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.grab();
}

} // namespace
