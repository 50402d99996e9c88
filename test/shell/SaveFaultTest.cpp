// A save that fails keeps what the user typed: on every record form a program id opens, a save whose procedure fails
// shows exactly one message, leaves the typed input where it was and the record marked as unsaved. And a form whose
// save names a grid it does not have says so instead of saving nothing in silence.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "shell/ProgramForms.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "widgets/QcGrid.h"

#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace shell_save_fault_test {

namespace {

const QString kFault = QStringLiteral("디스크가 가득 찼습니다");

// How a form that cannot be driven generically is typed into and saved.
struct SaveAdapter
{
    const char* programId;
    const char* grid = nullptr; // the grid of the typed cell; none: the first saved cell a user can type text into
    const char* cell = nullptr; // its name (header tag or hint)
    const char* value = nullptr;
    const char* updateProc = nullptr;       // %1 the record table; none: "%1_UDT01_SP"
    void (*prepare)(RecordForm&) = nullptr; // brings the open record to where a save reaches its procedure
};

// The day plan's free row holds no plan number, which the save refuses before its procedure runs: a delivery with
// its plan number is stored first.
void dayPlanDelivery(RecordForm& form)
{
    auto& f = static_cast<TFQCC_0001_03&>(form);
    f.Btn_AddClick();
    if (f.b_gr->isEditing())
        f.b_gr->cancelEdit();
    Grid_SetCellByCol(*f.b_gr->model(), QStringLiteral("ORD_NO"), f.b_gr->model()->currentRow(), QStringLiteral("1"));
    f.Btn_SaveClick();
}

// A mix report is saved only with a recipient and a mix code: a report holding both is stored first.
void mixReportRecipientAndMix(RecordForm& form)
{
    auto& f = static_cast<TFQCG_0005_01&>(form);
    for (const auto& [name, value] : {std::pair{"SUSIN_NM", "수신처"},
                                      {"BEAHAPBI", "25-24-150"},
                                      {"SERKE_CD", "1"},
                                      {"배합비/설계코드", "25-24-150/1"}})
        f.setValue(QString::fromUtf8(name), QString::fromUtf8(value));
    f.Btn_SaveClick();
}

const SaveAdapter kAdapters[] = {
    // The sieve-analysis acceptance lots save header, sieve and item rows through one procedure of their own.
    {"QC0_0001_01", nullptr, nullptr, nullptr, "%1_UDT_01"},
    {"QC0_0014_01", nullptr, nullptr, nullptr, "%1_UDT_01"},
    // A mix design saves page by page; the design's own page is the one the update procedure writes.
    {"QCG_0001_01", "in_a_gr", "REMARK"},
    {"QCG_0003_01", "in_a_gr", "REMARK"},
    // The day plan, under each of its program ids: its day's note.
    {"QCC_0001_01", "a_gr", "REMARK", nullptr, nullptr, dayPlanDelivery},
    {"QCC_0001_02", "a_gr", "REMARK", nullptr, nullptr, dayPlanDelivery},
    {"QCC_0001_03", "a_gr", "REMARK", nullptr, nullptr, dayPlanDelivery},
    // The material cost keeps the design's kinds beside its prices; the prices show only once a design is chosen.
    {"QCG_0008_01", "Serke_Data_gr", "CON_GB"},
    // The mix report: its remarks, once it holds what a save needs.
    {"QCG_0005_01", "in_f_gr", "REMARK", nullptr, nullptr, mixReportRecipientAndMix},
};

// Forms whose write is a call of their own (a document built for the save, a record of several tables, a sieve
// record of trials): each of them must be driven here, not passed over as a form that is no record form.
const char* const kOwnWrites[] = {"QC0_0001_01", "QC0_0029_01", "QC0_0056_01", "QCA_0059_01",
                                  "QCC_0001_01", "QCC_0001_02", "QCC_0001_03", "QCC_0006_01",
                                  "QCC_0007_01", "QCG_0001_01", "QCG_0008_01"};

// Forms that write into the ERP with statements of their own, not through a QC procedure: their failed save is driven
// in their own suites (test/shipping/RegisterFormTest.cpp), on the ERP stand-in.
const char* const kErpWrites[] = {"SP0_0015_01"};
// Forms whose record is a shipping day of deliveries, lots and grading rows typed in grids the day fills: a fresh day
// has no cell to type into. Their failed save is driven in their own suites (test/fieldmix/PlanFieldMixFormTest.cpp,
// test/shipping/ProductCheckFormTest.cpp), on days that hold deliveries.
const char* const kDayWrites[] = {"QCC_0006_02", "QCD_0001_01", "QCD_0003_01", "QCE_0001_01", "QCE_0003_01",
                                  // The weighing log: a day without rows takes input after 신규등록
                                  // (test/plant/WeighLogFormTest.cpp).
                                  "QCC_0021_01"};
// Forms whose header holds no plain text cell (dates, lookups and a choice only) and whose typed rows are no marked
// cells: their failed save is driven in their own suites (test/plant/ProductionMixFormTest.cpp).
const char* const kRowWrites[] = {"QCC_0024_01"};

const SaveAdapter* adapterOf(const QString& id)
{
    for (const SaveAdapter& a : kAdapters)
        if (id == QLatin1String(a.programId))
            return &a;
    return nullptr;
}

QString cellName(const QcGridModel& m, int col, int row)
{
    const QString hint = m.cellHint(col, row);
    return hint.isEmpty() ? CellTag_NameAt(m, col, row) : hint;
}

// A saved cell a user can type plain text or a number into.
struct TypedCell
{
    QcGrid* grid = nullptr;
    int col = -1;
    int row = -1;
};

TypedCell findSavedCell(RecordForm& form, const SaveAdapter* adapter)
{
    for (QcGrid* g : form.findChildren<QcGrid*>()) {
        // The base's record list (on its panel) and save definition hold nothing of the record; a form's own b_gr does.
        if ((form.AdvToolPanel1 && form.AdvToolPanel1->isAncestorOf(g)) || g == form.SP_GR)
            continue;
        if (adapter && adapter->grid && g->objectName() != QLatin1String(adapter->grid))
            continue;
        const QcGridModel& m = *g->model();
        for (int row = 0; row < m.rowCount(); ++row) {
            for (int col = 0; col < m.colCount(); ++col) {
                // Saved: marked for the save document, or named by a header tag (a family that saves its header by
                // the table's columns).
                if ((m.cellTag(col, row) != 100 && CellTag_NameAt(m, col, row).isEmpty()) || !g->cellEditable(col, row))
                    continue;
                if (adapter && adapter->cell && cellName(m, col, row) != QLatin1String(adapter->cell))
                    continue;
                const GridEditor kind = g->editorKind(col, row);
                if (kind == GridEditor::Default || kind == GridEditor::Text || kind == GridEditor::Float)
                    return {g, col, row};
            }
        }
    }
    return {};
}

// Types as a user does: the cell's editor opens, takes the text and is completed.
void typeInto(const TypedCell& at, const QString& text)
{
    at.grid->setFocus();
    at.grid->model()->setCurrentCell(at.col, at.row);
    at.grid->showEditor(&text);
    at.grid->commitEdit();
}

class SaveFaultTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        ShellFixture::TearDown();
        registerProcedures(); // the procedures a test replaced
    }

    RecordForm* openRecordForm(const QString& id)
    {
        const TNodeMenu node = menuNode(id, "SMK");
        if (!win->OpenProgram(node, id))
            return nullptr;
        return qobject_cast<RecordForm*>(TFmProgram::findOpen(id, node.MODULE_CD));
    }

    // A record open, a saved cell typed, the save's procedure failing: one message, the input kept, still unsaved.
    void failSave(RecordForm& form, const QString& id)
    {
        const SaveAdapter* adapter = adapterOf(id);
        if (form.openCode().isEmpty())
            form.Btn_AddClick();
        ASSERT_FALSE(form.openCode().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        if (adapter && adapter->prepare)
            adapter->prepare(form);
        ASSERT_FALSE(form.isModified()) << MessageBox::shownTexts().join('|').toStdString();

        const TypedCell at = findSavedCell(form, adapter);
        ASSERT_NE(at.grid, nullptr) << "no saved cell to type into";
        const QString typed = adapter && adapter->value ? QString::fromUtf8(adapter->value) : QStringLiteral("7.25");
        typeInto(at, typed);
        ASSERT_EQ(at.grid->model()->cellText(at.col, at.row), typed);
        ASSERT_TRUE(form.isModified()) << cellName(*at.grid->model(), at.col, at.row).toStdString();

        const QString proc = QString::fromUtf8(adapter && adapter->updateProc ? adapter->updateProc : "%1_UDT01_SP")
                                 .arg(form.recordDef().table);
        ASSERT_TRUE(qcdb::ProcRegistry::contains(proc)) << proc.toStdString();
        qcdb::ProcRegistry::add(proc, [](qcdb::ProcContext&) -> int { throw qcdb::DbError(kFault); });
        MessageBox::clear();
        form.Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(kFault))
            << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(at.grid->model()->cellText(at.col, at.row), typed);
        EXPECT_TRUE(form.isModified());
    }
};

TEST_P(SaveFaultTest, FailedSaveOfEveryRecordFormShowsOneMessageAndKeepsTheInput)
{
    answers.dialogs(QDialog::Rejected);
    QStringList driven;
    for (const QString& id : Program_Ids()) {
        if (!ProgramForms_IsBuilt(Program_FormClass(id)) ||
            std::any_of(std::begin(kErpWrites), std::end(kErpWrites), [&](const char* e) { return id == e; }) ||
            std::any_of(std::begin(kDayWrites), std::end(kDayWrites), [&](const char* e) { return id == e; }) ||
            std::any_of(std::begin(kRowWrites), std::end(kRowWrites), [&](const char* e) { return id == e; }))
            continue;
        SCOPED_TRACE(id.toStdString());
        MessageBox::clear();
        RecordForm* form = openRecordForm(id);
        if (!form)
            continue; // not a record form
        failSave(*form, id);
        registerProcedures();
        delete form;
        driven << id;
    }
    for (const char* id : kOwnWrites)
        EXPECT_TRUE(driven.contains(QString::fromUtf8(id))) << id;
}

// A reading that is not a number, put into its cell past the editor (an older record, a paste) in a row the cursor is
// not on: the save brings the cursor to it and names it, and that is the one message, though the move sets off what
// the form does on a move (the row's recalculation, another weighing shown), which has its own word about the
// reading. The save writes nothing, the text stays and the record stays unsaved.
TEST_P(SaveFaultTest, AReadingRefusedAtTheSaveIsSaidOnce)
{
    struct Case
    {
        const char* id;
        const char* grid;
    };
    const Case cases[] = {
        {"QCA_0003_01", "c_gr"}, // a test record: moving through the readings recalculates
        {"QCA_0009_01", "e_gr"}, // a test of size fractions: each of its grids recalculates
        {"QCA_0005_01", "e_gr"}, // the chloride electrode readings
        {"QCC_0009_01", "d_gr"}, // a weighing check: another row is another weighing, shown and computed
    };
    const QString bad = QStringLiteral("5x0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MessageBox::clear();
        RecordForm* form = openRecordForm(QString::fromLatin1(c.id));
        ASSERT_NE(form, nullptr);
        const QString code = form->openCode();
        ASSERT_FALSE(code.isEmpty()) << "no demo record";
        auto* grid = form->findChild<QcGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        QcGridModel& g = *grid->model();
        // The last reading of the grid, and the cursor on a reading of a row above it (of the same row in a grid of
        // one row of readings).
        QList<QPoint> readings;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            for (int col = g.fixedCols(); col < g.colCount(); ++col)
                if (g.colWidth(col) > 0 && g.rowHeight(r) > 0 && !grid->cellFixed(col, r) &&
                    grid->cellEditable(col, r) && grid->editorKind(col, r) == GridEditor::Float)
                    readings << QPoint(col, r);
        ASSERT_GE(readings.size(), 2) << "no two readings";
        const QPoint reading = readings.constLast();
        QPoint cursor = readings.value(readings.size() - 2);
        for (const QPoint& p : std::as_const(readings))
            if (p.y() < reading.y())
                cursor = p;
        const QString why = grid->refusal(reading.x(), reading.y(), bad);
        ASSERT_FALSE(why.isEmpty());
        const QString table = form->recordDef().table;
        const auto stored = [&] {
            return TERPSetData::qc().select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
        };
        const qcdb::RowSet before = stored();
        ASSERT_EQ(before.size(), 1);

        g.setCurrentCell(cursor.x(), cursor.y());
        g.setCellText(reading.x(), reading.y(), bad);
        MessageBox::clear();
        QString status;
        form->Record_Save(status);
        EXPECT_NE(status, u"성공");
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{why});
        EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), reading);
        EXPECT_EQ(g.cellText(reading.x(), reading.y()), bad);
        EXPECT_TRUE(form->isModified());
        const qcdb::RowSet after = stored();
        ASSERT_EQ(after.size(), 1);
        for (const QString& col : before.columns)
            EXPECT_EQ(after.text(0, col), before.text(0, col)) << col.toStdString();
        form->Record_Load(code); // the text is left unsaved
        delete form;
    }
}

// A record form whose save names a grid it never built.
class MissingGridForm : public RecordForm
{
public:
    MissingGridForm() : RecordForm(definition())
    {
        a_gr = new QcGrid(QStringLiteral("a_gr"), this);
        bodyLayout()->addWidget(a_gr);
    }
    QcGrid* a_gr = nullptr;

protected:
    static const RecordFormDef& definition()
    {
        static const RecordFormDef d = [] {
            RecordFormDef def;
            def.programId = QStringLiteral("SAV_0002_01");
            def.table = QStringLiteral("QM_QCA_0002");
            return def;
        }();
        return d;
    }
    QStringList savedGridNames() const override { return {QStringLiteral("a_gr"), QStringLiteral("c_gr")}; }
    void recordClear() override {}
    void recordShow(const qcdb::RowSet&) override {}
    QString recordValue(const QString&) const override { return {}; }
    void setRecordValue(const QString&, const QString&) override {}
    QStringList pastedFields() const override { return {}; }
};

TEST_P(SaveFaultTest, SaveNamingAMissingGridSaysSo)
{
    MissingGridForm form;
    form.MyProgramId = QStringLiteral("SAV_0002_01");
    form.MyModuleCd = QStringLiteral("QM");
    form.show();
    MessageBox::clear();
    form.Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QStringLiteral("저장할 그리드가 없습니다: c_gr")});
}

QC_INSTANTIATE_DB_SUITE(SaveFaultTest);

} // namespace

} // namespace shell_save_fault_test
