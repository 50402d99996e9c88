// Every member of the record families on the one family form (weighing inspections, fresh-concrete tests, plant
// equipment checks, test records, acceptance inspections), on every backend: opened on its demo site it shows its list and a record; a saved header value
// typed is compared, saved into its own record alone, read back when the record is opened again; the record is
// calculated without a message and printed.
#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/PAS_QC0_0030_01.h"
#include "acceptance/PAS_QC0_0031_01.h"
#include "acceptance/PAS_QC0_0032_01.h"
#include "acceptance/PAS_QC0_0038_01.h"
#include "acceptance/PAS_QC0_0039_01.h"
#include "acceptance/PAS_QC0_0040_01.h"
#include "acceptance/PAS_QC0_0048_01.h"
#include "acceptance/PAS_QC0_0055_01.h"
#include "acceptance/PAS_QC0_0056_01.h"
#include "acceptance/PAS_QC0_0057_01.h"
#include "acceptance/AcceptanceForm.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/records/core/RecordLayout.h"
#include "plant/checks/PAS_QCC_0002_01.h"
#include "plant/checks/PAS_QCC_0003_01.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "plant/checks/PAS_QCC_0013_01.h"
#include "plant/checks/PAS_QCC_0018_01.h"
#include "plant/checks/PAS_QCC_0020_01.h"
#include "plant/checks/PlantCheckDef.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/processlog/core/ProcessLogRecords.h"
#include "plant/weighing/DynamicLoadCheckDef.h"
#include "plant/weighing/PAS_QCC_0009_01.h"
#include "plant/weighing/PAS_QCC_0010_01.h"
#include "plant/weighing/PAS_QCC_0024_01.h"
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "testrecords/FamilyRecordForm.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/PAS_QCA_0003_01.h"
#include "testrecords/PAS_QCA_0004_01.h"
#include "testrecords/PAS_QCA_0005_01.h"
#include "testrecords/PAS_QCA_0006_01.h"
#include "testrecords/PAS_QCA_0007_01.h"
#include "testrecords/PAS_QCA_0008_01.h"
#include "testrecords/PAS_QCA_0009_01.h"
#include "testrecords/PAS_QCA_0010_01.h"
#include "testrecords/PAS_QCA_0011_01.h"
#include "testrecords/PAS_QCA_0012_01.h"
#include "testrecords/PAS_QCA_0013_01.h"
#include "testrecords/PAS_QCA_0023_01.h"
#include "testrecords/PAS_QCA_0024_01.h"
#include "testrecords/PAS_QCA_0025_01.h"
#include "testrecords/PAS_QCA_0026_01.h"
#include "testrecords/PAS_QCA_0027_01.h"
#include "testrecords/PAS_QCA_0028_01.h"
#include "testrecords/PAS_QCA_0033_01.h"
#include "testrecords/PAS_QCA_0034_01.h"
#include "testrecords/PAS_QCA_0035_01.h"
#include "testrecords/PAS_QCA_0036_01.h"
#include "testrecords/PAS_QCA_0037_01.h"
#include "testrecords/PAS_QCA_0041_01.h"
#include "testrecords/PAS_QCA_0042_01.h"
#include "testrecords/PAS_QCA_0043_01.h"
#include "testrecords/PAS_QCA_0044_01.h"
#include "testrecords/PAS_QCA_0045_01.h"
#include "testrecords/PAS_QCA_0046_01.h"
#include "testrecords/PAS_QCA_0047_01.h"
#include "testrecords/PAS_QCA_0049_01.h"
#include "testrecords/PAS_QCA_0050_01.h"
#include "testrecords/PAS_QCA_0051_01.h"
#include "testrecords/PAS_QCA_0052_01.h"
#include "testrecords/PAS_QCA_0053_01.h"
#include "testrecords/PAS_QCA_0054_01.h"
#include "testrecords/PAS_QCA_0055_01.h"
#include "testrecords/PAS_QCA_0058_01.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/MaterialTestTables.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "testrecords/fresh/FreshConcreteForm.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "widgets/QcGrid.h"

#include <QToolButton>
#include <functional>

namespace plant_record_family_form_test {

using namespace Qt::StringLiterals;

namespace {

// Passed to showForm for each member, so the demo data must hold at least one listed record per
// member under this pair, or the listCount assertion ends the test.
const QString kD = u"000000000"_s, kS = u"00001"_s;

// The rows of kMembers fill this as an aggregate, so field order matters and trailing fields left
// out keep their defaults. A row that needs column must also spell out value: TFQC0_0001_01 gives
// "97" again only to reach "LOTNO" behind it.
struct Member
{
    // Serves as the caption given to showForm, as the trace label on a failure and as the object
    // name the form is expected to carry.
    const char* name;
    // A factory and not a ready form, because kMembers is built during static initialisation, when
    // no QApplication exists yet and no widget may be constructed.
    std::function<FamilyRecordForm*()> make;
    // The saved header field typed and its value; no field: the header's first text field, typed "97".
    const char* field = nullptr;
    // Compared literally after the calculation, in the table and after reloading, so it has to be
    // a text the field gives back unchanged. It must also differ from what an empty record shows,
    // which is why a decision field gets a decision word and not "97".
    const char* value = "97";
    // The table's column of the field when the header names its cell otherwise.
    const char* column = nullptr;
};

// One row per member of every family.
const Member kMembers[] = {
    {"TFQCC_0009_01", [] { return new TFQCC_0009_01; }}, {"TFQCC_0010_01", [] { return new TFQCC_0010_01; }},
    {"TFQCC_0024_01", [] { return new TFQCC_0024_01; }, "LOT_DECISION", "불합격"}, {"TFQCB_0001_01", [] { return new TFQCB_0001_01; }},
    {"TFQCB_0002_01", [] { return new TFQCB_0002_01; }}, {"TFQCB_0003_01", [] { return new TFQCB_0003_01; }},
    {"TFQCB_0004_01", [] { return new TFQCB_0004_01; }}, {"TFQCC_0002_01", [] { return new TFQCC_0002_01; }},
    {"TFQCC_0003_01", [] { return new TFQCC_0003_01; }}, {"TFQCC_0012_01", [] { return new TFQCC_0012_01; }},
    {"TFQCC_0013_01", [] { return new TFQCC_0013_01; }}, {"TFQCC_0014_01", [] { return new TFQCC_0014_01; }},
    {"TFQCC_0018_01", [] { return new TFQCC_0018_01; }}, {"TFQCC_0020_01", [] { return new TFQCC_0020_01; }},
    {"TFQCA_0002_01", [] { return new TFQCA_0002_01; }, "LOTNO"},
    {"TFQCA_0003_01", [] { return new TFQCA_0003_01; }, "LOTNO"},
    {"TFQCA_0004_01", [] { return new TFQCA_0004_01; }, "LOTNO"},
    {"TFQCA_0005_01", [] { return new TFQCA_0005_01; }, "LOTNO"},
    {"TFQCA_0006_01", [] { return new TFQCA_0006_01; }, "LOTNO"},
    {"TFQCA_0007_01", [] { return new TFQCA_0007_01; }, "LOTNO"},
    {"TFQCA_0008_01", [] { return new TFQCA_0008_01; }, "LOTNO"},
    {"TFQCA_0009_01", [] { return new TFQCA_0009_01; }, "LOTNO"},
    {"TFQCA_0010_01", [] { return new TFQCA_0010_01; }, "LOTNO"},
    {"TFQCA_0011_01", [] { return new TFQCA_0011_01; }, "LOTNO"},
    {"TFQCA_0012_01", [] { return new TFQCA_0012_01; }, "LOTNO"},
    {"TFQCA_0013_01", [] { return new TFQCA_0013_01; }, "LOTNO"},
    {"TFQCA_0023_01", [] { return new TFQCA_0023_01; }, "LOTNO"},
    {"TFQCA_0024_01", [] { return new TFQCA_0024_01; }, "LOTNO"},
    {"TFQCA_0025_01", [] { return new TFQCA_0025_01; }, "LOTNO"},
    {"TFQCA_0026_01", [] { return new TFQCA_0026_01; }, "LOTNO"},
    {"TFQCA_0027_01", [] { return new TFQCA_0027_01; }, "LOTNO"},
    {"TFQCA_0028_01", [] { return new TFQCA_0028_01; }, "LOTNO"},
    {"TFQCA_0033_01", [] { return new TFQCA_0033_01; }, "LOTNO"},
    {"TFQCA_0034_01", [] { return new TFQCA_0034_01; }, "LOTNO"},
    {"TFQCA_0035_01", [] { return new TFQCA_0035_01; }, "LOTNO"},
    {"TFQCA_0036_01", [] { return new TFQCA_0036_01; }, "LOTNO"},
    {"TFQCA_0037_01", [] { return new TFQCA_0037_01; }, "LOTNO"},
    {"TFQCA_0041_01", [] { return new TFQCA_0041_01; }, "LOTNO"},
    {"TFQCA_0042_01", [] { return new TFQCA_0042_01; }, "LOTNO"},
    {"TFQCA_0043_01", [] { return new TFQCA_0043_01; }, "LOTNO"},
    {"TFQCA_0044_01", [] { return new TFQCA_0044_01; }, "LOTNO"},
    {"TFQCA_0045_01", [] { return new TFQCA_0045_01; }, "LOTNO"},
    {"TFQCA_0046_01", [] { return new TFQCA_0046_01; }, "LOTNO"},
    {"TFQCA_0047_01", [] { return new TFQCA_0047_01; }, "LOTNO"},
    {"TFQCA_0049_01", [] { return new TFQCA_0049_01; }, "LOTNO"},
    {"TFQCA_0050_01", [] { return new TFQCA_0050_01; }, "LOTNO"},
    {"TFQCA_0051_01", [] { return new TFQCA_0051_01; }, "LOTNO"},
    {"TFQCA_0052_01", [] { return new TFQCA_0052_01; }, "LOTNO"},
    {"TFQCA_0053_01", [] { return new TFQCA_0053_01; }, "LOTNO"},
    {"TFQCA_0054_01", [] { return new TFQCA_0054_01; }, "LOTNO"},
    {"TFQCA_0055_01", [] { return new TFQCA_0055_01; }, "LOTNO"},
    {"TFQCA_0058_01", [] { return new TFQCA_0058_01; }, "LOTNO"},
    {"TFQCA_0059_01", [] { return new TFQCA_0059_01; }, "LOTNO"},
    {"TFQC0_0001_01", [] { return new TFQC0_0001_01; }, "로트번호", "97", "LOTNO"},
    {"TFQC0_0014_01", [] { return new TFQC0_0014_01; }, "LOTNO"},
    {"TFQC0_0029_01", [] { return new TFQC0_0029_01; }, "LOTNO"},
    {"TFQC0_0030_01", [] { return new TFQC0_0030_01; }, "LOTNO"},
    {"TFQC0_0031_01", [] { return new TFQC0_0031_01; }, "LOTNO"},
    {"TFQC0_0032_01", [] { return new TFQC0_0032_01; }, "LOTNO"},
    {"TFQC0_0038_01", [] { return new TFQC0_0038_01; }, "LOTNO"},
    {"TFQC0_0039_01", [] { return new TFQC0_0039_01; }, "LOTNO"},
    {"TFQC0_0040_01", [] { return new TFQC0_0040_01; }, "LOTNO"},
    {"TFQC0_0048_01", [] { return new TFQC0_0048_01; }, "LOTNO"},
    {"TFQC0_0055_01", [] { return new TFQC0_0055_01; }, "LOTNO"},
    {"TFQC0_0056_01", [] { return new TFQC0_0056_01; }, "LOTNO"},
    {"TFQC0_0057_01", [] { return new TFQC0_0057_01; }, "LOTNO"},
};

// One test walks all members through the same path on the seeded database: open, type, calculate,
// save, check the table directly, reload, print. The database is shared by the members of one run,
// so each save is checked against a snapshot of the other rows in its table.
class RecordFamilyFormTest : public qctest::FormFixture
{
protected:
    // The test adds no records itself; it edits the one each form opens with, so the seed is
    // required.
    bool demoSeed() const override { return true; }
    // A single test opens forms of every family, so their procedures are registered together. A
    // family added to kMembers with procedures of its own needs its registration here too.
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerWeighingCheckProcedures();
        registerDynamicLoadCheckProcedures();
        registerProductionMixProcedures();
        registerFreshConcreteProcedures();
        registerPlantCheckProcedures();
        processLog::registerProcessLogProcedures();
        registerTestRecordProcedures();
        registerMaterialTestProcedures();
        registerSieveTrialProcedures();
        registerAcceptanceProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        // Set before any form opens, since the last step for a printing member expects prepared
        // pages.
        ReportPath = QString(QC_SOURCE_DIR) + u"/reports/"_s;
    }

    // The program id comes from the form's own definition, so recordDef() must already be usable
    // before the form is shown. The test does not delete the returned form.
    FamilyRecordForm* open(const Member& m)
    {
        FamilyRecordForm* f = m.make();
        return showForm(f, f->recordDef().programId, QString::fromUtf8(m.name), kD, kS);
    }
    // The first header field a user types as text and the record keeps.
    static const FieldLayout* typedTextField(const RecordFormDef& def)
    {
        // No layout, or one without an "a_gr" grid, gives null. Such a member has to name its
        // field in kMembers, otherwise the test stops at the assertion on the two sources.
        if (!def.layout)
            return nullptr;
        const GridLayout* header = def.layout->grid(u"a_gr"_s);
        if (!header)
            return nullptr;
        // Takes the first match in layout order, so a field inserted earlier in a layout can
        // change which one is tested. Looked-up fields, special editors and conditionally editable
        // fields are passed over because a plain "97" may not be a valid entry there.
        for (const FieldLayout& f : header->fields)
            if (f.store == FieldStore::Saved && f.typed() && !f.looksUp() && f.editor == FieldEditor::Default &&
                !f.editableWhen)
                return &f;
        return nullptr;
    }
    // Every stored record of the table but one, as text.
    QStringList othersOf(const QString& table, const QString& code)
    {
        // The table name is joined into the text because SQL cannot bind an identifier; the code
        // is bound. The fixed order lets two snapshots be compared as plain lists.
        const qcdb::RowSet rows = raw->select("SELECT * FROM " + table + " WHERE IN_CD <> ? ORDER BY IN_CD", {code});
        QStringList out;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            // Each cell carries its column name, as in LOTNO=97, so a failed comparison shows
            // which column of which record changed.
            for (const QString& c : rows.columns)
                cells << c + u'=' + rows.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

// A failed ASSERT leaves the whole test, so the members after it in the list are not run on that
// backend; a failed EXPECT lets the loop go on.
TEST_P(RecordFamilyFormTest, EveryMemberOpensTypesSavesReopensCalculatesAndPrints)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        // Cleared before opening, so the check after the save also sees messages raised while
        // opening, typing or calculating, but none from the previous member.
        MessageBox::clear();
        FamilyRecordForm* f = open(m);
        const RecordFormDef& def = f->recordDef();
        EXPECT_EQ(f->objectName(), QString::fromUtf8(m.name));
        // Test records and acceptance inspections lay their header out from their own definition.
        const auto* testForm = qobject_cast<TestRecordForm*>(f);
        // Stays null for forms that are not test records; the print step below then treats the
        // member as one that prints.
        const TestRecordDef* testDef = testForm ? &testForm->def() : nullptr;
        if (!testForm && !qobject_cast<AcceptanceForm*>(f)) {
            ASSERT_TRUE(def.layout) << "the member's definition keeps its record layout";
        }
        ASSERT_GT(f->listCount(), 0);
        // No row is picked here: the form must have opened a record by itself, and everything
        // below works on that code.
        const QString code = f->openCode();
        ASSERT_FALSE(code.isEmpty());
        // Opening alone must not count as an edit, or the later isModified checks would prove
        // nothing about typing.
        EXPECT_FALSE(f->isModified());

        const FieldLayout* field = typedTextField(def);
        ASSERT_TRUE(m.field || field);
        // The assertion above makes the dereference valid: field is read only when the row names
        // none, and then it cannot be null.
        const QString name = m.field ? QString::fromUtf8(m.field) : field->name;
        const QString value = QString::fromUtf8(m.value);
        SCOPED_TRACE(name.toStdString());
        // Taken before typing, so a write to other rows at any step up to the save shows as a
        // difference.
        const QStringList others = othersOf(def.table, code);
        QcGridModel& a = *f->a_gr->model();
        TCellColRow at;
        Grid_NamedCell(a, name, at);
        // A negative column means the header has no cell of that name, so the test stops before
        // writing to it.
        ASSERT_GE(at.Col, 0);
        a.setCurrentCell(at.Col, at.Row);
        a.setCellText(at.Col, at.Row, value);
        // The text is set on the model, so the grid's signal is emitted by hand to stand for a
        // finished user edit.
        emit f->a_gr->cellChanged(at.Col, at.Row);
        EXPECT_TRUE(f->isModified());
        // The calculation must leave the typed value alone, even when it is a decision such as
        // "불합격".
        f->Record_Calc();
        EXPECT_EQ(f->named(name), value);

        QString status;
        f->Record_Save(status);
        // The outcome comes back through the status argument; on a failure the texts of the shown
        // boxes are added to explain it.
        ASSERT_EQ(status, u"성공"_s) << MessageBox::shownTexts().join(u' ').toStdString();
        // A test record judged on the trials present says which trial it left out; nothing else is said.
        for (const QString& said : MessageBox::shownTexts())
            EXPECT_TRUE(said.startsWith(ReadingGap_LeftOutMessage(QStringList()))) << said.toStdString();
        // Drops the permitted left-out message, so the final checks can demand that reloading and
        // printing say nothing at all.
        MessageBox::clear();
        EXPECT_FALSE(f->isModified());
        // Reads the table directly, past the form, so a value that merely stayed in the grid
        // cannot pass as saved.
        const qcdb::RowSet stored = raw->select("SELECT * FROM " + def.table + " WHERE IN_CD = ?", {code});
        ASSERT_EQ(stored.size(), 1);
        // For TFQC0_0001_01 the header cell is "로트번호" but the column read is "LOTNO"; elsewhere
        // the cell name is also the column name.
        EXPECT_EQ(stored.text(0, m.column ? QString::fromUtf8(m.column) : name), value);
        EXPECT_EQ(othersOf(def.table, code), others);

        // Loading an empty code first clears the typed value from the header. Without it, the
        // comparison after the reload could succeed on text left over in the grid.
        f->Record_Load(QString());
        EXPECT_NE(f->named(name), value);
        f->Record_Load(code);
        EXPECT_EQ(f->openCode(), code);
        EXPECT_EQ(f->named(name), value);
        EXPECT_FALSE(f->isModified());

        if (testDef && !testDef->prints) {
            // A test that prints nothing shows no print button.
            EXPECT_FALSE(f->Btn_Print1->isVisibleTo(f));
            EXPECT_EQ(MessageBox::shownTexts(), QStringList());
            continue;
        }
        int previews = 0, pages = 0;
        // The preview hook is static and shared by all record forms. The replacement captures this
        // iteration's counters by reference, so the old hook must be put back before they go out
        // of scope.
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
        };
        // Printing comes after the save and reload because an unsaved edit can raise a question
        // box first, as the sludge water tests show.
        f->Btn_Print1Click(f->Btn_Print1);
        RecordForm::ShowPreview = saved;
        EXPECT_EQ(previews, 1);
        EXPECT_GT(pages, 0);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    }
}

} // namespace

// The TEST_P body runs only through this instantiation, and the whole member list is walked again
// for each backend.
QC_INSTANTIATE_DB_SUITE(RecordFamilyFormTest);

} // namespace plant_record_family_form_test
