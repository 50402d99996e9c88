#include "shell/ShellMain.h"

#include "acceptance/core/AcceptanceProcedures.h"
#include "charts/core/WeighingErrors.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "fieldmix/plan/core/PlantBatchImport.h"
#include "plant/batch/core/BatchPanelRecords.h"

#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/FieldLookupKinds.h"
#include "lookups/core/PopMaintenance.h"
#include "lookups/core/PrintLayouts.h"
#include "master/TFB_PRINT.h"
#include "master/core/Customers.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "plant/batch/core/WeighLog.h"
#include "plant/checks/core/PlantCheckDef.h"
#include "plant/processlog/core/ProcessLogRecords.h"
#include "plant/usage/core/StockLedgerErp.h"
#include "plant/usage/core/UsageRecords.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/ProcDeferred.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "shell/GuardedApplication.h"
#include "shell/TERPMAIN.h"
#include "shell/core/DataSourceList.h"
#include "shell/core/InstanceLock.h"
#include "shell/core/Startup.h"
#include "shell/core/UpdateNotes.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "widgets/OneLineFields.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

// The texts the toolkit's Korean translation leaves in English: the kind of an entry in the file dialogs' list
// ("Folder" beside every folder).
class FileKindTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const QHash<QByteArray, QString> texts = {
            {"Drive", QStringLiteral("드라이브")},        {"Folder", QStringLiteral("폴더")},
            {"File Folder", QStringLiteral("파일 폴더")}, {"Shortcut", QStringLiteral("바로 가기")},
            {"Alias", QStringLiteral("바로 가기")},       {"Unknown", QStringLiteral("알 수 없음")}};
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

void registerProcedures()
{
    // Registries of their own, which answer without the procedures' registry: filled now.
    registerPrintSettingsDialog();
    // The lookups layouts name by kind ("staff", "pop"), whichever form is opened first.
    registerFieldLookups();
    // The procedures wait for their first call: the main window calls none, and building them (the layouts some
    // families are declared by, the test records' definitions) took a tenth of the start.
    qcdb::deferProcedures([] {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerReportProcedures();
        registerLookupProcedures();
        registerDayPlanProcedures();
        registerProductInspectionProcedures();
        registerProductOptionProcedures();
        registerPrintProcedures();
        registerMasterProcedures();
        registerMasterDataIIProcedures();
        registerTestRecordProcedures();
        registerSieveTrialProcedures();
        registerAcceptanceProcedures();
        registerMixDesignProcedures();
        registerProcessOptionProcedures();
        registerFieldMixRecordProcedures();
        registerAggregateTestProcedures();
        batchpanel::registerBatchPanelProcedures();
        plantbatch::registerPlantImportProcedures();
        registerCombinedGradingProcedures();
        registerWeighingCheckProcedures();
        charts::registerWeighingChartProcedures();
        registerWeighLogProcedures();
        registerProductionMixProcedures();
        registerDynamicLoadCheckProcedures();
        registerPlantCheckProcedures();
        usage::registerUsageProcedures();
        stockLedger::registerStockLedgerStandIns();
        registerFreshConcreteProcedures();
        processLog::registerProcessLogProcedures();
    });
}

bool loadKoreanTranslations()
{
    // The standard buttons and dialogs of the toolkit (예/아니오/취소, file dialogs) speak the program's language,
    // whatever the desktop's locale.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
    return true;
}

int Shell_Main(int argc, char** argv, const std::function<void(TERPMAIN*)>& whenShown)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // The lock comes before every check: a second start ends silently, whatever its arguments.
    // The data folder is known before the application object: QC_HOME, else the executable's own folder.
    QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (exeDir.isEmpty() && argc > 0)
        exeDir = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath();
    InstanceLock lock;
    const StartupDecision decision = Startup_Decide(args, lock, RunState_DataFolder(exeDir));
    if (decision == StartupDecision::EndSilently)
        return 0;
    // The toolkit takes the first thread that asks for its thread data for the main one: this one asks before any
    // other thread starts, else the application object is made on a thread the toolkit does not take for the main.
    QThread::currentThread();
    // The forms need the column catalogue of the schema files: it is read beside the toolkit's start. The font
    // configuration (a few hundred files of the system's) is read on a thread of its own at the same time and awaited
    // before the main window first uses a font: the toolkit's own call then finds it loaded (two threads asking at
    // once would each read it).
    std::thread catalogue(&qcdb::QcDatabase::prepareCatalogue);
    std::thread fonts([] { FcInit(); });
    const auto joinThreads = qScopeGuard([&catalogue, &fonts] {
        if (fonts.joinable())
            fonts.join();
        catalogue.join();
    });

    GuardedApplication app(argc, argv);
    loadKoreanTranslations();
    oneLineFields::install();
    if (decision != StartupDecision::Run) {
        MessageBox::show(nullptr, Startup_Message(decision), QCoreApplication::applicationName());
        return 0;
    }
    RunState_SetExePath(QCoreApplication::applicationDirPath());
    TERPSetData::create();
    registerProcedures();
    WorkFolders_Create(QCoreApplication::applicationDirPath() + QStringLiteral("/Report"));
    QString error;
    if (!DataSource_EnsureLocal(&error))
        MessageBox::info(nullptr, error);

    int rc = 0;
    fonts.join();
    {
        TERPMAIN main(args);
        // Without a window manager "maximised" means nothing: the window starts at the screen's size.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            main.resize(screen->availableGeometry().size());
        main.showMaximized();
        main.activateWindow();
        if (whenShown)
            QTimer::singleShot(0, &main, [&main, &whenShown] { whenShown(&main); });
        rc = app.exec();
    }
    TERPSetData::destroy();
    return rc;
}
