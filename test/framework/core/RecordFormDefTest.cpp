#include "framework/records/core/RecordFormDef.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace framework_record_form_def_test {

namespace {

// A list-shaped grid as a record form lays it out: one caption row, a saved column "W1" and an unsaved "NOTE".
struct ListGrid
{
    QcGridModel g;
    explicit ListGrid(const QList<QStringList>& rows)
    {
        g.setColCount(3);
        g.setRowCount(int(rows.size()) + 1);
        g.setFixedRows(1);
        g.setColumnHeaders({"", "W1", "NOTE"});
        g.setCellTag(1, 0, 100);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                g.setCellText(c + 1, r + 1, rows[r][c]);
    }
};

} // namespace

// The form tells unsaved edits by comparing these states: they must differ exactly when a saved cell does.
TEST(RecordFormDef, SavedColumnsStateDiffersExactlyWhenASavedCellDoes)
{
    struct Case
    {
        const char* what;
        QList<QStringList> before, after;
        bool same;
    };
    const Case cases[] = {
        {"nothing changed", {{"175", "a"}, {"180", "b"}}, {{"175", "a"}, {"180", "b"}}, true},
        {"an unsaved column changed", {{"175", "a"}}, {{"175", "x"}}, true},
        {"a saved cell changed", {{"175", "a"}, {"180", "b"}}, {{"175", "a"}, {"181", "b"}}, false},
        {"text moved between rows", {{"17", ""}, {"5", ""}}, {{"1", ""}, {"75", ""}}, false},
        {"text moved into an empty row", {{"175", ""}, {"", ""}}, {{"", ""}, {"175", ""}}, false},
        {"an empty row added", {{"175", ""}}, {{"175", ""}, {"", ""}}, false},
    };
    for (const Case& c : cases) {
        ListGrid before(c.before), after(c.after);
        EXPECT_EQ(savedColumnsState(before.g) == savedColumnsState(after.g), c.same) << c.what;
    }
}

} // namespace framework_record_form_def_test
