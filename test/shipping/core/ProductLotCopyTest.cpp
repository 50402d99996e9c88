// Taking over stored lots: a lot pasted from one stored lot, a delivery added by hand taking every lot of a stored
// delivery (cut again into 450 m³ lots and numbered for its own plan number), the source named in every pasted lot,
// the refusals, and the round trip through the save procedure on every backend.
#include "shipping/product/core/ProductLotCopy.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"

namespace shipping_product_lot_copy_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productlotcopytest {

// Checks the paste functions twice over: first on deliveries built in memory, then through saving
// and reading back a day. The builders sheetRow, storedLot, source and target supply a matching
// pair by default, with one mix and different plan numbers, so a case alters just the cell it is
// about. The paste functions change the delivery they are given and report a PasteOutcome, which
// is why the tests look at the outcome and at the delivery afterwards. The database tests must
// first call storeSource, because the codes a paste refers to are assigned during that save and
// known only from the read back.
const QString kDept = QStringLiteral("000000001");
const QString kSite = QStringLiteral("00001");
const QString kProduct = QStringLiteral("P1");
const QString kSourceDay = QStringLiteral("2026-03-10");
// The two days differ so that a lot number shows which side it came from: source lots start with
// 260310, lots numbered for the target with 260312.
const QString kDay = QStringLiteral("2026-03-12");

// Empty arguments leave their cell unset rather than storing an empty text, so a row can be built
// that has no plan number or test date at all.
ProductStrengthRow sheetRow(const QString& code, const QString& n1, const QString& ordNo = {},
                            const QString& testDay = {})
{
    ProductStrengthRow r{code, {}};
    r.cells.set("N1", n1);
    if (!ordNo.isEmpty())
        r.cells.set("ORD_NO", ordNo);
    if (!testDay.isEmpty())
        r.cells.set("INSPT_DT", testDay);
    return r;
}

// Both 28-day rows carry the plan number and the test date on purpose: a paste has to clear them
// on the second row, which could not be seen if the source had them on the first row only.
ProductLot storedLot(const QString& code, const QString& no, const QString& size, const QString& slump)
{
    ProductLot l;
    l.cells.set("LOT_IN_CD", code);
    l.cells.set("IN_CD", "D-SRC");
    l.cells.set("LOT_NO", no);
    l.cells.set("LOT_SIZE", size);
    l.cells.set("SLUMP_1", slump);
    l.cells.set("AIR_1", "4.5");
    l.cells.set("MER_NM", "김채취");
    l.cells.set("IMAGEPATH", code + ".jpg");
    l.strength << sheetRow("28_1", "25.0", "3", "2026-04-07") << sheetRow("28_2", "24.0", "3", "2026-04-07");
    return l;
}

// Builds a stored delivery without a database. Lot i gets the slump 150 + 10 * i and a number
// ending in i + 1, so the second lot has 160 and 2603100032 and a mixed-up order shows at once.
// There are four sizes; a fifth lot would get an empty one, as value() returns an empty text past
// the end.
ProductStoredDelivery source(int lots = 3, const QString& mix = QStringLiteral("25-24-150"))
{
    ProductStoredDelivery s;
    s.found = true;
    s.cells.set("IN_CD", "D-SRC");
    s.cells.set("ORD_NO", "3");
    s.cells.set("ORD_DT", kSourceDay);
    s.cells.set("BEAHAPBI", mix);
    const QStringList sizes{"450.00", "450.00", "100.00", "70.00"};
    for (int i = 0; i < lots; ++i)
        s.lots << storedLot(QStringLiteral("L-SRC%1").arg(i + 1), QStringLiteral("260310003%1").arg(i + 1),
                            sizes.value(i), QString::number(150 + 10 * i));
    return s;
}

// The kind decides whether the row counts as added by hand: a kind containing 외부 gets IN_GB, an
// internal one does not. The mix equals the default of source(), so the pair can be pasted unless
// a test changes one side.
ProductDelivery target(const QString& ordNo, const QString& quantity, const QString& kind = QStringLiteral("제품외부"))
{
    ProductDelivery d;
    d.cells.set("ORD_NO", ordNo);
    d.cells.set("BEAHAPBI", "25-24-150");
    d.cells.set("ORDOUT_QT", quantity);
    d.cells.set("SLUMP_ST", "150 ± 25");
    d.cells.set("AIR_GM", "4.5 ± 1.5");
    d.cells.set("KIND", kind);
    if (kind.contains(QStringLiteral("외부")))
        d.cells.set("IN_GB", "추가");
    return d;
}

// Collects one cell of every lot in list order, so a single comparison covers count, order and
// values. A lot without the cell gives an empty text.
QStringList column(const QList<ProductLot>& lots, const char* name)
{
    QStringList out;
    for (const ProductLot& l : lots)
        out << l.cells.value(QString::fromUtf8(name));
    return out;
}

// ---- the customer-lot paste (no database)

TEST(ProductDeliveryPasteTest, LotsAreCutAgainAndNumberedForTheTarget)
{
    struct Case
    {
        const char* what;
        QString quantity;
        int sourceLots;
        QStringList ownLots; // LOT_NO of lots the target already holds
        QStringList sizes, numbers;
    };
    // The quantity is used up lot by lot: 1000 gives 450, 450 and the remaining 100. With 300 the
    // first lot takes everything, and the second, with nothing left to take, keeps the 450.00 of
    // its source. Numbers are the day, the plan number in three digits and a running number:
    // 260312, 007, 1. The running number is not padded, so 10 follows 9 and the text grows by one
    // character.
    const QList<Case> cases{
        {"1000 m³ over three lots",
         "1000",
         3,
         {},
         {"450.00", "450.00", "100.00"},
         {"2603120071", "2603120072", "2603120073"}},
        {"300 m³: one size, the second lot keeps its own",
         "300",
         2,
         {},
         {"300.00", "450.00"},
         {"2603120071", "2603120072"}},
        {"no quantity: the sources' sizes", "0", 2, {}, {"450.00", "450.00"}, {"2603120071", "2603120072"}},
        {"after the target's own lot 9 comes 10", "1000", 1, {"2603120079"}, {"450.00"}, {"26031200710"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductDelivery d = target("7", c.quantity);
        for (const QString& no : c.ownLots) {
            ProductLot own;
            own.cells.set("LOT_NO", no);
            d.lots << own;
        }
        ASSERT_EQ(productDeliveryPaste(d, source(c.sourceLots), kDay, "제품외부", {}), PasteOutcome::Pasted);
        // Pasted lots are appended behind those the target already holds, so skipping that many
        // leaves just the new ones.
        const QList<ProductLot> pasted = d.lots.mid(c.ownLots.size());
        EXPECT_EQ(column(pasted, "LOT_SIZE"), c.sizes);
        EXPECT_EQ(column(pasted, "LOT_NO"), c.numbers);
        QStringList sources;
        for (int i = 0; i < c.sourceLots; ++i)
            sources << QStringLiteral("L-SRC%1").arg(i + 1);
        EXPECT_EQ(column(pasted, "OLD_LOT_IN_CD"), sources);
        EXPECT_EQ(column(pasted, "LOT_IN_CD"), QStringList(c.sourceLots, QString())); // new lots when saved
        // The delivery keeps the code, plan number and day of its source in its own cells; the
        // refusal of a second paste below is set up through COPY_IN_CD.
        EXPECT_EQ(d.cells.value("COPY_IN_CD"), "D-SRC");
        EXPECT_EQ(d.cells.value("OLD_IN_CD"), "D-SRC");
        EXPECT_EQ(d.cells.value("COPY_ORD_NO"), "3");
        EXPECT_EQ(d.cells.value("COPY_DATE"), kSourceDay);
        EXPECT_TRUE(d.marked);
    }
}

TEST(ProductDeliveryPasteTest, ReadingsComeAlongAndAreJudged)
{
    ProductDelivery d = target("7", "1000");
    ASSERT_EQ(productDeliveryPaste(d, source(2), kDay, "제품외부", {}), PasteOutcome::Pasted);
    const ProductLot& second = d.lots[1];
    EXPECT_EQ(second.cells.value("SLUMP_1"), "160");
    EXPECT_EQ(second.cells.value("MER_NM"), "김채취");
    EXPECT_EQ(second.cells.value("IMAGEPATH"), "L-SRC2.jpg"); // the photo file is shared, not copied
    // The source has no decision cell, so this one arises during the paste: 160 lies within the
    // target's 150 ± 25, that is 125 to 175.
    EXPECT_EQ(second.cells.value("SLUMP_DECISION"), "합격");
    EXPECT_EQ(second.cells.value("KANGDO28_CNT"), "2"); // the specimen slots written by the judgement
    // The lines below dereference the pointer, so a missing row has to end the test here.
    ASSERT_NE(second.sheetRow("28_1"), nullptr);
    EXPECT_EQ(second.sheetRow("28_1")->cells.value("INSPT_DT"), "2026-04-07"); // tested when the source was
    EXPECT_EQ(second.sheetRow("28_1")->cells.value("COPY_DATE_ORD_NO"), "2026-03-10/3");
    // The source row did hold plan number 3; the paste empties it on every row but the first of
    // the group.
    EXPECT_EQ(second.sheetRow("28_2")->cells.value("ORD_NO"), "");
}

TEST(ProductDeliveryPasteTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char* what;
        ProductDelivery target;
        ProductStoredDelivery source;
        QString kind;
        PasteOutcome outcome;
    };
    ProductDelivery listed = target("7", "1000");
    listed.cells.values.remove("IN_GB"); // came with the list, not added by hand
    // The target carries the code of the source delivery itself, so the paste would double its own
    // lots.
    ProductDelivery itself = target("3", "1000");
    itself.cells.set("IN_CD", "D-SRC");
    ProductDelivery twice = target("7", "1000");
    twice.cells.set("COPY_IN_CD", "D-SRC");
    ProductDelivery noMix = target("7", "1000");
    noMix.cells.values.remove("BEAHAPBI");
    // Left as constructed, without lots or mix. Its empty mix differs from the target's, yet the
    // expected outcome is NothingKept, so a missing source has to be recognised before the mixes
    // are compared.
    ProductStoredDelivery gone;
    const QList<Case> cases{
        {"another mix", target("7", "1000"), source(2, "25-30-150"), "제품외부", PasteOutcome::OtherMix},
        {"a target without a mix", noMix, source(2), "제품외부", PasteOutcome::OtherMix},
        {"an external row not added by hand", listed, source(2), "확인외부", PasteOutcome::NotAddedByHand},
        {"its own lots", itself, source(2), "제품외부", PasteOutcome::NothingKept},
        {"the same source twice", twice, source(2), "제품외부", PasteOutcome::NothingKept},
        {"a source that is gone", target("7", "1000"), gone, "제품외부", PasteOutcome::NothingKept},
        {"a source without lots", target("7", "1000"), source(0), "제품외부", PasteOutcome::NothingKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The paste works on a copy; the untouched original in the case is what the whole delivery
        // is compared with afterwards, so a refusal may not leave even a single changed cell
        // behind.
        ProductDelivery d = c.target;
        EXPECT_EQ(productDeliveryPaste(d, c.source, kDay, c.kind, {}), c.outcome);
        EXPECT_EQ(d, c.target);
    }
    EXPECT_FALSE(pasteMessage(PasteOutcome::OtherMix).isEmpty());
    EXPECT_EQ(pasteMessage(PasteOutcome::NotAddedByHand), "외부성적서는 자료추가된 자료만 붙여넣기 할수 있습니다.");
    // This outcome has no text, so a caller that shows the message must expect an empty one and
    // cannot take it as a sign of success.
    EXPECT_TRUE(pasteMessage(PasteOutcome::NothingKept).isEmpty());
}

// ---- the lot paste and the pasted sheet (no database)

TEST(ProductLotPasteTest, TheLotKeepsItsIdentityAndTakesTheSourcesData)
{
    // An internal target has no IN_GB mark, and the paste of a single lot is still accepted.
    ProductDelivery d = target("7", "900", "제품내부");
    ProductLot own;
    own.cells.set("LOT_IN_CD", "L-OWN");
    own.cells.set("IN_CD", "D-OWN");
    own.cells.set("LOT_NO", "2603120071");
    own.cells.set("LOT_SIZE", "450.00");
    own.cells.set("SLUMP_1", "200"); // replaced: the paste takes every reading of the source
    d.cells.set("IN_CD", "D-OWN");
    d.lots << own;
    ProductStoredDelivery s = source(1);
    // Differs from both the 200 of the target and the usual 150, so the value found later can have
    // come from nowhere but this source.
    s.lots[0].cells.set("SLUMP_1", "180");
    s.lots[0].cells.set("SLUMP_2", "185");
    ASSERT_EQ(productLotPaste(d, 0, s, kDay, "제품내부", {}), PasteOutcome::Pasted);
    const ProductLot& lot = d.lots[0];
    // Code, delivery and number stay the target's own, so a later save still addresses the same
    // lot; the source is named in OLD_LOT_IN_CD alone.
    EXPECT_EQ(lot.cells.value("LOT_IN_CD"), "L-OWN");
    EXPECT_EQ(lot.cells.value("IN_CD"), "D-OWN");
    EXPECT_EQ(lot.cells.value("LOT_NO"), "2603120071");
    EXPECT_EQ(lot.cells.value("LOT_SIZE"), "450.00");
    EXPECT_EQ(lot.cells.value("OLD_LOT_IN_CD"), "L-SRC1");
    EXPECT_EQ(lot.cells.value("SLUMP_1"), "180");
    EXPECT_EQ(lot.cells.value("AIR_1"), "4.5");
    EXPECT_TRUE(lot.marked);
    EXPECT_TRUE(d.marked);
    // Internal kinds keep no reference column in the sheet; the plan number is the source's.
    EXPECT_EQ(lot.sheetRow("28_1")->cells.value("ORD_NO"), "3");
    EXPECT_EQ(lot.sheetRow("28_1")->cells.value("COPY_DATE_ORD_NO"), "");
    EXPECT_EQ(lot.sheetRow("28_2")->cells.value("N1"), "24.0");

    // Refused: no lot row, its own source, another mix.
    ProductDelivery before = d;
    // The delivery has one lot, so index 1 points past the end and must be refused instead of
    // read.
    EXPECT_EQ(productLotPaste(d, 1, s, kDay, "제품내부", {}), PasteOutcome::NoLot);
    ProductStoredDelivery self = s;
    // Giving the source lot the target's code makes it a paste of a lot onto itself.
    self.lots[0].cells.set("LOT_IN_CD", "L-OWN");
    EXPECT_EQ(productLotPaste(d, 0, self, kDay, "제품내부", {}), PasteOutcome::NothingKept);
    EXPECT_EQ(productLotPaste(d, 0, source(1, "25-30-150"), kDay, "제품내부", {}), PasteOutcome::OtherMix);
    EXPECT_EQ(d, before);
}

// The reference depends on plan number and shown day together. If either differs from the source,
// it is the source's day and plan number, 2026-03-10/3. If both agree, a reference already stored
// is passed on, and without one the bare plan number 3 is used. Internal kinds drop even a stored
// reference.
TEST(ProductPastedSheetTest, ReferenceOfTheFirstRowOnARowAddedByHand)
{
    struct Case
    {
        const char* what;
        QString ownPlan, shownDay, stored;
        bool external;
        QString reference, plan;
    };
    const QList<Case> cases{
        {"another plan number", "7", kSourceDay, {}, true, "2026-03-10/3", "3"},
        {"the same plan on another day", "3", kDay, {}, true, "2026-03-10/3", "3"},
        {"the same plan and day: the stored plan number", "3", kSourceDay, {}, true, "3", "3"},
        {"the same plan and day: the stored reference", "3", kSourceDay, "2026-03-01/9", true, "2026-03-01/9", "3"},
        {"an internal kind keeps none", "7", kSourceDay, "2026-03-01/9", false, "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductCells t;
        t.set("ORD_NO", c.ownPlan);
        t.set("IN_GB", "추가");
        ProductStrengthRow first = sheetRow("00_1", "20.0", "3", "2026-03-17");
        if (!c.stored.isEmpty())
            first.cells.set("COPY_DATE_ORD_NO", c.stored);
        // The average row is given a plan number and a date as well, so that their removal from
        // the second row can be checked.
        const QList<ProductStrengthRow> out = productPastedSheet({first, sheetRow("00_AVG", "20.0", "3", "2026-03-17")},
                                                                 t, source().cells, c.shownDay, c.external);
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0].cells.value("COPY_DATE_ORD_NO"), c.reference);
        EXPECT_EQ(out[0].cells.value("ORD_NO"), c.plan);
        EXPECT_EQ(out[0].cells.value("INSPT_DT"), "2026-03-17");
        // Plan number, test date and reference are kept on the first row only.
        EXPECT_EQ(out[1].cells.value("ORD_NO"), "");
        EXPECT_EQ(out[1].cells.value("INSPT_DT"), "");
        EXPECT_EQ(out[1].cells.value("N1"), "20.0");
    }
}

// ---- round trips, on every backend

class ProductLotCopyDbTest : public qctest::DbTest
{
protected:
    // The base class is set up first; both sets of procedures are then registered before any test
    // saves a day.
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerProductInspectionProcedures();
    }

    ProductDay emptyDay(const QString& day, const QString& kind)
    {
        ProductDay d;
        d.dept = kDept;
        d.site = kSite;
        d.product = kProduct;
        d.ordDt = day;
        d.kind = kind;
        return d;
    }

    ProductDay read(const QString& day, const QString& kind)
    {
        return productDayRead(*db, kDept, kSite, kProduct, day, kind);
    }

    // The internal day of the source: delivery 3 with two measured lots.
    ProductDelivery storeSource()
    {
        ProductDay d = emptyDay(kSourceDay, "제품내부");
        ProductDelivery del = target("3", "900", "제품내부");
        del.cells.set("ORD_DT", kSourceDay);
        del.marked = true;
        // Each lot is copied because its codes are taken out: without them it is saved as a new
        // lot, and the tests use the codes read back instead of the invented L-SRC ones.
        for (ProductLot l : source(2).lots) {
            l.cells.values.remove("LOT_IN_CD");
            l.cells.values.remove("IN_CD");
            l.marked = true;
            del.lots << l;
        }
        d.deliveries << del;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. After a failure value(0) still gives an empty delivery, and
        // the callers' own checks on it report the rest.
        EXPECT_TRUE(productDaySave(*db, d).ok());
        const ProductDay back = read(kSourceDay, "제품내부");
        EXPECT_EQ(back.deliveries.size(), 1);
        return back.deliveries.value(0);
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement; pass fixed
    // names only.
    int count(const char* table)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)).toInt();
    }
};

TEST_P(ProductLotCopyDbTest, PastedCustomerLotsAreSavedAndReadBackWithTheirSource)
{
    const ProductDelivery stored = storeSource();
    const QString sourceCd = stored.cells.value("IN_CD");
    ASSERT_EQ(stored.lots.size(), 2);

    ProductDay ext = emptyDay(kDay, "제품외부");
    ext.deliveries << target("7", "1000");
    ext.deliveries[0].cells.set("ORD_DT", kDay);
    // The source is found by its code alone, with neither day nor kind, which lets an internal
    // delivery be pasted into an external one of another day.
    const ProductStoredDelivery src = productStoredDelivery(*db, kDept, kSite, kProduct, sourceCd);
    ASSERT_TRUE(src.found);
    ASSERT_EQ(productDeliveryPaste(ext.deliveries[0], src, kDay, "제품외부", {}), PasteOutcome::Pasted);
    ASSERT_TRUE(productDaySave(*db, ext).ok());

    ProductDay back = read(kDay, "제품외부");
    ASSERT_EQ(back.deliveries.size(), 1);
    const ProductDelivery& d = back.deliveries[0];
    EXPECT_EQ(d.cells.value("COPY_IN_CD"), sourceCd);
    EXPECT_EQ(d.cells.value("COPY_DATE"), kSourceDay);
    ASSERT_EQ(d.lots.size(), 2);
    EXPECT_EQ(column(d.lots, "LOT_NO"), (QStringList{"2603120071", "2603120072"}));
    EXPECT_EQ(column(d.lots, "LOT_SIZE"), (QStringList{"450.00", "450.00"}));
    EXPECT_EQ(column(d.lots, "OLD_LOT_IN_CD"), column(stored.lots, "LOT_IN_CD"));
    EXPECT_EQ(d.lots[1].cells.value("SLUMP_1"), "160");
    // The pasted lot has received a code of its own; sharing the source's would make the two the
    // same lot.
    EXPECT_NE(d.lots[0].cells.value("LOT_IN_CD"), stored.lots[0].cells.value("LOT_IN_CD"));
    ASSERT_NE(d.lots[0].sheetRow("28_1"), nullptr);
    EXPECT_EQ(d.lots[0].sheetRow("28_1")->cells.value("N1"), "25.0");
    EXPECT_EQ(d.lots[0].sheetRow("28_1")->cells.value("COPY_DATE_ORD_NO"), "2026-03-10/3");

    // The source as shown and printed: date, plan number and lot.
    const QHash<QString, ProductLotSource> sources =
        productLotSources(*db, kDept, kSite, kProduct, column(d.lots, "OLD_LOT_IN_CD"));
    EXPECT_EQ(productLotSourceText(d.lots[1].cells.value("OLD_LOT_IN_CD"), sources), "2026-03-10 / 3 / 2603100032");

    // Saved again unchanged: nothing doubles; the source's own lots are untouched.
    ProductDay again = back;
    // Delivery and lots are marked by hand here, since this time no paste does it before the save.
    again.deliveries[0].marked = true;
    for (ProductLot& l : again.deliveries[0].lots)
        l.marked = true;
    ASSERT_TRUE(productDaySave(*db, again).ok());
    EXPECT_EQ(read(kDay, "제품외부").deliveries, back.deliveries);
    EXPECT_EQ(read(kSourceDay, "제품내부").deliveries[0], stored);
    // Two source lots and two pasted ones. Had the second save inserted its lots again, there
    // would be six.
    EXPECT_EQ(count("QM_QCD_0001_LOT"), 4);

    // A source deleted later still shows by its code.
    ASSERT_TRUE(productLotsDelete(*db, kDept, kSite, kProduct, "제품내부",
                                  {{sourceCd, stored.lots[1].cells.value("LOT_IN_CD")}})
                    .ok());
    // The deleted lot is no longer among the sources looked up, so the text falls back to the code
    // kept in the pasted lot.
    const QString gone = d.lots[1].cells.value("OLD_LOT_IN_CD");
    EXPECT_EQ(productLotSourceText(gone, productLotSources(*db, kDept, kSite, kProduct, {gone})), gone);
    EXPECT_FALSE(productStoredLot(*db, kDept, kSite, kProduct, gone).found);
}

TEST_P(ProductLotCopyDbTest, APastedLotIsSavedOverTheTargetLot)
{
    const ProductDelivery stored = storeSource();
    ProductDay day = emptyDay(kDay, "제품내부");
    ProductDelivery d = target("7", "450", "제품내부");
    d.cells.set("ORD_DT", kDay);
    // This lot has never been saved and has no code yet, so the paste must also work on a row that
    // exists on screen data only.
    ProductLot fresh;
    fresh.cells.set("LOT_NO", "2603120071");
    fresh.cells.set("LOT_SIZE", "450.00");
    d.lots << fresh;
    d.marked = true;
    day.deliveries << d;

    const QString sourceLot = stored.lots[1].cells.value("LOT_IN_CD");
    // Returns the delivery with just the requested lot, although two are stored, so the paste
    // finds it in first place.
    const ProductStoredDelivery src = productStoredLot(*db, kDept, kSite, kProduct, sourceLot);
    ASSERT_TRUE(src.found);
    ASSERT_EQ(src.lots.size(), 1);
    ASSERT_EQ(productLotPaste(day.deliveries[0], 0, src, kDay, "제품내부", {}), PasteOutcome::Pasted);
    ASSERT_TRUE(productDaySave(*db, day).ok());

    const ProductDay back = read(kDay, "제품내부");
    ASSERT_EQ(back.deliveries.size(), 1);
    ASSERT_EQ(back.deliveries[0].lots.size(), 1);
    const ProductLot& lot = back.deliveries[0].lots[0];
    EXPECT_EQ(lot.cells.value("LOT_NO"), "2603120071");
    EXPECT_EQ(lot.cells.value("OLD_LOT_IN_CD"), sourceLot);
    EXPECT_EQ(lot.cells.value("SLUMP_1"), "160");
    EXPECT_EQ(lot.sheetRow("28_1")->cells.value("ORD_NO"), "3");
    // The test never sets this decision; it comes from judging the pasted readings and has to
    // survive the save.
    EXPECT_EQ(back.deliveries[0].cells.value("DECISION"), "합격");
}

// The TEST_P cases above have no parameters, and so do not run, until the suite is instantiated.
QC_INSTANTIATE_DB_SUITE(ProductLotCopyDbTest);

} // namespace productlotcopytest

} // namespace shipping_product_lot_copy_test
