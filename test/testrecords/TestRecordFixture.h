#pragma once

#include "common/FormFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

// Suites that drive test-record forms: the record procedures registered, the form under test addressed by its
// grids' names, and typing as a user types (the text written, then the grid's report of a validated edit).
class TestRecordFixture : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        registerTestRecordProcedures();
        registerItemTreeProcedures();
    }

    template <typename Form> Form* open(const QString& progId, const QString& hint = {})
    {
        Form* f = openForm<Form>(progId, QStringLiteral("시험"), QStringLiteral("D"), QStringLiteral("S"), hint);
        form = f;
        return f;
    }

    // A form of a test given only as its definition.
    TestRecordForm* openDef(const TestRecordDef& def)
    {
        form = showForm(new TestRecordForm(def), def.programId, QStringLiteral("시험"), QStringLiteral("D"),
                        QStringLiteral("S"));
        return form;
    }

    QcGridModel& a() { return *form->a_gr->model(); }
    QcGridModel& b() { return *form->b_gr->model(); }
    QcGridModel& c() { return *form->c_gr->model(); }
    QString cell(const char* col, const char* row) { return Grid_GetCellByRow(c(), Grid_ColByName(c(), col), row); }
    QString head(const char* name) { return Grid_GetNamed(a(), name); }
    QString openCode() { return Grid_GetNamed(a(), "IN_CD"); }
    void type(const char* col, const char* row, const QString& v)
    {
        Grid_SetCellByNames(c(), col, row, v);
        emit form->c_gr->cellChanged(Grid_ColByName(c(), col), Grid_RowByName(c(), row));
    }
    void typeHeader(const char* name, const QString& v)
    {
        Grid_SetNamed(a(), name, v);
        TCellColRow rec;
        Grid_NamedCell(a(), name, rec);
        emit form->a_gr->cellChanged(rec.Col, rec.Row);
    }
    qcdb::RowSet stored(const QString& table, const QString& code)
    {
        return raw->select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
    }

    TestRecordForm* form = nullptr;
};
