#pragma once

#include "charts/core/ControlChart.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}
namespace shipping {
struct ProductOptionSet;
}

// The product quality analysis: the inspection lots of the product checks of a period as subgroups of one quality
// item, the option set's formats and caps, and the query that finds the lots.
struct FieldLookup;

namespace charts {

// The records a program id analyses: "확인내부" for QCE_0006_01, "제품내부" for any other.
QString productKindOf(const QString& programId);

// What a quality item reads and shows.
struct ProductItem
{
    QString family;    // the value columns' stem: "KANGDO28", "KANGDO00", "SLUMP", "AIR", "YUMHWAMUL", "ONDO"
    QString digitRule; // the option naming the item's digit rule ("압축강도" ..), empty for temperature
    QString unit;      // "MPa", "mm", "%", "Kg/m3", "℃"
    bool strength = false;
    bool temperature = false;
};
// Keywords in the order 강도, 슬럼프, 공기량, 염화물량, 온도; an item of none reads as a strength.
ProductItem productItem(const QString& item);
// The unit shown for an item and chart kind: a strength charted as development ratio is in "%".
QString productUnit(const QString& item, const QString& chartKind);

// The engine's settings of an item under the active option set (no set: "%5.0f" / "%5.1f", class cap 20).
ChartSettings productChartSettings(const QString& item, const shipping::ProductOptionSet& options);

struct ProductQuery
{
    QString buMunCode, subsiteCd, productCd;
    QString kind;
    QString start, end;
    QString customer;          // 거래처명: "name/code", or a name
    QString deliverySite;      // 납품처명: the same
    QString ho, kangdo, slump; // the mix-code parts
    QString item;
    int n = 0;
    QString startLot;
    int rowCap = 40; // most list rows: no more records than this and one are read
};

// The statement of the lots (values bound; the parts of the mix code compared by position and length).
qcdb::BoundSql productLotQuery(const ProductQuery& q);

struct ProductRow
{
    QString ordDt, lotNo, serkeCd, beahapbi;
    QStringList values; // N1..Nn as listed
};

struct ProductLoad
{
    QList<ProductRow> rows;
    QString remark; // the lot at which the list was cut; empty when it was not
    QString error;  // a load refused (nothing listed)
};

// The lots in order as list rows: a strength lot gives count div n subgroups, every other lot one; temperature one
// value. With developmentRatio each value is value / the mix code's strength × 100 in the strength format (an empty
// reading stays empty); a mix code without a strength refuses the load, named. The list stops at rowCap rows.
ProductLoad productSubgroups(const qcdb::RowSet& lots, const QString& item, int n, int rowCap, bool developmentRatio,
                             const QString& strengthFormat);
ProductLoad productChartLoad(qcdb::QcDatabase& db, const ProductQuery& q, bool developmentRatio,
                             const QString& strengthFormat);

// The condition's customer: the list "거래처명2(영업)" on its "name/code" (the code located, else the name searched);
// its code and name go into CUST_CD and CUST_NM, "name/code" into 거래처명, and the delivery site's codes are let go.
const FieldLookup& productCustomerLookup();

} // namespace charts
