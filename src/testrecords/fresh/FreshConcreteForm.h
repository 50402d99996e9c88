#pragma once

#include "framework/records/FamilyRecordForm.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/ExternalReportOptions.h"
#include "testrecords/fresh/core/FreshConcreteDef.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"

#include <QHash>
#include <QString>

class QPlainTextEdit;
class QTabWidget;

// A fresh-concrete test of a production lot (chloride content, volume and yield, bleeding, wash-out analysis): one
// frame for the four members, everything that differs read from the member's definition (freshConcrete::Def). The
// lot is tied to a design number and code of the mix designs; the test grids calculate as the user types through the
// member's core calculation; the lot decision is chosen by hand.
class FreshConcreteForm : public FamilyRecordForm
{
    Q_OBJECT
public:
    FreshConcreteForm(const freshConcrete::Def& def, QWidget* parent = nullptr);
    ~FreshConcreteForm() override;

    const freshConcrete::Def& def() const { return m_def; }

    // Components (object names as declared; a_gr and Memo1 the template's).
    QcGrid* strip = nullptr; // the test selection ("d_gr"), when the member has one
    QcGrid* T_gr1 = nullptr; // the instrument strip, when the member has one
    QcGrid* f_gr = nullptr;  // the solution strip, when the member has one
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr; // "시험"
    QWidget* AdvTabSheet1 = nullptr; // "특기사항"
    // The member's test grids by object name ("e_gr", "c_gr", "d_gr").
    QcGrid* grid(const QString& name) const { return m_grids.value(name); }

    // The member's calculation over the open record; a cell without a number is named once and nothing is computed.
    void FreshCalc();
    // The design code typed or chosen: the mix code, the kind and what the member takes of the specified mix.
    void designCodeSet(const QString& code);
    // The site options the member reads, read again (by name and by code).
    void Option_Load();

protected:
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override { FreshCalc(); }
    void commitEdits() override;
    void recordCollect();
    void editEnable(bool on) override;
    bool recordCanSave() override;
    // The readings of the ticked tests that are not there. In a test (a grid, or the rows one box ticks) a trial
    // typed in nowhere is left out; in a trial typed in, every number reading is needed. missing names the first
    // needed one as a message names it; grids are those whose results may not stand; leftOut the trials' captions.
    struct ReadingGaps
    {
        QString missing;
        QStringList grids;
        QStringList leftOut;
    };
    ReadingGaps readingGaps() const;
    QString missingReading() const { return readingGaps().missing; }
    // A reading as the user finds it: its group, caption and symbol, and the trial ("콘크리트의 시료질량 (Mb) 시험값").
    QString readingName(const freshConcrete::GridShape& shape, const freshConcrete::GridRow& row,
                        const QString& col) const;
    QList<QPair<QString, QString>> newRecordFields();
    void settingsClick();
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void buildUi();
    void wire();
    QString cell(const QString& grid, const QString& row, const QString& col) const;
    void setCell(const QString& grid, const QString& row, const QString& col, const QString& text);
    freshConcrete::DesignKey designKey(const QString& code) const;
    void showSelection();
    void selectionClicked(int col, int row, bool checked);
    bool selected(const QString& field) const;
    void showSolution(const QString& stored);
    void solutionChosen(int index);
    void showRatioLabels(bool withMixOptions = true);
    LookupAnswer designNoLookup(const LookupRequest& r);
    LookupAnswer designCodeLookup(const LookupRequest& r);
    void headerEdited(const QString& field);

    const freshConcrete::Def& m_def;
    // The external print's job: the recipient's options asked over the form.
    ExternalReportOptions m_external{this};
    QHash<QString, QcGrid*> m_grids;
    QHash<QString, QString> m_options; // read by name and by code
    QString m_badShown;                // the cell last named as holding no number
    QString m_calcMissing;             // a value the last calculation's results needed and no one gave
    int m_quiet = 0;
};

// The forms of the program ids (TFQCB_0001_01 … TFQCB_0004_01).
class TFQCB_0001_01 : public FreshConcreteForm
{
    Q_OBJECT
public:
    explicit TFQCB_0001_01(QWidget* parent = nullptr) : FreshConcreteForm(freshConcrete::chlorideDef(), parent) {}
};
class TFQCB_0002_01 : public FreshConcreteForm
{
    Q_OBJECT
public:
    explicit TFQCB_0002_01(QWidget* parent = nullptr) : FreshConcreteForm(freshConcrete::volumeDef(), parent) {}
};
class TFQCB_0003_01 : public FreshConcreteForm
{
    Q_OBJECT
public:
    explicit TFQCB_0003_01(QWidget* parent = nullptr) : FreshConcreteForm(freshConcrete::bleedingDef(), parent) {}
};
class TFQCB_0004_01 : public FreshConcreteForm
{
    Q_OBJECT
public:
    explicit TFQCB_0004_01(QWidget* parent = nullptr) : FreshConcreteForm(freshConcrete::washOutDef(), parent) {}
};
