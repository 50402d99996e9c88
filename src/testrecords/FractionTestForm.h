#pragma once

#include "testrecords/TestRecordForm.h"

class QLineEdit;

// A test-record form whose test grids lay out size fractions or grading classes rather than trials: the member lays
// its grids out and calculates them; this class shows the site's standard of the material beside the choice, keeps
// the grids' saved cells with the record (loading, clearing, pasting) and draws their cells alike.
class FractionTestForm : public TestRecordForm
{
    Q_OBJECT
public:
    explicit FractionTestForm(const TestRecordDef& def, QWidget* parent = nullptr);

    QLineEdit* standardCell = nullptr; // "INSPTITEM_ST1": the standard of the material shown, read-only
    QString shownStandard() const;

protected:
    // Lays out the member's grids (c_gr first) once, when the form is first shown.
    virtual void layoutGrids() = 0;
    // The test grids, c_gr first.
    virtual QList<QcGrid*> testGrids() const { return {c_gr}; }
    // The grids the record's result is worked out from (all of them unless the chosen method leaves one out).
    virtual QList<QcGrid*> judgedGrids() const { return testGrids(); }
    // True when every shown input is needed (a grading class); otherwise a size fraction is needed whole once its
    // masses before or after the test are typed, and left out while they are not.
    virtual bool everyShownInputNeeded() const { return false; }
    TestRecordDef::ReadingGaps readingGaps() const override;
    // Once the record may be saved, just before it is written (not when the form only compares the record with what
    // was loaded).
    virtual void savePrepare() {}
    // Draws, edits and recalculates a further test grid as c_gr (c_gr itself is wired by the constructor).
    void wireTestGrid(QcGrid* grid);

    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    bool recordCanSave() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    QStringList pastedFields() const override;
    void standardsShown() override;
    void editFirstReading() override;

private:
    void wireLook(QcGrid* grid);
};
