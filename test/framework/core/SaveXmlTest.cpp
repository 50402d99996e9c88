#include "framework/records/core/SaveXml.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/GridTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

namespace framework_save_xml_test {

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
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(parsed.groups[0].rows[0].value("FIELD" + QString::number(i)), values[i]) << i;

    const QByteArray escaped = SaveXml_Flat(g, "T", "ROW", nullptr, "NOTCDATA");
    EXPECT_TRUE(text(escaped).contains("<FIELD0>a&lt;b&amp;c</FIELD0>"));
    EXPECT_EQ(qcdb::SaveDocument::parse(escaped).groups[0].rows[0].value("FIELD2"), values[2]);
}

// Texts a user can type or paste: every control character, CR LF and a lone CR, characters code page 949 lacks, and
// texts that look like the document's own references.
QStringList typedTexts()
{
    QStringList out;
    for (char16_t c = 1; c < 0x20; ++c)
        out << QStringLiteral("a") + QChar(c) + QStringLiteral("b");
    out << QStringLiteral("줄1\r\n줄2") << QStringLiteral("cr\ronly") << QStringLiteral("웃음 😀")
        << QString::fromUcs4(U"\U00020000 CJK") << QStringLiteral("丂 한자") << QStringLiteral("&#x41; &#x26;")
        << QStringLiteral("&#xZZ; &#x;") << QStringLiteral("]]> a<b&c \"q\"");
    return out;
}

TEST(SaveXml, EveryTypedTextSurvivesTheDocumentInBothModes)
{
    ASSERT_FALSE(qcdb::isCp949Char(U'丂')); // the case needs a Hanja outside the code page
    ASSERT_TRUE(qcdb::isCp949Char(U'韓'));
    const QStringList values = typedTexts();
    TextGrid g;
    g.cells = {values};
    for (const char* mode : {"", "NOTCDATA"}) {
        const QByteArray doc = SaveXml_Flat(g, "T", "ROW", nullptr, mode);
        EXPECT_EQ(qcdb::toCp949(qcdb::fromCp949(doc)), doc); // nothing became '?'
        const qcdb::SaveRow row = qcdb::SaveDocument::parse(doc).groups.value(0).rows.value(0);
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(row.value("FIELD" + QString::number(i)), values[i]) << mode << " " << i;
    }
    // Ordinary texts are written as they are.
    TextGrid plain;
    plain.cells = {{QStringLiteral("韓國 a&b #x41")}};
    EXPECT_TRUE(text(SaveXml_Flat(plain, "T", "ROW", nullptr, "")).contains(QStringLiteral("[韓國 a&b #x41]")));
}

// The same texts through the document file, the insert and update procedures and the record read, on each database.
class TypedTextRoundTripTest : public qctest::DbTest
{
};

TEST_P(TypedTextRoundTripTest, EveryTypedTextReadsBackExactly)
{
    qcdb::RecordFamilyDef family;
    family.table = "QM_QCA_0002";
    qcdb::registerRecordFamily(family);
    const QString file = qctest::tempDir() + "/typed.xml";
    auto call = [&](const QString& proc, const QStringList& names, const QStringList& values, QString* code) {
        TextGrid g;
        g.cells = {values};
        QString error;
        EXPECT_TRUE(Grid_SaveXml(g, file, "QM_QCA_0002", "ROW", &names, "", &error)) << error.toStdString();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        qcdb::ProcCall c(*db, proc);
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, f.readAll());
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        c.addOutput("@RS_IN_CD", 21);
        const bool ran = c.execute();
        if (code)
            *code = ran ? c.text("@RS_IN_CD") : c.error();
        return ran && c.returnValue() == 0;
    };
    auto read = [&](const QString& code) {
        qcdb::ProcCall c(*db, "QM_QCA_0002_LST02_SP");
        c.addInput("IN_CD", code);
        for (auto [n, v] : {std::pair{"BuMunCode", "D"}, {"SUBSITE_CD", "S"}, {"PRODUCT_CD", "1-52P"}})
            c.addInput(n, v);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    };
    const QStringList keys = {"PROG_CD", QStringLiteral("부문코드"), "SUBSITE_CD", "PRODUCT_CD"};
    const QStringList keyValues = {"QCA_0002_01", "D", "S", "1-52P"};
    const QStringList values = typedTexts();
    QString code;
    for (const QString& v : values) {
        ASSERT_TRUE(
            call("QM_QCA_0002_INS_SP", keys + QStringList{"LOTNO", "SPMEMO"}, keyValues + QStringList{v, v}, &code))
            << code.toStdString();
        const qcdb::RowSet rs = read(code);
        ASSERT_EQ(rs.size(), 1);
        EXPECT_EQ(rs.text(0, "LOTNO"), v);
        EXPECT_EQ(rs.text(0, "SPMEMO"), v);
    }
    const QString all = values.join(QStringLiteral("|"));
    ASSERT_TRUE(call("QM_QCA_0002_UDT01_SP", keys + QStringList{"IN_CD", "SPMEMO"}, keyValues + QStringList{code, all},
                     nullptr));
    EXPECT_EQ(read(code).text(0, "SPMEMO"), all);

    // A NUL cannot be kept by every database: refused on both, naming the field; nothing is stored.
    QString message;
    EXPECT_FALSE(
        call("QM_QCA_0002_INS_SP", keys + QStringList{"LOTNO"}, keyValues + QStringList{QString(QChar(0))}, &message));
    EXPECT_TRUE(message.contains("LOTNO")) << message.toStdString();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCA_0002").toInt(), values.size());
}

QC_INSTANTIATE_DB_SUITE(TypedTextRoundTripTest);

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
    f.close();
    // The next save replaces the document whole and leaves nothing else in the folder.
    g.cells = {{"w"}};
    ASSERT_TRUE(Grid_SaveXml(g, file, "T", "ROW", nullptr, ""));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), SaveXml_Flat(g, "T", "ROW", nullptr, ""));
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList({"doc.xml*"}, QDir::Files), QStringList{"doc.xml"});
    QString error;
    EXPECT_FALSE(Grid_SaveXml(g, "/nonexistent-folder/x/doc.xml", "T", "ROW", nullptr, "", &error));
    EXPECT_EQ(error, "Cannot Create file /nonexistent-folder/x/doc.xml");
}

// A save that cannot be written whole leaves the document of the last save as it was, says why, and leaves no
// temporary behind: the disk refusing the bytes (a file size limit, which binds root as well), and a folder standing
// where the document goes.
TEST(SaveXml, AFailedSaveLeavesTheLastDocumentAndSaysWhy)
{
    const QString dir = qctest::tempDir() + "/WXML-failed/";
    QDir().mkpath(dir);
    TextGrid g;
    g.cells = {{"kept"}};
    ASSERT_TRUE(Grid_SaveXml(g, dir + "doc.xml", "T", "ROW", nullptr, ""));
    const QByteArray kept = SaveXml_Flat(g, "T", "ROW", nullptr, "");
    g.cells = {{QString(4000, 'n')}};

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64;
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN); // the write then fails instead of ending the program
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = Grid_SaveXml(g, dir + "doc.xml", "T", "ROW", nullptr, "", &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    QFile f(dir + "doc.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);

    ASSERT_TRUE(QDir().mkpath(dir + "busy.xml/inner"));
    error.clear();
    EXPECT_FALSE(Grid_SaveXml(g, dir + "busy.xml", "T", "ROW", nullptr, "", &error));
    EXPECT_EQ(error, "Cannot Create file " + dir + "busy.xml");
    EXPECT_TRUE(QFileInfo::exists(dir + "busy.xml/inner"));

    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"busy.xml", "doc.xml"}));
}

// Temporaries that a save killed halfway left behind go with the next save into the folder; a fresh one (another
// instance saving right now) and other files stay.
TEST(SaveXml, FirstSaveIntoAFolderRemovesStaleTemporaries)
{
    const QString dir = qctest::tempDir() + "/WXML-stale/";
    QDir().mkpath(dir);
    auto make = [&](const QString& name, int ageMinutes) {
        QFile f(dir + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<partial");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * ageMinutes), QFileDevice::FileModificationTime);
    };
    make("QM_QCA_0002.xml.AbC123", 60);
    make("REFMEMO.XML.zz9999", 11);
    make("QM_PR.xml.Qq1234", 1);
    make("notes.txt.abcdef", 60);
    make("QM_QCA_0003.xml", 60);
    QString error;
    ASSERT_TRUE(SaveXml_WriteFile(dir + "QM_QCA_0002.xml", "<x/>", &error)) << error.toStdString();
    QStringList left = QDir(dir).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"QM_PR.xml.Qq1234", "QM_QCA_0002.xml", "QM_QCA_0003.xml", "notes.txt.abcdef"}));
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

} // namespace framework_save_xml_test
