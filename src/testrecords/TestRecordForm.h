#pragma once

#include "framework/records/FamilyRecordForm.h"
#include "lookups/ExternalReportOptions.h"
#include "testrecords/core/TestRecordDef.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidgetItem;
class ChoiceStrip;
struct DensityFetch;
struct TestRecordDef;

// The test records as a family of the one record form: the family's header grid a_gr holds the record's material and
// sampling data, the family adds a test grid of readings and results (tab before the remarks) and a material tree,
// all laid out from a TestRecordDef. What the family calculates is the definition's calculation (else the averages,
// mean errors and verdict of its result rows); its print fills the test's template from the two grids. The optional
// parts a test switches on in its definition come with it: the choice strip d_gr, extra header cells, the decimals a
// new record takes from the item master and the density fetch by Enter on the test date.
class TestRecordForm : public FamilyRecordForm
{
    Q_OBJECT
public:
    explicit TestRecordForm(const TestRecordDef& def, QWidget* parent = nullptr);
    ~TestRecordForm() override;

    const TestRecordDef& def() const { return m_def; }

    // Components (object names as declared; a_gr and Memo1 the family form's).
    ChoiceStrip* d_gr = nullptr; // nullptr when the test has no choice
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr;
    QWidget* AdvTabSheet1 = nullptr;
    QcGrid* c_gr = nullptr;
    QLabel* Panel3 = nullptr;
    QAction* N3 = nullptr; // "일반사항 붙여넣기"

    void Header_Clear();
    void Results_Clear();
    void Options_Load(const QString& mode);
    void Standards_Load();

    // Handlers.
    void Btn_cfgClick();
    void FQC0_0002_01N3Click();
    // Choice clicked: the text into the header cell and the calculation.
    void d_grRadioClick(int index);
    // Enter on the test date: the densities of the latest density test of the material.
    void fetchDensity();
    // Header lookups (the material tree, the maker and plant, the inspector), as the cell's "..." button runs them.
    void a_grEllipsClick(int col, int row);

protected:
    // The test's own parts.
    // The record's header cells were loaded or pasted: what the test shows beside them follows.
    virtual void recordFieldsShown() {}
    // The fetched densities into the test grid; the caller runs the calculation.
    virtual void applyDensity(const DensityFetch& fetched);
    // Where the cursor goes when the header is done (after the inspector lookup, Enter out of the header): the
    // first reading, or the choice when the test has no reading to type.
    virtual void editFirstReading();
    // The item's standards were written into the test grid (or emptied when no material is chosen).
    virtual void standardsShown() {}
    // The test's calculation of the open record, run only when every reading is a number: the definition's, else the
    // averages, mean errors and verdict of its result rows.
    virtual void testCalc();
    // Empties every computed cell of the test grids (a member with grids of its own empties theirs as well).
    virtual void computedClear();
    // The readings not there in the open record (a member with grids of its own finds them in its grids).
    virtual TestRecordDef::ReadingGaps readingGaps() const;
    // No result or verdict stands: the computed cells and the judged lot decision are emptied.
    void resultsWithdraw();
    // What the save tells of the readings: the gaps the last calculation found.
    virtual TestRecordDef::ReadingGaps saveGaps() const { return m_gaps; }

    // The base's hooks.
    // The header, the definition's test grids and the member's sheets, in the order the save sends them.
    QStringList savedGridNames() const override;
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    bool recordCanSave() override;
    QList<QPair<QString, QString>> newRecordFields();
    void newRecordShown() override;
    void editEnable(bool on) override;
    QStringList pastedFields() const override;
    // The copied readings are written, then what the header shows beside them (pastedShown()).
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    // What the header shows beside pasted readings: the choice and the fields put together from the record's.
    void pastedShown();
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;
    // "참고자료": the site's reference note of the program (members may show their own notes instead).
    void SpeedButton1Click();

    bool eventFilter(QObject* obj, QEvent* e) override;
    // The record's result decimals from the site's option, read once per material and kept.
    int decimals(bool* ok);

private:
    void buildUi();
    void wireGridHooks();
    void treeChoose(QTreeWidgetItem* item);
    // The inspector looked up (or not): on to the lot decision when the user decides it or it is a receipt date,
    // else to the first reading.
    void inspectorChosen();
    bool isTrial(const QString& column) const;
    bool isRecordSheet(const QString& grid) const;
    void showChoice();

    const TestRecordDef& m_def;
    // The external print's job: the recipient's options asked over the form.
    ExternalReportOptions m_external{this};
    QString m_optionItemCd = QStringLiteral("\x01"); // material whose decimals option is kept
    QString m_decimalsOption;
    QString m_nonNumberShown;          // the reading last named as not a number, so that moving on does not ask again
    TestRecordDef::ReadingGaps m_gaps; // of the last calculation
    QString m_saveWord;                // what the save tells of the readings once the record is saved
};
