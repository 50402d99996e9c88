#pragma once

#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"

#include <QScopeGuard>
#include <functional>
#include <memory>

namespace erpformtest {

// A second lab on the same ERP, as a second computer would be: its own ERP connection and its own form. The program
// holds one ERP connection, so the second lab's work runs with its connection put in that place (the QC connection
// stays the first lab's: these forms write only the ERP), and the first lab's handed back after. Its form has a module
// of its own, so two forms of one program in one process are kept apart as on two computers.
class ErpSecondClient
{
public:
    explicit ErpSecondClient(std::unique_ptr<qcdb::QcDatabase> erp) : m_erp(std::move(erp)) {}
    ~ErpSecondClient() { close(); }
    ErpSecondClient(const ErpSecondClient&) = delete;
    ErpSecondClient& operator=(const ErpSecondClient&) = delete;

    void run(const std::function<void()>& work)
    {
        TERPSetData* data = TERPSetData::instance();
        TERPSetData::Session first = data->takeSession();
        TERPSetData::Session mine;
        mine.qc = std::move(first.qc);
        mine.erp = std::move(m_erp);
        mine.erpAlias = first.erpAlias;
        mine.erpDeferred = first.erpDeferred;
        data->restoreSession(std::move(mine));
        const auto back = qScopeGuard([&] {
            TERPSetData::Session taken = data->takeSession();
            m_erp = std::move(taken.erp);
            first.qc = std::move(taken.qc);
            data->restoreSession(std::move(first));
        });
        work();
    }
    template <class Form>
    Form* open(Form* f, const QString& programId, const QString& title, const QString& buMunCode,
               const QString& subsiteCd, const std::function<void(Form*)>& before = {})
    {
        close();
        m_form.reset(f);
        run([&] {
            f->MyProgramId = programId;
            f->MyModuleCd = QStringLiteral("QB");
            f->MyProductCd = QStringLiteral("1-52P");
            f->MyBuMunCode = buMunCode;
            f->MySubsiteCd = subsiteCd;
            f->MyTitle = title;
            if (before)
                before(f);
            f->show();
        });
        return f;
    }
    void close()
    {
        if (m_form)
            run([this] { m_form.reset(); });
    }

private:
    std::unique_ptr<qcdb::QcDatabase> m_erp;
    std::unique_ptr<TFmProgram> m_form;
};

} // namespace erpformtest
