#pragma once

#include "testrecords/fresh/core/FreshConcreteCalc.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The records of the fresh-concrete tests (QM_QCB_0001 … QM_QCB_0004) and what they read of the mix designs.
namespace freshConcrete {

struct DesignKey
{
    QString buMunCode, subsiteCd, productCd;
    QString serkeNo; // design number
    QString serkeCd; // design code
};

// The specified mix ('시방배합') of a design code: its mix code and quantities per cubic metre. Only the specified mix
// answers: a trial mix of the same number and code never supplies the water or the quantities. Not found when the
// number or code is empty or no such row exists.
struct SpecifiedMix
{
    bool found = false;
    QString BEAHAPBI;
    DesignQuantities q;
};
// The one read of a design's specified mix for every fresh-concrete test (the mix code, the unit water, the
// reference unit mass and the comparison row all come from it).
SpecifiedMix readSpecifiedMix(qcdb::QcDatabase& db, const DesignKey& key);
// The quantities of a mix-table row as a record read returns them (C1 … AD10 and WC, NULL or empty read 0).
DesignQuantities quantitiesOf(const QHash<QString, QString>& row);
// The concrete kind kept in the design header (QM_QCG_0001) that owns the design code's specified-mix row; empty when
// there is none.
QString designHeaderKind(qcdb::QcDatabase& db, const DesignKey& key);

// Options of a program read by name (those BSCONFIG_PRO assigns to it, with the site's value): name -> value.
QHash<QString, QString> namedOptions(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QString& progCd);

// The columns a record of the table keeps besides its key, INSPT_DT and PROG_CD (the header and the test inputs).
QStringList storedColumns(const QString& table);
// The mix-design columns a record read of the test adds to the record's own: the mix code (all four tests), the unit
// water (chloride), the specified mix (wash-out).
QStringList designColumnsOf(const QString& table);

} // namespace freshConcrete

// The five procedures of each fresh-concrete table; the list and record reads join the record's specified mix.
void registerFreshConcreteProcedures();
