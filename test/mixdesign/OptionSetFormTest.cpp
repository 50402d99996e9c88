// The material option set form on every backend, over the demo database (two sets of the demo plant, the demo
// specified design, the item master and the suppliers): a new set numbered "0" saved with its 17 rows and read back,
// a second "0" refused; copy and paste onto itself and onto another set, the source deleted; the material tree of a
// row's group, "입력취소" and the item already chosen; the reference design and the maker looked up; a tab return
// over unsaved edits and without them, and a set handed over by an opener; a save the provider fails.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "mixdesign/report/core/OptionSetGrids.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTreeWidget>

namespace mixdesign_option_set_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s, kP = u"1-52P"_s;
const QString kSet1 = u"QCG920260105000000001"_s, kSet2 = u"QCG920260105000000002"_s;
const QString kDesign = u"QCG202601050000000001"_s;

class OptionSetForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMasterProcedures();
        registerTestRecordProcedures();
        registerMixDesignProcedures();
    }
    void TearDown() override
    {
        FormFixture::TearDown();
        registerMixDesignProcedures(); // procedures a test replaced
    }

    TFQCG_0009_01* open(int tag = 0, const QString& hint = QString())
    {
        auto* f = new TFQCG_0009_01;
        f->resize(1400, 760);
        f->Tag = tag;
        return showForm(f, u"QCG_0009_01"_s, u"레미콘 레디믹스트 콘크리트 배합표 자재옵션"_s, kD, kS, hint);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    // The grid row of a material row by its key ("굵은골재1").
    static int rowOf(const QString& key) { return 2 + mixdesign::OptionSet_RowOf(key); }
    static QString material(TFQCG_0009_01* f, const QString& key, const QString& column)
    {
        return Grid_GetCellByCol(m(f->in_c_gr), column, rowOf(key));
    }
    static QString header(TFQCG_0009_01* f, const QString& column)
    {
        return Grid_GetCellByCol(m(f->in_a_gr), column, 1);
    }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static void typeMaterial(TFQCG_0009_01* f, const QString& key, const QString& column, const QString& value)
    {
        typeAt(f->in_c_gr, Grid_ColByName(m(f->in_c_gr), column), rowOf(key), value);
    }
    static void typeHeader(TFQCG_0009_01* f, const QString& column, const QString& value)
    {
        typeAt(f->in_a_gr, Grid_ColByName(m(f->in_a_gr), column), 1, value);
    }
    static void typeWater(TFQCG_0009_01* f, const QString& name, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->in_d_gr), name, rec);
        typeAt(f->in_d_gr, rec.Col, rec.Row, value);
    }
    // The material rows marked as differing from what was read.
    static QList<int> markedRows(TFQCG_0009_01* f)
    {
        QList<int> rows;
        for (int r = 2; r < m(f->in_c_gr).rowCount(); ++r)
            if (m(f->in_c_gr).changedMark(r))
                rows << r;
        return rows;
    }
    static int listRow(TFQCG_0009_01* f, const QString& inCd)
    {
        for (int r = 1; r < m(f->in_b_gr).rowCount(); ++r)
            if (Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, r) == inCd)
                return r;
        return -1;
    }
    // Moves the list to another set as a click does (the leave question runs).
    static void pickSet(TFQCG_0009_01* f, const QString& inCd) { m(f->in_b_gr).setCurrentCell(1, listRow(f, inCd)); }
    QString stored(const QString& inCd, const QString& column)
    {
        return raw->select("SELECT " + column + " FROM QM_QCG_0009 WHERE IN_CD = ?", {inCd}).text(0, column);
    }
    QString storedRow(const QString& inCd, const QString& key, const QString& column)
    {
        return raw
            ->select("SELECT " + column + " FROM QM_QCG_0009_ITEMKIJUN WHERE IN_CD = ? AND ITEM_KIJUN_NM = ?",
                     {inCd, key})
            .text(0, column);
    }
    int storedRows(const QString& inCd)
    {
        return raw->scalar("SELECT COUNT(*) FROM QM_QCG_0009_ITEMKIJUN WHERE IN_CD = ?", {inCd}).toInt();
    }
    // Every stored set but `inCd`, its header and its material rows, as the neighbour checks compare them.
    QMap<QString, QString> otherSets(const QString& inCd)
    {
        QMap<QString, QString> rows = qctest::tableRows(*raw, u"QM_QCG_0009"_s, {u"IN_CD"_s}, u"IN_CD <> ?"_s, {inCd});
        rows.insert(qctest::tableRows(*raw, u"QM_QCG_0009_ITEMKIJUN"_s, {u"IN_CD"_s, u"ITEM_KIJUN_NM"_s},
                                      u"IN_CD <> ?"_s, {inCd}));
        return rows;
    }
    // The list as shown: each row's IN_CD and the header columns it shows.
    static QStringList listed(TFQCG_0009_01* f)
    {
        QStringList rows;
        for (int r = 1; r < m(f->in_b_gr).rowCount(); ++r) {
            QStringList cells;
            for (const char* c : {"IN_CD", "UYN", "IN_NM", "REMARK"})
                cells << Grid_GetCellByCol(m(f->in_b_gr), QString::fromLatin1(c), r);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// A new set is numbered "0", inserted above the current row, saved with all 17 material rows (keys only where a row
// is empty) and read back as saved; while it keeps the number "0" a second one is refused with nothing created.
TEST_P(OptionSetForm, NewSetIsNumberedZeroSavedWithItsRowsAndASecondIsRefused)
{
    auto* f = open();
    ASSERT_EQ(f->openCode(), Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, 1));
    const int before = m(f->in_b_gr).rowCount();
    f->AddBtnClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(m(f->in_b_gr).rowCount(), before + 1);
    EXPECT_EQ(listRow(f, code), 1) << "inserted at the current row";
    EXPECT_EQ(header(f, u"IN_NM"_s), u"0"_s);
    EXPECT_EQ(header(f, u"IN_DT"_s), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_FALSE(f->isModified());

    typeHeader(f, u"REMARK"_s, u"신규 옵션"_s);
    typeHeader(f, u"UYN"_s, u"Y"_s);
    typeWater(f, u"W_GB"_s, u"지하수"_s);
    typeWater(f, u"W3_YUL"_s, u"5"_s);
    typeMaterial(f, u"잔골재2"_s, u"CITY_NM"_s, u"태안"_s);
    typeMaterial(f, u"잔골재2"_s, u"YUMHWAMUL"_s, u"0.02"_s);
    typeMaterial(f, u"혼화제3"_s, u"HANGMOK1"_s, u"고성능"_s);
    EXPECT_TRUE(f->currentRowMarked());
    f->SpeedButton5Click();
    EXPECT_FALSE(f->isModified());
    EXPECT_FALSE(f->currentRowMarked());
    EXPECT_EQ(storedRows(code), 17);
    EXPECT_EQ(stored(code, u"REMARK"_s), u"신규 옵션"_s);
    EXPECT_EQ(stored(code, u"W_GB"_s), u"지하수"_s);
    EXPECT_EQ(storedRow(code, u"잔골재2"_s, u"CITY_NM"_s), u"태안"_s);
    EXPECT_EQ(storedRow(code, u"혼화제3"_s, u"HANGMOK1"_s), u"고성능"_s);
    EXPECT_TRUE(storedRow(code, u"시멘트1"_s, u"ITEM_CD"_s).isEmpty());
    // The list row shows the header as stored.
    EXPECT_EQ(Grid_GetCellByCol(m(f->in_b_gr), u"REMARK"_s, 1), u"신규 옵션"_s);
    EXPECT_EQ(Grid_GetCellByCol(m(f->in_b_gr), u"UYN"_s, 1), u"Y"_s);

    // Read back by a form opened afresh.
    f = open();
    pickSet(f, code);
    EXPECT_EQ(f->openCode(), code);
    EXPECT_EQ(material(f, u"잔골재2"_s, u"YUMHWAMUL"_s), u"0.02"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->in_d_gr), u"W3_YUL"_s), u"5"_s);
    EXPECT_EQ(header(f, u"REMARK"_s), u"신규 옵션"_s);
    EXPECT_FALSE(f->isModified());

    MessageBox::clear();
    const int rows = m(f->in_b_gr).rowCount();
    f->AddBtnClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"동일한 신규자재옵션NO 0 이 존재합니다."_s});
    EXPECT_EQ(m(f->in_b_gr).rowCount(), rows);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0009 WHERE IN_NM = '0'").toInt(), 1);
    EXPECT_EQ(f->openCode(), code);
}

// A save on the second list row writes that set alone: every other set, header and material rows, stays as stored;
// the list shows the saved header in the same row, which stays current, and no question or message comes. The tab
// becoming current again then reads the same set in the same row.
TEST_P(OptionSetForm, SavingASetWritesItAloneAndKeepsItsRow)
{
    auto* f = open();
    const QString second = Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, 2);
    ASSERT_FALSE(second.isEmpty());
    pickSet(f, second);
    ASSERT_EQ(f->openCode(), second);
    const QMap<QString, QString> others = otherSets(second);
    QStringList list = listed(f);
    typeHeader(f, u"REMARK"_s, u"2월 변경"_s);
    typeMaterial(f, u"잔골재1"_s, u"CITY_NM"_s, u"옹진"_s);
    // The edited rows alone differ from what was read.
    EXPECT_TRUE(m(f->in_a_gr).changedMark(1));
    EXPECT_EQ(markedRows(f), QList<int>{rowOf(u"잔골재1"_s)});
    MessageBox::clear();
    EXPECT_EQ(f->Data_Save(f->currentListRow()), u"성공"_s);
    EXPECT_FALSE(m(f->in_a_gr).changedMark(1)) << "the saved set is what is stored";
    EXPECT_EQ(markedRows(f), QList<int>{});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored(second, u"REMARK"_s), u"2월 변경"_s);
    EXPECT_EQ(storedRow(second, u"잔골재1"_s, u"CITY_NM"_s), u"옹진"_s);
    EXPECT_EQ(qctest::changedNeighbours(others, otherSets(second), {}), QStringList{});
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_FALSE(f->currentRowMarked());
    QStringList cells = list[1].split(u'|');
    cells[3] = u"2월 변경"_s;
    list[1] = cells.join(u'|');
    EXPECT_EQ(listed(f), list);

    f->MyFormCurrenDataLoad();
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(f->openCode(), second);
    EXPECT_EQ(material(f, u"잔골재1"_s, u"CITY_NM"_s), u"옹진"_s);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

// A new set made on the second row goes into that row (the rows from there move down) and is shown; deleting it
// after "자료삭제" removes it alone and shows the set that moves back into its row. The other sets stay as stored.
TEST_P(OptionSetForm, NewSetAndDeleteOnALaterRowKeepTheOtherSets)
{
    auto* f = open();
    const QString first = Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, 1);
    const QString second = Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, 2);
    pickSet(f, second);
    const QMap<QString, QString> before = otherSets(u"-"_s);
    f->AddBtnClick();
    const QString added = f->openCode();
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(listRow(f, added), 2);
    EXPECT_EQ(listRow(f, first), 1);
    EXPECT_EQ(listRow(f, second), 3);
    EXPECT_EQ(qctest::changedNeighbours(before, otherSets(added), {}), QStringList{});

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->SpeedButton22Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
    EXPECT_TRUE(stored(added, u"IN_CD"_s).isEmpty());
    EXPECT_EQ(storedRows(added), 0);
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 3);
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(f->openCode(), second);
    EXPECT_EQ(qctest::changedNeighbours(before, otherSets(u"-"_s), {}), QStringList{});
}

// Paste onto the set itself keeps its content and number and empties its registration date and validity period;
// onto another set it copies the content under that set's number; a deleted source is said and nothing is pasted.
TEST_P(OptionSetForm, PasteOntoItselfAndOntoAnotherAndFromADeletedSource)
{
    auto* f = open();
    pickSet(f, kSet1);
    ASSERT_EQ(f->openCode(), kSet1);
    EXPECT_FALSE(f->PasteMenuItem->isEnabled());
    f->CopyMenuItemClick();
    EXPECT_TRUE(f->PasteMenuItem->isEnabled());
    MessageBox::clear();
    f->PasteMenuItemClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"복사가 완료되었습니다."_s});
    for (const char* c : {"IN_DT", "START_DT", "END_DT"}) {
        EXPECT_TRUE(stored(kSet1, QString::fromLatin1(c)).isEmpty()) << c;
        EXPECT_TRUE(header(f, QString::fromLatin1(c)).isEmpty()) << c;
    }
    EXPECT_EQ(stored(kSet1, u"IN_NM"_s), u"1"_s);
    EXPECT_EQ(stored(kSet1, u"W_GB"_s), u"상수도물"_s);
    EXPECT_EQ(storedRow(kSet1, u"시멘트1"_s, u"ITEM_CD"_s), u"3010"_s);
    EXPECT_FALSE(f->isModified());

    pickSet(f, kSet2);
    ASSERT_EQ(f->openCode(), kSet2);
    f->PasteMenuItemClick();
    EXPECT_EQ(stored(kSet2, u"IN_NM"_s), u"2"_s);
    EXPECT_EQ(stored(kSet2, u"W_GB"_s), u"상수도물"_s);
    EXPECT_EQ(stored(kSet2, u"SERKE_IN_CD"_s), kDesign);
    EXPECT_EQ(storedRows(kSet2), 17);
    EXPECT_EQ(storedRow(kSet2, u"굵은골재1"_s, u"ITEM_NM"_s), storedRow(kSet1, u"굵은골재1"_s, u"ITEM_NM"_s));
    EXPECT_EQ(material(f, u"굵은골재1"_s, u"ITEM_NM"_s), storedRow(kSet1, u"굵은골재1"_s, u"ITEM_NM"_s));
    EXPECT_EQ(header(f, u"IN_NM"_s), u"2"_s);
    EXPECT_EQ(Grid_GetCellByCol(m(f->in_b_gr), u"IN_NM"_s, listRow(f, kSet2)), u"2"_s);

    // The source goes; a paste then names it missing and changes nothing.
    pickSet(f, kSet1);
    answers.boxes({MessageBox::Yes});
    f->SpeedButton22Click();
    EXPECT_TRUE(stored(kSet1, u"IN_CD"_s).isEmpty());
    EXPECT_EQ(storedRows(kSet1), 0);
    EXPECT_EQ(listRow(f, kSet1), -1);
    EXPECT_EQ(f->openCode(), kSet2);
    typeMaterial(f, u"굵은골재1"_s, u"CITY_NM"_s, u"세종"_s);
    MessageBox::clear();
    f->PasteMenuItemClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"복사할 원본자료가 없습니다."_s});
    EXPECT_EQ(material(f, u"굵은골재1"_s, u"CITY_NM"_s), u"세종"_s);
}

// Deleting the only set leaves the list's one row empty and every grid disabled; a new set then takes row 1.
TEST_P(OptionSetForm, DeletingTheOnlySetDisablesTheGridsUntilANewOne)
{
    raw->exec("DELETE FROM QM_QCG_0009 WHERE IN_CD = ?", {kSet2});
    auto* f = open();
    ASSERT_EQ(f->openCode(), kSet1);
    EXPECT_TRUE(f->in_c_gr->isEnabled());
    answers.boxes({MessageBox::No});
    f->SpeedButton22Click();
    EXPECT_EQ(f->openCode(), kSet1) << "No keeps the set";
    answers.boxes({MessageBox::Yes});
    f->SpeedButton22Click();
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 2);
    EXPECT_TRUE(Grid_GetCellByCol(m(f->in_b_gr), u"IN_CD"_s, 1).isEmpty());
    EXPECT_TRUE(f->openCode().isEmpty());
    EXPECT_FALSE(f->in_c_gr->isEnabled());
    EXPECT_FALSE(f->in_a_gr->isEnabled());
    EXPECT_TRUE(material(f, u"시멘트1"_s, u"ITEM_CD"_s).isEmpty());
    EXPECT_EQ(material(f, u"시멘트1"_s, u"ITEM_KIJUN_NM"_s), u"시멘트 1"_s);
    EXPECT_EQ(material(f, u"혼화제3"_s, u"ITEM_KIJUN_NM"_s), u"혼화제 3"_s);
    EXPECT_EQ(m(f->in_c_gr).rowCount(), 2 + 17);
    EXPECT_TRUE(header(f, u"IN_NM"_s).isEmpty());
    EXPECT_TRUE(header(f, u"관리자"_s).isEmpty());
    // The water's values go, its fixed texts stay.
    EXPECT_TRUE(Grid_GetNamed(m(f->in_d_gr), u"W_GB"_s).isEmpty());
    EXPECT_EQ(Grid_GetNamed(m(f->in_d_gr), u"사용수"_s), u"사용수"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->in_d_gr), u"단위"_s), u"%"_s);

    f->AddBtnClick();
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(m(f->in_b_gr), u"IN_NM"_s, 1), u"0"_s);
    EXPECT_TRUE(f->in_c_gr->isEnabled());
}

// The tree of a material row offers the root groups of its group (a cement row also the mineral admixtures); a leaf
// chosen fills the six identity cells and moves on to the maker; "입력취소" empties them; the item the row holds
// already changes nothing.
TEST_P(OptionSetForm, MaterialTreeOffersTheRowsGroups)
{
    auto* f = open();
    pickSet(f, kSet2);
    struct Case
    {
        QString key;
        QStringList roots;
    };
    const Case cases[] = {{u"굵은골재1"_s, {u"굵은골재"_s}},
                          {u"시멘트2"_s, {u"시멘트"_s, u"혼화재료"_s}},
                          {u"잔골재4"_s, {u"잔골재"_s}},
                          {u"혼화제1"_s, {u"혼화제"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        QStringList roots;
        QString leafText;
        answers.dialogs([&](QDialog* d) {
            auto* tree = d->findChild<QTreeWidget*>(u"TV1"_s);
            if (!tree)
                return int(QDialog::Rejected);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                roots << tree->topLevelItem(i)->text(0);
            // The first leaf below the first group.
            QTreeWidgetItem* it = tree->topLevelItem(1);
            while (it && it->childCount() > 0)
                it = it->child(0);
            if (!it)
                return int(QDialog::Rejected);
            leafText = it->text(0);
            tree->setCurrentItem(it);
            return int(QDialog::Accepted);
        });
        f->chooseMaterial(rowOf(c.key));
        ASSERT_FALSE(roots.isEmpty());
        EXPECT_EQ(roots.first(), u"입력취소"_s);
        EXPECT_EQ(roots.mid(1), c.roots);
        EXPECT_FALSE(material(f, c.key, u"ITEM_CD"_s).isEmpty());
        EXPECT_FALSE(material(f, c.key, u"MITEMG_NM"_s).isEmpty());
        EXPECT_TRUE(leafText.startsWith(material(f, c.key, u"ITEM_NM"_s))) << leafText.toStdString();
        EXPECT_EQ(m(f->in_c_gr).currentCol(), Grid_ColByName(m(f->in_c_gr), u"생산공장명"_s));
        EXPECT_TRUE(f->currentRowMarked());
    }

    // "입력취소" empties the six identity cells of the row and nothing else.
    typeMaterial(f, u"굵은골재1"_s, u"CITY_NM"_s, u"세종"_s);
    answers.dialogs([](QDialog* d) {
        auto* tree = d->findChild<QTreeWidget*>(u"TV1"_s);
        tree->setCurrentItem(tree->topLevelItem(0));
        return int(QDialog::Accepted);
    });
    f->chooseMaterial(rowOf(u"굵은골재1"_s));
    for (const char* c : {"MITEMG_CD", "MITEMG_NM", "ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM"})
        EXPECT_TRUE(material(f, u"굵은골재1"_s, QString::fromLatin1(c)).isEmpty()) << c;
    EXPECT_EQ(material(f, u"굵은골재1"_s, u"CITY_NM"_s), u"세종"_s);

    // The item the row holds already: nothing changes, no mark.
    pickSet(f, kSet1);
    answers.boxes({MessageBox::No});
    QCoreApplication::processEvents();
    ASSERT_EQ(f->openCode(), kSet1);
    ASSERT_EQ(material(f, u"시멘트1"_s, u"ITEM_CD"_s), u"3010"_s);
    answers.dialogs([](QDialog* d) {
        auto* tree = d->findChild<QTreeWidget*>(u"TV1"_s);
        EXPECT_EQ(tree->currentItem()->text(0).left(4), u"1종 보"_s) << "the tree opens on the row's item";
        return int(QDialog::Accepted);
    });
    f->chooseMaterial(rowOf(u"시멘트1"_s));
    EXPECT_EQ(material(f, u"시멘트1"_s, u"ITEM_CD"_s), u"3010"_s);
    EXPECT_FALSE(f->isModified());
}

// The reference design looked up takes its number and designer and imports its materials (water rows skipped, the
// maker and remarks of a row kept); the maker looked up fills name, code and city, and a maker emptied by typing is
// saved as none.
TEST_P(OptionSetForm, DesignAndMakerLookups)
{
    auto* f = open();
    pickSet(f, kSet2);
    typeMaterial(f, u"시멘트1"_s, u"HANGMOK1"_s, u"비고 유지"_s);
    answers.dialogs(qctest::popRowChosen(u"SERKE_IN_CD"_s, kDesign));
    emit f->in_a_gr->ellipsisClicked(Grid_ColByName(m(f->in_a_gr), u"설계번호"_s), 1);
    EXPECT_EQ(header(f, u"설계번호"_s), u"2026-01-1"_s);
    EXPECT_EQ(header(f, u"SERKE_IN_CD"_s), kDesign);
    EXPECT_EQ(header(f, u"관리자"_s), u"김민준/1"_s);
    EXPECT_EQ(header(f, u"KWANRIJA_CD"_s), u"1"_s);
    EXPECT_EQ(material(f, u"시멘트1"_s, u"ITEM_CD"_s), u"3010"_s);
    EXPECT_EQ(material(f, u"시멘트1"_s, u"PMILDO"_s), u"3.15"_s);
    EXPECT_EQ(material(f, u"시멘트1"_s, u"HANGMOK1"_s), u"비고 유지"_s);
    EXPECT_EQ(material(f, u"잔골재1"_s, u"JORIP_SILJUK_YUL"_s), u"2.8"_s);
    EXPECT_EQ(material(f, u"굵은골재1"_s, u"MITEMG_NM"_s), u"굵은골재"_s);
    EXPECT_EQ(m(f->in_a_gr).currentCol(), Grid_ColByName(m(f->in_a_gr), u"설계번호"_s) + 1);
    // What the import brought is the set's unsaved content until it is saved.
    EXPECT_TRUE(f->currentRowMarked());
    EXPECT_TRUE(markedRows(f).contains(rowOf(u"시멘트1"_s)));

    const int cMaker = Grid_ColByName(m(f->in_c_gr), u"생산공장명"_s);
    answers.dialogs(qctest::popRowChosen(u"CUST_NM"_s, u"(주)한라시멘트"_s));
    emit f->in_c_gr->ellipsisClicked(cMaker, rowOf(u"시멘트1"_s));
    EXPECT_EQ(material(f, u"시멘트1"_s, u"생산공장명"_s), u"(주)한라시멘트/2"_s);
    EXPECT_EQ(material(f, u"시멘트1"_s, u"JEJOCOM_CD"_s), u"2"_s);
    EXPECT_FALSE(material(f, u"시멘트1"_s, u"CITY_NM"_s).isEmpty());
    // A name typed without "/" offers only the suppliers whose names begin with it.
    typeMaterial(f, u"잔골재1"_s, u"생산공장명"_s, u"금남"_s);
    QStringList offered;
    answers.dialogs([&offered](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        QcGridModel& g = *pop->pop_gr->model();
        for (int r = g.fixedRows(); r < g.rowCount(); ++r)
            offered << Grid_GetCellByCol(g, u"CUST_NM"_s, r);
        return qctest::popRowChosen(u"CUST_NM"_s, u"금남골재산업(주)"_s)(d);
    });
    emit f->in_c_gr->ellipsisClicked(cMaker, rowOf(u"잔골재1"_s));
    ASSERT_FALSE(offered.isEmpty());
    for (const QString& name : std::as_const(offered))
        EXPECT_TRUE(name.startsWith(u"금남"_s)) << name.toStdString();
    EXPECT_EQ(material(f, u"잔골재1"_s, u"생산공장명"_s), u"금남골재산업(주)/3"_s);
    f->SpeedButton5Click();
    EXPECT_EQ(storedRow(kSet2, u"시멘트1"_s, u"JEJOCOM_NM"_s), u"(주)한라시멘트"_s);
    EXPECT_EQ(storedRow(kSet2, u"잔골재1"_s, u"JEJOCOM_CD"_s), u"3"_s);
    EXPECT_EQ(stored(kSet2, u"KWANRIJA_NM"_s), u"김민준"_s);
    EXPECT_EQ(storedRow(kSet2, u"잔골재1"_s, u"ITEM_CD"_s), u"1010"_s);

    typeMaterial(f, u"시멘트1"_s, u"생산공장명"_s, QString());
    EXPECT_TRUE(material(f, u"시멘트1"_s, u"JEJOCOM_CD"_s).isEmpty());
    f->SpeedButton5Click();
    EXPECT_TRUE(storedRow(kSet2, u"시멘트1"_s, u"JEJOCOM_CD"_s).isEmpty());
    EXPECT_TRUE(storedRow(kSet2, u"시멘트1"_s, u"JEJOCOM_NM"_s).isEmpty());
    f = open();
    pickSet(f, kSet2);
    EXPECT_TRUE(material(f, u"시멘트1"_s, u"생산공장명"_s).isEmpty()) << "no maker shows no \"/\"";
    EXPECT_EQ(material(f, u"잔골재1"_s, u"생산공장명"_s), u"금남골재산업(주)/3"_s);
    EXPECT_EQ(header(f, u"관리자"_s), u"김민준/1"_s);
}

// Switching back to the tab never reads the set over unsaved edits (they and the mark stay); without edits the set is
// read again. A set handed over by an opener is opened, on a new form and on the open one, after the question about
// the edits of the set shown.
TEST_P(OptionSetForm, TabReturnAndHandedOverSet)
{
    auto* f = open(100, kSet2);
    EXPECT_EQ(f->openCode(), kSet2);
    EXPECT_EQ(f->Tag, 0);
    EXPECT_TRUE(f->Hint.isEmpty());

    typeHeader(f, u"REMARK"_s, u"미저장"_s);
    raw->exec("UPDATE QM_QCG_0009 SET REMARK = '다른 곳' WHERE IN_CD = ?", {kSet2});
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(header(f, u"REMARK"_s), u"미저장"_s);
    EXPECT_TRUE(f->currentRowMarked());

    // Another set asked for: Cancel keeps the shown one with its edits; No drops them and opens the other.
    answers.boxes({MessageBox::Cancel});
    f->openSet(kSet1);
    EXPECT_EQ(f->openCode(), kSet2);
    EXPECT_EQ(header(f, u"REMARK"_s), u"미저장"_s);
    answers.boxes({MessageBox::No});
    f->openSet(kSet1);
    EXPECT_EQ(f->openCode(), kSet1);
    EXPECT_EQ(m(f->in_b_gr).currentRow(), listRow(f, kSet1));
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored(kSet2, u"REMARK"_s), u"다른 곳"_s);

    // Without edits the tab return reads the set again.
    raw->exec("UPDATE QM_QCG_0009_ITEMKIJUN SET CITY_NM = '단양' WHERE IN_CD = ? AND ITEM_KIJUN_NM = '시멘트1'",
              {kSet1});
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(material(f, u"시멘트1"_s, u"CITY_NM"_s), u"단양"_s);
    EXPECT_FALSE(f->isModified());
}

// A save the provider fails halfway: one message with its text, nothing of the set stored, the edits and the mark
// kept.
TEST_P(OptionSetForm, FailingSaveShowsOneMessageAndKeepsTheEdits)
{
    auto* f = open();
    pickSet(f, kSet1);
    typeMaterial(f, u"굵은골재1"_s, u"CITY_NM"_s, u"공주"_s);
    typeHeader(f, u"REMARK"_s, u"실패"_s);
    qcdb::ProcRegistry::add("QM_QCG_0009_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("DELETE FROM QM_QCG_0009_ITEMKIJUN");
        throw qcdb::DbError(u"디스크가 가득 찼습니다"_s);
    });
    MessageBox::clear();
    f->SpeedButton5Click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"디스크가 가득 찼습니다"_s));
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    EXPECT_EQ(material(f, u"굵은골재1"_s, u"CITY_NM"_s), u"공주"_s);
    EXPECT_EQ(markedRows(f), QList<int>{rowOf(u"굵은골재1"_s)});
    EXPECT_TRUE(m(f->in_a_gr).changedMark(1));
    EXPECT_EQ(storedRows(kSet1), 17);
    EXPECT_TRUE(stored(kSet1, u"REMARK"_s).isEmpty());

    // Leaving the set: Yes tries the save again, which fails; the set stays with its edits.
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    pickSet(f, kSet2);
    EXPECT_EQ(f->openCode(), kSet1);
    EXPECT_EQ(header(f, u"REMARK"_s), u"실패"_s);
}

// The demo set opens with its materials and water kind, nothing asked and nothing changed.
TEST_P(OptionSetForm, TheDemoSetOpensWithItsMaterials)
{
    auto* f = open(100, kSet1);
    ASSERT_EQ(f->openCode(), kSet1);
    EXPECT_EQ(material(f, u"시멘트1"_s, u"ITEM_KIJUN_NM"_s), u"시멘트 1"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->in_d_gr), u"W_GB"_s), u"상수도물"_s);
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    qctest::grab(f, "option_set_form");
}

QC_INSTANTIATE_DB_SUITE(OptionSetForm);

} // namespace

} // namespace mixdesign_option_set_form_test
