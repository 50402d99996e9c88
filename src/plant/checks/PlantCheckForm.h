#pragma once

#include "framework/records/FamilyRecordForm.h"
#include "lookups/ExternalReportOptions.h"
#include "plant/checks/core/PlantCheckDef.h"

#include <optional>

class QAction;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// A plant equipment check on the record-form base: the header a_gr, the item page with c_gr (and d_gr above it,
// e_gr below it where the member has them) or the detail rows with their "추가"/"삭제" buttons, the remarks page, the
// list, the prints. What the family does alike is here; a member's calculation and print are its own overrides:
// recordCalc() (the base calls it after every load and paste), detailRowChanged(), reportFill(), settingsApplied().
class PlantCheckForm : public FamilyRecordForm
{
    Q_OBJECT
public:
    PlantCheckForm(const PlantCheckDef& def, QWidget* parent = nullptr);
    ~PlantCheckForm() override;

    const PlantCheckDef& def() const { return m_def; }

    // Components (object names as declared; a_gr and Memo1 the template's).
    QcGrid* c_gr = nullptr;
    QcGrid* d_gr = nullptr; // null unless the member has it
    QcGrid* e_gr = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* leadPage = nullptr;         // the page before the item page, where the member has one ("AdvTabSheet1")
    QWidget* AdvTabSheet1 = nullptr;     // the item page (named "AdvTabSheet2" after a lead page)
    QWidget* AdvTabSheet2 = nullptr;     // "특기사항" (named "AdvTabSheet3" after a lead page)
    QWidget* Panel4 = nullptr;           // the detail rows' buttons
    QToolButton* SpeedButton2 = nullptr; // "추가"
    QToolButton* SpeedButton4 = nullptr; // "삭제"
    QAction* N1 = nullptr;               // "삽입" (Ctrl+Insert) where the member has it

    // Detail rows: "추가" appends a row and opens its first cell; "삭제" deletes the ticked rows.
    void SpeedButton2Click();
    void SpeedButton4Click();
    // "삽입": an empty row above the current one, its first cell opened.
    void N1Click();

    // The member's option read on the form's department and site.
    QString siteOption(const QString& code) const;
    // Whether the lot decision is shown (the member's decision option reads "표시함", or it has none).
    bool decisionShown() const;

protected:
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    void editEnable(bool on) override;
    void settingsClick();
    bool recordCanSave() override;
    QStringList pastedFields() const override { return m_def.pastedFields; }
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

    // A member's hooks.
    // Lays out what the layout data does not (a grid's captions, merged cells, a radio strip); after the base's layout.
    virtual void memberSetup() {}
    // Empties what the member shows beyond the layout's fields.
    virtual void memberClear() {}
    // A detail row's cell was typed: the member recomputes the row.
    virtual void detailRowChanged(int col, int row)
    {
        Q_UNUSED(col);
        Q_UNUSED(row);
    }
    // A detail row was read (as the base shows the record's rows): the member computes what it shows beside the
    // stored columns.
    virtual void detailRowLoaded(int row) { Q_UNUSED(row); }
    // The settings were changed: the member re-reads its options (the base recalculates the record afterwards).
    virtual void settingsApplied() {}
    // The report's own data sets (the detail rows "PRINT_GR" served by the family when the member has rows).
    virtual void memberPrepare(Report& report) { Q_UNUSED(report); }
    // The report filled beyond the family's tagged header memos and remarks.
    virtual void memberFill(Report& report) { Q_UNUSED(report); }
    // The text a tagged memo of a grid other than a_gr prints (nothing: left empty).
    virtual std::optional<QString> printedCell(const QString& grid, const QString& column, const QString& row) const;

    // A grid of the form by its object name (a lead page's grid).
    QcGrid* grid(const QString& name) const;
    // The print layout whose settings the next print takes (a member with a second document switches to its own).
    void setPrintName(const QString& name);

private:
    void buildUi();
    void wire();
    void showDecisionCaption();
    // The record's layout, the detail rows shown with what the member computes for each.
    RecordLayout formLayout();

    const PlantCheckDef& m_def;
    // The external print's job: the recipient's options asked over the form.
    ExternalReportOptions m_external{this};
    int m_quiet = 0;
};
