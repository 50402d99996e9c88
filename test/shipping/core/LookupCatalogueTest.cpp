#include "shipping/erpgrid/core/LookupCatalogue.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/core/LookupCatalogueRows.h"

#include <QMap>
#include <QSet>

#include <map>
#include <set>
#include <utility>

namespace shipping_lookup_catalogue_test {

using namespace erpgrid;

namespace {

using Outcome = CatalogueHit::Outcome;
using C = LookupControlKind;

const QString kDept = QStringLiteral("000000001");

// A look-up's situation, written briefly.
struct Situation
{
    Situation(C control = C::DbGrid, QString caption = {}, QMap<QString, QString> record = {}, QString controlHint = {},
              QString formHint = {}, QString formName = {}, QList<ConditionRow> conditions = {},
              bool dataSource = false)
        : control(control), caption(std::move(caption)), record(std::move(record)), controlHint(std::move(controlHint)),
          formHint(std::move(formHint)), formName(std::move(formName)), conditions(std::move(conditions)),
          dataSource(dataSource)
    {}

    C control = C::DbGrid;
    QString caption;
    QMap<QString, QString> record; // the bound record's fields and values (a data source when not empty)
    QString controlHint;
    QString formHint;
    QString formName;
    QList<ConditionRow> conditions;
    bool dataSource = false;

    LookupContext context(qcdb::ErpDialect dialect = qcdb::ErpDialect(qcdb::ErpDialect::Kind::SQLite)) const
    {
        LookupContext c;
        c.control = control;
        c.caption = caption;
        c.formName = formName;
        c.formHint = formHint;
        c.controlHint = controlHint;
        c.hasDataSource = dataSource || !record.isEmpty();
        c.dataSetOpen = c.hasDataSource;
        for (auto it = record.begin(); it != record.end(); ++it) {
            c.dataSetFields << it.key();
            c.dataSetValues.insert(it.key(), it.value());
        }
        c.conditionRows = conditions;
        c.dialect = dialect;
        return c;
    }
};

// The key the dispatcher builds for a base name (the key rules), and the row it reaches.
CatalogueHit dispatch(const QString& baseName, const Situation& s, QString* key = nullptr)
{
    const LookupContext c = s.context();
    const std::optional<QString> k = lookupKeyDerive(baseName, c);
    if (key)
        *key = k.value_or(QStringLiteral("<none>"));
    if (!k)
        return {Outcome::NoLookup, {}, 0};
    return lookupCatalogueFind(*k, c);
}

TEST(LookupKeysTest, CaptionsAndRecordsQualifyTheBaseName)
{
    struct Case
    {
        const char* base;
        Situation situation;
        const char* key; // nullptr: no look-up at all
    };
    const Case cases[] = {
        {"특기사항", {}, nullptr},
        {"예정번호", {C::DbGrid, "출하예정표"}, nullptr},
        // Product kind: the material side, the mix and sales side, neither.
        {"제품구분코드", {C::DbGrid, "제품입고입력"}, "제품구분코드(자재)"},
        {"제품구분명", {C::DbGrid, "원자재출고입력(레미콘)"}, "제품구분명(자재)"},
        {"제품구분코드", {C::DbGrid, "시방배합표등록"}, "제품구분코드배합"},
        {"제품구분명", {C::Edit, "레미콘 시방배합표"}, "제품구분명배합"},
        {"제품구분명", {C::DbGrid, "발행한부가세수정(거래처별)"}, "제품구분명(매출)"},
        {"제품구분코드", {C::DbGrid, "기타자재출고입력"}, "제품구분코드(거래처)"},
        {"제품구분명", {C::DbGrid, "자재분류등록"}, "제품구분명(구분)"},
        {"자재구분명", {C::DbGrid, "자재분류등록"}, "자재구분명(구분)"},
        {"제품구분코드", {C::DbGrid, "출하예정표관리"}, "제품구분코드"},
        // Customers: the record's twin-price mark wins over every caption; then the caption's side.
        {"거래처코드", {C::DbGrid, "계약검토", {{"이원화적용", "Y"}}}, "거래처코드(이원화)"},
        {"거래처명", {C::DbGrid, "계약검토", {{"이원화적용", "N"}}}, "거래처명(매입)"},
        {"거래처코드", {C::DbGrid, "원자재입고등록"}, "거래처코드(매입)"},
        {"거래처코드", {C::DbGrid, "계약검토"}, "거래처코드(매출)"},
        {"정리거래처코드", {C::DbGrid, "판매원장"}, "정리거래처코드(매출)"},
        {"거래처코드", {C::DbGrid, "주문서등록(레미콘)"}, "거래처코드(매출)-전체"},
        {"거래처명", {C::Edit, "견적서등록"}, "거래처명(매출)-전체"},
        {"거래처명", {C::Edit, "견적서등록현황"}, "거래처명(매출)"},
        {"거래처코드", {C::DbGrid, "거래처등록현황", {}, {}, "자재", {}, {}, true}, "거래처코드(매입)"},
        {"거래처코드", {C::DbGrid, "거래처등록현황", {}, {}, "매입", {}, {}, true}, "거래처코드(매출)"},
        {"거래처코드", {C::Edit, "거래처등록현황", {}, {}, "매입"}, "거래처코드(매입)"},
        {"거래처코드", {C::DbGrid, "출하예정표관리"}, "거래처코드"},
        // Materials: every qualifier that applies.
        {"자재코드", {C::DbGrid, "원자재입고입력", {{"이원화적용", "Y"}}}, "자재코드(이원화)"},
        {"자재명", {C::DbGrid, "거래처별자재단가등록", {{"이원화적용", ""}}}, "자재명(이원화)(이원화)"},
        {"자재코드", {C::DbGrid, "원자재계산기준설정"}, "자재코드(원자재)"},
        {"자재코드", {C::DbGrid, "출하예정표관리"}, "자재코드"},
        {"성명", {C::DbGrid, "급여계산"}, "성명(사원등록)"},
        {"결재코드", {C::Edit, "수금입력"}, "결재코드(수금)"},
        {"결재명", {C::DbGrid, "대금지급입력"}, "결재명(자재)"},
        {"제품코드", {C::DbGrid, "계약검토"}, "제품코드배합"},
        {"차량코드", {C::DbGrid, "파레트입고입력"}, "차량코드(2차제품)"},
        {"차량번호", {C::DbGrid, "원자재입고입력"}, "차량번호(자재)"},
        {"차량번호", {C::DbGrid, "자재 등록관리 일괄전송"}, "차량번호(자재)"},
        {"차량번호", {C::DbGrid, "배차관리"}, "차량번호"},
        {"분류코드", {C::SearchGrid, "원자재재고현황"}, "분류코드(원자재)"},
        {"자재분류코드", {C::SearchGrid, "기타자재재고현황"}, "자재분류코드(기타자재)"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> key = lookupKeyDerive(QString::fromUtf8(c.base), c.situation.context());
        if (!c.key)
            EXPECT_FALSE(key.has_value()) << c.base;
        else
            EXPECT_EQ(key.value_or("<none>"), QString::fromUtf8(c.key))
                << c.base << " on " << c.situation.caption.toStdString();
    }
}

TEST(LookupKeysTest, KeysReachTheirRows)
{
    struct Case
    {
        const char* base;
        Situation situation;
        Outcome outcome;
        int row;
    };
    const Case cases[] = {
        // The product kind of the specified-mix register, the product receipt, a form named by neither rule.
        {"제품구분코드", {C::DbGrid, "레미콘 시방배합표"}, Outcome::Search, 105},
        {"제품구분명", {C::DbGrid, "레미콘 시방배합표"}, Outcome::Search, 104},
        {"제품구분코드", {C::DbGrid, "제품입고입력"}, Outcome::Search, 100},
        {"제품구분코드", {C::DbGrid, "출하예정표관리"}, Outcome::NoRow, 0},
        {"제품구분명", {C::DbGrid, "출하예정표관리"}, Outcome::Search, 56},
        // A twin-priced record's supplier, whatever the caption.
        {"거래처코드", {C::DbGrid, "계약검토", {{"이원화적용", "Y"}}}, Outcome::Search, 72},
        {"거래처명", {C::DbGrid, "기타자재입고입력", {{"이원화적용", "Y"}}}, Outcome::Search, 72},
        // Rows marked by hint answer the control's own hint only.
        {"결재코드", {C::DbGrid, "수금입력"}, Outcome::NoRow, 0},
        {"결재코드", {C::DbGrid, "수금입력", {}, "결재코드"}, Outcome::Search, 25},
        {"결재코드", {C::Edit, "수금입력", {}, "결재코드"}, Outcome::Search, 25},
        {"결재명", {C::Edit, "출하예정표관리", {}, "결재명"}, Outcome::Search, 26},
        {"은행계좌코드", {C::DbGrid, "은행입금입력"}, Outcome::NoRow, 0},
        {"입고차변계정코드", {C::DbGrid, "자재등록"}, Outcome::NoRow, 0},
        {"입고차변계정코드", {C::Edit, "자재등록", {}, "입고차변계정코드"}, Outcome::Search, 39},
        {"계정명", {C::Edit, "전표입력", {}, "계정명"}, Outcome::Search, 36},
        {"차변계정명", {C::DbGrid, "전표입력"}, Outcome::Search, 37},
        // The specified-mix register's other look-ups.
        {"설계번호", {C::Edit, "레미콘 시방배합표", {}, "설계번호"}, Outcome::Search, 114},
        {"설계코드", {C::DbGrid, "레미콘 시방배합표"}, Outcome::Search, 115},
        {"설계자코드", {C::Edit, "레미콘 시방배합표", {}, "설계자코드"}, Outcome::Search, 20},
        {"설계자성명", {C::Edit, "레미콘 시방배합표", {}, "설계자성명"}, Outcome::Search, 20},
        {"제품코드", {C::DbGrid, "레미콘 시방배합표"}, Outcome::Search, 108},
        {"규격명", {C::DbGrid, "레미콘 시방배합표"}, Outcome::Search, 110},
        {"사업장코드", {C::Edit, "레미콘 시방배합표", {}, "사업장코드"}, Outcome::Search, 1},
        // Units and calculation kinds; a material calculation kind is not one of them.
        {"포장단위", {C::DbGrid, "제품등록"}, Outcome::Search, 9},
        {"운반비계산구분", {C::DbGrid, "제품등록"}, Outcome::Search, 10},
        {"자재계산구분", {C::DbGrid, "자재등록"}, Outcome::NoRow, 0},
        // Every other material key, after the qualified material rows.
        {"자재코드", {C::DbGrid, "원자재계산기준설정"}, Outcome::Search, 65},
        {"합산재고자재코드", {C::DbEdit, "자재등록", {{"자재코드", "0101"}}}, Outcome::Search, 66},
        {"출고자재코드", {C::DbGrid, "원자재출고입력"}, Outcome::Search, 68},
        // Twin-priced materials only on the price register or a record with the mark.
        {"자재코드", {C::DbGrid, "거래처별자재단가등록"}, Outcome::Search, 64},
        // 호칭 only from a search-condition grid that names materials or a product kind.
        {"호칭", {C::DbGrid, "제품등록"}, Outcome::NoLookup, 111},
        {"호칭",
         {C::SearchGrid, "제품재고현황", {}, {}, {}, {}, {{"제품구분코드/제품구분명", "", ""}}},
         Outcome::NoLookup,
         111},
        {"호칭",
         {C::SearchGrid, "제품재고현황", {}, {}, {}, {}, {{"제품구분코드/제품구분명", "5", "흄관"}}},
         Outcome::Search,
         111},
        {"특기사항", {C::DbGrid, "출하예정표관리"}, Outcome::NoLookup, 0},
        {"사용유무", {C::DbGrid, "자재등록"}, Outcome::NoRow, 0},
        {"", {C::DbGrid, "자재등록"}, Outcome::NoLookup, 0},
    };
    for (const Case& c : cases) {
        QString key;
        const CatalogueHit hit = dispatch(QString::fromUtf8(c.base), c.situation, &key);
        EXPECT_EQ(int(hit.outcome), int(c.outcome)) << c.base << " as " << key.toStdString();
        EXPECT_EQ(hit.row, c.row) << c.base << " as " << key.toStdString();
    }
}

TEST(LookupCatalogueTest, RowsChooseTheirStatementByTheSituation)
{
    // Collections never offer settlement by arrears transfer or cash and bill together.
    const CatalogueHit onCollection = dispatch("결재코드", {C::Edit, "수금입력", {}, "결재코드"});
    EXPECT_TRUE(onCollection.item.sql.contains("not in ('미수대체', '현금+어음')"));
    EXPECT_FALSE(dispatch("결재코드", {C::Edit, "대금지급입력", {}, "결재코드"}).item.sql.contains("미수대체"));

    // A twin-priced material outside the price register needs the mark on the record.
    EXPECT_EQ(lookupCatalogueFind("자재코드(이원화)", Situation{C::DbGrid, "원자재입고입력"}.context()).outcome,
              Outcome::NoLookup);
    const CatalogueHit marked = lookupCatalogueFind(
        "자재코드(이원화)", Situation{C::DbGrid, "원자재입고입력", {{"이원화적용", "Y"}}}.context());
    EXPECT_EQ(marked.outcome, Outcome::Search);
    EXPECT_TRUE(marked.item.sql.contains("FALSE이원화적용"));

    // A unit column lists the unit register under its own name, titled so that the engine matches exactly and
    // leaves out the department.
    const CatalogueHit unit = dispatch("포장단위", {C::DbGrid, "제품등록"});
    EXPECT_EQ(unit.item.sql, "SELECT 단위 as 포장단위 FROM 단위등록");
    EXPECT_EQ(unit.item.title, "포장단위선택");
    EXPECT_EQ(unit.item.popupField, "단위");

    // The old outer-join notation is gone: staff reach their department by a LEFT JOIN.
    const CatalogueHit staff = dispatch("설계자성명", {C::Edit, "레미콘 시방배합표", {}, "설계자성명"});
    EXPECT_FALSE(staff.item.sql.contains("*="));
    EXPECT_TRUE(staff.item.sql.contains("LEFT OUTER JOIN"));

    // Values of the record and of the search grid are bound, never pasted.
    const Situation grid{C::SearchGrid, "자재재고현황", {}, {}, {}, {}, {{"분류코드/자재구분명", "0105'--", ""}}};
    const CatalogueHit material = lookupCatalogueFind("자재코드", grid.context());
    EXPECT_EQ(material.row, 68);
    EXPECT_FALSE(material.item.sql.contains("0105"));
    EXPECT_EQ(material.item.binds.value("분류코드값").toString(), "01");
    EXPECT_EQ(material.item.binds.value("자재코드값").toString(), "0105'--%");
    const CatalogueHit priced = dispatch("제품코드", {C::DbGrid, "부가세등록발행(레미콘)", {{"관민구분", "관급2"}}});
    EXPECT_EQ(priced.item.sql,
              dispatch("제품코드", {C::DbGrid, "부가세등록발행(레미콘)", {{"관민구분", "민수1"}}}).item.sql);
    EXPECT_EQ(priced.item.binds.value("관민구분값").toString(), "관급2");
    // Only the values a statement uses travel with it.
    EXPECT_TRUE(dispatch("제품코드", {C::DbGrid, "제품등록", {{"관민구분", "관급2"}}}).item.binds.isEmpty());

    // The dialect renders concatenation, text conversion and the owner prefix.
    const LookupContext pg =
        Situation{C::DbGrid, "원자재계산기준설정"}.context(qcdb::ErpDialect(qcdb::ErpDialect::Kind::PostgreSQL));
    const CatalogueHit onPg = lookupCatalogueFind("자재코드(원자재)", pg);
    EXPECT_EQ(onPg.item.popupField, "(Dbo_자재등록.자재분류코드 || Dbo_자재등록.자재코드)");
    EXPECT_FALSE(onPg.item.sql.contains("dbo."));
    const LookupContext ms =
        Situation{C::DbGrid, "원자재계산기준설정"}.context(qcdb::ErpDialect(qcdb::ErpDialect::Kind::SqlServer));
    const CatalogueHit onMs = lookupCatalogueFind("자재코드(원자재)", ms);
    EXPECT_EQ(onMs.item.popupField, "(Dbo_자재등록.자재분류코드 + Dbo_자재등록.자재코드)");
    EXPECT_TRUE(onMs.item.sql.contains("FROM dbo.자재등록 Dbo_자재등록"));
    EXPECT_TRUE(lookupCatalogueFind("매입처코드", ms).item.sql.contains("ISNULL(dbo_거래처등록.사용유무, '') <> 'N'"));
}

// ---- Every row on the databases ---------------------------------------------------------------------------------

// The statement as the search engine sends it: the department condition where the statement has no WHERE and the
// title asks for one, the typed text's condition and the order by the popup field, the named parameters bound in
// order (the item's own values first, then plausible values of the form).
struct Sent
{
    QString sql;
    QVariantList binds;
};

bool departmentTitle(const QString& title)
{
    static const QStringList exempt = {
        "자재구분선택", "제품구분선택", "가격조건선택", "운반구분선택", "계정과목선택",   "혼화제선택",
        "계산구분선택", "지급구분선택", "결재구분선택", "B/P구분선택",  "관리성격선택",   "거래처구분선택",
        "생산제품선택", "제품분류선택", "주요분류선택", "은행선택",     "시멘트종류선택", "매입사업장선택",
        "시공등급선택", "요청상태선택", "응답상태선택"};
    return !exempt.contains(title) && !title.contains("단위선택");
}

QString orderBy(const QString& pf, const QString& sql)
{
    QString order;
    if (pf == "분류코드")
        order += " ORDER BY 분류코드 ";
    if (pf == "차량코드")
        order += " ORDER BY 차.차량코드 ";
    if (pf == "계정명")
        order += " ORDER BY 계정명 ";
    if (pf == "계정코드")
        order += " ORDER BY 계정코드 ";
    if (pf.contains("거래처코드") || pf.contains("거래처명")) {
        if (pf == "거자.거래처코드" || pf == "거자.거래처명" || sql.contains("거자.거래처코드"))
            order += " ORDER BY SUBSTRING(거자.거래처코드,1,1),거래처명,거자.거래처코드 ";
        else
            order += " ORDER BY SUBSTRING(거래처코드,1,1),거래처명,거래처코드 ";
    }
    if (pf.contains("발행처코드") || pf.contains("발행처명"))
        order += " ORDER BY SUBSTRING(발행처코드,1,1),발행처명,발행처코드 ";
    // One ORDER BY reaches the server (the engine's tests are independent; none of the rows meets two of them).
    order.replace("SUBSTRING(", "substr(");
    return order;
}

Sent asSent(const LookupItem& item, const QString& typed, const QHash<QString, QString>& form = {})
{
    QString sql = item.sql;
    if (departmentTitle(item.title) && !sql.toUpper().contains("WHERE"))
        sql += " WHERE (부문코드 =:부문코드) ";
    if (!typed.isEmpty() && !sql.toUpper().contains("UNION"))
        sql += sql.toUpper().contains("WHERE") ? " And (" + item.popupField + " LIKE :POPupfield) "
                                               : " WHERE (" + item.popupField + " LIKE :POPupfield) ";
    sql += orderBy(item.popupField, item.sql);

    const QString spaceless = QString(item.sql).remove(u' ').toUpper();
    Sent sent;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == u'\'')
            quoted = !quoted;
        if (quoted || ch != u':' || i + 1 >= sql.size() || !(sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            sent.sql += ch;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        QVariant value;
        if (item.binds.contains(name))
            value = item.binds.value(name);
        else if (name == "POPupfield")
            value = typed + "%";
        else if (name == "부문코드")
            value = kDept;
        else {
            const QString v = form.value(name, QStringLiteral("1"));
            value = spaceless.contains("LIKE:" + name.toUpper()) ? v + "%" : v;
        }
        sent.binds << value;
        sent.sql += u'?';
        i = end - 1;
    }
    return sent;
}

// Situations enough to take every alternative of every row.
QList<Situation> sweepSituations()
{
    QList<Situation> out;
    for (C control : {C::Edit, C::DbEdit, C::DbGrid, C::SearchGrid})
        out << Situation{control, "출하예정표관리"};
    const char* captions[] = {"수금입력",
                              "거래처등록",
                              "자재등록",
                              "급여계산",
                              "기타자재출고입력",
                              "매입부가세입력",
                              "자재입고예정표",
                              "원자재입고입력",
                              "구매품의등록",
                              "구매발주등록",
                              "견적서등록",
                              "납품처등록",
                              "부가세등록발행",
                              "매출이월자료현황",
                              "출하예정표(레미콘)",
                              "주문서변경관리",
                              "주문서 운반조건 변경관리",
                              "거래처등록현황",
                              "은행입금등록현황",
                              "레미콘출하현황",
                              "아스콘출하현황",
                              "2차제품출하현황",
                              "흄관출하현황",
                              "벽돌출하현황",
                              "일반제품출하현황",
                              "폐기물출하현황",
                              "골재출하현황",
                              "매입매출비교",
                              "주문서등록(레미콘)",
                              "주문서수정(아스콘)",
                              "년판매계획등록",
                              "주문예정일괄등록",
                              "제품입고입력",
                              "원자재계산기준설정",
                              "구매요청관련일괄수정상세폼",
                              "거래처별자재단가등록",
                              "레미콘 시방배합표"};
    for (const char* caption : captions)
        out << Situation{C::DbGrid, caption};
    out << Situation{C::DbGrid, "은행입금입력", {{"구분", "수금"}}}
        << Situation{C::DbGrid, "은행입금입력", {{"구분", "지급"}}}
        << Situation{C::DbGrid, "출하예정표관리", {}, {}, "자재"};
    for (const char* field : {"품의단가", "발주단가", "입고단가"})
        out << Situation{C::DbGrid, "출하예정표관리", {{field, "0"}, {"이원화적용", "Y"}}};
    out << Situation{C::DbGrid, "부가세등록발행", {{"관민구분", "관급2"}, {"정리관민구분", "민수2"}}};
    // The materials edits of the receipt and issue forms, and the period search form's edit.
    for (const char* caption : {"원자재입고입력", "기타자재입고입력"})
        out << Situation{C::DbEdit, caption, {{"이원화적용", "Y"}}, {}, {}, "KP_JAJAEIPGO"};
    for (const char* caption : {"원자재출고입력", "기타자재출고입력"})
        out << Situation{C::DbEdit, caption, {{"자재코드", ""}}, {}, {}, "kp_jajaeoutgo"};
    out << Situation{C::Edit, "기간별조회", {}, {}, {}, "SWhereBetween"};
    // Search-condition grids: a classification short, long and empty; materials; product kinds.
    const QString classItem = "분류코드/자재구분명";
    out << Situation{C::SearchGrid,
                     "자재재고현황",
                     {},
                     {},
                     {},
                     {},
                     {{"자재코드/자재명", "", ""}, {classItem, "01", ""}}}
        << Situation{C::SearchGrid,
                     "자재재고현황",
                     {},
                     {},
                     {},
                     {},
                     {{"자재코드/자재명", "", ""}, {classItem, "0105", ""}}}
        << Situation{C::SearchGrid, "자재재고현황", {}, {}, {}, {}, {{classItem, " ", ""}}}
        << Situation{C::SearchGrid, "제품재고현황", {}, {}, {}, {}, {{"제품구분코드/제품구분명", "5", "흄관"}}}
        << Situation{C::SearchGrid, "제품재고현황", {}, {}, {}, {}, {{"제품구분코드/제품구분명", "1", "레미콘"}}};
    return out;
}

QStringList sweepKeys()
{
    QStringList keys;
    for (const auto& rows : {catalogue::organisationRows(), catalogue::partnerRows(), catalogue::materialRows()})
        for (const catalogue::Row& row : rows)
            keys += row.keys;
    // Keys that rows match by their contents.
    keys << "운반비계산구분"
         << "출고자재코드"
         << "출고자재명";
    keys.removeDuplicates();
    return keys;
}

// On each database, and on PostgreSQL once more through ODBC, the path of a plant's SQL Server.
class LookupCatalogueDbTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
        db = viaOdbc ? viaOdbc.get() : local.get();
    }
    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
    qcdb::QcDatabase* db = nullptr;
};

TEST_P(LookupCatalogueDbTest, EveryRowAndEveryAlternativeRunsOnTheErpDatabase)
{
    const qcdb::ErpDialect dialect = qcdb::ErpDialect::of(*db);
    std::map<int, QSet<QString>> statementsOfRow;
    QSet<QString> ran;
    int failures = 0;
    for (const Situation& s : sweepSituations()) {
        for (const QString& key : sweepKeys()) {
            Situation withHint = s;
            withHint.controlHint = key;
            const CatalogueHit hit = lookupCatalogueFind(key, withHint.context(dialect));
            if (hit.outcome != Outcome::Search)
                continue;
            statementsOfRow[hit.row] << hit.item.sql;
            for (const QString& typed : {QString(), QStringLiteral("가")}) {
                const Sent sent = asSent(hit.item, typed);
                if (ran.contains(sent.sql))
                    continue;
                ran << sent.sql;
                try {
                    db->select(sent.sql, sent.binds);
                } catch (const qcdb::DbError& e) {
                    if (++failures <= 20)
                        ADD_FAILURE() << "row " << hit.row << " key " << key.toStdString() << " on "
                                      << s.caption.toStdString() << ": " << e.what() << "\n  "
                                      << sent.sql.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);

    // Every row answered, and every fragment of every row reached the database in some statement of its row.
    for (int row = 1; row <= 119; ++row)
        EXPECT_TRUE(statementsOfRow.count(row)) << "row " << row << " never searched";
    for (const auto& rows : {catalogue::organisationRows(), catalogue::partnerRows(), catalogue::materialRows()}) {
        for (const catalogue::Row& row : rows) {
            for (const catalogue::Part& part : row.sql) {
                for (const catalogue::Alt& alt : part) {
                    if (alt.text.trimmed().isEmpty())
                        continue;
                    bool reached = false;
                    for (const QString& key : row.keys) {
                        const QString text = catalogue::render(alt.text, key, Situation{}.context(dialect)).trimmed();
                        for (const QString& sql : statementsOfRow[row.number])
                            reached = reached || sql.contains(text);
                    }
                    EXPECT_TRUE(reached) << "row " << row.number << " never sent: " << alt.text.toStdString();
                }
            }
        }
    }
}

// The mix register's product kinds, design numbers and products, and the material codes of a classification.
class LookupCatalogueDataTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* table : {"제품구분등록", "제품등록", "시방배합표", "자재등록", "담당자등록", "부서등록"})
            db->exec("DELETE FROM " + QString::fromUtf8(table));
        const QVariantList kinds[] = {
            {1, "레미콘", "Y", "Y", "Y"}, {2, "아스콘", "Y", "N", "Y"}, {5, "흄관", "N", "Y", "Y"}};
        for (const QVariantList& k : kinds)
            db->exec("INSERT INTO 제품구분등록 (제품구분코드, 제품구분명, 자재, 배합, 영업) VALUES (?, ?, ?, ?, ?)", k);
        const QVariantList products[] = {{"1-25-24-150", "25-24-150", "1000", "1200"},
                                         {"2-WC-20", "WC-20", "2000", "2200"},
                                         {"5-H-300", "H-300", "3000", "3300"}};
        for (const QVariantList& p : products)
            db->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명, 관급1단가, 관급2단가, 민수1단가, 사용유무) "
                     "VALUES (?, ?, ?, ?, ?, 900, 'Y')",
                     QVariantList{kDept} + p);
        for (const QVariantList& d :
             {QVariantList{1, "R-2026-01"}, QVariantList{1, "R-2026-02"}, QVariantList{2, "A-2026-01"}})
            db->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호) VALUES (?, '00001', ?, ?)",
                     QVariantList{kDept} + d);
        for (const QVariantList& m :
             {QVariantList{"01", "05"}, QVariantList{"01", "0501"}, QVariantList{"01", "06"}, QVariantList{"02", "05"}})
            db->exec("INSERT INTO 자재등록 (부문코드, 자재분류코드, 자재코드, 자재명) VALUES (?, ?, ?, ?)",
                     QVariantList{kDept} + m + QVariantList{m[0].toString() + m[1].toString()});
        db->exec("INSERT INTO 부서등록 (부문코드, 부서코드, 부서명) VALUES (?, '10', '품질관리')", {kDept});
        db->exec("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명, 부서코드) VALUES (?, 'D01', '김설계', '10')",
                 {kDept});
        db->exec("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명, 부서코드) VALUES (?, 'D02', '이시험', '99')",
                 {kDept});
    }

    // Runs a hit as the engine would, with the form's values by parameter name.
    qcdb::RowSet run(const CatalogueHit& hit, const QHash<QString, QString>& form = {})
    {
        EXPECT_EQ(hit.outcome, Outcome::Search);
        const Sent sent = asSent(hit.item, {}, form);
        return db->select(sent.sql, sent.binds);
    }

    static QStringList column(const qcdb::RowSet& rs, const QString& name)
    {
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, name);
        out.sort();
        return out;
    }

    static QList<double> numbers(const qcdb::RowSet& rs, const QString& name)
    {
        QList<double> out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.value(r, name).toDouble();
        return out;
    }

    LookupContext on(const Situation& s) const { return s.context(qcdb::ErpDialect::of(*db)); }
};

TEST_P(LookupCatalogueDataTest, MixKindsDesignNumbersAndProducts)
{
    // The product kinds of the mix register: only those marked for mixes, written also under the register's names.
    for (const char* base : {"제품구분코드", "제품구분명"}) {
        const CatalogueHit hit = lookupCatalogueFind(*lookupKeyDerive(base, on({C::DbGrid, "레미콘 시방배합표"})),
                                                     on({C::DbGrid, "레미콘 시방배합표"}));
        const qcdb::RowSet rs = run(hit);
        EXPECT_EQ(column(rs, "제품구분명"), QStringList({"레미콘", "흄관"})) << base;
        EXPECT_EQ(column(rs, "FALSE제품구분명배합"), QStringList({"레미콘", "흄관"})) << base;
        EXPECT_EQ(column(rs, "FALSE제품구분코드배합"), QStringList({"1", "5"})) << base;
    }

    // Design numbers of the kind chosen on the form.
    const CatalogueHit designs = lookupCatalogueFind("설계번호", on({C::Edit, "레미콘 시방배합표", {}, "설계번호"}));
    EXPECT_EQ(column(run(designs, {{"제품구분코드", "1"}}), "설계번호"), QStringList({"R-2026-01", "R-2026-02"}));
    EXPECT_EQ(column(run(designs, {{"제품구분코드", "2"}}), "설계번호"), QStringList({"A-2026-01"}));

    // A form of ready-mixed concrete lists its products whatever kind the form holds; another form the form's kind.
    for (const char* key : {"제품코드", "규격명"}) {
        const CatalogueHit concrete = lookupCatalogueFind(key, on({C::DbGrid, "레미콘 시방배합표"}));
        EXPECT_EQ(column(run(concrete, {{"제품구분코드", "2"}}), "규격명"), QStringList({"25-24-150"})) << key;
        const CatalogueHit other = lookupCatalogueFind(key, on({C::DbGrid, "제품별단가조회"}));
        EXPECT_EQ(column(run(other, {{"제품구분코드", "2"}}), "규격명"), QStringList({"WC-20"})) << key;
    }

    // The unit price of the customer's price class, bound from the record.
    const CatalogueHit priced =
        lookupCatalogueFind("제품코드", on({C::DbGrid, "부가세등록발행(레미콘)", {{"관민구분", "관급2"}}}));
    EXPECT_EQ(numbers(run(priced), "단가"), QList<double>({1200}));
    const CatalogueHit unpriced =
        lookupCatalogueFind("제품코드", on({C::DbGrid, "부가세등록발행(레미콘)", {{"관민구분", "기타"}}}));
    EXPECT_EQ(numbers(run(unpriced), "단가"), QList<double>({900}));
}

TEST_P(LookupCatalogueDataTest, MaterialCodesStaffAndDepartments)
{
    // A material code typed into the classification condition narrows to its classification's codes beginning with
    // it; a classification alone to its materials.
    const QString classItem = "분류코드/자재구분명";
    const CatalogueHit typed =
        lookupCatalogueFind("자재코드", on({C::SearchGrid, "자재재고현황", {}, {}, {}, {}, {{classItem, "0105", ""}}}));
    EXPECT_EQ(column(run(typed), "자재코드"), QStringList({"0105", "010501"}));
    const CatalogueHit byClass =
        lookupCatalogueFind("자재명", on({C::SearchGrid, "자재재고현황", {}, {}, {}, {}, {{classItem, "01", ""}}}));
    EXPECT_EQ(column(run(byClass), "자재명"), QStringList({"0105", "010501", "0106"}));
    // On the record grid the classification comes from the form.
    const CatalogueHit onGrid = lookupCatalogueFind("자재코드", on({C::DbGrid, "자재재고조정"}));
    EXPECT_EQ(column(run(onGrid, {{"분류코드", "02"}}), "자재코드"), QStringList({"0205"}));

    // Staff with their department, also when the department is not registered.
    const CatalogueHit staff = lookupCatalogueFind("설계자성명", on({C::Edit, "레미콘 시방배합표", {}, "설계자성명"}));
    const qcdb::RowSet rs = run(staff);
    EXPECT_EQ(column(rs, "설계자성명"), QStringList({"김설계", "이시험"}));
    EXPECT_EQ(column(rs, "부서명"), QStringList({"", "품질관리"}));
    EXPECT_EQ(column(rs, "설계자코드"), QStringList({"D01", "D02"}));
}

INSTANTIATE_TEST_SUITE_P(Erp, LookupCatalogueDbTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
QC_INSTANTIATE_DB_SUITE(LookupCatalogueDataTest);

} // namespace

} // namespace shipping_lookup_catalogue_test
