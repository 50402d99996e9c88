// The record-form base builds its tool bar and its record list only for a form whose definition asks for them: a form
// with a list of its own gets no base list, one with a tool row of its own no base tool bar, and nothing of either is
// left hidden on the form under the names its own controls carry. The record's lifecycle (open, type, save, tab
// return) is the same in every case; a form without the base's list saves through it as one with the list does.
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/RecordForm.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace framework_record_form_parts_test {

namespace {

const char* kTable = "CREATE TABLE QM_TEST_0911 (부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, "
                     "PRODUCT_CD VARCHAR(9) NOT NULL, IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), "
                     "INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', REMARK VARCHAR(100), "
                     "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";

enum class Parts {
    ToolBarAndList, // the definition's defaults
    ToolBar,        // a list of the form's own
    None,           // a list and a tool row of the form's own
};

const RecordFormDef& definition(Parts parts)
{
    auto make = [](Parts p) {
        RecordFormDef d;
        d.programId = QStringLiteral("TST_0911_01");
        d.table = QStringLiteral("QM_TEST_0911");
        if (p != Parts::ToolBarAndList)
            d.ownListGrid = QStringLiteral("Own_gr");
        d.toolBar = p != Parts::None;
        return d;
    };
    static const RecordFormDef both = make(Parts::ToolBarAndList), bar = make(Parts::ToolBar), none = make(Parts::None);
    return parts == Parts::ToolBarAndList ? both : parts == Parts::ToolBar ? bar : none;
}

Parts s_parts = Parts::ToolBarAndList;

class PartsForm : public RecordForm
{
public:
    PartsForm() : RecordForm(definition(s_parts))
    {
        if (!recordDef().toolBar) {
            // The form's own tool row: its save button is the base's Btn_Save.
            auto* save = new QPushButton(QStringLiteral("저장"), this);
            save->setObjectName(QStringLiteral("Btn_Save"));
            bodyLayout()->addWidget(save);
            Btn_Save = save;
            connect(save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
        }
        a_gr = new QcGrid(QStringLiteral("a_gr"), this);
        bodyLayout()->addWidget(a_gr);
        if (!recordDef().ownListGrid.isEmpty())
            own = dayRecordList(recordDef().ownListGrid);
        RecordLayout l;
        GridLayout g;
        g.grid = QStringLiteral("a_gr");
        g.table = QStringLiteral("QM_TEST_0911");
        g.fields = {recordLayout::headerField(QStringLiteral("INSPT_DT"), 1, 0, QStringLiteral("일자")),
                    recordLayout::headerField(QStringLiteral("REMARK"), 3, 0, QStringLiteral("비고"))};
        int col = 5;
        for (const char* key : {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD"}) {
            FieldLayout f = recordLayout::headerField(QString::fromUtf8(key), col, 0);
            f.hidden = true;
            g.fields << f;
            col += 2;
        }
        g.colWidths = QList<int>(col, 80);
        g.rows = 1;
        l.grids = {g};
        setLayout(l);
    }
    QcGrid* a_gr = nullptr;
    QcGrid* own = nullptr;
    using RecordForm::isModified;

protected:
    void formSetup() override
    {
        // A form with its own list lays out its save definition, lists and opens its record itself.
        if (!own)
            return;
        setupSaveDefinition(recordDef().table, *SP_GR->model());
        own->model()->setCellText(0, 1, QStringLiteral("C2"));
        openCurrentRecord();
    }
};

class RecordFormPartsTest : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::RecordFamilyDef family;
        family.table = QStringLiteral("QM_TEST_0911");
        qcdb::registerRecordFamily(family);
    }
    void seed(qcdb::QcDatabase& db) override
    {
        db.createTable(kTable);
        for (auto [code, date] : {std::pair{"C1", "2024-05-01"}, {"C2", "2024-05-02"}})
            db.exec("INSERT INTO QM_TEST_0911 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, REMARK) "
                    "VALUES ('D', 'S', '1-52P', ?, ?, '')",
                    {QString(code), QString(date)});
    }
    PartsForm* open(Parts parts)
    {
        s_parts = parts;
        return openForm<PartsForm>(QStringLiteral("TST_0911_01"), QStringLiteral("부분"), QStringLiteral("D"),
                                   QStringLiteral("S"));
    }
};

TEST_P(RecordFormPartsTest, TheBaseBuildsWhatTheDefinitionAsksForAndSavesAlike)
{
    const struct
    {
        Parts parts;
        bool toolBar, list;
    } cases[] = {{Parts::ToolBarAndList, true, true}, {Parts::ToolBar, true, false}, {Parts::None, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.parts));
        PartsForm* f = open(c.parts);
        ASSERT_NE(f, nullptr);
        // What was asked for is there and shown; what was not does not exist at all.
        EXPECT_EQ(f->findChildren<QWidget*>(QStringLiteral("Shader1")).size(), c.toolBar ? 1 : 0);
        EXPECT_EQ(f->findChildren<QWidget*>(QStringLiteral("Btn_Add")).size(), c.toolBar ? 1 : 0);
        EXPECT_EQ(f->Shader1 != nullptr, c.toolBar);
        EXPECT_EQ(f->Shader1 && f->Shader1->isVisible(), c.toolBar);
        EXPECT_EQ(f->findChildren<QWidget*>(QStringLiteral("AdvToolPanel1")).size(), c.list ? 1 : 0);
        EXPECT_EQ(f->findChildren<QcGrid*>(QStringLiteral("b_gr")).size(), c.list ? 1 : 0);
        EXPECT_EQ(f->AdvToolPanelTab1 && f->AdvToolPanelTab1->isVisible(), c.list);
        EXPECT_EQ(f->b_gr != nullptr, c.list);
        // One save button, the base's member, whoever built it.
        const QList<QAbstractButton*> saves = f->findChildren<QAbstractButton*>(QStringLiteral("Btn_Save"));
        ASSERT_EQ(saves.size(), 1);
        EXPECT_EQ(saves.first(), f->Btn_Save);
        EXPECT_EQ(f->listCount(), c.list ? 2 : 0);

        // The record opens, takes an edit, is saved by the save button alone (one record written), and a tab return
        // reads it again.
        const QString code = f->openCode();
        ASSERT_FALSE(code.isEmpty());
        Grid_SetNamed(*f->a_gr->model(), "REMARK", "고침");
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->isModified());
        MessageBox::clear();
        f->Btn_Save->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        EXPECT_FALSE(f->isModified());
        EXPECT_EQ(f->openCode(), code);
        EXPECT_EQ(raw->scalar("SELECT REMARK FROM QM_TEST_0911 WHERE IN_CD = ?", {code}).toString(), "고침");
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_TEST_0911 WHERE REMARK = '고침'").toInt(), 1);
        f->MyFormCurrenDataLoad();
        EXPECT_EQ(Grid_GetNamed(*f->a_gr->model(), "REMARK"), "고침");
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        raw->exec("UPDATE QM_TEST_0911 SET REMARK = ''");
    }
}

QC_INSTANTIATE_DB_SUITE(RecordFormPartsTest);

} // namespace

} // namespace framework_record_form_parts_test
