// A product-inspection record after its day plan changed upstream. The demo day 2026-03-10: delivery 1 (대림건설,
// 25-24-150, 120 m³) with a passing and a pending lot, delivery 2 (금강종합건설, 25-27-150, 60 m³) with a failing lot,
// and an issued external certificate for 대림건설 made from delivery 1's first lot. The plan is then changed as an
// ERP or a planner changes it (customer, site, mix, quantity, numbering, an item removed) and imported again: every
// judged or issued row stays byte-for-byte as it was unless the user took the change for that delivery by name, and
// the certificates print the data they were issued with. A record behind an issued certificate is not deleted. The day
// plan itself imported again from the changed plan stores nothing before its save, and its save unticks the changed
// rows, so that the judged and issued records downstream stay as they were until the user confirms again.
#include "ProductDemoDayFixture.h"
#include "common/TableRows.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"

#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace shipping_product_plan_changed_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productplanchangedtest {

using productdemoday::kDay;
using productdemoday::ProductDemoDayFixture;

const QString kFirst = u"QCD1DEMO0310000000001"_s, kSecond = u"QCD1DEMO0310000000002"_s,
              kIssued = u"QCD3DEMO0310000000001"_s;
const QString kFirstName = u"예정No 1 (주)대림건설 / 세종 6-4생활권 공동주택 현장"_s;
const QString kSecondName = u"예정No 2 금강종합건설(주) / 조치원 복합청사 현장"_s;
const QString kIssuedName = u"외부성적서 2026-03-10 예정No 1 (주)대림건설 품질관리팀 (발행 2026-03-12)"_s;

class ProductPlanChanged : public ProductDemoDayFixture
{
protected:
    QString programFolder() const override { return u"product-plan-changed"_s; }
    void registerProcedures() override
    {
        ProductDemoDayFixture::registerProcedures();
        registerDayPlanProcedures();
        registerFieldMixRecordProcedures(); // the day plan's save reads the day's issued field-mix reports
    }

    void SetUp() override
    {
        ProductDemoDayFixture::SetUp();
        // The plan as the deliveries were taken from it, quantities included: imported again unchanged, it changes
        // nothing.
        raw->exec("UPDATE QM_QCC_0001_ITEMS SET ORDOUT_QT = ORD_QT WHERE ORD_DT = ?", {kDay});
    }

    static bool ticked(TFQCD_0001_01* f, int row)
    {
        const QcGridModel& b = *f->in_b_gr->model();
        return b.isChecked(Grid_ColByName(b, u"출력"_s), row);
    }
    // A record's rows, whole but for the print tick (PRN_CHK), which says only which rows the last print took.
    QStringList judged(const QString& code)
    {
        QStringList out;
        static const QRegularExpression tick(u"\\|PRN_CHK=[^|]*"_s);
        for (QString row : recordRows(code, lotsOf(code)))
            out << row.remove(tick);
        return out;
    }
    // The three records of the day that were judged or issued.
    QStringList judgedAndIssued()
    {
        QStringList out;
        for (const QString& code : {kFirst, kSecond, kIssued})
            out += judged(code);
        return out;
    }
    // The lot and sheet rows only of a delivery.
    QStringList lotRows(const QString& code)
    {
        QStringList out;
        for (const QString& row : judged(code))
            if (!row.startsWith(u"QM_QCD_0001: "_s))
                out << row;
        return out;
    }
    bool exists(const QString& inCd)
    {
        return raw->select(u"SELECT COUNT(*) FROM QM_QCD_0001 WHERE IN_CD = ?"_s, {inCd}).text(0, 0).toInt() > 0;
    }
    QString stored(const char* column, const QString& inCd)
    {
        return raw->select(u"SELECT "_s + QString::fromUtf8(column) + u" FROM QM_QCD_0001 WHERE IN_CD = ?"_s, {inCd})
            .text(0, 0);
    }

    // The internal certificate of both deliveries: by lot number, the band's customer / site and 28-day first
    // specimen.
    QMap<QString, QPair<QString, QString>> internalPrint()
    {
        auto* f = open();
        for (int i = 0; i < f->day().deliveries.size(); ++i) {
            const QString code = f->day().deliveries[i].cells.value(u"IN_CD"_s);
            if (ticked(f, i + 1) != (code == kFirst || code == kSecond))
                click(f->in_b_gr, "출력", i + 1);
        }
        previews = 0;
        MessageBox::clear();
        f->Btn_Print1->click();
        QMap<QString, QPair<QString, QString>> out;
        if (previews != 1 || !shown)
            return out;
        for (int k = 1; k <= 6; ++k) {
            ReportComponent& b = band(*shown, 0, k);
            const QString lot = tagged(b, u"로트번호"_s);
            if (lot.startsWith(u"260310"_s))
                out.insert(lot, {tagged(b, u"거래처"_s), tagged(b, u"강도281"_s)});
        }
        return out;
    }
    // The issued external certificate: customer, site, lot number and mix of its page.
    QStringList externalPrint()
    {
        auto* f = open("QCD_0003_01");
        if (!ticked(f, 1))
            click(f->in_b_gr, "출력", 1);
        MessageBox::clear();
        answers.dialogs(int(QDialog::Accepted));
        previews = 0;
        f->Btn_OuntPrint1->click();
        if (previews != 1 || !shown)
            return {};
        ReportComponent& p = *shown->page(0);
        return {tagged(p, u"판매처"_s), tagged(p, u"현장명"_s), tagged(p, u"로트번호"_s), tagged(p, u"배합명"_s)};
    }
};

// Each change made upstream to the plan, imported again and the day saved, every question answered 아니오: a
// question names each guarded delivery whose plan item now says something else, with the field as it is and as the
// plan has it; the import then says what it did with each delivery; the judged and issued rows are byte-for-byte as
// before, and both certificates print what they were issued with.
TEST_P(ProductPlanChanged, AJudgedOrIssuedRecordKeepsItsDataUnlessTheUserTakesTheChange)
{
    struct Case
    {
        const char* name;
        QStringList upstream; // statements on the day plan of 2026-03-10
        QStringList asked;    // the deliveries named by a question, in order
        QString field;        // a caption the first question shows
        QStringList said;     // what the import's report says
        int deliveriesAfter;  // deliveries of the day after the save
    };
    const QString items = u"UPDATE QM_QCC_0001_ITEMS SET "_s;
    const Case cases[] = {
        {"the demo's new plan: other customers and quantities",
         {items + u"CUST_CD = '15', CUST_NM = '세종건설(주)', FILD_NM = '세종 주상복합 신축공사', ORDOUT_QT = '18.00' "
                  u"WHERE ORD_NO = '1'"_s,
          items + u"CUST_CD = '16', CUST_NM = '행복도시개발공사', ORDOUT_QT = '18.00' WHERE ORD_NO = '2'"_s},
         {kFirstName, kSecondName},
         u"거래처명: (주)대림건설 → 세종건설(주)"_s,
         {kFirstName + u": 판정된 로트와 발행된 외부성적서가 있어 그대로 두었습니다."_s, u"출하량 120 → 18.00"_s,
          kSecondName + u": 판정된 로트가 있어 그대로 두었습니다."_s},
         2},
        {"the customer",
         {items + u"CUST_CD = '15', CUST_NM = '세종건설(주)' WHERE ORD_NO = '1'"_s},
         {kFirstName},
         u"거래처코드: 11 → 15"_s,
         {kSecondName + u": 변경 없음."_s},
         2},
        {"the site",
         {items + u"FILD_NM = '세종 주상복합 신축공사' WHERE ORD_NO = '2'"_s},
         {kSecondName},
         u"납품처명: 조치원 복합청사 현장 → 세종 주상복합 신축공사"_s,
         {kFirstName + u": 변경 없음."_s},
         2},
        {"the mix",
         {items + u"BEAHAPBI = '25-24-150' WHERE ORD_NO = '2'"_s},
         {kSecondName},
         u"배합비: 25-27-150 → 25-24-150"_s,
         {u"배합비 25-27-150 → 25-24-150"_s},
         2},
        {"the quantity",
         {items + u"ORDOUT_QT = '18.00' WHERE ORD_NO = '1'"_s},
         {kFirstName},
         u"출하량: 120 → 18.00"_s,
         {u"출하량 120 → 18.00"_s},
         2},
        // Plan number 1 now names 금강's item, and 대림's item comes back as number 3: delivery 1 is asked about,
        // the new number becomes a new delivery without lots.
        {"the plan numbering",
         {items + u"ORD_NO = '3' WHERE ORD_NO = '1'"_s, items + u"ORD_NO = '1' WHERE ORD_NO = '2'"_s},
         {kFirstName},
         u"거래처명: (주)대림건설 → 금강종합건설(주)"_s,
         {u"예정No 3 (주)대림건설 / 세종 6-4생활권 공동주택 현장: 새로 추가했습니다."_s,
          kSecondName + u": 체크된 출하예정표에 없습니다. 그대로 두었습니다."_s, u"저장해야 반영됩니다."_s},
         3},
        {"an item removed",
         {u"DELETE FROM QM_QCC_0001_ITEMS WHERE ORD_NO = '1'"_s},
         {},
         QString(),
         {kFirstName + u": 체크된 출하예정표에 없습니다. 그대로 두었습니다."_s, u"바뀐 출하자료가 없습니다."_s},
         2},
    };
    // Printed once before: the internal print keeps its print ticks with the rows.
    const auto internalBefore = internalPrint();
    ASSERT_EQ(internalBefore.size(), 3);
    EXPECT_EQ(internalBefore.value(u"2603100011"_s),
              (QPair<QString, QString>{u"(주)대림건설 / 세종 6-4생활권 공동주택 현장"_s, u"25.1"_s}));
    const QStringList externalBefore = externalPrint();
    ASSERT_EQ(externalBefore,
              (QStringList{u"(주)대림건설"_s, u"세종 6-4생활권 공동주택 현장"_s, u"2603100011"_s, u"25-24-150"_s}));
    const QStringList before = judgedAndIssued();
    ASSERT_EQ(before.filter(u"QM_QCD_0001_LOT: "_s).size(), 4);
    const QStringList planBefore = [&] {
        QStringList rows;
        const qcdb::RowSet rs = raw->select(u"SELECT * FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ?"_s, {kDay});
        for (const QVariantList& r : rs.rows) {
            QStringList values;
            for (int c = 0; c < r.size(); ++c)
                values << rs.columns[c] + u'=' + (r[c].isNull() ? u"<NULL>"_s : r[c].toString());
            rows << values.join(u'|');
        }
        return rows;
    }();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the plan the deliveries were taken from, and removes what an earlier case added.
        raw->exec("DELETE FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ?", {kDay});
        {
            for (const QString& row : planBefore) {
                QStringList names, marks;
                QVariantList values;
                for (const QString& field : row.split(u'|')) {
                    const qsizetype eq = field.indexOf(u'=');
                    const QString value = field.mid(eq + 1);
                    if (value == u"<NULL>")
                        continue;
                    names << field.left(eq);
                    marks << u"?"_s;
                    values << value;
                }
                raw->exec(u"INSERT INTO QM_QCC_0001_ITEMS ("_s + names.join(u", "_s) + u") VALUES ("_s +
                              marks.join(u", "_s) + u")"_s,
                          values);
            }
        }
        raw->exec(u"DELETE FROM QM_QCD_0001 WHERE ORD_DT = ? AND IN_CD NOT IN (?, ?, ?)"_s,
                  {kDay, kFirst, kSecond, kIssued});
        for (const QString& statement : c.upstream)
            raw->exec(statement);

        auto* f = open();
        ASSERT_EQ(f->day().deliveries.size(), 2);
        MessageBox::clear();
        QList<int> no;
        for (int i = 0; i < c.asked.size(); ++i)
            no << MessageBox::No;
        answers.boxes(no);
        f->Btn_OrdLoad->click();
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        ASSERT_EQ(boxes.size(), c.asked.size() + 1);
        for (int i = 0; i < c.asked.size(); ++i) {
            SCOPED_TRACE(boxes[i].text.toStdString());
            EXPECT_EQ(boxes[i].buttons, MessageBox::Buttons::YesNo);
            EXPECT_EQ(boxes[i].defaultAnswer, int(MessageBox::No));
            EXPECT_TRUE(boxes[i].text.startsWith(c.asked[i] + u'\n'));
            EXPECT_TRUE(boxes[i].text.contains(u"출하예정표대로 바꾸시겠습니까?"_s));
        }
        if (!c.asked.isEmpty()) {
            EXPECT_TRUE(boxes[0].text.contains(c.field)) << boxes[0].text.toStdString();
        }
        // The question on delivery 1 names the certificate issued from it.
        if (!c.asked.isEmpty() && c.asked[0] == kFirstName) {
            EXPECT_TRUE(boxes[0].text.contains(kIssuedName)) << boxes[0].text.toStdString();
        }
        const QString report = boxes.last().text;
        EXPECT_TRUE(report.startsWith(u"출하예정표를 가져왔습니다."_s)) << report.toStdString();
        for (const QString& s : c.said)
            EXPECT_TRUE(report.contains(s)) << s.toStdString() << "\n" << report.toStdString();

        f->Btn_Save->click();
        EXPECT_FALSE(f->isModified());
        EXPECT_EQ(judgedAndIssued(), before);
        EXPECT_EQ(
            raw->select(u"SELECT COUNT(*) FROM QM_QCD_0001 WHERE ORD_DT = ? AND KIND = ?"_s, {kDay, u"제품내부"_s})
                .text(0, 0)
                .toInt(),
            c.deliveriesAfter);
        EXPECT_EQ(internalPrint(), internalBefore);
        EXPECT_EQ(externalPrint(), externalBefore);
        EXPECT_EQ(judgedAndIssued(), before);
    }
}

// The demo's new plan taken for delivery 1 only (예 on its question, 아니오 on delivery 2's): delivery 1 holds what
// the plan now says and keeps its lots as measured; delivery 2 and the issued certificate are byte-for-byte as before,
// and the certificate still prints the customer it was issued to.
TEST_P(ProductPlanChanged, AChangeTakenByNameReachesOnlyThatDelivery)
{
    // Printed once before: the certificate's record is as every later print leaves it.
    const QStringList printed = externalPrint();
    const QStringList secondBefore = judged(kSecond);
    const QStringList issuedBefore = judged(kIssued);
    const QStringList firstLotsBefore = lotRows(kFirst);
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_CD = '15', CUST_NM = '세종건설(주)', FILD_NM = '세종 주상복합 "
              "신축공사', ORDOUT_QT = '18.00' WHERE ORD_DT = ? AND ORD_NO = '1'",
              {kDay});
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_CD = '16', CUST_NM = '행복도시개발공사', ORDOUT_QT = '18.00' WHERE "
              "ORD_DT = ? AND ORD_NO = '2'",
              {kDay});
    auto* f = open();
    MessageBox::clear();
    answers.boxes({MessageBox::Yes, MessageBox::No});
    f->Btn_OrdLoad->click();
    const QStringList said = MessageBox::shownTexts();
    ASSERT_EQ(said.size(), 3);
    EXPECT_TRUE(said[2].contains(kFirstName + u": 확인에 따라 출하예정표대로 바꾸었습니다."_s))
        << said[2].toStdString();
    EXPECT_TRUE(said[2].contains(kSecondName + u": 판정된 로트가 있어 그대로 두었습니다."_s)) << said[2].toStdString();
    ASSERT_TRUE(f->isModified());
    f->Btn_Save->click();

    EXPECT_EQ(stored("CUST_NM", kFirst), u"세종건설(주)"_s);
    EXPECT_EQ(stored("FILD_NM", kFirst), u"세종 주상복합 신축공사"_s);
    EXPECT_EQ(stored("ORDOUT_QT", kFirst), u"18.00"_s);
    EXPECT_EQ(stored("KITAKANGDO_JEARUNGDAY", kFirst), u"7"_s);
    EXPECT_EQ(lotRows(kFirst), firstLotsBefore);
    EXPECT_EQ(judged(kSecond), secondBefore);
    EXPECT_EQ(judged(kIssued), issuedBefore);
    EXPECT_EQ(printed,
              (QStringList{u"(주)대림건설"_s, u"세종 6-4생활권 공동주택 현장"_s, u"2603100011"_s, u"25-24-150"_s}));
    EXPECT_EQ(externalPrint(), printed);
    EXPECT_EQ(judged(kIssued), issuedBefore);

    // Imported once more, the plan says what delivery 1 now holds: nothing is asked about it.
    auto* again = open();
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    again->Btn_OrdLoad->click();
    const QStringList second = MessageBox::shownTexts();
    ASSERT_EQ(second.size(), 2);
    EXPECT_TRUE(second[0].startsWith(kSecondName)) << second[0].toStdString();
    EXPECT_TRUE(second[1].contains(u"예정No 1 세종건설(주) / 세종 주상복합 신축공사: 변경 없음."_s))
        << second[1].toStdString();
}

// 삭제 on a delivery whose lot an issued external certificate was made from: the delete names the certificate and
// stops, and nothing of the day is deleted, also when another delivery is ticked with it. Lots are kept the same
// way. Once the certificate is deleted, the delivery goes.
TEST_P(ProductPlanChanged, ARecordBehindAnIssuedCertificateIsNotDeleted)
{
    const QStringList before = judgedAndIssued();
    struct Case
    {
        const char* name;
        QList<int> ticked;
    };
    for (const Case& c : {Case{"delivery 1", {1}}, Case{"both deliveries", {1, 2}}}) {
        SCOPED_TRACE(c.name);
        auto* f = open();
        for (int row : c.ticked)
            click(f->in_b_gr, "삭제", row);
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        f->Btn_Delete->click();
        const QStringList said = MessageBox::shownTexts();
        ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
        EXPECT_EQ(said[0], u"자료를 삭제하시겠습니까?"_s);
        EXPECT_TRUE(said[1].contains(u"2026-03-10 "_s + kFirstName + u":\n  "_s + kIssuedName))
            << said[1].toStdString();
        EXPECT_FALSE(said[1].contains(kSecondName)) << said[1].toStdString();
        EXPECT_EQ(f->day().deliveries.size(), 2);
        EXPECT_EQ(judgedAndIssued(), before);
    }

    // The lot the certificate was made from: refused before anything is asked.
    {
        auto* f = open();
        ASSERT_EQ(f->day().deliveries[0].lots.size(), 2);
        click(f->in_a_gr, "삭제", 1);
        MessageBox::clear();
        f->Lot_Delete_Btn->click();
        const QStringList said = MessageBox::shownTexts();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(u"로트 2603100011:\n  "_s + kIssuedName)) << said[0].toStdString();
        EXPECT_EQ(f->day().deliveries[0].lots.size(), 2);
        f->Btn_Save->click();
        EXPECT_EQ(judgedAndIssued(), before);
    }

    // The certificate deleted in its own form: delivery 1 can go, with its lots.
    {
        auto* ext = open("QCD_0003_01");
        click(ext->in_b_gr, "삭제", 1);
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        ext->Btn_Delete2->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
        EXPECT_FALSE(exists(kIssued));
    }
    auto* f = open();
    click(f->in_b_gr, "삭제", 1);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_Delete->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
    EXPECT_FALSE(exists(kFirst));
    EXPECT_TRUE(lotsOf(kFirst).isEmpty());
    EXPECT_EQ(judged(kSecond), before.filter(kSecond));
}

// The day plan (레미콘출하예정표) imported again after the plan changed upstream in the ERP (customer, site, quantity,
// mix, plan numbering, an item removed). The import stores nothing: the day's rows, the customers and every judged or
// issued record stay as they were, also when the day is left without saving. Saved, the day takes the plan and the
// rows the import changed lose their tick (체크), which the product inspection and the field mix take a plan item by:
// the product inspection's import run next leaves the judged and issued records byte-for-byte, and both certificates
// print what they were issued with.
TEST_P(ProductPlanChanged, TheDayPlanImportedAgainLeavesTheJudgedAndIssuedRecordsAsTheyWere)
{
    std::unique_ptr<qcdb::QcDatabase> erpDb =
        GetParam() == "SQLite" ? qctest::openFreshDb("SQLite") : qctest::openAnotherConnection(GetParam());
    erpDb->applySchema(qcdb::SchemaSet::Erp, true); // the ERP's demo plan of the day: other customers and quantities
    qcdb::QcDatabase& erp = *erpDb;
    TERPSetData::instance()->setErp(std::move(erpDb));
    const QString plan = u"UPDATE 출하예정표 SET "_s;
    const QString where = u" WHERE 출하예정일 = '2026-03-10' AND "_s;
    struct Case
    {
        const char* name;
        QStringList upstream, undo; // statements on the ERP
    };
    const Case cases[] = {
        {"the demo's new plan: other customers, sites and quantities", {}, {}},
        {"the mix",
         {plan + u"설계코드 = '0002'"_s + where + u"예정번호 = '1'"_s},
         {plan + u"설계코드 = '0001'"_s + where + u"예정번호 = '1'"_s}},
        {"the plan numbering",
         {plan + u"예정번호 = '3'"_s + where + u"예정번호 = '1'"_s},
         {plan + u"예정번호 = '1'"_s + where + u"예정번호 = '3'"_s}},
        {"an item removed",
         {u"CREATE TABLE 출하예정표_보관 AS SELECT * FROM 출하예정표 WHERE 출하예정일 = '2026-03-10' AND 예정번호 = '2'"_s,
          u"DELETE FROM 출하예정표"_s + where + u"예정번호 = '2'"_s},
         {u"INSERT INTO 출하예정표 SELECT * FROM 출하예정표_보관"_s, u"DROP TABLE 출하예정표_보관"_s}},
    };
    const QStringList itemKey{u"ORD_DT"_s, u"IN_CD"_s};
    auto planRows = [&] { return qctest::tableRows(*raw, u"QM_QCC_0001_ITEMS"_s, itemKey); };
    auto customers = [&] {
        return qctest::tableRows(*raw, u"QM_CUST"_s, {u"부문코드"_s, u"SUBSITE_CD"_s, u"CUST_CD"_s});
    };
    auto fieldMix = [&] {
        QStringList out;
        const qcdb::RowSet rs = raw->select(u"SELECT * FROM QM_QCC_0008_DETAIL"_s);
        for (const QVariantList& r : rs.rows) {
            QStringList values;
            for (const QVariant& v : r)
                values << (v.isNull() ? u"<NULL>"_s : v.toString());
            out << values.join(u'|');
        }
        out.sort();
        return out;
    };
    const auto internalBefore = internalPrint();
    const QStringList externalBefore = externalPrint();
    ASSERT_EQ(externalBefore.value(0), u"(주)대림건설"_s);
    const QStringList before = judgedAndIssued();
    const QStringList fieldMixBefore = fieldMix();
    ASSERT_FALSE(fieldMixBefore.isEmpty());
    const auto planBefore = planRows();
    ASSERT_EQ(raw->select(u"SELECT COUNT(*) FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ? AND CHK = 'Y'"_s, {kDay})
                  .text(0, 0)
                  .toInt(),
              2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto customersBefore = customers();
        for (const QString& statement : c.upstream)
            erp.exec(statement);
        auto* day =
            openForm<TFQCC_0001_03>(u"QCC_0001_03"_s, u"레미콘출하예정표"_s, productdemoday::kD, productdemoday::kS);
        day->loadDay(kDay);
        day->Lbl_ChulhaDataType->setText(u"SQL"_s);
        // Imported, then left without saving: nothing stored changed.
        MessageBox::clear();
        day->SpeedButton1->click();
        ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shownTexts()[0].contains(u"체크가 해제된 예정"_s))
            << MessageBox::shownTexts()[0].toStdString();
        EXPECT_EQ(planRows(), planBefore);
        EXPECT_EQ(customers(), customersBefore);
        EXPECT_EQ(judgedAndIssued(), before);
        EXPECT_EQ(fieldMix(), fieldMixBefore);
        day->loadDay(kDay);
        EXPECT_EQ(planRows(), planBefore);
        EXPECT_EQ(customers(), customersBefore);

        // Imported and saved: the save names the judged and issued deliveries the new plan no longer matches, and on
        // the user's yes the day takes the plan; the rows it changed wait for the user's tick.
        MessageBox::clear();
        day->SpeedButton1->click();
        MessageBox::clear();
        answers.boxes({MessageBox::Yes});
        day->Btn_SaveClick();
        EXPECT_FALSE(day->isModified()) << MessageBox::shownTexts().join('|').toStdString();
        ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shown().first().text.contains(u"[품질검사 제품내부] 예정No "_s))
            << MessageBox::shown().first().text.toStdString();
        const auto planAfter = planRows();
        EXPECT_NE(planAfter, planBefore);
        for (auto it = planAfter.begin(); it != planAfter.end(); ++it)
            if (planBefore.value(it.key()) != it.value()) {
                EXPECT_TRUE(it.value().contains(
                    QRegularExpression(u"(^|; )CHK=N(;|$)"_s, QRegularExpression::CaseInsensitiveOption)))
                    << it.value().toStdString();
            }
        EXPECT_EQ(judgedAndIssued(), before);
        EXPECT_EQ(fieldMix(), fieldMixBefore);

        // The product inspection's import run next takes no changed item without the user's tick.
        auto* f = open();
        MessageBox::clear();
        answers.boxes({MessageBox::No, MessageBox::No, MessageBox::No});
        f->Btn_OrdLoad->click();
        if (f->isModified())
            f->Btn_Save->click();
        EXPECT_EQ(judgedAndIssued(), before);
        EXPECT_EQ(internalPrint(), internalBefore);
        EXPECT_EQ(externalPrint(), externalBefore);
        EXPECT_EQ(fieldMix(), fieldMixBefore);

        // The next case starts from the plan as the deliveries were taken from it.
        for (const QString& statement : c.undo)
            erp.exec(statement);
        raw->exec(u"DELETE FROM QM_QCC_0001_ITEMS WHERE ORD_DT = ?"_s, {kDay});
        for (const QString& row : planBefore) {
            if (!row.contains(u"ORD_DT="_s + kDay))
                continue;
            QStringList names, marks;
            QVariantList values;
            for (const QString& field : row.split(u"; "_s)) {
                const qsizetype eq = field.indexOf(u'=');
                if (field.mid(eq + 1) == u"<NULL>")
                    continue;
                names << field.left(eq);
                marks << u"?"_s;
                values << field.mid(eq + 1);
            }
            raw->exec(u"INSERT INTO QM_QCC_0001_ITEMS ("_s + names.join(u", "_s) + u") VALUES ("_s +
                          marks.join(u", "_s) + u")"_s,
                      values);
        }
        raw->exec(u"DELETE FROM QM_QCD_0001 WHERE ORD_DT = ? AND IN_CD NOT IN (?, ?, ?)"_s,
                  {kDay, kFirst, kSecond, kIssued});
    }
}

} // namespace productplanchangedtest

using namespace productplanchangedtest;

QC_INSTANTIATE_DB_SUITE(ProductPlanChanged);

} // namespace shipping_product_plan_changed_test
