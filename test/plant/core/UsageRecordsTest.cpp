// The material-usage records and the material list through their procedures and statements, on every backend.
#include "plant/usage/core/UsageRecords.h"
#include "PlantRecordCalls.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace plant_usage_records_test {

using namespace Qt::StringLiterals;
using namespace usage;

namespace {

using UsageFields = plantRecordCalls::Fields;
// Department, site and product shared by the helpers and tests below; header and key have to agree
// for an update or delete to find the record that was inserted.
const plantRecordCalls::Key kKey{u"000000000"_s, u"00001"_s, u"1-52P"_s};

// The usage check's procedures as the form's save calls them: rows without the record's key (the header names it).
SaveResult usageInsert(qcdb::QcDatabase& db, const plantRecordCalls::Key& key, const QString& currentInCd,
                       QString* inCd)
{
    // The new code comes back through inCd, not in the result, so a caller checks the result
    // before relying on it.
    return plantRecordCalls::insertRecord(db, kUsageTable, kUsageProgram, key, currentInCd, inCd);
}

SaveResult usageUpdate(qcdb::QcDatabase& db, const UsageFields& header, const QList<UsageFields>& rows)
{
    return plantRecordCalls::updateRecord(db, kUsageTable, kUsageRowTable, kUsageProgram, header, rows, false,
                                          {u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s});
}

SaveResult usageRowsDelete(qcdb::QcDatabase& db, const plantRecordCalls::Key& key, const QString& inCd,
                           const QStringList& subInCds)
{
    // An empty code among subInCds does no harm: the record test passes one along with a real
    // code, and only the real row goes.
    return plantRecordCalls::deleteRows(db, kUsageTable, kUsageRowTable, key, inCd, subInCds);
}

SaveResult usageDelete(qcdb::QcDatabase& db, const plantRecordCalls::Key& key, const QString& inCd)
{
    return plantRecordCalls::deleteRecord(db, kUsageTable, key, inCd);
}

// A complete header with fixed values; only the code and the remark vary. An empty inCd is allowed
// here so that a test can provoke the refusal of an update.
UsageFields headerOf(const QString& inCd, const QString& remark)
{
    return {{u"부문코드"_s, kKey.dept},
            {u"SUBSITE_CD"_s, kKey.site},
            {u"PRODUCT_CD"_s, kKey.product},
            {u"IN_CD"_s, inCd},
            {u"INSPT_DT"_s, u"2026-11-30"_s},
            {u"LOTNO"_s, u"11월"_s},
            {u"SDATE"_s, u"2026-11-01"_s},
            {u"EDATE"_s, u"2026-11-30"_s},
            {u"MER_CD"_s, u"4"_s},
            {u"MER_NM"_s, u"최유진"_s},
            {u"TITEM_UNIT"_s, u"ton"_s},
            {u"DECISION"_s, u"합격"_s},
            {u"V_DIV"_s, u"1"_s},
            {u"SPMEMO"_s, remark}};
}

// An empty sub stands for a row not stored yet, a filled one for a row read back before. Issued
// quantity, stock and verdict are fixed texts, so these rows test storing and reading and not the
// calculation; the verdict need not fit the numbers.
UsageFields rowOf(const QString& sub, const QString& name, const QString& in, const QString& kind, const QString& tol)
{
    return {{u"SUB_IN_CD"_s, sub},   {u"JITEM_NM"_s, name},      {u"JITEM_UNIT"_s, u"ton"_s},
            {u"IN_VALUE"_s, in},     {u"OUT_VALUE"_s, u"990"_s}, {u"STOCK_VALUE"_s, u"5"_s},
            {u"JITEM_KIND"_s, kind}, {u"JITEM_ERROR"_s, tol},    {u"DECISION"_s, u"합격"_s}};
}

// Keeps the order of the result, so a comparison with an expected list checks the sorting as well
// as the values.
QStringList column(const qcdb::RowSet& rs, const QString& name)
{
    QStringList out;
    for (int i = 0; i < rs.size(); ++i)
        out << rs.text(i, name);
    return out;
}

// Runs the record calls against a real database per backend. The procedures are registered after
// the base SetUp, which must have opened the database first.
class UsageDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerUsageProcedures();
    }
    bool demoSeed() const override { return true; }
    QString newRecord()
    {
        QString code;
        const SaveResult r = usageInsert(*db, kKey, QString(), &code);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a failure the test goes on with whatever code it got.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(code.size(), 21);
        return code;
    }
};

// Takes one record through its whole life; the steps build on each other, since the row codes read
// after the first save are what the second save and the row deletion use.
TEST_P(UsageDb, RecordSavedReadBackRowsDeletedAndRecordDeleted)
{
    const QString code = newRecord();
    // Two materials and the empty row the grid keeps.
    SaveResult r = usageUpdate(*db, headerOf(code, u"첫 줄\n둘째 줄"_s),
                               {rowOf({}, u"보통포틀랜드시멘트"_s, u"1000"_s, u"시멘트"_s, u"-1 ~ +2"_s),
                                rowOf({}, u"부순골재 25mm"_s, u"1,000"_s, u"골재"_s, u"± 3"_s),
                                {{u"SUB_IN_CD"_s, QString()}, {u"JITEM_UNIT"_s, u"ton"_s}}});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const qcdb::RowSet head = usageHeader(*db, code);
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head.text(0, "SPMEMO"), u"첫 줄\n둘째 줄"_s);
    EXPECT_EQ(head.text(0, "MER_NM"), u"최유진"_s);
    EXPECT_EQ(head.text(0, "EDATE"), u"2026-11-30"_s);
    qcdb::RowSet rows = usageRows(*db, kKey.dept, kKey.site, code);
    // Three rows were sent and two are stored: the one holding only a unit and no material name is
    // skipped, and the numbering runs 1, 2 without it.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(column(rows, "ORDNO"), (QStringList{"1", "2"}));
    EXPECT_EQ(column(rows, "IN_VALUE"), (QStringList{"1000", "1,000"})); // kept as typed
    EXPECT_EQ(column(rows, "JITEM_ERROR"), (QStringList{"-1 ~ +2", "± 3"}));

    // Reordered and changed: the stored rows are replaced in their new order, an erased remark does not survive.
    const QString first = rows.text(0, "SUB_IN_CD"), second = rows.text(1, "SUB_IN_CD");
    r = usageUpdate(*db, headerOf(code, QString()),
                    {rowOf(second, u"부순골재 25mm"_s, u"2000"_s, u"골재"_s, u"± 3"_s),
                     rowOf(first, u"보통포틀랜드시멘트"_s, u"1000"_s, u"시멘트"_s, u"-1 ~ +2"_s)});
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    rows = usageRows(*db, kKey.dept, kKey.site, code);
    // The order sent decides the order stored, while the rows keep their own codes. A save that
    // issued new codes or sorted by code would fail here.
    EXPECT_EQ(column(rows, "SUB_IN_CD"), (QStringList{second, first}));
    EXPECT_EQ(column(rows, "IN_VALUE"), (QStringList{"2000", "1000"}));
    // An empty remark must overwrite the old text; leaving empty fields out of the update would
    // keep the two lines saved before.
    EXPECT_EQ(usageHeader(*db, code).text(0, "SPMEMO"), QString());

    ASSERT_TRUE(usageRowsDelete(*db, kKey, code, {first, QString()}).ok());
    EXPECT_EQ(column(usageRows(*db, kKey.dept, kKey.site, code), "SUB_IN_CD"), QStringList{second});
    ASSERT_TRUE(usageDelete(*db, kKey, code).ok());
    EXPECT_EQ(usageHeader(*db, code).size(), 0);
    // One row was still stored when the record was deleted, so a count of 0 shows that the
    // deletion takes the rows along and leaves no orphans.
    EXPECT_EQ(db->select("SELECT COUNT(*) FROM QM_QCC_0023_DETAIL WHERE IN_CD = ?", {code}).text(0, 0), "0");
}

TEST_P(UsageDb, UpdateWithoutCodeIsRefusedAndChangesNothing)
{
    // Compared with the count from before rather than with 0, as the table may already hold seeded
    // rows.
    const QString before = db->select("SELECT COUNT(*) FROM QM_QCC_0023_DETAIL").text(0, 0);
    const SaveResult r = usageUpdate(*db, headerOf(QString(), u"x"_s), {rowOf({}, u"물"_s, u"1"_s, u"물"_s, u"±1"_s)});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(db->select("SELECT COUNT(*) FROM QM_QCC_0023_DETAIL").text(0, 0), before);
}

// Saving replaces the whole list and numbers it anew by position. A save with an incomplete row is
// refused as a whole, so the complete rows around it are not stored either.
TEST_P(UsageDb, MaterialListReplacedInOrderAndRefusedAtTheFirstIncompleteRow)
{
    const QList<ListMaterial> rows = {
        {u"혼화제 A"_s, u"혼화제"_s, u" ±3"_s, {}},
        {u"물"_s, u"물"_s, u" -2 ~ +1"_s, u"7"_s},
        {u"시멘트 O'Neil"_s, u"시멘트"_s, u"-1 ~ +2"_s, {}}}; // a quote is bound, not pasted
    ASSERT_TRUE(materialListSave(*db, u"000000009"_s, u"00002"_s, rows).ok());
    const QList<ListMaterial> stored = materialList(*db);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[2].name, u"시멘트 O'Neil"_s);
    // The row was handed in with code 7 and is stored as 2, its position in the list; codes held
    // from before a save are therefore not valid after it.
    EXPECT_EQ(stored[1].inCd, u"2"_s);
    // The list is read without department and site, so this count checks that the rows were filed
    // under the ones given to the save.
    EXPECT_EQ(
        db->select("SELECT COUNT(*) FROM QM_QCC_0023_OPTION WHERE 부문코드 = '000000009' AND SUBSITE_CD = '00002'")
            .text(0, 0),
        "3");

    // One case per required field: name, kind and tolerance. A name of a single blank counts as
    // missing.
    const struct
    {
        ListMaterial bad;
        const char* message;
    } refusals[] = {{{u" "_s, u"물"_s, u"±1"_s, {}}, "자재명을 등록하세요"},
                    {{u"모래"_s, QString(), u"±3"_s, {}}, "자재종류 선택하세요"},
                    {{u"모래"_s, u"골재"_s, QString(), {}}, "계량오차 설정을 등록하세요"}};
    for (const auto& c : refusals) {
        const QList<ListMaterial> withBad = {rows[0], c.bad, rows[2]};
        // The row number is counted from 1, so 2 is the bad row in the middle.
        EXPECT_EQ(materialListCheck(withBad).row, 2);
        const SaveResult r = materialListSave(*db, kKey.dept, kKey.site, withBad);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(materialList(*db).size(), 3); // untouched
    }
    // Deletes by the renumbered code, which is 물 here and not the code 7 it was entered with.
    ASSERT_TRUE(materialDelete(*db, u"2"_s).ok());
    EXPECT_EQ(materialList(*db).size(), 2);
}

// The list is matched by material name and its present tolerance replaces the one stored with the
// record. A material no longer listed keeps its stored tolerance, so an old record can still be
// judged.
TEST_P(UsageDb, LoadedRowsTakeTheListsToleranceOrKeepTheirOwn)
{
    ASSERT_TRUE(materialListSave(*db, kKey.dept, kKey.site, {{u"시멘트"_s, u"시멘트"_s, u"± 5"_s, {}}}).ok());
    qcdb::RowSet stored;
    stored.columns = {"JITEM_NM", "IN_VALUE", "OUT_VALUE", "STOCK_VALUE", "JITEM_KIND", "JITEM_ERROR"};
    stored.rows = {{u"시멘트"_s, "100", "90", "5", u"시멘트"_s, u"-1 ~ +2"_s},
                   {u"없어진 골재"_s, "100", "90", "5", u"골재"_s, u"±3"_s}};
    QStringList kinds;
    QList<UsageRow> rows = loadedRows(*db, stored, &kinds);
    EXPECT_EQ(rows[0].tolerance, u"± 5"_s);
    EXPECT_EQ(rows[1].tolerance, u"±3"_s);
    // One kind per row in the same order, so the two lists can be walked together by index.
    EXPECT_EQ(kinds, (QStringList{u"시멘트"_s, u"골재"_s}));
    // Both rows miss 100 − 90 − 5 = 5, or 5 %. Under its stored −1 ~ +2 the cement would be judged
    // against −2 to +3 and fail, so its pass below proves that the list's ±5 was used; the second
    // row alone makes the record fail.
    EXPECT_EQ(Usage_Recalc(rows), kFail); // 5 % against ±4
    EXPECT_EQ(rows[0].verdict, kPass);    // against ±6
}

} // namespace

// Without this line the UsageDb cases would be compiled but not run on a backend.
QC_INSTANTIATE_DB_SUITE(UsageDb);

} // namespace plant_usage_records_test
