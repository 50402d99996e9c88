// The calendar of a day-based form: the day question stands between the day chosen and its cell.
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/records/RecordForm.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form of one day with unsaved rows, its date cell and the calendar guarded by the day question: Cancel keeps the
// calendar open on the old day, a failed save too (with one failure of its own), No and a stored save write the day.
TEST(DateCalendarTest, TheDayQuestionGuardsTheDayChosen)
{
    const struct
    {
        const char* name;
        bool modified;
        int answer;
        bool saveStores;
        bool written;
        int saves;
    } cases[] = {{"nothing unsaved", false, 0, true, true, 0},
                 {"cancel", true, MessageBox::Cancel, true, false, 0},
                 {"no", true, MessageBox::No, true, true, 0},
                 {"yes", true, MessageBox::Yes, true, true, 1},
                 {"yes, not stored", true, MessageBox::Yes, false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBox::clear();
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* grid = new QcGrid(QStringLiteral("a_gr"), &form);
        layout->addWidget(grid);
        grid->model()->setColCount(2);
        grid->model()->setRowCount(1);
        grid->model()->setCellText(1, 0, QStringLiteral("2026-03-10"));
        form.resize(400, 400);
        form.show();
        QApplication::setActiveWindow(&form);
        auto* cal = new DateCalendar(QStringLiteral("PCalendar1"), &form);
        int saves = 0;
        QStringList loaded;
        RecordForm::DayEdits edits;
        edits.modified = [&] { return c.modified; };
        edits.save = [&] {
            ++saves;
            return c.saveStores;
        };
        cal->setDayGuard([&](const QString&) { return RecordForm::dayChangeAllowed(&form, edits); });
        QObject::connect(cal, &DateCalendar::dayChosen, &form, [&](const QString& day) { loaded << day; });
        if (c.answer)
            MessageBox::presetAnswers({c.answer});

        cal->openAt(grid, 1, 0);
        ASSERT_TRUE(cal->isVisibleTo(&form));
        cal->chooseDay(QDate(2026, 3, 11));
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(MessageBox::shown().size(), c.answer ? 1 : 0);
        EXPECT_EQ(grid->model()->cellText(1, 0), c.written ? "2026-03-11" : "2026-03-10");
        EXPECT_EQ(loaded, c.written ? QStringList{"2026-03-11"} : QStringList());
        EXPECT_EQ(cal->isVisibleTo(&form), !c.written) << "a refused day leaves the calendar open";
    }
    MessageBox::clear();
}

} // namespace
