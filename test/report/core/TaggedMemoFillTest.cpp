#include "report/core/TaggedMemoFill.h"
#include "report/core/Report.h"

#include <gtest/gtest.h>

namespace report_tagged_memo_fill_test {

namespace {

// A report with one bound memo per binding (M0, M1, …, with text "old"), one memo with tag 0 and a second page.
QByteArray templateXml(const QStringList& bindings)
{
    QByteArray memos;
    for (qsizetype i = 0; i < bindings.size(); ++i)
        memos += QString("<memo name=\"M%1\" tag=\"1\" tagStr=\"%2\" left=\"0\" top=\"0\" width=\"10\" height=\"5\">"
                         "old</memo>")
                     .arg(i)
                     .arg(bindings[i])
                     .toUtf8();
    return "<report><page name=\"Page1\"><band name=\"B1\" kind=\"masterData\" height=\"10\">" + memos +
           "<memo name=\"Plain\" tag=\"0\" tagStr=\"COLX_ROWY_GRIDA_GR\">plain</memo></band></page>"
           "<page name=\"Page2\"><band name=\"B2\" kind=\"masterData\" height=\"10\">"
           "<memo name=\"Second\" tag=\"1\" tagStr=\"COL2회_ROW질량_GRIDc_gr\">old</memo></band></page></report>";
}

TEST(TaggedMemoFill, ResolversPerGridAndWhatHappensToTheRest)
{
    const QStringList bindings = {
        "COLLOTNO_ROWLOTNO_GRIDA_GR", // header cell by name
        "COL1회_ROW질량_GRIDC_GR",    // test-grid cell by captions
        "COL1회_ROW없는행_GRIDC_GR",  // a cell the grid has not
        "COL1회_ROW질량_GRIDE_GR",    // a grid without a resolver
        "LOTNO",                      // not a binding
        "COL_ROW_GRIDA_GR",           // empty column and row
    };
    const auto resolverA = [](const QString& column, const QString& row) -> std::optional<QString> {
        if (column.isEmpty())
            return std::nullopt;
        return column + "=" + row;
    };
    const auto resolverC = [](const QString& column, const QString& row) -> std::optional<QString> {
        if (row == QStringLiteral("없는행"))
            return std::nullopt;
        return column + "/" + row;
    };
    const struct
    {
        TaggedMemoFill::Unresolved unresolved;
        QStringList expected; // M0…M5
    } cases[] = {
        {TaggedMemoFill::Unresolved::Empty, {"LOTNO=LOTNO", "1회/질량", "", "", "", ""}},
        {TaggedMemoFill::Unresolved::Keep, {"LOTNO=LOTNO", "1회/질량", "old", "old", "old", "old"}},
    };
    for (const auto& c : cases) {
        Report report;
        ASSERT_TRUE(report.loadFromXml(templateXml(bindings)));
        const int filled = TaggedMemoFill().grid("A_GR", resolverA).grid("c_gr", resolverC).fill(report, c.unresolved);
        EXPECT_EQ(filled, 3); // M0, M1 and the memo of the second page (grid names compared without case)
        for (qsizetype i = 0; i < bindings.size(); ++i)
            EXPECT_EQ(report.findMemo(QString("M%1").arg(i))->text, c.expected[i]) << bindings[i].toStdString();
        EXPECT_EQ(report.findMemo("Second")->text, "2회/질량");
        EXPECT_EQ(report.findMemo("Plain")->text, "plain"); // tag 0 is never touched
    }
}

TEST(TaggedMemoFill, BindingRoundTrip)
{
    QString column, row, grid;
    ASSERT_TRUE(
        TaggedMemoFill::parseBinding(TaggedMemoFill::binding("평균", "흡수율(%)", "c_gr"), &column, &row, &grid));
    EXPECT_EQ(column, "평균");
    EXPECT_EQ(row, "흡수율(%)");
    EXPECT_EQ(grid, "C_GR");
    for (const char* bad : {"", "ROW1_GRIDA_GR", "COL1_GRIDA_GR", "COL1_ROW2"})
        EXPECT_FALSE(TaggedMemoFill::parseBinding(bad, &column, &row, &grid)) << bad;
}

} // namespace

} // namespace report_tagged_memo_fill_test
