/*
 * Checks that IniFile keeps Korean sections, keys and values through writing, rereading and
 * erasing. It compares the raw bytes on disk first and then reads the same file through new
 * objects.
 */
#include "framework/core/IniFile.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"

#include <QFile>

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

    // A new object has to take its values from the disk, not from what the writer held in memory.
    IniFile again(path);
    EXPECT_EQ(again.readString("여백", "위"), "15");
    EXPECT_EQ(again.readInteger("여백", "좌", 0), 30);
    EXPECT_EQ(again.sections(), QStringList({"여백", "용지"}));
    EXPECT_EQ(again.readInteger("여백", "없음", 7), 7);
    ASSERT_TRUE(again.eraseSection("용지"));
    // Another new object shows that the erasure reached the file without a separate save call.
    EXPECT_EQ(IniFile(path).sections(), QStringList({"여백"}));
}
