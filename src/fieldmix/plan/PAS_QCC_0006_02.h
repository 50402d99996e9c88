#pragma once

#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/DeliveryFieldMix.h"
#include "framework/records/RecordForm.h"

#include <QHash>
#include <QStringList>

#include <memory>

class DateCalendar;
class PlanGradingPage;
class QAction;
class Report;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QcGrid;
namespace qcdb {
class QcDatabase;
}

// The field mix per shipment plan: one shipping day at a time, its planned deliveries (taken from the QC day plan)
// with the field mix of the delivery in focus computed from its grading and moisture rows, and their certificates.
//
// The day is the form's one record: its header Tj_gr, its deliveries Tb_gr and the focused delivery's grading rows.
// Whether it holds unsaved edits is the base's comparison of what each delivery row, the header and the grading list
// hold with what was loaded; the same comparison picks the deliveries a save sends (every changed one, not only the
// focused one). The day editor's routines are those of the field-mix design form's external page
// (fieldmix/daily/core/IssueDay.h), of the plan kind.
class TFQCC_0006_02 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0006_02(QWidget* parent = nullptr);
    ~TFQCC_0006_02() override;

    // Components, named as the system names them.
    QToolButton* Btn_Delete2 = nullptr;   // "예정삭제"
    QToolButton* Btn_Print = nullptr;     // "출력"
    QToolButton* SpeedButton10 = nullptr; // "출하예정표가져오기"
    QToolButton* SpeedButton12 = nullptr; // "환경설정"
    QToolButton* SpeedButton7 = nullptr;  // "BP자료가져오기"
    QToolButton* SpeedButton8 = nullptr;  // "BP판넬에 입도표면수 입력", no action: shown disabled
    QcGrid* Tj_gr = nullptr;              // day header
    QcGrid* Tb_gr = nullptr;              // the day's deliveries
    QcGrid* Tsp_gr = nullptr;             // save definition (hidden)
    QcGrid* tf_gr = nullptr;              // the day's process-option set (hidden)
    QcGrid* TCView_GR = nullptr;          // the focused delivery's mix: symbols, specified, field
    PlanGradingPage* gradingPage = nullptr;
    QTabWidget* AdvPageControl2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr; // remarks of the focused delivery
    // The day's calendar is the base's PCalendar1.

    // The day shown ("yyyy-mm-dd") and the focused delivery row.
    QString shippingDay() const;
    int currentDelivery() const;

    // Operations.
    void LoadDay(const QString& day); // the day's header, option set and deliveries; the first delivery selected
    void SelectPlannedDelivery(int row);
    void ComputeFocusedFieldMix(int gradingRow);
    void MarkIssueDays(const QString& month);
    void ApplyPlanColumns();
    // The day's deliveries ticked in 삭제 deleted; "성공" or "에러".
    QString DeletePlannedIssues();
    // The plan import with its save and reload.
    void SpeedButton10Click();
    void SpeedButton12Click();
    // The day's stored batch-plant records into the deliveries' grading rows ("BP자료가져오기").
    void SpeedButton7Click();
    // The certificates of the focused delivery: one page per grading row ticked in 출력, each computed with its
    // worksheets; the day is saved first.
    void Btn_PrintClick();
    // The preview of the certificates; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowCertificates;
    void SPMEMO_COPYClick();
    void SPMEMO_PASTClick();
    void SPMEMO_ALLPASTClick();
    void WC1Click();
    // Saves the day's changed deliveries with the focused one's grading rows (the base's one save path); true when
    // stored.
    bool saveDay();
    // The remarks clipboard.
    QString remarksClipboard() const { return m_clipboard; }

protected:
    void formSetup() override;
    void recordClear() override;
    qcdb::RowSet recordFetch(const QString& day) override;
    recordStamp::Stored recordStored(const QString& day);
    void recordShow(const qcdb::RowSet& rows) override;
    QStringList recordState(int page) const override;
    void commitEdits() override;
    void loadDay(const QString& day);

private:
    void layoutGrids();
    void wireList();
    void loadHeader(const QString& day);
    void loadOptionSet();
    QStringList deliveryState(int row) const;
    QStringList headerState() const;
    QStringList gradingState() const;
    QList<int> changedDeliveries() const;
    SaveResult writeDay();
    void daySaved();
    void showRemarks();
    void setPasteEnabled(bool on);
    QString cell(const QString& col, int row) const;
    // A key the deliveries are read and deleted by: the form's context, else the day header's field.
    QString dayKeyValue(const QString& key) const;
    fieldmix::IssueDayKey dayKey(const QString& day) const;
    void setCell(const QString& col, int row, const QString& text);

    // The deliveries' layout with its rows part (read, shown, ticked and deleted through it).
    std::shared_ptr<GridLayout> m_rows;
    DeliveryFieldMixSetup m_setup;
    bool m_setupRead = false;
    QString m_markedMonth;
    QString m_day;
    // What each delivery row held when the day was loaded or saved, by row; rows beyond are new.
    QList<QStringList> m_read;
    QList<int> m_stateCols; // the list's columns that tell a changed delivery
    QStringList m_headerRead;
    QStringList m_gradingRead;
    QString m_clipboard;
    bool m_showingRemarks = false;
    bool m_selecting = false;        // the form moves the list's current row itself
    bool m_pickingIssueDate = false; // the calendar is open for the issue date, not the shipping day
    QAction* m_pasteOne = nullptr;   // "특기사항 붙여넣기"
    QAction* m_pasteAll = nullptr;   // "특기사항 일괄붙여넣기"
    int m_focused = 1;
};
