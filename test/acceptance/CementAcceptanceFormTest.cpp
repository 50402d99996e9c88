#include "AcceptanceFormFixture.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/PAS_QC0_0030_01.h"
#include "acceptance/PAS_QC0_0031_01.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace acceptance_cement_acceptance_form_test {

namespace {

const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

// The three members on the demo site, each with a lot of 2008 and one of 2009 (listed first).
struct Member
{
    const AcceptanceDef* def;
    const char* stem;
};
const Member kMembers[] = {
    {&AcceptanceDef_Portland(), "portland"}, {&AcceptanceDef_Slag(), "slag"}, {&AcceptanceDef_FlyAsh(), "flyash"}};

QString demo(const AcceptanceDef& def, int n)
{
    return QStringLiteral("QC0%1%2DEMO%3").arg(def.table.right(4), "01").arg(n, 8, 10, QChar('0'));
}

class CementAcceptanceFormTest : public qctest::AcceptanceFormFixture<CementAcceptanceForm>
{
protected:
    CementAcceptanceForm* open(const AcceptanceDef& d)
    {
        def = &d;
        if (d.programId == u"QC0_0029_01")
            form = openForm<TFQC0_0029_01>(d.programId, d.title, kDept, kSite);
        else if (d.programId == u"QC0_0030_01")
            form = openForm<TFQC0_0030_01>(d.programId, d.title, kDept, kSite);
        else
            form = openForm<TFQC0_0031_01>(d.programId, d.title, kDept, kSite);
        return form;
    }
    int itemRow(const QString& code)
    {
        for (int r = 2; r < d().rowCount(); ++r)
            if (Grid_GetCellByCol(d(), "INSPT_ITEM_CD", r) == code)
                return r;
        return -1;
    }
    QString item(const QString& code, const char* col) { return Grid_GetCellByCol(d(), col, itemRow(code)); }
    // A trial committed as the grid reports a validated edit.
    void typeTrial(const QString& code, const char* col, const QString& v)
    {
        const int row = itemRow(code);
        ASSERT_GT(row, 1) << code.toStdString();
        Grid_SetCellByCol(d(), col, row, v);
        emit form->d_gr->cellChanged(Grid_ColByName(d(), col), row);
    }
    void typeHeader(const QString& name, const QString& v)
    {
        TCellColRow rec;
        Grid_NamedCell(a(), name, rec);
        a().setCellText(rec.Col, rec.Row, v);
        emit form->a_gr->cellChanged(rec.Col, rec.Row);
    }
    qcdb::RowSet storedItem(const QString& code, const QString& itemCode)
    {
        return raw->select("SELECT * FROM " + def->itemTable() + " WHERE IN_CD = ? AND INSPT_ITEM_CD = ?",
                           {code, itemCode});
    }
};

} // namespace

// Open, type, save without leaving the cell, reload: header and item rows through both tables, for each member.
TEST_P(CementAcceptanceFormTest, RoundTripThroughBothTables)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.stem);
        open(*m.def);
        const QString code = demo(*def, 2);
        ASSERT_EQ(form->openCode(), code) << "the 2009 lot is listed first";
        EXPECT_EQ(form->listCount(), 2);
        EXPECT_EQ(Grid_GetNamed(a(), "관련규격"), def->defaultStandard);
        EXPECT_FALSE(form->isModified());
        EXPECT_EQ(item("172", "DECISION"), "합격");
        shot(QString::fromUtf8(m.stem) + "_open");

        // A trial written into its cell and saved at once (the cell never left): saved with its own judgement.
        const int row = itemRow("172");
        Grid_SetCellByCol(d(), "TEST_VAL3", row, "10.0");
        Grid_SetNamed(a(), "DECISION", "불합격");
        Grid_SetNamed(a(), "LOTNO", "LOT-7");
        form->Memo1->setPlainText("포대 파손 없음");
        EXPECT_TRUE(form->isModified());
        form->Btn_SaveClick();
        EXPECT_FALSE(form->isModified());
        const qcdb::RowSet s = storedItem(code, "172");
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.text(0, "TEST_VAL3"), "10.0");
        EXPECT_EQ(s.text(0, "DECISION"), "불합격") << "the mean of the typed trials falls below the standard";
        const qcdb::RowSet h = raw->select("SELECT * FROM " + def->table + " WHERE IN_CD = ?", {code});
        EXPECT_EQ(h.text(0, "DECISION"), "불합격");
        EXPECT_EQ(h.text(0, "LOTNO"), "LOT-7");
        EXPECT_EQ(h.text(0, "SPMEMO"), "포대 파손 없음");
        EXPECT_EQ(
            raw->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ? AND INSPT_ITEM_CD = ''", {code})
                .toInt(),
            0)
            << "a caption row is not stored";

        // Opened again from the list, the record shows what was saved.
        selectListRow(demo(*def, 1));
        selectListRow(code);
        EXPECT_EQ(form->openCode(), code);
        EXPECT_EQ(item("172", "TEST_VAL3"), "10.0");
        EXPECT_EQ(item("172", "DECISION"), "불합격");
        EXPECT_EQ(Grid_GetNamed(a(), "DECISION"), "불합격");
        EXPECT_EQ(form->Memo1->toPlainText(), "포대 파손 없음");

        // A record without its calculation version is refused.
        Grid_SetNamed(a(), "V_DIV", "");
        MessageBox::clear();
        form->Btn_SaveClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"산술버전오류"});

        // Deleted: the header and its item rows go together.
        answers.boxes({MessageBox::Yes});
        form->Btn_DeleteClick();
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->table + " WHERE IN_CD = ?", {code}).toInt(), 0);
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM " + def->itemTable() + " WHERE IN_CD = ?", {code}).toInt(), 0);
        EXPECT_EQ(form->listCount(), 1);
    }
}

// The fly-ash member recomputes a row when the cursor leaves one of its trials; the others when a trial is committed.
TEST_P(CementAcceptanceFormTest, FlyAshRecomputesOnLeavingTheCell)
{
    open(AcceptanceDef_FlyAsh());
    const int row = itemRow("172");
    const int t1 = Grid_ColByName(d(), "TEST_VAL1"), t2 = Grid_ColByName(d(), "TEST_VAL2");
    d().setCurrentCell(t1, row);
    Grid_SetCellByCol(d(), "TEST_VAL1", row, "20.0");
    EXPECT_EQ(item("172", "평균"), "41.3");
    d().setCurrentCell(t2, row);
    EXPECT_EQ(item("172", "평균"), "34.1");
    EXPECT_EQ(item("172", "DECISION"), "합격");
}

// A new lot takes its source's date (today when that predates 2009) and none of its readings.
TEST_P(CementAcceptanceFormTest, NewLotTakesNoReadings)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.stem);
        open(*m.def);
        for (int n : {2, 1}) {
            selectListRow(demo(*def, n));
            form->Btn_AddClick();
            const QString fresh = form->openCode();
            ASSERT_EQ(fresh.size(), 21);
            const QString date = Grid_GetNamed(a(), "INSPT_DT");
            const QString today = QDate::currentDate().toString("yyyy-MM-dd");
            if (def->cement.dateFromSource)
                EXPECT_EQ(date, n == 2 ? raw->select("SELECT INSPT_DT FROM " + def->table + " WHERE IN_CD = ?",
                                                     {demo(*def, 2)})
                                             .text(0, "INSPT_DT")
                                       : today);
            else
                EXPECT_EQ(date, today);
            EXPECT_EQ(Grid_GetNamed(a(), "ITEM_CD"),
                      raw->select("SELECT ITEM_CD FROM " + def->table + " WHERE IN_CD = ?", {demo(*def, n)})
                          .text(0, "ITEM_CD"));
            EXPECT_GT(d().rowCount(), 3);
            for (int r = 2; r < d().rowCount(); ++r)
                for (const char* t : {"TEST_VAL1", "TEST_VAL2", "TEST_VAL3", "DECISION"})
                    if (Grid_GetCellByCol(d(), "INSPT_DIV", r) != "T") {
                        EXPECT_EQ(Grid_GetCellByCol(d(), t, r), "") << t << " row " << r;
                    }
        }
    }
}

// The Portland lot of 2008: built-in standards at load, the date rule, and the reload that keeps typed entries.
TEST_P(CementAcceptanceFormTest, PortlandDateRuleAndReloadKeepTypedEntries)
{
    open(AcceptanceDef_Portland());
    selectListRow(demo(*def, 1));
    ASSERT_EQ(form->openCode(), demo(*def, 1));
    EXPECT_EQ(item("166", "INSPT_ITEM_ST"), "12.7 이상") << "kind 469 before 2009";
    EXPECT_EQ(item("166", "평균"), "26.8") << "265, 270 and 268 count in tenths";
    EXPECT_EQ(item("158", "평균"), "04:35");
    EXPECT_EQ(item("803", "INSPT_ITEM_ST"), "");

    // Moving the 2008 lot into 2009 reloads the rows for the 803 item; the typed trial stays.
    typeTrial("123", "TEST_VAL3", "3.1");
    typeHeader("INSPT_DT", "2009-03-01");
    EXPECT_EQ(item("123", "TEST_VAL3"), "3.1") << "typed entries survive the reload";
    EXPECT_EQ(item("123", "평균"), "2.9");
    EXPECT_TRUE(form->isModified());

    // A committed trial recomputes its row at once.
    typeTrial("172", "TEST_VAL1", "200");
    EXPECT_EQ(item("172", "평균"), "34.6");

    // The 2009 lot moved back into 2008 takes the built-in standards, "-" and typed ones included.
    answers.boxes({MessageBox::No});
    selectListRow(demo(*def, 2));
    ASSERT_EQ(form->openCode(), demo(*def, 2));
    EXPECT_EQ(item("172", "INSPT_ITEM_ST"), "42.5 이상");
    typeHeader("INSPT_DT", "2008-05-01");
    EXPECT_EQ(item("172", "INSPT_ITEM_ST"), "28.4 이상");
    EXPECT_EQ(item("1010", "INSPT_ITEM_ST"), "");
    EXPECT_EQ(Grid_GetCellByCol(d(), "INSPT_ITEM_ST", itemRow("1010") - 1), "종  류");
    shot("portland_2008");
}

// The slag member reloads on any other header cell while its 803 row has no standard, keeping typed trials.
TEST_P(CementAcceptanceFormTest, SlagReloadOnHeaderEdit)
{
    open(AcceptanceDef_Slag());
    ASSERT_EQ(form->openCode(), demo(*def, 2));
    ASSERT_EQ(item("803", "INSPT_ITEM_ST"), "");
    typeTrial("166", "TEST_VAL1", "16.0");
    typeHeader("LOTNO", "S-NEW");
    EXPECT_EQ(item("166", "TEST_VAL1"), "16.0");
    EXPECT_EQ(item("166", "평균"), "15.5");
}

// Internal, external, blank and batch certificates of the three members.
TEST_P(CementAcceptanceFormTest, Certificates)
{
    answers.dialogs(QDialog::Accepted);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.stem);
        const QString stem = QString::fromUtf8(m.stem) + "_";
        open(*m.def);

        printName = stem + "internal";
        previews = 0;
        form->Btn_Print1->click();
        ASSERT_EQ(previews, 1);
        ASSERT_EQ(shown->preparedPages().size(), 1u);
        EXPECT_EQ(memo("F_LOTNO"), Grid_GetNamed(a(), "LOTNO"));
        EXPECT_TRUE(shown->findBand("CementItemBand1"));
        EXPECT_EQ(shown->findBand("Child2")->childName, "CementItemBand1");
        EXPECT_EQ(memo("ITEMG_LBL"), def->cement.certificate.colonAlways ? "자 재 명:" : "자 재 명");

        printName = stem + "external";
        form->Btn_Print2->click();
        ASSERT_EQ(previews, 2);
        EXPECT_FALSE(shown->findObject("KulJea_Box")->visible);
        EXPECT_TRUE(shown->findObject("susin")->visible);

        printName = stem + "blank";
        form->BinPrintClick();
        ASSERT_EQ(previews, 3);
        EXPECT_EQ(memo("F_LOTNO"), "");
        EXPECT_EQ(memo("SP_MEMO"), "");

        printName = stem + "batch";
        const int cSel = Grid_ColByName(b(), QStringLiteral("선택"));
        for (int r = 1; r < b().rowCount(); ++r)
            b().setChecked(cSel, r, true);
        form->Check_PrintClick();
        ASSERT_EQ(previews, 4);
        EXPECT_EQ(form->Multi_frxReport->preparedPages().size(), 2u) << "one page per ticked lot";
    }
}

QC_INSTANTIATE_DB_SUITE(CementAcceptanceFormTest);

} // namespace acceptance_cement_acceptance_form_test
