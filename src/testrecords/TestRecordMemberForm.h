#pragma once

#include "testrecords/TestRecordForm.h"

class QButtonGroup;
class QLabel;
struct DensityFetch;
struct TestRecordMemberDef;
namespace qcdb {
class RowSet;
}

// A one-row choice beside its caption: radios side by side, none chosen at first.
class ChoiceStrip : public QWidget
{
    Q_OBJECT
public:
    ChoiceStrip(const QString& name, const QString& title, const QStringList& captions, QWidget* parent = nullptr);
    int index() const;
    // Chooses without reporting a click; -1 chooses none.
    void setIndex(int index);
    void click(int index); // as the user clicks a radio

signals:
    void radioClicked(int index);

private:
    QButtonGroup* m_group;
};

// A member of the test-record template with the additions of the aggregate tests: its own header cells loaded,
// saved and cleared with the record, the one-row choice strip d_gr that steers the test, the header fields a paste
// brings along, the decimals a new record takes from the item master and the density fetch by Enter on the test
// date.
class TestRecordMemberForm : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TestRecordMemberForm(const TestRecordMemberDef& member, QWidget* parent = nullptr);

    const TestRecordMemberDef& member() const { return m_member; }

    ChoiceStrip* d_gr = nullptr; // nullptr when the test has no choice

    // New record with the member's decimals (the tool button runs this).
    void Member_AddClick();
    // Choice clicked: the text into the header cell, calculation, changed mark.
    void d_grRadioClick(int index);
    // Enter on the test date: the densities of the latest density test of the material.
    void Density_Fetch();

protected:
    void showEvent(QShowEvent* e) override;
    // The member's header cells were loaded or pasted; the calculation follows.
    virtual void memberFieldsShown() {}
    // The fetched densities into the test grid; the caller runs the calculation.
    virtual void applyDensity(const DensityFetch& fetched);
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void headerCellChanged(int col, int row);
    void loadMemberFields(const QString& inCd);
    void pasteWithMemberFields();

    const TestRecordMemberDef& m_member;
    bool m_inHook = false;
    bool m_widthsSet = false;
};
