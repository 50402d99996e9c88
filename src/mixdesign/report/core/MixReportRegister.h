#pragma once

// The register of mix reports issued to customers: the reports of a period of issue dates, optionally of one customer
// and one delivery site, newest first, as the register form lists and prints them. It only reads.

#include "framework/core/CalendarMarks.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The search grid in_t_gr: one row of twelve cells, the captions "검색시작일", "검색마감일", "거래처명", "납품처명"
// centred left of the period's dates START_DT and END_DT (picked from the calendar only), the customer 거래처명 and
// the delivery site 납품처명 (typed, or looked up as "name/code"; lookups "customer" and "site"), and the hidden
// CUST_CD, CUST_NM, FILD_CD, FILD_NM the lookups fill.
const GridLayout& Register_SearchLayout();

// The code a search cell "name/code" names: the text after its first "/", or the whole text when it has none (a
// code typed by hand). It is only ever bound as a value.
QString Register_CellCode(const QString& cell);

// What the register is searched by: the form's keys, the period as the cells hold it ("yyyy-mm-dd", both ends
// included) and the two lookup cells as shown.
struct RegisterSearch
{
    QString dept, site, product;
    QString start, end;
    QString customerCell, siteCell;
};

// The columns of the list after its unnamed first column, in order, with their captions (blanks kept); the last one,
// IN_CD, is hidden.
struct RegisterColumn
{
    QString name, caption;
};
const QList<RegisterColumn>& Register_ListColumns();

// The reports of the search, newest issue date first and the reports of one date in the order they were issued.
qcdb::RowSet Register_Search(qcdb::QcDatabase& db, const RegisterSearch& search);

// The list rows of the reports: for every list column the report's text of the same name, and 설계번호 as
// SERKE_NO + "-" + SERKE_NO2.
QList<QStringList> Register_Rows(const qcdb::RowSet& reports);

// The days the calendar marks: issue dates of the department and site, of every product.
CalendarMarkSource Register_IssueDays(const QString& dept, const QString& site);

} // namespace mixdesign
