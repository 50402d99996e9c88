#pragma once

#include "framework/core/CalendarMarks.h"

#include <QCalendarWidget>
#include <QPointer>
#include <functional>

class QcGrid;
namespace qcdb {
class QcDatabase;
}

// The month calendar of the date cells (`PCalendar1` and its kind): hidden until a date cell's button opens it under
// the cell on the cell's date (today when the cell holds none); a day chosen is written into the cell as "yyyy-mm-dd"
// and the calendar hides; leaving it hides it too. Days are named 일 … 토 from Sunday, months 1 to 12, Saturdays and
// Sundays look inactive. With a mark source, the days of the shown month on which the form's table has rows are
// marked green (65280), read again whenever another month is shown.
class DateCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    // The object name is the form's (PCalendar1, PCalendar2).
    DateCalendar(const QString& name, QWidget* parent);
    ~DateCalendar() override;

    // The days to mark: the table and date column the form names, on the connection the function gives when a month
    // is read (the QC database, or the ERP or shipping connection of the form). A read that fails is said once.
    void setMarkSource(std::function<qcdb::QcDatabase&()> db, CalendarMarkSource source);
    // Asked before a chosen day is written (the day as "yyyy-mm-dd"): false keeps the calendar open and the cell as
    // it is (a day-based form asks about its unsaved edits here).
    void setDayGuard(std::function<bool(const QString& day)> guard);

    // Asked before a month's marks are read (the month as "yyyy-mm"): false leaves them as they are (a form whose
    // database is one file per year switches to the month's year here, and says itself when it cannot).
    void setMonthGuard(std::function<bool(const QString& month)> guard);

    // Opens under the cell.
    void openAt(QcGrid* grid, int col, int row);
    // Opens at the cell, scrolled into view first, inside the calendar's parent: under the cell, above it where the
    // parent has no room below.
    void openWithin(QcGrid* grid, int col, int row);
    // A day is chosen (a click or Enter, or a test): the guard, then the cell and dayChosen.
    void chooseDay(const QDate& day);
    // Marks the days of the month ("yyyy-mm", or a date whose first seven characters are one) again; marks of
    // other months stay.
    void markMonth(const QString& month);
    // The marked days, in order (what the calendar shows green).
    QList<QDate> markedDays() const;

    // The green of a marked day (65280 as the toolkit writes colours: blue, green, red from the top byte down).
    static QColor markColour();

signals:
    // The day was written into the cell (or chosen without one) and the calendar hid.
    void dayChosen(const QString& day);

private:
    void applyLook();
    void focusMoved(QWidget* now);
    void showMonthNumbers();

    std::function<qcdb::QcDatabase&()> m_db;
    CalendarMarkSource m_source;
    std::function<bool(const QString&)> m_guard;
    std::function<bool(const QString&)> m_monthGuard;
    QPointer<QcGrid> m_grid;
    int m_col = -1;
    int m_row = -1;
    bool m_asking = false; // the guard is asking: the question's box takes the focus without the calendar closing
};
