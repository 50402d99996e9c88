#include "testrecords/PAS_QCA_0004_01.h"

#include "framework/core/GridAccess.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/fresh/core/UnitMassCalc.h"
#include "widgets/QcGrid.h"

TFQCA_0004_01::TFQCA_0004_01(QWidget* parent) : TestRecordForm(UnitMassDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0004_01"));
}

void TFQCA_0004_01::applyDensity(const DensityFetch& f)
{
    // Whatever the sample state: both densities and the absorption replace the typed values.
    QcGridModel& c = *c_gr->model();
    for (const auto& [row, v1, v2] : {std::tuple{"DD", f.dd1, f.dd2}, {"DS", f.ds1, f.ds2}, {"Q", f.q1, f.q2}}) {
        setTrial(c, 1, row, v1);
        setTrial(c, 2, row, v2);
    }
}
