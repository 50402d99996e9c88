// The planned mix table read from the ERP stand-in on SQLite, PostgreSQL and PostgreSQL through ODBC: each design
// number's deliveries matched against its own register rows, the slot symbols placed without the millimetre names, the
// code basis of specified item 15, nothing placed without the per-load mix table; the solids readings' plant letter,
// new-row values and correction basis.
#include "shipping/erpplan/core/PlannedMix.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "shipping/erpplan/core/DailyMix.h"
#include "shipping/erpplan/core/SolidsEntries.h"

namespace shipping_planned_mix_test {

using namespace shipping;

namespace {

const QString kDay = QStringLiteral("2026-03-10");
const QString kD = plantest::kDept;
const QString kS = plantest::kSite;

class PlannedMixTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        auto run = [this](const char* sql, const QVariantList& binds = {}) {
            local->exec(QString::fromUtf8(sql), binds);
        };
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, 'C01', '가나건설')", {kD});
        run("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명) VALUES (?, 'C01', 'S1', '아파트')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')",
            {kD});
        run("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300456', '레미콘', '25-30-180')",
            {kD});
        run("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드) VALUES "
            "(?, 3, 'O1', 'C01', 'S1', '300123'), (?, 3, 'O2', 'C01', 'S1', '300456')",
            {kD, kD});
        // Plans 1 and 3 of design number A-1, plan 2 of B-2, plan 4 without a design number; another site's plan.
        plan(1, "O1", "A-1", "0123");
        plan(2, "O1", "B-2", "0123");
        plan(3, "O2", "A-1", "0456");
        plan(4, "O1", "", "0123");
        plan(5, "O1", "A-1", "0123", "00002");
        // The same product and design code under both design numbers, with different mixes.
        reg("A-1", "300123", "0123", 50.5, 47.0, {{1, 330}, {4, 170}, {9, 410}, {11, 520}, {12, 300}});
        reg("A-1", "300456", "0456", 45.0, 46.0, {{1, 380}});
        reg("B-2", "300123", "0123", 42.0, 44.0, {{1, 400}, {4, 165}});
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    void plan(int n, const char* order, const char* designNo, const char* designCode, const QString& site = kS)
    {
        local->exec(
            "INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, "
            "설계번호, 설계코드) VALUES (?, ?, 3, ?, ?, ?, ?, ?, ?)",
            {kD, site, kDay, n, QString::number(n), QString::fromUtf8(order), QString::fromUtf8(designNo),
             QString::fromUtf8(designCode)});
    }
    void reg(const char* designNo, const char* product, const char* code, double wc, double sa,
             const QList<QPair<int, double>>& mix)
    {
        QString cols = "부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA";
        QString marks = "?, ?, 3, ?, ?, ?, ?, ?";
        QVariantList binds{kD, kS, QString::fromUtf8(designNo), QString::fromUtf8(product), QString::fromUtf8(code),
                           wc, sa};
        for (const auto& [n, v] : mix) {
            cols += QStringLiteral(", 배합%1").arg(n);
            marks += ", ?";
            binds << v;
        }
        local->exec("INSERT INTO 시방배합표디테일 (" + cols + ") VALUES (" + marks + ")", binds);
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    static MixSlotList slotList(const QStringList& symbols, const QList<int>& columns)
    {
        MixSlotList s;
        s.count = 20;
        s.symbols = symbols;
        s.columns = columns;
        while (s.symbols.size() < 20)
            s.symbols << QString();
        while (s.columns.size() < 20)
            s.columns << int(s.columns.size()) + 1;
        return s;
    }
    PlannedMixTable load(const MixSlotList& s, const QString& sort = QStringLiteral("예정번호"))
    {
        return PlannedMix_Load(erp(), PlannedMixContext{kD, kS}, kDay, sort, s);
    }
    static QVariant at(const PlannedMixTable& t, const QString& planNo, const char* column)
    {
        for (int i = 0; i < t.rows.size(); ++i)
            if (t.rows.text(i, QStringLiteral("예정번호")) == planNo)
                return t.rows.value(i, QString::fromUtf8(column));
        ADD_FAILURE() << "no plan " << planNo.toStdString();
        return {};
    }
    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
};

// Each design number's deliveries take the mix of their own register rows, though both hold the same product and
// design code; a delivery without a design number and one of another site are not filled or not shown.
TEST_P(PlannedMixTest, EachDesignNumberIsMatchedToItsOwnRegisterRows)
{
    const PlannedMixTable t = load(slotList({"C1", "W1"}, {1, 4}));
    ASSERT_EQ(t.rows.size(), 4);
    EXPECT_EQ(at(t, "1", "C1").toDouble(), 330.0);
    EXPECT_EQ(at(t, "1", "W1").toDouble(), 170.0);
    EXPECT_EQ(at(t, "1", "WC").toDouble(), 50.5);
    EXPECT_EQ(at(t, "1", "WB").toDouble(), 50.5); // W/B shows the register's W/C
    EXPECT_EQ(at(t, "1", "SA").toDouble(), 47.0);
    EXPECT_EQ(at(t, "1", "고형분율").toDouble(), 0.0);
    EXPECT_FALSE(at(t, "1", "고형분율").isNull());
    EXPECT_EQ(at(t, "2", "C1").toDouble(), 400.0);
    EXPECT_EQ(at(t, "2", "WC").toDouble(), 42.0);
    EXPECT_EQ(at(t, "3", "C1").toDouble(), 380.0);
    EXPECT_TRUE(at(t, "4", "C1").isNull());
    EXPECT_TRUE(at(t, "4", "WC").isNull());
    EXPECT_EQ(at(t, "1", "제품코드2").toString(), "0123");
    EXPECT_EQ(t.rows.indexOf(QStringLiteral("AD10")) + 4, int(t.rows.columns.size())); // the solids columns last

    // A site-less form reads every site's plans.
    const PlannedMixTable all =
        PlannedMix_Load(erp(), PlannedMixContext{kD, QString()}, kDay, "예정번호", slotList({"C1"}, {1}));
    EXPECT_EQ(all.rows.size(), 5);
}

// The coarse aggregates by their G names: 40G fills G2, 78G G4, 57G G1; a millimetre name is no column here, and a
// slot without a symbol is skipped.
TEST_P(PlannedMixTest, SlotSymbolsFillTheirColumnsWithoutMillimetreNames)
{
    const struct
    {
        const char* symbol;
        int column;
        const char* filled; // the column it fills; none: nothing is filled
    } cases[] = {{"40G", 12, "G2"}, {"78G", 9, "G4"}, {"57G", 11, "G1"}, {"25mm", 11, nullptr}, {"", 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const PlannedMixTable t = load(slotList({QString::fromUtf8(c.symbol)}, {c.column}));
        for (const char* g : {"G1", "G2", "G3", "G4", "C1"}) {
            const QVariant v = at(t, "1", g);
            if (c.filled && QLatin1String(g) == QLatin1String(c.filled))
                EXPECT_FALSE(v.isNull()) << g;
            else
                EXPECT_TRUE(v.isNull()) << g;
        }
        EXPECT_EQ(t.rows.indexOf(QStringLiteral("25mm")), -1);
    }
    const PlannedMixTable t = load(slotList({"40G", "78G"}, {12, 9}));
    EXPECT_EQ(at(t, "1", "G2").toDouble(), 300.0);
    EXPECT_EQ(at(t, "1", "G4").toDouble(), 410.0);
}

// Code basis "제품코드" (specified item 15): the design code is the product code's last four characters, matched
// with the full product code; without it, the plan's design code.
TEST_P(PlannedMixTest, CodeBasisOfItem15ChoosesTheDesignCode)
{
    local->exec("UPDATE 출하예정표 SET 설계코드 = '0999' WHERE 예정번호 = '1'");
    EXPECT_EQ(load(slotList({"C1"}, {1})).codeBasis, "");
    EXPECT_TRUE(at(load(slotList({"C1"}, {1})), "1", "C1").isNull());
    local->exec("INSERT INTO 지정사항 (부문코드, 제품구분코드, SUBSITE_CD, 지정코드, 지정사항, 지정내용) VALUES "
                "(?, '3', ?, '15', '코드기준', '제품코드')",
                {kD, kS});
    const PlannedMixTable t = load(slotList({"C1"}, {1}));
    EXPECT_EQ(t.codeBasis, "제품코드");
    EXPECT_EQ(at(t, "1", "C1").toDouble(), 330.0);
    EXPECT_EQ(at(t, "3", "C1").toDouble(), 380.0);
}

// The sort choices order the rows; without the per-load mix table nothing is placed.
TEST_P(PlannedMixTest, SortAndAnErpWithoutThePerLoadMixTable)
{
    const PlannedMixTable bySizeName = load(slotList({"C1"}, {1}), QStringLiteral("규격명"));
    EXPECT_EQ(bySizeName.rows.text(bySizeName.rows.size() - 1, "예정번호"), "3"); // 25-30-180 last
    const PlannedMixTable byCode = load(slotList({"C1"}, {1}), QStringLiteral("설계코드"));
    EXPECT_EQ(byCode.rows.text(byCode.rows.size() - 1, "예정번호"), "3"); // 0456 last

    local->exec("DROP TABLE 배차관리_일일배합표");
    const PlannedMixTable t = load(slotList({"C1"}, {1}));
    ASSERT_EQ(t.rows.size(), 4);
    for (int i = 0; i < t.rows.size(); ++i)
        EXPECT_TRUE(t.rows.value(i, "C1").isNull() && t.rows.value(i, "WC").isNull()) << i;
}

INSTANTIATE_TEST_SUITE_P(Erp, PlannedMixTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The plant letter is the first character of the choice; a new reading starts with the day's key and the basis typed
// at that moment; the department's basis is "0" until one is stored.
class SolidsEntriesTest : public qctest::DbTest
{
};

TEST_P(SolidsEntriesTest, PlantLetterNewRowAndBasis)
{
    EXPECT_EQ(solidsPlantLetter(QStringLiteral("B배차")), "B");
    EXPECT_EQ(solidsPlantChoices().first(), "A배차");
    const SolidsDay day{kD, kS, kDay, QStringLiteral("C")};
    const struct
    {
        const char* typed;
        double basis;
    } cases[] = {{"1.5", 1.5}, {"1,200", 1200}, {"", 0}, {"없음", 0}};
    for (const auto& c : cases) {
        const QHash<QString, QVariant> row = solidsNewRow(day, QString::fromUtf8(c.typed));
        EXPECT_EQ(row.value("고형분율보정기준").toDouble(), c.basis) << c.typed;
        EXPECT_EQ(row.value("BP").toString(), "C");
        EXPECT_EQ(row.value("등록일").toString(), kDay);
        EXPECT_EQ(row.value("제품구분코드").toInt(), 3);
    }
    EXPECT_EQ(solidsBasis_Read(*db, kD), "0");
    solidsBasis_Write(*db, kD, QStringLiteral("2.5"));
    EXPECT_EQ(solidsBasis_Read(*db, kD), "2.5");
    EXPECT_EQ(solidsBasis_Read(*db, QStringLiteral("000000009")), "0"); // per department

    db->exec("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
             "슬러지농도) "
             "VALUES (?, 3, ?, ?, 'C', '10:00', 2), (?, 3, ?, ?, 'C', '08:00', 1), (?, 3, ?, ?, 'A', '09:00', 3)",
             {kD, kS, kDay, kD, kS, kDay, kD, kS, kDay});
    const qcdb::RowSet rs = SolidsEntries_Read(*db, day);
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(0, "출발시"), "08:00");
    EXPECT_EQ(rs.text(1, "출발시"), "10:00");
}

QC_INSTANTIATE_DB_SUITE(SolidsEntriesTest);

} // namespace

namespace {

// The demo ERP's mix of each load of 2026-03-10 is what "자료가져오기" builds from the demo's plans, register, loads
// and solids readings: rebuilding the day changes none of its values.
class DemoDailyMixTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DemoDailyMixTest, DemoDayMixAgreesWithTheImport)
{
    std::unique_ptr<qcdb::QcDatabase> erp = qctest::openFreshDb(GetParam(), true);
    erp->applySchema(qcdb::SchemaSet::Erp, true);
    const QStringList columns{"설계번호", "설계코드",   "WB",         "WC",       "SA",
                              "C1",       "W1",         "W2",         "S1",       "G1",
                              "AD1",      "슬러지농도", "회수수비율", "고형분율", "고형분율보정기준"};
    const auto read = [&] {
        QStringList out;
        const qcdb::RowSet rs = erp->select("SELECT 순번, " + columns.join(", ") +
                                            " FROM 배차관리_일일배합표 WHERE 등록일 = '2026-03-10' ORDER BY 순번");
        for (int i = 0; i < rs.size(); ++i) {
            QStringList line{rs.text(i, 0)};
            for (int c = 1; c <= columns.size(); ++c) {
                const QVariant v = rs.rows[i].value(c);
                bool number = false;
                const double d = v.toDouble(&number);
                line << (v.isNull() ? QStringLiteral("-") : number ? QString::number(d) : v.toString());
            }
            out << line.join(' ');
        }
        return out;
    };
    const QStringList seeded = read();
    ASSERT_EQ(seeded.size(), 5);
    EXPECT_EQ(erp->select("SELECT * FROM 배차관리_일일고형분회수수등록 WHERE 등록일 = '2026-03-10'").size(), 4);
    const MixSlotList slotList =
        Bom_SymbolList2(*erp, QStringLiteral("레미콘"), QString(), QString(), MixSlotOptions{});
    EXPECT_EQ(dailyMixRebuildDay(
                  *erp, DailyMixDay{QStringLiteral("000000000"), QStringLiteral("00001"), QStringLiteral("2026-03-10")},
                  slotList, QStringLiteral("설계코드")),
              0);
    EXPECT_EQ(read(), seeded);
}

QC_INSTANTIATE_DB_SUITE(DemoDailyMixTest);

} // namespace

} // namespace shipping_planned_mix_test
