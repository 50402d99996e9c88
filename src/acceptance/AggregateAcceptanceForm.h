#pragma once

#include "acceptance/AcceptanceForm.h"

#include <QHash>
#include <QImage>

class QToolButton;

// The aggregate body of the acceptance template (sand and gravel lots): the sieve analysis with its grading curve (tab
// "입도시험", before the items), the quality items judged from the trials and fetched from the test records, and the
// combined certificate. A record lives in three tables (header, sieve rows, item rows): the form answers the base's
// hooks for the state compared to tell unsaved edits (the three save documents), the save (the three documents in one
// update), the insert (with the member's carry-over) and the paste (sieve masses only).
class AggregateAcceptanceForm : public AcceptanceForm
{
    Q_OBJECT
public:
    explicit AggregateAcceptanceForm(const AcceptanceDef& def, QWidget* parent = nullptr);

    // Components (object names as declared).
    QWidget* AdvTabSheet1 = nullptr; // "입도시험"
    QcGrid* c_gr = nullptr;
    QcGrid* f_gr = nullptr;             // the certificate's work grid, never shown
    QToolButton* FetchButton = nullptr; // "시험자료가져오기": SpeedButton7 (fine) / SpeedButton2 (coarse)
    QToolButton* Btn_Total_Print1 = nullptr;
    QToolButton* Btn_Total_Print2 = nullptr;

    // Handlers.
    void FetchClick(); // SpeedButton7Click / SpeedButton2Click
    void Btn_Total_Print1Click(QObject* sender);
    void Btn_Total_Print2Click();

    // The routines of the form.
    void Options_Apply(const QString& mode) override;
    void GradingCurve_Show();
    // The curve as the sieve tab shows it (null when the grid has no sieves).
    const QImage& curveImage() const { return m_curve; }

protected:
    QList<QcGrid*> recordGrids() const override;
    void gridsSetup() override;
    void reloadGrids() override;
    void materialChosen(int itemCd) override;
    bool jumpsFrom(const QString& cellName) const override;
    void jumpFromHeader() override;

    void recordCalc() override;
    bool recordCanSave() override;
    QString readingRefusal(int col, int row, const QString& text) const override;
    void editEnable(bool on) override;
    bool recordInsert(const QString& previousCode, QString* code);
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void wireSieves();
    void wireItems();
    QString decimalsOption();
    void judgeItems(int row);

    QImage m_curve;
    QHash<QString, int> m_itemLengths; // the item table's text lengths, by upper-case field name
    int m_sieveMassLength = -1;        // the text length of a sieve row's stored mass (-1: not looked up yet)
};
