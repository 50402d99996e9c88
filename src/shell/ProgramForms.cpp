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
#include "charts/FinenessChartForm.h"
#include "charts/PAS_QCD_0006_01.h"
#include "charts/WeighingChartForm.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/daily/PAS_QCC_0011_01.h"
#include "fieldmix/engine/PAS_FCOMBIN_TEST.h"
#include "fieldmix/options/PAS_QCC_0007_01.h"
#include "fieldmix/plan/PAS_QCC_0006_02.h"
#include "framework/TFmProgram.h"
#include "framework/records/FamilyRecordForm.h"
#include "lookups/TFB_PRINT_IN.h"
#include "master/TFB_BSCONFIG.h"
#include "master/TFB_MER.h"
#include "master/TFB_PVXHELP.h"
#include "master/TFB_QMCUST.h"
#include "master/TFB_QMITEM.h"
#include "master/TFB_QMPROD.h"
#include "master/TFB_QMPROD_SIEVE.h"
#include "master/TFB_QMSIEVE.h"
#include "mixdesign/analysis/PAS_QCG_0004_01.h"
#include "mixdesign/analysis/PAS_QCG_0007_01.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/PAS_QCG_0006_01.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "mixdesign/table/PAS_QCG_0002_01.h"
#include "plant/aggregate/PAS_QCC_0005_01.h"
#include "plant/aggregate/PAS_QCC_0016_01.h"
#include "plant/batch/BatchPanelForm.h"
#include "plant/batch/BatchRecordForm.h"
#include "plant/batch/WeighLogForm.h"
#include "plant/checks/PAS_QCC_0002_01.h"
#include "plant/checks/PAS_QCC_0003_01.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "plant/checks/PAS_QCC_0013_01.h"
#include "plant/checks/PAS_QCC_0018_01.h"
#include "plant/checks/PAS_QCC_0020_01.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/usage/UsageCheckForm.h"
#include "plant/weighing/PAS_QCC_0009_01.h"
#include "plant/weighing/PAS_QCC_0010_01.h"
#include "plant/weighing/PAS_QCC_0024_01.h"
#include "shell/TFB_PRINT_ITEM_IN.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/erpgrid/StockLedgerForm.h"
#include "shipping/erpplan/PAS_QCC_0001_01.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/productoptions/PAS_QCD_0005_01.h"
#include "shipping/productstatus/PAS_QCD_0002_01.h"
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"
#include "shipping/register/PAS_SP0_0015_01.h"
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
#include "testrecords/fresh/FreshConcreteForm.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"

#include <type_traits>

namespace {

// One program of the menu: the form class, the ids that open it and how it is made.
struct ProgramEntry
{
    QString className;
    QStringList ids;
    ProgramFormFactory make;
    bool familyMember = false;
};

// A form "TF" + id opens its own id and the ids named besides (several programs on one form).
template <typename Form> ProgramEntry form(const QStringList& alsoIds = {})
{
    const QString cls = QString::fromLatin1(Form::staticMetaObject.className());
    return {cls, QStringList{cls.mid(2)} + alsoIds, [] { return new Form; }, std::is_base_of_v<FamilyRecordForm, Form>};
}

// A form opened only by the ids named (the master-data forms: "QB_QMITEM" opens TFB_QMITEM).
template <typename Form> ProgramEntry formFor(const QStringList& ids)
{
    return {QString::fromLatin1(Form::staticMetaObject.className()), ids, [] { return new Form; },
            std::is_base_of_v<FamilyRecordForm, Form>};
}

// The one list of the programs: the menu's ids, the class each opens and its factory. The program table, the
// dispatch and the suites that open every program or every family member all read it, so a form is added here once.
QList<ProgramEntry>& programs()
{
    static QList<ProgramEntry> list = {
        formFor<TFB_BSCONFIG>({"QB_BSCONFIG"}),
        formFor<TFB_MER>({"QM_MER"}),
        formFor<TFB_PRINT_IN>({"QB_PRINT_IN"}),
        formFor<TFB_PRINT_ITEM_IN>({"QB_PRINT_ITEM_IN"}),
        formFor<TFB_PVXHELP>({"QB_PVXHELP"}),
        formFor<TFB_QMCUST>({"QB_QMCUST"}),
        formFor<TFB_QMITEM>({"QB_QMITEM"}),
        formFor<TFB_QMPROD>({"QB_QMPROD"}),
        formFor<TFB_QMPROD_SIEVE>({"QB_QMPROD_SIEVE"}),
        formFor<TFB_QMSIEVE>({"QB_QMSIEVE"}),
        form<TFQC0_0001_01>(),
        form<TFQC0_0014_01>(),
        form<TFQC0_0029_01>(),
        form<TFQC0_0030_01>(),
        form<TFQC0_0031_01>(),
        form<TFQC0_0032_01>(),
        form<TFQC0_0038_01>(),
        form<TFQC0_0039_01>(),
        form<TFQC0_0040_01>(),
        form<TFQC0_0048_01>(),
        form<TFQC0_0055_01>(),
        form<TFQC0_0056_01>(),
        form<TFQC0_0057_01>(),
        form<TFQCA_0002_01>(),
        form<TFQCA_0003_01>(),
        form<TFQCA_0004_01>(),
        form<TFQCA_0005_01>(),
        form<TFQCA_0006_01>(),
        form<TFQCA_0007_01>(),
        form<TFQCA_0008_01>(),
        form<TFQCA_0009_01>(),
        form<TFQCA_0010_01>(),
        form<TFQCA_0011_01>(),
        form<TFQCA_0012_01>(),
        form<TFQCA_0013_01>(),
        form<TFQCA_0023_01>(),
        form<TFQCA_0024_01>(),
        form<TFQCA_0025_01>(),
        form<TFQCA_0026_01>(),
        form<TFQCA_0027_01>(),
        form<TFQCA_0028_01>(),
        form<TFQCA_0055_01>(),
        form<TFQCA_0033_01>(),
        form<TFQCA_0034_01>(),
        form<TFQCA_0035_01>(),
        form<TFQCA_0036_01>(),
        form<TFQCA_0037_01>(),
        form<TFQCA_0041_01>(),
        form<TFQCA_0042_01>(),
        form<TFQCA_0043_01>(),
        form<TFQCA_0044_01>(),
        form<TFQCA_0045_01>(),
        form<TFQCA_0046_01>(),
        form<TFQCA_0047_01>(),
        form<TFQCA_0049_01>(),
        form<TFQCA_0050_01>(),
        form<TFQCA_0051_01>(),
        form<TFQCA_0052_01>(),
        form<TFQCA_0053_01>(),
        form<TFQCA_0054_01>(),
        form<TFQCA_0058_01>(),
        form<TFQCA_0059_01>(),
        form<TFQCG_0001_01>({"QCG_0003_01"}),
        form<TFQCG_0002_01>(),
        // QCC_0001_01, _02 and _03 all open the day plan.
        form<TFQCC_0001_03>({"QCC_0001_01", "QCC_0001_02"}),
        // QCD_0001_01, QCD_0003_01, QCE_0001_01 and QCE_0003_01: one form, its KIND from the program id.
        form<TFQCD_0001_01>({"QCD_0003_01", "QCE_0001_01", "QCE_0003_01"}),
        form<TFQCG_0004_01>(),
        form<TFQCG_0005_01>(),
        form<TFQCG_0006_01>(),
        form<TFQCG_0007_01>(),
        form<TFQCG_0008_01>(),
        form<TFQCG_0009_01>(),
        form<TFQCC_0005_01>(),
        form<TFQCC_0006_01>(),
        form<TFQCC_0006_02>(),
        form<TFQCC_0007_01>(),
        form<TFQCC_0011_01>(),
        form<TFQCC_0014_01>(),
        form<TFQCC_0016_01>(),
        form<TFQCC_0009_01>(),
        form<TFQCC_0021_01>(),
        form<TFQCC_0024_01>(),
        form<TFQCC_0010_01>(),
        form<TFQCC_0002_01>(),
        form<TFQCC_0012_01>(),
        form<TFQCC_0003_01>(),
        form<TFQCC_0013_01>(),
        form<TFQCC_0018_01>(),
        form<TFQCC_0020_01>(),
        form<TFQCC_0017_02>(),
        form<TFQCC_0017_01>(),
        form<TFQCC_0023_01>(),
        form<TFMM0_0075_01>(),
        form<TFQCD_0002_01>({"QCD_0004_01", "QCD_0008_01", "QCE_0002_01", "QCE_0004_01"}),
        // QCD_0006_01 and QCE_0006_01: one form, its KIND from the program id.
        form<TFQCD_0006_01>({"QCE_0006_01"}),
        // QCC_0015_01 and QC0_0060_01: one fineness-modulus form over two sources.
        form<TFQCC_0015_01>(),
        form<TFQC0_0060_01>(),
        form<TFQCC_0019_01>(),
        form<TFCOMBIN_TEST>(),
        form<TFSP0_0015_01>(),
        form<TFQCD_0005_01>({"QCE_0005_01"}),
        form<TFQCB_0001_01>(),
        form<TFQCB_0002_01>(),
        form<TFQCB_0003_01>(),
        form<TFQCB_0004_01>(),
    };
    return list;
}

// Ids the menu may hold that open no form of this client (the shipment statement is the ERP's own program).
const QStringList& idsWithoutForm()
{
    static const QStringList ids = {"MM0_0020_01", "QB_INSPT_CONFIG"};
    return ids;
}

// The forms no menu id opens: a form of another module opens them by their class (ProgramForm_Create), as the day
// plan opens the ERP's plan editors and the plan editor the register of standard items.
const QList<ProgramEntry>& formsOpenedByForms()
{
    static const QList<ProgramEntry> list = {
        formFor<TFQCC_0001_01>({}),
        formFor<TFQCC_0001_02>({}),
        formFor<TFQCC_0001_03_ERP_GIJUNGSAHANG>({}),
    };
    return list;
}

const ProgramEntry* entryOfClass(const QString& className)
{
    for (const ProgramEntry& e : programs())
        if (e.className == className)
            return &e;
    for (const ProgramEntry& e : formsOpenedByForms())
        if (e.className == className)
            return &e;
    return nullptr;
}

} // namespace

TFmProgram* ProgramForms_Create(const QString& className)
{
    const ProgramEntry* e = entryOfClass(className);
    return e ? e->make() : nullptr;
}

ProgramFormFactory ProgramForms_Factory(const QString& className)
{
    const ProgramEntry* e = entryOfClass(className);
    return e ? e->make : ProgramFormFactory();
}

bool ProgramForms_IsBuilt(const QString& className)
{
    return entryOfClass(className) != nullptr;
}

QStringList ProgramForms_Classes()
{
    QStringList out;
    for (const ProgramEntry& e : programs())
        out << e.className;
    out.sort();
    return out;
}

void ProgramForms_Register(const QString& className, ProgramFormFactory factory)
{
    QList<ProgramEntry>& list = programs();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].className != className)
            continue;
        if (factory)
            list[i].make = std::move(factory);
        else
            list.removeAt(i);
        return;
    }
    if (factory)
        list.append({className,
                     className.startsWith(QLatin1String("TF")) ? QStringList{className.mid(2)} : QStringList(),
                     std::move(factory)});
}

QString Program_FormClass(const QString& progId)
{
    const QString id = progId.trimmed();
    for (const ProgramEntry& e : programs())
        if (e.ids.contains(id))
            return e.className;
    return {};
}

QStringList Program_Ids()
{
    // The ids of forms named "TF" + id in the order of the ids, then those of shared and master-data forms as listed:
    // the suites that open every program one after another open them in this order.
    QStringList own, others;
    for (const ProgramEntry& e : programs())
        for (const QString& id : e.ids)
            (QStringLiteral("TF") + id == e.className ? own : others) << id;
    own.sort();
    return own + others + idsWithoutForm();
}

QStringList Program_FamilyMemberIds()
{
    QStringList ids;
    for (const ProgramEntry& e : programs())
        if (e.familyMember)
            ids << e.ids;
    return ids;
}
