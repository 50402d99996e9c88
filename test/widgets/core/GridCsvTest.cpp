/*
 * Saves a small grid as CSV, parses the bytes back with a reader written here, and compares the
 * fields with what went into the cells. Since that reader shares no code with the writer, quoting
 * and line endings are checked against an independent reading. Row 0 holds the captions, and the
 * two rows below hold the awkward texts. A last save into a missing folder covers failure.
 */
#include "widgets/core/GridCsv.h"
#include "widgets/core/QcGridModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace widgets_grid_csv_test {

namespace {

// Reads comma-separated text as a spreadsheet program does: quoted fields may hold commas, doubled quotes and line
// breaks; lines end in CR LF or LF.
QList<QStringList> readCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Looks ahead before closing the field: "a""b" in quotes yields a"b, and the extra
            // step past the second quote keeps it from ending the field.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            rows << (row << field);
            row.clear();
            field.clear();
            any = false;
            // Skips the assignment below, so text ending in a line break adds no empty row at the
            // end.
            continue;
        } else {
            field += ch;
        }
        any = true;
    }
    if (any)
        rows << (row << field);
    return rows;
}

} // namespace

TEST(GridCsv, TextsWithCommasQuotesAndLineBreaksReadBackAsWritten)
{
    QcGridModel g;
    g.setColCount(5);
    g.setRowCount(3);
    const QStringList captions{"", "삭제", "일련No", "배합비", "비    고"};
    const QStringList row1{"", "", "1", "25-24-150", "쉼표, 그리고 \"따옴표\""};
    const QStringList row2{"", "", "2", "25-21-150", "첫 줄\r\n둘째 줄\n셋째 줄"};
    for (int c = 0; c < 5; ++c) {
        g.setCellText(c, 0, captions[c]);
        g.setCellText(c, 1, row1[c]);
        g.setCellText(c, 2, row2[c]);
    }
    g.setColCount(6);
    g.setColWidth(5, 0); // a hidden column is not written

    QTemporaryDir dir;
    const QString file = dir.filePath("배합표.csv");
    QString error;
    // Columns 0 and 1 are left out by the list, hence mid(2) in the comparisons.
    ASSERT_TRUE(Grid_SaveToCsv(g, file, {0, 1}, &error)) << error.toStdString();
    QFile f(file);
    // Opened without QIODevice::Text, so CR LF inside a field arrives unconverted.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> back = readCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0], captions.mid(2));
    EXPECT_EQ(back[1], row1.mid(2));
    EXPECT_EQ(back[2], row2.mid(2));
    // With no list, column 0 is written too; its empty caption gives the leading comma.
    EXPECT_TRUE(Grid_CsvText(g).startsWith(",삭제,일련No,배합비,비    고\r\n"));

    // A file that cannot be created: the reason, and nothing claimed written.
    EXPECT_FALSE(Grid_SaveToCsv(g, dir.filePath("없는폴더/배합표.csv"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace widgets_grid_csv_test
