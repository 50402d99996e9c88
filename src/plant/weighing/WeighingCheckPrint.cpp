/*
 * Prepares weighing records as report pages and hands them to the preview in one call. A blank
 * form is loaded, prepared and shown directly; the other kinds read each record, run it through a
 * report kept per template, and gather the pages in one collecting report. A batch is previewed
 * from that collector, while a single record's pages move back into the report that made them.
 * Every exit before the preview returns 0.
 */
#include "plant/weighing/WeighingCheckPrint.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "lookups/ExternalReportOptions.h"
#include "qcdb/core/DbError.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"

#include <QFileInfo>

#include <map>
#include <memory>

namespace plant {

namespace {

// Only the blank form reads this option here; an external print hides the box whatever the site
// has set.
const QString kApprovalBoxOption = QStringLiteral("0000000260");

// A template without the named object is left as it is.
void setVisible(Report& report, const QString& name, bool visible)
{
    if (ReportComponent* c = report.findObject(name))
        c->visible = visible;
}

} // namespace

int printWeighingChecks(const WeighingCheckPrint& run)
{
    TFmProgram* form = run.form;
    if (!form)
        return 0;
    qcdb::QcDatabase* db = run.db;
    // With no data module either, db stays null and the throw below turns that into the usual
    // message.
    if (!db && TERPSetData::instance())
        db = TERPSetData::instance()->QC_Database;
    const QString dir = run.reportDir.isEmpty() ? ReportPath : run.reportDir;
    const auto preview = run.preview ? run.preview : RecordForm::ShowPreview;
    const QString dept = form->MyBuMunCode, site = form->MySubsiteCd;

    try {
        if (!db)
            throw qcdb::DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다!"));
        ExternalReportOptions external;
        // Asked before any record is read; the answers then fill each template the run loads.
        if (run.kind == WeighingPrintKind::External && !external.ask(form))
            return 0;

        Report report;
        auto missing = [&](const QString& file) {
            MessageBox::info(form, QStringLiteral("출력양식 파일이 없습니다.\n") + dir +
                                       (file.isEmpty() ? run.layout.templateFile : QFileInfo(file).fileName()));
        };

        if (run.kind == WeighingPrintKind::Blank) {
            if (!loadWeighingReport(report, dir, run.layout, nullptr, run.blankBj1)) {
                missing(report.missingFile());
                return 0;
            }
            setVisible(report, QStringLiteral("KulJea_Box"),
                       SiteConfig_GetOn(*db, dept, site, kApprovalBoxOption, QString(), QString()) ==
                           QStringLiteral("Y"));
            Report_ApplyPrintSettings(report, *db, IniPath + QStringLiteral("PR.INI"), dept, site,
                                      run.layout.printName);
            report.prepare();
            const int pages = int(report.preparedPages().size());
            preview(report, form);
            return pages;
        }

        // Every record's pages, in the given order, collected as prepared. The records of a batch may use either
        // template; each template is loaded and set up for the site once and then serves record after record.
        Report collected;
        WeighingSetups setups;
        // Keyed by template: records using A, B, A load two reports, and the third record takes
        // the serve branch on the first. The map owns the reports, so last stays valid until the
        // function returns.
        std::map<QString, std::unique_ptr<Report>> loaded;
        Report* last = nullptr;
        for (const QString& inCd : run.inCds) {
            const WeighingReportRecord record =
                readWeighingReportRecord(*db, dept, site, form->MyProductCd, inCd, &setups, run.layout.tables);
            std::unique_ptr<Report>& r = loaded[run.layout.templateFor(record.bj1)];
            if (!r) {
                r = std::make_unique<Report>();
                if (!loadWeighingReport(*r, dir, run.layout, &record)) {
                    // Pages already collected from earlier records are dropped with this return.
                    missing(r->missingFile());
                    return 0;
                }
                if (run.kind == WeighingPrintKind::External) {
                    external.fill(*r);
                    setVisible(*r, QStringLiteral("KulJea_Box"), false);
                }
                Report_ApplyPrintSettings(*r, *db, IniPath + QStringLiteral("PR.INI"), dept, site,
                                          run.layout.printName);
            } else {
                serveWeighingReport(*r, run.layout, record);
            }
            // Without this, pages left in the reused report would be collected again for the next
            // record.
            r->clearPrepared();
            r->prepare();
            for (PreparedPage& page : r->preparedPages())
                collected.preparedPages().push_back(std::move(page));
            // The texts the pages could not hold go with them, so that the preview names them.
            for (const QString& notice : r->layoutNotices())
                collected.addLayoutNotice(notice);
            // Drops the moved-from pages; the single-record path below appends to this report and
            // needs it empty.
            r->clearPrepared();
            last = r.get();
        }
        const int pages = int(collected.preparedPages().size());
        // The zero test also covers an empty record list, where last is still null and must not be
        // dereferenced.
        if (run.kind == WeighingPrintKind::Batch || pages == 0) {
            preview(collected, form);
            return pages;
        }
        // A single record keeps its definition with its pages (the preview's page setup and export read it).
        for (PreparedPage& page : collected.preparedPages())
            last->preparedPages().push_back(std::move(page));
        for (const QString& notice : collected.layoutNotices())
            last->addLayoutNotice(notice);
        preview(*last, form);
        return pages;
    } catch (const qcdb::DbError& e) {
        // A failure at any record ends the whole run, so a batch is never shown in part.
        MessageBox::info(form, e.text());
        return 0;
    }
}

} // namespace plant
