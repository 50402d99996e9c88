#pragma once

#include "common/TestDb.h"
#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"

#include <QScopeGuard>
#include <functional>
#include <memory>

namespace qctest {

// A second lab on the test's database, as a second computer would be: its own connection and its own form. The
// program holds one QC connection and one ERP connection, so the second lab's work runs with its own connection put in
// the place of the one it swaps (the QC one, or the ERP one for the forms that write only the ERP), and the first lab's
// handed back after. Its form has a module of its own: a save finds its form by program and module, and two forms of
// one program in one process are then kept apart as on two computers.
class SecondClient
{
public:
    enum class Swaps { Qc, Erp };

    explicit SecondClient(const std::string& backend) : SecondClient(Swaps::Qc, openAnotherConnection(backend)) {}
    SecondClient(Swaps swaps, std::unique_ptr<qcdb::QcDatabase> connection)
        : m_swaps(swaps), m_connection(std::move(connection))
    {}
    ~SecondClient() { close(); }
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    // Runs work as the second lab.
    void run(const std::function<void()>& work)
    {
        TERPSetData* data = TERPSetData::instance();
        TERPSetData::Session first = data->takeSession();
        if (m_swaps == Swaps::Qc) {
            data->setQc(std::move(m_connection));
        } else {
            TERPSetData::Session mine;
            mine.qc = std::move(first.qc);
            mine.erp = std::move(m_connection);
            mine.erpAlias = first.erpAlias;
            mine.erpDeferred = first.erpDeferred;
            data->restoreSession(std::move(mine));
        }
        const auto back = qScopeGuard([&] {
            TERPSetData::Session taken = data->takeSession();
            if (m_swaps == Swaps::Qc) {
                m_connection = std::move(taken.qc);
            } else {
                m_connection = std::move(taken.erp);
                first.qc = std::move(taken.qc);
            }
            data->restoreSession(std::move(first));
        });
        work();
    }
    // Opens the second lab's form of a program (the one it had before is closed); before runs on the form, as the
    // second lab, just before it is shown.
    template <class Form>
    Form* open(Form* f, const QString& programId, const QString& title, const QString& buMunCode,
               const QString& subsiteCd, const QString& hint = {}, const std::function<void(Form*)>& before = {})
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
            f->Hint = hint;
            if (before)
                before(f);
            f->show();
        });
        return f;
    }
    // Closes the second lab's form, on its own connection (before the test's database goes).
    void close()
    {
        if (m_form)
            run([this] { m_form.reset(); });
    }

private:
    Swaps m_swaps;
    std::unique_ptr<qcdb::QcDatabase> m_connection;
    std::unique_ptr<TFmProgram> m_form;
};

} // namespace qctest
