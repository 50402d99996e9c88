// The product-inspection option sets on every backend: a set created, saved and read back by the one reader (by code
// and as the set in use), the second set numbered "0" refused, the list period, refusals that write nothing, and the
// readers' fallbacks.
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "common/TestDb.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/productoptions/core/ProductOptionGrids.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>

namespace shipping_product_option_sets_test {

using namespace Qt::StringLiterals;
using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productoptionsets {

const ProductOptionSite kSite{u"000000000"_s, u"00001"_s, u"1-52P"_s};
const ProductOptionSite kOther{u"000000000"_s, u"00001"_s, u"2-10P"_s};

// Every option of every grid, empty.
QList<ProductOptionValue> allOptions()
{
    QList<ProductOptionValue> v;
    for (const OptionGrid& g : productOptionGrids())
        for (int r = 1; r <= g.rows.size(); ++r)
            for (const OptionColumn& c : g.columns)
                v.append({g.kindOf(r), c.name, QString()});
    return v;
}

void setOption(QList<ProductOptionValue>& values, const QString& kind, const QString& name, const QString& value)
{
    for (ProductOptionValue& v : values)
        if (v.kind == kind && v.name == name) {
            v.value = value;
            return;
        }
    ADD_FAILURE() << "no option " << kind.toStdString() << " " << name.toStdString();
}

QStringList texts(const QList<ProductOptionValue>& values)
{
    QStringList out;
    for (const ProductOptionValue& v : values)
        out << v.kind + u'|' + v.name + u'|' + v.value;
    return out;
}

class ProductOptionSetsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerProductOptionProcedures();
    }
    QString create(const ProductOptionSite& site = kSite)
    {
        const ProductOptionCreated c = createProductOptionSet(*db, u"QCD_0005_01"_s, site);
        EXPECT_TRUE(c.result.ok()) << c.result.message.toStdString();
        EXPECT_EQ(c.inCd.size(), 21);
        return c.inCd;
    }
    ProductOptionHeader header(const QString& inCd)
    {
        const qcdb::RowSet r = productOptionRead(*db, kSite, inCd);
        return {inCd,
                r.text(0, u"UYN"_s),
                r.text(0, u"OPTION_NO"_s),
                r.text(0, u"IN_DT"_s),
                r.text(0, u"CHECKER_CD"_s),
                r.text(0, u"CHECKER_NM"_s),
                r.text(0, u"REMARK"_s)};
    }
    int storedValues(const QString& inCd)
    {
        return db->scalar("SELECT COUNT(*) FROM QM_QCD_0005_CFG_KIJUN WHERE IN_CD = ?", {inCd}).toInt();
    }
    // Every option cell of every grid once its rows part has read the set of a site and shown it.
    QStringList shownOptions(const ProductOptionSite& site, const QString& inCd)
    {
        const QHash<QString, QString> keys{{u"부문코드"_s, site.buMunCode},
                                           {u"SUBSITE_CD"_s, site.subsiteCd},
                                           {u"PRODUCT_CD"_s, site.productCd},
                                           {u"IN_CD"_s, inCd}};
        QList<ProductOptionValue> shown;
        for (const OptionGrid& g : productOptionGrids()) {
            QcGridModel grid;
            optionGrid_Setup(g, grid);
            const GridLayout layout = optionGrid_Layout(g, QString());
            recordRows::show(layout, grid, recordRows::read(*db, layout, [&](const QString& k) { return keys[k]; }));
            shown << optionGrid_Values(g, grid);
        }
        return texts(shown);
    }
    // A set registered on a date, saved under a number.
    QString setOn(const QString& date, const QString& number)
    {
        const QString code = create();
        ProductOptionHeader h = header(code);
        h.inDt = date;
        h.optionNo = number;
        EXPECT_TRUE(saveProductOptionSet(*db, kSite, h, {}).ok());
        return code;
    }
};

// A new set is numbered "0" and registered today; its header and every option (the hidden specimen ages too) are saved
// in one call and read back by code, as the set in use, and group by group; a second save replaces what changed and
// empties what was emptied.
TEST_P(ProductOptionSetsTest, SavedSetReadsBackWholeByCodeAndInUse)
{
    const QString code = create();
    ProductOptionHeader h = header(code);
    EXPECT_EQ(h.optionNo, u"0"_s);
    EXPECT_EQ(h.inDt, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_NE(h.uyn, u"Y"_s);
    EXPECT_TRUE(Option_Load(*db, kSite).isEmpty()) << "no set is in use yet";

    h.uyn = u"Y"_s;
    h.optionNo = u"3"_s;
    h.remark = u"여름 배합"_s;
    h.checkerCd = u"1"_s;
    h.checkerNm = u"김민준"_s;
    QList<ProductOptionValue> v = allOptions();
    setOption(v, kOptionLotTests, u"슬럼프"_s, u"2회시험"_s);
    setOption(v, kOptionLotTests, u"자동로트크기"_s, u"450"_s);
    setOption(v, kOptionDecimals, u"슬럼프"_s, u"정수5"_s);
    setOption(v, kOptionAnalysis, u"최대도수"_s, u"12"_s);
    setOption(v, kOptionSpecimensCompressive, u"28일강도"_s, u"6"_s);
    setOption(v, kOptionSpecimensFlexural, u"28일강도"_s, u"3"_s);
    setOption(v, kOptionSpecimensCompressive, u"91일강도"_s, u"9"_s); // a hidden age
    const SaveResult saved = saveProductOptionSet(*db, kSite, h, v);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(storedValues(code), v.size()) << "every option is stored, with or without a value";

    const ProductOptionHeader back = header(code);
    EXPECT_EQ(back.uyn, u"Y"_s);
    EXPECT_EQ(back.optionNo, u"3"_s);
    EXPECT_EQ(back.remark, u"여름 배합"_s);
    EXPECT_EQ(back.checkerNm, u"김민준"_s);

    for (const ProductOptionSet& set : {Option_Load(*db, kSite, code), Option_Load(*db, kSite)}) {
        EXPECT_EQ(set.inCd, code);
        EXPECT_EQ(set.optionNo, u"3"_s);
        EXPECT_EQ(Option_Get(set, kOptionLotTests, u"슬럼프"_s), u"2회시험"_s);
        EXPECT_EQ(Option_Get(set, kOptionDecimals, u"슬럼프"_s), u"정수5"_s);
        EXPECT_EQ(Option_Get(set, kOptionSpecimensCompressive, u"28일강도"_s), u"6"_s);
        EXPECT_EQ(Option_Get(set, kOptionSpecimensFlexural, u"28일강도"_s), u"3"_s);
        EXPECT_EQ(Option_Get(set, kOptionSpecimensCompressive, u"91일강도"_s), u"9"_s);
        EXPECT_EQ(Option_Get(set, kOptionLotTests, u"온도"_s), QString());
        EXPECT_EQ(Option_MaxClasses(set), 12);
    }
    // Group by group; and grid by grid as the form shows them, every option back in its own cell (the names the
    // lot tests and the decimals share kept apart, each specimen row its own group).
    const QList<ProductOptionValue> lots = productOptionValues(*db, kSite, code, kOptionLotTests);
    EXPECT_EQ(lots.size(), productOptionGrid(u"in_d_gr"_s)->columns.size());
    EXPECT_EQ(shownOptions(kSite, code), texts(v));

    // Saved again: a value changed, one emptied, the header's remark emptied.
    h.remark.clear();
    setOption(v, kOptionLotTests, u"슬럼프"_s, u"3회시험"_s);
    setOption(v, kOptionLotTests, u"자동로트크기"_s, QString());
    ASSERT_TRUE(saveProductOptionSet(*db, kSite, h, v).ok());
    const ProductOptionSet again = Option_Load(*db, kSite, code);
    EXPECT_EQ(Option_Get(again, kOptionLotTests, u"슬럼프"_s), u"3회시험"_s);
    EXPECT_EQ(Option_Get(again, kOptionLotTests, u"자동로트크기"_s), QString());
    EXPECT_EQ(Option_Get(again, kOptionSpecimensCompressive, u"91일강도"_s), u"9"_s);
    EXPECT_TRUE(header(code).remark.isEmpty());
    EXPECT_EQ(storedValues(code), v.size());

    // Another product's sets are its own.
    EXPECT_TRUE(Option_Load(*db, kOther).isEmpty());
    EXPECT_TRUE(Option_Load(*db, kOther, code).isEmpty());
    EXPECT_EQ(shownOptions(kOther, code), texts(allOptions()));
}

// While the product has a set numbered "0" the insert refuses another and writes nothing; once renumbered a new one
// is made. Another product may have its own "0".
TEST_P(ProductOptionSetsTest, SecondSetNumberedZeroIsRefused)
{
    const QString first = create();
    EXPECT_TRUE(productOptionHasNewSet(*db, kSite));
    const ProductOptionCreated second = createProductOptionSet(*db, u"QCD_0005_01"_s, kSite);
    EXPECT_FALSE(second.result.ok());
    EXPECT_EQ(second.result.message, u"동일한 신규옵션NO 0 이 존재합니다."_s);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCD_0005").toInt(), 1);
    create(kOther);

    ProductOptionHeader h = header(first);
    h.optionNo = u"1"_s;
    ASSERT_TRUE(saveProductOptionSet(*db, kSite, h, allOptions()).ok());
    EXPECT_FALSE(productOptionHasNewSet(*db, kSite));
    const QString third = create();
    EXPECT_NE(third, first);
}

// Ten sets or fewer are all listed whatever the period; from eleven on only those registered in the period. The
// list runs newest first.
TEST_P(ProductOptionSetsTest, ListPeriodWidensToEverySetUpToTen)
{
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes << setOn(u"2025-%1-01"_s.arg(i + 1, 2, 10, QLatin1Char('0')), QString::number(i + 1));
    OptionListPeriod p = productOptionListPeriod(*db, kSite, u"2025-05-01"_s, u"2025-05-31"_s);
    EXPECT_EQ(p.start, u"2025-01-01"_s);
    EXPECT_EQ(p.end, u"2025-10-01"_s);
    qcdb::RowSet listed = productOptionList(*db, kSite, p);
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed.text(0, u"IN_DT"_s), u"2025-10-01"_s);
    EXPECT_EQ(listed.text(9, u"IN_DT"_s), u"2025-01-01"_s);

    codes << setOn(u"2025-11-01"_s, u"11"_s);
    p = productOptionListPeriod(*db, kSite, u"2025-05-01"_s, u"2025-06-30"_s);
    EXPECT_EQ(p.start, u"2025-05-01"_s);
    listed = productOptionList(*db, kSite, p);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.text(0, u"OPTION_NO"_s), u"6"_s);
    EXPECT_EQ(listed.text(1, u"OPTION_NO"_s), u"5"_s);
}

// A save without a set's code, of a set that is gone, or with a value the table cannot hold is refused and leaves
// the stored set as it was; the delete takes the set with its values and refuses a code it does not know.
TEST_P(ProductOptionSetsTest, RefusedWritesLeaveTheSetAsItWas)
{
    const QString code = create();
    ProductOptionHeader h = header(code);
    h.remark = u"처음"_s;
    QList<ProductOptionValue> v = allOptions();
    setOption(v, kOptionLotTests, u"공기량"_s, u"2회시험"_s);
    ASSERT_TRUE(saveProductOptionSet(*db, kSite, h, v).ok());

    ProductOptionHeader noCode = h;
    noCode.inCd.clear();
    EXPECT_FALSE(saveProductOptionSet(*db, kSite, noCode, v).ok());

    ProductOptionHeader changed = h;
    changed.remark = u"바뀜"_s;
    QList<ProductOptionValue> tooLong = v;
    setOption(tooLong, kOptionLotTests, u"공기량"_s, QString(101, u'9'));
    setOption(tooLong, kOptionLotTests, u"온도"_s, u"사용함"_s);
    EXPECT_FALSE(saveProductOptionSet(*db, kSite, changed, tooLong).ok());
    EXPECT_EQ(header(code).remark, u"처음"_s);
    const ProductOptionSet kept = Option_Load(*db, kSite, code);
    EXPECT_EQ(Option_Get(kept, kOptionLotTests, u"공기량"_s), u"2회시험"_s);
    EXPECT_EQ(Option_Get(kept, kOptionLotTests, u"온도"_s), QString());

    EXPECT_FALSE(deleteProductOptionSet(*db, kSite, u"QCD5NOSUCHSET00000001"_s).ok());
    ASSERT_TRUE(deleteProductOptionSet(*db, kSite, code).ok());
    EXPECT_TRUE(productOptionRead(*db, kSite, code).isEmpty());
    EXPECT_EQ(storedValues(code), 0);
    ProductOptionHeader gone = h;
    EXPECT_FALSE(saveProductOptionSet(*db, kSite, gone, v).ok());
    EXPECT_EQ(storedValues(code), 0) << "no values of a deleted set";
}

QC_INSTANTIATE_DB_SUITE(ProductOptionSetsTest);

// ---- readers' fallbacks (no database)

struct CountCase
{
    const char* stored; // nullptr: the option is missing
    int maxClasses;
    int maxLots;
};

class OptionFallbackTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(OptionFallbackTest, ChartLimitsFallBack)
{
    const CountCase& c = GetParam();
    ProductOptionSet set;
    set.inCd = u"X"_s;
    if (c.stored) {
        set.values.insert(kOptionAnalysis + u"^^최대도수"_s, QString::fromUtf8(c.stored));
        set.values.insert(kOptionAnalysis + u"^^최대로트수"_s, QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(Option_MaxClasses(set), c.maxClasses) << (c.stored ? c.stored : "(missing)");
    EXPECT_EQ(Option_MaxLots(set), c.maxLots) << (c.stored ? c.stored : "(missing)");
}

INSTANTIATE_TEST_SUITE_P(Values, OptionFallbackTest,
                         ::testing::Values(CountCase{nullptr, 20, 40}, CountCase{"", 20, 40}, CountCase{"0", 20, 40},
                                           CountCase{"7", 7, 7}, CountCase{"20", 20, 20}, CountCase{"21", 20, 21},
                                           CountCase{"60", 20, 60}, CountCase{"많음", 20, 40}));

// An empty set reads every option as empty; the choices of the option cells are those of the grids.
TEST(OptionReaderTest, EmptySetAndChoices)
{
    const ProductOptionSet none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(Option_Get(none, kOptionLotTests, u"슬럼프"_s), QString());
    EXPECT_EQ(Option_Choices(u"in_d_gr"_s, u"염화물량"_s),
              (QStringList{u"1회시험"_s, u"2회시험"_s, u"3회시험"_s, u"4회시험"_s}));
    EXPECT_EQ(Option_Choices(u"in_e_gr"_s, u"슬럼프"_s).value(0), u"정수5"_s);
    EXPECT_EQ(Option_Choices(u"in_a_gr"_s, u"UYN"_s), (QStringList{u" "_s, u"Y"_s}));
    EXPECT_TRUE(Option_Choices(u"in_f_gr"_s, u"최대로트수"_s).isEmpty());
    // The specimen grid saves under one kind per row.
    const OptionGrid* g = productOptionGrid(u"in_g_gr"_s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->kindOf(1), kOptionSpecimensCompressive);
    EXPECT_EQ(g->kindOf(2), kOptionSpecimensFlexural);
}

} // namespace productoptionsets

} // namespace shipping_product_option_sets_test
