#pragma once

// The product-inspection form on the demo day 2026-03-10, as the suites of its prints and of the day's neighbouring
// records share it: the demo database with the procedures the form calls, "today" fixed to the demo day, previews
// counted and kept instead of shown, the report templates of the source tree, and a program folder of the suite's own
// whose DATA/PHOTO holds the demo's lot photo, where the first start puts it.
#include "common/FormFixture.h"
#include "framework/core/RunState.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <functional>

namespace productdemoday {

inline const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P"),
                     kDay = QStringLiteral("2026-03-10");
inline const QString kDemoPhoto = QStringLiteral("QCD1DEMO0310000000101.jpg");

class ProductDemoDayFixture : public qctest::FormFixture
{
protected:
    // The name of the suite's program folder below the test folder ("product-print"); the backend is appended.
    virtual QString programFolder() const = 0;

    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        registerReportProcedures();
        registerProductInspectionProcedures();
        registerProductOptionProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_today = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 3, 10); };
        m_preview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            shown = &r;
        };
        m_reports = ReportPath;
        ReportPath = qctest::sourceDir() + QStringLiteral("/reports/");
        m_exe = ExePath;
        ExePath = qctest::tempDir() + u'/' + programFolder() + u'-' + QString::fromStdString(GetParam()) + u'/';
        QDir(ExePath).removeRecursively();
        QDir().mkpath(ExePath + QStringLiteral("DATA/PHOTO"));
        ASSERT_TRUE(QFile::copy(photoSource(), ExePath + QStringLiteral("DATA/PHOTO/") + kDemoPhoto));
    }
    void TearDown() override
    {
        RecordForm::Today = m_today;
        RecordForm::ShowPreview = m_preview;
        ReportPath = m_reports;
        ExePath = m_exe;
        FormFixture::TearDown();
    }
    static QString photoSource() { return qctest::sourceDir() + QStringLiteral("/src/shell/core/demo/") + kDemoPhoto; }
    TFQCD_0001_01* open(const char* id = "QCD_0001_01")
    {
        return openForm<TFQCD_0001_01>(QString::fromUtf8(id), QStringLiteral("제품검사"), kD, kS);
    }

    int previews = 0;
    Report* shown = nullptr;

private:
    std::function<QDate()> m_today;
    std::function<void(Report&, QWidget*)> m_preview;
    QString m_reports, m_exe;
};

} // namespace productdemoday
