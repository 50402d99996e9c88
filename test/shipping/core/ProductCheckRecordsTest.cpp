// The stored records of a product-inspection day: the four documents the save builds from the rows, the update
// procedure that writes them in one transaction, the deletes, the reads and the calendar marks.
#include "shipping/product/core/ProductCheckRecords.h"
#include "common/TestDb.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"

#include <tuple>

namespace shipping_product_check_records_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productrecordstest {

const QString kDept = QStringLiteral("000000001");
const QString kSite = QStringLiteral("00001");
const QString kProduct = QStringLiteral("P1");
const QString kDay = QStringLiteral("2026-03-10");

ProductLot lot(const QString& no, const QString& slump, const QString& n28)
{
    ProductLot l;
    l.marked = true;
    l.cells.set("LOT_NO", no);
    l.cells.set("LOT_SIZE", "450.00");
    l.cells.set("SLUMP_1", slump);
    l.cells.set("AIR_1", "4.5");
    ProductStrengthRow r{"28_1", {}};
    r.cells.set("N1", n28);
    r.cells.set("INSPT_DT", "2026-04-07");
    r.cells.set("ORD_NO", "3");
    l.strength << r;
    return l;
}

ProductDelivery delivery(const QString& ordNo, const QString& mix)
{
    ProductDelivery d;
    d.marked = true;
    d.cells.set("ORD_NO", ordNo);
    d.cells.set("BEAHAPBI", mix);
    d.cells.set("ORDOUT_QT", "1000");
    d.cells.set("ORD_DT", kDay);
    d.cells.set("KIND", "제품내부");
    return d;
}

ProductDay day(const QString& kind = QStringLiteral("제품내부"))
{
    ProductDay d;
    d.dept = kDept;
    d.site = kSite;
    d.product = kProduct;
    d.ordDt = kDay;
    d.kind = kind;
    d.optionInCd = "OPT1";
    d.optionNo = "0";
    return d;
}

// ---- documents (no database)

TEST(ProductDocumentsTest, SendsMarkedRowsLinkedByTheirPositions)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-24-150") << delivery("3", "25-30-150");
    d.deliveries[0].marked = false; // neither marked nor ticked: not sent
    d.deliveries[1].lots << lot("2603100021", "150", "25.0") << lot("", "160", "") << lot("2603100023", "170", "");
    d.deliveries[1].lots[2].marked = false;    // an unmarked lot stays out, a lot without number too
    d.deliveries[2].cells.set("PRN_CHK", "Y"); // ticked for printing: the row goes, its lots only when marked
    d.deliveries[2].marked = false;
    d.deliveries[2].lots << lot("2603100031", "150", "");
    ProductLot gone = lot("X", "", "");
    gone.cells.set("LOT_IN_CD", "L-OLD");
    d.deletedLots << ProductLot{} << gone; // a deleted-lots row without a code is not sent

    const ProductDocuments docs = productDocuments(d);
    ASSERT_EQ(docs.main.size(), 1);
    EXPECT_EQ(docs.main[0].value("PROG_CD"), "QCD_0001_01");
    EXPECT_EQ(docs.main[0].value("KIND"), "제품내부");
    ASSERT_EQ(docs.deliveries.size(), 2);
    EXPECT_EQ(docs.deliveries[0].value("IN_CD_NO"), "2");
    EXPECT_EQ(docs.deliveries[0].value("OPTION_IN_CD"), "OPT1");
    EXPECT_EQ(docs.deliveries[1].value("IN_CD_NO"), "3");
    ASSERT_EQ(docs.lots.size(), 2);
    EXPECT_EQ(docs.lots[0].value("DEL_GUBUN"), "D");
    EXPECT_EQ(docs.lots[0].value("LOT_IN_CD_NO"), "1002");
    EXPECT_EQ(docs.lots[0].value("IN_CD_NO"), "");
    EXPECT_EQ(docs.lots[1].value("DEL_GUBUN"), "I");
    EXPECT_EQ(docs.lots[1].value("LOT_IN_CD_NO"), "2001");
    // One lot sent: its whole sheet, 24 rows, the empty ones included, in tab order.
    ASSERT_EQ(docs.strength.size(), 24);
    EXPECT_EQ(docs.strength[0].value("INSPT_CD"), "28_1");
    EXPECT_EQ(docs.strength[0].value("N1"), "25.0");
    EXPECT_EQ(docs.strength[0].value("LOT_IN_CD_NO"), "2001");
    EXPECT_EQ(docs.strength[4].value("INSPT_CD"), "7_1");
    EXPECT_EQ(docs.strength[23].value("INSPT_CD"), "00_AVG");

    // Printing sends every row.
    EXPECT_EQ(productDocuments(d, true).deliveries.size(), 3);
}

TEST(ProductDocumentsTest, NothingMarkedStillSendsTheDayAndOneEmptyRowEach)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150");
    d.deliveries[0].marked = false;
    const ProductDocuments docs = productDocuments(d);
    EXPECT_EQ(docs.main.size(), 1);
    for (const QList<qcdb::SaveRow>* doc : {&docs.deliveries, &docs.lots, &docs.strength}) {
        ASSERT_EQ(doc->size(), 1);
        EXPECT_TRUE(doc->first().fields.isEmpty());
    }
    const QByteArray xml = productDocumentXml("QM_QCD_0001", docs.deliveries);
    EXPECT_TRUE(xml.contains("<QM_QCD_0001>\r\n<ROW>\r\n</ROW>\r\n</QM_QCD_0001>"));
}

TEST(ProductKindTest, MenuIdsGiveTheirKinds)
{
    struct Case
    {
        const char* id;
        const char* kind;
        bool internal;
    } cases[] = {{"QCD_0001_01", "제품내부", true},
                 {"QCD_0003_01", "제품외부", false},
                 {"QCE_0001_01", "확인내부", true},
                 {"QCE_0003_01", "확인외부", false}};
    for (const Case& c : cases) {
        const QString kind = productInspectionKind(c.id);
        EXPECT_EQ(kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(productKindIsInternal(kind), c.internal) << c.id;
    }
    EXPECT_EQ(productKindFamily("확인외부"), "확인");
    EXPECT_TRUE(productInspectionKind("QCD_0002_01").isEmpty());
}

// ---- procedures, on every backend

class ProductRecordsDbTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerProductInspectionProcedures();
    }

    ProductDay read(const QString& kind = QStringLiteral("제품내부"))
    {
        return productDayRead(*db, kDept, kSite, kProduct, kDay, kind);
    }

    int count(const char* table)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)).toInt();
    }

    // The update procedure run on documents as given; its return value.
    int run(const ProductDocuments& docs)
    {
        qcdb::ProcCall call(*db, "QM_QCD_0001_UDT01_SP");
        call.addReturnValue();
        for (const auto& [name, table, rows] : {std::tuple{"@MYXML", "QM_QCD_0001", docs.deliveries},
                                                std::tuple{"@MYXML_LOT", "QM_QCD_0001_LOT", docs.lots},
                                                std::tuple{"@MYXML_KANGDO", "QM_QCD_0001_KANGDO", docs.strength},
                                                std::tuple{"@MYXML_MAIN", "QM_QCD_0001_MAIN", docs.main}})
            call.addParam(name, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, productDocumentXml(table, rows));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(call.execute());
        return call.returnValue();
    }

    // The day as the form holds it after editing: every row marked again.
    static ProductDay marked(ProductDay d)
    {
        for (ProductDelivery& del : d.deliveries) {
            del.marked = true;
            for (ProductLot& l : del.lots)
                l.marked = true;
        }
        return d;
    }
};

TEST_P(ProductRecordsDbTest, SaveReloadChangeAndDeleteLots)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-30-150");
    d.deliveries[0].lots << lot("2603100011", "150", "25.0") << lot("2603100012", "160", "");
    d.deliveries[1].lots << lot("2603100021", "170", "31.2");
    d.deliveries[1].cells.set("NPASS_SAYOU", "슬럼프");
    ASSERT_TRUE(productDaySave(*db, d).ok());

    ProductDay back = read();
    EXPECT_EQ(back.optionInCd, "OPT1");
    ASSERT_EQ(back.deliveries.size(), 2);
    EXPECT_EQ(back.deliveries[0].cells.value("ORD_NO"), "1");
    EXPECT_EQ(back.deliveries[1].cells.value("NPASS_SAYOU"), "슬럼프");
    EXPECT_EQ(back.deliveries[1].cells.value("KIND"), "제품내부");
    const QString in1 = back.deliveries[0].cells.value("IN_CD");
    ASSERT_FALSE(in1.isEmpty());
    ASSERT_EQ(back.deliveries[0].lots.size(), 2);
    const ProductLot l1 = back.deliveries[0].lots[0]; // a copy: back is read again below
    EXPECT_EQ(l1.cells.value("IN_CD"), in1);
    EXPECT_EQ(l1.cells.value("SLUMP_1"), "150");
    ASSERT_NE(l1.sheetRow("28_1"), nullptr);
    EXPECT_EQ(l1.sheetRow("28_1")->cells.value("N1"), "25.0");
    EXPECT_EQ(l1.strength.size(), 1); // the 23 empty sheet rows are not kept
    EXPECT_EQ(back.deliveries[1].lots[0].sheetRow("28_1")->cells.value("N1"), "31.2");

    // Change a reading, clear a strength, delete the second lot, add a third: one save.
    ProductDay edit = marked(back);
    ProductLot& first = edit.deliveries[0].lots[0];
    first.cells.set("SLUMP_1", "155");
    first.strength[0].cells.set("N1", "");
    first.strength[0].cells.set("INSPT_DT", "");
    first.strength[0].cells.set("ORD_NO", "");
    edit.deletedLots << edit.deliveries[0].lots.takeAt(1);
    edit.deliveries[0].lots << lot("2603100013", "165", "24.0");
    ASSERT_TRUE(productDaySave(*db, edit).ok());

    back = read();
    ASSERT_EQ(back.deliveries[0].lots.size(), 2);
    EXPECT_EQ(back.deliveries[0].lots[0].cells.value("LOT_IN_CD"), l1.cells.value("LOT_IN_CD"));
    EXPECT_EQ(back.deliveries[0].lots[0].cells.value("SLUMP_1"), "155");
    EXPECT_TRUE(back.deliveries[0].lots[0].strength.isEmpty());
    EXPECT_EQ(back.deliveries[0].lots[1].cells.value("LOT_NO"), "2603100013");
    EXPECT_EQ(count("QM_QCD_0001_LOT"), 3);
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 2);
    EXPECT_EQ(count("QM_QCD_0001_MAIN"), 1);

    // Saving the day unchanged adds nothing.
    ASSERT_TRUE(productDaySave(*db, marked(back)).ok());
    EXPECT_EQ(read().deliveries, back.deliveries);
}

TEST_P(ProductRecordsDbTest, SaveAgainstTheDayAsReadWritesOnlyWhatChanged)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-30-150");
    d.deliveries[0].lots << lot("2603100011", "150", "25.0") << lot("2603100012", "160", "26.0");
    d.deliveries[1].lots << lot("2603100021", "170", "31.2");
    for (ProductLot* l : {&d.deliveries[0].lots[0], &d.deliveries[0].lots[1], &d.deliveries[1].lots[0]}) {
        ProductStrengthRow seven{"7_1", {}};
        seven.cells.set("N1", "18.0");
        l->strength << seven;
    }
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay loaded = read();
    ASSERT_EQ(count("QM_QCD_0001_KANGDO"), 6);

    // Remarks written beside the form (another client) in every sheet row: a row the save rewrites loses its remark.
    db->exec("UPDATE QM_QCD_0001_KANGDO SET REMARK = 'kept'");

    // Every lot marked, as after a day-wide change: one 28-day strength changed in the first lot, the second lot's
    // 7-day row emptied, the third lot deleted.
    ProductDay edit = marked(loaded);
    ProductLot& first = edit.deliveries[0].lots[0];
    for (ProductStrengthRow& r : first.strength)
        if (r.insptCd == "28_1")
            r.cells.set("N1", "25.5");
    ProductLot& second = edit.deliveries[0].lots[1];
    for (ProductStrengthRow& r : second.strength)
        if (r.insptCd == "7_1")
            r.cells.values.clear();
    edit.deletedLots << edit.deliveries[1].lots.takeAt(0);

    // Only the two changed sheet rows are sent.
    const QList<qcdb::SaveRow> sheet = productDocuments(edit, false, &loaded).strength;
    ASSERT_EQ(sheet.size(), 2);
    EXPECT_EQ(sheet[0].value("INSPT_CD"), "28_1");
    EXPECT_EQ(sheet[1].value("INSPT_CD"), "7_1");
    ASSERT_TRUE(productDaySave(*db, edit, false, &loaded).ok());

    const ProductDay back = read();
    ASSERT_EQ(back.deliveries.size(), 2);
    ASSERT_EQ(back.deliveries[0].lots.size(), 2);
    EXPECT_TRUE(back.deliveries[1].lots.isEmpty());
    const ProductLot& a = back.deliveries[0].lots[0];
    const ProductLot& b = back.deliveries[0].lots[1];
    ASSERT_NE(a.sheetRow("28_1"), nullptr);
    ASSERT_NE(a.sheetRow("7_1"), nullptr);
    ASSERT_NE(b.sheetRow("28_1"), nullptr);
    EXPECT_EQ(a.sheetRow("28_1")->cells.value("N1"), "25.5");
    // The rows not changed are not written: they keep what they held.
    EXPECT_EQ(a.sheetRow("7_1")->cells.value("REMARK"), "kept");
    EXPECT_EQ(b.sheetRow("28_1")->cells.value("REMARK"), "kept");
    EXPECT_EQ(b.sheetRow("28_1")->cells.value("N1"), "26.0");
    EXPECT_EQ(b.sheetRow("7_1"), nullptr);
    // The deleted lot's rows are gone, its delivery stays.
    EXPECT_EQ(count("QM_QCD_0001_LOT"), 2);
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 3);
    EXPECT_EQ(count("QM_QCD_0001"), 2);

    // Without the day as read a lot sends its whole sheet, and an emptied row still leaves the table.
    ProductDay whole = marked(back);
    for (ProductStrengthRow& r : whole.deliveries[0].lots[0].strength)
        if (r.insptCd == "7_1")
            r.cells.values.clear();
    ASSERT_EQ(productDocuments(whole).strength.size(), 48);
    ASSERT_TRUE(productDaySave(*db, whole).ok());
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 2);
    EXPECT_EQ(read().deliveries[0].lots[0].sheetRow("28_1")->cells.value("N1"), "25.5");
}

TEST_P(ProductRecordsDbTest, ManyStoredRowsChangedInOneSaveKeepEachTheirOwnValues)
{
    // Thirteen lots with full sheets (312 rows). The changed columns of many rows go out together, a few hundred rows
    // a statement: every row must get its own value, an emptied column must become empty, and the rows not sent must
    // stay as they are.
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-30-150");
    for (int i = 0; i < 13; ++i) {
        ProductLot l = lot(QStringLiteral("26031001%1").arg(i, 2, 10, QChar('0')), "150", "");
        l.cells.set("SLUMP_2", "155");
        l.strength.clear();
        for (const QString& code : productStrengthSheetCodes()) {
            ProductStrengthRow r{code, {}};
            r.cells.set("N1", "20.0");
            r.cells.set("N2", "21.0");
            l.strength << r;
        }
        d.deliveries[i < 7 ? 0 : 1].lots << l;
    }
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay loaded = read();
    ASSERT_EQ(count("QM_QCD_0001_KANGDO"), 13 * 24);

    // Every lot its own slump, every second lot's second slump emptied; every sheet row but the last of each lot its
    // own strength, the first row's N2 emptied; the second delivery's remark.
    auto strengthOf = [](int lot, int row) { return QStringLiteral("%1.%2").arg(30 + lot).arg(row); };
    ProductDay edit = marked(loaded);
    edit.deliveries[1].cells.set("REMARK", "재시험");
    int n = 0;
    for (ProductDelivery& del : edit.deliveries)
        for (ProductLot& l : del.lots) {
            l.cells.set("SLUMP_1", QString::number(100 + n));
            if (n % 2)
                l.cells.set("SLUMP_2", "");
            for (ProductStrengthRow& r : l.strength) {
                const int j = int(productStrengthSheetCodes().indexOf(r.insptCd));
                if (j + 1 == productStrengthSheetCodes().size())
                    continue;
                r.cells.set("N1", strengthOf(n, j));
                if (j == 0)
                    r.cells.set("N2", "");
            }
            ++n;
        }
    ASSERT_EQ(n, 13);
    ASSERT_TRUE(productDaySave(*db, edit, false, &loaded).ok());

    const ProductDay back = read();
    EXPECT_EQ(back.deliveries[1].cells.value("REMARK"), "재시험");
    EXPECT_TRUE(back.deliveries[0].cells.value("REMARK").isEmpty());
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 13 * 24);
    n = 0;
    for (const ProductDelivery& del : back.deliveries)
        for (const ProductLot& l : del.lots) {
            EXPECT_EQ(l.cells.value("SLUMP_1"), QString::number(100 + n));
            EXPECT_EQ(l.cells.value("SLUMP_2"), n % 2 ? QString() : QStringLiteral("155")) << n;
            const QStringList& codes = productStrengthSheetCodes();
            for (int j = 0; j < codes.size(); ++j) {
                const ProductStrengthRow* r = l.sheetRow(codes[j]);
                ASSERT_NE(r, nullptr) << n << " " << codes[j].toStdString();
                EXPECT_EQ(r->cells.value("N1"), j + 1 < codes.size() ? strengthOf(n, j) : QStringLiteral("20.0"))
                    << n << " " << codes[j].toStdString();
                EXPECT_EQ(r->cells.value("N2"), j == 0 ? QString() : QStringLiteral("21.0"))
                    << n << " " << codes[j].toStdString();
            }
            ++n;
        }
    EXPECT_EQ(n, 13);
}

TEST_P(ProductRecordsDbTest, LotsNameAStoredDeliveryTheDocumentLeavesOut)
{
    // Two stored deliveries; a document of lots alone (no delivery rows) whose rows name them by IN_CD: the lots go
    // to those deliveries. One lot naming a delivery nobody stored refuses all of it.
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-30-150");
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay stored = read();
    ASSERT_EQ(stored.deliveries.size(), 2);
    const QString a = stored.deliveries[0].cells.value("IN_CD");
    const QString b = stored.deliveries[1].cells.value("IN_CD");

    auto lotsFor = [&](const QStringList& deliveryCodes) {
        ProductDay x = day();
        for (int i = 0; i < deliveryCodes.size(); ++i) {
            x.deliveries << delivery(QString::number(i + 1), "25-24-150");
            x.deliveries[i].lots << lot(QStringLiteral("260310009%1").arg(i), "150", "27.0");
        }
        ProductDocuments docs = productDocuments(x);
        for (int i = 0; i < docs.lots.size(); ++i)
            for (qcdb::SaveField& f : docs.lots[i].fields) {
                if (f.name == "IN_CD")
                    f.value = deliveryCodes[i];
                else if (f.name == "IN_CD_NO")
                    f.value = QString::number(70 + i);
            }
        docs.deliveries = {qcdb::SaveRow{}};
        return docs;
    };
    EXPECT_NE(run(lotsFor({b, "QCDB2026031099999", a})), 0);
    EXPECT_EQ(count("QM_QCD_0001_LOT"), 0);
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 0);

    EXPECT_EQ(run(lotsFor({b, a, b})), 0);
    const ProductDay back = read();
    ASSERT_EQ(back.deliveries.size(), 2);
    ASSERT_EQ(back.deliveries[0].lots.size(), 1);
    ASSERT_EQ(back.deliveries[1].lots.size(), 2);
    EXPECT_EQ(back.deliveries[0].lots[0].cells.value("LOT_NO"), "2603100091");
    EXPECT_EQ(back.deliveries[1].lots[0].cells.value("LOT_NO"), "2603100090");
    EXPECT_EQ(back.deliveries[1].lots[1].cells.value("LOT_NO"), "2603100092");
    EXPECT_EQ(back.deliveries[1].lots[1].sheetRow("28_1")->cells.value("N1"), "27.0");
    EXPECT_EQ(count("QM_QCD_0001"), 2);
}

TEST_P(ProductRecordsDbTest, AStoredRowSentTwiceTakesItsLastValues)
{
    // The same stored lot and sheet row twice in one document, changed both times: what is stored is the second, on
    // every backend (a statement joining one row to two sets of values may take either).
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150");
    d.deliveries[0].lots << lot("2603100011", "150", "25.0");
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay loaded = read();
    ProductDay edit = marked(loaded);
    ProductLot second = edit.deliveries[0].lots[0];
    edit.deliveries[0].lots[0].cells.set("SLUMP_1", "151");
    edit.deliveries[0].lots[0].strength[0].cells.set("N1", "25.1");
    second.cells.set("SLUMP_1", "152");
    second.strength[0].cells.set("N1", "25.2");
    edit.deliveries[0].lots << second;
    const ProductDocuments docs = productDocuments(edit, false, &loaded);
    ASSERT_EQ(docs.lots.size(), 2);
    ASSERT_EQ(docs.strength.size(), 2);
    EXPECT_EQ(run(docs), 0);

    const ProductDay back = read();
    ASSERT_EQ(back.deliveries[0].lots.size(), 1);
    EXPECT_EQ(back.deliveries[0].lots[0].cells.value("SLUMP_1"), "152");
    EXPECT_EQ(back.deliveries[0].lots[0].sheetRow("28_1")->cells.value("N1"), "25.2");
}

TEST_P(ProductRecordsDbTest, KindsKeepTheirOwnDeliveriesAndExternalShowsTheInternalOptionSet)
{
    ProductDay in = day("확인내부");
    in.deliveries << delivery("1", "25-24-150");
    ASSERT_TRUE(productDaySave(*db, in).ok());
    ProductDay out = day("확인외부");
    out.optionInCd.clear();
    out.optionNo.clear();
    out.deliveries << delivery("7", "25-24-150");
    out.deliveries[0].cells.set("IN_GB", "추가");
    out.deliveries[0].cells.set("PRN_GB", "발행");
    ASSERT_TRUE(productDaySave(*db, out).ok());

    const ProductDay readOut = read("확인외부");
    ASSERT_EQ(readOut.deliveries.size(), 1);
    EXPECT_EQ(readOut.deliveries[0].cells.value("ORD_NO"), "7");
    EXPECT_EQ(readOut.deliveries[0].cells.value("PRN_GB"), "발행");
    EXPECT_EQ(readOut.optionInCd, "OPT1");
    EXPECT_TRUE(read("제품내부").deliveries.isEmpty());

    EXPECT_EQ(productDayMarks(*db, kDept, kSite, "2026-03", "확인내부"), QStringList{kDay});
    EXPECT_EQ(productDayMarks(*db, kDept, kSite, "2026-03-22", "확인외부"), QStringList{kDay});
    EXPECT_TRUE(productDayMarks(*db, kDept, kSite, "2026-03", "제품내부").isEmpty());
    EXPECT_TRUE(productDayMarks(*db, kDept, kSite, "2026-04", "확인내부").isEmpty());
}

TEST_P(ProductRecordsDbTest, RefusedSaveWritesNothing)
{
    // A lot whose delivery is unknown refuses the whole save: the delivery before it is not kept either.
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150");
    ProductLot orphan = lot("2603100091", "150", "");
    ProductDocuments docs = productDocuments(d);
    qcdb::SaveRow bad = productDocuments([&] {
                            ProductDay x = day();
                            x.deliveries << delivery("9", "");
                            x.deliveries[0].lots << orphan;
                            return x;
                        }())
                            .lots[0];
    for (qcdb::SaveField& f : bad.fields)
        if (f.name == "IN_CD_NO")
            f.value = "77";
    docs.lots = {bad};
    qcdb::ProcCall call(*db, "QM_QCD_0001_UDT01_SP");
    call.addReturnValue();
    call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                  productDocumentXml("QM_QCD_0001", docs.deliveries));
    call.addParam("@MYXML_LOT", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                  productDocumentXml("QM_QCD_0001_LOT", docs.lots));
    call.addParam("@MYXML_KANGDO", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                  productDocumentXml("QM_QCD_0001_KANGDO", docs.strength));
    call.addParam("@MYXML_MAIN", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                  productDocumentXml("QM_QCD_0001_MAIN", docs.main));
    call.addOutput("@RS_ERROR", 4);
    call.addOutput("@RS_MSG", 1000);
    ASSERT_TRUE(call.execute());
    EXPECT_NE(call.returnValue(), 0);
    EXPECT_FALSE(call.text("@RS_MSG").isEmpty());
    EXPECT_EQ(count("QM_QCD_0001"), 0);
    EXPECT_EQ(count("QM_QCD_0001_MAIN"), 0);

    // A day without its date is refused with a message.
    ProductDay noDate = day();
    noDate.ordDt.clear();
    const SaveResult r = productDaySave(*db, noDate);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.ran);

    // A value longer than its column refuses the save with the column named, nothing kept.
    ProductDay tooLong = day();
    tooLong.deliveries << delivery("1", QString(60, QChar('9')));
    EXPECT_FALSE(productDaySave(*db, tooLong).ok());
    EXPECT_EQ(count("QM_QCD_0001"), 0);
}

TEST_P(ProductRecordsDbTest, DeletesTakeLotsAndStrengthsAlong)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-24-150") << delivery("3", "25-24-150");
    d.deliveries[0].lots << lot("2603100011", "150", "25.0");
    d.deliveries[1].lots << lot("2603100021", "150", "25.0") << lot("2603100022", "150", "25.0");
    d.deliveries[2].lots << lot("2603100031", "150", "25.0");
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay back = read();

    ASSERT_TRUE(productDeliveriesDelete(*db, kDept, kSite, kProduct, "제품내부",
                                        {back.deliveries[0].cells.value("IN_CD"), QString()})
                    .ok());
    EXPECT_EQ(count("QM_QCD_0001"), 2);
    EXPECT_EQ(count("QM_QCD_0001_LOT"), 3);
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 3);

    // The status list's delete: a lot by its code; an issued row without a lot takes its record with its lots.
    ASSERT_TRUE(productLotsDelete(
                    *db, kDept, kSite, kProduct, "제품내부",
                    {{back.deliveries[1].cells.value("IN_CD"), back.deliveries[1].lots[1].cells.value("LOT_IN_CD")},
                     {back.deliveries[2].cells.value("IN_CD"), QString()}})
                    .ok());
    const ProductDay left = read();
    ASSERT_EQ(left.deliveries.size(), 1);
    ASSERT_EQ(left.deliveries[0].lots.size(), 1);
    EXPECT_EQ(left.deliveries[0].lots[0].cells.value("LOT_NO"), "2603100021");
    EXPECT_EQ(count("QM_QCD_0001_KANGDO"), 1);
    EXPECT_EQ(productLotsRead(*db, kDept, kSite, kProduct, left.deliveries[0].cells.value("IN_CD")),
              left.deliveries[0].lots);
}

TEST_P(ProductRecordsDbTest, PlanMarksNeedPlanItems)
{
    db->exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT) VALUES (?, ?, ?, ?)",
             {kDept, kSite, kProduct, "2026-03-03"});
    db->exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT) VALUES (?, ?, ?, ?)",
             {kDept, kSite, kProduct, "2026-03-04"});
    db->exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, ORD_NO) VALUES "
             "(?, ?, ?, ?, ?, ?)",
             {kDept, kSite, kProduct, "2026-03-04", "I1", "1"});
    EXPECT_EQ(productPlanDayMarks(*db, kDept, kSite, "2026-03"), QStringList{"2026-03-04"});
}

// Every row of the day's four tables, whole: each value as stored, NULL told apart from an empty text.
QStringList wholeRows(qcdb::QcDatabase& db)
{
    QStringList out;
    for (const char* table : {"QM_QCD_0001_MAIN", "QM_QCD_0001", "QM_QCD_0001_LOT", "QM_QCD_0001_KANGDO"}) {
        const qcdb::RowSet rs = db.select(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table));
        QStringList rows;
        for (const QVariantList& r : rs.rows) {
            QStringList values;
            for (int c = 0; c < r.size(); ++c)
                values << rs.columns[c] + u'=' + (r[c].isNull() ? QStringLiteral("<NULL>") : r[c].toString());
            rows << values.join(u'|');
        }
        rows.sort();
        out << QString::fromUtf8(table) + u':' + rows.join(u'\n');
    }
    return out;
}

TEST_P(ProductRecordsDbTest, AStoredLotNeverMovesToAnotherDelivery)
{
    // A save that files a stored lot under another delivery is refused whole, with the lot named; nothing changes.
    // Both ways a document names a lot's delivery: the number of a delivery row of the same save, and the code of a
    // stored delivery the save leaves out.
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-27-150");
    d.deliveries[0].lots << lot("2603100011", "150", "25.1");
    d.deliveries[1].lots << lot("2603100021", "210", "22.0");
    ASSERT_TRUE(productDaySave(*db, d).ok());
    const ProductDay loaded = read();
    ASSERT_EQ(loaded.deliveries.size(), 2);
    const QString second = loaded.deliveries[1].cells.value("IN_CD");
    const QStringList before = wholeRows(*db);

    struct Case
    {
        const char* name;
        bool throughStoredCode;
    };
    for (const Case& c : {Case{"by the delivery row's number", false}, Case{"by a stored delivery's code", true}}) {
        SCOPED_TRACE(c.name);
        // The first delivery's lot, edited, sent as a lot of the second delivery.
        ProductDay moved = marked(loaded);
        ProductLot l = moved.deliveries[0].lots.takeFirst();
        l.cells.set("SLUMP_1", "155");
        moved.deliveries[1].lots.prepend(l);
        ProductDocuments docs = productDocuments(moved, false, &loaded);
        if (c.throughStoredCode) {
            docs.deliveries = {qcdb::SaveRow{}};
            for (qcdb::SaveRow& r : docs.lots)
                for (qcdb::SaveField& f : r.fields) {
                    if (f.name == "IN_CD_NO")
                        f.value.clear();
                    else if (f.name == "IN_CD")
                        f.value = second;
                }
        }
        qcdb::ProcCall call(*db, "QM_QCD_0001_UDT01_SP");
        call.addReturnValue();
        for (const auto& [name, table, rows] : {std::tuple{"@MYXML", "QM_QCD_0001", docs.deliveries},
                                                std::tuple{"@MYXML_LOT", "QM_QCD_0001_LOT", docs.lots},
                                                std::tuple{"@MYXML_KANGDO", "QM_QCD_0001_KANGDO", docs.strength},
                                                std::tuple{"@MYXML_MAIN", "QM_QCD_0001_MAIN", docs.main}})
            call.addParam(name, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, productDocumentXml(table, rows));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        ASSERT_TRUE(call.execute());
        EXPECT_NE(call.returnValue(), 0);
        EXPECT_TRUE(call.text("@RS_MSG").contains("2603100011")) << call.text("@RS_MSG").toStdString();
        EXPECT_EQ(wholeRows(*db), before);
    }
    // The same lot saved under its own delivery goes through.
    ProductDay own = marked(loaded);
    own.deliveries[0].lots[0].cells.set("SLUMP_1", "155");
    ASSERT_TRUE(productDaySave(*db, own, false, &loaded).ok());
    EXPECT_EQ(read().deliveries[0].lots[0].cells.value("SLUMP_1"), "155");
    EXPECT_EQ(read().deliveries[1].lots, loaded.deliveries[1].lots);
}

// The day as read holds, cell for cell, what the stored rows give read one by one (a NULL or empty cell left out):
// Korean texts, readings with and without a fraction, a lot without readings, sheet rows of several ages.
TEST_P(ProductRecordsDbTest, DayReadGivesEveryStoredCellAsTheRowsHoldIt)
{
    ProductDay d = day();
    d.deliveries << delivery("1", "25-24-150") << delivery("2", "25-30-150") << delivery("3", "25-21-120");
    d.deliveries[0].cells.set("CUST_NM", "갑건설 (주)");
    d.deliveries[0].cells.set("FILD_NM", "");
    d.deliveries[1].cells.set("NPASS_SAYOU", "슬럼프 초과");
    d.deliveries[0].lots << lot("2603100012", "150", "25") << lot("2603100011", "", "25.30");
    d.deliveries[0].lots[1].cells.set("CAR_NM", "경기 12가 3456");
    d.deliveries[0].lots[1].cells.set("AIR_1", "");
    d.deliveries[1].lots << lot("2603100021", "170.5", "31.2");
    for (const auto& [code, column, value] :
         {std::tuple{"7_1", "N1", "18.5"}, std::tuple{"28_2", "N1", "26"}, std::tuple{"28_AVG", "NAVG", "25.50"},
          std::tuple{"3_1", "REMARK", "재시험"}}) {
        ProductStrengthRow r{code, {}};
        r.cells.set(column, value);
        d.deliveries[1].lots[0].strength << r;
    }
    ASSERT_TRUE(productDaySave(*db, d).ok());

    const auto byRows = [](const qcdb::RowSet& rs, int row, const QStringList& columns) {
        ProductCells c;
        for (const QString& name : columns)
            if (!rs.text(row, name).isEmpty())
                c.set(name, rs.text(row, name));
        return c;
    };
    const ProductDay back = read();
    const qcdb::RowSet deliveries = db->select("SELECT * FROM QM_QCD_0001 ORDER BY IN_CD");
    ASSERT_EQ(back.deliveries.size(), 3);
    ASSERT_EQ(deliveries.size(), 3);
    int sheetRows = 0;
    for (int i = 0; i < deliveries.size(); ++i) {
        const ProductDelivery& del = back.deliveries[i];
        EXPECT_EQ(del.cells, byRows(deliveries, i, productDeliveryColumns())) << "delivery " << i;
        const qcdb::RowSet lots = db->select("SELECT * FROM QM_QCD_0001_LOT WHERE IN_CD = ? ORDER BY LOT_NO, LOT_IN_CD",
                                             {del.cells.value("IN_CD")});
        ASSERT_EQ(del.lots.size(), lots.size()) << "delivery " << i;
        for (int j = 0; j < lots.size(); ++j) {
            const ProductLot& l = del.lots[j];
            EXPECT_EQ(l.cells, byRows(lots, j, productLotColumns())) << "delivery " << i << ", lot " << j;
            const qcdb::RowSet sheet = db->select(
                "SELECT * FROM QM_QCD_0001_KANGDO WHERE LOT_IN_CD = ? ORDER BY INSPT_CD", {l.cells.value("LOT_IN_CD")});
            ASSERT_EQ(l.strength.size(), sheet.size()) << "delivery " << i << ", lot " << j;
            for (int k = 0; k < sheet.size(); ++k) {
                EXPECT_EQ(l.strength[k].insptCd, sheet.text(k, "INSPT_CD"));
                EXPECT_EQ(l.strength[k].cells, byRows(sheet, k, productStrengthColumns()));
                ++sheetRows;
            }
        }
    }
    EXPECT_EQ(sheetRows, 7);
    // What those rows hold, as typed.
    EXPECT_EQ(back.deliveries[0].cells.value("CUST_NM"), "갑건설 (주)");
    EXPECT_FALSE(back.deliveries[0].cells.values.contains("FILD_NM"));
    EXPECT_EQ(back.deliveries[1].cells.value("NPASS_SAYOU"), "슬럼프 초과");
    EXPECT_TRUE(back.deliveries[2].lots.isEmpty());
    const ProductLot& first = back.deliveries[0].lots[0];
    EXPECT_EQ(first.cells.value("LOT_NO"), "2603100011");
    EXPECT_EQ(first.cells.value("CAR_NM"), "경기 12가 3456");
    EXPECT_FALSE(first.cells.values.contains("SLUMP_1"));
    EXPECT_FALSE(first.cells.values.contains("AIR_1"));
    EXPECT_EQ(first.sheetRow("28_1")->cells.value("N1"), "25.30");
    EXPECT_EQ(back.deliveries[0].lots[1].sheetRow("28_1")->cells.value("N1"), "25");
    const ProductLot& other = back.deliveries[1].lots[0];
    EXPECT_EQ(other.cells.value("SLUMP_1"), "170.5");
    EXPECT_EQ(other.sheetRow("28_2")->cells.value("N1"), "26");
    EXPECT_EQ(other.sheetRow("28_AVG")->cells.value("NAVG"), "25.50");
    EXPECT_EQ(other.sheetRow("3_1")->cells.value("REMARK"), "재시험");
    EXPECT_EQ(productLotsRead(*db, kDept, kSite, kProduct, other.cells.value("IN_CD")), back.deliveries[1].lots);
}

QC_INSTANTIATE_DB_SUITE(ProductRecordsDbTest);

} // namespace productrecordstest

} // namespace shipping_product_check_records_test
