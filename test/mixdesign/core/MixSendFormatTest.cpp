// The send format of the mix transfer: its defaults by transfer type and shipment link, the symbol choices, the stored
// format laid over the defaults (an emptied cell included) through the real procedure on every backend; and the
// transfer settings in INI/배합비전송기준.ini: sections by type and BP number, defaults, keys written and read back.
#include "mixdesign/table/core/MixSendFormat.h"
#include "common/TestDb.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/table/core/MixSendSettings.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/RowSet.h"

#include <QDir>
#include <QFile>

namespace mixdesign_mix_send_format_test {

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

// One row of expectations: column -> symbol ("-" for empty), and the mix code's width.
struct DefaultsCase
{
    const char* type;
    const char* link;
    std::vector<std::pair<const char*, const char*>> symbols;
    const char* mixWidth;
};

class FormatDefaults : public ::testing::TestWithParam<DefaultsCase>
{
};

TEST_P(FormatDefaults, SymbolsAndWidthsFollowTypeAndLink)
{
    const DefaultsCase& c = GetParam();
    const SendFormat f = Format_Defaults(QString::fromUtf8(c.type), QString::fromUtf8(c.link));
    for (const auto& [col, sym] : c.symbols)
        EXPECT_EQ(f.symbol.value(QString::fromLatin1(col)), qstrcmp(sym, "-") == 0 ? QString() : QString::fromUtf8(sym))
            << col;
    EXPECT_EQ(f.width.value(u"BEAHAPBI"_s), QString::fromLatin1(c.mixWidth));
    // The other widths and the key symbols never depend on the type.
    EXPECT_EQ(f.width.value(u"SERKE_CD"_s), u"6"_s);
    EXPECT_EQ(f.width.value(u"BKANGDO"_s), u"8"_s);
    EXPECT_EQ(f.width.value(u"AD10"_s), u"5"_s);
    EXPECT_EQ(f.width.value(u"TOTAL"_s), u"5"_s);
    EXPECT_EQ(f.symbol.value(u"SERKE_CD"_s), u"배합No"_s);
    EXPECT_EQ(f.symbol.value(u"TOTAL"_s), u"Total"_s);
    EXPECT_EQ(f.symbol.size(), sendColumns().size());
}

INSTANTIATE_TEST_SUITE_P(
    Types, FormatDefaults,
    ::testing::Values(
        // A controller type keeps every slot under its own name.
        DefaultsCase{
            "누벨", "", {{"W3", "W3"}, {"B1", "B1"}, {"S4", "S4"}, {"G1", "G1"}, {"G4", "G4"}, {"AD10", "AD10"}}, "10"},
        // The standard format: W3, B1-B3, S4, AD5-AD10 unsent; the coarse aggregates kept for SQL and INTERBASE links.
        DefaultsCase{"Tarvo표준",
                     "INTERBASE",
                     {{"W3", "-"},
                      {"B2", "-"},
                      {"S4", "-"},
                      {"C4", "C4"},
                      {"G1", "G1"},
                      {"G3", "G3"},
                      {"G4", "G4"},
                      {"AD4", "AD4"},
                      {"AD5", "-"},
                      {"AD10", "-"}},
                     "10"},
        DefaultsCase{"Tarvo표준", "SQL", {{"G1", "G1"}, {"G2", "G2"}, {"G3", "G3"}, {"G4", "G4"}}, "10"},
        // Any other link rotates them.
        DefaultsCase{"Tarvo표준", "사용안함", {{"G1", "G2"}, {"G2", "G3"}, {"G3", "G1"}, {"G4", "-"}}, "10"},
        DefaultsCase{"Tarvo표준_피엘", "", {{"G1", "G2"}, {"G4", "-"}, {"AD5", "-"}}, "10"},
        // 토벤 sends AD5-AD8 and both 토벤 and 유칸 give the mix code 9 bytes.
        DefaultsCase{
            "Tarvo표준_토벤", "SQL", {{"AD5", "AD5"}, {"AD8", "AD8"}, {"AD9", "-"}, {"AD10", "-"}, {"W3", "-"}}, "9"},
        DefaultsCase{"Tarvo표준_유칸", "SQL", {{"AD5", "-"}, {"B3", "-"}}, "9"}));

TEST(FormatChoices, SlotClassesOfEachControllerKind)
{
    const auto list = [](const char* type, const char* col) {
        return Format_SymbolChoices(QString::fromUtf8(type), QString::fromLatin1(col)).join(u',');
    };
    EXPECT_EQ(list("Tarvo표준", "C2"), u",C1,C2,C3,C4,B1,B2,B3"_s);
    EXPECT_EQ(list("Tarvo표준", "B1"), u",B1,B2,B3,C1,C2,C3,C4"_s);
    EXPECT_EQ(list("누벨", "B1"), u",C1,C2,C3,C4,C5,C6"_s);
    EXPECT_EQ(list("무한4000", "C4"), u",C1,C2,C3,C4,C5,C6"_s);
    EXPECT_EQ(list("누벨", "AD1"), u",AD1,AD2,AD3,AD4,AD5,AD6,AD7,AD8,AD9,AD10,AD11,AD12"_s);
    EXPECT_EQ(list("무한4000", "AD10"), u",AD1,AD2,AD3,AD4,AD5,AD6,AD7,AD8,AD9"_s);
    EXPECT_EQ(list("새한디지탈_모벤", "AD3"), u",AD1,AD2,AD3,AD4,AD5,AD6,AD7,AD8,AD9,AD10"_s);
    EXPECT_EQ(list("Tarvo표준", "G3"), u",G1,G2,G3,G4"_s);
    EXPECT_EQ(list("Tarvo표준", "W2"), u",W1,W2,W3"_s);
    EXPECT_TRUE(Format_SymbolChoices(u"Tarvo표준"_s, u"BEAHAPBI"_s).isEmpty()); // key columns are typed
}

// ---- stored format, every backend

class SendFormatStore : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
    }
    SendFormat load(const QString& product, const QString& type = u"Tarvo표준"_s)
    {
        SendFormat f = Format_Defaults(type, u"SQL"_s);
        Format_Apply(f, Format_Read(*db, u"D"_s, u"S"_s, product));
        return f;
    }
};

TEST_P(SendFormatStore, StoredRowsOverrideEveryDefaultAlsoWithEmptyCells)
{
    SendFormat f = load(u"P1"_s);
    EXPECT_EQ(f.symbol.value(u"W1"_s), u"W1"_s); // nothing stored yet: the defaults
    f.symbol[u"W1"_s].clear();                   // the user clears a sent slot
    f.symbol[u"W3"_s] = u"W2"_s;                 // and sends one the default leaves out
    f.symbol[u"BEAHAPBI"_s] = u"규격"_s;
    f.width[u"BEAHAPBI"_s] = u"12"_s;
    f.width[u"TOTAL"_s].clear();
    ASSERT_TRUE(Format_Store(*db, u"D"_s, u"S"_s, u"P1"_s, f).ok());

    // Read over the defaults of another type: the stored rows win, an emptied cell stays empty.
    const SendFormat back = load(u"P1"_s, u"누벨"_s);
    EXPECT_EQ(back.symbol.value(u"W1"_s), QString());
    EXPECT_EQ(back.symbol.value(u"W3"_s), u"W2"_s);
    EXPECT_EQ(back.symbol.value(u"B1"_s), QString()); // the stored Tarvo row, not 누벨's "B1"
    EXPECT_EQ(back.symbol.value(u"BEAHAPBI"_s), u"규격"_s);
    EXPECT_EQ(back.width.value(u"BEAHAPBI"_s), u"12"_s);
    EXPECT_EQ(back.width.value(u"TOTAL"_s), QString());
    EXPECT_EQ(back.width.value(u"SERKE_CD"_s), u"6"_s);

    // Storing again replaces the rows: a symbol cleared later is gone, not left from the first save.
    SendFormat again = back;
    again.symbol[u"W3"_s].clear();
    ASSERT_TRUE(Format_Store(*db, u"D"_s, u"S"_s, u"P1"_s, again).ok());
    EXPECT_EQ(load(u"P1"_s).symbol.value(u"W3"_s), QString());
    EXPECT_EQ(Format_Read(*db, u"D"_s, u"S"_s, u"P1"_s).size(), 2);

    // Another product keeps its own (here: none, so the defaults).
    EXPECT_EQ(load(u"P2"_s).symbol.value(u"W1"_s), u"W1"_s);
}

TEST_P(SendFormatStore, RowsOfAnotherGubunAreIgnored)
{
    db->exec(u"INSERT INTO QM_QCG_0002_JUNSONG (부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO, GUBUN, W1) "
             u"VALUES ('D', 'S', 'P', '0', '메모', 'X')"_s);
    db->exec(u"INSERT INTO QM_QCG_0002_JUNSONG (부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO, GUBUN, W1) "
             u"VALUES ('D', 'S', 'P', '7', 'BP기호', 'Y')"_s); // a design's own number is not the site's format
    const SendFormat f = load(u"P"_s);
    EXPECT_EQ(f.symbol.value(u"W1"_s), u"W1"_s);
}

TEST_P(SendFormatStore, ADocumentWithoutItsKeysIsRefusedAndWritesNothing)
{
    SendFormat f = Format_Defaults(u"누벨"_s, QString());
    const SaveResult r = Format_Store(*db, u"D"_s, QString(), u"P"_s, f);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(saveResult::text(r).isEmpty());
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM QM_QCG_0002_JUNSONG"_s).toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(SendFormatStore);

// ---- settings file

class SendSettingsIni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = QDir(qctest::tempDir())
                     .filePath(u"sendini_"_s +
                               QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())) +
                 u"/"_s;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QString file() const { return folder + u"배합비전송기준.ini"_s; }
    QString folder;
};

TEST_F(SendSettingsIni, DefaultsOfEachTypeWhenNothingIsStored)
{
    struct Case
    {
        const char* type;
        const char* bp;
        const char* folder;
        const char* alias;
        const char* bpNo;
        const char* file;
    };
    const Case cases[] = {
        {"Tarvo표준", "A", "/qc/", "", "", ""},
        {"누벨", "A", "", "BPDATA", "", ""},
        {"새한디지탈_모벤", "B", "", "Tarvo_Sehan_Myodbc_B", "B", ""},
        {"무한4000", "C", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=", "C", "bpprod.mdb"},
    };
    for (const Case& c : cases) {
        const JunSongSettings s =
            JunSong_Read(QString::fromUtf8(c.type), QString::fromLatin1(c.bp), u"/qc/"_s, 2, 3, folder);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(s.folder, QString::fromLatin1(c.folder));
        EXPECT_EQ(s.dbAlias, QString::fromLatin1(c.alias));
        EXPECT_EQ(s.bpNo, QString::fromLatin1(c.bpNo));
        EXPECT_EQ(s.dbFileName, QString::fromLatin1(c.file));
        EXPECT_EQ(s.slumpIndex, 2);
        EXPECT_EQ(s.kangdoIndex, 3);
        EXPECT_EQ(s.dbUserName, u"root"_s);
        EXPECT_EQ(s.dbPassword, QString());
        EXPECT_TRUE(s.folder2.isEmpty() && s.plantCode.isEmpty() && s.bpGubun.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(file())); // reading never creates the file
}

TEST_F(SendSettingsIni, KeysWrittenUnderTheSectionOfTypeAndBpNumberAndReadBack)
{
    JunSongSettings s;
    s.folder = u"/plant/data/"_s;
    s.folder2 = u";pwd"_s;
    s.plantCode = u"001(본사)"_s;
    s.bpNo = u"B"_s;
    s.bpGubun = u"4"_s;
    s.slumpIndex = 1;
    s.kangdoIndex = 2;
    s.dbFileName = u"bp.sqlite"_s;
    s.dbAlias = u"NotWritten"_s;
    ASSERT_TRUE(JunSong_Write(u"무한4000"_s, u"B"_s, s, folder));
    ASSERT_TRUE(JunSong_Write(u"Tarvo표준"_s, u"B"_s, JunSong_Defaults(u"Tarvo표준"_s, u"B"_s, u"/qc/"_s), folder));

    const IniFile ini(file());
    EXPECT_EQ(ini.sections(), (QStringList{u"전송기준B"_s, u"전송기준"_s}));
    EXPECT_EQ(ini.keys(u"전송기준B"_s), (QStringList{u"전송경로"_s, u"전송경로2"_s, u"회사코드"_s, u"BPNO"_s,
                                                     u"BP구분"_s, u"슬럼프기준"_s, u"강도기준"_s, u"DbFileName"_s}));
    EXPECT_EQ(ini.readString(u"전송기준B"_s, u"슬럼프기준"_s), u"1"_s);

    const JunSongSettings back = JunSong_Read(u"무한4000"_s, u"B"_s, u"/qc/"_s, 0, 0, folder);
    EXPECT_EQ(back.folder, s.folder);
    EXPECT_EQ(back.folder2, s.folder2);
    EXPECT_EQ(back.plantCode, s.plantCode);
    EXPECT_EQ(back.bpNo, u"B"_s);
    EXPECT_EQ(back.bpGubun, u"4"_s);
    EXPECT_EQ(back.slumpIndex, 1);
    EXPECT_EQ(back.kangdoIndex, 2);
    EXPECT_EQ(back.dbFileName, s.dbFileName);
    EXPECT_EQ(back.dbAlias, u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s); // DbAlias is never written
    // BP "A" of the same type has a section of its own.
    EXPECT_EQ(JunSong_Read(u"무한4000"_s, u"A"_s, u"/qc/"_s, 0, 0, folder).folder, QString());
}

TEST_F(SendSettingsIni, AliasAndLoginComeFromTheFileAndABadIndexKeepsTheCurrentOne)
{
    IniFile ini(file());
    ini.writeString(u"전송기준A"_s, u"DbAlias"_s, u"Sehan_Test"_s);
    ini.writeString(u"전송기준A"_s, u"DbUserName"_s, u"plant"_s);
    ini.writeString(u"전송기준A"_s, u"DbPassword"_s, u"pw"_s);
    ini.writeString(u"전송기준A"_s, u"슬럼프기준"_s, u"7"_s);
    ini.writeString(u"전송기준A"_s, u"강도기준"_s, u"x"_s);
    const JunSongSettings s = JunSong_Read(u"새한디지탈_모벤"_s, u"A"_s, u"/qc/"_s, 1, 2, folder);
    EXPECT_EQ(s.dbAlias, u"Sehan_Test"_s);
    EXPECT_EQ(s.dbUserName, u"plant"_s);
    EXPECT_EQ(s.dbPassword, u"pw"_s);
    EXPECT_EQ(s.slumpIndex, 1);
    EXPECT_EQ(s.kangdoIndex, 2);
    // Writing the settings leaves the login alone.
    ASSERT_TRUE(JunSong_Write(u"새한디지탈_모벤"_s, u"A"_s, s, folder));
    EXPECT_EQ(IniFile(file()).readString(u"전송기준A"_s, u"DbPassword"_s), u"pw"_s);
    EXPECT_EQ(IniFile(file()).readString(u"전송기준A"_s, u"DbAlias"_s), u"Sehan_Test"_s);
}

TEST_F(SendSettingsIni, AFolderThatCannotBeWrittenAnswersFalse)
{
    // The INI folder's place is taken by a file (root may write into any folder, so a read-only one proves nothing).
    QFile blocker(folder + u"INI"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(JunSong_Write(u"Tarvo표준"_s, QString(), JunSongSettings{}, folder + u"INI/"_s));
}

} // namespace

} // namespace mixdesign_mix_send_format_test
