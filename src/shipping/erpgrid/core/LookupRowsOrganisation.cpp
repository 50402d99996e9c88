/*
 * Builds the lookup rows for the organisation side of the forms: each row ties one or more keys to
 * SQL text, a popup title and a popup field. Rows with one fixed statement go through
 * organisationRow, while those that depend on the caption, hint or key are put together from
 * conditional parts. organisationRows is the entry point and adds the posting account rows at the
 * end. Nothing is queried here: braced markers such as {alias} and colon names such as :부문코드 stay
 * in the text as written. Fragments bring their own spaces, commas and WHERE, so their order
 * matters.
 */
#include "shipping/erpgrid/core/LookupCatalogueRows.h"

// Sites, departments, the admixture and cement registers, units, price and carriage terms, accounts, staff, payment and
// banking.

namespace erpgrid::catalogue {

namespace {

using K = KeyMatch;

// Customer kinds a form may choose: a materials form only the purchase and transport kinds, the customer register
// every kind, any other form every kind but sales.
Part customerKindFilter()
{
    // The statements this follows, in rows 6 and 7, end after the table name, so each case brings
    // its own WHERE with a space in front; the customer register gets a blank, which leaves the
    // list unfiltered. The OR has no parentheses, so a condition added behind it with AND would
    // bind to the 운송 test alone.
    return {when({formHintHas({"자재"})}, " Where (거래처구분명 ='매입') OR (거래처구분명 ='운송') "),
            when({captionHas({"거래처등록"})}, " "), otherwise("  Where 거래처구분명 Not LIKE '%매출%'")};
}

// Staff and designers: each key reads the staff register under its own column names.
Row staffRow()
{
    // code tells whether the key holds a staff code, which puts 담당자코드 first in the result, or a
    // name, which puts 성명 first. rest holds the further columns and starts with a comma because it
    // follows that first column.
    struct Staff
    {
        const char* key;
        bool code;
        const char* rest;
    };
    static const Staff staff[] = {
        {"담당자코드", true, ", Dbo_담당자등록.성명 as 성명, Dbo_담당자등록.부서코드,Dbo_부서등록.부서명 "},
        {"설계자코드", true, ", Dbo_담당자등록.성명 as 설계자성명,Dbo_담당자등록.부서코드,Dbo_부서등록.부서명 "},
        {"수금담당자코드", true, ", Dbo_담당자등록.성명 as 수금담당자성명 "},
        {"수금담당자성명", false, ", Dbo_담당자등록.담당자코드 as 수금담당자코드 "},
        {"성명", false, ", Dbo_담당자등록.담당자코드 as 담당자코드, Dbo_담당자등록.부서코드,Dbo_부서등록.부서명 "},
        {"설계자성명", false,
         " ,Dbo_담당자등록.담당자코드 as 설계자코드, Dbo_담당자등록.부서코드,Dbo_부서등록.부서명 "},
        {"정리담당자코드", true, ", Dbo_담당자등록.성명 as 정리담당자성명 "},
        {"정리담당자성명", false, ", Dbo_담당자등록.담당자코드 as 정리담당자코드 "},
    };
    Row row{20, K::Equal};
    QStringList codeKeys;
    Part rest;
    // One pass fills the keys, the code keys and the column choices, so a new table entry needs no
    // other change in this function. For 설계자코드 the columns become 담당자코드 as {alias}, 성명 as 설계자성명,
    // 부서코드 and 부서명.
    for (const Staff& s : staff) {
        row.keys << s.key;
        if (s.code)
            codeKeys << s.key;
        rest << when({keyIs({s.key})}, s.rest);
    }
    // The outer join keeps staff whose department is missing from 부서등록, with a null 부서명. It stays
    // in the statement even for keys that read no department column, such as 수금담당자코드.
    row.sql = {
        {when({keyIs(codeKeys)}, "SELECT Dbo_담당자등록.담당자코드 as {alias}"),
         otherwise("SELECT Dbo_담당자등록.성명 as {alias}")},
        rest,
        // The staff member with the department, when the department is registered.
        always(" FROM {dbo}담당자등록 Dbo_담당자등록 "
               " LEFT OUTER JOIN {dbo}부서등록 Dbo_부서등록 "
               "   ON  (Dbo_담당자등록.부문코드 = Dbo_부서등록.부문코드) "
               "   AND  (Dbo_담당자등록.부서코드 = Dbo_부서등록.부서코드) "
               " WHERE  (Dbo_담당자등록.부문코드 =:부문코드) "),
    };
    row.title = always("담당자선택");
    // The register's own column is named, not the alias: 설계자코드 still gives 담당자코드. The test uses
    // the same codeKeys as the first column, so the two agree.
    row.popupField = {when({keyIs(codeKeys)}, "담당자코드"), otherwise("성명")};
    return row;
}

// The receipt and issue posting accounts: a hidden code target and a hidden name target; on the material register
// the code goes into the material's own posting account.
QList<Row> postingAccountRows()
{
    // hint is the name the row is matched by. materialCode replaces codeTarget as the hidden code
    // column on the material register; nameTarget is used on every form.
    struct Posting
    {
        int number;
        const char* hint;
        const char* materialCode;
        const char* codeTarget;
        const char* nameTarget;
    };
    // Rows come in pairs with the same targets: the odd number asks by code, the even one by name.
    static const Posting postings[] = {
        {39, "입고차변계정코드", "전표입고계정1", "입고차변계정코드", "입고차변계정명"},
        {40, "입고차변계정명", "전표입고계정1", "입고차변계정코드", "입고차변계정명"},
        {41, "입고대변계정코드", "전표입고계정2", "입고대변계정코드", "입고대변계정명"},
        {42, "입고대변계정명", "전표입고계정2", "입고대변계정코드", "입고대변계정명"},
        {43, "출고차변계정코드", "전표출고계정1", "출고차변계정코드", "출고차변계정명"},
        {44, "출고차변계정명", "전표출고계정1", "출고차변계정코드", "출고차변계정명"},
        {45, "출고대변계정코드", "전표출고계정2", "출고대변계정코드", "출고대변계정명"},
        {46, "출고대변계정명", "전표출고계정2", "출고대변계정코드", "출고대변계정명"},
    };
    // Both heads stop right after FALSE so that the target name joins it as one alias, for example
    // FALSE입고차변계정코드. A space there would split the alias and break the statement.
    const QString codeHead = "SELECT 계정코드,계정명,계정코드 As FALSE";
    const QString nameHead = "SELECT 계정명,계정코드,계정코드 As FALSE";
    const When materialRegister = {captionHas({"자재등록"})};
    QList<Row> rows;
    for (const Posting& p : postings) {
        // The ending of the hint decides the column order and the popup field, so a new hint that
        // asks by code must end in 코드.
        const bool code = QString(p.hint).endsWith("코드");
        Row row{p.number, K::Hint, {p.hint}};
        // The leading comma ends the alias the head leaves open. On the material register row 39
        // becomes SELECT 계정코드,계정명,계정코드 As FALSE전표입고계정1,계정명 AS FALSE입고차변계정명 FROM 계정명등록.
        const QString tail = QStringLiteral(",계정명 AS FALSE%1   FROM 계정명등록 ").arg(p.nameTarget);
        // On the material register the last of them lists the code first.
        const QString materialHead = code || p.number == 46 ? codeHead : nameHead;
        // The parentheses around the choice of head are needed: + binds tighter than ?:, so
        // without them a code row would get the bare head, with no target and no FROM.
        row.sql = {{when(materialRegister, materialHead + p.materialCode + tail),
                    otherwise((code ? codeHead : nameHead) + p.codeTarget + tail)}};
        row.title = always("계정선택");
        row.popupField = always(code ? "계정코드" : "계정명");
        rows << row;
    }
    return rows;
}

// For rows whose SQL, title and popup field are the same on every form. Markers pass through as
// plain text, so {key} lets row 1 serve both 사업장코드 and 사업장명.
Row organisationRow(int number, K match, const QStringList& keys, const QString& sql, const QString& title,
                    const QString& popupField)
{
    Row row{number, match, keys};
    row.sql = {always(sql)};
    row.title = always(title);
    row.popupField = always(popupField);
    return row;
}

} // namespace

// Rows stand in number order from 1 to 46. Numbers 12 and 13 are left out because partnerRows uses
// them, so a new row must not take either.
QList<Row> organisationRows()
{
    // Shared by rows 25 and 26, so that the code and the name lookup offer the same choices. Rows
    // 27 to 30 ignore the caption and list every entry.
    const When collection = {captionHas({"수금입력", "수금계획입력"})};
    // Starts with a space because it is joined directly to the table name.
    const QString notOnCollection = " where (결재명 not in ('미수대체', '현금+어음')) ";

    QList<Row> rows = {
        organisationRow(1, K::Equal, {"사업장코드", "사업장명"}, " SELECT 사업장코드, 사업장명   FROM 사업장등록뷰 ",
                        "사업장선택", "{key}"),
        organisationRow(2, K::Equal, {"혼화재료1", "혼화재료2"},
                        "SELECT 혼화재료1, 혼화재료2, 시작설계코드, 마감설계코드 FROM 혼화재료등록", "혼합재선택",
                        "{key}"),
        organisationRow(3, K::Equal, {"시멘트종류1", "시멘트종류2"},
                        "SELECT 시멘트종류1, 시멘트종류2 FROM 시멘트종류등록", "시멘트종류선택", "{key}"),
        organisationRow(4, K::Equal, {"부서코드"}, "SELECT 부서코드,부서명 FROM 부서등록", "부서선택", "부서코드"),
        organisationRow(5, K::Equal, {"부서명"}, "SELECT 부서명,부서코드 FROM 부서등록", "부서선택", "부서명"),
        {6,
         K::Equal,
         {"거래처구분코드"},
         {},
         {always("SELECT 거래처구분코드,거래처구분명 FROM 거래처구분등록 "), customerKindFilter()},
         always("거래처구분선택"),
         always("거래처구분코드")},
        {7,
         K::Equal,
         {"거래처구분명"},
         {},
         {always("SELECT 거래처구분명,거래처구분코드 FROM 거래처구분등록"), customerKindFilter()},
         always("거래처구분선택"),
         always("거래처구분명")},
        organisationRow(8, K::Equal, {"관리코드"}, "SELECT * FROM 부서관리성격", "관리성격선택", "관리코드"),
        // The unit register delivered under the column's own name.
        organisationRow(9, K::Equal, {"단위", "매입단위", "제품단위", "포장단위", "계산단위"},
                        "SELECT 단위 as {alias} FROM 단위등록", "{key}선택", "단위"),
        {10,
         K::Contains,
         {"계산구분"},
         {"자재계산구분"},
         {always("SELECT 단위 as {alias} FROM 단위등록")},
         always("계산구분선택"),
         always("단위")},
        organisationRow(11, K::Equal, {"가격조건"}, "SELECT 가격조건 FROM 가격조건", "가격조건선택", "가격조건"),
        organisationRow(14, K::Equal, {"계정과목"}, "SELECT 계정과목,계정과목명 FROM 계정과목등록 ", "계정과목선택",
                        "계정과목"),
        organisationRow(15, K::Equal, {"계정과목명"}, "SELECT 계정과목명,계정과목 FROM 계정과목등록 ", "계정과목선택",
                        "계정과목명"),
        // Carriage codes begin with the product kind's digit.
        organisationRow(
            16, K::Equal, {"운반코드"},
            "SELECT 운반코드, 운반구분, 운반구간명, 운반단가, 계산구분, 기초수당, 운반단가 as 기준운반단가, "
            "야간운반단가, 비고 FROM 운반단가기준등록 where (부문코드 = :부문코드) and ({sub:운반코드|1|1} = "
            ":제품구분코드)",
            "운반단가기준선택", "운반코드"),
        organisationRow(17, K::Equal, {"혼화제코드"}, "SELECT  혼화제코드,혼화제명 FROM 혼화제구분", "혼화제선택",
                        "혼화제코드"),
        organisationRow(18, K::Equal, {"혼화제명"}, "SELECT  혼화제명,혼화제코드 FROM 혼화제구분", "혼화제선택",
                        "혼화제명"),
        {19,
         K::Equal,
         {"사원코드", "성명(사원등록)"},
         {},
         {{when({keyIs({"사원코드"})}, "SELECT 급여.사원코드,급여.성명,급여.직위,급여.부서코드,부서.부서명 "),
           otherwise("SELECT 급여.성명,급여.사원코드,급여.직위,급여.부서코드,부서.부서명 ")},
          always(" FROM 급여기본자료등록 급여 "
                 " Left Outer Join  {dbo}부서등록 부서"
                 " On  부서.부문코드 = 급여.부문코드 "
                 " And 부서.부서코드 = 급여.부서코드 "
                 " Where (급여.부문코드 =:부문코드) "),
          onlyWhen({captionIs({"급여근무자료입력", "급여계산"})}, " And (급여.구분 =:구분) ")},
         always("사원등록선택"),
         {when({keyIs({"사원코드"})}, "사원코드"), otherwise("성명")}},
        staffRow(),
        organisationRow(21, K::Equal, {"지급구분"}, "SELECT 지급구분명 as 지급구분 FROM 지급구분등록 ", "지급구분선택",
                        "지급구분명"),
        organisationRow(22, K::Equal, {"결재구분"}, "SELECT 결재명 as 결재구분 FROM 결재코드구분  ", "결재구분선택",
                        "결재명"),
        organisationRow(23, K::Equal, {"지급코드"}, "SELECT 지급코드,지급구분명 FROM 지급구분등록 ", "지급구분선택",
                        "지급코드"),
        organisationRow(24, K::Equal, {"지급구분명"}, "SELECT 지급구분명,지급코드 FROM 지급구분등록 ", "지급구분선택",
                        "지급구분명"),
        // A collection is never settled by transfer from arrears or by cash and bill together.
        {25,
         K::Hint,
         {"결재코드"},
         {},
         {{when(collection, "SELECT 결재코드,결재명 FROM 결재코드구분" + notOnCollection),
           otherwise("SELECT 결재코드,결재명 FROM 결재코드구분  ")}},
         always("결재구분선택"),
         always("결재코드")},
        {26,
         K::Hint,
         {"결재명"},
         {},
         {{when(collection, "SELECT 결재명,결재코드 FROM 결재코드구분" + notOnCollection),
           otherwise("SELECT 결재명,결재코드 FROM 결재코드구분 ")}},
         always("결재구분선택"),
         always("결재명")},
        organisationRow(27, K::Hint, {"결재코드(수금)"}, "SELECT 결재코드,결재명 FROM 결재코드구분  ", "결재구분선택",
                        "결재코드"),
        organisationRow(28, K::Hint, {"결재명(수금)"}, "SELECT 결재명,결재코드 FROM 결재코드구분  ", "결재구분선택",
                        "결재명"),
        organisationRow(29, K::Hint, {"결재코드(지급)"}, "SELECT 결재코드,결재명 FROM 결재코드구분  ", "결재구분선택",
                        "결재코드"),
        organisationRow(30, K::Hint, {"결재명(지급)"}, "SELECT 결재명,결재코드 FROM 결재코드구분  ", "결재구분선택",
                        "결재명"),
        organisationRow(31, K::Hint, {"은행계좌코드"}, "SELECT 은행계좌코드,은행명,계좌번호 ,비고 FROM 뷰_은행계좌등록",
                        "은행계좌선택", "은행계좌코드"),
        organisationRow(32, K::Hint, {"거래은행"}, "SELECT 은행명 as 거래은행 FROM 뷰_은행등록", "은행선택", "은행명"),
        organisationRow(33, K::Hint, {"계정코드"}, "SELECT 계정코드,계정명 FROM 계정명등록 ", "계정선택", "계정코드"),
        organisationRow(
            34, K::Equal, {"차변계정코드"},
            "SELECT 계정코드,계정명,계정코드 As FALSE차변계정코드,계정명 AS FALSE차변계정명   FROM 계정명등록 ",
            "계정선택", "계정코드"),
        organisationRow(
            35, K::Equal, {"대변계정코드"},
            "SELECT 계정코드,계정명,계정코드 As FALSE대변계정코드,계정명 AS FALSE대변계정명   FROM 계정명등록 ",
            "계정선택", "계정코드"),
        organisationRow(36, K::Hint, {"계정명"}, "SELECT 계정명,계정코드 FROM 계정명등록 ", "계정선택", "계정명"),
        organisationRow(
            37, K::Equal, {"차변계정명"},
            "SELECT 계정명,계정코드,계정코드 As FALSE차변계정코드,계정명 AS FALSE차변계정명   FROM 계정명등록 ",
            "계정선택", "계정명"),
        organisationRow(
            38, K::Equal, {"대변계정명"},
            "SELECT 계정명,계정코드,계정코드 As FALSE대변계정코드,계정명 AS FALSE대변계정명   FROM 계정명등록 ",
            "계정선택", "계정명"),
    };
    rows += postingAccountRows();
    return rows;
}

} // namespace erpgrid::catalogue
