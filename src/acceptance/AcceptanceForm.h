#pragma once

#include "acceptance/core/AcceptanceRecord.h"
#include "framework/records/FamilyRecordForm.h"
#include "lookups/ExternalReportOptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class QPlainTextEdit;
class QTabWidget;
class QTreeWidgetItem;
class QVBoxLayout;
struct AcceptanceDef;

// The acceptance inspections as a family of the one record form: what every delivered lot shares. The family's header
// grid a_gr holds the lot with its material tree and lookups; the family adds the item grid (tab "재료시험결과") and
// the remarks (tab "특기사항") and applies the member's options; the family form prints the definition's report and
// asks the external print's recipient. A member is an AcceptanceDef on one of the two bodies below; names, tables,
// templates and sections are data.
//
// The body is a subclass: AggregateAcceptanceForm (sand and gravel: sieve analysis, items fetched from the test
// records, the combined certificate) and CementAcceptanceForm (cement, powders, admixtures, water: typed trials). Each
// answers the base's hooks for its record: the grids it saves, the state compared to tell unsaved edits, the save, the
// calculation and the prints.
class AcceptanceForm : public FamilyRecordForm
{
    Q_OBJECT
public:
    ~AcceptanceForm() override;

    const AcceptanceDef& def() const { return m_def; }

    // Components (object names as declared; a_gr and Memo1 the family form's).
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr; // "재료시험결과"
    QWidget* AdvTabSheet3 = nullptr; // "특기사항"
    QcGrid* d_gr = nullptr;

    // Handlers.
    void Btn_cfgClick();
    void a_grEllipsClick(int col, int row);
    // A leaf of the material tree chosen (double click or Enter).
    void TV1Choose(QTreeWidgetItem* item);

    // The routines of the form: the member's options applied to the header (a body that calculates from them
    // recalculates the open record).
    virtual void Options_Apply(const QString& mode);

protected:
    // The views both bodies share; the body's constructor adds its own and wires its grids.
    AcceptanceForm(const AcceptanceDef& def, QWidget* parent);

    // Hooks of a body.
    // The grids that hold the record, in save order (the header grid first).
    virtual QList<QcGrid*> recordGrids() const = 0;
    // Lays the body's grids out on the first show: the item grid (in the standard look already; the base opens it for
    // editing afterwards) and any grid of the body's own.
    virtual void gridsSetup() = 0;
    // The item grid (and the body's own grids) rebuilt for the header's record and material.
    virtual void reloadGrids() = 0;
    // Another material was chosen and the grids reloaded and calculated: the header cells that follow the material.
    virtual void materialChosen(int itemCd) { Q_UNUSED(itemCd); }
    // Whether Enter on this header cell jumps into the grid of the tab shown (the lot verdict's cell does).
    virtual bool jumpsFrom(const QString& cellName) const;
    // After the header's Enter on a jump cell: into the item grid's first trial when its tab is shown, else back to
    // the header's first cell.
    virtual void jumpFromHeader();
    // Why a text typed into a cell of the item grid is refused (a reading takes a number or stays empty), naming the
    // item and the trial; empty when it may stand. The body knows which cells are readings and how it reads them.
    virtual QString readingRefusal(int col, int row, const QString& text) const = 0;

    QStringList savedGridNames() const override;
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    // False while a refused reading is still in its editor: the lot is not saved without it (its message was shown).
    bool recordCanSave() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    void editEnable(bool on) override;
    QStringList pastedFields() const override { return {}; }
    void newRecordShown() override;
    // A lot takes another's readings only where its body says so.
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    // "입도시험 복사: <date> <lot>": where a pasted lot's readings came from (the caption the base shows, too).
    QString copyReference(const QString& sourceCode);
    void SpeedButton1Click();

    bool eventFilter(QObject* obj, QEvent* e) override;

    // The header cell of a table field (the members name some cells otherwise).
    QString cell(const QString& field) const;
    QString named(const QString& field) const;
    AcceptanceKey acceptanceKey() const;
    // A page of the tab control: the widget and its layout.
    static std::pair<QWidget*, QVBoxLayout*> tabPage(const char* name);

    const AcceptanceDef& m_def;
    // The external print's job: the recipient's options asked over the form.
    ExternalReportOptions m_external{this};

private:
    void buildUi();
    void wireHeader();
    // The maker lookup of a lot that searches the typed name has closed: given up, the maker and plant held are shown
    // again; the cursor goes on to the lot number.
    void makerChosen(bool picked);
    void focusHeader(const QString& cellName);

    bool m_jumpArmed = false;
    // The reading refused last in the editor still open: committing it again (a save asked for while leaving the lot)
    // refuses it without a second message.
    QString m_refused;
};
