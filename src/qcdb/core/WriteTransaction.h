#pragma once

#include "qcdb/core/QcDatabase.h"

namespace qcdb {

// Scoped write transaction: begins on construction, rolls back on destruction unless commit() was called.
// Every write of more than one statement goes through one of these, so an exception or an early return can
// never leave half of a record in the database. Nested use inside an open transaction (a procedure called
// from another) joins the outer one and leaves commit and rollback to it.
class WriteTransaction
{
public:
    explicit WriteTransaction(QcDatabase& db) : m_db(db), m_owner(!db.inTransaction())
    {
        if (m_owner)
            m_db.beginWrite();
    }
    ~WriteTransaction()
    {
        if (m_owner && !m_done)
            m_db.rollback();
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit()
    {
        if (m_owner && !m_done)
            m_db.commit();
        m_done = true;
    }
    void rollback()
    {
        if (m_owner && !m_done)
            m_db.rollback();
        m_done = true;
    }
    bool owner() const { return m_owner; }

private:
    QcDatabase& m_db;
    bool m_owner;
    bool m_done = false;
};

} // namespace qcdb
