/*
 * Builds the catalogue rows for vehicles, materials and products as data; materialRows() hands
 * them over and nothing here runs a statement. Small checks read the LookupContext, above all the
 * rows of a search-condition grid, and tests on them pick one text per fragment. The select list,
 * joins, conditions and popup field of a row therefore have to be picked by matching tests, or
 * they would name aliases the statement does not have. Parameters come from the form unless the
 * row's binds function supplies them; those names end in 값. Rows are tried by number, so exact
 * rows for qualified material keys need lower numbers than the containing row 68.
 */
#include "shipping/erpgrid/core/LookupCatalogueRows.h"

// Vehicles, material classifications and materials, product kinds, products, specified-mix numbers and codes, issue
// purposes, transfer plants and construction grades. A material's full code is its 2-character classification code
// followed by its own code; a product code begins with its kind's digit.

namespace erpgrid::catalogue {

namespace {

using K = KeyMatch;
using C = LookupControlKind;

// Usable only where the statement gives 자재등록 the alias Dbo_자재등록. Classification A1 and own code
// 005 give A1005, the form in which users see and type a material code.
const QString kMaterialCode = "({cat:Dbo_자재등록.자재분류코드|Dbo_자재등록.자재코드})";
// The same full code for statements that read 자재등록 without an alias (row 64).
const QString kShortMaterialCode = "{cat:자재분류코드|자재코드}";

// A material with its classification (rows 65 and 67).
const QString kMaterialClassJoin = " FROM {dbo}자재등록 Dbo_자재등록 "
                                   " LEFT OUTER JOIN {dbo}자재분류등록 Dbo_자재분류등록 "
                                   " ON  (Dbo_자재등록.부문코드 = Dbo_자재분류등록.부문코드) "
                                   " AND  (Dbo_자재등록.자재분류코드 = Dbo_자재분류등록.자재분류코드) ";

// A product with its kind, by the kind's digit at the head of the product code.
const QString kProductJoin = " FROM {dbo}제품등록 Dbo_제품등록 "
                             " LEFT OUTER JOIN {dbo}제품구분등록 Dbo_제품구분등록 "
                             " ON  ({sub:Dbo_제품등록.제품코드|1|1} = {text:Dbo_제품구분등록.제품구분코드}) ";
// A product without a flag counts as in use: the null becomes an empty text, which differs from
// 'N'. Compared directly, a null would make the condition unknown and drop the product.
const QString kProductInUse = " and   ({nvl:Dbo_제품등록.사용유무|''} <> 'N') ";
// Goes with kProductJoin. Because it tests a column of the outer-joined kind table, products whose
// first digit matches no kind drop out as well.
const QString kProductOfFormKind =
    "WHERE  (Dbo_제품등록.부문코드 =:부문코드) AND (Dbo_제품구분등록.제품구분코드=:제품구분코드) ";

// The order forms' extras: the price list, and on the ready-mixed concrete order forms the product's admixture.
const QStringList kOrderForms = {"주문서등록(", "주문서수정("};
// Both captions also contain an entry of kOrderForms, so these forms get the price list and the
// admixture columns together.
const QStringList kConcreteOrderForms = {"주문서등록(레미콘)", "주문서수정(레미콘)"};
// Begins with a comma and ends without one: it extends a select list that is already complete and
// has to come before the FROM of kProductJoin.
const QString kPriceList = " ,Dbo_제품등록.단위,Dbo_제품등록.관급1단가,Dbo_제품등록.관급2단가,Dbo_제품등록.민수1단가, "
                           "Dbo_제품등록.민수2단가 ";
// Needs kAdmixtureJoin in the same statement, since 혼화제명 comes from the joined table. The rows
// that use the pair put both under the same caption test. The price is selected twice so that the
// base price keeps its own column beside the one that goes by the plain name.
const QString kAdmixtureColumns = " ,Dbo_제품등록.혼화제코드 ,Dbo_혼화제구분.혼화제명 ,Dbo_제품등록.혼화제단가,"
                                  "Dbo_제품등록.혼화제단가 as 혼화제기준단가 ";
// An outer join, so that a product without an admixture stays in the list with an empty 혼화제명.
const QString kAdmixtureJoin = " LEFT OUTER JOIN {dbo}혼화제구분 Dbo_혼화제구분 "
                               " ON  (Dbo_제품등록.혼화제코드 = Dbo_혼화제구분.혼화제코드) ";

// The unit price of the customer's public or private price class, which the record holds (관급1, 관급2, 민수1,
// 민수2); any other class is priced as 민수1. The class is bound, the statement stays the same.
QString classPrice(const QString& parameter, const QString& column)
{
    // The parameter is passed without its colon and must be the name that the row's binds function
    // fills.
    QString text = " ,CASE :" + parameter;
    // One arg() call replaces both %1 marks, so 관급1 gives WHEN '관급1' THEN Dbo_제품등록.관급1단가. A new
    // price class needs a column named in this pattern.
    for (const char* c : {"관급1", "관급2", "민수1", "민수2"})
        text += QStringLiteral(" WHEN '%1' THEN Dbo_제품등록.%1단가").arg(c);
    // An empty or null class matches no WHEN and also ends here, so a record without the field
    // still gets a price.
    return text + " ELSE Dbo_제품등록.민수1단가 END as " + column + " ";
}

// The product-kind WHERE: a form of one product kind lists that kind's products whatever kind the form holds; other
// forms the kind on the form.
Part productKindWhere()
{
    Part part;
    // The first kind found in the caption wins. 주문서등록(레미콘) fixes the kind to 레미콘 and the statement
    // then has no :제품구분코드 parameter; 제품입고입력 contains none of the words and falls through to the
    // kind on the form.
    for (const QString kind : {"레미콘", "아스콘", "흄관", "골재", "일반제품", "폐기물"})
        part << when({captionHas({kind})},
                     "WHERE  (Dbo_제품등록.부문코드 =:부문코드) AND (Dbo_제품구분등록.제품구분명='" + kind + "') ");
    // Has to be added last: it carries no test, so any alternative after it could not be reached.
    part << otherwise(kProductOfFormKind);
    return part;
}

// Adds a test to every alternative of the fragments.
QList<Part> guarded(QList<Part> parts, const Test& test)
{
    // The otherwise alternatives get the test too, which turns them from a fallback into a
    // conditional text. When the test fails, every fragment of the list renders empty, so two
    // lists guarded by a test and its negation can stand in one row and only one of them yields a
    // statement.
    for (Part& part : parts)
        for (Alt& a : part)
            a.when.prepend(test);
    return parts;
}

// Decides whether row 64 searches at all. Outside the price register the presence of the field is
// enough, whatever its value; without it the row answers that there is nothing to do, and the
// look-up does not go on to row 68.
bool twinApplies(const LookupContext& c)
{
    return c.caption == u"거래처별자재단가등록" || (c.hasDataSource && c.hasField(QStringLiteral("이원화적용")));
}

// One or two characters can only be a classification code, so row 68 compares the classification
// alone. An empty value is neither short nor long, and then no classification condition is added.
bool classCodeShort(const LookupContext& c)
{
    const QString v = gridClassValue(c);
    return !v.isEmpty() && v.size() < 3;
}

// From three characters on, the value runs into the material's own code, and row 68 adds a LIKE on
// the full code. This limit has to agree with the one in materialCodeBinds.
bool classCodeLong(const LookupContext& c)
{
    return gridClassValue(c).size() >= 3;
}

// Guards the classification condition of rows 110 and 111: with an empty value it would compare
// with an empty code instead of listing all materials.
bool classCodeGiven(const LookupContext& c)
{
    return !gridClassValue(c).isEmpty();
}

// True only for a classification condition that is present but blank. Row 116 then leaves out its
// classification condition.
bool classConditionEmpty(const LookupContext& c)
{
    if (c.control != C::SearchGrid)
        return false;
    // Only the first row whose item contains 분류코드 counts, even if a later one is filled in.
    for (const ConditionRow& r : c.conditionRows)
        if (r.item.contains(QStringLiteral("분류코드")))
            return r.value1.trimmed().isEmpty();
    // Without such a row the answer is no, so row 116 keeps comparing with the form's :분류코드.
    return false;
}

// Decides between materials and products for 규격명 (row 110). The item may stand anywhere in the
// grid, whereas for 호칭 the first naming row decides. With 제품구분코드/제품구분명 first and 자재코드/자재명 further
// down, 규격명 lists materials but 호칭 lists products.
bool materialSizes(const LookupContext& c)
{
    return gridHasItem(c, QStringLiteral("자재코드/자재명"));
}

// The first row of a search-condition grid naming materials or products decides what a 호칭 lists.
const ConditionRow* namingRow(const LookupContext& c)
{
    if (c.control != C::SearchGrid)
        return nullptr;
    // The returned pointer leads into the context's own list, so it may be used only while the
    // context lives and its rows stay unchanged.
    for (const ConditionRow& r : c.conditionRows)
        if (r.item == u"자재코드/자재명" || r.item == u"제품구분코드/제품구분명")
            return &r;
    return nullptr;
}

// Chooses the material half of row 111; false as well when no row names either.
bool namesMaterials(const LookupContext& c)
{
    const ConditionRow* r = namingRow(c);
    return r && r->item == u"자재코드/자재명";
}

// The product kind of the naming row: its name (the second condition) or, without one, its code.
QString namedProductKind(const LookupContext& c)
{
    // The result is empty when the naming row is missing, names materials or has two blank
    // conditions; nominalSizeApplies relies on that to mean that no kind is given.
    const ConditionRow* r = namingRow(c);
    if (!r || r->item != u"제품구분코드/제품구분명")
        return {};
    return r->value2.trimmed().isEmpty() ? r->value1.trimmed() : r->value2.trimmed();
}

// Recognises pipes by name only. If the grid holds just the kind's code, the result is that code,
// the word is not found and the ordinary product list is used.
bool namesPipes(const LookupContext& c)
{
    return namedProductKind(c).contains(QStringLiteral("흄관"));
}

// Keeps row 111 from searching without a subject. Since namingRow answers only for a
// search-condition grid, a 호칭 look-up from an edit or a record grid does nothing and reports
// success.
bool nominalSizeApplies(const LookupContext& c)
{
    return namesMaterials(c) || !namedProductKind(c).isEmpty();
}

// Splits the grid's value for row 68. A1005 gives 분류코드값 A1 and 자재코드값 A1005%, so the list holds the
// materials of A1 whose full code begins with A1005. A1 is bound whole, and the short condition
// names only the first parameter.
QHash<QString, QVariant> materialCodeBinds(const LookupContext& c)
{
    const QString v = gridClassValue(c);
    return {{"분류코드값", v.size() < 3 ? v : v.left(2)}, {"자재코드값", v + "%"}};
}

// Used by rows 110 and 111, whose fragments name this parameter only when classCodeGiven holds.
QHash<QString, QVariant> classBinds(const LookupContext& c)
{
    return {{"분류코드값", gridClassValue(c)}};
}

// Takes the class from the bound record for classPrice in row 108. Without a record or without the
// field the value is empty, and the CASE falls to the 민수1 price.
QHash<QString, QVariant> priceClassBinds(const LookupContext& c)
{
    return {{"관민구분값", c.value(QStringLiteral("관민구분"))}};
}

// The same for row 109, which reads the settling price class under its own field name.
QHash<QString, QVariant> settlingPriceClassBinds(const LookupContext& c)
{
    return {{"정리관민구분값", c.value(QStringLiteral("정리관민구분"))}};
}

// The materials of a search-condition grid's classification (rows 110 and 111).
QList<Part> materialSizeParts()
{
    // Both fragments must stay in this order, since the second one continues the WHERE of the
    // first. The callers wrap the list in guarded(), because unguarded it would run into the
    // product statement of the same row.
    return {always("SELECT " + kMaterialCode +
                   " as 자재코드, Dbo_자재등록.자재명 ,Dbo_자재등록.호칭, Dbo_자재등록.규격명,Dbo_자재등록.단위 "
                   " FROM {dbo}자재등록 Dbo_자재등록 "
                   " Where (Dbo_자재등록.부문코드 =:부문코드)"),
            onlyWhen({check(classCodeGiven)}, " AND (Dbo_자재등록.자재분류코드 =:분류코드값)")};
}

// The two heads of a material list (rows 65 and 67): the code key lists the code first.
Part materialHeads(const QString& codeKey)
{
    // Both heads end with a comma, so the fragment that follows has to begin with a column. The
    // comparison is with the whole key, including its qualifier.
    return {when({keyIs({codeKey})}, "SELECT " + kMaterialCode + " AS 자재코드, Dbo_자재등록.자재명,"),
            otherwise("SELECT Dbo_자재등록.자재명, " + kMaterialCode + " AS 자재코드, ")};
}

// Builds rows 48 and 49, the vehicles of one product kind. The carrier fragment stands between the
// first two columns and 운송사명, so it has to begin and end with a comma. The WHERE compares columns
// of the joined kind table, so a vehicle without a matching kind is left out despite the outer
// join.
Row vehicleRow(int number, const QStringList& keys, const QString& kindName, const Part& carrier,
               const Part& popupField)
{
    Row row{number, K::Equal, keys};
    row.sql = {
        {when({keyHas({"차량번호"})}, "SELECT 차.차량번호,차.차량코드 "), otherwise("SELECT 차.차량코드,차.차량번호 ")},
        carrier,
        always(" 운송회사등록.거래처명 AS 운송사명,운송회사등록.거래처명 AS FALSE운송회사명 "
               " FROM 차량등록 차   "
               " LEFT OUTER JOIN 제품구분등록 제품 "
               " ON 차.제품구분코드 = 제품.제품구분코드 "
               " LEFT OUTER JOIN 거래처등록 운송회사등록 "
               " ON 차.부문코드 = 운송회사등록.부문코드 "
               " AND 차.거래처코드 = 운송회사등록.거래처코드 "
               " Where (차.부문코드=:부문코드 ) AND (차.제품구분코드 = 제품.제품구분코드) AND (제품.제품구분명 = '" +
               kindName + "')")};
    row.title = always("차량선택");
    row.popupField = popupField;
    return row;
}

// For rows whose statement does not depend on the situation. The texts may still hold marks: row
// 50 serves two keys with one statement because {alias} names the result column after the key in
// use.
Row materialRow(int number, const QStringList& keys, const QString& sql, const QString& title,
                const QString& popupField)
{
    return {number, K::Equal, keys, {}, {always(sql)}, always(title), always(popupField)};
}

} // namespace

// The rows are built anew on each call. Those with several fragments are prepared first and then
// placed in the returned list by number.
QList<Row> materialRows()
{
    const Part vehicleCarrier = always(" ,차.거래처코드 as 운송사코드,차.거래처코드 as FALSE운송회사,");
    // These lists are joined with + to further tests. In a fragment the joined, narrower list has
    // to come before the plain one, because the first alternative that holds wins.
    const When priceRegister = {captionIs({"거래처별자재단가등록"})};
    const When receiptEdit = {control(C::DbEdit), formNameIs({"KP_JAJAEIPGO"})};
    const When issueEdit = {control(C::DbEdit), formNameIs({"KP_JAJAEOUTGO"})};
    // Tests for containment, not equality, because row 68 also receives keys with text around
    // 자재코드.
    const Test codeKey = keyHas({"자재코드"});
    const When rawCaption = {captionHas({"원자재"})};

    // Takes any key that contains one of the two names, for instance 합산재고자재코드 or 자재코드(원자재), with
    // no exclusions. Rows 64 to 67 answer such keys only because their numbers are lower.
    Row materials{68, K::Contains, {"자재코드", "자재명"}};
    // The issue edit reads the view 뷰_자재등록, which is not given the alias Dbo_자재등록. For that case
    // the head, the FROM and the condition must all take their issueEdit alternatives, and the
    // last fragment excludes the form by name because its conditions use the alias. The receipt
    // form is excluded there too, so its edit lists materials of every classification.
    materials.sql = {
        {when(issueEdit + When{codeKey}, "Select 자재코드,자재명,호칭,규격명,단위  "),
         when(issueEdit, "Select 자재명,자재코드,호칭,규격명,단위 "),
         when({codeKey},
              "SELECT " + kMaterialCode +
                  " as 자재코드, Dbo_자재등록.자재명 , Dbo_자재등록.호칭, Dbo_자재등록.규격명,Dbo_자재등록.단위 "),
         otherwise("SELECT Dbo_자재등록.자재명 ," + kMaterialCode +
                   " as 자재코드,Dbo_자재등록.호칭, Dbo_자재등록.규격명,Dbo_자재등록.단위 ")},
        {when(issueEdit, " From 뷰_자재등록  Where  (부문코드 =:부문코드)  "),
         otherwise(" FROM {dbo}자재등록 Dbo_자재등록  Where (Dbo_자재등록.부문코드 =:부문코드)")},
        {when(issueEdit + rawCaption, " And  (자재구분명 LIKE '%원자재%') "),
         when(issueEdit, " And  (자재구분명 NOT LIKE '%원자재%') ")},
        // By control: a search-condition grid narrows by the classification condition (a longer value by the code's
        // beginning too), the edits and the record grid by the classification on the form.
        {when({control(C::SearchGrid), check(classCodeShort)}, " AND (Dbo_자재등록.자재분류코드 =:분류코드값)"),
         when({control(C::SearchGrid), check(classCodeLong)},
              " AND (Dbo_자재등록.자재분류코드 =:분류코드값)  AND (" + kMaterialCode + " LIKE :자재코드값)"),
         when({control(C::Edit), no(formNameIs({"SWHEREBETWEEN"}))}, " AND (Dbo_자재등록.자재분류코드 =:분류코드)"),
         when({control(C::DbEdit), no(formNameIs({"KP_JAJAEIPGO", "KP_JAJAEOUTGO"}))},
              " AND (Dbo_자재등록.자재분류코드 =:분류코드)"),
         when({control(C::DbGrid)}, " AND (Dbo_자재등록.자재분류코드 =:분류코드) ")},
    };
    materials.title = always("자재선택");
    // The typed text is matched against the column that the head lists first.
    materials.popupField = {when({codeKey}, "자재코드"), otherwise("자재명")};
    // Set for every control. Outside a search-condition grid the class value is empty, and there
    // no fragment names these two parameters.
    materials.binds = materialCodeBinds;

    const QList<Part> productSizeParts = {
        always(" SELECT Dbo_제품등록.규격명,Dbo_제품등록.제품코드 ,Dbo_제품등록.호칭, Dbo_제품등록.제품명 "),
        onlyWhen({captionHas(kOrderForms)}, kPriceList),
        onlyWhen({captionHas(kConcreteOrderForms)}, kAdmixtureColumns),
        always(kProductJoin),
        onlyWhen({captionHas(kConcreteOrderForms)}, kAdmixtureJoin),
        productKindWhere(),
        always(kProductInUse),
    };
    Row sizes{110, K::Equal, {"규격명"}};
    // Holds two whole statements, of which the guards let exactly one through. Both halves have to
    // use the same check, here and in the popup field; otherwise the row would yield no statement
    // or two run together.
    sizes.sql =
        guarded(materialSizeParts(), check(materialSizes)) + guarded(productSizeParts, no(check(materialSizes)));
    sizes.title = always("규격명선택");
    sizes.popupField = {when({check(materialSizes)}, "규격명"), otherwise("Dbo_제품등록.규격명")};
    sizes.binds = classBinds;

    const QList<Part> productNominalParts = {
        {when({check(namesPipes)}, " SELECT DISTINCT Dbo_제품등록.제품명,Dbo_제품등록.호칭"),
         otherwise(" SELECT Dbo_제품등록.호칭,Dbo_제품등록.규격명,Dbo_제품등록.제품코드,Dbo_제품등록.제품명 ")},
        always(kProductJoin + kProductOfFormKind + kProductInUse),
    };
    Row nominal{111, K::Equal, {"호칭"}};
    // The same pairing as row 110, but decided by the first naming row. For pipes the list is
    // reduced to distinct pairs of name and nominal size, because many products may share one
    // size.
    nominal.sql =
        guarded(materialSizeParts(), check(namesMaterials)) + guarded(productNominalParts, no(check(namesMaterials)));
    nominal.title = always("호칭선택");
    nominal.popupField = {when({check(namesMaterials)}, "호칭"), otherwise("Dbo_제품등록.호칭")};
    // Needed because the product half is also chosen when the grid names nothing at all; this
    // check stops the row before that.
    nominal.applies = nominalSizeApplies;
    nominal.binds = classBinds;

    Row products{108, K::Equal, {"제품코드", "제품명"}};
    // The optional fragments add columns and so must come before the join. For 제품코드 on 주문서등록(레미콘)
    // the result is code, name, sizes, price list, admixture columns, both joins, the kind 레미콘 and
    // the in-use condition. 단위 alone is added only on 제품입고입력, whose caption matches none of the
    // price-list words, so the column never appears twice.
    products.sql = {
        {when({keyIs({"제품코드"})}, " SELECT Dbo_제품등록.제품코드, Dbo_제품등록.제품명,"),
         otherwise(" SELECT Dbo_제품등록.제품명,Dbo_제품등록.제품코드,")},
        always(" Dbo_제품등록.호칭, Dbo_제품등록.규격명"),
        onlyWhen({captionIs({"제품입고입력"})}, " ,Dbo_제품등록.단위 "),
        onlyWhen({captionHas(QStringList{"견적서등록", "부가세등록발행", "매출이월자료현황", "주문예정일괄등록"} +
                             kOrderForms)},
                 kPriceList),
        onlyWhen({captionHas(kConcreteOrderForms)}, kAdmixtureColumns),
        onlyWhen({captionHas({"부가세등록발행", "매출이월자료현황", "년판매계획등록"})},
                 classPrice("관민구분값", "단가")),
        always(kProductJoin),
        onlyWhen({captionHas(kConcreteOrderForms)}, kAdmixtureJoin),
        productKindWhere(),
        always(kProductInUse),
    };
    products.title = always("{key}선택");
    // The key can be put in as a column name because the row matches only 제품코드 and 제품명, and both
    // are columns of the table.
    products.popupField = always("Dbo_제품등록.{key}");
    products.binds = priceClassBinds;

    Row settling{109, K::Equal, {"정리제품코드", "정리규격명", "정리호칭"}};
    // All three heads return the same four columns under their 정리 names and differ only in which
    // comes first, so a choice can fill the settling fields whichever of them the look-up started
    // from.
    settling.sql = {
        {when({keyIs({"정리규격명"})},
              " SELECT Dbo_제품등록.규격명 as 정리규격명, Dbo_제품등록.제품코드 as 정리제품코드, "
              "Dbo_제품등록.제품명 as 정리제품명, Dbo_제품등록.호칭 as 정리호칭"),
         when({keyIs({"정리호칭"})}, " SELECT Dbo_제품등록.호칭 as 정리호칭, Dbo_제품등록.제품코드 as 정리제품코드, "
                                     "Dbo_제품등록.제품명 as 정리제품명, Dbo_제품등록.규격명 as 정리규격명 "),
         otherwise(" SELECT Dbo_제품등록.제품코드 as 정리제품코드, Dbo_제품등록.제품명 as 정리제품명, "
                   "Dbo_제품등록.호칭 as 정리호칭, Dbo_제품등록.규격명 as 정리규격명")},
        onlyWhen({captionHas({"부가세등록발행", "매출이월자료현황"})}, classPrice("정리관민구분값", "정리단가")),
        always(kProductJoin + kProductOfFormKind + kProductInUse),
    };
    settling.title = always("{key}선택");
    // Names the table's own columns, since a WHERE clause cannot refer to the 정리 aliases given in
    // the select list.
    settling.popupField = {when({keyIs({"정리규격명"})}, "Dbo_제품등록.규격명"),
                           when({keyIs({"정리호칭"})}, "Dbo_제품등록.호칭"), otherwise("Dbo_제품등록.제품코드")};
    settling.binds = settlingPriceClassBinds;

    // Materials with a second price source: on the price register those marked for it, elsewhere only for a record
    // that carries the mark.
    Row twin{64, K::Equal, {"자재코드(이원화)", "자재명(이원화)"}};
    const Test twinCode = keyIs({"자재코드(이원화)"});
    // The price register comes before the receipt edit in the first two fragments, and the third
    // excludes the register explicitly, so its material-kind condition is added only to the
    // statement that reads the view. On the register the statement itself requires 이원화적용 ='Y';
    // elsewhere the mark is returned as a column instead.
    twin.sql = {
        {when(priceRegister + When{twinCode}, "SELECT " + kShortMaterialCode + " As 자재코드,자재명"),
         when(priceRegister, "SELECT 자재명," + kShortMaterialCode + " As 자재코드"),
         when(receiptEdit + When{twinCode}, "Select 자재코드,자재명  "), when(receiptEdit, "Select 자재명,자재코드 "),
         when({twinCode}, "SELECT " + kShortMaterialCode + " AS 자재코드,자재명 "),
         otherwise("SELECT 자재명," + kShortMaterialCode + " AS 자재코드 ")},
        {when(priceRegister,
              " ,호칭, 규격명,단위 FROM 자재등록 Where (부문코드 =:부문코드) AND (자재분류코드 =:분류코드) "
              "AND (이원화적용 ='Y')"),
         when(receiptEdit,
              ",호칭,규격명,단위,이원화적용 AS FALSE이원화적용  From 뷰_자재등록 Where  (부문코드 =:부문코드)  "),
         otherwise(" ,호칭, 규격명,단위,이원화적용 AS FALSE이원화적용 FROM 자재등록  Where (부문코드 =:부문코드) AND "
                   "(자재분류코드 =:분류코드) ")},
        {when(When{no(captionIs({"거래처별자재단가등록"}))} + receiptEdit + rawCaption,
              " And  (자재구분명 LIKE '%원자재%') "),
         when(When{no(captionIs({"거래처별자재단가등록"}))} + receiptEdit, " And  (자재구분명 NOT LIKE '%원자재%') ")},
    };
    twin.title = {when(priceRegister, "이원화적용자재선택"), otherwise("자재선택")};
    // The order carries meaning: the second alternative takes every name key, so the receipt edit
    // below it is reached only with the code key. A code key elsewhere is matched against the
    // joined full code.
    twin.popupField = {when(priceRegister + When{twinCode}, "자재코드"), when({no(twinCode)}, "자재명"),
                       when(receiptEdit, "자재코드"), otherwise("(" + kShortMaterialCode + ")")};
    twin.applies = twinApplies;

    Row raw{65, K::Equal, {"자재코드(원자재)", "자재명(원자재)"}};
    // The fixed conditions on the classification table also remove materials that have no
    // classification row. The three extra columns on 원자재계산기준설정 begin with a comma because the
    // fragment before them ends without one.
    raw.sql = {
        materialHeads("자재코드(원자재)"),
        always("  Dbo_자재등록.호칭, Dbo_자재등록.규격명 "),
        onlyWhen({captionIs({"원자재계산기준설정"})},
                 ",Dbo_자재등록.단위,Dbo_자재등록.재고소숫점처리,Dbo_자재분류등록.자재구분명 "),
        // Raw materials of the product kind on the form, or common to every kind.
        always(kMaterialClassJoin +
               " WHERE (Dbo_자재분류등록.자재구분명 LIKE '%원자재%') AND "
               "((Dbo_자재분류등록.제품구분명 =:제품구분명)"
               " OR (Dbo_자재분류등록.제품구분명 = '공통')) AND (Dbo_자재등록.부문코드=:부문코드) "),
    };
    raw.title = always("자재선택");
    // Matches the joined expression and not the bare column, so that a typed full code such as
    // A1005 is found.
    raw.popupField = {when({keyIs({"자재코드(원자재)"})}, kMaterialCode), otherwise("Dbo_자재등록.자재명")};

    Row other{67, K::Equal, {"자재코드(기타자재)", "자재명(기타자재)"}};
    // NOT LIKE is not true for a null either, so a material without a classification row appears
    // in neither row 65 nor row 67.
    other.sql = {
        materialHeads("자재코드(기타자재)"),
        always("  Dbo_자재등록.호칭, Dbo_자재등록.규격명 "),
        always(kMaterialClassJoin + " WHERE (Dbo_자재분류등록.자재구분명 NOT LIKE '%원자재%') "
                                    "         AND (Dbo_자재등록.부문코드=:부문코드) "),
    };
    other.title = always("자재선택");
    other.popupField = {when({keyIs({"자재코드(기타자재)"})}, kMaterialCode), otherwise("Dbo_자재등록.자재명")};

    // The material whose stock this one is summed into: on a record of one material, one of the same classification
    // but not the material itself.
    Row summed{66, K::Equal, {"합산재고자재코드", "합산재고자재명"}};
    // On a record edit the own code is compared without its classification. That excludes just the
    // material itself because the condition before it already holds the list to the same
    // classification; without it, materials of other classifications with an equal own code would
    // vanish too.
    summed.sql = {
        {when({keyIs({"합산재고자재코드"})},
              "SELECT " + kMaterialCode + " AS 합산재고자재코드, Dbo_자재등록.자재명 AS 합산재고자재명"),
         otherwise("SELECT Dbo_자재등록.자재명 AS 합산재고자재명, " + kMaterialCode + " AS 합산재고자재코드 ")},
        always(" ," + kMaterialCode +
               " As FALSESJ_CD "
               " FROM {dbo}자재등록 Dbo_자재등록 "
               " WHERE  (Dbo_자재등록.부문코드=:부문코드) "),
        onlyWhen({control(C::DbEdit)},
                 " AND (Dbo_자재등록.자재분류코드 =:분류코드) AND (Dbo_자재등록.자재코드 <> :자재코드)"),
    };
    summed.title = always("합산재고자재선택");
    summed.popupField = {when({keyIs({"합산재고자재코드"})}, kMaterialCode), otherwise("Dbo_자재등록.자재명")};

    Row issuePurpose{116, K::Equal, {"출고구분코드"}};
    // The blank alternative has to come first: it matches and adds nothing, which keeps the
    // otherwise text from being used. The last condition limits the shared table to purposes that
    // belong to material classifications.
    issuePurpose.sql = {
        always("SELECT 출고구분코드,출고구분명 FROM 자재용도관리등록  WHERE (부문코드 =:부문코드) "),
        // A search-condition grid without a classification lists the purposes of every classification.
        {when({check(classConditionEmpty)}, ""), otherwise(" And  (관련코드 =:분류코드) ")},
        always(" AND  (관련테이블 ='자재분류등록') "),
    };
    issuePurpose.title = always("출고구분선택");
    issuePurpose.popupField = always("출고구분코드");

    // On the 기타자재출고입력 form the second company column goes by another name, FALSE운반회사코드. The key
    // rules turn 차량코드 into 차량코드(자재) there, which leads to row 49 and this fragment.
    const Part carrierOnOtherIssue = {
        when({captionHas({"기타자재출고입력"})}, ",차.거래처코드 as 운송사코드,차.거래처코드 as FALSE운반회사코드,"),
        otherwise(" ,차.거래처코드 as 운송사코드,차.거래처코드 as FALSE운송회사,")};

    // Serves only the unqualified keys and lists the vehicles of every product kind. Keys that the
    // form's caption has qualified go to rows 48 and 49.
    Row vehicles{47, K::Equal, {"차량코드", "차량번호"}};
    vehicles.sql = {{when({keyIs({"차량코드"})}, " SELECT 차.차량코드,차.차량번호,"),
                     otherwise(" SELECT 차.차량번호,차.차량코드,")},
                    // The vehicle with its transport company, which also fills the hidden 운송회사 and 운송회사명.
                    always(" 차.거래처코드 as 운송사코드,차.거래처코드 as FALSE운송회사,"
                           " 운송회사등록.거래처명 AS 운송사명,운송회사등록.거래처명 AS FALSE운송회사명 "
                           " FROM 차량등록 차 "
                           " LEFT OUTER JOIN 거래처등록 운송회사등록 "
                           " ON 차.부문코드 = 운송회사등록.부문코드 "
                           " AND 차.거래처코드 = 운송회사등록.거래처코드 "
                           " Where (차.부문코드=:부문코드 ) ")};
    vehicles.title = always("{key}선택");
    vehicles.popupField = always("{key}");

    // Kept in ascending order of number, with 64 to 67 ahead of the containing row 68. A new row
    // for a key that contains 자재코드 or 자재명 needs a number below 68, or row 68 answers first.
    return {
        vehicles,
        vehicleRow(48, {"차량코드(2차제품)", "차량번호(2차제품)"}, "2차제품", vehicleCarrier, always("차량번호")),
        vehicleRow(49, {"차량코드(자재)", "차량번호(자재)"}, "자재", carrierOnOtherIssue,
                   {when({keyIs({"차량코드(자재)"})}, "차량코드"), otherwise("차량번호")}),
        materialRow(50, {"분류코드", "자재분류코드"},
                    "Select  분류코드 As {alias},자재구분명,제품구분명 From 뷰_자재분류등록_세세분류포함 ",
                    "자재분류선택", "{key}"),
        materialRow(51, {"주요분류코드"},
                    "Select 자재분류코드 as 주요분류코드, 자재구분명 as 주요분류명 From 자재분류등록", "주요분류선택",
                    "자재분류코드"),
        materialRow(52, {"주요분류명"},
                    "Select 자재구분명 as 주요분류명, 자재분류코드 as 주요분류코드  From 자재분류등록", "주요분류선택",
                    "자재분류코드"),
        materialRow(53, {"분류코드(원자재)", "자재분류코드(원자재)"},
                    "Select  분류코드 ,자재구분명,제품구분명 From 뷰_자재분류등록_세세분류포함 "
                    "Where (부문코드 =:부문코드 ) And (자재구분명 Like '%원자재%')",
                    "자재분류선택", "분류코드"),
        materialRow(54, {"분류코드(기타자재)", "자재분류코드(기타자재)"},
                    "Select  분류코드 ,자재구분명,제품구분명 From 뷰_자재분류등록_세세분류포함 "
                    "Where (부문코드 =:부문코드 ) And (자재구분명 Not Like '%원자재%')",
                    "자재분류선택", "분류코드"),
        materialRow(55, {"자재구분명"}, "Select  자재구분명,분류코드,제품구분명 From 뷰_자재분류등록_세세분류포함 ",
                    "자재분류선택", "분류코드"),
        materialRow(56, {"제품구분명"}, "Select 제품구분명,자재분류코드 as 분류코드 ,자재구분명 From 자재분류등록 ",
                    "자재분류선택", "자재분류코드"),
        materialRow(57, {"생산제품"}, "SELECT 제품구분명  As 생산제품  FROM 제품구분등록 Where (자재 ='Y') ",
                    "생산제품선택", "제품구분명"),
        materialRow(58, {"사용내용"}, "SELECT Distinct  사용내용 FROM  뷰_사용내용팝업  ", "사용내용선택", "사용내용"),
        materialRow(59, {"자재구분명(거래처)"}, "Select 자재구분명,자재분류코드 From 자재분류등록", "자재분류선택",
                    "자재분류코드"),
        twin,
        raw,
        summed,
        other,
        materials,
        {69,
         K::Equal,
         {"세세분류코드", "DTITEMG_CD", "세세분류코드명"},
         {},
         {{when({keyIs({"세세분류코드명"})}, "SELECT 세세분류코드명 ,세세분류코드 "),
           otherwise("SELECT 세세분류코드,세세분류코드명 ")},
          onlyWhen({keyIs({"DTITEMG_CD"})}, ",세세분류코드 AS FALSEDTITEMG_CD "),
          always(" From 코드시스템분류 "
                 "Where (부문코드 =:부문코드) AND (관련코드 =:분류코드) "
                 "And  (관련테이블이름 ='자재분류등록') ")},
         always("자재세세분류선택"),
         // The name key is matched against the name column (there is no column 세세분류자재명).
         {when({keyIs({"세세분류코드명"})}, "세세분류코드명"), otherwise("세세분류코드")}},
        // On the bulk-edit forms of receipts the material's conversion bases, elsewhere the product kind's.
        {70,
         K::Equal,
         {"계산기준코드"},
         {},
         {{when({captionIs({"구매요청관련일괄수정상세폼", "기타자재입고일괄수정", "원자재입고일괄수정"})},
                "SELECT Dbo_제품별사용원자재등록디테일.계산기준코드,Dbo_제품별사용원자재등록디테일.환산량 "
                " FROM {dbo}제품별사용원자재등록디테일 Dbo_제품별사용원자재등록디테일 "
                " WHERE (Dbo_제품별사용원자재등록디테일.부문코드=:부문코드) AND "
                "(Dbo_제품별사용원자재등록디테일.자재코드=:자재코드) AND "
                "(Dbo_제품별사용원자재등록디테일.환산량 <> 0 ) "),
           otherwise("SELECT Dbo_제품별사용원자재등록.계산기준코드,Dbo_제품별사용원자재등록.비고  "
                     " FROM {dbo}제품별사용원자재등록 Dbo_제품별사용원자재등록 "
                     " LEFT OUTER JOIN {dbo}제품구분등록 Dbo_제품구분등록  "
                     "ON  ({sub:Dbo_제품별사용원자재등록.계산기준코드|1|1} = {text:Dbo_제품구분등록.제품구분코드}) "
                     " WHERE (Dbo_제품별사용원자재등록.부문코드=:부문코드) AND "
                     "(Dbo_제품구분등록.제품구분코드=:제품구분코드)")}},
         always("계산기준코드선택"),
         always("계산기준코드")},
        materialRow(71, {"계산기준코드(입고)"},
                    "SELECT Dbo_제품별사용원자재등록디테일.계산기준코드,Dbo_제품별사용원자재등록디테일.환산량 "
                    "FROM {dbo}제품별사용원자재등록디테일 Dbo_제품별사용원자재등록디테일  "
                    " WHERE (Dbo_제품별사용원자재등록디테일.부문코드=:부문코드) AND  "
                    "(Dbo_제품별사용원자재등록디테일.자재코드=:자재코드)",
                    "계산기준코드선택", "계산기준코드"),
        // A product kind's code is a number: the typed text is matched against it as text.
        materialRow(98, {"제품분류코드"},
                    "Select 제품구분코드 as 제품분류코드,제품구분명 as 제품분류명 From 제품구분등록 ", "제품분류선택",
                    "{text:제품구분코드}"),
        materialRow(99, {"제품분류명"},
                    "Select 제품구분명 as 제품분류명,제품구분코드 as 제품분류코드 From 제품구분등록 ", "제품분류선택",
                    "제품구분명"),
        materialRow(100, {"제품구분코드(자재)"},
                    "Select 제품구분코드,제품구분명 From 제품구분등록  Where (자재 = 'Y') AND (배합 = 'Y') ",
                    "제품구분선택", "{text:제품구분코드}"),
        materialRow(101, {"제품구분명(자재)"},
                    "Select 제품구분명,제품구분코드 From 제품구분등록 Where (자재 = 'Y') AND  (배합 = 'Y')",
                    "제품구분선택", "제품구분명"),
        materialRow(102, {"제품구분코드(매출)"},
                    "Select 제품구분코드,제품구분명 From 제품구분등록  Where (영업 = 'Y') ", "제품구분선택",
                    "{text:제품구분코드}"),
        materialRow(103, {"제품구분명(매출)"}, "Select 제품구분명,제품구분코드 From 제품구분등록 Where (영업 = 'Y') ",
                    "제품구분선택", "제품구분명"),
        // The kinds marked for mixes, written also under the mix register's own names.
        materialRow(
            104, {"제품구분명배합"},
            "Select 제품구분명 AS FALSE제품구분명배합,제품구분코드 AS FALSE제품구분코드배합,제품구분명,제품구분코드 "
            "From 제품구분등록 Where (배합 = 'Y') ",
            "제품구분선택", "제품구분명"),
        materialRow(
            105, {"제품구분코드배합"},
            "Select 제품구분코드 AS FALSE제품구분코드배합,제품구분명 AS FALSE제품구분명배합,제품구분코드,제품구분명 "
            "From 제품구분등록 Where (배합 = 'Y') ",
            "제품구분선택", "제품구분명"),
        materialRow(106, {"자재구분명(구분)"}, "SELECT 자재구분명 FROM 자재구분등록", "자재구분선택", "자재구분명"),
        materialRow(107, {"제품구분명(구분)"}, "SELECT 제품구분명  FROM 제품구분등록 Where (자재 ='Y')", "제품구분선택",
                    "제품구분명"),
        products,
        settling,
        sizes,
        nominal,
        // Products that have a specified mix under the design number.
        materialRow(
            112, {"제품코드배합"},
            " SELECT DISTINCT Dbo_시방배합표디테일.제품코드, Dbo_제품등록.제품명, Dbo_제품등록.호칭, "
            " Dbo_제품등록.규격명 "
            " FROM {dbo}시방배합표디테일 Dbo_시방배합표디테일 "
            " LEFT OUTER JOIN {dbo}제품등록 Dbo_제품등록 "
            " ON  (Dbo_시방배합표디테일.부문코드 = Dbo_제품등록.부문코드) "
            " AND  (Dbo_시방배합표디테일.제품코드 = Dbo_제품등록.제품코드) "
            "WHERE  (Dbo_시방배합표디테일.부문코드 =:부문코드) AND (Dbo_시방배합표디테일.제품구분=:제품구분코드) "
            "AND  (Dbo_시방배합표디테일.설계번호 =:설계번호) ",
            "제품코드선택", "Dbo_시방배합표디테일.제품코드"),
        materialRow(
            113, {"제품명배합"},
            " SELECT DISTINCT Dbo_제품등록.제품명, Dbo_시방배합표디테일.제품코드, Dbo_제품등록.호칭, "
            " Dbo_제품등록.규격명 "
            " FROM {dbo}시방배합표디테일 Dbo_시방배합표디테일 "
            " LEFT OUTER JOIN {dbo}제품등록 Dbo_제품등록 "
            " ON  (Dbo_시방배합표디테일.부문코드 = Dbo_제품등록.부문코드) "
            " AND  (Dbo_시방배합표디테일.제품코드 = Dbo_제품등록.제품코드) "
            "WHERE  (Dbo_시방배합표디테일.부문코드 =:부문코드) AND (Dbo_시방배합표디테일.제품구분=:제품구분코드) "
            "AND  (Dbo_시방배합표디테일.설계번호 =:설계번호) ",
            "제품명선택", "Dbo_제품등록.제품명"),
        materialRow(114, {"설계번호"},
                    "SELECT  Dbo_시방배합표.설계번호 FROM {dbo}시방배합표 Dbo_시방배합표 "
                    "WHERE  (Dbo_시방배합표.부문코드 =:부문코드) AND (Dbo_시방배합표.제품구분=:제품구분코드) ",
                    "{key}선택", "Dbo_시방배합표.설계번호"),
        materialRow(115, {"설계코드"},
                    "SELECT Dbo_시방배합표디테일.설계코드 FROM {dbo}시방배합표디테일 Dbo_시방배합표디테일 "
                    "WHERE (Dbo_시방배합표디테일.부문코드 =:부문코드) "
                    " and  (Dbo_시방배합표디테일.제품코드 =:제품코드) "
                    " AND  (Dbo_시방배합표디테일.설계번호 =:설계번호) "
                    " AND  (Dbo_시방배합표디테일.제품구분 =:제품구분코드) ",
                    "{key}선택", "Dbo_시방배합표디테일.설계코드"),
        issuePurpose,
        materialRow(117, {"출고구분명"},
                    "SELECT 출고구분명,출고구분코드 FROM 자재용도관리등록  WHERE (부문코드 =:부문코드)  And  (관련코드 "
                    "=:분류코드) "
                    " AND  (관련테이블 ='자재분류등록') ",
                    "출고구분선택", "출고구분코드"),
        materialRow(118, {"전송공장명"},
                    "SELECT 전송공장명, 전송공장코드 FROM 전송공장등록 WHERE (부문코드 =:부문코드) ", "{key}선택",
                    "전송공장코드"),
        materialRow(119, {"시공등급"}, "SELECT 시공등급, 설명 FROM 시공등급 ", "시공등급선택", "시공등급"),
    };
}

} // namespace erpgrid::catalogue
