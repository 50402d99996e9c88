// Program entry. The shell takes over start-up; until it lands, this opens the embedded database under QC_HOME
// (creating and seeding it on first start) and shows a main window with the demo site.
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/Sequence.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RunState_SetExePath(QCoreApplication::applicationDirPath());
    TERPSetData* dm = TERPSetData::create();
    QDir().mkpath(ExePath + "DATA");
    qcdb::registerCoreProcedures();
    const QString file = ExePath + "DATA/QC.db";
    const bool isNew = !QFile::exists(file);
    QString error;
    if (!dm->connectQc("Provider=SQLite;Data Source=" + file, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("알림"), error);
        return 1;
    }
    try {
        dm->ADOConnection1->applySchema(qcdb::SchemaSet::Qc, isNew);
        const qcdb::RowSet site = dm->ADOConnection1->select("SELECT * FROM bsSUBSITE");
        if (!site.isEmpty()) {
            BuMunCode = site.text(0, "부문코드");
            SubsiteCd = site.text(0, "SUBSITE_CD");
            SubsiteNm = site.text(0, "SHSUBSITE_NM");
        }
    } catch (const qcdb::DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("알림"), e.text());
    }
    QMainWindow win;
    win.setWindowTitle(QStringLiteral("레미콘 품질관리"));
    auto* label = new QLabel(SubsiteNm, &win);
    label->setAlignment(Qt::AlignCenter);
    win.setCentralWidget(label);
    win.resize(1024, 700);
    win.show();
    const int rc = app.exec();
    TERPSetData::destroy();
    return rc;
}
