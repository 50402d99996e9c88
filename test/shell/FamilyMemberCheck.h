#pragma once

// What every member of a record family must do on its demo site, whichever family it belongs to: its open form shows
// its list and a record; a saved header value typed is compared, saved into its own record alone, read back when the
// record is opened again; the record is calculated without a message and printed. Shared by the suite of every
// listed member and the suite of a member added by the guide's steps.
#include "acceptance/AcceptanceForm.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FamilyRecordForm.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/QcGrid.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace familyMemberCheck {

// The saved header field typed and its value, where a member's header does not offer its first text field.
struct TypedField
{
    QString field;
    QString value = QStringLiteral("97");
    QString column; // the table's column of the field when the header names its cell otherwise
};

// The first header field a user types as text and the record keeps.
inline const FieldLayout* typedTextField(const RecordFormDef& def)
{
    if (!def.layout)
        return nullptr;
    const GridLayout* header = def.layout->grid(QStringLiteral("a_gr"));
    if (!header)
        return nullptr;
    for (const FieldLayout& f : header->fields)
        if (f.store == FieldStore::Saved && f.typed() && !f.looksUp() && f.editor == FieldEditor::Default &&
            !f.editableWhen)
            return &f;
    return nullptr;
}

// Every stored record of the table but one, as text.
inline QStringList othersOf(qcdb::QcDatabase& raw, const QString& table, const QString& code)
{
    const qcdb::RowSet rows = raw.select("SELECT * FROM " + table + " WHERE IN_CD <> ? ORDER BY IN_CD", {code});
    QStringList out;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (const QString& c : rows.columns)
            cells << c + u'=' + rows.text(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// True when a menu row in use opens the program.
inline bool inMenu(qcdb::QcDatabase& raw, const QString& programId)
{
    return raw.scalar("SELECT COUNT(*) FROM bsMenu WHERE PROG_CD = ? AND COALESCE(UYN, 'Y') = 'Y'", {programId})
               .toInt() > 0;
}

// Two stored texts of one column: the same text, or the same number written otherwise ("7.1", "7.10").
inline bool sameStored(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed())
        return true;
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA), y = b.trimmed().toDouble(&okB);
    return okA && okB && qAbs(x - y) < 1e-9;
}

// The columns of a stored record whose text differs between two reads of it, but for the ones named.
inline QStringList differingColumns(const qcdb::RowSet& before, const qcdb::RowSet& after, const QStringList& skipped)
{
    QStringList out;
    if (before.size() != 1 || after.size() != 1)
        return {QStringLiteral("(record)")};
    // The standards, allowances, units and decimals are the site's, filled in when the record is shown: no result.
    const auto standard = [](const QString& c) {
        for (const char* prefix : {"INSPTITEM_ST", "ALLOWABLE_ST", "RESULT_UNIT", "DECIMAL"})
            if (c.startsWith(QString::fromLatin1(prefix), Qt::CaseInsensitive))
                return true;
        return false;
    };
    for (const QString& c : before.columns)
        if (!skipped.contains(c, Qt::CaseInsensitive) && !standard(c) &&
            !sameStored(before.text(0, c), after.text(0, c)))
            out << c + QStringLiteral(": ") + before.text(0, c) + QStringLiteral(" -> ") + after.text(0, c);
    return out;
}

// A number typed over a reading, far enough from it to move a rounded result: twice it (1 for 0), with its decimals.
inline QString otherReading(const QString& old)
{
    const QString t = old.trimmed();
    const int dot = int(t.indexOf(u'.'));
    const int decimals = dot < 0 ? 0 : int(t.size()) - dot - 1;
    const double v = t.toDouble();
    return QString::number(v == 0 ? 1.0 : v * 2, 'f', decimals);
}

// The test record's results: the computed trial cells, 평균 and 비고 of every row, and the lot verdict.
inline QStringList testResults(TestRecordForm* f)
{
    const TestRecordDef& def = f->def();
    const QcGridModel& c = *f->c_gr->model();
    QStringList out;
    for (const TestItemRow& r : def.rows) {
        QStringList cols{QStringLiteral("평균"), QStringLiteral("비고")};
        for (int t = 1; t <= def.trials && !r.reading; ++t)
            cols << trialCaption(t);
        for (const QString& col : cols)
            out << r.name + u' ' + col + u'=' + Grid_GetCellByRow(c, Grid_ColByName(c, col), r.name);
    }
    out << QStringLiteral("DECISION=") + f->named(QStringLiteral("DECISION"));
    return out;
}

// What a test record's demo record gives: a result row with no readings has no 평균 and no verdict, and one reading
// changed changes a result. The record is opened again afterwards, as stored.
inline void expectResultsFollowReadings(TestRecordForm* f)
{
    const TestRecordDef& def = f->def();
    if (def.rows.isEmpty())
        return; // laid out by its member (fractions, the sieve trials): checked by its own suite
    const QString code = f->openCode();
    QcGridModel& c = *f->c_gr->model();
    // Every reading of the test grid emptied.
    for (const TestItemRow& r : def.rows)
        for (int t = 1; t <= def.trials && r.reading; ++t)
            Grid_SetCellByNames(c, trialCaption(t), r.name, QString());
    // And the readings of the member's own grids (the electrode readings of the chloride test).
    for (QcGrid* g : f->findChildren<QcGrid*>()) {
        if (g == f->a_gr || g == f->c_gr || g == f->b_gr)
            continue;
        QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r)
            for (int col = m.fixedCols(); col < m.colCount(); ++col)
                if (m.cellTag(col, r) == 100 && g->cellEditable(col, r) && !m.cellText(col, r).trimmed().isEmpty() &&
                    Reading_IsNumber(m.cellText(col, r)))
                    m.setCellText(col, r, QString());
    }
    f->Record_Calc();
    for (const TestItemRow* r : def.resultRows()) {
        EXPECT_EQ(Grid_GetCellByRow(c, Grid_ColByName(c, QStringLiteral("평균")), r->name), QString())
            << r->name.toStdString() << ": a mean without readings";
        EXPECT_EQ(Grid_GetCellByRow(c, Grid_ColByName(c, QStringLiteral("비고")), r->name), QString())
            << r->name.toStdString();
    }
    if (!def.decisionChosen && Decision_IsVerdict(*f->a_gr->model())) {
        EXPECT_EQ(f->named(QStringLiteral("DECISION")), QString()) << "a verdict without readings";
    }
    MessageBox::clear();
    f->Record_Load(QString());
    f->Record_Load(code);

    // One reading changed changes a result.
    const QStringList stored = testResults(f);
    bool changes = false, anyReading = false;
    for (const TestItemRow& r : def.rows) {
        for (int t = 1; t <= def.trials && r.reading && !changes; ++t) {
            const int col = Grid_ColByName(c, trialCaption(t)), row = Grid_RowByName(c, r.name);
            const QString old = c.cellText(col, row);
            if (old.trimmed().isEmpty() || c.rowHeight(row) <= 0)
                continue;
            anyReading = true;
            c.setCellText(col, row, otherReading(old));
            f->Record_Calc();
            changes = testResults(f) != stored;
            c.setCellText(col, row, old);
            f->Record_Calc();
        }
    }
    if (anyReading) {
        EXPECT_TRUE(changes) << "no reading of the demo record changes a result";
    }
    EXPECT_EQ(testResults(f), stored);
    MessageBox::clear();
    f->Record_Load(QString());
    f->Record_Load(code);
}

// The form just opened on its demo site, through the whole round: list, type, save, reopen, calculate, print.
inline void expectRoundTrip(FamilyRecordForm* f, qcdb::QcDatabase& raw, TypedField typed = {})
{
    const RecordFormDef& def = f->recordDef();
    // Test records and acceptance inspections lay their header out from their own definition and are typed by lot.
    auto* testForm = qobject_cast<TestRecordForm*>(f);
    const TestRecordDef* testDef = testForm ? &testForm->def() : nullptr;
    if (typed.field.isEmpty() && (testForm || qobject_cast<AcceptanceForm*>(f)))
        typed.field = QStringLiteral("LOTNO");
    if (!testForm && !qobject_cast<AcceptanceForm*>(f)) {
        ASSERT_TRUE(def.layout) << "the member's definition keeps its record layout";
    }
    ASSERT_GT(f->listCount(), 0) << "no record on the demo site: the member's seed file adds one";
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_FALSE(f->isModified());

    const FieldLayout* field = typedTextField(def);
    ASSERT_TRUE(!typed.field.isEmpty() || field);
    const QString name = !typed.field.isEmpty() ? typed.field : field->name;
    const QString value = typed.value;
    SCOPED_TRACE(name.toStdString());
    const QStringList others = othersOf(raw, def.table, code);
    const qcdb::RowSet asSeeded = raw.select("SELECT * FROM " + def.table + " WHERE IN_CD = ?", {code});
    if (testForm)
        expectResultsFollowReadings(testForm);
    QcGridModel& a = *f->a_gr->model();
    TCellColRow at;
    Grid_NamedCell(a, name, at);
    ASSERT_GE(at.Col, 0);
    a.setCurrentCell(at.Col, at.Row);
    a.setCellText(at.Col, at.Row, value);
    emit f->a_gr->cellChanged(at.Col, at.Row);
    EXPECT_TRUE(f->isModified());
    f->Record_Calc();
    EXPECT_EQ(f->named(name), value);

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, QStringLiteral("성공")) << MessageBox::shownTexts().join(u' ').toStdString();
    // The demo record is whole: its save says nothing (a trial never begun is no news).
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    MessageBox::clear();
    EXPECT_FALSE(f->isModified());
    const qcdb::RowSet stored = raw.select("SELECT * FROM " + def.table + " WHERE IN_CD = ?", {code});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.text(0, typed.column.isEmpty() ? name : typed.column), value);
    // The save stored what the form computed from the demo record's readings: nothing but the typed field differs
    // from what was seeded (a difference is a seed whose results are not what its readings give).
    EXPECT_EQ(differingColumns(asSeeded, stored, QStringList{typed.column.isEmpty() ? name : typed.column}),
              QStringList());
    EXPECT_EQ(othersOf(raw, def.table, code), others);

    f->Record_Load(QString());
    EXPECT_NE(f->named(name), value);
    f->Record_Load(code);
    EXPECT_EQ(f->openCode(), code);
    EXPECT_EQ(f->named(name), value);
    EXPECT_FALSE(f->isModified());

    if (testDef && !testDef->prints) {
        // A test that prints nothing shows no print button.
        EXPECT_FALSE(f->Btn_Print1->isVisibleTo(f));
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        return;
    }
    int previews = 0, pages = 0;
    const auto saved = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [&](Report& r, QWidget*) {
        ++previews;
        pages = int(r.preparedPages().size());
    };
    f->Btn_Print1Click(f->Btn_Print1);
    RecordForm::ShowPreview = saved;
    EXPECT_EQ(previews, 1);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
}

} // namespace familyMemberCheck
