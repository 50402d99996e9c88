// A registered lookup asked from a grid that no record layout describes writes its answer as a laid-out field's
// lookup does: a header's tagged cells, or the columns of the asking cell's row, and nothing when it is given up.
#include "framework/FieldBehaviour.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "widgets/QcGrid.h"

#include <gtest/gtest.h>

namespace {

// What the test lookup answers next; nothing: the user gave it up.
LookupAnswer g_next;
QString g_asked;

void registerTestLookup()
{
    fieldLookups::add(QStringLiteral("testStaff"), [](const LookupRequest& r) -> LookupAnswer {
        g_asked = r.current;
        return g_next;
    });
}

FieldLookup staffWrites(const QString& kind)
{
    FieldLookup l;
    l.kind = kind;
    l.writes = {{"관리자", "shown"}, {"MER_CD", "code"}, {"MER_NM", "name"}};
    return l;
}

} // namespace

TEST(FieldLookups, RunAtWritesTheAnswerIntoTheFieldsOfAHeaderOrOfTheAskingRow)
{
    registerTestLookup();
    TFmProgram form;
    // A header of tagged cells, and a grid of rows named by its captions.
    auto* header = new QcGrid(QStringLiteral("a_gr"), &form);
    QcGridModel& h = *header->model();
    h.setColCount(8);
    h.setRowCount(2);
    h.setFixedRows(0);
    h.setColumnHeaders({"[1,0]=관리자", "[3,1]=MER_CD", "[5,1]=MER_NM"});
    auto* rows = new QcGrid(QStringLiteral("b_gr"), &form);
    QcGridModel& b = *rows->model();
    b.setColCount(4);
    b.setRowCount(4);
    b.setFixedRows(1);
    b.setColumnHeaders({"NO", "MER_NM", "관리자", "MER_CD"});

    const QHash<QString, QString> chosen{{"shown", "홍길동/M7"}, {"code", "M7"}, {"name", "홍길동"}};
    const struct
    {
        const char* what;
        QcGrid* grid;
        GridKind kind;
        int row; // the asking cell's row (its column is the shown field's)
        const char* lookupKind;
        bool givenUp;
        bool written;
    } cases[] = {
        {"header", header, GridKind::Header, 0, "testStaff", false, true},
        {"row 2 of a grid of rows", rows, GridKind::Rows, 2, "testStaff", false, true},
        {"given up", rows, GridKind::Rows, 3, "testStaff", true, false},
        {"unknown kind", rows, GridKind::Rows, 1, "noSuchKind", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QcGridModel& g = *c.grid->model();
        for (int r = 0; r < g.rowCount(); ++r)
            for (int col = 0; col < g.colCount(); ++col)
                g.setCellText(col, r, QString());
        auto at = [&](const QString& field) -> QString {
            if (c.kind == GridKind::Header)
                return Grid_GetNamed(g, field);
            return Grid_GetCellByCol(g, field, c.row);
        };
        int col = -1, row = c.row;
        if (c.kind == GridKind::Header) {
            TCellColRow rec;
            Grid_NamedCell(g, QStringLiteral("관리자"), rec);
            col = rec.Col;
            row = rec.Row;
        } else {
            col = Grid_ColByName(g, QStringLiteral("관리자"));
        }
        g.setCellText(col, row, QStringLiteral("이전/M1"));
        g_next = c.givenUp ? LookupAnswer() : LookupAnswer(chosen);
        g_asked.clear();

        EXPECT_EQ(fieldLookups::runAt(&form, c.grid, col, row, c.kind, staffWrites(QString::fromUtf8(c.lookupKind))),
                  c.written);
        if (QString::fromUtf8(c.lookupKind) == QStringLiteral("testStaff")) {
            EXPECT_EQ(g_asked, "이전/M1") << "the lookup is asked with the cell's text";
        }
        EXPECT_EQ(at("관리자"), c.written ? "홍길동/M7" : "이전/M1");
        EXPECT_EQ(at("MER_CD"), c.written ? "M7" : "");
        EXPECT_EQ(at("MER_NM"), c.written ? "홍길동" : "");
        if (c.kind == GridKind::Rows) {
            // Other rows keep what they hold.
            for (int r = b.fixedRows(); r < b.rowCount(); ++r)
                if (r != c.row) {
                    EXPECT_EQ(Grid_GetCellByCol(b, "MER_CD", r), "") << r;
                }
        }
    }
}
