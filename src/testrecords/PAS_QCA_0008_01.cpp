/*
 * Feeds the particle shape definition to the base form and turns two fetched densities into the
 * one used by both trials.
 */
#include "testrecords/PAS_QCA_0008_01.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/ParticleShapeCalc.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/QcGrid.h"

TFQCA_0008_01::TFQCA_0008_01(QWidget* parent) : TestRecordForm(ParticleShapeDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0008_01"));
}

void TFQCA_0008_01::applyDensity(const DensityFetch& f)
{
    // The pattern fixes two decimals, so a density of 2.6 is entered as 2.60.
    const QString d = FormatNumber(QStringLiteral("#0.00"),
                                   ParticleShape_FetchedDensity(StrToFloatSafe(f.dd1), StrToFloatSafe(f.dd2)));
    QcGridModel& c = *c_gr->model();
    setTrial(c, 1, QStringLiteral("DD"), d);
    setTrial(c, 2, QStringLiteral("DD"), d);
}
