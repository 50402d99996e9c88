// Sending checked mixes to the batching-plant controllers: the mix-code notation, the standard text file byte for
// byte, the standard Paradox table through pxlib, the ERP table on every backend, `bpupdown` in a Paradox folder and
// in a database, `formula` in the controller's SQLite file, and the refusals that leave every target as it was.
#include "mixdesign/table/core/MixSend.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "erpdb/core/ParadoxTable.h"
#include "mixdesign/table/core/MixCodeConvert.h"
#include "mixdesign/table/core/MixSendController.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>

namespace mixdesign_mix_send_test {

using namespace mixdesign;

namespace {

QString freshFolder(const QString& name)
{
    const QString dir = qctest::tempDir() + "/mixsend/" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    ASSERT_TRUE(f.commit());
}

// The built-in send format: every slot sent under its own name, the key columns under their captions.
SendFormat plainFormat()
{
    SendFormat f;
    const QStringList keys{"SERKE_CD", "BEAHAPBI", "BKANGDO", "WC", "SA", "TOTAL"};
    const QStringList keySymbols{"배합No", "배합비", "배합강도", "W/C", "S/a", "Total"};
    const QStringList keyWidths{"6", "10", "8", "5", "5", "5"};
    for (int i = 0; i < keys.size(); ++i) {
        f.symbol[keys[i]] = keySymbols[i];
        f.width[keys[i]] = keyWidths[i];
    }
    for (const QString& s : sendSlotColumns()) {
        f.symbol[s] = s;
        f.width[s] = "5";
    }
    return f;
}

SendRow mixRow(int code, const QString& mixCode, const QHash<QString, QString>& cells = {}, bool checked = true)
{
    SendRow r;
    r.checked = checked;
    r.cells = {{"SERKE_CD", QString::number(code)},
               {"BEAHAPBI", mixCode},
               {"BKANGDO", "27"},
               {"WC", "51.6"},
               {"SA", "47.5"},
               {"W1", "165"},
               {"C1", "320"},
               {"S1", "800"},
               {"G1", "950"},
               {"AD1", "3.2"},
               {"TOTAL", "2238.2"},
               {"SERKE_NO", "2024-001 - 1"}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        r.cells[it.key()] = it.value();
    return r;
}

SendSettings settingsFor(const QString& type, const QString& folder = {})
{
    SendSettings s;
    s.transferType = type;
    s.folder = folder;
    s.bpNo = "A";
    s.bpKind = "0";
    s.companyCode = "001(본사)";
    s.department = "000000001";
    s.site = "00001";
    s.product = "3";
    return s;
}

// Rows of a table read back as maps, in the table's order.
QList<QHash<QString, QString>> paradoxRecords(const QString& path)
{
    const erpdb::SourceRead read = erpdb::readParadoxTable(path);
    EXPECT_TRUE(read.ok()) << read.message.toStdString();
    QList<QHash<QString, QString>> out;
    for (int r = 0; r < read.table.rows.size(); ++r) {
        QHash<QString, QString> rec;
        for (int c = 0; c < read.table.columns.size(); ++c)
            rec[read.table.columns[c].toUpper()] = read.table.value(r, c);
        out << rec;
    }
    return out;
}

} // namespace

// The notation of a mix code by the two conversion boxes; the mortar form only where a writer asks for it.
TEST(MixCodeConvertTest, WritesTheCodeInTheControllersNotation)
{
    struct Case
    {
        const char* code;
        int strength, slump;
        bool mortar;
        const char* expected;
    };
    const Case cases[] = {
        {"25-24-150", 1, 1, false, "25-240-15"},
        {"25-24-150", 2, 2, false, "25-24.0-15"},
        {"25-24-150", 3, 3, false, "25-024-150"},
        {"25-24-150", 0, 0, false, "25-24-150"},
        {"25-휨4.5-25", 1, 3, false, "25-045-025"}, // the flexural mark is no number
        {"25-24-85", 0, 1, false, "25-24-09"},      // 8.5 rounds half up
        {"1:3", 0, 0, true, "01-00-003"},
        {"1:3", 1, 1, true, "01-000-03"},
        {"1:3", 2, 2, true, "01-00.0-3"},
        {"1:3", 3, 3, true, "01-000-003"},
        {"1:3", 1, 1, false, "1:3"}, // only setmixer writes the mortar form
        {"ABC", 1, 1, true, "ABC"},
        {"25-24", 1, 1, false, "25-24"}, // no slump: sent as it stands
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixCode_Convert(QString::fromUtf8(c.code), c.strength, c.slump, c.mortar),
                  QString::fromUtf8(c.expected))
            << c.code << " " << c.strength << "/" << c.slump;
}

// The text file: header of the columns that are sent, fields by width in code-page-949 bytes (a cut double-byte
// character becomes a blank), the first QC slot of a symbol, converted codes, CR LF; unchecked rows left out.
TEST(MixSendTextTest, WritesTheStandardTextFileByteForByte)
{
    const QString dir = freshFolder("text");
    SendFormat f;
    for (const QString& c : sendColumns())
        f.width[c] = "5";
    f.symbol["SERKE_CD"] = "No";
    f.width["SERKE_CD"] = "4";
    f.symbol["BEAHAPBI"] = "배합비";
    f.width["BEAHAPBI"] = "9";
    f.symbol["W1"] = "W1";
    f.width["W1"] = "4";
    f.symbol["C1"] = "C1";
    f.symbol["C2"] = "C1"; // the second QC cement of the same symbol is not sent
    f.symbol["G1"] = "G2"; // the column G2 is headed and filled from QC G1
    SendSettings s = settingsFor("Tarvo표준", dir);
    s.strengthIndex = 1;
    s.slumpIndex = 1;
    const QList<SendRow> rows{
        mixRow(7, "25-24-150", {{"C2", "99"}}), mixRow(8, "25-27-150", {}, false),
        mixRow(123456, "가나다라마", {{"W1", "1650"}, {"C1", "3"}}),
        mixRow(9, "몰탈1:3", {{"W1", ""}, {"W2", "170"}}), // W2 has no symbol: not in the file
    };
    const SendResult r = Send_TextParadox(s, f, rows);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("전송이 완료되었습니다."));
    const QString expected = QStringLiteral("  No배합비     W1   C1   G2\r\n"
                                            "   725-240-15 165  320  950\r\n"
                                            "3456가나다라 1650    3  950\r\n"
                                            "   9몰탈1:3        320  950\r\n");
    EXPECT_EQ(fileBytes(dir + "/전송배합표.txt"), qcdb::toCp949(expected));
}

// The Paradox table through pxlib: every key field whatever its symbol, the controller slots through the rotated
// coarse-aggregate symbols, a slot without a source empty; a second send replaces the whole table.
TEST(MixSendTextTest, WritesTheStandardParadoxTableWithRotatedSymbols)
{
    const QString dir = freshFolder("paradox");
    SendFormat f = plainFormat();
    f.symbol["G1"] = "G2";
    f.symbol["G2"] = "G3";
    f.symbol["G3"] = "G1";
    f.symbol["G4"] = "";
    f.symbol["SA"] = ""; // out of the text file, still in the table
    const SendSettings s = settingsFor("Tarvo표준", dir);
    const QList<SendRow> first{mixRow(1, "25-21-150"), mixRow(2, "25-24-150")};
    ASSERT_TRUE(Send_TextParadox(s, f, first).ok);
    const QList<SendRow> rows{mixRow(7, "25-24-150", {{"G1", "900"}, {"G2", "100"}, {"G3", "50"}, {"G4", "7"}}),
                              mixRow(8, "25-27-150", {}, false)};
    const SendResult r = Send_TextParadox(s, f, rows);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    const auto recs = paradoxRecords(dir + "/전송배합표.db");
    ASSERT_EQ(recs.size(), 1);
    const auto& rec = recs[0];
    EXPECT_EQ(rec["BEAHAPNO"], "7");
    EXPECT_EQ(rec["BEAHAPBI"], "25-24-150");
    EXPECT_EQ(rec["BEAHAPKANGDO"], "27");
    EXPECT_EQ(rec["SA"], "47.5");
    EXPECT_EQ(rec["G1"], "50");
    EXPECT_EQ(rec["G2"], "900");
    EXPECT_EQ(rec["G3"], "100");
    EXPECT_EQ(rec["G4"], "");
    EXPECT_EQ(rec["C1"], "320");
    EXPECT_EQ(rec["PRNCHECK"], "");
    EXPECT_EQ(rec["SERKE_NO"], "2024-001 - 1");
    const QByteArray text = fileBytes(dir + "/전송배합표.txt");
    EXPECT_FALSE(text.contains("S/a"));
    EXPECT_EQ(text.count("\r\n"), 2);
}

// A refused or failed send keeps the previous table and text file: a non-number named by design code and column, a
// text file that cannot be replaced, a folder that does not exist.
TEST(MixSendTextTest, AFailureKeepsThePreviousFiles)
{
    const QString dir = freshFolder("keep");
    const SendFormat f = plainFormat();
    const SendSettings s = settingsFor("Tarvo표준", dir);
    ASSERT_TRUE(Send_TextParadox(s, f, {mixRow(1, "25-21-150")}).ok);
    const QByteArray table = fileBytes(dir + "/전송배합표.db");
    const QByteArray text = fileBytes(dir + "/전송배합표.txt");

    SendResult r = Send_TextParadox(s, f, {mixRow(2, "25-24-150"), mixRow(3, "25-24-150", {{"C1", "3a0"}})});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("설계코드 3 의 C1 값 '3a0'")) << r.message.toStdString();
    EXPECT_EQ(r.caption, QStringLiteral("오류"));
    r = Send_TextParadox(s, f, {mixRow(2, "25-24-150"), mixRow(0, "25-24-150", {{"SERKE_CD", ""}})});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fileBytes(dir + "/전송배합표.db"), table);
    EXPECT_EQ(fileBytes(dir + "/전송배합표.txt"), text);

    // The text file's name taken by a folder: the new table is dropped with it.
    const QString blocked = freshFolder("keep-blocked");
    ASSERT_TRUE(Send_TextParadox(settingsFor("Tarvo표준", blocked), f, {mixRow(1, "25-21-150")}).ok);
    const QByteArray blockedTable = fileBytes(blocked + "/전송배합표.db");
    QFile::remove(blocked + "/전송배합표.txt");
    QDir().mkpath(blocked + "/전송배합표.txt");
    r = Send_TextParadox(settingsFor("Tarvo표준", blocked), f, {mixRow(5, "25-24-150")});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fileBytes(blocked + "/전송배합표.db"), blockedTable);
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no work file left behind";

    // A folder where nothing can be written.
    r = Send_TextParadox(settingsFor("Tarvo표준", "/proc"), f, {mixRow(5, "25-24-150")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("저장할 수 없습니다")) << r.message.toStdString();

    r = Send_TextParadox(settingsFor("Tarvo표준", dir + "/없는폴더"), f, {mixRow(5, "25-24-150")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("폴더")) << r.message.toStdString();
}

namespace {

// A row of the mix table whose design has no quantities (its strength missing from the basic data): every slot empty.
SendRow emptyMixRow(int code, const QString& mixCode, const QHash<QString, QString>& cells = {})
{
    QHash<QString, QString> blank{{"W1", ""},  {"C1", ""},    {"S1", ""}, {"G1", ""},
                                  {"AD1", ""}, {"TOTAL", ""}, {"WC", ""}, {"SA", ""}};
    for (auto it = cells.begin(); it != cells.end(); ++it)
        blank[it.key()] = it.value();
    return mixRow(code, mixCode, blank);
}

QString tableText(const QString& sqliteFile, const QString& table)
{
    QString error;
    auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + sqliteFile, &error);
    if (!db)
        return error;
    const qcdb::RowSet rs = db->select("SELECT * FROM " + table);
    QStringList lines;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columns.size(); ++c)
            cells << rs.text(r, c);
        lines << cells.join("|");
    }
    lines.sort();
    return lines.join("\n");
}

// One target of the transfer as the tests see it: made empty, its state as bytes or text, the design codes it holds.
struct SendTargetCase
{
    QString name;
    std::function<void(const QString& dir, SendSettings& s, SendTargets& t)> make;
    std::function<QByteArray(const QString& dir)> state;
    std::function<QStringList(const QString& dir)> codes;
};

QList<SendTargetCase> fileAndControllerTargets()
{
    const auto paradoxCodes = [](const QString& path, const QString& field) {
        QStringList out;
        for (const auto& rec : paradoxRecords(path))
            out << QString::number(rec.value(field).toInt());
        return out;
    };
    const auto sqlCodes = [](const QString& file, const QString& sql) {
        QString error;
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        QStringList out;
        const qcdb::RowSet rs = db->select(sql);
        for (int r = 0; r < rs.size(); ++r)
            out << QString::number(rs.text(r, 0).toInt());
        return out;
    };
    const QStringList bpMaterials{"RG1", "RS1", "RC1", "RW1", "RAD1", "RAD12"};
    return {
        {"standard Paradox table and text file", [](const QString&, SendSettings&, SendTargets&) {},
         [](const QString& dir) { return fileBytes(dir + "/전송배합표.db") + fileBytes(dir + "/전송배합표.txt"); },
         [=](const QString& dir) { return paradoxCodes(dir + "/전송배합표.db", "BEAHAPNO"); }},
        {"bpupdown in a Paradox folder",
         [=](const QString& dir, SendSettings& s, SendTargets& t) {
             s.transferType = "누벨";
             QList<qctest::ParadoxField> fields{{"Plant_Code", qctest::ParadoxType::Alpha, 3},
                                                {"BpNo", qctest::ParadoxType::Alpha, 1},
                                                {"Gubun", qctest::ParadoxType::Alpha, 1},
                                                {"BhCode", qctest::ParadoxType::Alpha, 6},
                                                {"BhType", qctest::ParadoxType::Alpha, 20}};
             for (const QString& m : bpMaterials)
                 fields << qctest::ParadoxField{m, qctest::ParadoxType::Number};
             ASSERT_TRUE(qctest::writeParadoxTable(dir + "/BPUPDOWN.DB", fields, {}));
             t.aliasFile = dir + "/DBALIAS.ini";
             writeFile(t.aliasFile,
                       QStringLiteral("[BPDATA]\nConnection=Provider=Paradox;Data Source=%1/\n").arg(dir).toUtf8());
         },
         [](const QString& dir) { return fileBytes(dir + "/BPUPDOWN.DB"); },
         [=](const QString& dir) { return paradoxCodes(dir + "/BPUPDOWN.DB", "BHCODE"); }},
        {"bpupdown in a database",
         [=](const QString& dir, SendSettings& s, SendTargets& t) {
             s.transferType = "누벨";
             QString error;
             auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/bp.sqlite", &error);
             ASSERT_TRUE(db) << error.toStdString();
             db->createTable("CREATE TABLE bpupdown (Plant_Code VARCHAR(3), BpNo VARCHAR(1), Gubun VARCHAR(1), "
                             "BhCode VARCHAR(6), BhType VARCHAR(20), " +
                             bpMaterials.join(" REAL, ") + " REAL)");
             t.aliasFile = dir + "/DBALIAS.ini";
             writeFile(t.aliasFile,
                       ("[BPDATA]\nConnection=Provider=SQLite;Data Source=" + dir + "/bp.sqlite\n").toUtf8());
         },
         [](const QString& dir) { return tableText(dir + "/bp.sqlite", "bpupdown").toUtf8(); },
         [=](const QString& dir) {
             return sqlCodes(dir + "/bp.sqlite", "SELECT BhCode FROM bpupdown ORDER BY BhCode");
         }},
        {"formula in the controller's SQLite file",
         [](const QString& dir, SendSettings& s, SendTargets& t) {
             s.transferType = "무한4000";
             s.dbFileName = "bpprod_sqlite.db";
             t.now = QDateTime(QDate(2026, 1, 5), QTime(8, 0));
             QString error;
             auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/bpprod_sqlite.db", &error);
             ASSERT_TRUE(db) << error.toStdString();
             // C1 above 900 is refused by the table itself: a failure while the rows are being written.
             db->createTable("CREATE TABLE formula (code TEXT, name TEXT, MOLTAL TEXT, SIZE TEXT, STRENGTH TEXT, "
                             "SLUMP TEXT, F_DATE TEXT, F_TIME TEXT, QM TEXT, G1 REAL, S1 REAL, W1 REAL, "
                             "C1 REAL CHECK (C1 <= 900), C6 REAL, Total REAL, WCRATIO REAL, SARATIO REAL)");
         },
         [](const QString& dir) { return tableText(dir + "/bpprod_sqlite.db", "formula").toUtf8(); },
         [=](const QString& dir) {
             return sqlCodes(dir + "/bpprod_sqlite.db", "SELECT code FROM formula ORDER BY code");
         }},
    };
}

} // namespace

// Every kind of target: a selection that mixes good rows with mixes without quantities writes nothing and names each
// refused row (whichever writer and whatever the send format sends); the good rows alone write exactly those rows.
TEST(MixSendQuantitiesTest, AMixWithoutQuantitiesStopsTheSendBeforeAnythingIsWritten)
{
    const SendFormat f = plainFormat();
    const QList<SendTargetCase> targets = fileAndControllerTargets();
    for (int i = 0; i < targets.size(); ++i) {
        const SendTargetCase& target = targets[i];
        SCOPED_TRACE(target.name.toStdString());
        const QString dir = freshFolder(QStringLiteral("quantities-%1").arg(i));
        SendSettings s = settingsFor("Tarvo표준", dir);
        SendTargets t;
        t.aliasFile = dir + "/DBALIAS.ini";
        target.make(dir, s, t);
        ASSERT_TRUE(sendMixes(s, f, {mixRow(12, "25-24-150")}, t).ok);
        const QByteArray before = target.state(dir);
        ASSERT_EQ(target.codes(dir), QStringList{"12"});

        QList<SendRow> selection{mixRow(13, "25-27-150"), emptyMixRow(3, "25-35-150"),
                                 mixRow(14, "25-30-150", {{"W1", ""}}), mixRow(15, "25-21-150", {}, false),
                                 emptyMixRow(16, "25-40-150", {{"TOTAL", "0"}})};
        selection[4].checked = false; // an empty row that is not sent is no reason to refuse
        const SendResult r = sendMixes(s, f, selection, t);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.caption, QStringLiteral("오류"));
        EXPECT_EQ(r.message, QStringLiteral("배합량이 없는 배합은 전송할 수 없습니다. 아무것도 전송하지 않았습니다.\n"
                                            "설계코드 3 (25-35-150): 시멘트 없음, 물 없음, 합계 0\n"
                                            "설계코드 14 (25-30-150): 물 없음"));
        EXPECT_EQ(target.state(dir), before);

        const SendResult good = sendMixes(s, f, {mixRow(13, "25-27-150"), mixRow(14, "25-30-150")}, t);
        ASSERT_TRUE(good.ok) << good.message.toStdString();
        EXPECT_EQ(good.message, QStringLiteral("전송이 완료되었습니다."));
        const QStringList expected =
            target.name.startsWith("standard") ? QStringList{"13", "14"} : QStringList{"12", "13", "14"};
        EXPECT_EQ(target.codes(dir), expected);
    }
}

// A target that fails on the second row keeps what it held and the send is not reported as done.
TEST(MixSendQuantitiesTest, AFailureWhileWritingKeepsTheTargetAndIsNoSuccess)
{
    const SendFormat f = plainFormat();
    const SendTargetCase target = fileAndControllerTargets().last(); // formula: C1 at most 900
    const QString dir = freshFolder("quantities-midway");
    SendSettings s = settingsFor("Tarvo표준", dir);
    SendTargets t;
    target.make(dir, s, t);
    ASSERT_TRUE(sendMixes(s, f, {mixRow(12, "25-24-150")}, t).ok);
    const QByteArray before = target.state(dir);
    const SendResult r = sendMixes(s, f, {mixRow(13, "25-27-150"), mixRow(14, "25-30-150", {{"C1", "950"}})}, t);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message, QStringLiteral("전송이 완료되었습니다."));
    EXPECT_EQ(target.state(dir), before);
    EXPECT_EQ(target.codes(dir), QStringList{"12"});
}

// The dispatch by transfer type and the refusals before any writer runs.
TEST(MixSendDispatchTest, ChoosesTheWriterByTypeAndRefusesWhatItCannotSend)
{
    const QString dir = freshFolder("dispatch");
    const SendFormat f = plainFormat();
    SendTargets none;
    none.aliasFile = dir + "/DBALIAS.ini";
    struct Case
    {
        QString type;
        bool anyChecked;
        QString message;
    };
    const Case cases[] = {
        {"Tarvo표준", false, "선택 체크된 자료가 없습니다. 체크후 전송하세요!"},
        {"기타", true, "배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!"},
        {"새한디지탈", true, "배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!"},
        {"누벨", true, "BDE에서 BPDATA 가 설정이 안되어있습니다."},
    };
    for (const Case& c : cases) {
        const SendResult r = sendMixes(settingsFor(c.type, dir), f, {mixRow(1, "25-24-150", {}, c.anyChecked)}, none);
        EXPECT_FALSE(r.ok) << c.type.toStdString();
        EXPECT_EQ(r.message, c.message) << c.type.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir + "/전송배합표.db"));

    // Link "SQL" without the ERP table: the files alone.
    SendSettings s = settingsFor("Tarvo표준_토벤", dir);
    s.link = "SQL";
    bool erpAsked = false;
    SendTargets noTable = none;
    noTable.erp = [](const QString&, const QString&) { return static_cast<qcdb::QcDatabase*>(nullptr); };
    noTable.erpHasTable = [&](const QString&) { return erpAsked = true, false; };
    const SendResult r = sendMixes(s, f, {mixRow(1, "25-24-150")}, noTable);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(QFile::exists(dir + "/전송배합표.db"));
    EXPECT_TRUE(QFile::exists(dir + "/전송배합표.txt"));

    // Preconditions of the controller writers, in their order.
    SendSettings bp = settingsFor("누벨", dir);
    bp.companyCode.clear();
    EXPECT_EQ(Send_Bpupdown(bp, f, {mixRow(1, "25-24-150")}, none).message, QStringLiteral("회사코드를 선택하세요!"));
    bp = settingsFor("누벨", dir);
    bp.bpKind.clear();
    EXPECT_EQ(Send_Bpupdown(bp, f, {mixRow(1, "25-24-150")}, none).message, QStringLiteral("구분을 선택하세요!"));
    SendSettings sm = settingsFor("새한디지탈_모벤", dir);
    sm.bpNo.clear();
    EXPECT_EQ(Send_Setmixer(sm, f, {mixRow(1, "25-24-150")}, none).message, QStringLiteral("BpNo를 선택하세요!"));
    SendSettings fo = settingsFor("무한4000", dir);
    fo.dbFileName = "bpprod.mdb";
    const SendResult access = Send_Formula(fo, f, {mixRow(1, "25-24-150")}, none);
    EXPECT_FALSE(access.ok);
    EXPECT_TRUE(access.message.contains("Access")) << access.message.toStdString();
    // A file name of the settings that leads out of the transfer folder reaches no file there, though one waits.
    QDir(dir).mkpath("../sub");
    for (const char* name : {"../QC.sqlite", "..\\QC.sqlite", "sub/../../QC.sqlite", "C:QC.sqlite"}) {
        fo.dbFileName = name;
        const SendResult refused = Send_Formula(fo, f, {mixRow(1, "25-24-150")}, none);
        EXPECT_FALSE(refused.ok) << name;
        EXPECT_TRUE(refused.message.contains("파일 이름이 올바르지 않습니다")) << refused.message.toStdString();
        QString error;
        EXPECT_EQ(Muhan_File(dir, QString::fromUtf8(name), &error), QString()) << name;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(Muhan_File("C:\\bp\\", "BPPROD.sqlite"), "C:/bp/BPPROD.sqlite");
}

// `bpupdown` in both places a 누벨 alias may name: a Paradox folder and a database. One plant, BP and kind is
// written; a code sent twice stays one record; the later slot of a symbol wins; AD3 goes to RAD3.
class BpupdownTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(BpupdownTest, UpdatesOrAppendsThePlantsRecordsBySymbol)
{
    const bool paradox = GetParam();
    const QString dir = freshFolder(paradox ? "bpupdown-px" : "bpupdown-sql");
    const QStringList materials{"RG1", "RG2", "RS1", "RC1", "RW1", "RAD1", "RAD3", "RAD12"};
    const QString aliases = dir + "/DBALIAS.ini";
    std::unique_ptr<qcdb::QcDatabase> db;
    if (paradox) {
        QList<qctest::ParadoxField> fields{{"Plant_Code", qctest::ParadoxType::Alpha, 3},
                                           {"BpNo", qctest::ParadoxType::Alpha, 1},
                                           {"Gubun", qctest::ParadoxType::Alpha, 1},
                                           {"BhCode", qctest::ParadoxType::Alpha, 6},
                                           {"BhType", qctest::ParadoxType::Alpha, 20}};
        for (const QString& m : materials)
            fields << qctest::ParadoxField{m, qctest::ParadoxType::Number};
        QList<QVariantList> rows;
        QVariantList mine{"001", "A", "0", "000012", "old"}, other{"002", "A", "0", "000012", "other"};
        for (int i = 0; i < materials.size(); ++i) {
            mine << 999.0;
            other << 555.0;
        }
        rows << mine << other;
        QString error;
        ASSERT_TRUE(qctest::writeParadoxTable(dir + "/BPUPDOWN.DB", fields, rows, &error)) << error.toStdString();
        writeFile(aliases, QStringLiteral("[BPDATA]\nConnection=Provider=Paradox;Data Source=%1/\n").arg(dir).toUtf8());
    } else {
        QString error;
        const QString file = dir + "/bp.sqlite";
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->createTable("CREATE TABLE bpupdown (Plant_Code VARCHAR(3), BpNo VARCHAR(1), Gubun VARCHAR(1), "
                        "BhCode VARCHAR(6), BhType VARCHAR(20), RG1 REAL, RG2 REAL, RS1 REAL, RC1 REAL, RW1 REAL, "
                        "RAD1 REAL, RAD3 REAL, RAD12 REAL)");
        db->exec("INSERT INTO bpupdown VALUES ('001','A','0','000012','old',999,999,999,999,999,999,999,999)");
        db->exec("INSERT INTO bpupdown VALUES ('002','A','0','000012','other',555,555,555,555,555,555,555,555)");
        writeFile(aliases, ("[BPDATA]\nConnection=Provider=SQLite;Data Source=" + file + "\n").toUtf8());
    }

    SendFormat f = plainFormat();
    f.symbol["G2"] = "G1"; // both coarse slots name G1: the later one wins here
    SendSettings s = settingsFor("누벨", dir);
    s.strengthIndex = 1;
    s.slumpIndex = 1;
    SendTargets t;
    t.aliasFile = aliases;
    const QList<SendRow> rows{mixRow(12, "25-24-150", {{"G2", "700"}, {"AD3", "1.5"}}),
                              mixRow(13, "25-27-150", {}, false)};
    ASSERT_TRUE(sendMixes(s, f, rows, t).ok);
    const SendResult again = sendMixes(s, f, rows, t);
    ASSERT_TRUE(again.ok) << again.message.toStdString();

    QList<QHash<QString, QString>> recs;
    if (paradox) {
        recs = paradoxRecords(dir + "/BPUPDOWN.DB");
    } else {
        const qcdb::RowSet rs = db->select("SELECT * FROM bpupdown ORDER BY Plant_Code");
        for (int r = 0; r < rs.size(); ++r) {
            QHash<QString, QString> rec;
            for (const QString& c : rs.columns)
                rec[c.toUpper()] = rs.text(r, c);
            recs << rec;
        }
    }
    ASSERT_EQ(recs.size(), 2);
    const auto& mine = recs[0]["PLANT_CODE"] == "001" ? recs[0] : recs[1];
    const auto& other = recs[0]["PLANT_CODE"] == "001" ? recs[1] : recs[0];
    EXPECT_EQ(mine["BHCODE"], "000012");
    EXPECT_EQ(mine["BHTYPE"], "25-240-15");
    EXPECT_EQ(mine["RG1"].toDouble(), 700); // QC G2 wrote after QC G1
    EXPECT_EQ(mine["RG2"].toDouble(), 0);   // reset, no slot names it
    EXPECT_EQ(mine["RC1"].toDouble(), 320);
    EXPECT_EQ(mine["RAD3"].toDouble(), 1.5);
    EXPECT_EQ(mine["RAD12"].toDouble(), 0);
    EXPECT_EQ(other["BHTYPE"], "other");
    EXPECT_EQ(other["RG1"].toDouble(), 555);
}

// The company list of 누벨's alias: from the Paradox folder's Plant_Code.db and from a database's table alike.
TEST_P(BpupdownTest, ListsThePlantCodesOfTheAlias)
{
    const bool paradox = GetParam();
    const QString dir = freshFolder(paradox ? "plant-px" : "plant-sql");
    const QString aliases = dir + "/DBALIAS.ini";
    if (paradox) {
        ASSERT_TRUE(qctest::writeParadoxTable(
            dir + "/PLANT_CODE.DB",
            {{"Plant_no", qctest::ParadoxType::Alpha, 3}, {"Plant_Name", qctest::ParadoxType::Alpha, 20}},
            {{"001", QStringLiteral("본사 ")}, {"002", QStringLiteral("제2공장")}}));
        writeFile(aliases, QStringLiteral("[BPDATA]\nConnection=Provider=Paradox;Data Source=%1/\n").arg(dir).toUtf8());
    } else {
        QString error;
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/bp.sqlite", &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->createTable("CREATE TABLE Plant_Code (Plant_no VARCHAR(3), Plant_Name VARCHAR(20))");
        db->exec("INSERT INTO Plant_Code VALUES ('001', '본사'), ('002', '제2공장')");
        writeFile(aliases, ("[BPDATA]\nConnection=Provider=SQLite;Data Source=" + dir + "/bp.sqlite\n").toUtf8());
    }
    QString error;
    EXPECT_EQ(plantCodeItems(aliases, "BPDATA", &error),
              (QStringList{QStringLiteral("001(본사)"), QStringLiteral("002(제2공장)")}))
        << error.toStdString();
    EXPECT_TRUE(plantCodeItems(aliases, "NOALIAS", &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("BDE에서 NOALIAS 가 설정이 안되어있습니다."));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BpupdownTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Paradox" : "Sql"; });

// `formula` in the controller's SQLite file: four-digit code, names and parts of the code, date and time, materials
// by symbol with 0 for the rest, Total over G1…C6 after the symbols, the progress over every row.
TEST(MixSendFormulaTest, WritesTheControllersSqliteFile)
{
    const QString dir = freshFolder("formula");
    QString error;
    {
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/bpprod_sqlite.db", &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->createTable(
            "CREATE TABLE formula (code TEXT, name TEXT, MOLTAL TEXT, SIZE TEXT, STRENGTH TEXT, SLUMP TEXT, "
            "F_DATE TEXT, F_TIME TEXT, QM TEXT, change TEXT, G1 REAL, G2 REAL, G3 REAL, S1 REAL, S2 REAL, "
            "W1 REAL, C1 REAL, C6 REAL, AD3 REAL, Total REAL, WCRATIO REAL, SARATIO REAL)");
        db->exec("INSERT INTO formula (code, name, G1, G2, G3, S1, S2, W1, C1, C6, AD3) "
                 "VALUES ('0012', 'old', 9, 9, 9, 9, 9, 9, 9, 9, 9)");
    }
    SendFormat f = plainFormat();
    f.symbol["C1"] = "C6";   // QC cement into the controller's sixth cement
    f.symbol["AD1"] = "AD3"; // admixture outside G1…C6: written, not counted
    f.symbol["AD3"] = "";
    f.symbol["G1"] = "G2";
    f.symbol["G2"] = "G2"; // QC G1 is 0: the next coarse slot of that symbol writes
    SendSettings s = settingsFor("무한4000", dir);
    s.dbFileName = "bpprod_sqlite.db";
    SendTargets t;
    t.now = QDateTime(QDate(2024, 5, 1), QTime(7, 30, 5));
    QList<QPair<int, int>> progress;
    t.progress = [&](int r, int n) { progress << qMakePair(r, n); };
    const QList<SendRow> rows{mixRow(12, "25-24-150", {{"G1", "0"}, {"G2", "640"}, {"S1", "810"}}),
                              mixRow(14, "25-27-150", {}, false), mixRow(15, "1:3", {{"WC", ""}})};
    ASSERT_TRUE(sendMixes(s, f, rows, t).ok);
    const SendResult again = sendMixes(s, f, rows, t);
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    EXPECT_EQ(progress.mid(0, 3), (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir + "/bpprod_sqlite.db", &error);
    const qcdb::RowSet rs = db->select("SELECT * FROM formula ORDER BY code");
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(0, "code"), "0012");
    EXPECT_EQ(rs.text(0, "name"), "25-24-150");
    EXPECT_EQ(rs.text(0, "SIZE") + "|" + rs.text(0, "STRENGTH") + "|" + rs.text(0, "SLUMP"), "25|24|150");
    EXPECT_EQ(rs.text(0, "MOLTAL"), "");
    EXPECT_EQ(rs.text(0, "F_DATE") + " " + rs.text(0, "F_TIME"), "2024-05-01 07:30:05");
    EXPECT_EQ(rs.text(0, "QM") + rs.text(0, "change"), "YY");
    EXPECT_EQ(rs.value(0, "G1").toDouble(), 0);
    EXPECT_EQ(rs.value(0, "G2").toDouble(), 640);
    EXPECT_EQ(rs.value(0, "C1").toDouble(), 0);
    EXPECT_EQ(rs.value(0, "C6").toDouble(), 320);
    EXPECT_EQ(rs.value(0, "AD3").toDouble(), 3.2);
    EXPECT_EQ(rs.value(0, "Total").toDouble(), 640 + 810 + 165 + 320) << "S2 is 0; AD3 lies outside G1…C6";
    EXPECT_EQ(rs.value(0, "WCRATIO").toDouble(), 51.6);
    EXPECT_EQ(rs.text(1, "code"), "0015");
    EXPECT_EQ(rs.text(1, "MOLTAL"), QStringLiteral("몰탈"));
    EXPECT_EQ(rs.text(1, "SIZE"), "");
    EXPECT_EQ(rs.value(1, "WCRATIO").toDouble(), 0);
}

// The ERP's 전송배합표 on every backend: this department's rows of site "00001" replaced, everything else kept; the
// symbols override the same-named copy; a design code twice in one send is one record.
class MixSendErpTest : public qctest::DbTest
{
};

TEST_P(MixSendErpTest, ReplacesTheDepartmentsRowsAndMapsSymbols)
{
    const QString insert = "INSERT INTO 전송배합표 (부문코드, SUBSITE_CD, 제품구분코드, SERKE_CD, BEAHAPBI, C1) "
                           "VALUES (?, ?, 3, ?, ?, ?)";
    db->exec(insert, {"000000001", "00001", 99, "gone", 1});
    db->exec(insert, {"000000002", "00001", 7, "other dept", 2});
    db->exec(insert, {"000000001", "00002", 7, "other site", 3});

    SendFormat f = plainFormat();
    f.symbol["S1"] = "S2";
    f.symbol["S2"] = "S1";
    f.symbol["G1"] = "G2";
    f.symbol["G2"] = "G1";
    f.symbol["AD3"] = "AD4";
    f.symbol["AD4"] = "";
    const SendSettings s = settingsFor("Tarvo표준", freshFolder("erp"));
    const QList<SendRow> rows{
        mixRow(7, "25-24-150", {{"BEAHAPBI", "first"}}),
        mixRow(7, "25-24-150", {{"S1", "810"}, {"S2", "20"}, {"G1", "900"}, {"G2", "60"}, {"AD3", "1.1"}}),
        mixRow(8, "25-27-150", {}, false)};
    const SendResult r = Send_ErpTable(s, f, rows, *db);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    const qcdb::RowSet rs = db->select("SELECT * FROM 전송배합표 ORDER BY 부문코드, SUBSITE_CD, SERKE_CD");
    ASSERT_EQ(rs.size(), 3);
    EXPECT_EQ(rs.text(0, "BEAHAPBI"), "25-24-150"); // the second row of code 7 updated the first
    EXPECT_EQ(rs.text(0, "부문코드").trimmed(), "000000001");
    EXPECT_EQ(rs.value(0, "제품구분코드").toInt(), 3);
    EXPECT_EQ(rs.value(0, "S1").toDouble(), 20);
    EXPECT_EQ(rs.value(0, "S2").toDouble(), 810);
    EXPECT_EQ(rs.value(0, "G1").toDouble(), 60);
    EXPECT_EQ(rs.value(0, "G2").toDouble(), 900);
    EXPECT_EQ(rs.value(0, "AD3").toDouble(), 1.1); // no symbol names AD3: the same-named slot
    EXPECT_EQ(rs.value(0, "AD4").toDouble(), 1.1);
    EXPECT_EQ(rs.value(0, "WC").toDouble(), 51.6);
    EXPECT_EQ(rs.text(0, "SERKE_NO"), "2024-001 - 1");
    EXPECT_EQ(rs.text(1, "BEAHAPBI"), "other site");
    EXPECT_EQ(rs.text(2, "BEAHAPBI"), "other dept");

    // A non-number anywhere stops the send before the old rows go.
    const SendResult bad = Send_ErpTable(s, f, {mixRow(9, "x", {{"TOTAL", "n/a"}})}, *db);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 전송배합표").toInt(), 3);
    SendSettings noBp = s;
    noBp.bpNo.clear();
    EXPECT_EQ(Send_ErpTable(noBp, f, rows, *db).message, QStringLiteral("BpNo를 선택하세요!"));

    // Through the dispatch with the link "SQL": the ERP first, then the files.
    SendSettings viaLink = s;
    viaLink.link = "SQL";
    SendTargets t;
    t.erp = [&](const QString&, const QString&) { return db.get(); };
    t.erpHasTable = [](const QString& text) { return text == QStringLiteral("전송배합표"); };
    ASSERT_TRUE(sendMixes(viaLink, f, {mixRow(21, "25-30-150")}, t).ok);
    EXPECT_EQ(
        db->scalar("SELECT COUNT(*) FROM 전송배합표 WHERE 부문코드 = ? AND SUBSITE_CD = ?", {"000000001", "00001"})
            .toInt(),
        1);
    EXPECT_EQ(paradoxRecords(s.folder + "/전송배합표.db").value(0).value("BEAHAPNO"), "21");
}

// The ERP table and the files are one send: a mix without quantities stops it before the ERP is touched, and files
// that cannot be written leave the ERP's rows as they were (never "done" for half of it).
TEST_P(MixSendErpTest, TheErpAndTheFilesTakeTheSameRowsOrNone)
{
    const SendFormat f = plainFormat();
    SendSettings s = settingsFor("Tarvo표준", freshFolder("erp-both"));
    s.link = "SQL";
    SendTargets t;
    t.erp = [&](const QString&, const QString&) { return db.get(); };
    t.erpHasTable = [](const QString& text) { return text == QStringLiteral("전송배합표"); };
    ASSERT_TRUE(sendMixes(s, f, {mixRow(12, "25-24-150")}, t).ok);
    const auto erpCodes = [&] {
        QStringList out;
        const qcdb::RowSet rs = db->select("SELECT SERKE_CD FROM 전송배합표 ORDER BY SERKE_CD");
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, 0);
        return out;
    };
    const QByteArray files = fileBytes(s.folder + "/전송배합표.db") + fileBytes(s.folder + "/전송배합표.txt");

    SendResult r = sendMixes(s, f, {mixRow(13, "25-27-150"), emptyMixRow(3, "25-35-150")}, t);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("설계코드 3 (25-35-150)"))) << r.message.toStdString();
    EXPECT_EQ(erpCodes(), QStringList{"12"});
    EXPECT_EQ(fileBytes(s.folder + "/전송배합표.db") + fileBytes(s.folder + "/전송배합표.txt"), files);

    // The files' folder gone: the ERP keeps its rows.
    SendSettings noFolder = s;
    noFolder.folder = s.folder + "/없는폴더";
    r = sendMixes(noFolder, f, {mixRow(13, "25-27-150")}, t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(erpCodes(), QStringList{"12"});

    r = sendMixes(s, f, {mixRow(13, "25-27-150"), mixRow(14, "25-30-150")}, t);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(erpCodes(), (QStringList{"13", "14"}));
    EXPECT_EQ(paradoxRecords(s.folder + "/전송배합표.db").size(), 2);
}

QC_INSTANTIATE_DB_SUITE(MixSendErpTest);

} // namespace mixdesign_mix_send_test
