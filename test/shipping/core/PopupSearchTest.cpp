// The ERP grids' search engine: the statement it builds (typed text, department, order, parameters from the form, all
// values bound), how it runs on the ERP stand-in (SQLite, PostgreSQL and PostgreSQL through ODBC) and what it decides:
// the direct write, the list standing on the single match, the cleared targets with the one message.
#include "shipping/erpgrid/core/PopupSearch.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

namespace shipping_popup_search_test {

using namespace erpgrid;

namespace {

const qcdb::ErpDialect kSqlite{qcdb::ErpDialect::Kind::SQLite};
const qcdb::ErpDialect kServer{qcdb::ErpDialect::Kind::SqlServer};

PopupSearchRequest customerByName(const QString& typed)
{
    PopupSearchRequest r;
    r.sql = "SELECT 거래처명,거래처코드 FROM 거래처등록 ";
    r.title = "거래처선택";
    r.popupField = "거래처명";
    r.typedText = typed;
    r.department = plantest::kDept;
    return r;
}

TEST(PopupSearchStatementTest, NamedParametersAreBoundByPositionOutsideQuotesAndCasts)
{
    NamedSql s;
    s.sql = "SELECT a FROM t WHERE (부문코드 =:부문코드) AND b = ':not' AND c::text = :부문코드 AND d LIKE :거래처코드";
    s.set("부문코드", "1");
    s.set("거래처코드", "");
    EXPECT_EQ(sqlParameterNames(s.sql), (QStringList{"부문코드", "거래처코드"}));
    const qcdb::BoundSql b = sqlBindByName(s);
    EXPECT_EQ(b.sql, "SELECT a FROM t WHERE (부문코드 =?) AND b = ':not' AND c::text = ? AND d LIKE ?");
    ASSERT_EQ(b.binds.size(), 3);
    EXPECT_EQ(b.binds[0], "1");
    EXPECT_EQ(b.binds[1], "1");
    EXPECT_TRUE(b.binds[2].isNull()); // an empty value is bound as NULL
}

TEST(PopupSearchStatementTest, TypedNameFindsLegalFormsThroughBoundPatterns)
{
    const PopupStatement st = popupSearchStatement(customerByName("가'나"));
    EXPECT_TRUE(st.departmentRule);
    EXPECT_FALSE(st.exact);
    const QString& sql = st.statement.sql;
    EXPECT_TRUE(sql.startsWith("SELECT 거래처명,거래처코드 FROM 거래처등록  WHERE (부문코드 =:부문코드) "));
    EXPECT_TRUE(sql.contains(" And ((거래처명 LIKE :POPupfield)  OR (거래처명 LIKE :POPupfield1)"));
    EXPECT_TRUE(sql.contains(" OR (거래처명 LIKE :POPupfield4))"));
    EXPECT_FALSE(sql.contains("'")); // the typed quote travels as a value only
    EXPECT_TRUE(sql.endsWith(" ORDER BY substr(거래처코드, 1, 1),거래처명,거래처코드 "));
    EXPECT_EQ(st.statement.value("POPupfield"), "가'나%");
    EXPECT_EQ(st.statement.value("POPupfield1"), "%)가'나%");
    EXPECT_EQ(st.statement.value("POPupfield2"), "%) 가'나%");
    EXPECT_EQ(st.statement.value("POPupfield3"), "%회사가'나%");
    EXPECT_EQ(st.statement.value("POPupfield4"), "%회사 가'나%");
    EXPECT_EQ(st.statement.value("부문코드"), plantest::kDept);
}

TEST(PopupSearchStatementTest, MatchModeDepartmentAndOrderByTitleFieldAndStatement)
{
    struct Case
    {
        const char* sql;
        const char* title;
        const char* popupField;
        LookupControlKind control;
        int fieldSize;
        const char* typed;
        const char* expected; // the statement built
    };
    const Case cases[] = {
        // A unit list: no department, exact match by its title.
        {"SELECT 단위 as 포장단위 FROM 단위등록", "포장단위선택", "단위", LookupControlKind::DbGrid, 0, "kg",
         "SELECT 단위 as 포장단위 FROM 단위등록 WHERE (단위 = :POPupfield) "},
        // A text as long as the edit's field is a whole code.
        {"SELECT 부서코드,부서명 FROM 부서등록", "부서선택", "부서코드", LookupControlKind::DbEdit, 3, "A01",
         "SELECT 부서코드,부서명 FROM 부서등록 WHERE (부문코드 =:부문코드)  And (부서코드 = :POPupfield) "},
        {"SELECT 부서코드,부서명 FROM 부서등록", "부서선택", "부서코드", LookupControlKind::DbEdit, 4, "A01",
         "SELECT 부서코드,부서명 FROM 부서등록 WHERE (부문코드 =:부문코드)  And (부서코드 LIKE :POPupfield) "},
        // The field size counts for data-aware controls only.
        {"SELECT 부서코드,부서명 FROM 부서등록", "부서선택", "부서코드", LookupControlKind::Edit, 3, "A01",
         "SELECT 부서코드,부서명 FROM 부서등록 WHERE (부문코드 =:부문코드)  And (부서코드 LIKE :POPupfield) "},
        {"SELECT 결재코드,결재명 FROM 결재코드구분 where (결재명 <> 'x')", "결재구분선택", "결재코드",
         LookupControlKind::Edit, 0, "1",
         "SELECT 결재코드,결재명 FROM 결재코드구분 where (결재명 <> 'x') And (결재코드 = :POPupfield) "},
        // A blank text adds nothing; a union takes no typed condition.
        {"SELECT 계정코드,계정명 FROM 계정명등록 ", "계정선택", "계정코드", LookupControlKind::Edit, 0, "  ",
         "SELECT 계정코드,계정명 FROM 계정명등록  WHERE (부문코드 =:부문코드)  ORDER BY 계정코드 "},
        {"SELECT a FROM x UNION SELECT a FROM y", "계정과목선택", "a", LookupControlKind::Edit, 0, "1",
         "SELECT a FROM x UNION SELECT a FROM y"},
        // Without a WHERE and without the department a prefix starts the WHERE.
        {"SELECT 시공등급, 설명 FROM 시공등급 ", "시공등급선택", "시공등급", LookupControlKind::Edit, 0, "A",
         "SELECT 시공등급, 설명 FROM 시공등급  WHERE (시공등급 LIKE :POPupfield) "},
        // Suppliers with a price: the order by the price list's own code.
        {"Select 거자.거래처코드,거.거래처명 From 거래처별자재단가등록 거자 Where (거자.부문코드 =:부문코드)",
         "거래처선택", "거자.거래처코드", LookupControlKind::DbGrid, 0, "",
         "Select 거자.거래처코드,거.거래처명 From 거래처별자재단가등록 거자 Where (거자.부문코드 =:부문코드) ORDER BY "
         "SUBSTRING(거자.거래처코드, 1, 1),거래처명,거자.거래처코드 "},
        {"SELECT 발행처코드, 발행처명 FROM 발행처등록현황뷰 Where (부문코드 =:부문코드 ) ", "매출처선택", "발행처명",
         LookupControlKind::Edit, 0, "",
         "SELECT 발행처코드, 발행처명 FROM 발행처등록현황뷰 Where (부문코드 =:부문코드 )  ORDER BY "
         "SUBSTRING(발행처코드, 1, 1),발행처명,발행처코드 "},
        {"SELECT 거래처명 FROM 은행입금등록", "거래처선택", "거래처명", LookupControlKind::Edit, 0, "",
         "SELECT 거래처명 FROM 은행입금등록 WHERE (부문코드 =:부문코드)  ORDER BY 거래처명,납품처명 "},
    };
    for (const Case& c : cases) {
        PopupSearchRequest r;
        r.sql = QString::fromUtf8(c.sql);
        r.title = QString::fromUtf8(c.title);
        r.popupField = QString::fromUtf8(c.popupField);
        r.control = c.control;
        r.typedFieldSize = c.fieldSize;
        r.typedText = QString::fromUtf8(c.typed);
        r.dialect = kServer;
        EXPECT_EQ(popupSearchStatement(r).statement.sql, QString::fromUtf8(c.expected)) << c.sql << " / " << c.typed;
    }
}

TEST(PopupSearchStatementTest, ParametersComeFromTheFormInItsOrder)
{
    PopupSearchRequest r;
    r.sql =
        "Select 납품처코드,납품처명 FROM 납품처등록현황뷰 WHERE 부문코드 =:부문코드 AND  거래처코드 LIKE :거래처코드 "
        "AND 제품구분 = :제품구분코드 AND 설계 = :설계번호 AND x = :없는값";
    r.title = "납품처선택";
    r.popupField = "납품처코드";
    r.control = LookupControlKind::DbGrid;
    ParameterSource grid;
    grid.kind = ParameterSource::Kind::BoundGrid;
    grid.fields = {{"제품구분코드", "3"}, {"설계번호", "A-1"}, {"거래처코드", "C01"}};
    ParameterSource conditions;
    conditions.kind = ParameterSource::Kind::SearchGrid;
    conditions.conditionRows = {{"관민", "관급", ""}, {"제품구분코드/제품구분명", "4", "아스콘"}};
    ParameterSource designEdit{ParameterSource::Kind::Edit, "설계번호", "B-2", {}, {}};
    ParameterSource kindEdit{ParameterSource::Kind::Edit, "제품구분코드", "5", {}, {}};
    r.sources = {grid, conditions, designEdit, kindEdit};

    PopupStatement st = popupSearchStatement(r);
    EXPECT_EQ(st.statement.value("거래처코드"), "C01%"); // used with LIKE
    EXPECT_EQ(st.statement.value("제품구분코드"), "5");  // a later edit wins over the grid and the conditions
    EXPECT_EQ(st.statement.value("설계번호"), "B-2");
    EXPECT_TRUE(st.statement.value("없는값").toString().isEmpty());

    // The grid's own design number on the raw-material issue and product receipt forms.
    for (const char* caption : {"원자재출고입력", "제품입고입력"}) {
        r.caption = QString::fromUtf8(caption);
        EXPECT_EQ(popupSearchStatement(r).statement.value("설계번호"), "A-1") << caption;
    }
    r.control = LookupControlKind::DbEdit;
    EXPECT_EQ(popupSearchStatement(r).statement.value("설계번호"), "B-2");

    // An edit ends the scan: a grid after it gives nothing more.
    r.sources = {kindEdit, grid};
    EXPECT_EQ(popupSearchStatement(r).statement.value("제품구분코드"), "5");
    r.sources = {conditions};
    EXPECT_EQ(popupSearchStatement(r).statement.value("제품구분코드"), "4");
    EXPECT_EQ(popupSearchStatement(r).statement.value("거래처코드"), "%"); // no customer: every customer

    // Values the item brings itself are bound as they are, before anything of the form.
    r.binds = {{"제품구분코드", 9}, {"거래처코드", "C0"}};
    st = popupSearchStatement(r);
    EXPECT_EQ(st.statement.value("제품구분코드"), 9);
    EXPECT_EQ(st.statement.value("거래처코드"), "C0");
}

TEST(PopupSearchStatementTest, AClassificationLongerThanTwoCharactersNarrowsByCodePrefix)
{
    PopupSearchRequest r;
    r.sql = "SELECT (자재분류코드 || 자재코드) as 자재코드, 자재명 FROM 자재등록 Where (부문코드 =:부문코드) AND "
            "(자재분류코드 =:분류코드)";
    r.title = "자재선택";
    r.popupField = "자재명";
    r.control = LookupControlKind::SearchGrid;
    ParameterSource conditions;
    conditions.kind = ParameterSource::Kind::SearchGrid;
    conditions.conditionRows = {{"분류코드/분류명", "0105", ""}};
    r.sources = {conditions};
    PopupStatement st = popupSearchStatement(r);
    EXPECT_EQ(st.statement.value("분류코드"), "01");
    EXPECT_EQ(st.statement.value("POPupcodelike"), "0105%");
    EXPECT_TRUE(st.statement.sql.endsWith(" And (자재분류코드 || 자재코드 LIKE :POPupcodelike) "))
        << st.statement.sql.toStdString();

    // Two characters are a classification already; the classification view keeps its codes whole.
    conditions.conditionRows = {{"분류코드/분류명", "01", ""}};
    r.sources = {conditions};
    st = popupSearchStatement(r);
    EXPECT_EQ(st.statement.value("분류코드"), "01");
    EXPECT_FALSE(st.statement.sql.contains("POPupcodelike"));
    conditions.conditionRows = {{"분류코드/분류명", "0105", ""}};
    r.sources = {conditions};
    r.sql = "Select 분류코드 As 분류코드,자재구분명 From 뷰_자재분류등록_세세분류포함 Where 분류코드 = :분류코드";
    EXPECT_EQ(popupSearchStatement(r).statement.value("분류코드"), "0105");

    // Before an ORDER BY, and a WHERE of its own where the statement has none.
    NamedSql s{"SELECT 자재분류코드+자재코드 AS 자재코드 FROM 자재등록 ORDER BY 자재명", {}};
    Sql_AddCodeLike(s, "0105", kServer);
    EXPECT_EQ(s.sql, "SELECT 자재분류코드+자재코드 AS 자재코드 FROM 자재등록  Where (자재분류코드 + 자재코드 LIKE "
                     ":POPupcodelike) ORDER BY 자재명");
    EXPECT_EQ(Sql_WhereJoin("select a from b where c", " (d)"), " and  (d)");
    EXPECT_EQ(Sql_WhereJoin("select a from b", " (d)"), " WHERE  (d)");
}

TEST(PopupSearchStatementTest, ListPlacementAndSize)
{
    const QRect screen(0, 0, 1280, 1024);
    // Width of the columns + 50, at least 160; height by the records (at most 53 rows), at least 110.
    EXPECT_EQ(popupListGeometry(screen, {100, 200}, 300, 40, 21, 10), QRect(100, 200, 350, 40 + 26 * 13 + 40));
    EXPECT_EQ(popupListGeometry(screen, {100, 200}, 50, 0, 10, 0).size(), QSize(160, 110));
    EXPECT_EQ(popupListGeometry(QRect(0, 0, 1280, 4000), {0, 0}, 100, 40, 21, 500).height(), 40 + 26 * 53 + 40);
    // Near the bottom it opens above the cell; a list taller than the screen is shortened.
    EXPECT_EQ(popupListGeometry(screen, {100, 900}, 300, 40, 21, 10), QRect(100, 900 - 418 - 26, 350, 418));
    EXPECT_EQ(popupListGeometry(screen, {100, 900}, 300, 40, 21, 500), QRect(100, 0, 350, 924));
    // A right edge beyond the screen moves it left.
    EXPECT_EQ(popupListGeometry(screen, {1200, 100}, 300, 40, 21, 1).left(), 1280 - 350);
    EXPECT_EQ(popupListPlace(screen, {1270, 50}), QPoint(1250, 50));
    // The chooser: left to the screen's edge, up to 20 pixels above its bottom.
    EXPECT_EQ(popupChooserPlace(screen, {1200, 900}, {265, 251}), QPoint(1280 - 265, 1024 - 251 - 20));
    EXPECT_EQ(popupFloatText(1234567.5), "1,234,567.5");
    EXPECT_EQ(popupFloatText(0.12345), "0.123");
    EXPECT_EQ(popupFloatText(12), "12");
}

TEST(PopupSearchStatementTest, ColumnLookupDispatchesWhatTheCatalogueAnswers)
{
    LookupCatalogueFns fake;
    QString seenKey;
    fake.derive = [](const QString& base, const LookupContext& c) -> std::optional<QString> {
        if (base == "특기사항")
            return std::nullopt;
        return c.caption.contains("시방배합표") ? base + "배합" : base;
    };
    fake.find = [&](const QString& key, const LookupContext&) {
        seenKey = key;
        CatalogueHit h;
        if (key == "제품구분코드배합") {
            h.outcome = CatalogueHit::Outcome::Search;
            h.item.sql = "SELECT 1";
            h.item.title = "제품구분선택";
            h.item.popupField = "제품구분명";
        } else if (key == "자재코드") {
            h.outcome = CatalogueHit::Outcome::NoLookup;
        }
        return h;
    };
    LookupContext ctx;
    ctx.caption = "시방배합표등록";
    ColumnLookupStep s = columnLookupStep("제품구분코드", ctx, fake);
    EXPECT_EQ(s.kind, ColumnLookupStep::Kind::Search);
    EXPECT_EQ(s.item.title, "제품구분선택");
    ctx.caption = "기타";
    s = columnLookupStep("사용유무", ctx, fake);
    EXPECT_EQ(s.kind, ColumnLookupStep::Kind::Chooser);
    EXPECT_EQ(s.key, "사용유무");
    EXPECT_EQ(columnLookupStep("자재코드", ctx, fake).kind, ColumnLookupStep::Kind::Done);
    seenKey.clear();
    EXPECT_EQ(columnLookupStep("특기사항", ctx, fake).kind, ColumnLookupStep::Kind::Done);
    EXPECT_EQ(columnLookupStep("", ctx, fake).kind, ColumnLookupStep::Kind::Done);
    EXPECT_TRUE(seenKey.isEmpty()); // neither asked the catalogue
}

// The engine against the ERP stand-in.
class PopupSearchDbTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        auto run = [this](const char* sql, const QVariantList& binds = {}) {
            local->exec(QString::fromUtf8(sql), binds);
        };
        run("DELETE FROM 거래처등록");
        run("DELETE FROM 거래처구분등록");
        run("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES ('1', '매출')");
        run("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES ('2', '매입')");
        run("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES ('3', '운송')");
        const char* customers[][2] = {{"1001", "(주)가나"}, {"1002", "(주) 가나"}, {"1003", "주식회사 가나"},
                                      {"1004", "가나건설"}, {"1005", "다가나"},    {"1006", "한빛건설"},
                                      {"2001", "가나상사"}, {"3001", "대한운송"}};
        for (const auto& c : customers)
            run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES (?, ?, ?)",
                {plantest::kDept, QString::fromUtf8(c[0]), QString::fromUtf8(c[1])});
        run("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES ('999', '1009', '가나 다른부문')");
        run("DELETE FROM 자재등록");
        const char* materials[][3] = {
            {"01", "05001", "시멘트A"}, {"01", "05002", "시멘트B"}, {"01", "06001", "골재"}, {"02", "05001", "혼화제"}};
        for (const auto& m : materials)
            run("INSERT INTO 자재등록 (부문코드, 자재분류코드, 자재코드, 자재명) VALUES (?, ?, ?, ?)",
                {plantest::kDept, QString::fromUtf8(m[0]), QString::fromUtf8(m[1]), QString::fromUtf8(m[2])});
        run("DELETE FROM 거래처별자재단가등록");
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
        dialect = qcdb::ErpDialect::of(erp());
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }

    // Runs the engine and records what it asked of the widgets.
    PopupSearchResult search(PopupSearchRequest r, int answer = -1)
    {
        r.dialect = dialect;
        r.department = plantest::kDept;
        written.clear();
        lists.clear();
        messages.clear();
        PopupSearchHooks hooks;
        hooks.writeBack = [this](const qcdb::RowSet& rows, int row) {
            written << (row < 0 ? QStringLiteral("<clear>") : popupValueText(rows.rows[row].value(0)));
        };
        hooks.showList = [this, answer](const PopupList& list) {
            lists << list;
            return answer;
        };
        hooks.message = [this](const QString& text) { messages << text; };
        return popupSearchRun(erp(), r, hooks);
    }
    static QStringList firstColumn(const qcdb::RowSet& rows)
    {
        QStringList out;
        for (const QVariantList& row : rows.rows)
            out << popupValueText(row.value(0));
        return out;
    }

    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
    qcdb::ErpDialect dialect{qcdb::ErpDialect::Kind::SQLite};
    QStringList written;
    QList<PopupList> lists;
    QStringList messages;
};

TEST_P(PopupSearchDbTest, TypingANameFindsItAfterALegalFormMark)
{
    const PopupSearchResult res = search(customerByName("가나"), 2);
    ASSERT_EQ(lists.size(), 1);
    const QStringList names = firstColumn(lists[0].rows);
    ASSERT_EQ(names.size(), 5);
    // Sales customers first (the kind is the code's first character), the supplier last.
    QStringList sales = names.mid(0, 4);
    sales.sort();
    EXPECT_EQ(sales, (QStringList{"(주) 가나", "(주)가나", "가나건설", "주식회사 가나"}));
    EXPECT_EQ(names[4], "가나상사");
    EXPECT_TRUE(lists[0].locate.isEmpty());
    EXPECT_EQ(lists[0].title, "거래처선택");
    EXPECT_TRUE(res.done);
    EXPECT_EQ(written, QStringList{names[2]});

    search(customerByName("가나"), -1); // cancelled
    EXPECT_TRUE(written.isEmpty());
}

TEST_P(PopupSearchDbTest, ASingleMatchIsTakenSilentlyOrShownInTheWholeList)
{
    PopupSearchRequest r;
    r.sql = "SELECT 거래처코드,거래처명 FROM 거래처등록 ";
    r.title = "거래처선택";
    r.popupField = "거래처코드";
    r.control = LookupControlKind::DbGrid;
    r.hasDataSource = true;
    r.typedText = "1006";
    r.typedFieldSize = 10;

    // Enter on a filled cell: the one match is written at once.
    r.tag = kSilentAcceptTag;
    PopupSearchResult res = search(r);
    EXPECT_TRUE(res.done);
    EXPECT_EQ(res.tag, 0);
    EXPECT_EQ(written, QStringList{"1006"});
    EXPECT_TRUE(lists.isEmpty());

    // Several matches: the list, and the tag no longer silent.
    r.typedText = "100";
    res = search(r, 0);
    EXPECT_EQ(res.tag, 0);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].rows.size(), 6);

    // Interactive: the whole list of the department, standing on the single match.
    r.tag = 0;
    r.typedText = "1006";
    res = search(r, 3);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].locate, "1006");
    QStringList codes = firstColumn(lists[0].rows);
    EXPECT_EQ(codes.mid(6), (QStringList{"2001", "3001"}));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "2001", "3001"}));
    EXPECT_EQ(written, QStringList{firstColumn(lists[0].rows)[3]});

    // A plain edit without a data source widens the same way.
    r.control = LookupControlKind::Edit;
    r.hasDataSource = false;
    r.typedText = "300";
    search(r, 0);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].locate, "3001");
    EXPECT_EQ(lists[0].rows.size(), 8);
}

TEST_P(PopupSearchDbTest, AMissInADatabaseGridClearsTheTargetsAndSaysSoOnce)
{
    PopupSearchRequest r = customerByName("없는거래처");
    r.sql = "SELECT 거래처명,거래처코드 FROM 거래처등록 WHERE (부문코드 =:부문코드) AND (거래처명 = :거래처명)";
    r.control = LookupControlKind::DbGrid;
    r.hasDataSource = true;
    r.tag = kSilentAcceptTag;
    r.selectedField = "거래처명";
    PopupSearchResult res = search(r);
    EXPECT_FALSE(res.done);
    EXPECT_EQ(res.tag, -1);
    EXPECT_EQ(written, QStringList{"<clear>"});
    EXPECT_EQ(messages, QStringList{kNothingFoundMessage});
    EXPECT_TRUE(lists.isEmpty());

    // The purchase VAT form keeps quiet about a material typed by hand; an edit never shows the message.
    r.caption = "매입부가세입력";
    r.selectedField = "자재명";
    search(r);
    EXPECT_TRUE(messages.isEmpty());
    r.caption.clear();
    r.control = LookupControlKind::DbEdit;
    res = search(r);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(res.tag, -1);
    EXPECT_EQ(written, QStringList{"<clear>"});

    // The use text of a receipt or issue form is left as typed.
    r.selectedField = "사용내용";
    r.caption = "원자재입고입력";
    search(r);
    EXPECT_TRUE(written.isEmpty());

    // A closed data set: nothing searched, success.
    r.dataSetOpen = false;
    res = search(r);
    EXPECT_TRUE(res.done);
    EXPECT_FALSE(res.searched);
}

TEST_P(PopupSearchDbTest, AMaterialWithoutSupplierPriceOffersEveryOtherCustomer)
{
    PopupSearchRequest r;
    r.sql = "Select 거자.거래처코드,거.거래처명 From 거래처별자재단가등록 거자 LEFT OUTER JOIN 거래처등록 거 ON "
            "거자.부문코드 = 거.부문코드 AND 거자.거래처코드 = 거.거래처코드 Where (거자.부문코드 =:부문코드) AND "
            "(거자.자재코드 =:자재코드 )";
    r.title = "거래처선택";
    r.popupField = "거자.거래처코드";
    r.sources = {{ParameterSource::Kind::Edit, "자재코드", "0105001", {}, {}}};
    search(r, 0);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(firstColumn(lists[0].rows), (QStringList{"2001", "3001"}));

    local->exec("INSERT INTO 거래처별자재단가등록 (부문코드, 거래처코드, 자재코드, 매입단가) VALUES (?, '2001', "
                "'0105001', 10.5)",
                {plantest::kDept});
    search(r, 0);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(firstColumn(lists[0].rows), QStringList{"2001"});
}

TEST_P(PopupSearchDbTest, AClassificationCodeNarrowsTheMaterialList)
{
    PopupSearchRequest r;
    r.sql = "SELECT (" + dialect.concat({"자재분류코드", "자재코드"}) +
            ") as 자재코드, 자재명 FROM 자재등록 Where (부문코드 =:부문코드) AND (자재분류코드 =:분류코드)";
    r.title = "자재선택";
    r.popupField = "자재코드";
    r.control = LookupControlKind::SearchGrid;
    ParameterSource conditions;
    conditions.kind = ParameterSource::Kind::SearchGrid;
    conditions.conditionRows = {{"분류코드", "0105", ""}, {"자재코드/자재명", "", ""}};
    r.sources = {conditions};
    search(r, 0);
    ASSERT_EQ(lists.size(), 1);
    QStringList codes = firstColumn(lists[0].rows);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"0105001", "0105002"}));
}

// The whole list of a blank cell through the customer register view: the department's sales customers in use, by
// name in the order of the names' characters (blanks, marks, digits, capitals, small letters, Hangul), equal names
// by code, on every database alike.
TEST_P(PopupSearchDbTest, TheWholeCustomerListKeepsItsOrderOnEveryDatabase)
{
    local->exec("DELETE FROM 거래처등록");
    const char* customers[][3] = {{"1001", "한빛", "Y"},      {"1002", "(주)가나", "Y"},  {"1003", "(주) 가나", ""},
                                  {"1004", "가나건설", "Y"},  {"1005", "가나 건설", "Y"}, {"1006", "ABC레미콘", "Y"},
                                  {"1007", "abc레미콘", "Y"}, {"1008", "123산업", "Y"},   {"1009", "한빛", "Y"},
                                  {"1010", " 대한", "Y"},     {"1011", "Zeta", "Y"},      {"1012", "가나건설", "N"},
                                  {"2001", "가나상사", "Y"},  {"3001", "대한운송", "Y"}};
    for (const auto& c : customers)
        local->exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명, 사용유무) VALUES (?, ?, ?, ?)",
                    {plantest::kDept, QString::fromUtf8(c[0]), QString::fromUtf8(c[1]),
                     *c[2] ? QVariant(QString::fromUtf8(c[2])) : QVariant(QMetaType::fromType<QString>())});
    local->exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) VALUES ('999', '1013', '가')");

    PopupSearchRequest r;
    r.sql = "SELECT 거래처명,거래처코드, 관민 as 관민구분, 담당자코드, 성명 ,거래처전화번호, 거래처팩스번호, 비고 as "
            "거래처비고  FROM 거래처등록현황뷰   Where (부문코드 =:부문코드 )  and ((거래처구분명 = '매출'))  AND (" +
            dialect.ifNull("사용유무", "''") + " <> 'N') ";
    r.title = "매출처선택";
    r.popupField = "거래처명";
    r.control = LookupControlKind::DbGrid;
    r.hasDataSource = true;
    search(r);
    ASSERT_EQ(lists.size(), 1);
    QStringList shown;
    for (const QVariantList& row : lists[0].rows.rows)
        shown << popupValueText(row.value(1)) + u' ' + popupValueText(row.value(0));
    EXPECT_EQ(shown, (QStringList{"1010  대한", "1003 (주) 가나", "1002 (주)가나", "1008 123산업", "1006 ABC레미콘",
                                  "1011 Zeta", "1007 abc레미콘", "1005 가나 건설", "1004 가나건설", "1001 한빛",
                                  "1009 한빛"}));
}

TEST_P(PopupSearchDbTest, AnErrorOfTheStatementReachesTheCaller)
{
    PopupSearchRequest r;
    r.sql = "SELECT 없는열 FROM 거래처등록";
    r.title = "거래처선택";
    r.popupField = "거래처코드";
    EXPECT_THROW(search(r), qcdb::DbError);
    EXPECT_TRUE(written.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Erp, PopupSearchDbTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_popup_search_test
