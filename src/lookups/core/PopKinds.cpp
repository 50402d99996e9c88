/*
 * Holds the catalogue of popup lists: each entry names its columns and where its rows come from,
 * which is a query, a stored procedure or fixed texts, with its order, filters and sizing. Small
 * builders make the kinds that differ in little more than name, caption or condition, and
 * buildKinds joins them with the single ones. The catalogue is built once, on first use, and
 * popKind and popKindNames read it from then on. Queries are kept without their ORDER BY, and
 * their first two placeholders are department and site, in that order, unless the kind is marked
 * withoutSite.
 */
#include "lookups/core/PopKinds.h"

#include <QHash>

// Compares names without regard to case and returns the first match, or -1 when the kind has no
// such column.
int PopKind::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An empty caption falls back to the column's declared name, so "설계번호" of the kind "설계번호2" is
// headed by its own name. An unknown column comes back as it was asked for.
QString PopKind::captionOf(const QString& column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        return column;
    return columns[i].caption.isEmpty() ? columns[i].name : columns[i].caption;
}

namespace {

// For queries on a single table. Joined queries write the condition out with their table alias,
// since both tables have these columns.
const QString kDs = QStringLiteral("부문코드 = ? AND SUBSITE_CD = ?");

// Gives 27 names, C1 to AD10, in a fixed order. "공정관리옵션NO" uses them both as selected fields and
// as list columns.
QStringList slotNames()
{
    QStringList s;
    for (int i = 1; i <= 3; ++i)
        s << QStringLiteral("C%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        s << QStringLiteral("B%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        s << QStringLiteral("W%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        s << QStringLiteral("S%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        s << QStringLiteral("G%1").arg(i);
    for (int i = 1; i <= 10; ++i)
        s << QStringLiteral("AD%1").arg(i);
    return s;
}

// The name serves as key and as start of the caption: "검사자" gives "검사자선택". A staff row whose UYN
// is NULL counts as in use.
PopKind staffKind(const QString& name)
{
    PopKind k;
    k.name = name;
    k.caption = name + "선택";
    k.columns = {{"MER_CD", "코드", 40}, {"MER", "이름", 200}};
    // Staff marked as no longer in use are not offered for new entries.
    k.sql = "SELECT * FROM QM_MER WHERE " + kDs + " AND COALESCE(UYN, 'Y') <> 'N'";
    k.orderBy = "MER";
    k.panel = PopPanel::Staff;
    return k;
}

// The left join keeps a customer without sites as one row with NULL site columns, while a customer
// with three sites gives three rows. The text ends inside the WHERE clause, so users append
// further conditions with " AND ".
const QString kCustJoin = QStringLiteral(" FROM QM_CUST C LEFT JOIN QM_CUST_FILD F ON F.부문코드 = C.부문코드 AND "
                                         "F.SUBSITE_CD = C.SUBSITE_CD AND F.CUST_CD = C.CUST_CD "
                                         "WHERE C.부문코드 = ? AND C.SUBSITE_CD = ?");

// The kinds made here list the same raw-material suppliers with their plants. Only the name, the
// caption and the two headings differ.
PopKind supplierKind(const QString& name, const QString& custCaption, const QString& fildCaption)
{
    PopKind k;
    k.name = name;
    k.caption = name + "선택";
    k.columns = {
        {"CUST_CD", "코드", 40}, {"CUST_NM", custCaption, 250}, {"FILD_CD", "코드", 40}, {"FILD_NM", fildCaption, 250}};
    k.sql = "SELECT C.CUST_CD, C.CUST_NM, F.FILD_CD, F.FILD_NM" + kCustJoin +
            " AND C.CUST_KIND = '자재' AND C.KIND = '원자재'";
    k.orderBy = "C.CUST_NM, F.FILD_NM";
    k.widthMode = PopWidth::Plus30;
    k.panel = PopPanel::Supplier;
    return k;
}

// The choices of a site option that the department and site use.
PopKind optionChoiceKind(const QString& name, const QString& caption, const QString& colCaption, int colWidth,
                         const QString& cfgName)
{
    PopKind k;
    k.name = name;
    k.caption = caption;
    k.columns = {{"CB_F1", colCaption, colWidth}};
    // EXISTS only tests that the site has the option, so the site's rows never multiply the
    // choices.
    k.sql = "SELECT CB.CB_F1 FROM BSCONFIG_CB CB JOIN BSCONFIG C ON C.CFG_CD = CB.CFG_CD "
            "WHERE EXISTS (SELECT 1 FROM BSCONFIG_SITE S WHERE S.CFG_CD = C.CFG_CD AND S.부문코드 = ? AND "
            "S.SUBSITE_CD = ?) AND C.CFG_NM = ?";
    // Fills the third placeholder, CFG_NM, and so has to be bound after department and site.
    k.extraBinds = {cfgName};
    k.orderBy = "CB.CB_NO";
    k.widthMode = PopWidth::Fixed;
    k.formWidth = 180;
    return k;
}

// kindCondition is appended straight to the WHERE clause, so it must be empty or start with " AND
// ". "전체배합표" passes an empty one and lists every kind of mix.
PopKind mixTableKind(const QString& name, const QString& kindCondition)
{
    PopKind k;
    k.name = name;
    k.caption = name + "선택";
    k.columns = {{"SERKE_CD", "설계코드", 60}, {"BEAHAPBI", "배합비", 200}, {"T_IN_CD", "", 0}};
    k.sql = "SELECT * FROM QM_QCG_0001_TABLE WHERE " + kDs + kindCondition;
    k.orderBy = "SERKE_CD, BEAHAPBI";
    // Filters may name table columns that the list does not show, such as KIND.
    k.filterColumns = {"IN_CD", "SERKE_NO", "SERKE_NO2", "SERKE_CD", "BEAHAPBI", "KIND"};
    return k;
}

// Each entry holds one text per column, in the order of columns. An empty text as first entry
// offers a blank choice.
PopKind fixedKind(const QString& name, const QString& caption, const QList<PopColumn>& columns,
                  const QList<QStringList>& entries, bool entryFromFilter)
{
    PopKind k;
    k.name = name;
    k.caption = caption;
    k.columns = columns;
    k.source = PopSource::Fixed;
    k.entries = entries;
    k.entryFromFilter = entryFromFilter;
    k.autoSize = true;
    return k;
}

// The order here is the order popKindNames reports. Names must be unique, because popKind stops at
// the first match and a second kind of the same name could not be reached.
QList<PopKind> buildKinds()
{
    QList<PopKind> kinds;
    for (const char* n : {"검사자", "설계자", "시험자", "관리자", "작성자", "채취자", "결재자"})
        kinds << staffKind(QString::fromUtf8(n));

    // Customers and sites.
    kinds << supplierKind("제조자명", "제조자명", "생산공장명");
    kinds << supplierKind("생산공장", "제조자명", "생산공장명");
    kinds << supplierKind("생산공장명2", "생산공장명", "도시명");
    {
        PopKind k;
        k.name = "거래처명(영업)";
        k.caption = "거래처/납품처명 등록자료";
        k.columns = {{"CUST_CD", "코드", 40},
                     {"CUST_NM", "거래처명", 250},
                     {"FILD_CD", "코드", 40},
                     {"FILD_NM", "납품처명", 250},
                     {"ADDR", "주소", 0}};
        k.sql = "SELECT C.CUST_CD, C.CUST_NM, F.FILD_CD, F.FILD_NM, F.ADDR" + kCustJoin + " AND C.CUST_KIND = '영업'";
        k.orderBy = "C.CUST_NM, F.FILD_NM";
        // The mix report's site lookup narrows the sites to those of the customer chosen.
        k.filterColumns = {"CUST_CD"};
        // CUST_CD exists in both joined tables, so a filter on it without the qualifier would be
        // ambiguous.
        k.filterQualifier = "C.";
        k.widthMode = PopWidth::Plus30;
        k.panel = PopPanel::Sales;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "거래처명2(영업)";
        k.caption = "거래처명 등록자료";
        k.columns = {{"CUST_CD", "코드", 40}, {"CUST_NM", "거래처명", 250}};
        // Reads the customers alone, without the join to their sites, so a customer with several
        // sites still appears once.
        k.sql = "SELECT CUST_CD, CUST_NM FROM QM_CUST WHERE " + kDs + " AND CUST_KIND = '영업'";
        k.orderBy = "CUST_NM, CUST_CD";
        k.widthMode = PopWidth::Plus30;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "납품처코드";
        k.caption = "납품처명 등록자료";
        k.columns = {{"FILD_CD", "코드", 40}, {"FILD_NM", "납품처명", 350}, {"CUST_CD", "", 0}};
        // Reads the sites alone, so those of customers of any CUST_KIND are listed until a CUST_CD
        // filter narrows them.
        k.sql = "SELECT F.FILD_CD, F.FILD_NM, F.CUST_CD FROM QM_CUST_FILD F WHERE F.부문코드 = ? AND F.SUBSITE_CD = ?";
        k.orderBy = "F.FILD_NM";
        k.filterColumns = {"CUST_CD"};
        k.filterQualifier = "F.";
        k.widthMode = PopWidth::Plus30;
        kinds << k;
    }
    kinds << optionChoiceKind("관민구분", "구분선택", "구분", 40, "거래처(영업)관민구분");

    // Mixes.
    kinds << mixTableKind("시방배합표", " AND KIND = '시방배합'");
    kinds << mixTableKind("시험배합표", " AND KIND = '시험배합'");
    kinds << mixTableKind("전체배합표", QString());
    {
        PopKind k;
        k.name = "참고자료";
        k.caption = "참고자료선택";
        k.columns = {{"SERKE_CD", "설계코드"}, {"BEAHAPBI", "배합비"}, {"SIHUM_DT", "시험일자"}, {"S_IN_CD", "", 0}};
        k.sql = "SELECT * FROM QM_QCG_0001_SIHUM WHERE " + kDs;
        k.orderBy = "SERKE_CD, BEAHAPBI";
        k.filterColumns = {"IN_CD", "SERKE_NO", "SERKE_NO2", "SERKE_CD", "BEAHAPBI", "KIND"};
        k.autoSize = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "설계번호";
        k.caption = "설계번호선택";
        k.columns = {{"SERKE_NO", "설계번호"}};
        // Several mixes can share a SERKE_NO and differ in SERKE_NO2. DISTINCT lists the number
        // once.
        k.sql = "SELECT DISTINCT SERKE_NO FROM QM_QCG_0001 WHERE " + kDs + " AND KIND = '시방배합'";
        k.orderBy = "SERKE_NO";
        k.autoSize = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "설계번호2";
        k.caption = "설계번호선택";
        k.columns = {
            {"설계번호", ""}, {"KIND", "구분"}, {"SERKE_IN_CD", "", 0}, {"SERKE_NO", "", 0}, {"SERKE_NO2", "", 0}};
        // Joins the two parts for display: "12" and "3" give "12-3". COALESCE keeps a NULL part
        // from making the whole text NULL, so a missing second part gives "12-".
        k.sql = "SELECT COALESCE(SERKE_NO, '') || '-' || COALESCE(SERKE_NO2, '') AS 설계번호, KIND, IN_CD AS "
                "SERKE_IN_CD, SERKE_NO, SERKE_NO2 FROM QM_QCG_0001 WHERE " +
                kDs;
        // Sorts as text, not as numbers: "10-1" is compared as "101" and comes before "9-1",
        // compared as "91".
        k.orderBy = "COALESCE(SERKE_NO, '') || COALESCE(SERKE_NO2, ''), KIND";
        // These are the table's own names, since a WHERE clause cannot use the aliases of the
        // select list. The column shown as SERKE_IN_CD is therefore filtered as IN_CD.
        k.filterColumns = {"IN_CD", "KIND", "SERKE_NO", "SERKE_NO2"};
        k.autoSize = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "배합보고서발송현황";
        k.caption = "배합보고서발송현황";
        k.columns = {{"CUST_NM", "거래처명", 180},  {"FILD_NM", "납품처명", 180}, {"BEAHAPBI", "배합비", 80},
                     {"SERKE_NO", "설계번호", 110}, {"SERKE_CD", "설계코드", 60}, {"PRN_DT", "발송일자", 80}};
        k.sql = "SELECT * FROM QM_QCG_0005 WHERE " + kDs;
        k.orderBy = "PRN_DT";
        // The planned mix table asks by the names of the customer and delivery site as the ERP's plan gives them.
        k.filterColumns = {"CUST_CD", "FILD_CD", "SERKE_NO", "SERKE_CD", "BEAHAPBI", "PRN_DT", "CUST_NM", "FILD_NM"};
        kinds << k;
    }
    {
        PopKind k;
        k.name = "배합보고서자재옵션";
        k.caption = "배합보고서자재옵션선택";
        k.columns = {{"ITEMCFG_NM", "  자재옵션NO  "}, {"ITEMCFG_CD", "", 0}};
        // A row whose UYN is NULL is left out here, unlike in the staff lists, where NULL counts
        // as in use.
        k.sql = "SELECT IN_CD AS ITEMCFG_CD, IN_NM AS ITEMCFG_NM FROM QM_QCG_0009 WHERE " + kDs + " AND UYN = 'Y'";
        k.orderBy = "IN_CD";
        k.autoSize = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "믹서트럭출하예정표";
        k.caption = "믹서트럭출하예정표선택";
        k.columns = {{"CUST_NM", "거래처명", 180},
                     {"FILD_NM", "현장명", 180},
                     {"SERKE_NO", "설계번호", 110},
                     {"SERKE_CD", "설계코드", 60},
                     {"BEAHAPBI", "배합비", 80}};
        k.source = PopSource::QcProc;
        // The procedure supplies the rows, so this kind carries no query, order or filter columns
        // of its own.
        k.procName = "QM_QCC_0001_ITEMS_LST01_SP";
        k.widthMode = PopWidth::Fixed;
        k.formWidth = 610;
        kinds << k;
    }

    // Options and records.
    {
        // The caption, the heading and the option name are the same text here, but only the last
        // argument reaches the query, where it must equal CFG_NM.
        PopKind k = optionChoiceKind("B/P구분", "B/P구분", "B/P구분", 80, "B/P구분");
        k.startRows = 3;
        k.firstDataRow = 2;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "공정관리옵션NO";
        k.caption = "공정관리옵션NO선택";
        // One list feeds both the SELECT and the grid columns, so the two cannot drift apart. It
        // ends up with 32 fields: these five and the 27 slot names.
        QStringList fields = {"OPTION_CD", "SERKE_NO", "BJ1", "BJ2", "BJ3"};
        fields << slotNames();
        // Only the option number gets a caption. The loop starts at 1 to skip it and adds the
        // other 31 fields without one.
        k.columns = {{"OPTION_CD", "공정옵션No"}};
        for (int i = 1; i < fields.size(); ++i)
            k.columns << PopColumn{fields[i], QString(), -1};
        k.columns << PopColumn{"BP", QString(), -1}; // no field fills it
        k.sql = "SELECT " + fields.join(", ") + " FROM QM_QCC_0007 WHERE " + kDs + " AND AYN = 'Y'";
        k.orderBy = "OPTION_CD";
        k.autoSize = true;
        k.hideAfterFirst = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "제품검사옵션NO";
        k.caption = "제품검사옵션NO선택";
        k.columns = {{"OPTION_NO", "  제품검사옵션NO  "}, {"OPTION_IN_CD", "", 0}};
        k.sql = "SELECT IN_CD AS OPTION_IN_CD, OPTION_NO FROM QM_QCD_0005 WHERE " + kDs;
        // Newest first. IN_CD settles the order of options entered on the same date.
        k.orderBy = "IN_DT DESC, IN_CD DESC";
        k.autoSize = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "공정관리골재입도시험자료선택";
        k.caption = "공정관리골재입도시험자료선택선택";
        k.columns = {{"INSPT_DT", "작업일자"}, {"LOTNO", "로트번호"}, {"IN_CD", "", 0}};
        k.sql = "SELECT A.INSPT_DT, A.LOTNO, A.IN_CD FROM QM_QCC_0005 A WHERE A.부문코드 = ? AND A.SUBSITE_CD = ?";
        k.orderBy = "A.INSPT_DT DESC";
        k.autoSize = true;
        k.widthMode = PopWidth::Plus60;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "자재사용량검사_자재선택";
        k.caption = "자재사용량검사_자재선택선택";
        k.columns = {
            {"ITEM_NM", "자재명"}, {"ITEM_UNIT", "단위"}, {"ITEM_KIND", "자재종류"}, {"ITEM_ERROR", "계량오차"}};
        // One list for the whole database: no department or site condition.
        k.sql = "SELECT ITEM_NM, ITEM_UNIT, ITEM_KIND, ITEM_ERROR FROM QM_QCC_0023_OPTION";
        // Must agree with the query, which has no placeholders that department and site could be
        // bound to.
        k.withoutSite = true;
        k.orderBy = "IN_CD";
        k.autoSize = true;
        k.widthMode = PopWidth::Plus60;
        k.lastRowCurrent = true;
        kinds << k;
    }
    {
        PopKind k;
        k.name = "자재사용량검사_ERP자재연결";
        k.caption = "자재사용량검사_ERP자재연결선택";
        k.columns = {{"자재코드", ""}, {"자재명", ""}, {"호칭", ""}, {"규격명", ""}, {"단위", ""}};
        k.source = PopSource::Erp;
        // The code shown is class code and material code run together: "01" and "005" give
        // "01005". The conditions on B also drop materials that have no class row, in spite of the
        // outer join.
        k.sql = "SELECT A.자재분류코드 || A.자재코드 AS 자재코드, A.자재명, A.호칭, A.규격명, A.단위 FROM 자재등록 A "
                "LEFT OUTER JOIN 자재분류등록 B ON A.부문코드 = B.부문코드 AND A.자재분류코드 = B.자재분류코드 "
                "WHERE B.자재구분명 LIKE '%원자재%' AND (B.제품구분명 = '레미콘' OR B.제품구분명 = '공통')";
        // The join matches each material to the class of its own department, but the query has no
        // placeholder for a department or site, so materials of all departments are listed.
        k.withoutSite = true;
        k.orderBy = "A.자재분류코드 || A.자재코드";
        k.autoSize = true;
        k.widthMode = PopWidth::Plus60;
        k.lastRowCurrent = true;
        kinds << k;
    }

    // Vehicles.
    {
        PopKind k;
        k.name = "차량번호";
        k.caption = "차량번호선택";
        k.columns = {{"CAR_CD", "코드", 40}, {"CAR_NM", "차량번호", 200}};
        k.sql = "SELECT * FROM QM_CAR WHERE " + kDs;
        k.orderBy = "CAR_CD";
        k.panel = PopPanel::Vehicle;
        kinds << k;
    }

    // Fixed lists.
    kinds << fixedKind("콘크리트구분", "콘크리트구분선택", {{"CON_GB", "  콘크리트구분  "}},
                       {{""}, {"보통콘크리트"}, {"고강도콘크리트"}, {"포장콘크리트"}, {"기타콘크리트"}}, true);
    kinds << fixedKind("공기량기준", "공기량기준선택", {{"AIR_GM", "  공기량기준  "}},
                       {{""}, {"4.5 ± 1.5"}, {"3.5 ± 1.5"}, {"5.5 ± 1.5"}}, true);
    kinds << fixedKind("배합출력", "표시선택", {{"BEAHAP_PRN", "  표시  "}}, {{""}, {"N"}}, false);
    kinds << fixedKind("회수수적용", "회수수선택", {{"HESUSU_GUBUN", "회수수"}}, {{""}, {"N"}}, false);
    // The second text of each entry is the tolerance alone, such as "-1 ~ +2" for the cement line,
    // so a pick can take it without parsing the text shown.
    kinds << fixedKind("자재사용량검사_자재종류", "자재사용량검사_자재종류선택",
                       {{"자재종류", "  자재종류 "}, {"계량오차", "", 0}},
                       {{"시멘트: -1% ~ +2%", "-1 ~ +2"},
                        {"골재: ±3%", "±3"},
                        {"물: -2% ~ +1%", " -2 ~ +1"},
                        {"혼화제: ±3%", " ±3"},
                        {"혼화재: ±2%", " ±2"}},
                       false);
    // Has no blank entry, unlike the lists of concrete type and air content, so a pick is one of
    // the two periods.
    kinds << fixedKind("제품생산배합량검사_검사주기", "제품생산배합량검사_검사주기선택", {{"검사주기", ""}},
                       {{"심사당일"}, {"3개월이전"}}, false);
    return kinds;
}

// The list is built on the first call and kept until the program ends. That call reads constants
// such as kDs, so it must not come from a static initialiser that may run before them.
const QList<PopKind>& allKinds()
{
    static const QList<PopKind> kinds = buildKinds();
    return kinds;
}

} // namespace

// Names must match exactly, including case. The pointer leads into the shared catalogue, so it
// stays valid while the program runs and must not be deleted. An unknown name gives nullptr, which
// callers have to check.
const PopKind* popKind(const QString& name)
{
    for (const PopKind& k : allKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

// Returns a fresh list in catalogue order, which the caller may change without touching the kinds.
QStringList popKindNames()
{
    QStringList names;
    for (const PopKind& k : allKinds())
        names << k.name;
    return names;
}
