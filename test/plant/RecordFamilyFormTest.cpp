// Every member of the record families on the one family form (weighing inspections, fresh-concrete tests, plant
// equipment checks), on every backend: opened on its demo site it shows its list and a record; a saved header value
// typed is compared, saved into its own record alone, read back when the record is opened again; the record is
// calculated without a message and printed.
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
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
#include "testrecords/fresh/FreshConcreteForm.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "widgets/QcGrid.h"

#include <QToolButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;

struct Member
{
    const char* name;
    std::function<FamilyRecordForm*()> make;
    // The saved header field typed and its value; no field: the header's first text field, typed "97".
    const char* field = nullptr;
    const char* value = "97";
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
};

class RecordFamilyFormTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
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
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + u"/reports/"_s;
    }

    FamilyRecordForm* open(const Member& m)
    {
        FamilyRecordForm* f = m.make();
        return showForm(f, f->recordDef().programId, QString::fromUtf8(m.name), kD, kS);
    }
    // The first header field a user types as text and the record keeps.
    static const FieldLayout* typedTextField(const RecordFormDef& def)
    {
        if (!def.layout)
            return nullptr;
        const GridLayout* header = def.layout->grid(u"a_gr"_s);
        if (!header)
            return nullptr;
        for (const FieldLayout& f : header->fields)
            if (f.store == FieldStore::Saved && f.typed() && !f.looksUp() && f.editor == FieldEditor::Default &&
                !f.editableWhen)
                return &f;
        return nullptr;
    }
    // Every stored record of the table but one, as text.
    QStringList othersOf(const QString& table, const QString& code)
    {
        const qcdb::RowSet rows = raw->select("SELECT * FROM " + table + " WHERE IN_CD <> ? ORDER BY IN_CD", {code});
        QStringList out;
        for (int r = 0; r < rows.size(); ++r) {
            QStringList cells;
            for (const QString& c : rows.columns)
                cells << c + u'=' + rows.text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_P(RecordFamilyFormTest, EveryMemberOpensTypesSavesReopensCalculatesAndPrints)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        MessageBox::clear();
        FamilyRecordForm* f = open(m);
        const RecordFormDef& def = f->recordDef();
        EXPECT_EQ(f->objectName(), QString::fromUtf8(m.name));
        ASSERT_TRUE(def.layout) << "the member's definition keeps its record layout";
        ASSERT_GT(f->listCount(), 0);
        const QString code = f->openCode();
        ASSERT_FALSE(code.isEmpty());
        EXPECT_FALSE(f->isModified());

        const FieldLayout* field = typedTextField(def);
        ASSERT_TRUE(m.field || field);
        const QString name = m.field ? QString::fromUtf8(m.field) : field->name;
        const QString value = QString::fromUtf8(m.value);
        SCOPED_TRACE(name.toStdString());
        const QStringList others = othersOf(def.table, code);
        QcGridModel& a = *f->a_gr->model();
        TCellColRow at;
        Grid_NamedCell(a, name, at);
        ASSERT_GE(at.Col, 0);
        a.setCurrentCell(at.Col, at.Row);
        a.setCellText(at.Col, at.Row, value);
        emit f->a_gr->cellChanged(at.Col, at.Row);
        EXPECT_TRUE(f->isModified());
        f->Record_Calc();
        EXPECT_EQ(f->named(name), value);

        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s) << MessageBox::shownTexts().join(u' ').toStdString();
        EXPECT_FALSE(f->isModified());
        const qcdb::RowSet stored = raw->select("SELECT * FROM " + def.table + " WHERE IN_CD = ?", {code});
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.text(0, name), value);
        EXPECT_EQ(othersOf(def.table, code), others);

        f->Record_Load(QString());
        EXPECT_NE(f->named(name), value);
        f->Record_Load(code);
        EXPECT_EQ(f->openCode(), code);
        EXPECT_EQ(f->named(name), value);
        EXPECT_FALSE(f->isModified());

        int previews = 0, pages = 0;
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
        };
        f->Btn_Print1Click(f->Btn_Print1);
        RecordForm::ShowPreview = saved;
        EXPECT_EQ(previews, 1);
        EXPECT_GT(pages, 0);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(RecordFamilyFormTest);
