// The product-inspection form's entry aids on the QC database: the staff, truck and option-set lookups, Space as F4,
// the Enter path of the strength grids, the dispatch-date calendar, the plan picker's own date and marks, and the lot
// copies, whose pasted lots show their source in the lot grid, are stored at once and read back with it; and two labs
// saving one day.
#include "common/FormFixture.h"
#include "common/SecondClient.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/Sequence.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace shipping_product_check_edit_form_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace producteditformtest {

const QString kD = QStringLiteral("000000001"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");
const QString kDay = QStringLiteral("2026-03-10");

class ProductEditForm : public qctest::FormFixture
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
        for (const char* set : {"OPT1", "OPT2"})
            db.exec("INSERT INTO QM_QCD_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, UYN, OPTION_NO, IN_DT) VALUES "
                    "(?, ?, ?, ?, ?, ?, '2026-01-01')",
                    {kD, kS, kP, QString::fromUtf8(set), set == QByteArray("OPT1") ? "Y" : "N",
                     set == QByteArray("OPT1") ? "0" : "1"});
        const QList<QStringList> options{{"OPT1", "검사로트및일반시험사용유무", "자동로트크기", "450"},
                                         {"OPT1", "검사로트및일반시험사용유무", "자동로트번호부여", "사용함"},
                                         {"OPT1", "검사로트및일반시험사용유무", "차량번호", "사용함"},
                                         {"OPT2", "검사로트및일반시험사용유무", "자동로트크기", "450"},
                                         {"OPT2", "검사로트및일반시험사용유무", "자동로트번호부여", "사용함"},
                                         {"OPT2", "검사로트및일반시험사용유무", "슬럼프", "3회시험"}};
        for (const QStringList& o : options)
            db.exec("INSERT INTO QM_QCD_0005_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CFG_KIND, CFG_NM, "
                    "CFG_VALUE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {kD, kS, kP, o[0], o[1], o[2], o[3]});
        db.exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT) VALUES (?, ?, ?, ?)",
                {kD, kS, kP, kDay});
        // A plan day without items marks nothing in the picker.
        db.exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT) VALUES (?, ?, ?, '2026-03-11')",
                {kD, kS, kP});
        const QList<QStringList> items{{"I1", "1", "25-24-150", "1000"}, {"I2", "2", "25-30-150", "300"}};
        for (const QStringList& i : items)
            db.exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, "
                    "CUST_CD, CUST_NM, FILD_NM, BEAHAPBI, ORDOUT_QT) VALUES (?, ?, ?, ?, ?, 'Y', ?, 'C1', '가나건설', "
                    "'아파트', ?, ?)",
                    {kD, kS, kP, kDay, i[0], i[1], i[2], i[3]});
        db.exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, UYN) VALUES (?, ?, 'M7', '박검사', 'Y')",
                {kD, kS});
        db.exec("INSERT INTO QM_CAR (부문코드, SUBSITE_CD, CAR_CD, CAR_NM) VALUES (?, ?, 12, '경기12가3456')",
                {kD, kS});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_today = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
        TFQCD_0001_01::keptCopySource() = {};
    }
    void TearDown() override
    {
        TFQCD_0001_01::keptCopySource() = {};
        RecordForm::Today = m_today;
        FormFixture::TearDown();
    }

    TFQCD_0001_01* open(const char* id = "QCD_0001_01")
    {
        return openForm<TFQCD_0001_01>(QString::fromUtf8(id), "제품검사", kD, kS);
    }
    static QString at(QcGrid* g, const char* column, int row)
    {
        return Grid_GetCellByCol(*g->model(), QString::fromUtf8(column), row);
    }
    static int col(QcGrid* g, const char* column) { return Grid_ColByName(*g->model(), QString::fromUtf8(column)); }
    void type(QcGrid* g, const char* column, int row, const QString& text)
    {
        g->setFocus();
        ASSERT_TRUE(g->model()->setCurrentCell(col(g, column), row)) << column;
        g->showEditor(&text);
        ASSERT_TRUE(g->isEditing()) << column;
        ASSERT_TRUE(g->commitEdit());
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // The internal day with delivery 1 (25-24-150, 1000 m³) in three lots; lot 1 measured and stored.
    TFQCD_0001_01* internalDayWithAMeasuredLot()
    {
        auto* f = open();
        f->Btn_OrdLoad->click();
        EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("출하예정표를 가져왔습니다."));
        MessageBox::clear(); // what the import did
        f->in_b_gr->model()->setCurrentCell(col(f->in_b_gr, "ORD_NO"), 1);
        f->Lot_Add_Btn->click();
        type(f->in_a_gr, "SLUMP_1", 1, "160");
        type(f->in_a_gr, "AIR_1", 1, "4.4");
        f->in_a_gr->model()->setCurrentCell(col(f->in_a_gr, "LOT_NO"), 1);
        type(f->kangdoGrids[0], "N1", 1, "25.1");
        f->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_FALSE(f->isModified());
        return f;
    }
    // Answers the plan picker with the item of that code.
    void pickPlanItem(const char* itemCode)
    {
        const QString code = QString::fromUtf8(itemCode);
        answers.dialogs([code](QDialog* d) {
            auto* pop = qobject_cast<TFQCD_0001_01_ORD_POP*>(d);
            if (!pop)
                return int(QDialog::Rejected);
            QcGridModel& p = *pop->pop_gr->model();
            for (int r = 1; r < p.rowCount(); ++r)
                if (Grid_GetCellByCol(p, "IN_CD", r) == code)
                    p.setCurrentCell(1, r);
            return int(QDialog::Accepted);
        });
    }

    std::function<QDate()> m_today;
};

// The staff lookups of the lot grid and the truck lookup of the strength grids write name and code; Space opens them.
TEST_P(ProductEditForm, LookupsWriteNameAndCodeAndSpaceOpensThem)
{
    auto* f = open();
    f->Btn_OrdLoad->click();
    f->in_b_gr->model()->setCurrentCell(col(f->in_b_gr, "ORD_NO"), 1);
    f->Lot_Add_Btn->click();
    QStringList kinds;
    answers.dialogs([&kinds](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        if (!pop)
            return int(QDialog::Rejected);
        kinds << pop->windowTitle();
        QcGridModel& p = *pop->pop_gr->model();
        p.setCurrentCell(std::max(1, p.fixedCols()), 1);
        return int(QDialog::Accepted);
    });

    QcGrid* a = f->in_a_gr;
    a->setFocus();
    a->model()->setCurrentCell(col(a, "MER_NM"), 1);
    key(a, Qt::Key_Space);
    EXPECT_EQ(at(a, "MER_NM", 1), "박검사");
    EXPECT_EQ(at(a, "MER_CD", 1), "M7");
    EXPECT_EQ(a->model()->currentCol(), col(a, "MER_NM") + 1); // on to the next input
    f->in_a_grEllipsClick(a, col(a, "CHECKER_NM"), 1);
    EXPECT_EQ(at(a, "CHECKER_NM", 1), "박검사");
    EXPECT_EQ(at(a, "CHECKER_CD", 1), "M7");
    f->in_a_grEllipsClick(a, col(a, "CAR_NM"), 1); // typed in the lot grid: no lookup
    ASSERT_EQ(kinds.size(), 2);

    // The truck of a strength row belongs to the lot's sheet and goes with the save.
    QcGrid* k = f->kangdoGrids[0];
    f->in_a_grEllipsClick(k, col(k, "CAR_NM"), 2);
    ASSERT_EQ(kinds.size(), 3);
    EXPECT_EQ(at(k, "CAR_NM", 2), "경기12가3456");
    EXPECT_TRUE(f->isModified());
    f->Btn_SaveClick();
    const ProductDay back = productDayRead(*raw, kD, kS, kP, kDay, "제품내부");
    const ProductLot& lot = back.deliveries[0].lots[0];
    EXPECT_EQ(lot.cells.value("MER_CD"), "M7");
    EXPECT_EQ(lot.cells.value("CHECKER_NM"), "박검사");
    ASSERT_NE(lot.sheetRow("28_2"), nullptr);
    EXPECT_EQ(lot.sheetRow("28_2")->cells.value("CAR_CD"), "12");
    EXPECT_EQ(lot.sheetRow("28_2")->cells.value("CAR_NM"), "경기12가3456");

    // The option set chosen in the header steers the grids at once and is stored with the day.
    answers.dialogs([](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        if (!pop)
            return int(QDialog::Rejected);
        pop->Pop_Locate("OPTION_NO", "1");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(a->model()->colWidth(col(a, "SLUMP_3")), 0);
    TCellColRow cell;
    Grid_NamedCell(*f->in_t_gr->model(), "OPTION_NO", cell);
    f->in_t_gr->setFocus();
    f->in_t_gr->model()->setCurrentCell(cell.Col, cell.Row);
    key(f->in_t_gr, Qt::Key_Space);
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "OPTION_IN_CD"), "OPT2");
    EXPECT_GT(a->model()->colWidth(col(a, "SLUMP_3")), 0);
    f->Btn_SaveClick();
    EXPECT_EQ(productDayRead(*raw, kD, kS, kP, kDay, "제품내부").optionInCd, "OPT2");
}

// Enter in a strength grid runs through the specimens, then the other inputs, row by shown row.
TEST_P(ProductEditForm, EnterFollowsTheStrengthSheet)
{
    auto* f = open();
    f->Btn_OrdLoad->click();
    f->in_b_gr->model()->setCurrentCell(col(f->in_b_gr, "ORD_NO"), 1);
    f->Lot_Add_Btn->click();
    QcGrid* k = f->kangdoGrids[0];
    // Without a specimen count all three rows are shown; the truck column is shown, the density columns are not.
    struct Case
    {
        const char* from;
        int row;
        const char* to;
        int toRow;
    } cases[] = {{"N1", 1, "N2", 1},           {"N3", 1, "N1", 2},           {"N3", 3, "CAR_NM", 1},
                 {"REMARK", 2, "INSPT_DT", 2}, {"INSPT_DT", 1, "CAR_NM", 2}, {"INSPT_DT", 3, "N1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.row));
        k->setFocus();
        ASSERT_TRUE(k->model()->setCurrentCell(col(k, c.from), c.row));
        key(k, Qt::Key_Return);
        EXPECT_EQ(k->model()->currentCol(), col(k, c.to));
        EXPECT_EQ(k->model()->currentRow(), c.toRow);
    }
    // With one specimen row shown, N3 goes on to the row's other inputs.
    k->model()->setRowHeight(2, 0);
    k->model()->setRowHeight(3, 0);
    k->model()->setCurrentCell(col(k, "N3"), 1);
    key(k, Qt::Key_Return);
    EXPECT_EQ(k->model()->currentCol(), col(k, "CAR_NM"));
    EXPECT_EQ(k->model()->currentRow(), 1);
}

// The dispatch date of an external row comes from PCalendar2; the picker has its own date and plan-day marks.
TEST_P(ProductEditForm, DispatchDateCalendarAndThePickersDay)
{
    auto* f = open("QCD_0003_01");
    pickPlanItem("I1");
    f->Btn_Add->click();
    QcGridModel& b = *f->in_b_gr->model();
    f->in_b_grEllipsClick(Grid_ColByName(b, "ORD_NO"), 1);
    ASSERT_EQ(Grid_GetCellByCol(b, "ORD_NO", 1), "1");
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified());

    f->in_b_gr->setFocus();
    b.setCurrentCell(Grid_ColByName(b, "PRN_DT"), 1);
    key(f->in_b_gr, Qt::Key_Space);
    ASSERT_TRUE(f->PCalendar2->isVisible());
    f->PCalendar2->chooseDay(QDate(2026, 3, 14));
    EXPECT_FALSE(f->PCalendar2->isVisible());
    EXPECT_EQ(Grid_GetCellByCol(b, "PRN_DT", 1), "2026-03-14");
    EXPECT_TRUE(f->isModified());

    TFQCD_0001_01_ORD_POP pop(f);
    f->copyContextTo(&pop);
    pop.Pop_SetDay(kDay);
    EXPECT_EQ(Grid_GetNamed(*pop.in_t_gr->model(), "ORD_DT"), kDay);
    EXPECT_EQ(pop.PCalendar1->markedDays(), QList<QDate>{QDate(2026, 3, 10)}); // the day without items is not marked
    EXPECT_EQ(Grid_GetCellByCol(*pop.pop_gr->model(), "IN_CD", 2), "I2");
    pop.pop_gr->setFocus();
    pop.pop_gr->model()->setCurrentCell(1, 2);
    key(pop.pop_gr, Qt::Key_Space); // Space or Enter in the list chooses the row
    EXPECT_EQ(pop.result(), int(QDialog::Accepted));
    pop.PCalendar1->openAt(pop.in_t_gr, 1, 0);
    pop.PCalendar1->chooseDay(QDate(2026, 3, 11));
    EXPECT_EQ(pop.orderDay, "2026-03-11");
    EXPECT_EQ(Grid_GetNamed(*pop.in_t_gr->model(), "ORD_DT"), "2026-03-11");
    EXPECT_EQ(Grid_GetCellByCol(*pop.pop_gr->model(), "IN_CD", 1), ""); // that day's list: empty
}

// The send date of a shipment row is typed into the mask "####-##-##"; its calendar opens at the cell (below it, or
// above it where the form ends) and stays inside the form.
TEST_P(ProductEditForm, SendDateIsMaskedAndItsCalendarOpensAtTheCell)
{
    auto* f = open("QCD_0003_01");
    f->resize(1200, 640);
    f->show();
    pickPlanItem("I1");
    f->Btn_Add->click();
    QcGridModel& b = *f->in_b_gr->model();
    f->in_b_grEllipsClick(Grid_ColByName(b, "ORD_NO"), 1);
    ASSERT_EQ(Grid_GetCellByCol(b, "ORD_NO", 1), "1");
    const int sendDate = Grid_ColByName(b, "PRN_DT");

    EXPECT_EQ(f->in_b_gr->getEditMask(sendDate, 1), "####-##-##");
    f->in_b_gr->setFocus();
    f->in_b_gr->editCell(sendDate, 1);
    ASSERT_TRUE(f->in_b_gr->isEditing());
    auto* line = f->in_b_gr->editorWidget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->inputMask().isEmpty());
    line->clear();
    line->setCursorPosition(0);
    for (QChar ch : QStringLiteral("2026031a5")) { // the letter is refused by the mask
        const int code = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A + (ch.unicode() - u'a');
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(line, &press);
    }
    EXPECT_EQ(line->text(), "2026-03-15");
    ASSERT_TRUE(f->in_b_gr->commitEdit());
    EXPECT_EQ(Grid_GetCellByCol(b, "PRN_DT", 1), "2026-03-15");

    // Opened on the header's cell and on the row's: at the cell's left edge, touching it, inside the form.
    struct Case
    {
        QcGrid* grid;
        int col, row;
    };
    TCellColRow header;
    Grid_NamedCell(*f->in_t_gr->model(), "PRN_DT", header);
    ASSERT_GE(header.Col, 0);
    for (const Case& c : {Case{f->in_t_gr, header.Col, header.Row}, Case{f->in_b_gr, sendDate, 1}}) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        emit c.grid->ellipsisClicked(c.col, c.row);
        ASSERT_TRUE(f->PCalendar2->isVisible());
        const QRect cal = f->PCalendar2->geometry();
        const QRect cell(f->mapFromGlobal(c.grid->viewport()->mapToGlobal(c.grid->cellRect(c.col, c.row).topLeft())),
                         c.grid->cellRect(c.col, c.row).size());
        EXPECT_TRUE(f->rect().contains(cal)) << cal.x() << "," << cal.y() << " " << cal.width() << "x" << cal.height();
        EXPECT_EQ(cal.left(), cell.left());
        EXPECT_TRUE(cal.top() == cell.bottom() + 1 || cal.bottom() + 1 == cell.top())
            << cal.top() << " / cell " << cell.top() << "-" << cell.bottom();
        if (c.grid == f->in_b_gr)
            qctest::grab(f, "product-inspection-send-date-calendar");
        f->PCalendar2->hide();
    }
}

// A lot pasted from a stored lot keeps its own number and size, shows its source, is stored at once; a typed reading
// drops the source. An unsaved lot cannot be copied.
TEST_P(ProductEditForm, LotPasteShowsItsSourceUntilAReadingIsTyped)
{
    auto* f = internalDayWithAMeasuredLot();
    QcGrid* a = f->in_a_gr;
    const QString sourceLot = at(a, "LOT_IN_CD", 1);
    ASSERT_FALSE(sourceLot.isEmpty());
    a->model()->setCurrentCell(col(a, "LOT_NO"), 1);
    f->Lot_Copy_menuItemClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(f->Lot_Past_menuItem->isEnabled());

    a->model()->setCurrentCell(col(a, "LOT_NO"), 2);
    f->Lot_Past_menuItemClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified()); // stored at once
    EXPECT_EQ(at(a, "LOT_NO", 2), "2603100012");
    EXPECT_EQ(at(a, "LOT_SIZE", 2), "450.00");
    EXPECT_EQ(at(a, "SLUMP_1", 2), "160");
    EXPECT_EQ(at(a, "OLD_LOT_IN_CD", 2), sourceLot);
    EXPECT_EQ(a->shownText(col(a, "OLD_LOT_IN_CD"), 2), "2026-03-10 / 1 / 2603100011");
    EXPECT_GT(a->model()->colWidth(col(a, "OLD_LOT_IN_CD")), 0);
    EXPECT_FALSE(a->canEditCell(col(a, "OLD_LOT_IN_CD"), 2));
    ProductDay back = productDayRead(*raw, kD, kS, kP, kDay, "제품내부");
    EXPECT_EQ(back.deliveries[0].lots[1].cells.value("OLD_LOT_IN_CD"), sourceLot);
    EXPECT_EQ(back.deliveries[0].lots[1].sheetRow("28_1")->cells.value("N1"), "25.1");

    type(a, "SLUMP_1", 2, "170");
    EXPECT_EQ(at(a, "OLD_LOT_IN_CD", 2), "");
    f->Btn_SaveClick();
    back = productDayRead(*raw, kD, kS, kP, kDay, "제품내부");
    EXPECT_EQ(back.deliveries[0].lots[1].cells.value("OLD_LOT_IN_CD"), "");

    // The third lot was never saved... after the save it is; a new lot is not.
    f->Lot_Add_Btn->click();
    a->model()->setCurrentCell(col(a, "LOT_NO"), 4);
    f->Lot_Copy_menuItemClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"저장안된 자료는 복사할수 없습니다."});
    EXPECT_FALSE(f->Lot_Past_menuItem->isEnabled());
}

// An external delivery added by hand takes every lot of an internal delivery (copied in the internal form): cut into
// 450 m³ lots, numbered for its own plan number, shown read only with their source, and read back so. Another mix is
// refused.
TEST_P(ProductEditForm, CustomerLotsPastedIntoAnExternalRowKeepTheirSource)
{
    auto* in = internalDayWithAMeasuredLot();
    QcGrid* ia = in->in_a_gr;
    const QStringList sources{at(ia, "LOT_IN_CD", 1), at(ia, "LOT_IN_CD", 2), at(ia, "LOT_IN_CD", 3)};
    ia->model()->setCurrentCell(col(ia, "LOT_NO"), 1);
    in->Lot_Copy_menuItemClick();
    const QString sourceDelivery = in->day().deliveries[0].cells.value("IN_CD");

    auto* f = open("QCD_0003_01");
    EXPECT_EQ(f->in_b_gr->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(f->in_a_gr->contextMenuPolicy(), Qt::NoContextMenu);
    QcGridModel& b = *f->in_b_gr->model();
    pickPlanItem("I2"); // another mix: refused
    f->Btn_Add->click();
    f->in_b_grEllipsClick(Grid_ColByName(b, "ORD_NO"), 1);
    f->Gure_Past_MenuItemClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"배합비가 다른 자료는 붙여넣기 할수 없습니다."});
    EXPECT_TRUE(f->day().deliveries[0].lots.isEmpty());
    MessageBox::clear();

    pickPlanItem("I1");
    f->Btn_Add->click();
    f->in_b_grEllipsClick(Grid_ColByName(b, "ORD_NO"), 2);
    ASSERT_EQ(Grid_GetCellByCol(b, "ORD_NO", 2), "1");
    b.setCurrentCell(Grid_ColByName(b, "ORD_NO"), 2);
    f->Gure_Past_MenuItemClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified()); // stored at once

    QcGrid* a = f->in_a_gr;
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(at(a, "LOT_NO", row), QStringLiteral("260310001%1").arg(row));
        EXPECT_EQ(at(a, "OLD_LOT_IN_CD", row), sources[row - 1]);
        EXPECT_EQ(a->shownText(col(a, "OLD_LOT_IN_CD"), row), QStringLiteral("2026-03-10 / 1 / 260310001%1").arg(row));
        EXPECT_FALSE(a->canEditCell(col(a, "SLUMP_1"), row));
    }
    EXPECT_EQ(at(a, "LOT_SIZE", 3), "100.00");
    EXPECT_EQ(at(a, "SLUMP_1", 1), "160");
    EXPECT_EQ(at(f->kangdoGrids[0], "N1", 1), "25.1");
    EXPECT_EQ(at(f->kangdoGrids[0], "COPY_DATE_ORD_NO", 1), "");
    qctest::grab(f, "product-inspection-pasted-lots", {1400, 760});

    // Opened again: the stored lots, each naming its source; nothing doubled.
    auto* again = open("QCD_0003_01");
    again->in_b_gr->model()->setCurrentCell(Grid_ColByName(*again->in_b_gr->model(), "ORD_NO"), 2);
    ASSERT_EQ(again->day().deliveries.size(), 2);
    const ProductDelivery& d = again->day().deliveries[1];
    EXPECT_EQ(d.cells.value("COPY_IN_CD"), sourceDelivery);
    ASSERT_EQ(d.lots.size(), 3);
    EXPECT_EQ(again->in_a_gr->shownText(col(again->in_a_gr, "OLD_LOT_IN_CD"), 2), "2026-03-10 / 1 / 2603100012");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT").toInt(), 6);
    // The same source again: nothing happens.
    again->Gure_Past_MenuItemClick();
    EXPECT_EQ(again->day().deliveries[1].lots.size(), 3);
}

QC_INSTANTIATE_DB_SUITE(ProductEditForm);

// Two labs on one database, each its own connection and its own product inspection form.
class ProductTwoLabs : public ProductEditForm
{
protected:
    void seed(qcdb::QcDatabase& db) override
    {
        ProductEditForm::seed(db);
        // A delivery planned for the next day as well.
        db.exec(
            "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
            "CUST_NM, FILD_NM, BEAHAPBI, ORDOUT_QT) VALUES (?, ?, ?, '2026-03-11', 'I3', 'Y', '1', 'C1', '가나건설', "
            "'아파트', '25-24-150', '500')",
            {kD, kS, kP});
    }
    void SetUp() override
    {
        ProductEditForm::SetUp();
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset();
        ProductEditForm::TearDown();
    }
    TFQCD_0001_01* openB() { return b->open(new TFQCD_0001_01, "QCD_0001_01", "제품검사", kD, kS); }
    // A value of the first lot of the first delivery of the day as stored.
    QString storedLot(const char* field, const QString& day = kDay)
    {
        const ProductDay d = productDayRead(*raw, kD, kS, kP, day, "제품내부");
        if (d.deliveries.isEmpty() || d.deliveries[0].lots.isEmpty())
            return QStringLiteral("(none)");
        return d.deliveries[0].lots[0].cells.value(QString::fromUtf8(field));
    }
    // The second lab types into the first lot of the first delivery and saves: stored without a word.
    void bSavesLot(TFQCD_0001_01* fb, const char* field, const QString& value)
    {
        b->run([&] {
            fb->in_b_gr->model()->setCurrentCell(col(fb->in_b_gr, "ORD_NO"), 1);
            type(fb->in_a_gr, field, 1, value);
            MessageBox::clear();
            fb->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        });
    }
    // The one question of another lab's change, naming the day.
    static void expectChangedBox(const QString& day = kDay)
    {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        ASSERT_EQ(boxes.size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_EQ(boxes[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(boxes[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(day)) << boxes[0].text.toStdString();
    }
    std::unique_ptr<qctest::SecondClient> b;
};

// B changes a lot of the day A has open and saves; A's save of another reading of it stops with one question: B's
// values stored, B's on B's screen, A's edit on A's. Yes shows the stored day; No keeps A's screen, and A's next save
// writes it.
TEST_P(ProductTwoLabs, ASaveOverAnotherLabsChangeOfTheDayStops)
{
    auto* f = internalDayWithAMeasuredLot();
    auto* fb = openB();
    bSavesLot(fb, "SLUMP_1", "170");
    EXPECT_EQ(storedLot("SLUMP_1"), "170");

    type(f->in_a_gr, "AIR_1", 1, "4.8");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(storedLot("SLUMP_1"), "170");
    EXPECT_EQ(storedLot("AIR_1"), "4.4");
    b->run([&] { EXPECT_EQ(at(fb->in_a_gr, "SLUMP_1", 1), "170"); });
    // Read again: the stored day, nothing unsaved.
    EXPECT_EQ(at(f->in_a_gr, "SLUMP_1", 1), "170");
    EXPECT_EQ(at(f->in_a_gr, "AIR_1", 1), "4.4");
    EXPECT_FALSE(f->isModified());

    // Again, answered No: A's edit stays on screen, unsaved; the next save of A stores A's screen, as A chose.
    type(f->in_a_gr, "AIR_1", 1, "4.8");
    bSavesLot(fb, "SLUMP_1", "180");
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(storedLot("SLUMP_1"), "180");
    EXPECT_EQ(storedLot("AIR_1"), "4.4");
    EXPECT_EQ(at(f->in_a_gr, "AIR_1", 1), "4.8");
    EXPECT_TRUE(f->isModified());
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(storedLot("AIR_1"), "4.8");
    EXPECT_EQ(storedLot("SLUMP_1"), at(f->in_a_gr, "SLUMP_1", 1));
    EXPECT_FALSE(f->isModified());
}

// A day nothing was stored of when both labs opened it: the first to save stores it, the second is stopped (B's
// deliveries and lot stored, A's import on A's screen). A day stored by no one meanwhile is saved as always.
TEST_P(ProductTwoLabs, ADayStoredMeanwhileByAnotherLabStopsTheSecondSave)
{
    auto* f = open();
    auto* fb = openB();
    b->run([&] {
        fb->Btn_OrdLoad->click();
        fb->in_b_gr->model()->setCurrentCell(col(fb->in_b_gr, "ORD_NO"), 1);
        fb->Lot_Add_Btn->click();
    });
    bSavesLot(fb, "SLUMP_1", "150");
    EXPECT_EQ(storedLot("SLUMP_1"), "150");

    f->Btn_OrdLoad->click();
    f->in_b_gr->model()->setCurrentCell(col(f->in_b_gr, "ORD_NO"), 1);
    f->Lot_Add_Btn->click();
    type(f->in_a_gr, "SLUMP_1", 1, "165");
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(storedLot("SLUMP_1"), "150");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCD_0001_LOT").toInt(),
              int(productDayRead(*raw, kD, kS, kP, kDay, "제품내부").deliveries[0].lots.size()));
    EXPECT_EQ(at(f->in_a_gr, "SLUMP_1", 1), "165");
    EXPECT_TRUE(f->isModified());
}

// Two labs saving two days at once: both stored, nobody asked anything.
TEST_P(ProductTwoLabs, TwoLabsSavingTwoDaysAreNotStopped)
{
    auto* f = open();
    auto* fb = openB();
    const QString other = QStringLiteral("2026-03-11");
    b->run([&] {
        fb->loadDay(other);
        fb->Btn_OrdLoad->click();
        fb->in_b_gr->model()->setCurrentCell(col(fb->in_b_gr, "ORD_NO"), 1);
        fb->Lot_Add_Btn->click();
        type(fb->in_a_gr, "SLUMP_1", 1, "140");
    });
    f->Btn_OrdLoad->click();
    f->in_b_gr->model()->setCurrentCell(col(f->in_b_gr, "ORD_NO"), 1);
    f->Lot_Add_Btn->click();
    type(f->in_a_gr, "SLUMP_1", 1, "160");
    MessageBox::clear();
    f->Btn_SaveClick();
    b->run([&] { fb->Btn_SaveClick(); });
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(storedLot("SLUMP_1"), "160");
    EXPECT_EQ(storedLot("SLUMP_1", other), "140");
}

QC_INSTANTIATE_DB_SUITE(ProductTwoLabs);

} // namespace producteditformtest

} // namespace shipping_product_check_edit_form_test
