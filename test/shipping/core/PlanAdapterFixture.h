#pragma once

#include "DayPlanFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "shipping/dayplan/core/PlanAdapters.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QUuid>
#include <gtest/gtest.h>

// A site adapter's import into the QC day plan, on each test database: the plan grid of the form, the QC mix designs
// of the reference design number, a folder of its own for the vendor's files and the settings file, and hooks that
// answer as the test tells them and count what they were asked.
namespace plantadaptertest {

using dayplantest::cell;

inline const QString kDay = QStringLiteral("2026-03-10");

class PlanAdapterTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        qc = qctest::openFreshDb(GetParam());
        dayplantest::prepareQc(*qc);
        // Design code 12 under the reference design number, the code most fixtures deliver.
        qc->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                 "BEAHAPBI) VALUES (?, ?, '3', 'D1', 'D112', 'REF-1', '12', '25-24-120')",
                 {dayplantest::kDept, dayplantest::kSite});
        plan = dayplantest::planGrid();
        folder = qctest::tempDir() + "/plan-" + QUuid::createUuid().toString(QUuid::Id128) + "/";
        QDir().mkpath(folder);
        iniFile = folder + "출하예정경로.ini";
        hooks.askYesNoCancel = [this](const QString& text, const QString& caption) {
            asked << caption + ": " + text;
            return answer;
        };
        hooks.askPassword = [this]() -> std::optional<QString> {
            ++passwordAsked;
            return password;
        };
        hooks.chooseWorkbook = [this](const QString& extension) {
            chosenExtension = extension;
            return workbook;
        };
        hooks.deleteDay = [this] {
            ++deleted;
            plan->setRowCount(plan->fixedRows() + 1);
            plan->clearRow(plan->fixedRows());
            return true;
        };
    }

    // The settings file as the site wrote it.
    void settings(const QMap<QString, QString>& keys, const QMap<QString, QString>& drives = {})
    {
        IniFile ini(iniFile);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            ini.writeString(shipping::PlanSettings::section(), it.key(), it.value());
        for (auto it = drives.cbegin(); it != drives.cend(); ++it)
            ini.writeString(shipping::PlanSettings::driveSection(), it.key(), it.value());
    }

    // A file of the vendor, its path relative to the folder, its text written in code page 949.
    QString writeFile(const QString& relative, const QString& text)
    {
        const QString path = folder + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(qcdb::toCp949(text));
        return path;
    }

    shipping::DayPlanImportOutcome run(const QString& handler,
                                       shipping::DayPlanImportMode mode = shipping::DayPlanImportMode::Plan)
    {
        const shipping::PlanAdapter* a = shipping::planAdapterByHandler(handler);
        EXPECT_TRUE(a) << handler.toStdString();
        if (!a)
            return {};
        return shipping::planAdapterImport(*a, *qc, *plan, dayplantest::context(), kDay, mode, hooks, iniFile);
    }

    // The plan's data rows: ORD_NO|CUST_NM|FILD_NM|SERKE_CD|BEAHAPBI|ORD_QT|ORDOUT_QT, blank rows left out.
    QStringList rows() const
    {
        QStringList out;
        for (int r = plan->fixedRows(); r < plan->rowCount(); ++r) {
            QStringList c;
            for (const char* col : {"ORD_NO", "CUST_NM", "FILD_NM", "SERKE_CD", "BEAHAPBI", "ORD_QT", "ORDOUT_QT"})
                c << cell(*plan, col, r);
            if (!c.join(QString()).isEmpty())
                out << c.join(u'|');
        }
        return out;
    }

    std::unique_ptr<qcdb::QcDatabase> qc;
    std::unique_ptr<QcGridModel> plan;
    QString folder;
    QString iniFile;
    shipping::PlanHooks hooks;
    int answer = 2;
    std::optional<QString> password;
    QString workbook;
    QStringList asked;
    int passwordAsked = 0;
    int deleted = 0;
    QString chosenExtension;
};

} // namespace plantadaptertest
