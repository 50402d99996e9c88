// The ERP stock ledger form over the ERP stand-in's demo month, on every backend: the conditions grid as shown and
// typed, a day's ledger searched (figures, hidden per-kind issues), combined stock, the saved conditions, the print and
// the form as a picture.
#include "shipping/erpgrid/StockLedgerForm.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "plant/usage/core/StockLedgerErp.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>

namespace shipping_stock_ledger_form_test {

namespace {

const QString kD = "000000000", kS = "00001";

class StockLedgerForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        stockLedger::registerStockLedgerStandIns();
    }
    // The ERP stand-in's demo: the loads of 2026-03-10 and the stock figures of March 2026.
    void seed(qcdb::QcDatabase& db) override { db.applySchema(qcdb::SchemaSet::Erp, true); }
    void SetUp() override
    {
        FormFixture::SetUp();
        TERPSetData::instance()->setErp(qctest::openAnotherConnection(GetParam()));
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            printed.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        printed << static_cast<ReportMemo&>(*item).text;
            if (GetParam() == "SQLite")
                qctest::keepPdf(r, "stock_ledger");
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }
    TFMM0_0075_01* open(const QString& title = "자재재고현황")
    {
        auto* f = openForm<TFMM0_0075_01>("MM0_0075_01", title, kD, kS);
        return f;
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static int rowOf(TFMM0_0075_01* f, const QString& item)
    {
        for (int r = 1; r < m(f->SC_GR).rowCount(); ++r)
            if (Grid_GetCellByCol(m(f->SC_GR), "검색항목", r) == item)
                return r;
        return -1;
    }
    static QString value(TFMM0_0075_01* f, const QString& item, const QString& column)
    {
        return Grid_GetCellByCol(m(f->SC_GR), column, rowOf(f, item));
    }
    static void setValue(TFMM0_0075_01* f, const QString& item, const QString& column, const QString& v)
    {
        Grid_SetCellByCol(m(f->SC_GR), column, rowOf(f, item), v);
    }
    static void dayOf(TFMM0_0075_01* f, const QString& from, const QString& to)
    {
        setValue(f, "검색기간", "검색조건값1", from);
        setValue(f, "검색기간", "검색조건값2", to);
    }
    // The shown ledger's figure of a material (empty text for an empty figure).
    static QString figure(TFMM0_0075_01* f, const QString& code, const QString& field)
    {
        erpgrid::ErpRows& rows = *f->Query2;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, "자재코드") == code)
                return rows.value(r, field).isNull() ? QString() : QString::number(rows.value(r, field).toDouble());
        return "missing";
    }
    // The cubic metres shipped on a day of a design.
    double shippedOn(const QString& day, const QString& design)
    {
        return raw->select("SELECT SUM(출하량 - 반품량) FROM 배차관리 WHERE 등록일 = ? AND 설계코드 = ?", {day, design})
            .text(0, 0)
            .toDouble();
    }

    std::function<void(Report&, QWidget*)> saved;
    QStringList printed;
};

TEST_P(StockLedgerForm, ConditionsAsShownAndTyped)
{
    TFMM0_0075_01* f = open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(value(f, "검색기간", "검색조건값1"), today.toString("yyyy-MM-01"));
    EXPECT_EQ(value(f, "검색기간", "검색조건값2"), today.toString("yyyy-MM-dd"));
    EXPECT_EQ(m(f->SC_GR).rowCount(), 5);

    // Space in 실적없는것제외 toggles "=".
    const int c = Grid_ColByName(m(f->SC_GR), "검색조건값1"), r = rowOf(f, "실적없는것제외");
    m(f->SC_GR).setCurrentCell(c, r);
    for (const char* expected : {"=", ""}) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(f->SC_GR, &space);
        EXPECT_EQ(value(f, "실적없는것제외", "검색조건값1"), QString(expected));
    }
    // Only the value columns take typing.
    EXPECT_FALSE(f->SC_GR->canEditCell(Grid_ColByName(m(f->SC_GR), "검색항목"), 1));
    EXPECT_TRUE(f->SC_GR->canEditCell(c, 1));
}

// Saved conditions: read from the INI named after the caption without "/", a key of no row ignored.
TEST_P(StockLedgerForm, SavedConditionsFromTheCaptionsIni)
{
    IniFile ini(IniPath + "자재재고현황.INI");
    ini.writeString("검색필드1", "검색기간", "2026-03-02");
    ini.writeString("검색필드2", "검색기간", "2026-03-09");
    ini.writeString("검색필드1", "없는항목", "x");
    ini.writeString("검색필드연산", "자재코드/자재명", "LIKE");
    TFMM0_0075_01* f = open("자재재고/현황");
    EXPECT_EQ(value(f, "검색기간", "검색조건값1"), "2026-03-02");
    EXPECT_EQ(value(f, "검색기간", "검색조건값2"), "2026-03-09");
    EXPECT_EQ(value(f, "자재코드/자재명", "조건식"), "LIKE");
}

TEST_P(StockLedgerForm, DayOfTheDemoMonthSearchedAndPrinted)
{
    TFMM0_0075_01* f = open();
    MessageBox::clear();
    f->Btn_Print1Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"출력할 자료가 업습니다!"}));

    dayOf(f, "2026-03-10", "2026-03-10");
    f->Ledger_Search();
    EXPECT_EQ(f->Label1->text(), "전일재고기준일 : 2026-03-10  검색기간 : 2026-03-10 ~ 2026-03-10");
    const double m1 = shippedOn("2026-03-10", "0001"), m2 = shippedOn("2026-03-10", "0002");
    ASSERT_GT(m1, 0);
    ASSERT_GT(m2, 0);
    const double cement = m1 * 0.343 + m2 * 0.38;
    EXPECT_EQ(f->Query2->rowCount(), 5);
    // Cement: 320 at the month's start and 180 received on the 3rd; the day's loads of the two designs use 0.343 t
    // and 0.38 t a cubic metre.
    EXPECT_EQ(figure(f, "0100001", "전일재고량"), "500");
    EXPECT_EQ(figure(f, "0100001", "출고량"), QString::number(cement));
    EXPECT_EQ(figure(f, "0100001", "재고량"), QString::number(500 - cement));
    // Sand: its adjustment before the day counts in the stock before it; its receipt of the day is the day's.
    EXPECT_EQ(figure(f, "0200001", "전일재고량"), "1437.5");
    EXPECT_EQ(figure(f, "0200001", "입고량"), "420");
    // The per-kind issues travel hidden.
    const int kind = f->Query2->fieldIndex("레미콘출고량");
    ASSERT_GE(kind, 0);
    EXPECT_FALSE(f->Query2->fields().at(kind).visible);

    MessageBox::clear();
    f->Btn_Print1Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(printed.contains("보통포틀랜드시멘트")) << printed.join("|").toStdString();
    EXPECT_TRUE(printed.contains(f->Label1->text()));

    qctest::grab(f, "stock_ledger", {1200, 600});
}

// Combined stock: the slag powder's stock shows on the cement it names, the two sorted together.
TEST_P(StockLedgerForm, CombinedStockOnTheNamedMaterial)
{
    CommonOption_SetOn(TERPSetData::erp(), kD, "자재합산재고", "true");
    TFMM0_0075_01* f = open();
    ASSERT_TRUE(f->combinedStock());
    dayOf(f, "2026-03-10", "2026-03-10");
    f->Ledger_Search();
    const double slag = shippedOn("2026-03-10", "0001") * 0.06 + shippedOn("2026-03-10", "0002") * 0.05;
    EXPECT_EQ(figure(f, "0100001", "전일재고량"), "575");
    EXPECT_EQ(figure(f, "0100002", "전일재고량"), "");
    EXPECT_EQ(figure(f, "0100002", "출고량"), QString::number(slag));
    erpgrid::ErpRows& rows = *f->Query2;
    QStringList order;
    for (int r = 0; r < rows.rowCount(); ++r) {
        order << rows.text(r, "자재코드");
        EXPECT_EQ(rows.text(r, "합산자재코드"), order.last() == "0100002" ? "0100001" : "");
    }
    EXPECT_LT(order.indexOf("0100001"), order.indexOf("0100002"));
    EXPECT_EQ(order.indexOf("0100002"), order.indexOf("0100001") + 1);
}

} // namespace

QC_INSTANTIATE_DB_SUITE(StockLedgerForm);

} // namespace shipping_stock_ledger_form_test
