#include "framework/core/SaveXml.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/GridTable.h"

#include <QFile>

namespace {

// A plain table of texts and hints, enough to drive the document writers.
struct TextGrid : GridTable
{
    QList<QStringList> cells; // [row][col]
    QList<QStringList> hints;
    QStringList captions;
    int fixedR = 0, fixedC = 0;
    bool saveFixed = true;

    int colCount() const override { return cells.isEmpty() ? 0 : cells[0].size(); }
    int rowCount() const override { return cells.size(); }
    QString cellText(int c, int r) const override { return cells[r][c]; }
    QString cellHint(int c, int r) const override { return hints.isEmpty() ? QString() : hints[r][c]; }
    int fixedRows() const override { return fixedR; }
    int fixedCols() const override { return fixedC; }
    bool saveFixedCells() const override { return saveFixed; }
    QStringList columnCaptions() const override { return captions; }
};

QString text(const QByteArray& bytes)
{
    return qcdb::fromCp949(bytes);
}

TEST(SaveXml, FlatDocumentIsByteExact)
{
    TextGrid g;
    g.cells = {{"000000000", "00001", "0000000260", QStringLiteral("부문"), ""}, {"", "", "", "", ""}};
    const QStringList names{QStringLiteral("부문코드"), "SUBSITE_CD", "CFG_CD"};
    const QByteArray doc = SaveXml_Flat(g, "QM_BSCONFIG_ITEMG_SITE", "ROW", &names, "");
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n"
                       "<QM_BSCONFIG_ITEMG_SITE>\r\n"
                       "<ROW>\r\n"
                       "<부문코드><![CDATA[000000000]]></부문코드>\r\n"
                       "<SUBSITE_CD><![CDATA[00001]]></SUBSITE_CD>\r\n"
                       "<CFG_CD><![CDATA[0000000260]]></CFG_CD>\r\n"
                       "<FIELD3><![CDATA[부문]]></FIELD3>\r\n" // more columns than names: FIELD + column number
                       "</ROW>\r\n"
                       "<ROW>\r\n" // a row of empty cells still gives its record element
                       "</ROW>\r\n"
                       "</QM_BSCONFIG_ITEMG_SITE>\r\n");
    EXPECT_EQ(doc, qcdb::toCp949(expected));
    EXPECT_EQ(doc.mid(doc.indexOf("<ROW>") + 7, 2), qcdb::toCp949(QStringLiteral("<부")).left(2)); // CP949 bytes
}

TEST(SaveXml, ValuesSurviveUnchangedAndDocumentsStayWellFormed)
{
    const QStringList values{"a<b&c", "x]]y", "end]]>more]]>", "line1\r\nline2", "  padded  ", "]]>"};
    TextGrid g;
    g.cells = {values};
    const QByteArray doc = SaveXml_Flat(g, "T", "ROW", nullptr, "");
    EXPECT_TRUE(text(doc).contains("<FIELD0><![CDATA[a<b&c]]></FIELD0>"));
    EXPECT_TRUE(text(doc).contains("<FIELD1><![CDATA[x]]y]]></FIELD1>"));
    const qcdb::SaveDocument parsed = qcdb::SaveDocument::parse(doc);
    ASSERT_EQ(parsed.groups.size(), 1);
    ASSERT_EQ(parsed.groups[0].rows.size(), 1);
    // Every XML reader turns CR LF into LF; that is the one change a value undergoes on its way to the table.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(parsed.groups[0].rows[0].value("FIELD" + QString::number(i)),
                  QString(values[i]).replace("\r\n", "\n"))
            << i;

    const QByteArray escaped = SaveXml_Flat(g, "T", "ROW", nullptr, "NOTCDATA");
    EXPECT_TRUE(text(escaped).contains("<FIELD0>a&lt;b&amp;c</FIELD0>"));
    EXPECT_EQ(qcdb::SaveDocument::parse(escaped).groups[0].rows[0].value("FIELD2"), values[2]);
}

TEST(SaveXml, FixedCellsLeftOutWhenTheGridDoesNotSaveThem)
{
    TextGrid g;
    g.cells = {{"h0", "h1", "h2"}, {"r1", "a", "b"}};
    g.fixedR = 1;
    g.fixedC = 1;
    g.saveFixed = false;
    const QString doc = text(SaveXml_Flat(g, "T", "R", nullptr, ""));
    EXPECT_TRUE(doc.contains("<FIELD0><![CDATA[a]]></FIELD0>\r\n<FIELD1><![CDATA[b]]></FIELD1>"));
    EXPECT_FALSE(doc.contains("h1"));
    EXPECT_FALSE(doc.contains("r1"));
}

TEST(SaveXml, GroupedDocumentWrapsRunsOfTheSameGroup)
{
    TextGrid g;
    g.cells = {{"A", "1", ""}, {"A", "2", "x"}, {"B", "3", ""}};
    g.hints = {{"", "IN_CD", "V"}, {"", "IN_CD", "V"}, {"", "SEQ", "V"}};
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n"
                       "<QMXML>\r\n<A>\r\n"
                       "<ROW>\r\n<IN_CD><![CDATA[1]]></IN_CD>\r\n</ROW>\r\n"
                       "<ROW>\r\n<IN_CD><![CDATA[2]]></IN_CD>\r\n<V><![CDATA[x]]></V>\r\n</ROW>\r\n"
                       "</A>\r\n<B>\r\n"
                       "<ROW>\r\n<SEQ><![CDATA[3]]></SEQ>\r\n</ROW>\r\n"
                       "</B>\r\n</QMXML>\r\n");
    const QByteArray doc = SaveXml_Grouped(g, "ROW", "");
    EXPECT_EQ(text(doc), expected);
    const qcdb::SaveDocument parsed = qcdb::SaveDocument::parse(doc);
    ASSERT_EQ(parsed.groups.size(), 2);
    EXPECT_EQ(parsed.groups[0].rows.size(), 2);
    EXPECT_EQ(parsed.groups[1].rows[0].value("SEQ"), "3");
}

TEST(SaveXml, WritesFilesAndReportsWhatCannotBeCreated)
{
    TextGrid g;
    g.cells = {{"v"}};
    const QString file = qctest::tempDir() + "/doc.xml";
    ASSERT_TRUE(Grid_SaveXml(g, file, "T", "ROW", nullptr, ""));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), SaveXml_Flat(g, "T", "ROW", nullptr, ""));
    QString error;
    EXPECT_FALSE(Grid_SaveXml(g, "/nonexistent-folder/x/doc.xml", "T", "ROW", nullptr, "", &error));
    EXPECT_EQ(error, "Cannot Create file /nonexistent-folder/x/doc.xml");
}

TEST(SaveXml, ErrorCodeMessages)
{
    const std::pair<int, const char*> cases[] = {{2000, "동일한 규격명,로트번호를 가진 자료가 존재합니다!"},
                                                 {2001, "동일한 코드를 가진자료가 존재합니다!"},
                                                 {3000, "채번실패"},
                                                 {5004, "동일한 예정NO가 존재합니다."},
                                                 {4000, "실패(코드:4000)"},
                                                 {0, "실패(코드:0)"}};
    for (const auto& [code, message] : cases)
        EXPECT_EQ(ErrorCode_Message(code), QString::fromUtf8(message)) << code;
}

} // namespace
