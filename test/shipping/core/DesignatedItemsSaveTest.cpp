// The register of designated items saved as its form hands it over (each query's pending rows), on SQLite and
// PostgreSQL: every query's edits are written together, and a row the ERP refuses half way writes none of them.
#include "common/TestDb.h"
#include "shipping/register/core/DesignatedItems.h"

namespace shipping_designated_items_save_test {

namespace {

using namespace shipping;

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");

class DesignatedItemsSaveTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        designatedItems_Prepare(*db, ItemsContext{kD, kS});
    }
    QString value(const QString& code)
    {
        return db
            ->select(QStringLiteral("SELECT COALESCE(지정내용, '') FROM 지정사항 WHERE 부문코드 = ? AND "
                                    "제품구분코드 = '3' AND SUBSITE_CD = ? AND 지정코드 = ?"),
                     {kD, kS, code})
            .text(0, 0);
    }
    // An item's value changed, as a query of the form gives it.
    erpgrid::RowChange changed(const QString& code, const QString& name, const QString& v)
    {
        erpgrid::RowChange c;
        c.row = code.toInt();
        c.values = {{QStringLiteral("지정사항"), name}, {QStringLiteral("지정내용"), v}};
        c.oldValues = {{QStringLiteral("부문코드"), kD},
                       {QStringLiteral("제품구분코드"), QStringLiteral("3")},
                       {QStringLiteral("SUBSITE_CD"), kS},
                       {QStringLiteral("지정코드"), code}};
        c.name = name;
        return c;
    }
    // The ERP refuses the value "거부" (a rule of its own, as a site's trigger might be).
    void refuseValue()
    {
        if (db->backend() == qcdb::Backend::SQLite) {
            db->exec(QStringLiteral("CREATE TRIGGER 지정사항_거부 BEFORE UPDATE ON 지정사항 WHEN NEW.지정내용 = '거부' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            return;
        }
        db->exec(QStringLiteral("CREATE FUNCTION 지정사항_거부() RETURNS trigger AS $$ BEGIN IF NEW.지정내용 = '거부' "
                                "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db->exec(QStringLiteral("CREATE TRIGGER 지정사항_거부 BEFORE UPDATE ON 지정사항 FOR EACH ROW EXECUTE "
                                "FUNCTION 지정사항_거부()"));
    }
};

TEST_P(DesignatedItemsSaveTest, EveryQuerysEditsAreWrittenOrNoneIs)
{
    refuseValue();
    const QString before1 = value("1"), before8 = value("8"), before15 = value("15");
    // The grid's item 1, then the slump option, then the code setting the ERP refuses.
    DesignatedItemsEdits edits{ItemsContext{kD, kS},
                               {{changed("1", "콘크리트구분", "경량콘크리트")},
                                {changed("8", "슬럼프표시", "Y")},
                                {changed("15", "설계코드설정", "거부")}}};
    const SaveResult failed = designatedItems_Save(*db, edits);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("저장실패!\n"))) << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains(QStringLiteral("설계코드설정"))) << "the refused row is named";
    EXPECT_EQ(value("1"), before1);
    EXPECT_EQ(value("8"), before8);
    EXPECT_EQ(value("15"), before15);
    EXPECT_FALSE(db->inTransaction());

    edits.queries[2] = {changed("15", "설계코드설정", "1")};
    EXPECT_TRUE(designatedItems_Save(*db, edits).ok());
    EXPECT_EQ(value("1"), "경량콘크리트");
    EXPECT_EQ(value("8"), "Y");
    EXPECT_EQ(value("15"), "1");
    EXPECT_EQ(value("2"), "보통포틀랜드1종") << "an item nobody edited keeps its value";
}

QC_INSTANTIATE_DB_SUITE(DesignatedItemsSaveTest);

} // namespace

} // namespace shipping_designated_items_save_test
