/*
 * Builds the lookup rows for business partners, delivery sites and instruction numbers.
 * partnerRows is the entry point; it calls one small builder per group of rows, and most builders
 * end in partnerRow, which fixes the key match and wraps the title and popup field. Purchase and
 * transport rows generally join the customer register to the kind register, while the sales rows
 * read views that already carry the kind name. The builders only put text and conditions together
 * and run no query. Select columns must come before the fragment that holds FROM, and further
 * conditions after the one that opens WHERE.
 */
#include "shipping/erpgrid/core/LookupCatalogueRows.h"

// Business partners: customers in general, suppliers on the purchase side, transport companies, customers and invoice
// issuers on the sales side, delivery sites and order instruction numbers. A partner code begins with its kind's digit.

namespace erpgrid::catalogue {

namespace {

using K = KeyMatch;

// Customers with their kind (the first character of the code).
const QString kCustomerKindJoin =
    " FROM {dbo}거래처등록 Dbo_거래처등록, {dbo}거래처구분등록 Dbo_거래처구분등록 "
    " Where (Dbo_거래처등록.부문코드 =:부문코드 ) and ({sub:Dbo_거래처등록.거래처코드|1|1} = "
    "{text:Dbo_거래처구분등록.거래처구분코드}) ";
// Written straight after a finished condition, with no AND in between. Like the other QString
// constants here it is built at program start, so partnerRows must not be called from a static
// initialiser in another source file, where the constants may not exist yet.
const QString kCustomerInUse = "{inuse:dbo_거래처등록.사용유무}";
// The invoice particulars of a purchase issuer.
const QString kParticulars = ",Dbo_거래처등록.사업자번호 ,Dbo_거래처등록.주소  "
                             ",Dbo_거래처등록.대표자 ,Dbo_거래처등록.업태 "
                             ",Dbo_거래처등록.종목  ";
// A customer registered for one product kind is offered only for that kind; customers for every kind (공통) or
// without a kind always.
const QString kSalesProduct =
    " and ((제품분류명 = '공통') OR (제품분류명 is null) OR (제품분류코드 = :제품구분코드))  ";

// Title and popup field are wrapped in always, so a row where either depends on the form, as in
// supplierRow and row 72, has to be built without this helper.
Row partnerRow(int number, const QStringList& keys, const QList<Part>& sql, const QString& title,
               const QString& popupField)
{
    return {number, K::Equal, keys, {}, sql, always(title), always(popupField)};
}

// A transport company (rows 60 to 63).
Row carrierRow(int number, const QStringList& keys, const Part& head, const QString& popupField)
{
    // The join lists two tables with a comma, so the match on the code's first character is what
    // ties a customer to its kind: 3015 pairs with kind 3 alone. The 운송 test then narrows the
    // kinds. The join text starts with a space, so a head may end without one.
    return partnerRow(
        number, keys,
        {head, always(kCustomerKindJoin + " AND (Dbo_거래처구분등록.거래처구분명 = '운송')" + kCustomerInUse)},
        "운송회사선택", popupField);
}

// A supplier of the purchase kind that also sells (rows 73, 74, 76, 77).
Row purchaseRow(int number, const QString& key, const QString& head, const QString& popupField)
{
    // Rows 73 and 76, like 74 and 77, differ only in the key and the column aliases; the customers
    // listed are the same.
    return partnerRow(
        number, {key},
        {always(head + kCustomerKindJoin +
                " AND (Dbo_거래처구분등록.거래처구분명 = '매입') AND (Dbo_거래처등록.매입매출구분 = 'TRUE') " +
                kCustomerInUse)},
        "매입처선택", popupField);
}

// A purchase invoice issuer (rows 75 and 78), with the invoice particulars on the purchase VAT form.
Row issuerRow(int number, const QString& key, const QString& head, const QString& popupField)
{
    // The particulars have to stand between the head and the join, since they are select columns
    // and the join text begins with FROM. They start with a comma for the same reason.
    return partnerRow(number, {key},
                      {always(head), onlyWhen({captionIs({"매입부가세입력"})}, kParticulars),
                       always(kCustomerKindJoin + " AND (Dbo_거래처구분등록.거래처구분명 = '매입') " + kCustomerInUse)},
                      "매입발행처선택", popupField);
}

// A supplier on the purchase side (rows 79 and 80); on the material receipt plan the suppliers that hold a price for
// the material, with the price.
Row supplierRow(int number, const QString& key, const QString& plannedHead, const QString& head, const Part& extras,
                const QString& plannedPopup, const QString& popupField)
{
    // The same test picks the head, the tail, the title and the popup field. All four must switch
    // together, as the two statements read different sources.
    const When planned = {captionIs({"자재입고예정표"})};
    Row row{number, K::Equal, {key}};
    // In the planned case the first part is already a whole statement with FROM and WHERE, so the
    // last part is empty. extras lands between them: its conditions must not hold on 자재입고예정표, or
    // its columns would end up behind the WHERE. The captions used by rows 79 and 80 keep to this.
    row.sql = {
        {when(planned, plannedHead +
                           ", 매입발행처코드, 매입발행처명, 운반구분, vat, 매입단가 as 입고단가, 단위,        "
                           "운반비계산기준, 운반vat, 운반단가, 운반km, 비고, 거래처전화번호 AS 입고처전화        "
                           "from 뷰_거래처별자재단가현황  Where (부문코드 =:부문코드 ) and (자재코드 = :자재코드) and "
                           "(사용 = 'Y') "),
         otherwise(head)},
        extras,
        {when(planned, ""),
         otherwise(kCustomerKindJoin + kCustomerInUse + " AND (Dbo_거래처구분등록.거래처구분명 = '매입')  ")},
    };
    row.title = {when(planned, "자재별거래처선택"), otherwise("매입처선택")};
    // The planned statement reads a view without the Dbo_거래처등록 alias, so its popup field has to be
    // the bare column name; the joined statement needs the qualified one.
    row.popupField = {when(planned, plannedPopup), otherwise(popupField)};
    return row;
}

// The ordering supplier, which also becomes the record's customer (rows 81 and 82).
Row orderingRow(int number, const QString& key, const QString& head, const QString& popupField)
{
    // Unlike purchaseRow, this does not test 매입매출구분, so suppliers that only sell to us are listed
    // as well.
    return partnerRow(
        number, {key},
        {always(head + kCustomerKindJoin + " AND (Dbo_거래처구분등록.거래처구분명 = '매입')" + kCustomerInUse)},
        "발주처선택", popupField);
}

// Every sales customer (rows 83 and 84).
Row allSalesRow(int number, const QString& key, const QString& head, const QString& lastExtra,
                const QString& popupField)
{
    const When siteRegister = {captionIs({"납품처등록"})};
    // The second part only adds columns and therefore precedes FROM; lastExtra is the choice for
    // captions other than the site register and the quotation. On the site register the final part
    // adds nothing, so customers of every product kind are offered there.
    return partnerRow(
        number, {key},
        {always(head),
         {when(siteRegister, ",사업자번호,대표자,거래처전화번호 "),
          when({captionHas({"견적서등록"})}, ",거래처전화번호 as 전화번호, 거래처담당자  "), otherwise(lastExtra)},
         always(" FROM 거래처등록현황뷰 "
                " Where (부문코드 =:부문코드 ) "
                " and ((거래처구분명 = '매출'))"
                "{inuse:사용유무}"),
         {when({no(captionIs({"납품처등록"}))}, kSalesProduct)}},
        "매출처선택", popupField);
}

// The product condition of a sales customer by the caption: the customer report by the kind on the form, the forms of
// one product kind by that kind, others by the kind on the form.
Part salesProductByCaption()
{
    // The customer report binds :제품분류코드, where kSalesProduct binds :제품구분코드. The empty text for the
    // deposit report and the site register lifts the product condition.
    Part part = {
        when({captionHas({"거래처등록현황"})},
             " and ((제품분류명 = '공통') OR (제품분류명 is null) OR (제품분류코드 = :제품분류코드))  "),
        when({captionHas({"은행입금등록현황", "납품처등록"})}, ""),
    };
    // The subselect turns the kind's name into its code, so a caption containing 레미콘 lists the
    // customers of that kind whatever the form holds. A name added here must match 제품구분명 in the
    // register: with no match the comparison is null, and only 공통 customers and those without a
    // kind remain.
    for (const QString kind : {"레미콘", "아스콘", "2차제품", "흄관", "벽돌", "일반제품", "폐기물"})
        part << when({captionHas({kind})},
                     " and ((제품분류명 = '공통') OR (제품분류명 is null) OR "
                     " (제품분류코드 = (Select 제품구분코드 From 제품구분등록 Where 제품구분명 = '" +
                         kind + "')))  ");
    part << otherwise(kSalesProduct);
    return part;
}

// A sales customer (rows 85 and 86).
Row salesRow(int number, const QString& key, const QString& shortHead, const QString& head, const QString& rest,
             const QString& popupField)
{
    // rest holds the last columns and the FROM, so the heads end before either. The short head
    // leaves 관민 under its own name, the other delivers it as 관민구분. On the customer report the kind
    // comes from the form through :거래처구분코드 instead of being fixed to 매출. A purchase and sales
    // comparison also demands 매입매출구분, which leaves customers that are on both sides.
    return partnerRow(number, {key},
                      {{when({captionHas({"부가세등록발행", "매출이월자료현황", "출하예정표(", "주문서변경관리",
                                          "주문서 운반조건 변경관리"})},
                             shortHead),
                        otherwise(head)},
                       always(rest + " Where (부문코드 =:부문코드 ) "),
                       {when({captionHas({"거래처등록현황"})}, " and ((거래처구분코드 = :거래처구분코드)) "),
                        otherwise(" and ((거래처구분명 = '매출')) ")},
                       always("{inuse:사용유무}"),
                       salesProductByCaption(),
                       onlyWhen({captionHas({"매입매출비교"})}, " and (매입매출구분 = 'True') ")},
                      "매출처선택", popupField);
}

// The customer to settle with (rows 87 and 88).
Row settlingRow(int number, const QString& key, const QString& head, const QString& popupField)
{
    // The heads rename the columns with 정리 in front, but the popup field keeps the view's own
    // column name.
    return partnerRow(
        number, {key},
        {always(head + " FROM 거래처등록현황뷰   Where (부문코드 =:부문코드 )  and ((거래처구분명 = '매출')) " +
                kSalesProduct + "{inuse:사용유무}")},
        "정리거래처선택", popupField);
}

// A sales invoice issuer (rows 89 to 92).
Row salesIssuerRow(int number, const QString& key, const Part& head, const QString& popupField)
{
    // Transport companies count as issuers here too. The outer parentheses around the two kinds
    // are needed: AND binds tighter than OR, and without them the division test would not apply to
    // 운송.
    return partnerRow(number, {key},
                      {head, always(" FROM 발행처등록현황뷰"
                                    " Where (부문코드 =:부문코드 ) "
                                    " AND ((거래처구분명 = '매출') OR (거래처구분명 = '운송')) " +
                                    kSalesProduct + "{inuse:사용유무}")},
                      "매출처선택", popupField);
}

// A delivery site of the customer chosen on the form (rows 93 and 94; every customer's when none is chosen).
Row siteRow(int number, const QString& key, const QString& shortHead, const QString& head, const QString& popupField)
{
    // LIKE instead of = lets one statement serve both cases: a plain code matches itself, while a
    // bound % matches every customer code.
    return partnerRow(number, {key},
                      {{when({captionHas({"부가세등록발행", "매출이월자료현황"})}, shortHead), otherwise(head)},
                       always(" FROM 납품처등록현황뷰 "
                              "WHERE 부문코드 =:부문코드 AND  거래처코드 LIKE :거래처코드"
                              "{inuse:사용유무}")},
                      "납품처선택", popupField);
}

// A delivery site of the customer to settle with (rows 95 and 96).
Row settlingSiteRow(int number, const QString& key, const QString& head, const QString& popupField)
{
    // The site name column follows the head directly, so a head passed in must end with a comma,
    // unlike those of siteRow. Columns found in both tables are qualified in the join and the
    // WHERE.
    return partnerRow(
        number, {key},
        {always(head + " 현장명 as 정리현장명 FROM 납품처등록 "
                       " LEFT OUTER JOIN 거래처등록 "
                       " ON 납품처등록.부문코드 = 거래처등록.부문코드 "
                       " AND 납품처등록.거래처코드 = 거래처등록.거래처코드 "
                       " WHERE 납품처등록.부문코드 =:부문코드 AND  납품처등록.거래처코드 LIKE :정리거래처코드"
                       "{inuse:납품처등록.사용유무}")},
        "납품처선택", popupField);
}

} // namespace

// Supplies rows 12 and 13, 60 to 63 and 72 to 97, in number order.
QList<Row> partnerRows()
{
    // 은행입금등록현황 contains 은행입금 as well, so the report has to be excluded by name. Row 12 adds the 구분
    // test to these conditions; a deposit form with neither 수금 nor 지급 gets the plain customer
    // list.
    const When bankDeposit = {captionHas({"은행입금"}), no(captionHas({"은행입금등록현황"}))};
    // kindCondition carries its own operator, as in = '매출' or <> '매출'.
    const auto bankCustomers = [](const QString& kindCondition) {
        // Despite the outer join, a customer whose first character matches no kind appears in
        // neither list: its kind name is null, and neither = nor <> is true for null.
        return QString("Select a.거래처코드,a.거래처명 From 거래처등록 a"
                       " Left Outer Join 거래처구분등록 b "
                       " On {sub:a.거래처코드|1|1} = b.거래처구분코드 "
                       " Where (B.거래처구분명 " +
                       kindCondition +
                       ") "
                       "  And      (a.부문코드 =:부문코드) ");
    };
    // Ends in a comma, so the caller must add one more column; rows 83 and 84 add 시공등급. It also
    // delivers the customer's own code as 발행처코드, so that the customer stands as its own issuer.
    const QString salesHeadTail = ",거래처전화번호, 거래처팩스번호, 적용율,거래처코드 AS 발행처코드, "
                                  "{nvl:법인상호|거래처명} AS 발행처명,";
    const When issuerForms = {captionHas({"부가세등록발행", "매출이월자료현황"})};
    // Starts with a comma and is added only to the long heads of rows 93 and 94, which end without
    // one.
    const QString siteExtras = ", 납품처담당자 as 현장담당자,납품처전화번호 as 현장전화, 적용율, 운반km, 운반단가 ";

    // Row 72 picks its price alias by caption for 구매품의 and 구매발주, and by the fields present on
    // other forms; 입고단가 also brings VAT and the carriage columns. These pieces start with a comma
    // because two columns precede them. Its statement is limited to one material through :자재코드. In
    // row 97 the trimmed comparison drops numbers made of spaces, and null ones too, since a
    // comparison with null is not true.
    return {
        // A bank deposit form lists the sales customers for a collection and every other customer for a payment.
        partnerRow(12, {"거래처코드"},
                   {{when(bankDeposit + When{fieldIs("구분", "수금")}, bankCustomers("= '매출'")),
                     when(bankDeposit + When{fieldIs("구분", "지급")}, bankCustomers("<> '매출'")),
                     otherwise("SELECT 거래처코드,거래처명 FROM 거래처등록 ")}},
                   "거래처선택", "거래처코드"),
        partnerRow(13, {"거래처명"}, {always("SELECT 거래처명,거래처코드 FROM 거래처등록 ")}, "거래처선택", "거래처명"),

        carrierRow(60, {"운송회사", "운송회사코드"},
                   always("SELECT Dbo_거래처등록.거래처코드 as 운송회사 ,Dbo_거래처등록.거래처명 as 운송회사명"),
                   "거래처코드"),
        // The other-materials issue form keeps the carrier under a second, hidden name too.
        carrierRow(61, {"운송회사명"},
                   {when({captionHas({"기타자재출고입력"})},
                         "SELECT Dbo_거래처등록.거래처명 as 운송회사명,Dbo_거래처등록.거래처코드 as 운송회사,"
                         "Dbo_거래처등록.거래처코드 as FALSE운반회사코드 "),
                    otherwise("SELECT Dbo_거래처등록.거래처명 as 운송회사명,Dbo_거래처등록.거래처코드 as 운송회사 ")},
                   "거래처명"),
        carrierRow(
            62, {"운반회사코드"},
            {when({captionHas({"기타자재출고입력"})},
                  "SELECT Dbo_거래처등록.거래처코드 as 운송회사코드 ,Dbo_거래처등록.거래처명 as 운송회사명,"
                  "Dbo_거래처등록.거래처코드 as FALSE운반회사코드"),
             otherwise("SELECT Dbo_거래처등록.거래처코드 as 운반회사코드 ,Dbo_거래처등록.거래처명 as 운반회사명")},
            "거래처코드"),
        carrierRow(63, {"운반회사명"},
                   always("SELECT Dbo_거래처등록.거래처명 as 운반회사명,Dbo_거래처등록.거래처코드 as 운반회사코드 "),
                   "거래처명"),

        // Suppliers that hold a price for the material, with the price the form asks for.
        {72,
         K::Equal,
         {"거래처코드(이원화)", "거래처명(이원화)"},
         {},
         {{when({keyIs({"거래처코드(이원화)"})}, "Select 거자.거래처코드,거.거래처명  "),
           otherwise("Select 거.거래처명,거자.거래처코드 ")},
          {when({captionHas({"구매품의"})}, ",거자.매입단가 AS 품의단가 "),
           when({captionHas({"구매발주"})}, ",거자.매입단가 AS 발주단가 "),
           when({hasField("품의단가")}, ",거자.매입단가 AS 품의단가 "),
           when({hasField("발주단가")}, ",거자.매입단가 AS 발주단가 "),
           when({hasField("입고단가")}, ",거자.VAT,거자.매입단가 AS 입고단가,거자.운반구분,거자.운반단가 ")},
          always("From 거래처별자재단가등록 거자"
                 " LEFT OUTER JOIN 거래처등록 거 "
                 " ON 거자.부문코드 = 거.부문코드 "
                 " AND 거자.거래처코드 = 거.거래처코드 "
                 "Where  (거자.부문코드 =:부문코드) AND (거자.자재코드 =:자재코드 )")},
         always("거래처선택"),
         {when({keyIs({"거래처코드(이원화)"})}, "거자.거래처코드"), otherwise("거.거래처명")}},
        purchaseRow(73, "매입처코드",
                    "SELECT Dbo_거래처등록.거래처코드 as 매입처코드, Dbo_거래처등록.거래처명 as 매입처명",
                    "Dbo_거래처등록.거래처코드"),
        purchaseRow(74, "매입처명",
                    "SELECT Dbo_거래처등록.거래처명 as 매입처명, Dbo_거래처등록.거래처코드 as 매입처코드 ",
                    "Dbo_거래처등록.거래처명"),
        issuerRow(75, "매입발행처코드",
                  "SELECT Dbo_거래처등록.거래처코드 as 매입발행처코드, Dbo_거래처등록.거래처명 as 매입발행처명",
                  "Dbo_거래처등록.거래처코드"),
        purchaseRow(76, "매입매출처코드",
                    "SELECT Dbo_거래처등록.거래처코드 as 매입매출처코드, Dbo_거래처등록.거래처명 as 매입매출처명 ",
                    "Dbo_거래처등록.거래처코드"),
        purchaseRow(77, "매입매출처명",
                    "SELECT Dbo_거래처등록.거래처명 as 매입매출처명, Dbo_거래처등록.거래처코드 as 매입매출처코드 ",
                    "Dbo_거래처등록.거래처명"),
        issuerRow(78, "매입발행처명",
                  "SELECT Dbo_거래처등록.거래처명 as 매입발행처명,Dbo_거래처등록.거래처코드 as 매입발행처코드 ",
                  "Dbo_거래처등록.거래처명"),
        supplierRow(79, "거래처코드(매입)", "SELECT 거래처코드, 거래처명",
                    "SELECT Dbo_거래처등록.거래처코드, Dbo_거래처등록.거래처명 ",
                    {when({captionIs({"매입부가세입력"})}, ",Dbo_거래처등록.거래처코드 AS 매입발행처코드, "
                                                           "Dbo_거래처등록.거래처명 AS 매입발행처명" +
                                                               kParticulars)},
                    "거래처코드", "Dbo_거래처등록.거래처코드"),
        supplierRow(80, "거래처명(매입)", "SELECT 거래처명, 거래처코드",
                    "SELECT Dbo_거래처등록.거래처명, Dbo_거래처등록.거래처코드 ",
                    {when({captionIs({"매입부가세입력"})}, ",Dbo_거래처등록.거래처명 AS 매입발행처명, "
                                                           "Dbo_거래처등록.거래처코드 AS 매입발행처코드" +
                                                               kParticulars),
                     when({captionHas({"입고입력"})}, ",Dbo_거래처등록.거래처명 AS 매입발행처명, "
                                                      "Dbo_거래처등록.거래처코드 AS 매입발행처코드")},
                    "거래처명", "Dbo_거래처등록.거래처명"),
        orderingRow(81, "발주처코드",
                    "SELECT Dbo_거래처등록.거래처코드 AS 발주처코드, Dbo_거래처등록.거래처명 AS 발주처명 "
                    ",Dbo_거래처등록.거래처코드 AS FALSE거래처코드, Dbo_거래처등록.거래처명 AS FALSE거래처명 ",
                    "Dbo_거래처등록.거래처코드"),
        orderingRow(82, "발주처명",
                    "SELECT Dbo_거래처등록.거래처명 AS 발주처명 ,Dbo_거래처등록.거래처코드 AS 발주처코드 ",
                    "Dbo_거래처등록.거래처명"),

        allSalesRow(83, "거래처코드(매출)-전체",
                    "SELECT 거래처코드, 거래처명, 관민 as 관민구분  ,VAT구분, 담당자코드, 성명 ",
                    salesHeadTail + "시공등급 ", "거래처코드"),
        allSalesRow(84, "거래처명(매출)-전체",
                    "SELECT 거래처명, 거래처코드, 관민 as 관민구분, VAT구분, 담당자코드, 성명 ",
                    salesHeadTail + " 시공등급 ", "거래처명"),
        salesRow(85, "거래처코드(매출)", "SELECT 거래처코드, 거래처명, 관민, 담당자코드, 성명 ",
                 "SELECT 거래처코드, 거래처명, 관민 as 관민구분, 담당자코드, 성명 ",
                 ",거래처전화번호, 거래처팩스번호, 비고 as 거래처비고   FROM 거래처등록현황뷰  ", "거래처코드"),
        salesRow(86, "거래처명(매출)", "SELECT 거래처명, 거래처코드, 관민, 담당자코드, 성명 ",
                 "SELECT 거래처명,거래처코드, 관민 as 관민구분, 담당자코드, 성명 ",
                 ",거래처전화번호, 거래처팩스번호, 비고 as 거래처비고  FROM 거래처등록현황뷰  ", "거래처명"),
        settlingRow(87, "정리거래처코드(매출)",
                    "SELECT 거래처코드 as 정리거래처코드, 거래처명 as 정리거래처명, 담당자코드 as 정리담당자코드, "
                    "성명 as 정리담당자성명 ",
                    "거래처코드"),
        settlingRow(88, "정리거래처명(매출)",
                    "SELECT 거래처명 as 정리거래처명 , 거래처코드 as 정리거래처코드 , 담당자코드 as 정리담당자코드, "
                    "성명 as 정리담당자성명",
                    "거래처명"),
        salesIssuerRow(
            89, "발행처코드",
            {when(issuerForms, "SELECT 발행처코드, 발행처명, 관민구분, 사업자번호, 대표자, 업태, 종목, 주소 "),
             otherwise("SELECT 발행처코드, 발행처명, 사업자번호, 대표자, 업태, 종목, 주소 ")},
            "발행처코드"),
        salesIssuerRow(
            90, "발행처명",
            {when(issuerForms, "SELECT 발행처명, 발행처코드, 관민구분, 사업자번호, 대표자, 업태, 종목, 주소 "),
             otherwise("SELECT 발행처명, 발행처코드, 관민구분,  사업자번호, 대표자, 업태, 종목, 주소  ")},
            "발행처명"),
        salesIssuerRow(
            91, "정리발행처코드",
            always("SELECT 발행처코드 as 정리발행처코드, 발행처명 as 정리발행처명, 관민구분 as 정리관민구분"),
            "발행처코드"),
        salesIssuerRow(
            92, "정리발행처명",
            always("SELECT 발행처명 as 정리발행처명, 발행처코드 as 정리발행처코드, 관민구분 as 정리관민구분"),
            "발행처명"),
        siteRow(93, "납품처코드", "Select 납품처코드,납품처명,현장명,담당자코드, 성명 ",
                "Select 납품처코드,납품처명,현장명, 담당자코드, 성명" + siteExtras, "납품처코드"),
        siteRow(94, "납품처명", "Select 납품처명,납품처코드,현장명,담당자코드, 성명 ",
                "Select 납품처명,납품처코드,현장명, 담당자코드, 성명" + siteExtras, "납품처명"),
        settlingSiteRow(95, "정리납품처코드", "Select 납품처코드 as 정리납품처코드 ,납품처명 as 정리납품처명,",
                        "납품처코드"),
        settlingSiteRow(96, "정리납품처명", "Select 납품처명 as 정리납품처명,납품처코드 as 정리납품처코드,",
                        "납품처명"),
        // Each instruction number once and never a blank one, narrowed by the customer and site chosen.
        partnerRow(97, {"지시번호"},
                   {always("Select distinct 지시번호 FROM 주문서등록 "
                           "WHERE 부문코드 =:부문코드 and (LTRIM(RTRIM(지시번호)) <> '')  "
                           " AND  거래처코드 LIKE :거래처코드 AND 납품처코드 LIKE :납품처코드")},
                   "지시번호선택", "지시번호"),
    };
}

} // namespace erpgrid::catalogue
