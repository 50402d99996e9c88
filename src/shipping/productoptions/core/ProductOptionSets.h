#pragma once

#include "framework/records/core/SaveResult.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The numbered option sets of product inspection (QM_QCD_0005, one row per set; QM_QCD_0005_CFG_KIJUN, one row per
// option value) kept per department, site and product. Product inspection and the product-quality charts read a set
// through Option_Load / Option_Get; the option-set form lists, saves, creates and deletes sets through the calls
// below. Nothing here shows anything: reads throw qcdb::DbError, writes answer a SaveResult.
//
// Procedures (registered by registerProductOptionProcedures):
//   QM_QCD_0005_LST01_SP           department, site, product, period start, period end (positional): the sets whose
//                                  IN_DT lies in the period, newest IN_DT first, then IN_CD
//   QM_QCD_0005_CFG_KIJUN_LST01_SP department, site, product, IN_CD, CFG_KIND (positional): CFG_NM, CFG_VALUE of
//                                  one group of a set
//   QM_QCD_0005_CFG_KIJUN_LST02_SP department, site, product, IN_CD (positional): every value row of a set, by
//                                  CFG_KIND, then CFG_NM (the option grids of the form read their groups from it)
//   QM_QCD_0005_UDT01_SP           @MYXML (header, root QM_QCD_0005), @MYXML_CFG_KIJUN (values, root
//                                  QM_QCD_0005_CFG_KIJUN), @RS_ERROR, @RS_MSG: the header and every value of the set
//                                  in one transaction
//   QM_QCD_0005_INS01_SP           @MYXML (PROG_CD, 부문코드, SUBSITE_CD, PRODUCT_CD), @RS_ERROR, @RS_MSG, @RS_IN_CD:
//                                  a new set numbered "0", registered today; refused while the product has one
//                                  numbered "0"
//   QM_QCD_0005_DEL_SP             @AS_BuMunCode, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AS_IN_CD, @RS_ERROR, @RS_MSG: the
//                                  set and its values
void registerProductOptionProcedures();

namespace shipping {

// Option groups (CFG_KIND).
inline const QString kOptionShipColumns = QStringLiteral("거래처별출하자료사용유무");
inline const QString kOptionLotTests = QStringLiteral("검사로트및일반시험사용유무");
inline const QString kOptionDecimals = QStringLiteral("품질항목평균소수점기준");
inline const QString kOptionAnalysis = QStringLiteral("제품품질분석항목설정");
// The specimen counts are two groups: this prefix, "_" and the row "압축강도" or "휨강도".
inline const QString kOptionSpecimens = QStringLiteral("강도시료개수설정");
inline const QString kOptionSpecimensCompressive = QStringLiteral("강도시료개수설정_압축강도");
inline const QString kOptionSpecimensFlexural = QStringLiteral("강도시료개수설정_휨강도");

// Where the sets belong: the form's department, site and product.
struct ProductOptionSite
{
    QString buMunCode;
    QString subsiteCd;
    QString productCd;
};

// ---- reading a set (product inspection, product-quality charts)

// A set as its readers use it: its code and number, and every stored value keyed by group, "^^" and name.
// A default-constructed set (inCd empty) is "no set": every option reads as empty.
struct ProductOptionSet
{
    QString inCd;
    QString optionNo;
    QHash<QString, QString> values;

    bool isEmpty() const { return inCd.isEmpty(); }
};

// The set of the given code, or, when inCd is empty, the product's set in use (UYN "Y"; of several, the newest by
// IN_DT, then by IN_CD). An unknown code or no set in use gives an empty set.
ProductOptionSet Option_Load(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd = QString());
// The value of an option by group and name; empty when the set has none.
QString Option_Get(const ProductOptionSet& set, const QString& kind, const QString& name);

// Readers of the product-quality analysis group, with their fallbacks.
// "최대도수": the largest number of histogram classes; 0, empty, unreadable or above 20 read as 20.
int Option_MaxClasses(const ProductOptionSet& set);
// "최대로트수": the largest number of lots analysed; 0, empty or unreadable read as 40.
int Option_MaxLots(const ProductOptionSet& set);

// ---- the option-set form's calls

// The header of a set as the form edits it (QM_QCD_0005's columns but the key).
struct ProductOptionHeader
{
    QString inCd;
    QString uyn; // "Y" in use; " " or empty not
    QString optionNo;
    QString inDt; // "yyyy-mm-dd"
    QString checkerCd;
    QString checkerNm;
    QString remark;
};

// One option value of a set.
struct ProductOptionValue
{
    QString kind;
    QString name;
    QString value;
};

// The period the list reads: with more than ten sets the given period, otherwise the whole range of the product's
// registration dates (so that every set is listed).
struct OptionListPeriod
{
    QString start;
    QString end;
};
OptionListPeriod productOptionListPeriod(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& start,
                                         const QString& end);
// The sets of the period, as QM_QCD_0005_LST01_SP returns them.
qcdb::RowSet productOptionList(qcdb::QcDatabase& db, const ProductOptionSite& site, const OptionListPeriod& period);
// One set's row of QM_QCD_0005 (every column); empty when there is none.
qcdb::RowSet productOptionRead(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd);
// The stored values of one group of a set, as QM_QCD_0005_CFG_KIJUN_LST01_SP returns them.
QList<ProductOptionValue> productOptionValues(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd,
                                              const QString& kind);
// Whether the product has a set still numbered "0".
bool productOptionHasNewSet(qcdb::QcDatabase& db, const ProductOptionSite& site);

// The two save documents (EUC-KR): the header (keys, UYN, OPTION_NO, IN_DT, REMARK, CHECKER_CD, CHECKER_NM) and one
// row per value, every value sent with or without text.
QByteArray productOptionHeaderDocument(const ProductOptionSite& site, const ProductOptionHeader& header);
QByteArray productOptionValuesDocument(const ProductOptionSite& site, const QString& inCd,
                                       const QList<ProductOptionValue>& values);
// Saves a set's header and values in one QM_QCD_0005_UDT01_SP call (the documents also written into xmlDir as
// "QCD_0005_01.xml" and "QCD_0005_01_CFG_KIJUN.xml" when it is given).
SaveResult saveProductOptionSet(qcdb::QcDatabase& db, const ProductOptionSite& site, const ProductOptionHeader& header,
                                const QList<ProductOptionValue>& values, const QString& xmlDir = QString());

// A new set and its code (@RS_IN_CD, or the program's next document number when the procedure gave none).
struct ProductOptionCreated
{
    SaveResult result;
    QString inCd;
};
ProductOptionCreated createProductOptionSet(qcdb::QcDatabase& db, const QString& progCd, const ProductOptionSite& site,
                                            const QString& xmlDir = QString());
SaveResult deleteProductOptionSet(qcdb::QcDatabase& db, const ProductOptionSite& site, const QString& inCd);

} // namespace shipping
