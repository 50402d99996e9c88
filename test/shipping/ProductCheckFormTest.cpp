// The product-inspection form on the QC database, for its four program ids: the day plan imported (twice), lots
// created, readings and strengths typed and judged, the day saved and read again, lots and deliveries deleted, a
// delivery added by hand from the plan picker, the non-conformance entry, the silent save of the internal kinds and
// a save that fails.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "common/TickBox.h"
#include "framework/core/GridAccess.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>

namespace shipping_product_check_form_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productformtest {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");
const QString kDay = QStringLiteral("2026-03-10");

class ProductInspectionForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerProductInspectionProcedures();
        registerProductOptionProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec(
            "INSERT INTO QM_QCD_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, UYN, OPTION_NO, IN_DT) VALUES (?, ?, "
            "?, 'OPT1', 'Y', '0', '2026-01-01')",
            {kD, kS, kP});
        const QList<QStringList> options{{"검사로트및일반시험사용유무", "자동로트크기", "450"},
                                         {"검사로트및일반시험사용유무", "자동로트번호부여", "사용함"},
                                         {"검사로트및일반시험사용유무", "불합격로트처리", "사용함"},
                                         {"품질항목평균소수점기준", "슬럼프", "정수5"},
                                         {"품질항목평균소수점기준", "압축강도", "1자리"}};
        for (const QStringList& o : options)
            db.exec("INSERT INTO QM_QCD_0005_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CFG_KIND, CFG_NM, "
                    "CFG_VALUE) VALUES (?, ?, ?, 'OPT1', ?, ?, ?)",
                    {kD, kS, kP, o[0], o[1], o[2]});
        db.exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT) VALUES (?, ?, ?, ?)",
                {kD, kS, kP, kDay});
        addItem(db, "I1", "1", "Y", "25-24-150", "1000", "");
        addItem(db, "I2", "2", "Y", "25-30-150", "300", "5.0 ± 1.5");
        addItem(db, "I3", "3", "N", "25-24-150", "100", "");
    }
    static void addItem(qcdb::QcDatabase& db, const char* inCd, const char* ordNo, const char* chk, const char* mix,
                        const char* qty, const char* air)
    {
        db.exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
                "CUST_NM, FILD_NM, SERKE_NO, SERKE_CD, BEAHAPBI, ORDOUT_QT, AIR_GM) VALUES (?, ?, ?, ?, ?, ?, ?, 'C1', "
                "'가나건설', '아파트', 'S-1', '0123', ?, ?, ?)",
                {kD, kS, kP, kDay, QString::fromUtf8(inCd), QString::fromUtf8(chk), QString::fromUtf8(ordNo),
                 QString::fromUtf8(mix), QString::fromUtf8(qty), QString::fromUtf8(air)});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_today = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
    }
    void TearDown() override
    {
        RecordForm::Today = m_today;
        FormFixture::TearDown();
    }

    TFQCD_0001_01* open(const char* id = "QCD_0001_01")
    {
        return openForm<TFQCD_0001_01>(QString::fromUtf8(id), "제품검사", kD, kS);
    }
    TFQCD_0001_01* form() const { return static_cast<TFQCD_0001_01*>(m_form); }
    ProductDay stored(const QString& kind = QStringLiteral("제품내부"))
    {
        return productDayRead(*raw, kD, kS, kP, kDay, kind);
    }
    static QString at(QcGrid* g, const char* column, int row)
    {
        return Grid_GetCellByCol(*g->model(), QString::fromUtf8(column), row);
    }
    void type(QcGrid* g, const char* column, int row, const QString& text)
    {
        QcGridModel& m = *g->model();
        const int col = Grid_ColByName(m, QString::fromUtf8(column));
        ASSERT_GE(col, 0) << column;
        g->setFocus();
        ASSERT_TRUE(m.setCurrentCell(col, row)) << column;
        g->showEditor(&text);
        ASSERT_TRUE(g->isEditing()) << column;
        ASSERT_TRUE(g->commitEdit());
    }
    void selectDelivery(int row)
    {
        QcGridModel& b = *form()->in_b_gr->model();
        b.setCurrentCell(Grid_ColByName(b, "ORD_NO"), row);
    }
    void tick(QcGrid* g, int row) { EXPECT_TRUE(qctest::tickBox(g, "삭제", row)) << "row " << row; }

    std::function<QDate()> m_today;
};

// Import, lots, readings, strengths, save and reload; a second import updates the same rows.
TEST_P(ProductInspectionForm, ImportLotsReadingsAndStrengthsRoundTrip)
{
    auto* f = open();
    EXPECT_TRUE(f->in_Shader->isVisibleTo(f));
    EXPECT_FALSE(f->Out_Shader->isVisibleTo(f));
    EXPECT_FALSE(f->in_b_gr->isEnabled()); // an empty day takes nothing until deliveries come
    f->Btn_OrdLoad->click();
    // The import says what it did, delivery by delivery.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"출하예정표를 가져왔습니다. 저장해야 반영됩니다.\n"
                                                    "예정No 1 가나건설 / 아파트: 새로 추가했습니다.\n"
                                                    "예정No 2 가나건설 / 아파트: 새로 추가했습니다."});
    MessageBox::clear();
    QcGrid* b = f->in_b_gr;
    ASSERT_EQ(f->day().deliveries.size(), 2); // the unticked item stays out
    EXPECT_EQ(at(b, "ORD_NO", 1), "1");
    EXPECT_EQ(at(b, "ORD_IN_CD", 1), "I1");
    EXPECT_EQ(at(b, "AIR_GM", 1), "4.5 ± 1.5"); // blank in the plan: from the mix code
    EXPECT_EQ(at(b, "AIR_GM", 2), "5.0 ± 1.5"); // the plan's own
    EXPECT_EQ(at(b, "SLUMP_ST", 1), "150 ± 25");
    EXPECT_EQ(at(b, "KITAKANGDO_JEARUNGDAY", 1), "7");
    EXPECT_TRUE(f->isModified());

    // 1000 m3 in lots of 450: three lots, numbered from the date and the plan number.
    selectDelivery(1);
    f->Lot_Add_Btn->click();
    QcGrid* a = f->in_a_gr;
    ASSERT_EQ(f->day().deliveries[0].lots.size(), 3);
    EXPECT_EQ(at(a, "LOT_NO", 1), "2603100011");
    EXPECT_EQ(at(a, "LOT_NO", 3), "2603100013");
    EXPECT_EQ(at(a, "LOT_SIZE", 3), "100.00");
    ASSERT_NE(f->day().deliveries[0].lots[0].sheetRow("28_1"), nullptr);
    EXPECT_EQ(f->day().deliveries[0].lots[0].sheetRow("28_1")->cells.value("INSPT_DT"), "2026-04-07");
    EXPECT_EQ(f->day().deliveries[0].lots[0].sheetRow("00_1")->cells.value("INSPT_DT"), "2026-03-17");

    // Readings judged as they are typed: 160 and 180 round to 170 under "정수5" and pass.
    a->model()->setCurrentCell(1, 1);
    type(a, "SLUMP_1", 1, "175");
    EXPECT_EQ(at(a, "SLUMP_DECISION", 1), "합격");
    type(a, "SLUMP_1", 2, "180");
    EXPECT_EQ(at(a, "SLUMP_DECISION", 2), "불합격");
    // 28-day strengths of lot 1: the lot passes, the delivery stays failed by lot 2 only once lot 2 has a strength.
    a->model()->setCurrentCell(2, 1);
    QcGrid* k28 = f->kangdoGrids[0];
    type(k28, "N1", 1, "24.5");
    type(k28, "N2", 1, "0");
    type(k28, "N3", 1, "25.5");
    EXPECT_EQ(at(k28, "NAVG", 1), "25.0");
    EXPECT_EQ(at(a, "KANGDO_DECISION", 1), "합격");
    EXPECT_EQ(at(a, "KANGDO28_1", 1), "24.5");
    EXPECT_EQ(at(a, "KANGDO28_CNT", 1), "3");
    EXPECT_EQ(at(b, "DECISION", 1), "합격");

    f->Btn_Save->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
    ProductDay s = stored();
    ASSERT_EQ(s.deliveries.size(), 2);
    ASSERT_EQ(s.deliveries[0].lots.size(), 3);
    EXPECT_EQ(s.deliveries[0].lots[0].cells.value("SLUMP_1"), "175");
    EXPECT_EQ(s.deliveries[0].lots[0].sheetRow("28_1")->cells.value("N3"), "25.5");
    EXPECT_EQ(s.deliveries[0].lots[0].sheetRow("28_AVG")->cells.value("N_DECISION"), "합격");
    EXPECT_EQ(s.optionInCd, "OPT1");
    const QString in1 = s.deliveries[0].cells.value("IN_CD");

    // A second import: same rows by plan number, codes and lots kept; a mix changed in the plan reaches its row.
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET BEAHAPBI = '25-21-150' WHERE IN_CD = 'I2'");
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CHK = 'Y' WHERE IN_CD = 'I3'");
    f->Btn_OrdLoad->click();
    // Delivery 1 holds lots and its plan item is unchanged; delivery 2 has none and follows the plan.
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("예정No 1 가나건설 / 아파트: 변경 없음."));
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("예정No 2 가나건설 / 아파트: 출하예정표대로 바꾸었습니다.\n"
                                                     "    배합비 25-30-150 → 25-21-150"))
        << MessageBox::shownTexts()[0].toStdString();
    MessageBox::clear();
    ASSERT_EQ(f->day().deliveries.size(), 3);
    EXPECT_EQ(f->day().deliveries[0].cells.value("IN_CD"), in1);
    EXPECT_EQ(f->day().deliveries[1].cells.value("BEAHAPBI"), "25-21-150");
    f->Btn_Save->click();
    s = stored();
    ASSERT_EQ(s.deliveries.size(), 3);
    EXPECT_EQ(s.deliveries[0].lots.size(), 3);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0001").toInt(), 3);
}

// Every kind keeps its own records; the external kinds add a delivery by hand through the plan picker.
TEST_P(ProductInspectionForm, EveryKindSavesAndReadsItsOwnDeliveries)
{
    struct Case
    {
        const char* id;
        const char* kind;
        bool internal;
    } cases[] = {{"QCD_0001_01", "제품내부", true},
                 {"QCE_0001_01", "확인내부", true},
                 {"QCD_0003_01", "제품외부", false},
                 {"QCE_0003_01", "확인외부", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* f = open(c.id);
        EXPECT_EQ(f->kind(), QString::fromUtf8(c.kind));
        EXPECT_EQ(f->Lot_Add_Btn->isVisibleTo(f), c.internal);
        if (c.internal) {
            f->Btn_OrdLoad->click();
            EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("출하예정표를 가져왔습니다."));
            MessageBox::clear();
            selectDelivery(1);
            f->Lot_Add_Btn->click();
        } else {
            // The picker offers the day plan; the chosen item fills the row, its customer the recipient.
            answers.dialogs([](QDialog* d) {
                auto* pop = qobject_cast<TFQCD_0001_01_ORD_POP*>(d);
                if (!pop)
                    return int(QDialog::Rejected);
                QcGridModel& p = *pop->pop_gr->model();
                for (int r = 1; r < p.rowCount(); ++r)
                    if (Grid_GetCellByCol(p, "IN_CD", r) == "I2")
                        p.setCurrentCell(1, r);
                return int(QDialog::Accepted);
            });
            f->Btn_Add->click();
            QcGridModel& b = *f->in_b_gr->model();
            f->in_b_grEllipsClick(Grid_ColByName(b, "ORD_NO"), 1);
            EXPECT_EQ(Grid_GetCellByCol(b, "ORD_NO", 1), "2");
            EXPECT_EQ(Grid_GetCellByCol(b, "ORD_IN_CD", 1), "I2");
            EXPECT_EQ(Grid_GetCellByCol(b, "SUSIN_NM", 1), "가나건설");
            EXPECT_EQ(Grid_GetCellByCol(b, "IN_GB", 1), "추가");
            // The lot grid takes nothing in an external kind.
            EXPECT_FALSE(f->in_a_gr->canEditCell(Grid_ColByName(*f->in_a_gr->model(), "SLUMP_1"), 1));
        }
        f->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        const ProductDay s = stored(QString::fromUtf8(c.kind));
        ASSERT_FALSE(s.deliveries.isEmpty());
        EXPECT_EQ(s.deliveries[0].cells.value("KIND"), QString::fromUtf8(c.kind));
        if (c.internal) {
            EXPECT_EQ(s.deliveries[0].lots.size(), 3);
        }
        // Opened again, the form shows what was stored.
        auto* again = open(c.id);
        EXPECT_EQ(again->day().deliveries.size(), s.deliveries.size());
        EXPECT_FALSE(again->isModified());
    }
    EXPECT_EQ(raw->scalar("SELECT COUNT(DISTINCT KIND) FROM QM_QCD_0001").toInt(), 4);
}

// Deleted lots wait in their grid until the save; deleted deliveries go at once with their lots.
TEST_P(ProductInspectionForm, DeletedLotsLeaveWithTheSaveAndDeliveriesWithTheirLots)
{
    auto* f = open();
    f->Btn_OrdLoad->click();
    MessageBox::clear(); // what the import did
    selectDelivery(1);
    f->Lot_Add_Btn->click();
    f->Btn_Save->click();
    ASSERT_EQ(stored().deliveries[0].lots.size(), 3);

    selectDelivery(1);
    answers.boxes({MessageBox::Yes});
    f->Lot_Delete_Btn->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"삭제체크후 삭제하세요!"});
    MessageBox::clear();
    tick(f->in_a_gr, 2);
    answers.boxes({MessageBox::Yes});
    f->Lot_Delete_Btn->click();
    EXPECT_EQ(f->day().deliveries[0].lots.size(), 2);
    EXPECT_EQ(stored().deliveries[0].lots.size(), 3); // not before the save
    EXPECT_TRUE(f->isModified());
    f->Btn_Save->click();
    const ProductDay s = stored();
    ASSERT_EQ(s.deliveries[0].lots.size(), 2);
    EXPECT_EQ(s.deliveries[0].lots[1].cells.value("LOT_NO"), "2603100013");

    tick(f->in_b_gr, 1);
    answers.boxes({MessageBox::Yes});
    f->Btn_Delete->click();
    EXPECT_EQ(stored().deliveries.size(), 1);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT").toInt(), 0);
    EXPECT_FALSE(f->isModified());
}

// A failed save says so once and keeps everything typed, lots of other deliveries included; leaving the day in an
// internal kind saves without asking and asks again only when that save fails.
TEST_P(ProductInspectionForm, FailedSaveKeepsTheTypedDayAndLeavingAsksAgain)
{
    auto* f = open();
    f->Btn_OrdLoad->click();
    selectDelivery(1);
    f->Lot_Add_Btn->click();
    // Moving to another delivery saves the one left (silently).
    selectDelivery(2);
    EXPECT_EQ(stored().deliveries.size(), 2);
    EXPECT_EQ(stored().deliveries[0].lots.size(), 3);
    f->Lot_Add_Btn->click();
    qcdb::ProcRegistry::add("QM_QCD_0001_UDT01_SP", [](qcdb::ProcContext& ctx) -> int {
        ctx.setOutput("@RS_MSG", QStringLiteral("저장 실패"));
        return 3;
    });
    // Back to the first delivery: the silent save fails, the question follows, No moves on with the edits kept.
    MessageBox::clear();
    answers.boxes({MessageBox::Ok, MessageBox::No});
    selectDelivery(1);
    EXPECT_TRUE(MessageBox::shownTexts().contains("저장 실패"));
    EXPECT_TRUE(MessageBox::shownTexts().contains("다시 저장하시겠습니까?"));
    EXPECT_EQ(f->selectedDelivery(), 0);
    type(f->in_a_gr, "SLUMP_1", 1, "150");
    MessageBox::clear();
    f->Btn_Save->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"저장 실패"});
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(f->day().deliveries[0].lots.size(), 3);
    EXPECT_EQ(f->day().deliveries[1].lots.size(), 1);
    EXPECT_EQ(f->day().deliveries[0].lots[0].cells.value("SLUMP_1"), "150");
    EXPECT_TRUE(stored().deliveries[1].lots.isEmpty());

    // Another day: the silent save fails, "다시 저장하시겠습니까?" - Cancel keeps the day and its edits.
    MessageBox::clear();
    answers.boxes({MessageBox::Ok, MessageBox::Cancel});
    EXPECT_FALSE(f->changeDay([f] { f->loadDay("2026-03-11"); }));
    EXPECT_TRUE(MessageBox::shownTexts().contains("다시 저장하시겠습니까?"));
    EXPECT_EQ(f->orderDay(), kDay);
    EXPECT_EQ(f->day().deliveries[1].lots.size(), 1);
    // Closing: Cancel stays with the hint that keeps the tab.
    answers.boxes({MessageBox::Ok, MessageBox::Cancel});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");

    // With the save working again, leaving the day saves without a question.
    registerProductInspectionProcedures();
    MessageBox::clear();
    EXPECT_TRUE(f->changeDay([f] { f->loadDay("2026-03-11"); }));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(stored().deliveries.size(), 2);
    EXPECT_EQ(stored().deliveries[1].lots.size(), 1);
}

// The shipping day is typed as well as picked on the calendar: a date that exists moves the form to that day, one
// that does not is refused with a message naming the cell, and the day stays.
TEST_P(ProductInspectionForm, ADayIsTypedIntoTheDateCell)
{
    auto* f = open();
    ASSERT_EQ(f->orderDay(), kDay);
    QcGrid* t = f->in_t_gr;
    TCellColRow day;
    Grid_NamedCell(*t->model(), "ORD_DT", day);
    ASSERT_GE(day.Col, 0);
    const auto typeDay = [&](const QString& text) {
        t->setFocus();
        t->model()->setCurrentCell(day.Col, day.Row);
        t->showEditor(&text);
        const bool taken = t->commitEdit();
        if (t->isEditing())
            t->cancelEdit();
        QCoreApplication::processEvents();
        return taken;
    };
    MessageBox::clear();
    EXPECT_FALSE(typeDay("2026-02-30"));
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("날짜가 올바르지 않습니다: 출하일자"))
        << MessageBox::shownTexts().first().toStdString();
    EXPECT_EQ(f->orderDay(), kDay);
    MessageBox::clear();
    EXPECT_TRUE(typeDay("20260311"));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(f->orderDay(), "2026-03-11");
    EXPECT_EQ(t->model()->cellText(day.Col, day.Row), "2026-03-11");
}

// The non-conformance entry is the delivery's unsaved edit: closing the internal form stores it.
TEST_P(ProductInspectionForm, AcceptedNonConformanceIsSavedOnClosing)
{
    auto* f = open();
    MessageBox::clear();
    f->NpassButton->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"먼저 출하자료를 가져오기 하시고 작업하세요!"});
    f->Btn_OrdLoad->click();
    f->Btn_Save->click();
    ASSERT_FALSE(f->isModified());
    EXPECT_TRUE(f->NpassButton->isVisibleTo(f));

    answers.dialogs([](QDialog* d) {
        auto* n = qobject_cast<TFQCD_0001_01_NPASS*>(d);
        if (!n)
            return int(QDialog::Rejected);
        n->setValue("NPASS_SAYOU", "슬럼프");
        n->setValue("NPASS_DT", "2026-03-11");
        return int(QDialog::Accepted);
    });
    selectDelivery(1);
    f->NpassButton->click();
    EXPECT_TRUE(f->isModified());
    // Cancel changes nothing.
    answers.dialogs([](QDialog* d) {
        if (auto* n = qobject_cast<TFQCD_0001_01_NPASS*>(d))
            n->setValue("NPASS_SAYOU", "기타");
        return int(QDialog::Rejected);
    });
    f->NpassButton->click();
    EXPECT_TRUE(f->MyFormCanClose());
    const ProductDay s = stored();
    EXPECT_EQ(s.deliveries[0].cells.value("NPASS_SAYOU"), "슬럼프");
    EXPECT_EQ(s.deliveries[0].cells.value("NPASS_DT"), "2026-03-11");
}

// No recalculation that draws readings: F6 reaches no command and changes no cell.
TEST_P(ProductInspectionForm, F6ChangesNothing)
{
    auto* f = open();
    f->Btn_OrdLoad->click();
    selectDelivery(1);
    f->Lot_Add_Btn->click();
    type(f->in_a_gr, "SLUMP_1", 1, "150");
    for (const QAction* a : f->findChildren<QAction*>())
        EXPECT_NE(a->shortcut(), QKeySequence(Qt::Key_F6)) << a->objectName().toStdString();
    const ProductDay before = f->day();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(f->in_a_gr, &press);
    QApplication::sendEvent(f, &press);
    EXPECT_EQ(f->day().deliveries, before.deliveries);

    qctest::grab(f, "product-inspection-internal", {1400, 760});
}

// The demo day opens with its passing, failing and pending lots.
class ProductInspectionDemoForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerProductInspectionProcedures();
        registerProductOptionProcedures();
    }
};

TEST_P(ProductInspectionDemoForm, TheDemoDayShowsItsVerdicts)
{
    const auto today = RecordForm::Today;
    RecordForm::Today = [] { return QDate(2026, 3, 10); };
    auto* f = openForm<TFQCD_0001_01>("QCD_0001_01", "제품검사", "000000000", kS);
    const ProductDay& d = f->day();
    ASSERT_EQ(d.deliveries.size(), 2);
    EXPECT_EQ(d.deliveries[0].cells.value("DECISION"), "합격");
    EXPECT_EQ(d.deliveries[1].cells.value("DECISION"), "불합격");
    ASSERT_EQ(d.deliveries[0].lots.size(), 2);
    EXPECT_TRUE(d.deliveries[0].lots[1].cells.value("KANGDO_DECISION").isEmpty());
    EXPECT_FALSE(f->isModified());
    qctest::grab(f, "product-inspection-demo", {1400, 760});
    if (!qctest::shotDir().isEmpty()) {
        auto* out = openForm<TFQCD_0001_01>("QCD_0003_01", "제품검사성적서", "000000000", kS);
        qctest::grab(out, "product-inspection-external", {1400, 760});
    }
    RecordForm::Today = today;
}

} // namespace productformtest

using namespace productformtest;

QC_INSTANTIATE_DB_SUITE(ProductInspectionForm);
QC_INSTANTIATE_DB_SUITE(ProductInspectionDemoForm);

} // namespace shipping_product_check_form_test
