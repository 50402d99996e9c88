#pragma once

// What every member of a record family must do on its demo site, whichever family it belongs to: its open form shows
// its list and a record; a saved header value typed is compared, saved into its own record alone, read back when the
// record is opened again; the record is calculated without a message and printed. Shared by the suite of every
// listed member and the suite of a member added by the guide's steps.
#include "acceptance/AcceptanceForm.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "framework/records/FamilyRecordForm.h"
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/MaterialTestCalc.h"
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

// The form just opened on its demo site, through the whole round: list, type, save, reopen, calculate, print.
inline void expectRoundTrip(FamilyRecordForm* f, qcdb::QcDatabase& raw, TypedField typed = {})
{
    const RecordFormDef& def = f->recordDef();
    // Test records and acceptance inspections lay their header out from their own definition and are typed by lot.
    const auto* testForm = qobject_cast<TestRecordForm*>(f);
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
