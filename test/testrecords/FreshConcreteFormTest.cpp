// The four fresh-concrete tests on every backend: the frame's cases over the members (empty list, new record, the
// arithmetic version, a refused delete, the questions, the test selection), the design link, the guard on cells that
// hold no number, a failing save that keeps what was typed, the prints and a picture of each form.
#include "testrecords/fresh/FreshConcreteForm.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ReadingCheck.h"
#include "framework/records/RecordForm.h"
#include "lookups/TFB_POP.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "widgets/QcGrid.h"

#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace testrecords_fresh_concrete_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;
const QString kDemo[] = {u"QCB000101202603120001"_s, u"QCB000201202603120001"_s, u"QCB000301202603120001"_s,
                         u"QCB000401202603120001"_s};

class FreshConcreteFormTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerFreshConcreteProcedures();
    }

    FreshConcreteForm* open(int member, const QString& site = kS)
    {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        return showForm(new FreshConcreteForm(d), d.programId, d.title, kD, site);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString header(FreshConcreteForm* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    static void typeHeader(FreshConcreteForm* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        m(f->a_gr).setCellText(rec.Col, rec.Row, value);
        emit f->a_gr->cellChanged(rec.Col, rec.Row);
    }
    static QString at(FreshConcreteForm* f, const QString& grid, const QString& row, const QString& col)
    {
        QcGridModel& g = m(f->grid(grid));
        return Grid_GetCellByRow(g, Grid_ColByName(g, col), row);
    }
    static void type(FreshConcreteForm* f, const QString& grid, const QString& row, const QString& col,
                     const QString& value)
    {
        QcGrid* g = f->grid(grid);
        const int c = Grid_ColByName(m(g), col), r = Grid_RowByName(m(g), row);
        ASSERT_GE(c, 0) << col.toStdString();
        ASSERT_GE(r, 0) << row.toStdString();
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    qcdb::RowSet stored(const QString& table, const QString& code)
    {
        return raw->select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
    }
};

// The frame over the four members: a site without records waits for a new one; a new record starts undecided with
// version "1"; a record without a version is refused; a refused delete stops and says so; the unsaved-changes
// question guards a new record.
TEST_P(FreshConcreteFormTest, FrameCasesOverTheMembers)
{
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());

        FreshConcreteForm* empty = open(member, u"00009"_s);
        EXPECT_EQ(empty->listCount(), 0);
        EXPECT_FALSE(empty->a_gr->isEnabled());
        for (const freshConcrete::GridShape& g : d.grids)
            EXPECT_FALSE(empty->grid(g.grid)->isEnabled()) << g.grid.toStdString();

        FreshConcreteForm* f = open(member);
        ASSERT_EQ(f->listCount(), 1);
        ASSERT_EQ(f->openCode(), kDemo[member]);
        EXPECT_EQ(header(f, u"DECISION"_s), u"합격"_s);
        f->Btn_AddClick();
        const QString code = f->openCode();
        ASSERT_NE(code, kDemo[member]);
        EXPECT_EQ(f->listCount(), 2);
        // The lot on display was passed; the new one is not judged yet.
        EXPECT_EQ(header(f, u"DECISION"_s), QString());
        EXPECT_TRUE(stored(d.table, code).isEmpty()); // stored by its first save
        f->Btn_SaveClick();
        EXPECT_EQ(stored(d.table, code).text(0, "V_DIV"), u"1"_s);
        EXPECT_TRUE(f->a_gr->isEnabled());

        // Without a version nothing is written and the record stays edited.
        typeHeader(f, u"LOTNO"_s, u"L-77"_s);
        Grid_SetNamed(m(f->a_gr), u"V_DIV"_s, QString());
        MessageBox::clear();
        QString status;
        f->Record_Save(status);
        EXPECT_NE(status, u"성공"_s);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"산술버전오류"_s});
        EXPECT_EQ(stored(d.table, code).text(0, "LOTNO"), QString());
        Grid_SetNamed(m(f->a_gr), u"V_DIV"_s, u"1"_s);
        f->Record_Save(status);
        EXPECT_EQ(status, u"성공"_s);
        EXPECT_EQ(stored(d.table, code).text(0, "LOTNO"), u"L-77"_s);
        EXPECT_FALSE(f->isModified());

        // An edit, then a new record: Cancel stays on the edited record.
        typeHeader(f, u"LOTNO"_s, u"L-78"_s);
        EXPECT_TRUE(f->isModified());
        answers.boxes({MessageBox::Cancel});
        f->Btn_AddClick();
        EXPECT_EQ(f->openCode(), code);
        EXPECT_EQ(header(f, u"LOTNO"_s), u"L-78"_s);
        // No drops the edit.
        answers.boxes({MessageBox::No});
        f->Btn_AddClick();
        EXPECT_NE(f->openCode(), code);
        EXPECT_EQ(stored(d.table, code).text(0, "LOTNO"), u"L-77"_s);

        // A delete the procedure refuses says so and keeps the record.
        f->Btn_SaveClick();
        const QString current = f->openCode();
        qcdb::ProcRegistry::add(d.table + "_DEL_SP", [](qcdb::ProcContext&) { return 7; });
        answers.boxes({MessageBox::Yes});
        MessageBox::clear();
        f->Btn_DeleteClick();
        EXPECT_FALSE(MessageBox::shownTexts().isEmpty());
        EXPECT_EQ(stored(d.table, current).size(), 1);
        registerFreshConcreteProcedures();
    }
}

// Every stored cell of each member's demo record comes back into the form and is saved again as it was.
TEST_P(FreshConcreteFormTest, DemoRecordsShowAndSaveEveryStoredCell)
{
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());
        const qcdb::RowSet before = stored(d.table, kDemo[member]);
        ASSERT_EQ(before.size(), 1);
        MessageBox::clear();
        FreshConcreteForm* f = open(member);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        ASSERT_EQ(f->openCode(), kDemo[member]);
        EXPECT_FALSE(f->isModified());
        // A change and its undoing leave the record as stored: every stored cell went through the form.
        typeHeader(f, u"COLT"_s, u"x"_s);
        typeHeader(f, u"COLT"_s, before.text(0, "COLT"));
        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s);
        const qcdb::RowSet after = stored(d.table, kDemo[member]);
        for (const QString& c : freshConcrete::storedColumns(d.table))
            EXPECT_EQ(after.text(0, c), before.text(0, c)) << c.toStdString();
    }
}

// The demo records as calculated when opened, and the design link of each member.
TEST_P(FreshConcreteFormTest, OpenedRecordsAreCalculatedAndTheDesignCodeFillsTheMix)
{
    FreshConcreteForm* cl = open(0);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"W"_s, u"1회"_s), u"175"_s); // W1 175 of design 2026-01 code 1
    EXPECT_EQ(at(cl, u"c_gr"_s, u"C"_s, u"1회"_s), u"354.5"_s);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"M"_s, u"1회"_s), u"0.061"_s);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"M"_s, u"비고"_s), u"합격"_s);
    EXPECT_EQ(at(cl, u"e_gr"_s, u"판정"_s, u"2회"_s), u"합격"_s);
    EXPECT_EQ(header(cl, u"BEAHAPBI"_s), u"25-24-150"_s);
    typeHeader(cl, u"SERKE_CD"_s, u"2"_s);
    EXPECT_EQ(header(cl, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"W"_s, u"2회"_s), u"176"_s);
    typeHeader(cl, u"SERKE_CD"_s, u"9"_s);
    EXPECT_EQ(header(cl, u"BEAHAPBI"_s), QString());
    EXPECT_EQ(at(cl, u"c_gr"_s, u"W"_s, u"1회"_s), u"0"_s);
    // A code without a design gives no unit water: no chloride content and no verdict, rather than 0.000 passed.
    EXPECT_EQ(at(cl, u"c_gr"_s, u"M"_s, u"1회"_s), QString());
    EXPECT_EQ(at(cl, u"c_gr"_s, u"M"_s, u"비고"_s), QString());

    FreshConcreteForm* vol = open(1);
    EXPECT_EQ(at(vol, u"c_gr"_s, u"M"_s, u"1회"_s), u"1.04"_s);
    EXPECT_EQ(at(vol, u"c_gr"_s, u"ERROR3"_s, u"1회"_s), u"3.72"_s);
    typeHeader(vol, u"SERKE_CD"_s, u"2"_s);
    // 371 + 176 + 827 + 921 + 2.23 (admixtures counted at the demo site)
    EXPECT_EQ(at(vol, u"c_gr"_s, u"BF2"_s, u"2회"_s), u"2297.23"_s);

    FreshConcreteForm* bl = open(2);
    EXPECT_EQ(at(bl, u"c_gr"_s, u"BQB"_s, u"평균"_s), u"140.00"_s);
    EXPECT_EQ(at(bl, u"c_gr"_s, u"BR"_s, u"평균"_s), u"5.08"_s);

    FreshConcreteForm* wo = open(3);
    EXPECT_EQ(at(wo, u"d_gr"_s, u"시방배합"_s, u"시멘트"_s), u"343"_s);
    EXPECT_EQ(at(wo, u"d_gr"_s, u"시방배합"_s, u"공기량"_s), u"4.5"_s);
    EXPECT_EQ(at(wo, u"d_gr"_s, u"씻기분석값"_s, u"공기량"_s), u"4.6"_s);
    EXPECT_EQ(at(wo, u"c_gr"_s, u"U_MB"_s, u"시험값"_s), u"2300"_s);
    EXPECT_FALSE(at(wo, u"d_gr"_s, u"오차"_s, u"시멘트"_s).isEmpty());
    typeHeader(wo, u"SERKE_CD"_s, QString());
    EXPECT_EQ(at(wo, u"d_gr"_s, u"시방배합"_s, u"시멘트"_s), QString());
    EXPECT_EQ(at(wo, u"d_gr"_s, u"시방배합"_s, u"공기량"_s), u"4.5"_s);
    EXPECT_EQ(header(wo, u"CON_GB"_s), QString());
}

// The design cells' lists: the design code's list holds the codes of the record's design number only; a code picked
// fills the mix (the chloride test: the unit water into both trials); the design number picked again keeps the code;
// a list given up changes nothing.
TEST_P(FreshConcreteFormTest, DesignListsFollowTheDesignNumberAndFillTheMix)
{
    FreshConcreteForm* cl = open(0);
    auto lookUp = [cl](const QString& tag) {
        TCellColRow rec;
        Grid_NamedCell(m(cl->a_gr), tag, rec);
        m(cl->a_gr).setCurrentCell(rec.Col, rec.Row);
        emit cl->a_gr->ellipsisClicked(rec.Col, rec.Row);
    };
    QStringList offered;
    auto pickCode = [&offered](const QString& code) {
        return [&offered, code](QDialog* d) {
            offered.clear();
            if (auto* pop = qobject_cast<TFB_POP*>(d)) {
                QcGridModel& g = *pop->pop_gr->model();
                for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                    offered << Grid_GetCellByCol(g, u"SERKE_CD"_s, r);
            }
            return qctest::popRowChosen(u"SERKE_CD"_s, code)(d);
        };
    };
    ASSERT_EQ(header(cl, u"SERKE_NO"_s), u"2026-01"_s);
    answers.dialogs(pickCode(u"2"_s));
    lookUp(u"SERKE_CD"_s);
    EXPECT_TRUE(offered.contains(u"1"_s) && offered.contains(u"2"_s)) << offered.join(u' ').toStdString();
    EXPECT_EQ(header(cl, u"SERKE_CD"_s), u"2"_s);
    EXPECT_EQ(header(cl, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"W"_s, u"1회"_s), u"176"_s);
    EXPECT_EQ(at(cl, u"c_gr"_s, u"W"_s, u"2회"_s), u"176"_s);
    EXPECT_TRUE(cl->isModified());

    answers.dialogs(qctest::popRowChosen(u"SERKE_NO"_s, u"2026-01"_s));
    lookUp(u"SERKE_NO"_s);
    EXPECT_EQ(header(cl, u"SERKE_CD"_s), u"2"_s);
    EXPECT_EQ(header(cl, u"BEAHAPBI"_s), u"25-27-150"_s);

    answers.dialogs(QDialog::Rejected);
    lookUp(u"SERKE_CD"_s);
    EXPECT_EQ(header(cl, u"SERKE_CD"_s), u"2"_s);

    // A number without designs offers no code.
    typeHeader(cl, u"SERKE_NO"_s, u"1999-99"_s);
    answers.dialogs(pickCode(u"1"_s));
    lookUp(u"SERKE_CD"_s);
    offered.removeAll(QString()); // an empty list keeps one blank row
    EXPECT_EQ(offered, QStringList());
    EXPECT_EQ(header(cl, u"SERKE_CD"_s), u"2"_s);
}

// The header shows its values whole: the concrete kind ("보통콘크리트" of the demo designs) and the design number fit
// their cells in every member (the volume test's stand over its two narrow columns).
TEST_P(FreshConcreteFormTest, HeaderValuesShowWhole)
{
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());
        FreshConcreteForm* f = open(member);
        QcGridModel& a = m(f->a_gr);
        const QFontMetrics fm(f->a_gr->font());
        for (const QString& tag : {u"CON_GB"_s, u"SERKE_NO"_s}) {
            TCellColRow rec;
            Grid_NamedCell(a, tag, rec);
            if (rec.Col < 0)
                continue;
            const QString text = tag == u"CON_GB"_s ? u"보통콘크리트"_s : header(f, tag);
            const QRect block = a.mergedRect(rec.Col, rec.Row);
            int width = 0;
            for (int c = block.left(); c <= block.right(); ++c)
                width += a.colWidth(c);
            EXPECT_GE(width, fm.horizontalAdvance(text) + 4) << tag.toStdString();
        }
    }
}

// A cell the calculation reads that holds no number is named once; nothing is computed or judged until it is mended.
TEST_P(FreshConcreteFormTest, CellWithoutANumberStopsTheCalculation)
{
    FreshConcreteForm* f = open(0);
    MessageBox::clear();
    typeHeader(f, u"INSPT_ST"_s, u"0.3이하"_s);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains(u"품질기준"_s)) << MessageBox::shownTexts()[0].toStdString();
    EXPECT_EQ(at(f, u"c_gr"_s, u"M"_s, u"평균"_s), QString());
    EXPECT_EQ(at(f, u"e_gr"_s, u"판정"_s, u"1회"_s), QString());
    type(f, u"c_gr"_s, u"V"_s, u"2회"_s, u"50"_s);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1); // named once
    typeHeader(f, u"INSPT_ST"_s, u"0.3"_s);
    EXPECT_EQ(at(f, u"c_gr"_s, u"M"_s, u"평균"_s), u"0.06"_s);
}

// A reading typed with letters is refused where it is typed and the cell keeps its value; one that reached the cell by
// other means is refused by the save with the same message, and nothing of the record is written. The neighbouring
// demo records of the other tests stay as stored.
TEST_P(FreshConcreteFormTest, ANonNumberReadingIsNeverKeptNorSaved)
{
    QHash<QString, qcdb::RowSet> others;
    for (int member = 1; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        others.insert(d.table, stored(d.table, kDemo[member]));
    }
    FreshConcreteForm* f = open(0);
    const QString v1 = at(f, u"c_gr"_s, u"V"_s, u"1회"_s);
    const QString m1 = at(f, u"c_gr"_s, u"M"_s, u"1회"_s);
    ASSERT_FALSE(v1.isEmpty());
    QcGrid* c = f->grid(u"c_gr"_s);
    const int col = Grid_ColByName(m(c), u"1회"_s), row = Grid_RowByName(m(c), u"V"_s);
    for (const QString& typed : {u"5x0"_s, u"1a5"_s, u"2,400"_s}) {
        SCOPED_TRACE(typed.toStdString());
        MessageBox::clear();
        m(c).setCurrentCell(col, row);
        c->showEditor(&typed);
        ASSERT_TRUE(c->isEditing());
        EXPECT_FALSE(c->commitEdit());
        EXPECT_FALSE(c->isEditing());
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"숫자가 아닌 시험값이 있습니다: 시료량 (V) 1회"_s});
        EXPECT_EQ(at(f, u"c_gr"_s, u"V"_s, u"1회"_s), v1);
        EXPECT_EQ(at(f, u"c_gr"_s, u"M"_s, u"1회"_s), m1); // the result still stands on the kept reading
    }

    // Written past the editor (as an older record or a paste may hold it): the save names it and writes nothing.
    typeHeader(f, u"LOTNO"_s, u"L-90"_s);
    m(c).setCellText(col, row, u"5x0"_s);
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_NE(status, u"성공"_s);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"숫자가 아닌 시험값이 있습니다: 시료량 (V) 1회"_s});
    const qcdb::RowSet kept = stored(u"QM_QCB_0001"_s, kDemo[0]);
    EXPECT_EQ(kept.text(0, "V1"), v1);
    EXPECT_NE(kept.text(0, "LOTNO"), u"L-90"_s);
    EXPECT_TRUE(f->isModified());

    m(c).setCellText(col, row, u" 50 "_s); // blanks around a number do not stop a save
    f->Record_Save(status);
    EXPECT_EQ(status, u"성공"_s);
    EXPECT_EQ(stored(u"QM_QCB_0001"_s, kDemo[0]).text(0, "LOTNO"), u"L-90"_s);
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        const qcdb::RowSet now = stored(it.key(), it.value().text(0, "IN_CD"));
        for (const QString& col : freshConcrete::storedColumns(it.key()))
            EXPECT_EQ(now.text(0, col), it.value().text(0, col)) << it.key().toStdString() << " " << col.toStdString();
    }
}

// A lot is not stored as passed while a reading of a ticked test's first trial is empty: the save names the reading.
// Undecided or failed, the record saves as it is.
TEST_P(FreshConcreteFormTest, APassNeedsItsReadings)
{
    FreshConcreteForm* f = open(0);
    ASSERT_EQ(header(f, u"DECISION"_s), u"합격"_s);
    const QString v1 = stored(u"QM_QCB_0001"_s, kDemo[0]).text(0, "V1");
    type(f, u"c_gr"_s, u"V"_s, u"1회"_s, QString());
    const struct
    {
        QString decision;
        bool saves;
    } cases[] = {{u"합격"_s, false}, {u"불합격"_s, true}, {QString(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decision.toStdString());
        typeHeader(f, u"DECISION"_s, c.decision);
        MessageBox::clear();
        QString status;
        f->Record_Save(status);
        EXPECT_EQ(status == u"성공"_s, c.saves);
        const qcdb::RowSet now = stored(u"QM_QCB_0001"_s, kDemo[0]);
        if (c.saves) {
            EXPECT_EQ(now.text(0, "V1"), QString());
            EXPECT_EQ(now.text(0, "DECISION"), c.decision);
        } else {
            EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"판정에 필요한 시험값이 없습니다: 시료량 (V) 1회"_s});
            EXPECT_EQ(now.text(0, "V1"), v1);
            EXPECT_EQ(now.text(0, "DECISION"), u"합격"_s);
        }
    }
}

// A chloride lot without the unit water of a mix design has no chloride content: no M, no average and no verdict
// are shown, a pass is not stored on it and the save names the water; with the water back the content returns.
TEST_P(FreshConcreteFormTest, ChlorideWithoutUnitWaterHasNoContentNorPass)
{
    FreshConcreteForm* f = open(0);
    ASSERT_FALSE(at(f, u"c_gr"_s, u"M"_s, u"평균"_s).isEmpty());
    const QString w = at(f, u"c_gr"_s, u"W"_s, u"1회"_s);
    for (const QString& col : {u"1회"_s, u"2회"_s})
        type(f, u"c_gr"_s, u"W"_s, col, QString());
    EXPECT_FALSE(at(f, u"c_gr"_s, u"C"_s, u"1회"_s).isEmpty()) << "the concentration needs no water";
    for (const QString& col : {u"1회"_s, u"2회"_s, u"평균"_s, u"비고"_s})
        EXPECT_EQ(at(f, u"c_gr"_s, u"M"_s, col), QString()) << col.toStdString();
    typeHeader(f, u"DECISION"_s, u"합격"_s);
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_NE(status, u"성공"_s);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::missingMessage(u"배합설계의 단위수량 (W)"_s)});
    EXPECT_EQ(stored(u"QM_QCB_0001"_s, kDemo[0]).text(0, "DECISION"), u"합격"_s);

    for (const QString& col : {u"1회"_s, u"2회"_s})
        type(f, u"c_gr"_s, u"W"_s, col, w);
    EXPECT_FALSE(at(f, u"c_gr"_s, u"M"_s, u"평균"_s).isEmpty());
    MessageBox::clear();
    f->Record_Save(status);
    EXPECT_EQ(status, u"성공"_s);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
}

// Every trial of every test: a reading emptied in a trial that holds others is missing, never 0. The test's results
// are withdrawn, a pass is not stored on it, and an undecided lot is stored as typed with the reading named.
TEST_P(FreshConcreteFormTest, AnEmptiedReadingOfAnyTrialLeavesNoResult)
{
    const struct
    {
        int member;
        QString table, row, col, field;
        QString result; // "<row>|<col>" of a computed cell that stood on the reading
        QString name;
        QString resultGrid = u"c_gr"_s; // the grid of that cell
    } cases[] = {
        {0, u"QM_QCB_0001"_s, u"V"_s, u"2회"_s, u"V2"_s, u"M|평균"_s, u"시료량 (V) 2회"_s},
        {1, u"QM_QCB_0002"_s, u"B"_s, u"2회"_s, u"B2"_s, u"F|2회"_s, u"용기시험 용기의 질량 (B) 2회"_s},
        {1, u"QM_QCB_0002"_s, u"B"_s, u"2회"_s, u"B2"_s, u"F|평균"_s, u"용기시험 용기의 질량 (B) 2회"_s},
        {2, u"QM_QCB_0003"_s, u"B"_s, u"기준"_s, u"B2"_s, u"BR|평균"_s,
         u"최종까지 누계한 블리이딩 물의 질량 (B) 기준"_s},
        {2, u"QM_QCB_0003"_s, u"A"_s, u"시험"_s, u"A1"_s, u"BQB|평균"_s, u"콘크리트 상면의 면적(A) 시험"_s},
        {3, u"QM_QCB_0004"_s, u"MB"_s, u"시험값"_s, u"MB"_s, u"U_MB|시험값"_s, u"콘크리트의 시료질량 (Mb) 시험값"_s},
        {3, u"QM_QCB_0004"_s, u"MO"_s, u"시험값"_s, u"MO"_s, u"MT_MM|시험값"_s,
         u"씻기 분석용 콘크리트 시료의 질량 (Mo) 시험값"_s},
        // The comparison with the specified mix above the test grid is worked out from the same readings.
        {3, u"QM_QCB_0004"_s, u"MO"_s, u"시험값"_s, u"MO"_s, u"오차|시멘트"_s,
         u"씻기 분석용 콘크리트 시료의 질량 (Mo) 시험값"_s, u"d_gr"_s},
        {3, u"QM_QCB_0004"_s, u"MO"_s, u"시험값"_s, u"MO"_s, u"씻기분석값|WC"_s,
         u"씻기 분석용 콘크리트 시료의 질량 (Mo) 시험값"_s, u"d_gr"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.table + u' ' + c.field).toStdString());
        FreshConcreteForm* f = open(c.member);
        const QString code = kDemo[c.member];
        const QStringList at2 = c.result.split(u'|');
        ASSERT_FALSE(at(f, c.resultGrid, at2[0], at2[1]).isEmpty()) << "the demo lot computes it";
        const QString before = stored(c.table, code).text(0, c.field);
        ASSERT_FALSE(before.isEmpty());
        type(f, u"c_gr"_s, c.row, c.col, QString());
        EXPECT_EQ(at(f, c.resultGrid, at2[0], at2[1]), QString());

        typeHeader(f, u"DECISION"_s, u"합격"_s);
        MessageBox::clear();
        QString status;
        f->Record_Save(status);
        EXPECT_NE(status, u"성공"_s);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::missingMessage(c.name)});
        EXPECT_EQ(stored(c.table, code).text(0, c.field), before);

        typeHeader(f, u"DECISION"_s, QString());
        MessageBox::clear();
        f->Record_Save(status);
        EXPECT_EQ(status, u"성공"_s);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::withheldMessage(c.name)});
        EXPECT_EQ(stored(c.table, code).text(0, c.field), QString());

        // Opened again, nothing stands on the empty reading; typed again, the result is back.
        f = open(c.member);
        EXPECT_EQ(at(f, u"c_gr"_s, c.row, c.col), QString());
        EXPECT_EQ(at(f, c.resultGrid, at2[0], at2[1]), QString());
        type(f, u"c_gr"_s, c.row, c.col, before);
        EXPECT_FALSE(at(f, c.resultGrid, at2[0], at2[1]).isEmpty());
        f->Record_Save(status);
        EXPECT_EQ(stored(c.table, code).text(0, c.field), before);
    }
}

// The test selection: the chloride test copies its ticks as "Y" or nothing at the save; the others write "Y" or "N"
// at the click, lock the rows of an unticked test and mark the record.
TEST_P(FreshConcreteFormTest, TestSelectionLocksRowsAndIsStored)
{
    for (int member = 0; member < 3; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());
        FreshConcreteForm* f = open(member);
        ASSERT_NE(f->strip, nullptr);
        const QString field = d.selection.boxes.last().first;
        const int col = Grid_ColByName(m(f->strip), field);
        ASSERT_TRUE(m(f->strip).isChecked(col, 0));
        m(f->strip).setChecked(col, 0, false);
        emit f->strip->checkBoxClicked(col, 0, false);
        EXPECT_TRUE(f->isModified());
        const auto& [grid, rows] = *d.selection.locks.value(field).constKeyValueBegin();
        QcGrid* g = f->grid(grid);
        const int c = Grid_ColByName(m(g), d.grids.last().valueColumns.first());
        EXPECT_FALSE(g->cellEditable(c, Grid_RowByName(m(g), rows.first())));
        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s);
        EXPECT_EQ(stored(d.table, kDemo[member]).text(0, field), d.selection.yesNo ? u"N"_s : QString());
    }
}

// A save the procedure refuses is shown once and the typed reading stays.
TEST_P(FreshConcreteFormTest, FailedSaveKeepsTheInput)
{
    FreshConcreteForm* f = open(2);
    type(f, u"c_gr"_s, u"V"_s, u"시험"_s, u"40"_s);
    ASSERT_TRUE(f->isModified());
    qcdb::ProcRegistry::add(u"QM_QCB_0003_UDT01_SP"_s, [](qcdb::ProcContext& ctx) {
        ctx.setOutput("@RS_MSG", u"저장실패"_s);
        return 3001;
    });
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_NE(status, u"성공"_s);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(at(f, u"c_gr"_s, u"V"_s, u"시험"_s), u"40"_s);
    EXPECT_TRUE(f->isModified());
    registerFreshConcreteProcedures();
    f->Record_Save(status);
    EXPECT_EQ(status, u"성공"_s);
    EXPECT_EQ(stored(u"QM_QCB_0003"_s, kDemo[2]).text(0, "V1"), u"40"_s);
    EXPECT_FALSE(f->isModified());
}

// Internal, blank and batch prints of each member, with the filled memos checked; the PDFs and a picture of each form
// are kept when asked.
TEST_P(FreshConcreteFormTest, PrintsAndPictures)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());
        FreshConcreteForm* f = open(member);
        f->resize(1300, 900);
        QList<int> shown; // pages of each preview
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            shown.append(int(r.preparedPages().size()));
            qctest::keepPdf(
                r, QString("fresh_%1_%2_%3").arg(member + 1).arg(shown.size()).arg(QString::fromStdString(GetParam())));
        };
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_EQ(shown.size(), 1);
        const Report& r = *f->frxReport1;
        int filled = 0;
        for (const ReportMemo* memo : r.allMemos())
            if (memo->tag == 1 && !memo->text.isEmpty())
                ++filled;
        EXPECT_GT(filled, 10);
        f->BinPrintItem->setChecked(true);
        f->Btn_Print1Click(f->Btn_Print1);
        f->BinPrintItem->setChecked(false);
        EXPECT_EQ(shown.size(), 2);
        m(f->b_gr).setChecked(1, 1, true);
        f->Check_PrintClick();
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown.last(), 1); // the one ticked lot
        RecordForm::ShowPreview = saved;
        qctest::grab(f, QString("fresh_form_%1").arg(member + 1));
    }
}

// A print holds the section of each test exactly when its box is ticked, for every combination of boxes: a section
// left out never takes the sections after it along.
TEST_P(FreshConcreteFormTest, EachTestSectionPrintsExactlyWhenItsTestIsTicked)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        if (d.selection.bands.isEmpty())
            continue;
        SCOPED_TRACE(d.programId.toStdString());
        FreshConcreteForm* f = open(member);
        ASSERT_NE(f->strip, nullptr);
        QSet<QString> printed;
        const auto saved = RecordForm::ShowPreview;
        auto restore = qScopeGuard([&] { RecordForm::ShowPreview = saved; });
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            printed.clear();
            for (const PreparedPage& page : r.preparedPages())
                for (const auto& item : page.items)
                    printed.insert(item->name);
        };
        const QList<QPair<QString, QString>>& boxes = d.selection.boxes;
        for (int ticks = 0; ticks < (1 << boxes.size()); ++ticks) {
            for (int i = 0; i < boxes.size(); ++i) {
                const int col = Grid_ColByName(m(f->strip), boxes[i].first);
                m(f->strip).setChecked(col, 0, ticks & (1 << i));
                emit f->strip->checkBoxClicked(col, 0, ticks & (1 << i));
            }
            f->Btn_Print1Click(f->Btn_Print1);
            Report design;
            ASSERT_TRUE(design.loadFromFile(ReportPath + d.reportFile));
            for (int i = 0; i < boxes.size(); ++i)
                for (const QString& band : d.selection.bands.value(boxes[i].first)) {
                    const ReportBand* b = design.findBand(band);
                    ASSERT_NE(b, nullptr) << band.toStdString();
                    for (const auto& c : b->children())
                        EXPECT_EQ(printed.contains(c->name), bool(ticks & (1 << i)))
                            << "ticks " << ticks << ", " << boxes[i].second.toStdString() << ": " << band.toStdString()
                            << " " << c->name.toStdString();
                }
            // The header and the page footer print whatever is ticked.
            EXPECT_TRUE(printed.contains(u"Prn_Title"_s)) << ticks;
            EXPECT_TRUE(printed.contains(u"SITE_NM"_s)) << ticks;
        }
    }
}

// The external print of every member: given up in its options dialog it prints nothing; accepted, it prints the
// recipient lines instead of the approval box, and the external tick does not stay on for the next print.
TEST_P(FreshConcreteFormTest, ExternalPrintTakesTheRecipientInPlaceOfTheApprovalBox)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        SCOPED_TRACE(d.programId.toStdString());
        FreshConcreteForm* f = open(member);
        int previews = 0;
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report&, QWidget*) { ++previews; };
        auto restore = qScopeGuard([&] { RecordForm::ShowPreview = saved; });
        answers.dialogs(QDialog::Rejected);
        f->Btn_Print2Click();
        EXPECT_EQ(previews, 0);
        EXPECT_FALSE(f->SendPrintItem->isChecked());
        answers.dialogs(QDialog::Accepted);
        f->Btn_Print2Click();
        ASSERT_EQ(previews, 1);
        EXPECT_FALSE(f->frxReport1->findObject("KulJea_Box")->visible);
        EXPECT_TRUE(f->frxReport1->findObject("Susin")->visible);
        EXPECT_FALSE(f->SendPrintItem->isChecked());
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_EQ(previews, 2);
        EXPECT_TRUE(f->frxReport1->findObject("KulJea_Box")->visible);
        EXPECT_FALSE(f->frxReport1->findObject("Susin")->visible);
    }
}

// A site may edit a template down to nothing: every print still runs, filling what is there.
TEST_P(FreshConcreteFormTest, StrippedTemplatesStillPrint)
{
    const QString bare = qctest::bareTemplates(QC_SOURCE_DIR + u"/reports"_s, u"콘크리트*.fr3"_s);
    ASSERT_FALSE(bare.isEmpty());
    ReportPath = bare;
    for (int member = 0; member < 4; ++member) {
        FreshConcreteForm* f = open(member);
        int previews = 0;
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report&, QWidget*) { ++previews; };
        MessageBox::clear();
        f->Btn_Print1Click(f->Btn_Print1);
        f->BinPrintItem->setChecked(true);
        f->Btn_Print1Click(f->Btn_Print1);
        f->BinPrintItem->setChecked(false);
        RecordForm::ShowPreview = saved;
        EXPECT_EQ(previews, 2) << member;
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << member;
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(FreshConcreteFormTest);

} // namespace testrecords_fresh_concrete_form_test
