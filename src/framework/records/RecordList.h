#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DateCalendar;
class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QWidget;
class QcGrid;
class QcGridModel;
class TFmProgram;
struct PeriodList;
struct RecordFormDef;
namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// The record list of a record form: the panel that slides out on its right edge (caption, pin, delete, batch print and
// paging buttons, the list itself) and the rows it lists, a page at a time (the table's list procedure, paged by date
// and code) or by period (the records between two days chosen on a calendar, the period grid standing above the
// form's views). Which of the two is the layout's choice (its periodList). The form hears the list's questions (a
// row about to change, a day chosen) through the functions it sets; moving the current row itself asks nothing.
class RecordList : public QObject
{
    Q_OBJECT
public:
    RecordList(TFmProgram& form, const RecordFormDef& def, std::function<qcdb::QcDatabase&()> db);

    // The panel's parts, under the names the system gives them.
    QToolButton* tab = nullptr; // AdvToolPanelTab1
    QWidget* panel = nullptr;   // AdvToolPanel1
    QWidget* tools = nullptr;   // Shader2
    QToolButton* deleteButton = nullptr;
    QToolButton* batchPrint = nullptr;
    QToolButton* previous = nullptr;
    QToolButton* next = nullptr;
    QcGrid* grid = nullptr; // b_gr
    // The list's menu: "복사하기" marks the current row as a paste's source, "붙여넣기" pastes it.
    QMenu* menu = nullptr;
    QAction* copyItem = nullptr;
    QAction* pasteItem = nullptr;
    // The period and its calendar (a list by period only).
    QcGrid* period = nullptr; // in_t_gr
    DateCalendar* calendar = nullptr;

    // Asked before the current row moves to another (not while the form moves it itself): false keeps the row.
    std::function<bool(int oldRow, int newRow)> rowChanging;

    // Lists by period: the period grid goes into body at `at`; mayLeave is asked before a day is taken, chosen runs
    // after the list was read for it. Paging and the batch print are not offered.
    void listByPeriod(const PeriodList& period, QVBoxLayout* body, int at, std::function<bool()> mayLeave,
                      std::function<void()> chosen);
    bool byPeriod() const { return m_period != nullptr; }
    // Lays the list out (first shown): its columns, and a period's first days (the year so far).
    void setup();
    // Reads a page (insptDt, inCd and work: "NEXT", "PRE", "=NEXT" from the row of that date and code), or the period
    // with the row of inCd current.
    void load(const QString& insptDt, const QString& inCd, const QString& work, const QString& lotNo,
              const QString& itemCd);
    // The record's row written from what the record set holds.
    void showRecord(int row, const qcdb::RowSet& record);

    int count() const;
    void setCount(int n);
    QString code(int row) const;
    int dataRows() const;
    QcGridModel& model() const;

    // Moves the current row (or changes the rows) without the question.
    void setCurrentRow(int row);
    void quietly(const std::function<void()>& work);

    // Slides out (400 px) and in (unless pinned); the pin is kept per form under formKey.
    void slideOut();
    void slideIn();
    bool isOut() const;
    void readPin(const QString& formKey);

private:
    TFmProgram& m_form;
    const RecordFormDef& m_def;
    std::function<qcdb::QcDatabase&()> m_db;
    const PeriodList* m_period = nullptr;
    QToolButton* m_pin = nullptr;
    QString m_formKey;
    int m_quiet = 0;
    bool m_pinned = false;
};
