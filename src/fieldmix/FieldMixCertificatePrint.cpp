/*
 * Takes one print from the tick check to the preview, calling back into the form through the
 * functions of CertificatePrint. The order is anyTicked, dialog, pages, build, afterPages, and
 * last a message or the preview. The pages pass through the job into one Report, which the preview
 * receives.
 */
#include "fieldmix/FieldMixCertificatePrint.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "report/core/Report.h"

#include <QDate>

namespace fieldmix {

int printCertificates(const CertificatePrint& run)
{
    if (!run.form || !run.db)
        return 0;
    QWidget* parent = run.parent ? run.parent : run.form;
    auto done = [&run] {
        if (run.afterPages)
            run.afterPages();
    };
    const QString nothingTicked = QStringLiteral("출력할 자료가 없습니다 출력에 체크하세요!");
    if (run.anyTicked && !run.anyTicked()) {
        MessageBox::show(parent, nothingTicked, QStringLiteral("알림"));
        return 0;
    }
    try {
        // The confirmer and the output mode; recipient and send date come from each page.
        TFB_PRINT_OUT options(run.form);
        run.form->copyContextTo(&options);
        options.Tag = 1;
        if (TFmProgram::ExecDialog(&options) != QDialog::Accepted)
            return 0;

        FieldMixCertificateJob job;
        job.buMunCode = run.form->MyBuMunCode;
        job.subsiteCd = run.form->MySubsiteCd;
        job.reportDir = run.reportDir;
        job.prIniFile = IniPath + QStringLiteral("PR.INI");
        // Read after the dialog was accepted, while it still exists, as it names the ini file.
        job.printOptions = loadExternalPrintOptions(options.iniFileName(), QDate::currentDate());
        job.rules = run.rules;
        job.record = run.record;
        if (run.pages)
            job.reports = run.pages();
        // Lives only until this function returns, so the preview must have finished with it, or
        // taken what it needs, by then.
        Report collect;
        const FieldMixCertificateOutcome out = FieldMixCertificate_Build(collect, *run.db, job);
        done();
        if (!out.error.isEmpty()) {
            MessageBox::show(parent, out.error, QStringLiteral("알림"));
            return 0;
        }
        // Still reachable after the first check: anyTicked may be unset, or the pages may come
        // back empty.
        if (out.printed == 0) {
            MessageBox::show(parent, nothingTicked, QStringLiteral("알림"));
            return 0;
        }
        if (run.preview)
            run.preview(collect, parent);
        return out.printed;
    } catch (const qcdb::DbError& e) {
        // An error thrown while computing or building skips the call after the build, so the
        // editors are put back here.
        done();
        MessageBox::show(parent, e.text(), QStringLiteral("알림"));
        return 0;
    }
}

} // namespace fieldmix
