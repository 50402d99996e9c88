#include "shell/core/ProgramTable.h"

#include <QHash>

namespace {

// Ids whose form class is "TF" followed by the id.
const QStringList& ownClassIds()
{
    static const QStringList ids = {
        "MM0_0075_01", "QC0_0001_01", "QC0_0014_01", "QC0_0029_01", "QC0_0030_01", "QC0_0031_01", "QC0_0032_01",
        "QC0_0038_01", "QC0_0039_01", "QC0_0040_01", "QC0_0048_01", "QC0_0055_01", "QC0_0056_01", "QC0_0057_01",
        "QC0_0060_01", "QCA_0002_01", "QCA_0003_01", "QCA_0004_01", "QCA_0005_01", "QCA_0006_01", "QCA_0007_01",
        "QCA_0008_01", "QCA_0009_01", "QCA_0010_01", "QCA_0011_01", "QCA_0012_01", "QCA_0013_01", "QCA_0023_01",
        "QCA_0024_01", "QCA_0025_01", "QCA_0026_01", "QCA_0027_01", "QCA_0028_01", "QCA_0033_01", "QCA_0034_01",
        "QCA_0035_01", "QCA_0036_01", "QCA_0037_01", "QCA_0041_01", "QCA_0042_01", "QCA_0043_01", "QCA_0044_01",
        "QCA_0045_01", "QCA_0046_01", "QCA_0047_01", "QCA_0049_01", "QCA_0050_01", "QCA_0051_01", "QCA_0052_01",
        "QCA_0053_01", "QCA_0054_01", "QCA_0055_01", "QCA_0058_01", "QCA_0059_01", "QCB_0001_01", "QCB_0002_01",
        "QCB_0003_01", "QCB_0004_01", "QCC_0001_03", "QCC_0002_01", "QCC_0003_01", "QCC_0005_01", "QCC_0006_01",
        "QCC_0006_02", "QCC_0007_01", "QCC_0009_01", "QCC_0010_01", "QCC_0011_01", "QCC_0012_01", "QCC_0013_01",
        "QCC_0014_01", "QCC_0015_01", "QCC_0016_01", "QCC_0017_01", "QCC_0017_02", "QCC_0018_01", "QCC_0019_01",
        "QCC_0020_01", "QCC_0021_01", "QCC_0023_01", "QCC_0024_01", "QCD_0001_01", "QCD_0002_01", "QCD_0005_01",
        "QCD_0006_01", "QCG_0001_01", "QCG_0002_01", "QCG_0004_01", "QCG_0005_01", "QCG_0006_01", "QCG_0007_01",
        "QCG_0008_01", "QCG_0009_01", "SP0_0015_01",
    };
    return ids;
}

// The other ids, with their class ("" = the id opens no form).
const QList<QPair<QString, QString>>& otherIds()
{
    static const QList<QPair<QString, QString>> ids = {
        {"QCC_0001_01", "TFQCC_0001_03"},
        {"QCC_0001_02", "TFQCC_0001_03"},
        {"QCD_0003_01", "TFQCD_0001_01"},
        {"QCE_0001_01", "TFQCD_0001_01"},
        {"QCE_0003_01", "TFQCD_0001_01"},
        {"QCD_0004_01", "TFQCD_0002_01"},
        {"QCD_0008_01", "TFQCD_0002_01"},
        {"QCE_0002_01", "TFQCD_0002_01"},
        {"QCE_0004_01", "TFQCD_0002_01"},
        {"QCE_0005_01", "TFQCD_0005_01"},
        {"QCE_0006_01", "TFQCD_0006_01"},
        {"QCG_0003_01", "TFQCG_0001_01"},
        {"COMBIN_TEST", "TFCOMBIN_TEST"},
        {"QB_QMITEM", "TFB_QMITEM"},
        {"QB_QMSIEVE", "TFB_QMSIEVE"},
        {"QB_BSCONFIG", "TFB_BSCONFIG"},
        {"QB_QMCUST", "TFB_QMCUST"},
        {"QB_QMPROD", "TFB_QMPROD"},
        {"QB_QMPROD_SIEVE", "TFB_QMPROD_SIEVE"},
        {"QB_PRINT_IN", "TFB_PRINT_IN"},
        {"QB_PRINT_ITEM_IN", "TFB_PRINT_ITEM_IN"},
        {"QB_PVXHELP", "TFB_PVXHELP"},
        {"QB_INSPT_CONFIG", "TFB_INSPT_CONFIG"},
        {"QM_MER", "TFB_MER"},
        {"MM0_0020_01", ""},
    };
    return ids;
}

const QHash<QString, QString>& classById()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const QString& id : ownClassIds())
            t.insert(id, "TF" + id);
        for (const auto& [id, cls] : otherIds())
            t.insert(id, cls);
        return t;
    }();
    return table;
}

} // namespace

QString Program_FormClass(const QString& progId)
{
    return classById().value(progId.trimmed());
}

QStringList Program_Ids()
{
    QStringList ids = ownClassIds();
    for (const auto& entry : otherIds())
        ids << entry.first;
    return ids;
}

bool Program_NeedsErpLink(const QString& progId)
{
    const QString id = progId.trimmed();
    return id == "SP0_0015_01" || id == "MM0_0020_01" || id == "MM0_0075_01";
}
