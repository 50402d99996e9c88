#pragma once

#include "acceptance/AggregateAcceptanceForm.h"
#include "acceptance/CementAcceptanceForm.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

namespace qctest {

// An acceptance form of the demo site under test, of the body Form: its previews are counted (and kept as PDFs when
// pictures are asked for), its grids and list are at hand, and a picture of it can be kept.
template <class Form> class AcceptanceFormFixture : public FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerAcceptanceProcedures();
        registerItemTreeProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_preview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            shown = &r;
            if (!printName.isEmpty())
                keepPdf(r, printName);
        };
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = m_preview;
        ReportPath.clear();
        FormFixture::TearDown();
    }

    QcGridModel& a() { return *form->a_gr->model(); }
    QcGridModel& b() { return *form->b_gr->model(); }
    QcGridModel& d() { return *form->d_gr->model(); }
    void selectListRow(const QString& code)
    {
        for (int r = 1; r < b().rowCount(); ++r)
            if (form->listCode(r) == code)
                b().setCurrentRow(r);
    }
    // The form at a working size with its list slid out, kept as a picture when asked.
    void shot(const QString& name)
    {
        if (shotDir().isEmpty())
            return;
        form->slideOut();
        grab(form, name, {1400, 820});
    }
    QString memo(const char* name)
    {
        ReportMemo* m = shown ? shown->findMemo(QString::fromUtf8(name)) : nullptr;
        return m ? m->text : QStringLiteral("<none>");
    }

    const AcceptanceDef* def = nullptr;
    Form* form = nullptr;
    int previews = 0;
    Report* shown = nullptr;
    QString printName;

private:
    std::function<void(Report&, QWidget*)> m_preview;
};

} // namespace qctest
