// The certificate print both day editors share (the confirmer dialog, the pages, the messages, the preview) and the
// print-symbol grid of the plan form.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "fieldmix/FieldMixCertificatePrint.h"
#include "fieldmix/core/CertificateDemo.h"
#include "fieldmix/plan/PlanSymbolGrid.h"
#include "fieldmix/plan/core/DeliveryFieldMix.h"
#include "framework/MessageBox.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QDir>
#include <QFile>

namespace fieldmix_plan_certificate_print_test {

namespace {

// Drives the certificate print without either day editor: a bare form, demo data and counting
// callbacks go into one CertificatePrint struct, and printCertificates is judged by its return
// value, the messages shown and the counters. run() rebuilds the report folder, so the templates
// it is given decide whether the print can succeed. The counters belong to the fixture and add up
// over all prints of one test. The symbol grid is tested alone, with no form or database, through
// the two callbacks handed to its install function.
const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");

class PlanCertificatePrint : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override { registerReportProcedures(); }

    // A run of three pages (one per grading row) on a report folder holding the given templates.
    fieldmix::CertificatePrint run(const QStringList& templates)
    {
        TFmProgram* form = openForm<TFmProgram>("QCC_0006_02", "현장배합(출하예정)", kD, kS);
        const QString dir = qctest::tempDir() + "/plan-print";
        // The folder is emptied first because QFile::copy never overwrites and an earlier run() of
        // the same test leaves its templates behind: the ruled one would still be there when only
        // the plain one is wanted.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        for (const QString& f : templates)
            QFile::copy(QString(QC_SOURCE_DIR) + "/reports/" + f, dir + "/" + f);
        fieldmix::CertificatePrint r;
        r.form = form;
        r.db = raw;
        r.reportDir = dir;
        r.rules = FieldMixCertificate_PlanRules();
        r.record = certificateDemoRecord();
        // Counts its calls, so a test can tell a print that stopped before building pages from one
        // that stopped later.
        r.pages = [this] {
            ++pagesCalls;
            QList<FieldMixCertificateReport> pages;
            for (const char* time : {"08:30", "11:00", "15:30"}) {
                FieldMixCertificateReport page = certificateDemoReport();
                page.record = certificateDemoRecord();
                // Set after the record is assigned, as the assignment would replace the time; the
                // pages then differ in their time, 08:30, 11:00 and 15:30.
                page.record->insptTime = QString::fromLatin1(time);
                pages << page;
            }
            return pages;
        };
        r.afterPages = [this] { ++afterCalls; };
        r.preview = [this](Report& report, QWidget*) {
            previewPages = int(report.preparedPages().size());
            qctest::keepPdf(report, "plan-certificates");
        };
        return r;
    }

    // previewPages starts at -1, so a preview that never ran differs from one with 0 pages.
    int pagesCalls = 0, afterCalls = 0, previewPages = -1;
};

const QString kRuled = QStringLiteral("레미콘현장배합외부성적서_선들어간것.fr3");
const QString kPlain = QStringLiteral("레미콘현장배합외부성적서.fr3");

// The dialog asks for the confirmer only (Tag 1); Cancel prints nothing and computes nothing.
TEST_P(PlanCertificatePrint, ConfirmerDialogThenPreview)
{
    // Stays -1 unless the dialog really is a TFB_PRINT_OUT, so expecting 1 checks the kind of
    // dialog as well as its mode.
    int tag = -1;
    answers.dialogs([&tag](QDialog* d) {
        if (auto* options = qobject_cast<TFB_PRINT_OUT*>(d))
            tag = options->Tag;
        return int(QDialog::Rejected);
    });
    const fieldmix::CertificatePrint r = run({kRuled});
    EXPECT_EQ(fieldmix::printCertificates(r), 0);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(pagesCalls, 0);
    EXPECT_EQ(previewPages, -1);
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    answers.dialogs(QDialog::Accepted);
    // The same struct is printed again: three pages built, three returned and three in the
    // preview.
    EXPECT_EQ(fieldmix::printCertificates(r), 3);
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(afterCalls, 1);
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
}

// Nothing ticked, or a folder without the ruled template: one message each, no preview.
TEST_P(PlanCertificatePrint, MessagesInsteadOfAPreview)
{
    answers.dialogs(QDialog::Accepted);
    fieldmix::CertificatePrint r = run({kRuled});
    // Replaces only the page builder; afterPages and preview still come from run(), so their
    // counters keep working.
    r.pages = [] { return QList<FieldMixCertificateReport>(); };
    EXPECT_EQ(fieldmix::printCertificates(r), 0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"출력할 자료가 없습니다 출력에 체크하세요!"});
    EXPECT_EQ(previewPages, -1);

    // Without this the message of the first print would still be listed and the count of one below
    // would fail.
    MessageBox::clear();
    const fieldmix::CertificatePrint plain = run({kPlain});
    EXPECT_EQ(fieldmix::printCertificates(plain), 0);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().first().text.contains(kRuled)) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(previewPages, -1);
    // One call for the empty page list and one for the missing template, so neither early end
    // skips afterPages.
    EXPECT_EQ(afterCalls, 2) << "the form's editors are put back after every run that built pages";
}

QC_INSTANTIATE_DB_SUITE(PlanCertificatePrint);

// Only the symbol row takes edits, from C1 on and while the grading list does; every other cell is grey; a typed
// symbol goes to the grading row's column of its slot.
TEST(PlanSymbolGrid, EditsColoursAlignmentAndTarget)
{
    QcGrid grid;
    QcGridModel& m = *grid.model();
    // Column 0 and row 0 hold captions, row 1 the symbols, rows 2 and 3 the quantities.
    m.setColCount(1 + fieldmix::kPlanMaterials);
    m.setRowCount(4);
    m.setFixedRows(1);
    m.setFixedCols(1);
    bool enabled = true;
    QList<QPair<QString, QString>> typed;
    fieldmix::PlanSymbolGrid_Install(grid, {[&enabled] { return enabled; },
                                            [&typed](const QString& c, const QString& t) {
                                                typed.append({c, t});
                                            }});
    EXPECT_TRUE(grid.canEditCell(1, 1));
    EXPECT_TRUE(grid.canEditCell(27, 1));
    for (const auto& [c, r] : {std::pair{0, 1}, {1, 0}, {1, 2}, {5, 3}})
        EXPECT_FALSE(grid.canEditCell(c, r)) << c << "," << r;
    // The callback reads this variable at each question, so the change takes effect without a new
    // install.
    enabled = false;
    EXPECT_FALSE(grid.canEditCell(1, 1));

    // The list is still closed here: the symbol row is refused for editing yet does not turn grey.
    for (const auto& [c, r, grey] : {std::tuple{1, 1, false}, {27, 1, false}, {1, 2, true}, {14, 3, true}}) {
        QcGrid::CellStyle st;
        grid.getCellColor(c, r, st);
        EXPECT_EQ(st.background == cellColours::kGrey, grey) << c << "," << r;
    }
    EXPECT_EQ(grid.getAlignment(3, 1), int(Qt::AlignCenter));
    EXPECT_EQ(grid.getAlignment(3, 0), int(Qt::AlignCenter));
    EXPECT_EQ(grid.getAlignment(3, 2), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid.getAlignment(0, 2), 0);

    // Samples of the slot order: column 15, for example, hands "기호15" to LBL_BG2.
    for (const auto& [c, column] :
         {std::pair{1, "LBL_CEMENT1"}, {7, "LBL_WATER1"}, {15, "LBL_BG2"}, {27, "LBL_AD10"}}) {
        QString text = QStringLiteral("기호%1").arg(c);
        EXPECT_TRUE(grid.cellValidate(c, 1, text));
        ASSERT_FALSE(typed.isEmpty());
        EXPECT_EQ(typed.last().first, QString::fromLatin1(column)) << c;
        EXPECT_EQ(typed.last().second, text);
    }
    // The loop left four entries; "330" typed in row 2 must not add a fifth.
    const int before = int(typed.size());
    QString other = "330";
    grid.cellValidate(3, 2, other);
    EXPECT_EQ(typed.size(), before) << "a quantity row is no symbol";
}

} // namespace

} // namespace fieldmix_plan_certificate_print_test
