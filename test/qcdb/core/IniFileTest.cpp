#include "qcdb/core/IniFile.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"

#include <QFile>
#include <QFileInfo>

namespace qcdb_ini_file_test {

TEST(IniFile, KoreanSectionsAndKeysRoundTripInCodePage949)
{
    const QString path = qctest::tempDir() + "/INI/PR.INI";
    {
        IniFile ini(path);
        EXPECT_EQ(ini.readString("여백", "위", "25"), "25"); // missing file reads as defaults
        ASSERT_TRUE(ini.writeString("여백", "위", "12.5"));
        ASSERT_TRUE(ini.writeString("용지", "용지", "A4"));
        ASSERT_TRUE(ini.writeString("여백", "좌", "30"));
        ASSERT_TRUE(ini.writeString("여백", "위", "15")); // replaces in place
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Exactly what the old program writes: CP949 bytes, no escaping, CR LF lines.
    EXPECT_EQ(bytes, qcdb::toCp949(QStringLiteral("[여백]\r\n위=15\r\n좌=30\r\n\r\n[용지]\r\n용지=A4\r\n\r\n")));

    IniFile again(path);
    EXPECT_EQ(again.readString("여백", "위"), "15");
    EXPECT_EQ(again.readInteger("여백", "좌", 0), 30);
    EXPECT_EQ(again.sections(), QStringList({"여백", "용지"}));
    EXPECT_EQ(again.readInteger("여백", "없음", 7), 7);
    ASSERT_TRUE(again.eraseSection("용지"));
    EXPECT_EQ(IniFile(path).sections(), QStringList({"여백"}));
}

// Whatever a user types into a field kept in an INI file reads back as typed and changes no other entry; ordinary
// texts (Windows paths among them) are written as they are.
TEST(IniFile, AnyTextReadsBackAsWrittenAndChangesNoOtherEntry)
{
    const struct
    {
        QString section, key, value;
    } cases[] = {
        {QStringLiteral("수신"), QStringLiteral("수신"), QStringLiteral("대한건설\r\n[확인자]\r\n확인자=가짜")},
        {QStringLiteral("확인자"), QStringLiteral("확인자"), QStringLiteral("홍길동")},
        {"S", "lf", "a\nb"},
        {"S", "semicolon", ";not a comment"},
        {"S", "equals", "a=b==c"},
        {"S", "bracket", "[section]"},
        {"S", "path", "C:\\Report\\PR.INI"},
        {"S", "blanks", "  kept  "},
        {"S", "reference", "&#x41; &amp;"},
        {"S", "emoji", QStringLiteral("😀 丂")},
        {"S", "key=with=equals", "1"},
        {"S", ";key", "2"},
        {"S", "[key]", "3"},
        {"S", " spaced key ", "4"},
        {"S", "key\r\nbreak", "5"},
        {"odd]name", "k", "6"},
        {"two\nlines", "k", "7"},
    };
    const QString path = qctest::tempDir() + "/INI/odd.INI";
    {
        IniFile ini(path);
        for (const auto& c : cases)
            ASSERT_TRUE(ini.writeString(c.section, c.key, c.value));
    }
    const IniFile again(path);
    for (const auto& c : cases)
        EXPECT_EQ(again.readString(c.section, c.key, "(missing)"), c.value) << c.key.toStdString();
    EXPECT_EQ(again.sections(),
              QStringList({QStringLiteral("수신"), QStringLiteral("확인자"), "S", "odd]name", "two\nlines"}));
    EXPECT_EQ(again.keys(QStringLiteral("확인자")), QStringList({QStringLiteral("확인자")}));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = qcdb::fromCp949(f.readAll());
    EXPECT_TRUE(text.contains("path=C:\\Report\\PR.INI\r\n"));
    EXPECT_TRUE(text.contains("blanks=  kept  \r\n"));
}

// A settings file with a login in it (the file server's QCFILESERVER.ini, a controller's DbPassword) is written for its
// owner only, from the first byte; one without keeps the usual permissions.
TEST(IniFile, FilesHoldingAPasswordAreOwnerOnly)
{
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const struct
    {
        const char* file;
        const char* key;
        bool ownerOnly;
    } cases[] = {{"QCFILESERVER.ini", "Password", true},
                 {"배합비전송기준.ini", "DbPassword", true},
                 {"PR.INI", "Printer", false}};
    // What an ordinary new file of this process may be read by (the umask decides).
    const QString plain = qctest::tempDir() + "/ini-owner-plain";
    QFile(plain).open(QIODevice::WriteOnly);
    const QFileDevice::Permissions usual = QFileInfo(plain).permissions() & others;
    for (const auto& c : cases) {
        const QString path = qctest::tempDir() + "/ini-owner-" + QString::fromUtf8(c.file);
        QFile::remove(path);
        IniFile ini(path);
        ASSERT_TRUE(ini.writeString("Login", "User ID", "qcphoto"));
        ASSERT_TRUE(ini.writeString("Login", QString::fromUtf8(c.key), "pw-2468"));
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner)) << c.file;
        EXPECT_EQ(p & others, c.ownerOnly ? QFileDevice::Permissions() : usual) << c.file;
        EXPECT_EQ(IniFile(path).readString("Login", QString::fromUtf8(c.key)), "pw-2468");
    }
}

// Settings that belong together (a dialog's values kept as it closes) reach the disk in one write: none of them before
// the commit, all of them with it, and a commit that cannot write says so and leaves nothing behind.
TEST(IniFile, HeldWritesReachTheDiskTogetherOrNotAtAll)
{
    const QString path = qctest::tempDir() + "/ini-held/PR.INI";
    ASSERT_TRUE(IniFile(path).writeString("여백", "위", "25"));
    IniFile ini(path);
    ini.holdWrites();
    EXPECT_TRUE(ini.writeString("여백", "위", "10"));
    EXPECT_TRUE(ini.writeString("용지", "용지", "Letter"));
    EXPECT_EQ(ini.readString("여백", "위"), "10"); // read back here at once
    EXPECT_EQ(IniFile(path).readString("여백", "위"), "25");
    EXPECT_FALSE(IniFile(path).valueExists("용지", "용지"));
    ASSERT_TRUE(ini.commit());
    EXPECT_EQ(IniFile(path).readString("여백", "위"), "10");
    EXPECT_EQ(IniFile(path).readString("용지", "용지"), "Letter");
    // After the commit each write goes to disk again.
    ASSERT_TRUE(ini.writeString("여백", "좌", "5"));
    EXPECT_EQ(IniFile(path).readString("여백", "좌"), "5");

    // A file standing where the folder should be: nothing can be written there, not even by root.
    const QString blocker = qctest::tempDir() + "/ini-held-blocked";
    QFile(blocker).open(QIODevice::WriteOnly);
    IniFile blocked(blocker + "/PR.INI");
    blocked.holdWrites();
    blocked.writeString("여백", "위", "10");
    EXPECT_FALSE(blocked.commit());
    EXPECT_FALSE(QFileInfo::exists(blocker + "/PR.INI"));
}

} // namespace qcdb_ini_file_test
