/*
 * Builds a daily list of inspected lots in three independent pieces: the grid columns for a kind,
 * the field names for the report, and the query that reads the rows. Grid and report find their
 * values by column name, so the names in the lists have to match those the query selects.
 */
#include "shipping/product/core/ProductDayList.h"

#include "qcdb/core/QcDatabase.h"

using namespace Qt::StringLiterals;

namespace shipping {

// The kind is matched by substring, so "외부" anywhere in it adds the two extra columns. The list
// starts with ORD_NO alone so that this pair lands in second and third place.
QList<DayListColumn> productDayListColumns(const QString& kind)
{
    QList<DayListColumn> cols{{u"ORD_NO"_s, u"예정No"_s}};
    if (kind.contains(u"외부"_s))
        cols << DayListColumn{u"SUSIN_NM"_s, u"   수신처   "_s} << DayListColumn{u"PRN_DT"_s, u" 발송일자 "_s};
    cols << DayListColumn{u"CUST_NM"_s, u"   거래처명   "_s} << DayListColumn{u"FILD_NM"_s, u"   납품처명   "_s}
         << DayListColumn{u"SERKE_NO"_s, u"  설계번호  "_s} << DayListColumn{u"SERKE_CD"_s, u"설계코드"_s}
         << DayListColumn{u"BEAHAPBI"_s, u"   배합비   "_s} << DayListColumn{u"LOT_NO"_s, u" 로트번호 "_s}
         << DayListColumn{u"LOT_SIZE"_s, u"로트크기"_s} << DayListColumn{u"SLUMP_AVG"_s, u"슬럼프&플로"_s}
         << DayListColumn{u"AIR_AVG"_s, u"공기량"_s} << DayListColumn{u"YUMHWAMUL_AVG"_s, u"염화물량"_s}
         << DayListColumn{u"KANGDO28_AVG"_s, u"28일강도"_s} << DayListColumn{u"KANGDO00_AVG"_s, u"기타강도"_s}
         << DayListColumn{u"ONDO"_s, u"온도"_s} << DayListColumn{u"CHECK_TIME"_s, u"측정시간"_s}
         << DayListColumn{u"CAR_NM"_s, u"차량NO"_s} << DayListColumn{u"LOT_DECISION"_s, u" 합부 "_s}
         << DayListColumn{u"KANGDO_DECISION"_s, u"강도합부"_s} << DayListColumn{u"LOT_IN_CD"_s, u"LOT_IN_CD"_s}
         << DayListColumn{u"IN_CD"_s, u"IN_CD"_s};
    return cols;
}

// The order is that of the grid columns, without SUSIN_NM, PRN_DT, LOT_IN_CD and IN_CD. The list
// is built on the first call and the reference stays valid afterwards.
const QStringList& productDayListReportFields()
{
    static const QStringList fields{
        u"ORD_NO"_s,       u"CUST_NM"_s,  u"FILD_NM"_s,    u"SERKE_NO"_s, u"SERKE_CD"_s,      u"BEAHAPBI"_s,
        u"LOT_NO"_s,       u"LOT_SIZE"_s, u"SLUMP_AVG"_s,  u"AIR_AVG"_s,  u"YUMHWAMUL_AVG"_s, u"KANGDO28_AVG"_s,
        u"KANGDO00_AVG"_s, u"ONDO"_s,     u"CHECK_TIME"_s, u"CAR_NM"_s,   u"LOT_DECISION"_s,  u"KANGDO_DECISION"_s};
    return fields;
}

// A delivery without lots survives the LEFT JOIN but not the WHERE: its lot fields are null,
// COALESCE turns them into '' and all five tests fail. A lot with counts '0' and null, no slump
// and no temperature still appears if it has a LOT_NO. The bound values must keep the order of the
// five placeholders.
qcdb::RowSet productDayList(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                            const QString& ordDt, const QString& kind)
{
    // Counts are texts: a lot has specimens when its count is neither empty nor "0". The two strength means are the
    // lot row's copy of its sheet's.
    return db.select(
        u"SELECT M.ORD_NO, M.SUSIN_NM, M.PRN_DT, M.CUST_NM, M.FILD_NM, M.SERKE_NO, M.SERKE_CD, M.BEAHAPBI, "
        u"L.LOT_NO, L.LOT_SIZE, L.SLUMP_AVG, L.AIR_AVG, L.YUMHWAMUL_AVG, L.CAR_NM, L.ONDO, L.CHECK_TIME, "
        u"L.LOT_DECISION, L.KANGDO_DECISION, L.KANGDO28_AVG, L.KANGDO00_AVG "
        u"FROM QM_QCD_0001 M "
        u"LEFT JOIN QM_QCD_0001_LOT L ON M.부문코드 = L.부문코드 AND M.SUBSITE_CD = L.SUBSITE_CD "
        u"AND M.PRODUCT_CD = L.PRODUCT_CD AND M.IN_CD = L.IN_CD "
        u"WHERE (COALESCE(L.KANGDO28_CNT, '') NOT IN ('', '0') OR COALESCE(L.KANGDO00_CNT, '') NOT IN ('', '0') "
        u"OR COALESCE(L.SLUMP_1, '') <> '' OR COALESCE(L.ONDO, '') <> '' OR COALESCE(L.LOT_NO, '') <> '') "
        u"AND M.부문코드 = ? AND M.SUBSITE_CD = ? AND M.PRODUCT_CD = ? AND M.ORD_DT = ? AND M.KIND = ? "
        u"ORDER BY M.ORD_NO, L.LOT_NO"_s,
        {dept, site, product, ordDt, kind});
}

} // namespace shipping
