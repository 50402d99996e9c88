/*
 * Shows a month calendar over a grid cell and writes the day picked there back into that cell as
 * "yyyy-MM-dd". Opening it stores the grid, column and row, which the later choice uses. A choice
 * passes the day guard first, then goes to the cell, and is announced by dayChosen once the
 * calendar is hidden. Days found through the mark source are coloured one month at a time, on
 * opening and on turning the page, so the source has to be set before opening for marks to appear.
 * The calendar also hides itself when the focus leaves it.
 */
#include "framework/DateCalendar.h"

#include "framework/MessageBox.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QMenu>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>

DateCalendar::DateCalendar(const QString& name, QWidget* parent) : QCalendarWidget(parent)
{
    setObjectName(name);
    applyLook();
    hide();
    connect(this, &QCalendarWidget::clicked, this, &DateCalendar::chooseDay);
    connect(this, &QCalendarWidget::activated, this, &DateCalendar::chooseDay);
    // A page turned while hidden only renews the month labels; openAt sets its page before showing
    // and then reads the marks itself.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        showMonthNumbers();
        if (isVisible())
            markMonth(QStringLiteral("%1-%2").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0')));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

DateCalendar::~DateCalendar() = default;

QColor DateCalendar::markColour()
{
    return QColor(0x00, 0xFF, 0x00);
}

void DateCalendar::applyLook()
{
    setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    setFirstDayOfWeek(Qt::Sunday);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setAutoFillBackground(true);
    setMinimumSize(180, 180);
    QTextCharFormat weekend;
    weekend.setForeground(QColor(Qt::gray));
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    // The chosen day in teal.
    setStyleSheet(QStringLiteral("QTableView { selection-background-color: #008080; selection-color: white; }"));
    showMonthNumbers();
}

void DateCalendar::showMonthNumbers()
{
    // The button is found by the object name Qt gives it inside QCalendarWidget; if none is found,
    // Qt's own month text stays.
    auto* button = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (!button)
        return;
    button->setText(QString::number(monthShown()));
    if (QMenu* menu = button->menu()) {
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setText(QString::number(actions[i]->data().isValid() ? actions[i]->data().toInt() : i + 1));
    }
}

void DateCalendar::setMarkSource(std::function<qcdb::QcDatabase&()> db, CalendarMarkSource source)
{
    // The database is kept as a function and asked for at each reading, not when the source is
    // set.
    m_db = std::move(db);
    m_source = std::move(source);
}

void DateCalendar::setDayGuard(std::function<bool(const QString&)> guard)
{
    m_guard = std::move(guard);
}

void DateCalendar::setMonthGuard(std::function<bool(const QString&)> guard)
{
    m_monthGuard = std::move(guard);
}

void DateCalendar::openAt(QcGrid* grid, int col, int row)
{
    m_grid = grid;
    m_col = col;
    m_row = row;
    const QDate day = QDate::fromString(grid->model()->cellText(col, row).trimmed(), QStringLiteral("yyyy-MM-dd"));
    // An empty cell or one that holds no valid date opens on today.
    setSelectedDate(day.isValid() ? day : QDate::currentDate());
    setCurrentPage(selectedDate().year(), selectedDate().month());
    const QRect cell = grid->cellRect(col, row);
    const QPoint under = grid->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    adjustSize();
    move(parentWidget() ? parentWidget()->mapFromGlobal(under) : under);
    raise();
    show();
    setFocus();
    markMonth(selectedDate().toString(QStringLiteral("yyyy-MM")));
}

// Scrolls first so that the cell has its final place, and lets openAt settle the calendar's size
// before fitting it into the parent. With a parent 600 high, a cell at 500 of height 24 and a
// calendar 180 high, 524 + 180 passes 600, so it goes above the cell at 320.
void DateCalendar::openWithin(QcGrid* grid, int col, int row)
{
    grid->scrollToCell(col, row);
    openAt(grid, col, row);
    QWidget* within = parentWidget();
    if (!within)
        return;
    const QRect cell = grid->cellRect(col, row);
    const QPoint top = within->mapFromGlobal(grid->viewport()->mapToGlobal(cell.topLeft()));
    int y = top.y() + cell.height();
    if (y + height() > within->height())
        y = top.y() - height();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
    // calendar wider than its parent starts at the left edge.
    const int x = std::clamp(top.x(), 0, std::max(0, within->width() - width()));
    y = std::clamp(y, 0, std::max(0, within->height() - height()));
    move(x, y);
}

void DateCalendar::chooseDay(const QDate& date)
{
    if (!date.isValid())
        return;
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (m_guard) {
        // While the guard runs, focusMoved does nothing, so a guard that opens a dialog doesn't
        // close the calendar by taking the focus.
        m_asking = true;
        const bool go = m_guard(day);
        m_asking = false;
        if (!go) {
            // The day stays as it was; the calendar stays open on it.
            if (isVisible())
                setFocus();
            return;
        }
    }
    if (m_grid && m_col >= 0 && m_row >= 0) {
        // An editor open on the cell still holds the old text, which a later commit would write back.
        m_grid->cancelEdit();
        m_grid->model()->setCellText(m_col, m_row, day);
    }
    // The cell already holds the new day when dayChosen is emitted.
    hide();
    emit dayChosen(day);
}

// Takes "yyyy-MM" or a longer date, of which the first seven characters count. A refusal by the
// month guard or a database error leaves the earlier marks in place, as they are cleared only
// after a successful read.
void DateCalendar::markMonth(const QString& month)
{
    if (!m_db || m_source.table.isEmpty())
        return;
    const QDate first = QDate::fromString(month.left(7) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid())
        return;
    if (m_monthGuard && !m_monthGuard(month.left(7)))
        return;
    QStringList days;
    try {
        days = calendarMarks::markedDays(m_db(), m_source, month.left(7));
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
        return;
    }
    // The month read again replaces its own marks (a day whose rows are gone is no longer marked).
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
        setDateTextFormat(d, QTextCharFormat());
    QTextCharFormat marked;
    marked.setBackground(markColour());
    for (const QString& text : std::as_const(days)) {
        // Read by position: "2024-03-05" gives 2024, 3 and 5. Text that makes no valid date is
        // passed over.
        const QDate d(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
        if (d.isValid())
            setDateTextFormat(d, marked);
    }
}

QList<QDate> DateCalendar::markedDays() const
{
    QList<QDate> out;
    const QMap<QDate, QTextCharFormat> formats = dateTextFormat();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
        // Marks are recognised by their background colour alone, so markMonth and this test must
        // share markColour. Months marked earlier are included.
        if (it.value().background().color() == markColour())
            out << it.key();
    }
    return out;
}

// A null widget, as when the application loses the focus, skips the loop and hides the calendar.
void DateCalendar::focusMoved(QWidget* now)
{
    if (!isVisible() || m_asking)
        return;
    // The month menu and the year box are the calendar's own, though the menu is a window of its own.
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (w == this)
            return;
    }
    hide();
}
