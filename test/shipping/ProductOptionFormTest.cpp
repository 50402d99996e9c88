// The product-inspection option-set form on every backend, over the demo database (one set in use): the set in use
// opened with its options; a new set numbered "0" edited, saved and read back, a second "0" refused; leaving a set
// with edits; the only set deleted and a new one made; the search period; a save the provider fails.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/RecordForm.h"
#include "master/core/MasterProcedures.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/productoptions/PAS_QCD_0005_01.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QSpinBox>

namespace shipping_product_option_form_test {

using namespace Qt::StringLiterals;
using namespace shipping;

namespace productoptionform {

const QString kD = u"000000000"_s, kS = u"00001"_s;
const QString kDemoSet = u"QCD520260301000000002"_s; // in use
const QString kOldSet = u"QCD520260102000000001"_s;

class ProductOptionForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMasterProcedures();
        registerProductOptionProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        savedToday = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
    }
    void TearDown() override
    {
        RecordForm::Today = savedToday;
        FormFixture::TearDown();
        registerProductOptionProcedures(); // procedures a test replaced
    }
    std::function<QDate()> savedToday;

    TFQCD_0005_01* open()
    {
        auto* f = new TFQCD_0005_01;
        f->resize(1400, 720);
        return showForm(f, u"QCD_0005_01"_s, u"제품검사 옵션등록"_s, kD, kS);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& column, int row = 1) { return Grid_GetCellByCol(m(g), column, row); }
    static void typeAt(QcGrid* g, const QString& column, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), column);
        ASSERT_GE(c, 0) << column.toStdString();
        m(g).setCurrentCell(c, row);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    static int listRow(TFQCD_0005_01* f, const QString& inCd)
    {
        for (int r = 1; r < m(f->in_b_gr).rowCount(); ++r)
            if (cell(f->in_b_gr, u"IN_CD"_s, r) == inCd)
                return r;
        return -1;
    }
    static void pickSet(TFQCD_0005_01* f, const QString& inCd) { m(f->in_b_gr).setCurrentCell(1, listRow(f, inCd)); }
    QString stored(const QString& inCd, const QString& kind, const QString& name)
    {
        return raw
            ->select("SELECT CFG_VALUE FROM QM_QCD_0005_CFG_KIJUN WHERE IN_CD = ? AND CFG_KIND = ? AND CFG_NM = ?",
                     {inCd, kind, name})
            .text(0, u"CFG_VALUE"_s);
    }
    QString storedHeader(const QString& inCd, const QString& column)
    {
        return raw->select("SELECT " + column + " FROM QM_QCD_0005 WHERE IN_CD = ?", {inCd}).text(0, column);
    }
    // Every stored set but `inCd`, its header and its values, as the neighbour checks compare them.
    QMap<QString, QString> otherSets(const QString& inCd)
    {
        QMap<QString, QString> rows = qctest::tableRows(*raw, u"QM_QCD_0005"_s, {u"IN_CD"_s}, u"IN_CD <> ?"_s, {inCd});
        rows.insert(qctest::tableRows(*raw, u"QM_QCD_0005_CFG_KIJUN"_s, {u"IN_CD"_s, u"CFG_KIND"_s, u"CFG_NM"_s},
                                      u"IN_CD <> ?"_s, {inCd}));
        return rows;
    }
    // The list as shown: each row's IN_CD and the header columns it shows.
    static QStringList listed(TFQCD_0005_01* f)
    {
        QStringList rows;
        for (int r = 1; r < m(f->in_b_gr).rowCount(); ++r)
            rows << QStringList{cell(f->in_b_gr, u"IN_CD"_s, r), cell(f->in_b_gr, u"UYN"_s, r),
                                cell(f->in_b_gr, u"OPTION_NO"_s, r), cell(f->in_b_gr, u"REMARK"_s, r)}
                        .join(u'|');
        return rows;
    }
};

// The set in use is selected and shown: header with the manager as "name/code", every grid's values (the hidden
// specimen ages too), the period from 1 January to today.
TEST_P(ProductOptionForm, OpensOnTheSetInUse)
{
    auto* f = open();
    EXPECT_EQ(f->openCode(), kDemoSet);
    EXPECT_EQ(cell(f->in_a_gr, u"UYN"_s), u"Y"_s);
    EXPECT_EQ(listRow(f, kDemoSet), 1) << "newest first";
    EXPECT_EQ(listRow(f, kOldSet), 2);
    EXPECT_EQ(cell(f->in_a_gr, u"OPTION_NO"_s), u"2"_s);
    EXPECT_EQ(cell(f->in_a_gr, u"관리자"_s), u"최유진/4"_s);
    EXPECT_EQ(cell(f->in_c_gr, u"콘크리트구분"_s), u"사용함"_s);
    EXPECT_EQ(cell(f->in_c_gr, u"항목"_s), u"사용유무"_s);
    EXPECT_EQ(cell(f->in_d_gr, u"자동로트크기"_s), u"450"_s);
    EXPECT_EQ(cell(f->in_e_gr, u"슬럼프"_s), u"정수5"_s);
    EXPECT_EQ(cell(f->in_f_gr, u"최대도수"_s), u"20"_s);
    EXPECT_EQ(cell(f->in_g_gr, u"항목"_s, 2), u"휨강도"_s);
    EXPECT_EQ(cell(f->in_g_gr, u"7일강도"_s, 2), u"3"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), u"START_DT"_s), u"2026-01-01"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), u"END_DT"_s), u"2026-03-10"_s);
    EXPECT_TRUE(f->in_a_gr->isEnabled());
    EXPECT_FALSE(f->isModified());
    qctest::grab(f, "product_option_form");
    // The list of sets only shows: no cell of it is typed.
    for (int c = 0; c < m(f->in_b_gr).colCount(); ++c)
        EXPECT_FALSE(f->in_b_gr->cellEditable(c, 1)) << c;
    // "최대도수" is edited on a spin editor bounded 0 to 20 whose text cannot be typed.
    const int classes = Grid_ColByName(m(f->in_f_gr), u"최대도수"_s);
    EXPECT_EQ(f->in_f_gr->editorKind(classes, 1), GridEditor::Custom);
    EXPECT_EQ(f->SpinEdit->minimum(), 0);
    EXPECT_EQ(f->SpinEdit->maximum(), 20);
    ASSERT_NE(f->SpinEdit->findChild<QLineEdit*>(), nullptr);
    EXPECT_TRUE(f->SpinEdit->findChild<QLineEdit*>()->isReadOnly());
}

// A new set is numbered "0" and registered today, inserted at the current row; its edits (a hidden specimen age
// included, as another client may hold one) are saved whole and read back by a form opened afresh; while it keeps
// the number "0" a second one is refused with nothing created.
TEST_P(ProductOptionForm, NewSetSavedAndReadBackAndASecondZeroRefused)
{
    auto* f = open();
    f->AddBtnClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    ASSERT_NE(code, kDemoSet);
    EXPECT_EQ(listRow(f, code), 1);
    EXPECT_EQ(listRow(f, kDemoSet), 2);
    EXPECT_EQ(cell(f->in_a_gr, u"OPTION_NO"_s), u"0"_s);
    EXPECT_EQ(cell(f->in_a_gr, u"IN_DT"_s), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_TRUE(cell(f->in_d_gr, u"슬럼프"_s).isEmpty());
    EXPECT_FALSE(f->isModified());

    // The registration date is picked on the calendar; the cursor moves on to the manager.
    const int dateCol = Grid_ColByName(m(f->in_a_gr), u"IN_DT"_s);
    m(f->in_a_gr).setCurrentCell(dateCol, 1);
    f->PCalendar2->openAt(f->in_a_gr, dateCol, 1);
    f->PCalendar2->chooseDay(QDate(2026, 3, 2));
    EXPECT_EQ(cell(f->in_a_gr, u"IN_DT"_s), u"2026-03-02"_s);
    EXPECT_EQ(m(f->in_a_gr).currentCol(), dateCol + 1);
    EXPECT_TRUE(f->isModified());
    typeAt(f->in_a_gr, u"REMARK"_s, 1, u"겨울 옵션"_s);
    typeAt(f->in_d_gr, u"공기량"_s, 1, u"2회시험"_s);
    typeAt(f->in_e_gr, u"겉보기밀도"_s, 1, u"2자리"_s);
    typeAt(f->in_f_gr, u"최대로트수"_s, 1, u"30"_s);
    typeAt(f->in_g_gr, u"28일강도"_s, 2, u"6"_s);
    m(f->in_g_gr).setCellText(Grid_ColByName(m(f->in_g_gr), u"14일강도"_s), 1, u"9"_s);
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    MessageBox::clear();
    f->SpeedButton21Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_FALSE(f->currentRowMarked());
    EXPECT_EQ(storedHeader(code, u"REMARK"_s), u"겨울 옵션"_s);
    EXPECT_EQ(storedHeader(code, u"IN_DT"_s), u"2026-03-02"_s);
    EXPECT_EQ(stored(code, kOptionLotTests, u"공기량"_s), u"2회시험"_s);
    EXPECT_EQ(stored(code, kOptionSpecimensFlexural, u"28일강도"_s), u"6"_s);
    EXPECT_EQ(stored(code, kOptionSpecimensCompressive, u"14일강도"_s), u"9"_s);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0005_CFG_KIJUN WHERE IN_CD = ?", {code}).toInt(), 39);
    EXPECT_EQ(cell(f->in_b_gr, u"REMARK"_s, 1), u"겨울 옵션"_s);

    f = open();
    pickSet(f, code);
    ASSERT_EQ(f->openCode(), code);
    EXPECT_EQ(cell(f->in_e_gr, u"겉보기밀도"_s), u"2자리"_s);
    EXPECT_EQ(cell(f->in_f_gr, u"최대로트수"_s), u"30"_s);
    EXPECT_EQ(cell(f->in_g_gr, u"14일강도"_s), u"9"_s);
    EXPECT_FALSE(f->isModified());

    MessageBox::clear();
    const int rows = m(f->in_b_gr).rowCount();
    f->AddBtnClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"동일한 신규옵션NO 0 이 존재합니다."_s});
    EXPECT_EQ(m(f->in_b_gr).rowCount(), rows);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0005 WHERE OPTION_NO = '0'").toInt(), 1);
    EXPECT_EQ(f->openCode(), code);
}

// Leaving a set with edits asks once: Cancel stays with the edits, No drops them and moves, Yes saves and moves.
TEST_P(ProductOptionForm, LeavingASetWithEditsAsksFirst)
{
    auto* f = open();
    f->AddBtnClick();
    const QString added = f->openCode();
    pickSet(f, kDemoSet);
    ASSERT_EQ(f->openCode(), kDemoSet);

    typeAt(f->in_c_gr, u"구분"_s, 1, u"사용함"_s);
    answers.boxes({MessageBox::Cancel});
    pickSet(f, added);
    EXPECT_EQ(f->openCode(), kDemoSet);
    EXPECT_EQ(cell(f->in_c_gr, u"구분"_s), u"사용함"_s);

    answers.boxes({MessageBox::No});
    pickSet(f, added);
    EXPECT_EQ(f->openCode(), added);
    EXPECT_TRUE(stored(kDemoSet, kOptionShipColumns, u"구분"_s).isEmpty());

    typeAt(f->in_c_gr, u"결합재3"_s, 1, u"사용함"_s);
    answers.boxes({MessageBox::Yes});
    pickSet(f, kDemoSet);
    EXPECT_EQ(f->openCode(), kDemoSet);
    EXPECT_EQ(stored(added, kOptionShipColumns, u"결합재3"_s), u"사용함"_s);
    EXPECT_FALSE(f->isModified());
}

// A save on a later list row writes that set alone: every other set, header and values, stays as stored, the list
// shows the saved header in the same row, which stays current, and no question or message comes. The set's options
// are its own: an option the set in use holds and this one does not (a hidden specimen age too) shows empty. An
// option grid's row is marked by an edit and no longer once saved.
TEST_P(ProductOptionForm, SavingASetWritesItAloneAndKeepsItsRow)
{
    auto* f = open();
    pickSet(f, kOldSet);
    ASSERT_EQ(f->openCode(), kOldSet);
    ASSERT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(cell(f->in_d_gr, u"염화물량"_s), u"3회시험"_s);
    EXPECT_TRUE(cell(f->in_c_gr, u"콘크리트구분"_s).isEmpty());
    EXPECT_TRUE(cell(f->in_d_gr, u"자동로트크기"_s).isEmpty());
    EXPECT_TRUE(cell(f->in_g_gr, u"7일강도"_s, 2).isEmpty());
    const QMap<QString, QString> others = otherSets(kOldSet);
    QStringList list = listed(f);
    typeAt(f->in_a_gr, u"REMARK"_s, 1, u"봄 옵션"_s);
    typeAt(f->in_e_gr, u"공기량"_s, 1, u"2자리"_s);
    EXPECT_TRUE(m(f->in_a_gr).changedMark(1)) << "the header's row differs from what was read";
    EXPECT_TRUE(m(f->in_e_gr).changedMark(1)) << "the option row differs from what was read";
    EXPECT_FALSE(m(f->in_d_gr).changedMark(1));
    MessageBox::clear();
    EXPECT_EQ(f->Data_Save(f->currentListRow()), u"성공"_s);
    EXPECT_FALSE(m(f->in_a_gr).changedMark(1)) << "the saved header is what is stored";
    EXPECT_FALSE(m(f->in_e_gr).changedMark(1)) << "the saved options are what is stored";
    // An edit after the save is compared with what the save stored.
    typeAt(f->in_e_gr, u"공기량"_s, 1, u"3자리"_s);
    EXPECT_TRUE(m(f->in_e_gr).changedMark(1));
    typeAt(f->in_e_gr, u"공기량"_s, 1, u"2자리"_s);
    EXPECT_FALSE(m(f->in_e_gr).changedMark(1));
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedHeader(kOldSet, u"REMARK"_s), u"봄 옵션"_s);
    EXPECT_EQ(stored(kOldSet, u"품질항목평균소수점기준"_s, u"공기량"_s), u"2자리"_s);
    EXPECT_EQ(qctest::changedNeighbours(others, otherSets(kOldSet), {}), QStringList{});
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(f->openCode(), kOldSet);
    EXPECT_FALSE(f->currentRowMarked());
    list[1] = QStringList{kOldSet, u" "_s, u"1"_s, u"봄 옵션"_s}.join(u'|');
    EXPECT_EQ(listed(f), list);
}

// A new set made on a later row goes into that row (the rows from there move down) and is shown; deleting it after
// "자료삭제" removes it alone and shows the set that moves back into its row. The other sets stay as stored.
TEST_P(ProductOptionForm, NewSetAndDeleteOnALaterRowKeepTheOtherSets)
{
    auto* f = open();
    pickSet(f, kOldSet);
    const QMap<QString, QString> before = otherSets(u"-"_s);
    f->AddBtnClick();
    const QString added = f->openCode();
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(listRow(f, added), 2);
    EXPECT_EQ(listRow(f, kDemoSet), 1);
    EXPECT_EQ(listRow(f, kOldSet), 3);
    EXPECT_EQ(qctest::changedNeighbours(before, otherSets(added), {}), QStringList{});
    // A set never saved has no option stored: every option cell empty, the captions kept, no row marked.
    EXPECT_TRUE(cell(f->in_d_gr, u"염화물량"_s).isEmpty());
    EXPECT_EQ(cell(f->in_g_gr, u"항목"_s, 2), u"휨강도"_s);
    EXPECT_FALSE(m(f->in_d_gr).changedMark(1));
    EXPECT_FALSE(f->isModified());

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->SpeedButton22Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
    EXPECT_TRUE(storedHeader(added, u"IN_CD"_s).isEmpty());
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 3);
    EXPECT_EQ(f->currentListRow(), 2);
    EXPECT_EQ(f->openCode(), kOldSet);
    EXPECT_EQ(cell(f->in_a_gr, u"OPTION_NO"_s), u"1"_s);
    EXPECT_EQ(cell(f->in_d_gr, u"염화물량"_s), u"3회시험"_s);
    EXPECT_EQ(qctest::changedNeighbours(before, otherSets(u"-"_s), {}), QStringList{});
}

// A new set refused while one is numbered "0": edits the user chose not to save (No) go as they would with the new
// set; the set shown stays the same.
TEST_P(ProductOptionForm, RefusedNewSetDropsTheEditsAnsweredNo)
{
    auto* f = open();
    f->AddBtnClick();
    pickSet(f, kDemoSet);
    typeAt(f->in_a_gr, u"REMARK"_s, 1, u"버림"_s);
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->AddBtnClick();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{u"변경된 자료가 있습니다\n\r저장하시겠습니까"_s, u"동일한 신규옵션NO 0 이 존재합니다."_s}));
    EXPECT_EQ(f->openCode(), kDemoSet);
    EXPECT_TRUE(cell(f->in_a_gr, u"REMARK"_s).isEmpty());
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(storedHeader(kDemoSet, u"REMARK"_s).isEmpty());
}

// Deleting the only set leaves the list's one row empty and every grid but the search disabled; a new set then takes
// row 1 and enables them. No to the question keeps the set.
TEST_P(ProductOptionForm, DeletingTheOnlySetDisablesTheGridsUntilANewOne)
{
    raw->exec("DELETE FROM QM_QCD_0005 WHERE IN_CD = ?", {kOldSet});
    auto* f = open();
    answers.boxes({MessageBox::No});
    f->SpeedButton22Click();
    EXPECT_EQ(f->openCode(), kDemoSet);
    answers.boxes({MessageBox::Yes});
    f->SpeedButton22Click();
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 2);
    EXPECT_TRUE(cell(f->in_b_gr, u"IN_CD"_s).isEmpty());
    EXPECT_TRUE(f->openCode().isEmpty());
    EXPECT_TRUE(storedHeader(kDemoSet, u"IN_CD"_s).isEmpty());
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0005_CFG_KIJUN WHERE IN_CD = ?", {kDemoSet}).toInt(), 0);
    EXPECT_FALSE(f->in_a_gr->isEnabled());
    EXPECT_FALSE(f->in_g_gr->isEnabled());
    EXPECT_TRUE(f->in_t_gr->isEnabled());
    EXPECT_TRUE(cell(f->in_c_gr, u"콘크리트구분"_s).isEmpty());
    EXPECT_TRUE(cell(f->in_g_gr, u"28일강도"_s, 2).isEmpty());
    EXPECT_EQ(m(f->in_g_gr).rowCount(), 3);
    EXPECT_EQ(cell(f->in_g_gr, u"항목"_s, 2), u"휨강도"_s);

    f->AddBtnClick();
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 2);
    EXPECT_EQ(cell(f->in_b_gr, u"OPTION_NO"_s), u"0"_s);
    EXPECT_TRUE(f->in_a_gr->isEnabled());
}

// With more than ten sets the search period decides what is listed: a day picked relists from row 1.
TEST_P(ProductOptionForm, SearchPeriodListsTheSetsOfThePeriodOnceThereAreMoreThanTen)
{
    for (int i = 1; i <= 9; ++i)
        raw->exec("INSERT INTO QM_QCD_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_NO, IN_DT) "
                  "VALUES (?, ?, '1-52P', ?, ?, ?)",
                  {kD, kS, u"QCD5TEST0000000000%1"_s.arg(i, 3, 10, QLatin1Char('0')), QString::number(i + 1),
                   u"2025-%1-15"_s.arg(i, 2, 10, QLatin1Char('0'))});
    auto* f = open();
    // 1 January to 10 March 2026: the demo plant's two sets.
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 3);
    EXPECT_EQ(f->openCode(), kDemoSet);
    m(f->in_t_gr).setCurrentCell(1, 0);
    f->PCalendar1->openAt(f->in_t_gr, 1, 0);
    f->PCalendar1->chooseDay(QDate(2025, 9, 1));
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), u"START_DT"_s), u"2025-09-01"_s);
    EXPECT_EQ(m(f->in_b_gr).rowCount(), 4) << "September and the demo plant's two sets";
    EXPECT_EQ(cell(f->in_b_gr, u"IN_DT"_s, 1), u"2026-03-01"_s);
    EXPECT_EQ(cell(f->in_b_gr, u"IN_DT"_s, 3), u"2025-09-15"_s);
    EXPECT_EQ(f->openCode(), kDemoSet);
}

// A save the provider fails halfway: one message with its text, nothing stored, the edits and the mark kept; leaving
// the set with Yes tries again, fails, and stays.
TEST_P(ProductOptionForm, FailingSaveShowsOneMessageAndKeepsTheEdits)
{
    auto* f = open();
    f->AddBtnClick();
    const QString added = f->openCode();
    pickSet(f, kDemoSet);
    typeAt(f->in_d_gr, u"염화물량"_s, 1, u"4회시험"_s);
    typeAt(f->in_a_gr, u"REMARK"_s, 1, u"실패"_s);
    qcdb::ProcRegistry::add("QM_QCD_0005_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.db.exec("DELETE FROM QM_QCD_0005_CFG_KIJUN");
        throw qcdb::DbError(u"디스크가 가득 찼습니다"_s);
    });
    MessageBox::clear();
    EXPECT_EQ(f->Data_Save(f->currentListRow()), u"에러"_s);
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"디스크가 가득 찼습니다"_s));
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(f->currentRowMarked());
    EXPECT_TRUE(m(f->in_a_gr).changedMark(1));
    EXPECT_TRUE(m(f->in_d_gr).changedMark(1));
    EXPECT_EQ(cell(f->in_d_gr, u"염화물량"_s), u"4회시험"_s);
    EXPECT_EQ(stored(kDemoSet, kOptionLotTests, u"염화물량"_s), u"2회시험"_s);
    EXPECT_TRUE(storedHeader(kDemoSet, u"REMARK"_s).isEmpty());

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    pickSet(f, added);
    EXPECT_EQ(f->openCode(), kDemoSet);
    EXPECT_EQ(cell(f->in_a_gr, u"REMARK"_s), u"실패"_s);
}

QC_INSTANTIATE_DB_SUITE(ProductOptionForm);

} // namespace productoptionform

} // namespace shipping_product_option_form_test
