/*
 * Drives eight acceptance forms through create, save, reload, delete, paging, caption options and
 * certificate printing against a test database. Each test calls open(), which sets the fixture's
 * def and form; the cell helpers and later queries depend on that state, so open() has to come
 * first. Expected values come from the AcceptanceDef or are written out in the test, while raw
 * queries the tables directly to check what a save or delete did. Replies to message boxes and
 * dialogs are queued in answers before the click that needs them.
 */
#include "AcceptanceFormFixture.h"
#include "acceptance/PAS_QC0_0032_01.h"
#include "acceptance/PAS_QC0_0038_01.h"
#include "acceptance/PAS_QC0_0039_01.h"
#include "acceptance/PAS_QC0_0040_01.h"
#include "acceptance/PAS_QC0_0048_01.h"
#include "acceptance/PAS_QC0_0055_01.h"
#include "acceptance/PAS_QC0_0056_01.h"
#include "acceptance/PAS_QC0_0057_01.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/ReportRender.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>

namespace acceptance_material_acceptance_form_test {

// The acceptance forms of pozzolan cement, slag powder, fly ash, silica fume, admixtures and the three waters.

namespace {

const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

struct Member
{
    // Compared by address in open(), so it has to point at the object the AcceptanceDef_ function
    // returns, not at a copy.
    const AcceptanceDef* def;
    // Prefix of the print names, which keeps one member's certificates apart from another's.
    const char* stem;
};
const Member kMembers[] = {
    {&AcceptanceDef_Pozzolan(), "pozzolan"},         {&AcceptanceDef_SlagPowder(), "slagpowder"},
    {&AcceptanceDef_FlyAshPowder(), "flyashpowder"}, {&AcceptanceDef_SilicaFume(), "silicafume"},
    {&AcceptanceDef_Admixture(), "admixture"},       {&AcceptanceDef_OtherWater(), "otherwater"},
    {&AcceptanceDef_TapWater(), "tapwater"},         {&AcceptanceDef_RecoveredWater(), "recoveredwater"}};

// The last four characters of the table name go between "QC0" and "01DEMO00000001": 3 + 4 + 14
// gives 21 characters, the same length the tests expect of a newly issued code.
QString demo(const AcceptanceDef& def)
{
    return "QC0" + def.table.right(4) + "01DEMO00000001";
}

class MaterialAcceptanceFormTest : public qctest::AcceptanceFormFixture<CementAcceptanceForm>
{
protected:
    CementAcceptanceForm* open(const AcceptanceDef& d)
    {
        // Maps a program id to a factory, so each open() builds a new form. An id that is not in
        // the map yields an empty std::function, and calling that throws std::bad_function_call; a
        // new member therefore needs an entry here as well as in kMembers.
        static const QHash<QString, std::function<CementAcceptanceForm*()>> make = {
            {"QC0_0032_01", [] { return new TFQC0_0032_01; }}, {"QC0_0038_01", [] { return new TFQC0_0038_01; }},
            {"QC0_0039_01", [] { return new TFQC0_0039_01; }}, {"QC0_0040_01", [] { return new TFQC0_0040_01; }},
            {"QC0_0048_01", [] { return new TFQC0_0048_01; }}, {"QC0_0055_01", [] { return new TFQC0_0055_01; }},
            {"QC0_0056_01", [] { return new TFQC0_0056_01; }}, {"QC0_0057_01", [] { return new TFQC0_0057_01; }}};
        def = &d;
        form = showForm(make.value(d.programId)(), d.programId, d.title, kDept, kSite);
        // Compares addresses, not contents: the form must work from the very definition the test
        // reads its expectations from. This also catches a map entry that pairs an id with another
        // member's form.
        EXPECT_EQ(&form->def(), &d);
        return form;
    }
    // Searches from row 2, below the two top rows, and returns the first match or -1. Tests that
    // write to the row assert that it is greater than 1 first.
    int itemRow(const QString& code)
    {
        for (int r = 2; r < d().rowCount(); ++r)
            if (Grid_GetCellByCol(d(), "INSPT_ITEM_CD", r) == code)
                return r;
        return -1;
    }
    // Looks the row up again on each call, so the result stays right after a reload has moved the
    // rows.
    QString item(const QString& code, const char* col) { return Grid_GetCellByCol(d(), col, itemRow(code)); }
    // Reads the cell one step before the named one, where the form shows that field's caption.
    QString caption(const char* cell) { return Grid_GetNamedOffset(a(), QString::fromUtf8(cell), -1); }
};

} // namespace

// New, save, reload and delete for a two-trial and a three-trial member; the save document holds header and items.
TEST_P(MaterialAcceptanceFormTest, NewSaveReloadDelete)
{
    // The trials must number two or three: the second is read back after the save, and the column
    // list below has three names. The means follow from them: (56.2 + 57.0) / 2 = 56.6 and (12 +
    // 13 + 14) / 3 = 13.0, shown with one decimal even for whole readings.
    struct Case
    {
        const AcceptanceDef* def;
        const char* item;
        QStringList trials;
        const char* mean;
        const char* stem;
    } cases[] = {{&AcceptanceDef_FlyAshPowder(), "11220", {"56.2", "57.0"}, "56.6", "flyashpowder_open"},
                 {&AcceptanceDef_Admixture(), "M501", {"12", "13", "14"}, "13.0", "admixture_open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def->programId.toStdString());
        open(*c.def);
        ASSERT_EQ(form->openCode(), demo(*def));
        EXPECT_EQ(Grid_GetNamed(a(), "관련규격"), def->defaultStandard);
        EXPECT_EQ(d().colCount(), def->cement.trials == 3 ? 26 : 25);
        EXPECT_EQ(item(c.item, "DECISION"), "합격");
        EXPECT_FALSE(form->isModified());
        shot(QString::fromUtf8(c.stem));

        form->Btn_AddClick();
        const QString code = form->openCode();
        ASSERT_EQ(code.size(), 21);
        ASSERT_NE(code, demo(*def));
        EXPECT_TRUE(form->a_gr->isEnabled() && form->d_gr->isEnabled()) << "the new record can be edited";
        EXPECT_EQ(Grid_GetNamed(a(), "V_DIV"), "1");
        const int row = itemRow(c.item);
        ASSERT_GT(row, 1) << "the items come from the item master";
        EXPECT_EQ(item(c.item, "TEST_VAL1"), "");
        EXPECT_FALSE(item(c.item, "INSPT_ITEM_ST").isEmpty());
        // Leaves out the two top rows. The same number is later expected of the stored rows and of
        // the records in the save document, so it relies on each remaining grid row being an item
        // that is saved.
        const int items = d().rowCount() - 2;

        const char* cols[] = {"TEST_VAL1", "TEST_VAL2", "TEST_VAL3"};
        // The test emits no cellChanged after these writes, so the judgement checked in the table
        // below cannot depend on a committed edit.
        for (int t = 0; t < c.trials.size(); ++t)
            Grid_SetCellByCol(d(), cols[t], row, c.trials[t]);
        Grid_SetNamed(a(), "LOTNO", "N-1");
        form->Memo1->setPlainText("시료 양호");
        EXPECT_TRUE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        const qcdb::RowSet s =
            raw->select("SELECT * FROM " + def->itemTable() + " WHERE IN_CD = ? AND INSPT_ITEM_CD = ?", {code, c.item});
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.text(0, "TEST_VAL2"), c.trials[1]);
        EXPECT_EQ(s.text(0, "DECISION"), "합격");
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ?", {code}).toInt(), items);
        EXPECT_EQ(raw->select("SELECT LOTNO FROM " + def->table + " WHERE IN_CD = ?", {code}).text(0, "LOTNO"), "N-1");

        // The document the save wrote: rooted QMXML, the header and one element per item row.
        QFile xml(XmlPath + def->table + ".xml");
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so no byte is rejected while lines are split
        // and compared.
        const QStringList lines = QString::fromLatin1(xml.readAll()).split("\r\n");
        ASSERT_GT(lines.size(), 3);
        EXPECT_EQ(lines[1], "<QMXML>");
        // indexOf on the list matches whole lines and gives -1 when the tag is missing, which the
        // assertions below reject; they also require the header section to come before the items.
        const int head = lines.indexOf("<" + def->table + ">");
        const int body = lines.indexOf("<" + def->itemTable() + ">");
        ASSERT_GT(head, 0);
        ASSERT_GT(body, head);
        // The line after the header's table tag opens a record. It is taken from the document and
        // counted, once between the two table tags and once per item after the second.
        const QString record = lines[head + 1];
        EXPECT_EQ(lines.mid(head, body - head).count(record), 1) << "one header record";
        EXPECT_EQ(lines.mid(body).count(record), items) << "one record per item row";
        // Going to the demo record and back makes the form load the new one again, so the
        // following checks see stored values and not the typed ones.
        selectListRow(demo(*def));
        selectListRow(code);
        ASSERT_EQ(form->openCode(), code);
        EXPECT_EQ(item(c.item, "TEST_VAL1"), c.trials[0]);
        EXPECT_EQ(item(c.item, "평균"), c.mean);
        EXPECT_EQ(Grid_GetNamed(a(), "LOTNO"), "N-1");
        EXPECT_EQ(form->Memo1->toPlainText(), "시료 양호");

        answers.boxes({MessageBox::Yes});
        form->Btn_DeleteClick();
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->table + " WHERE IN_CD = ?", {code}).toInt(), 0);
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ?", {code}).toInt(), 0);
    }
}

// The first record of an empty list can be edited: every member enables its controls on "신규등록".
TEST_P(MaterialAcceptanceFormTest, FirstRecordOfAnEmptyList)
{
    for (const AcceptanceDef* m : {&AcceptanceDef_SilicaFume(), &AcceptanceDef_Admixture()}) {
        SCOPED_TRACE(m->programId.toStdString());
        // Both tables are emptied before the form opens, so that its list starts with no record to
        // select.
        raw->exec("DELETE FROM " + m->itemTable());
        raw->exec("DELETE FROM " + m->table);
        open(*m);
        ASSERT_EQ(form->listCount(), 0);
        form->Btn_AddClick();
        EXPECT_EQ(form->listCount(), 1);
        EXPECT_TRUE(form->a_gr->isEnabled() && form->d_gr->isEnabled() && form->Memo1->isEnabled());
        EXPECT_EQ(Grid_GetNamed(a(), "관련규격"), m->defaultStandard);
    }
}

// Paging asks about unsaved edits before it replaces the record: Cancel stays, No drops them.
TEST_P(MaterialAcceptanceFormTest, PagingAsksFirst)
{
    open(AcceptanceDef_TapWater());
    const int row = itemRow("11252");
    ASSERT_GT(row, 1);
    Grid_SetCellByCol(d(), "TEST_VAL1", row, "77");
    ASSERT_TRUE(form->isModified());
    answers.boxes({MessageBox::Cancel});
    form->NEXT_LOAD->click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(item("11252", "TEST_VAL1"), "77");
    EXPECT_TRUE(form->isModified());
    // The second attempt uses the other paging button, so both buttons are seen to ask. Answering
    // No replaces the typed 77 with the stored 12.
    answers.boxes({MessageBox::No});
    form->PRE_LOAD->click();
    EXPECT_EQ(item("11252", "TEST_VAL1"), "12") << "the stored reading is shown again";
    EXPECT_FALSE(form->isModified());
}

// The two label options by their values; six forms read the pozzolan-cement names.
TEST_P(MaterialAcceptanceFormTest, LabelOptions)
{
    // The first two rows differ in their lot option only by a space after the comma, yet expect
    // different captions: the option is matched as exact text, not as a list of words.
    struct Case
    {
        const char* lot;
        const char* remark;
        const char* lotNo;
        const char* lotSize;
        const char* remarkCaption;
    } cases[] = {{"로트번호,로트크기", "비고", "로트번호", "로트크기", "비    고"},
                 {"로트번호, 로트크기", "입고일자", "시료번호", "입 고 량", "입고일자"},
                 {"", "", "시료번호", "입 고 량", "입고일자"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lot);
        // Requires exactly one changed row; if the setting were absent, the update would do
        // nothing and the captions would be tested against an old value. The forms are opened
        // after both updates so that they pick the options up.
        ASSERT_EQ(
            raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = ? WHERE CFG_CD = '0000011130'", {QString::fromUtf8(c.lot)}),
            1);
        ASSERT_EQ(raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = ? WHERE CFG_CD = '0000011131'",
                            {QString::fromUtf8(c.remark)}),
                  1);
        for (const AcceptanceDef* m : {&AcceptanceDef_Admixture(), &AcceptanceDef_RecoveredWater()}) {
            open(*m);
            EXPECT_EQ(caption("LOTNO"), QString::fromUtf8(c.lotNo));
            EXPECT_EQ(caption("LOTSIZE"), QString::fromUtf8(c.lotSize));
            EXPECT_EQ(caption("REMARK"), QString::fromUtf8(c.remarkCaption));
        }
    }
    open(AcceptanceDef_SlagPowder()); // its own options, set to the alternatives in the demo site
    EXPECT_EQ(caption("LOTNO"), "시료번호");
    EXPECT_EQ(caption("REMARK"), "입고일자");
}

// Internal, external, blank and batch certificates of the eight members.
TEST_P(MaterialAcceptanceFormTest, Certificates)
{
    answers.dialogs(QDialog::Accepted);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.stem);
        const QString stem = QString::fromUtf8(m.stem) + "_";
        open(*m.def);
        const CertificateRules& rules = def->cement.certificate;

        printName = stem + "internal";
        // The counter runs on from one member to the next, so it is reset here and then climbs
        // from 1 to 4 through the four prints.
        previews = 0;
        form->Btn_Print1->click();
        ASSERT_EQ(previews, 1);
        ASSERT_GE(shown->preparedPages().size(), 1u);
        EXPECT_EQ(memo("F_LOTNO"), Grid_GetNamed(a(), "LOTNO"));
        EXPECT_EQ(memo("F_STD"), def->defaultStandard);
        EXPECT_EQ(shown->findBand("Child2")->childName, "CementItemBand1");
        EXPECT_EQ(memo("ITEMG_LBL"), rules.colonAlways ? "자 재 명:" : "자 재 명");
        // The demo lot option reads "로트번호,로트크기" except for slag powder: the caption prints only where asked.
        const bool sample = def == &AcceptanceDef_SlagPowder();
        // Only slag powder with captionLabels set expects "시료번호"; slag powder without it, like the
        // other members, expects "로트번호".
        EXPECT_EQ(memo("PLBL_LOTNO"), sample && rules.captionLabels ? "시료번호" : "로트번호");
        // Each filled cell of the lot's header holds its text on one line: a text that wrapped in a cell one line high
        // lost the top of its first line and the bottom of its second (the admixture's kind did).
        shown->findBand("ReportTitle1")->forEach([](ReportComponent* c) {
            // The kind is tested first because the cast below is valid only for a memo; the F_
            // prefix then limits the check to the filled cells.
            if (c->kind() != ComponentKind::Memo || !c->name.startsWith("F_"))
                return;
            const auto& m = static_cast<const ReportMemo&>(*c);
            EXPECT_LE(memoTextWidth(m), m.width) << m.name.toStdString() << " " << m.text.toStdString();
        });

        printName = stem + "external";
        form->Btn_Print2->click();
        ASSERT_EQ(previews, 2);
        EXPECT_FALSE(shown->findObject("KulJea_Box")->visible);
        EXPECT_TRUE(shown->findObject("susin")->visible);

        printName = stem + "blank";
        form->BinPrintClick();
        ASSERT_EQ(previews, 3);
        EXPECT_EQ(memo("SP_MEMO"), "");
        EXPECT_TRUE(shown->findBand("CementItemBand1")) << "item names and labels print on the blank form";

        printName = stem + "batch";
        // The tick column is found by its name, so the test does not depend on column order;
        // ticking starts at row 1, below the heading.
        const int cSel = Grid_ColByName(b(), QStringLiteral("선택"));
        for (int r = 1; r < b().rowCount(); ++r)
            b().setChecked(cSel, r, true);
        form->Check_PrintClick();
        // The batch adds a single preview however many lots are ticked, and its pages are read
        // from Multi_frxReport instead of shown.
        ASSERT_EQ(previews, 4);
        EXPECT_GE(form->Multi_frxReport->preparedPages().size(), 1u);
    }
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so without this line none of the
// tests above would run.
QC_INSTANTIATE_DB_SUITE(MaterialAcceptanceFormTest);

} // namespace acceptance_material_acceptance_form_test
