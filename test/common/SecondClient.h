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
// program holds one QC connection, so the second lab's work runs with its connection put in that place, and the
// first lab's handed back after. Its form has a module of its own: a save finds its form by program and module, and
// two forms of one program in one process are then kept apart as on two computers.
class SecondClient
{
public:
    explicit SecondClient(const std::string& backend) : m_qc(openAnotherConnection(backend)) {}
    ~SecondClient() { close(); }
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    // Runs work as the second lab.
    void run(const std::function<void()>& work)
    {
        TERPSetData* data = TERPSetData::instance();
        TERPSetData::Session first = data->takeSession();
        data->setQc(std::move(m_qc));
        const auto back = qScopeGuard([&] {
            m_qc = data->takeSession().qc;
            data->restoreSession(std::move(first));
        });
        work();
    }
    // Opens the second lab's form of a program (the one it had before is closed).
    template <class Form>
    Form* open(Form* f, const QString& programId, const QString& title, const QString& buMunCode,
               const QString& subsiteCd, const QString& hint = {})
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
    std::unique_ptr<qcdb::QcDatabase> m_qc;
    std::unique_ptr<TFmProgram> m_form;
};

} // namespace qctest
