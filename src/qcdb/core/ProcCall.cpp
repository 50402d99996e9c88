/*
 * Runs stored procedures written as C++ functions: a ProcCall holds the parameters, looks its name
 * up in a process-wide registry and hands the function a ProcContext that refers to the same
 * parameter list, so outputs land directly in the call. Registrations may be deferred; each
 * registry access first drains that queue, then takes the registry mutex. A writing call made
 * outside an open transaction gets its own, committed only when the procedure returns 0.
 */
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDeferred.h"

#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>

#include <atomic>
#include <mutex>
#include <vector>

namespace qcdb {

// Prefixes are stripped after trimming and repeatedly, so " @code", ":Code" and "CODE" all become
// "CODE".
QString normalizedParamName(const QString& name)
{
    QString n = name.trimmed();
    while (n.startsWith('@') || n.startsWith(':'))
        n.remove(0, 1);
    return n.toUpper();
}

static QHash<QString, ProcFn>& registry()
{
    static QHash<QString, ProcFn> procs;
    return procs;
}

static QSet<QString>& readOnlyProcs()
{
    static QSet<QString> names;
    return names;
}

static QMutex& registryMutex()
{
    static QMutex m;
    return m;
}

namespace {

// Registrations handed over for later: they run, in the order given, before the registry first answers anyone but
// themselves. Their own look-ups (a procedure that wraps another one) and additions go straight to the registry.
struct Deferred
{
    std::mutex running; // a second thread asking meanwhile waits until they are done
    std::vector<std::function<void()>> waiting;
    std::atomic<bool> pending{false};
};

Deferred& deferred()
{
    static Deferred d;
    return d;
}

// Per thread, so only the thread running the registrations bypasses the queue while others wait on
// the mutex.
thread_local bool t_runningDeferred = false;

void runDeferred()
{
    Deferred& d = deferred();
    // The thread's own flag keeps a registration that calls add or find from locking the
    // non-recursive mutex it already holds.
    if (!d.pending.load(std::memory_order_acquire) || t_runningDeferred)
        return;
    std::lock_guard guard(d.running);
    t_runningDeferred = true;
    const auto done = qScopeGuard([] { t_runningDeferred = false; });
    // One at a time from the front: a registration that defers another one adds it behind those already waiting.
    while (!d.waiting.empty()) {
        // Moved out and erased before the call, since the registration may append to this vector
        // and reallocate it.
        std::function<void()> next = std::move(d.waiting.front());
        d.waiting.erase(d.waiting.begin());
        next();
    }
    // Cleared only once the queue is empty; the release pairs with the acquire above, so a thread
    // that reads false and skips the mutex also sees what the registrations stored.
    d.pending.store(false, std::memory_order_release);
}

} // namespace

void deferProcedures(std::function<void()> registration)
{
    Deferred& d = deferred();
    // This thread already holds the mutex in runDeferred, whose loop will reach the new entry;
    // pending is still true.
    if (t_runningDeferred) {
        d.waiting.push_back(std::move(registration));
        return;
    }
    std::lock_guard guard(d.running);
    d.waiting.push_back(std::move(registration));
    d.pending.store(true, std::memory_order_release);
}

void completeDeferredProcedures()
{
    runDeferred();
}

void ProcRegistry::add(const QString& name, ProcFn fn, bool readOnly)
{
    // Must come before the registry lock: the registrations call add themselves and would deadlock
    // on it. It also lets this entry replace a deferred one of the same name.
    runDeferred();
    QMutexLocker lock(&registryMutex());
    registry().insert(name.toUpper(), std::move(fn));
    // Registering a name again as writing must drop its old read-only mark, or execute would run
    // it without a transaction.
    if (readOnly)
        readOnlyProcs().insert(name.toUpper());
    else
        readOnlyProcs().remove(name.toUpper());
}

bool ProcRegistry::isReadOnly(const QString& name)
{
    runDeferred();
    QMutexLocker lock(&registryMutex());
    return readOnlyProcs().contains(name.trimmed().toUpper());
}

const ProcFn* ProcRegistry::find(const QString& name)
{
    runDeferred();
    QMutexLocker lock(&registryMutex());
    auto it = registry().constFind(name.trimmed().toUpper());
    return it == registry().constEnd() ? nullptr : &it.value();
}

const ProcParam* ProcContext::find(const QString& name) const
{
    const QString key = normalizedParamName(name);
    for (const ProcParam& p : m_params) {
        if (normalizedParamName(p.name) == key)
            return &p;
    }
    return nullptr;
}

QVariant ProcContext::value(const QString& name) const
{
    const ProcParam* p = find(name);
    return p ? p->value : QVariant();
}

bool ProcContext::isNull(const QString& name) const
{
    const ProcParam* p = find(name);
    return !p || p->value.isNull();
}

QString ProcContext::text(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    return v.toString();
}

// The return value does not count: with Return_Value, A and B declared, index 0 gives A and index
// 2 gives a null value.
QVariant ProcContext::positional(int index) const
{
    int i = 0;
    for (const ProcParam& p : m_params) {
        if (p.dir == ParamDir::ReturnValue)
            continue;
        if (i++ == index)
            return p.value;
    }
    return {};
}

void ProcContext::setOutput(const QString& name, const QVariant& value)
{
    const QString key = normalizedParamName(name);
    for (ProcParam& p : m_params) {
        // Every match that can carry a result is written; a plain input of that name stays as
        // passed.
        if (normalizedParamName(p.name) != key || !(p.isOutput() || p.dir == ParamDir::ReturnValue))
            continue;
        QVariant v = value;
        // Size 0 means no limit; size 4 cuts the text "12345" to "1234". Values of other types
        // pass uncut.
        if (p.size > 0 && (p.type == ParamType::String) && v.typeId() == QMetaType::QString)
            v = v.toString().left(p.size);
        p.value = v;
    }
}

ProcCall::ProcCall(QcDatabase& db, QString procName) : m_db(db), m_name(std::move(procName)) {}

// The returned reference holds only until the next addParam, since appending may move the list's
// elements.
ProcParam& ProcCall::addParam(const QString& name, ParamType type, ParamDir dir, int size, const QVariant& value)
{
    m_params.append(ProcParam{name, type, dir, size, value});
    return m_params.last();
}

ProcParam* ProcCall::param(const QString& name)
{
    const QString key = normalizedParamName(name);
    for (ProcParam& p : m_params) {
        if (normalizedParamName(p.name) == key)
            return &p;
    }
    return nullptr;
}

const ProcParam* ProcCall::param(const QString& name) const
{
    return const_cast<ProcCall*>(this)->param(name);
}

void ProcCall::setValue(const QString& name, const QVariant& value)
{
    if (ProcParam* p = param(name))
        p->value = value;
}

QVariant ProcCall::value(const QString& name) const
{
    const ProcParam* p = param(name);
    return p ? p->value : QVariant();
}

QString ProcCall::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

// Gives 0 when no return-value parameter is declared, whatever the procedure returned.
int ProcCall::returnValue() const
{
    for (const ProcParam& p : m_params) {
        if (p.dir == ParamDir::ReturnValue)
            return p.value.toInt();
    }
    return 0;
}

bool ProcCall::execute()
{
    m_error.clear();
    m_rows = RowSet();
    const ProcFn* fn = ProcRegistry::find(m_name);
    if (!fn) {
        m_error = QStringLiteral("Could not find stored procedure '%1'.").arg(m_name);
        return false;
    }
    // Outputs start empty, as on the server.
    for (ProcParam& p : m_params) {
        // InputOutput parameters keep their value, which the procedure may read.
        if (p.dir == ParamDir::Output || p.dir == ParamDir::ReturnValue)
            p.value = QVariant();
    }
    ProcContext ctx(m_db, m_name, m_params);
    // Inside a transaction already open, nothing is begun, committed or rolled back here, even
    // after an error or a non-zero code: that stays with whoever opened it.
    const bool write = !ProcRegistry::isReadOnly(m_name) && !m_db.inTransaction();
    try {
        if (write)
            m_db.beginWrite();
        const int rv = (*fn)(ctx);
        if (write) {
            if (rv == 0)
                m_db.commit();
            else
                m_db.rollback();
        }
        // Filled after the procedure ends, so its returned code replaces anything setOutput put
        // there.
        for (ProcParam& p : m_params) {
            if (p.dir == ParamDir::ReturnValue)
                p.value = rv;
        }
        // Reached after a rollback too: a non-zero code still delivers its outputs and rows.
        m_rows = ctx.rows();
        return true;
    } catch (const DbError& e) {
        if (write)
            m_db.rollback();
        m_error = e.text();
    } catch (const std::exception& e) {
        if (write)
            m_db.rollback();
        m_error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace qcdb
