#pragma once

#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/engine/core/FieldMixInput.h"
#include "framework/records/core/RecordStamp.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DateCalendar;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QcGrid;
class QcGridModel;
struct GridLayout;
class Report;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The external page of the field-mix design form: the field-mix reports issued to customers for one shipping day,
// one row per planned delivery. Rows come from the day plan, are computed against the field-mix record open on the
// internal page when they are first printed, and are printed as external certificates.
//
// The form embeds the page and gives it:
//  - its context and database (setForm: department, site, product, program id, site name, the ExecDialog seam),
//  - the open record whenever the user enters the page (enterDay: the record's day, code and option set, and what
//    the calculation of a report takes of it),
//  - the one unsaved-changes question of the form: the page answers isModified(), save() and discardChanges(), and
//    tells through modifiedChanged() when its mark changes.
class FieldMixDayPage : public QWidget
{
    Q_OBJECT
public:
    explicit FieldMixDayPage(QWidget* parent = nullptr);
    ~FieldMixDayPage() override;

    void setForm(TFmProgram* form, qcdb::QcDatabase* db);

    // What the page takes of the field-mix record open on the internal page.
    struct OpenRecord
    {
        QString inCd;      // the record's code
        QString insptDt;   // its work date: the shipping day shown
        QString optionCd;  // its process-option set; reports are computed only while it is set
        QString insptTime; // its time, printed as the time the mix was set
        // The record's header values, grading and moisture, option set and site rules, with the material labels of
        // its mix grid (labels); the specified mix and ST_FM are filled per report.
        FieldMixInput input;
        // What every certificate of the day shares (options, header values, grading symbols, water symbols).
        FieldMixCertificateRecord certificate;
    };

    // The day without a record (start-up): today's date, an empty list.
    void prepareToday();
    // Entering the page with the open record: the shipping and issue dates become the record's date, the day is
    // loaded, the optional list columns follow the site option.
    void enterDay(const OpenRecord& record);
    const OpenRecord& openRecord() const { return m_record; }

    // The unsaved-changes protocol of the form.
    bool isModified() const;
    bool save();           // Issue_Save; true after "성공" (the save has said why otherwise)
    void discardChanges(); // the day loaded again, every mark cleared

    // Operations of the page.
    void IssueHeader_Init();
    void IssueList_Init();
    void CalcRecordGrid_Init();
    void IssueDays_Mark(const QString& date);
    void IssueHeader_Clear();
    void IssueHeader_Load(const QString& day);
    void IssueList_Load(const QString& day, bool keepPrintMarks);
    QString Issue_Save();
    QString Issue_Delete();
    void ApplyIssueListColumns();

    // Handlers of the page's buttons and commands.
    void Save_BTn2Click();
    void Btn_Delete2Click();
    void Btn_Print2Click();
    void SpeedButton10Click(); // "출하예정표가져오기"
    void QC_BTNClick();
    void SpeedButton12Click(); // "환경설정"
    void SPMEMO_COPYClick();
    void SPMEMO_PASTClick();
    void SPMEMO_ALLPASTClick();
    void WC1Click();
    void Memo2Exit();

    // The report of row r of the issue list as the certificate prints it: computed the first time (its "로드" mark is
    // set), taken back from its calculation record afterwards; without an option set only the list's texts. Empty
    // for a row that is not a data row.
    std::optional<FieldMixCertificateReport> Issue_Recalc(int row);

    // The preview of the collected certificates; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;
    // The folder of the templates (the report folder unless a test names another).
    QString reportDir() const;
    void setReportDir(const QString& dir) { m_reportDir = dir; }

    // Widgets, named as the form names them.
    QPushButton* Save_BTn2 = nullptr;     // "저장"
    QPushButton* Btn_Delete2 = nullptr;   // "삭제"
    QPushButton* Btn_Print2 = nullptr;    // "출력"
    QPushButton* SpeedButton10 = nullptr; // "출하예정표가져오기"
    QPushButton* SpeedButton12 = nullptr; // "환경설정"
    QPushButton* SpeedButton11 = nullptr; // "닫기"
    QLabel* in_cd_lbl = nullptr;
    QcGrid* Tj_gr = nullptr; // day header
    QcGrid* Tb_gr = nullptr; // issue list
    // "로드" marks of the list's rows (hidden): what this page computed, row for row beside the list; never read from
    // or written to a table, so it is no rows part of the day.
    QcGrid* tg_gr = nullptr;
    QTabWidget* AdvPageControl2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;    // remarks of the current row
    QPlainTextEdit* Memo3 = nullptr;    // remarks clipboard (hidden)
    DateCalendar* PCalendar1 = nullptr; // the month's days with issued reports
    DateCalendar* PCalendar2 = nullptr; // the issue date

signals:
    void modifiedChanged(bool modified);
    void closeRequested(); // "닫기"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page puts its documents together itself: a typed text is held to the length of the column it is saved to
    // (the day's for the header, the report rows' for the list), and one put there past its editor is named at the
    // save.
    void limitTexts();
    int savedLength(const QString& table, const QString& column);
    QString tooLongText() const;
    // Runs a command of the page: a database error it meets is said once; false then.
    bool guarded(const std::function<void()>& work);
    // Saves the day; a stored day is loaded again (with its header when asked) and its mark cleared. False when
    // nothing was stored.
    bool saveAndReload(bool withHeader);
    QcGridModel& header() const;
    QcGridModel& list() const;
    QString cell(const QString& col, int row) const;
    void setCell(const QString& col, int row, const QString& text);
    int dataRows() const;
    bool listEnabled() const;
    void setListEnabled(bool on);
    void setPageMark(bool on);
    void markRow(int row);
    void showRowMemo();
    void lookupManager();
    void lookupPlant(int col, int row);
    void pickIssueDate();
    void layoutPage();
    void connectGrids();
    // The value of a key of the day's reports: the form's department, site and product, the day the list shows.
    QString reportsKey(const QString& key) const;

    QHash<QString, QHash<QString, int>> m_lengths; // per table: its text columns' lengths, by upper-case name
    bool m_limited = false;
    TFmProgram* m_form = nullptr;
    qcdb::QcDatabase* m_db = nullptr;
    OpenRecord m_record;
    // The list of the day's reports: read and its ticked rows deleted through their rows family, written by the
    // page's own save.
    std::shared_ptr<GridLayout> m_rows;
    QString m_listDay; // the day the list shows
    // What the shown day held of this page's rows when it was read (recordStamp): its save and delete compare it with
    // what is stored then, so that another user's change of the day is never written over unseen.
    std::optional<QByteArray> m_stamp;
    QString m_stampDay;
    recordStamp::Stored dayStored(const QString& day);
    void takeStamp(const QString& day);
    // The write of the shown day, compared first; none when another user's change stopped it (said and answered).
    std::optional<SaveResult> writeChecked(bool deleting, const std::function<SaveResult()>& write);
    bool m_pageMark = false;
    bool m_memoTyping = false;
    QString m_reportDir;
    // The computed report of each list row, in list order (kept beside the "로드" marks of tg_gr).
    QList<std::optional<FieldMixCertificateReport>> m_calc;
};
