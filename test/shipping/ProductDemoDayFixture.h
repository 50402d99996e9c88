#pragma once

// The product-inspection form on the demo day 2026-03-10, as the suites of its prints and of the day's neighbouring
// records share it: the demo database with the procedures the form calls, "today" fixed to the demo day, previews
// counted and kept instead of shown, the report templates of the source tree, and a program folder of the suite's own
// whose DATA/PHOTO holds the demo's lot photo, where the first start puts it.
#include "common/FormFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"
#include "shipping/product/PAS_QCD_0001_01.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMouseEvent>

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

    // Every row of one delivery record, whole (each value as stored, NULL told apart from an empty text): its
    // delivery row, and the lot and sheet rows that carry its code or the code of one of the lots it had.
    QStringList recordRows(const QString& inCd, const QStringList& lotCodes)
    {
        QStringList out;
        QString lots = QStringLiteral("''");
        for (const QString& c : lotCodes)
            lots += QStringLiteral(", '") + c + u'\'';
        for (const char* table : {"QM_QCD_0001", "QM_QCD_0001_LOT", "QM_QCD_0001_KANGDO"}) {
            const QString t = QString::fromUtf8(table);
            const QString where = t == QStringLiteral("QM_QCD_0001")
                                      ? QStringLiteral(" WHERE IN_CD = ?")
                                      : QStringLiteral(" WHERE IN_CD = ? OR LOT_IN_CD IN (") + lots + u')';
            const qcdb::RowSet rs = raw->select(QStringLiteral("SELECT * FROM ") + t + where, {inCd});
            QStringList rows;
            for (const QVariantList& r : rs.rows) {
                QStringList values;
                for (int c = 0; c < r.size(); ++c)
                    values << rs.columns[c] + u'=' + (r[c].isNull() ? QStringLiteral("<NULL>") : r[c].toString());
                rows << t + QStringLiteral(": ") + values.join(u'|');
            }
            rows.sort();
            out += rows;
        }
        return out;
    }
    QStringList lotsOf(const QString& inCd)
    {
        const qcdb::RowSet rs = raw->select(
            QStringLiteral("SELECT LOT_IN_CD FROM QM_QCD_0001_LOT WHERE IN_CD = ? ORDER BY LOT_IN_CD"), {inCd});
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            out << rs.text(i, 0);
        return out;
    }
    // A left click on a cell of a grid, as the user makes it: the cell becomes current (the selection moves) and a
    // check box in it is toggled.
    static void click(QcGrid* g, const char* column, int row)
    {
        const int col = Grid_ColByName(*g->model(), QString::fromUtf8(column));
        ASSERT_GE(col, 0) << column;
        const QRect cell = g->cellRect(col, row);
        ASSERT_FALSE(cell.isEmpty()) << column << " row " << row;
        const QPoint at = cell.center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, g->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
    }
    // The text of the memo of that tag below root; "<none>" when there is none.
    static QString tagged(ReportComponent& root, const QString& tag)
    {
        ReportMemo* m = Report_MemoByTag(root, tag);
        return m ? m->text : QStringLiteral("<none>");
    }
    // Data band k (1-based) of a page; the page itself when it has no such band.
    static ReportComponent& band(Report& r, int page, int k)
    {
        ReportComponent* b = Report_FindObject(r, r.pagePrefix(page) + QStringLiteral("Data%1_Band").arg(k));
        return b ? *b : *r.page(page);
    }

    int previews = 0;
    Report* shown = nullptr;

private:
    std::function<QDate()> m_today;
    std::function<void(Report&, QWidget*)> m_preview;
    QString m_reports, m_exe;
};

} // namespace productdemoday
