#include "shell/ProgramForms.h"

#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0014_01.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/PAS_QC0_0030_01.h"
#include "acceptance/PAS_QC0_0031_01.h"
#include "acceptance/PAS_QC0_0032_01.h"
#include "acceptance/PAS_QC0_0038_01.h"
#include "acceptance/PAS_QC0_0039_01.h"
#include "acceptance/PAS_QC0_0040_01.h"
#include "acceptance/PAS_QC0_0048_01.h"
#include "acceptance/PAS_QC0_0055_01.h"
#include "acceptance/PAS_QC0_0056_01.h"
#include "acceptance/PAS_QC0_0057_01.h"
#include "fieldmix/engine/PAS_FCOMBIN_TEST.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/plan/PAS_QCC_0006_02.h"
#include "fieldmix/options/PAS_QCC_0007_01.h"
#include "fieldmix/daily/PAS_QCC_0011_01.h"
#include "framework/TFmProgram.h"
#include "lookups/TFB_PRINT_IN.h"
#include "master/TFB_BSCONFIG.h"
#include "master/TFB_MER.h"
#include "master/TFB_PVXHELP.h"
#include "master/TFB_QMCUST.h"
#include "master/TFB_QMITEM.h"
#include "master/TFB_QMPROD.h"
#include "master/TFB_QMPROD_SIEVE.h"
#include "master/TFB_QMSIEVE.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/table/PAS_QCG_0002_01.h"
#include "charts/FinenessChartForm.h"
#include "charts/PAS_QCD_0006_01.h"
#include "charts/WeighingChartForm.h"
#include "mixdesign/analysis/PAS_QCG_0004_01.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/PAS_QCG_0006_01.h"
#include "mixdesign/analysis/PAS_QCG_0007_01.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/aggregate/PAS_QCC_0016_01.h"
#include "plant/weighing/PAS_QCC_0009_01.h"
#include "plant/batch/WeighLogForm.h"
#include "plant/weighing/PAS_QCC_0024_01.h"
#include "plant/weighing/PAS_QCC_0010_01.h"
#include "plant/checks/PAS_QCC_0002_01.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "plant/checks/PAS_QCC_0003_01.h"
#include "plant/checks/PAS_QCC_0013_01.h"
#include "plant/checks/PAS_QCC_0018_01.h"
#include "plant/checks/PAS_QCC_0020_01.h"
#include "plant/batch/BatchPanelForm.h"
#include "plant/batch/BatchRecordForm.h"
#include "plant/usage/UsageCheckForm.h"
#include "shipping/erpgrid/StockLedgerForm.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/productstatus/PAS_QCD_0002_01.h"
#include "shipping/productoptions/PAS_QCD_0005_01.h"
#include "shipping/register/PAS_SP0_0015_01.h"
#include "shell/TFB_PRINT_ITEM_IN.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/PAS_QCA_0003_01.h"
#include "testrecords/PAS_QCA_0004_01.h"
#include "testrecords/PAS_QCA_0005_01.h"
#include "testrecords/PAS_QCA_0006_01.h"
#include "testrecords/PAS_QCA_0007_01.h"
#include "testrecords/PAS_QCA_0008_01.h"
#include "testrecords/PAS_QCA_0009_01.h"
#include "testrecords/PAS_QCA_0010_01.h"
#include "testrecords/PAS_QCA_0011_01.h"
#include "testrecords/PAS_QCA_0012_01.h"
#include "testrecords/PAS_QCA_0013_01.h"
#include "testrecords/PAS_QCA_0023_01.h"
#include "testrecords/PAS_QCA_0024_01.h"
#include "testrecords/PAS_QCA_0025_01.h"
#include "testrecords/PAS_QCA_0026_01.h"
#include "testrecords/PAS_QCA_0027_01.h"
#include "testrecords/PAS_QCA_0028_01.h"
#include "testrecords/PAS_QCA_0033_01.h"
#include "testrecords/PAS_QCA_0034_01.h"
#include "testrecords/PAS_QCA_0035_01.h"
#include "testrecords/PAS_QCA_0036_01.h"
#include "testrecords/PAS_QCA_0037_01.h"
#include "testrecords/PAS_QCA_0041_01.h"
#include "testrecords/PAS_QCA_0042_01.h"
#include "testrecords/PAS_QCA_0043_01.h"
#include "testrecords/PAS_QCA_0044_01.h"
#include "testrecords/PAS_QCA_0045_01.h"
#include "testrecords/PAS_QCA_0046_01.h"
#include "testrecords/PAS_QCA_0047_01.h"
#include "testrecords/PAS_QCA_0049_01.h"
#include "testrecords/PAS_QCA_0050_01.h"
#include "testrecords/PAS_QCA_0051_01.h"
#include "testrecords/PAS_QCA_0052_01.h"
#include "testrecords/PAS_QCA_0053_01.h"
#include "testrecords/PAS_QCA_0054_01.h"
#include "testrecords/PAS_QCA_0055_01.h"
#include "testrecords/PAS_QCA_0058_01.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"
#include "testrecords/fresh/FreshConcreteForm.h"

#include <QHash>

namespace {

QHash<QString, ProgramFormFactory>& factories()
{
    static QHash<QString, ProgramFormFactory> table = {
        {"TFB_BSCONFIG", [] { return new TFB_BSCONFIG; }},
        {"TFB_MER", [] { return new TFB_MER; }},
        {"TFB_PRINT_IN", [] { return new TFB_PRINT_IN; }},
        {"TFB_PRINT_ITEM_IN", [] { return new TFB_PRINT_ITEM_IN; }},
        {"TFB_PVXHELP", [] { return new TFB_PVXHELP; }},
        {"TFB_QMCUST", [] { return new TFB_QMCUST; }},
        {"TFB_QMITEM", [] { return new TFB_QMITEM; }},
        {"TFB_QMPROD", [] { return new TFB_QMPROD; }},
        {"TFB_QMPROD_SIEVE", [] { return new TFB_QMPROD_SIEVE; }},
        {"TFB_QMSIEVE", [] { return new TFB_QMSIEVE; }},
        {"TFQC0_0001_01", [] { return new TFQC0_0001_01; }},
        {"TFQC0_0014_01", [] { return new TFQC0_0014_01; }},
        {"TFQC0_0029_01", [] { return new TFQC0_0029_01; }},
        {"TFQC0_0030_01", [] { return new TFQC0_0030_01; }},
        {"TFQC0_0031_01", [] { return new TFQC0_0031_01; }},
        {"TFQC0_0032_01", [] { return new TFQC0_0032_01; }},
        {"TFQC0_0038_01", [] { return new TFQC0_0038_01; }},
        {"TFQC0_0039_01", [] { return new TFQC0_0039_01; }},
        {"TFQC0_0040_01", [] { return new TFQC0_0040_01; }},
        {"TFQC0_0048_01", [] { return new TFQC0_0048_01; }},
        {"TFQC0_0055_01", [] { return new TFQC0_0055_01; }},
        {"TFQC0_0056_01", [] { return new TFQC0_0056_01; }},
        {"TFQC0_0057_01", [] { return new TFQC0_0057_01; }},
        {"TFQCA_0002_01", [] { return new TFQCA_0002_01; }},
        {"TFQCA_0003_01", [] { return new TFQCA_0003_01; }},
        {"TFQCA_0004_01", [] { return new TFQCA_0004_01; }},
        {"TFQCA_0005_01", [] { return new TFQCA_0005_01; }},
        {"TFQCA_0006_01", [] { return new TFQCA_0006_01; }},
        {"TFQCA_0007_01", [] { return new TFQCA_0007_01; }},
        {"TFQCA_0008_01", [] { return new TFQCA_0008_01; }},
        {"TFQCA_0009_01", [] { return new TFQCA_0009_01; }},
        {"TFQCA_0010_01", [] { return new TFQCA_0010_01; }},
        {"TFQCA_0011_01", [] { return new TFQCA_0011_01; }},
        {"TFQCA_0012_01", [] { return new TFQCA_0012_01; }},
        {"TFQCA_0013_01", [] { return new TFQCA_0013_01; }},
        {"TFQCA_0023_01", [] { return new TFQCA_0023_01; }},
        {"TFQCA_0024_01", [] { return new TFQCA_0024_01; }},
        {"TFQCA_0025_01", [] { return new TFQCA_0025_01; }},
        {"TFQCA_0026_01", [] { return new TFQCA_0026_01; }},
        {"TFQCA_0027_01", [] { return new TFQCA_0027_01; }},
        {"TFQCA_0028_01", [] { return new TFQCA_0028_01; }},
        {"TFQCA_0055_01", [] { return new TFQCA_0055_01; }},
        {"TFQCA_0033_01", [] { return new TFQCA_0033_01; }},
        {"TFQCA_0034_01", [] { return new TFQCA_0034_01; }},
        {"TFQCA_0035_01", [] { return new TFQCA_0035_01; }},
        {"TFQCA_0036_01", [] { return new TFQCA_0036_01; }},
        {"TFQCA_0037_01", [] { return new TFQCA_0037_01; }},
        {"TFQCA_0041_01", [] { return new TFQCA_0041_01; }},
        {"TFQCA_0042_01", [] { return new TFQCA_0042_01; }},
        {"TFQCA_0043_01", [] { return new TFQCA_0043_01; }},
        {"TFQCA_0044_01", [] { return new TFQCA_0044_01; }},
        {"TFQCA_0045_01", [] { return new TFQCA_0045_01; }},
        {"TFQCA_0046_01", [] { return new TFQCA_0046_01; }},
        {"TFQCA_0047_01", [] { return new TFQCA_0047_01; }},
        {"TFQCA_0049_01", [] { return new TFQCA_0049_01; }},
        {"TFQCA_0050_01", [] { return new TFQCA_0050_01; }},
        {"TFQCA_0051_01", [] { return new TFQCA_0051_01; }},
        {"TFQCA_0052_01", [] { return new TFQCA_0052_01; }},
        {"TFQCA_0053_01", [] { return new TFQCA_0053_01; }},
        {"TFQCA_0054_01", [] { return new TFQCA_0054_01; }},
        {"TFQCA_0058_01", [] { return new TFQCA_0058_01; }},
        {"TFQCA_0059_01", [] { return new TFQCA_0059_01; }},
        {"TFQCG_0001_01", [] { return new TFQCG_0001_01; }},
        {"TFQCG_0002_01", [] { return new TFQCG_0002_01; }},
        // QCC_0001_01, _02 and _03 all open the day plan (the program table maps the first two to its class).
        {"TFQCC_0001_03", [] { return new TFQCC_0001_03; }},
        // QCD_0001_01, QCD_0003_01, QCE_0001_01 and QCE_0003_01: one form, its KIND from the program id.
        {"TFQCD_0001_01", [] { return new TFQCD_0001_01; }},
        {"TFQCG_0004_01", [] { return new TFQCG_0004_01; }},
        {"TFQCG_0005_01", [] { return new TFQCG_0005_01; }},
        {"TFQCG_0006_01", [] { return new TFQCG_0006_01; }},
        {"TFQCG_0007_01", [] { return new TFQCG_0007_01; }},
        {"TFQCG_0008_01", [] { return new TFQCG_0008_01; }},
        {"TFQCG_0009_01", [] { return new TFQCG_0009_01; }},
        {"TFQCC_0005_01", [] { return new TFQCC_0005_01; }},
        {"TFQCC_0006_01", [] { return new TFQCC_0006_01; }},
        {"TFQCC_0006_02", [] { return new TFQCC_0006_02; }},
        {"TFQCC_0007_01", [] { return new TFQCC_0007_01; }},
        {"TFQCC_0011_01", [] { return new TFQCC_0011_01; }},
        {"TFQCC_0014_01", [] { return new TFQCC_0014_01; }},
        {"TFQCC_0016_01", [] { return new TFQCC_0016_01; }},
        {"TFQCC_0009_01", [] { return new TFQCC_0009_01; }},
        {"TFQCC_0021_01", [] { return new TFQCC_0021_01; }},
        {"TFQCC_0024_01", [] { return new TFQCC_0024_01; }},
        {"TFQCC_0010_01", [] { return new TFQCC_0010_01; }},
        {"TFQCC_0002_01", [] { return new TFQCC_0002_01; }},
        {"TFQCC_0012_01", [] { return new TFQCC_0012_01; }},
        {"TFQCC_0003_01", [] { return new TFQCC_0003_01; }},
        {"TFQCC_0013_01", [] { return new TFQCC_0013_01; }},
        {"TFQCC_0018_01", [] { return new TFQCC_0018_01; }},
        {"TFQCC_0020_01", [] { return new TFQCC_0020_01; }},
        {"TFQCC_0017_02", [] { return new TFQCC_0017_02; }},
        {"TFQCC_0017_01", [] { return new TFQCC_0017_01; }},
        {"TFQCC_0023_01", [] { return new TFQCC_0023_01; }},
        {"TFMM0_0075_01", [] { return new TFMM0_0075_01; }},
        {"TFQCD_0002_01", [] { return new TFQCD_0002_01; }},
        // QCD_0006_01 and QCE_0006_01: one form, its KIND from the program id.
        {"TFQCD_0006_01", [] { return new TFQCD_0006_01; }},
        // QCC_0015_01 and QC0_0060_01: one fineness-modulus form over two sources.
        {"TFQCC_0015_01", [] { return new TFQCC_0015_01; }},
        {"TFQC0_0060_01", [] { return new TFQC0_0060_01; }},
        {"TFQCC_0019_01", [] { return new TFQCC_0019_01; }},
        {"TFCOMBIN_TEST", [] { return new TFCOMBIN_TEST; }},
        {"TFSP0_0015_01", [] { return new TFSP0_0015_01; }},
        {"TFQCD_0005_01", [] { return new TFQCD_0005_01; }},
        {"TFQCB_0001_01", [] { return new TFQCB_0001_01; }},
        {"TFQCB_0002_01", [] { return new TFQCB_0002_01; }},
        {"TFQCB_0003_01", [] { return new TFQCB_0003_01; }},
        {"TFQCB_0004_01", [] { return new TFQCB_0004_01; }},
    };
    return table;
}

} // namespace

TFmProgram* ProgramForms_Create(const QString& className)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)();
}

ProgramFormFactory ProgramForms_Factory(const QString& className)
{
    return factories().value(className);
}

bool ProgramForms_IsBuilt(const QString& className)
{
    return factories().contains(className);
}

QStringList ProgramForms_Classes()
{
    QStringList out = factories().keys();
    out.sort();
    return out;
}

void ProgramForms_Register(const QString& className, ProgramFormFactory factory)
{
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}
