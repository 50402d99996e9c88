// The site adapters that read a vendor's day file (fixed-width, ";"-ended, delimited) or a workbook the user picks:
// each imports its own file into the QC day plan, twice with the same plan where it matches rows; the folder and file
// messages; the settings file written once and read by the next adapter; the day replaced only once its file was read.
#include "../../mixdesign/core/WorkbookFixture.h"
#include "PlanAdapterFixture.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"

#include <QFileInfo>

namespace plantadaptertest {
namespace shipping_plan_adapters_text_test {
using namespace shipping;
namespace {

// A text filled with blanks to its width in bytes of code page 949.
QString pad(const QString& text, int width)
{
    return text + QString(width - int(qcdb::toCp949(text).size()), u' ');
}

// Fixed-width fields, one blank between them.
QString fields(const QList<QPair<QString, int>>& list)
{
    QStringList parts;
    for (const auto& [text, width] : list)
        parts << pad(text, width);
    return parts.join(u' ');
}

TEST(PlanAdapterRulesTest, DesignCodesAndFieldsAreCleanedAsTheVendorsWriteThem)
{
    const struct
    {
        const char* in;
        unsigned steps;
        const char* out;
    } cases[] = {
        {"12.0", DesignCode, "12"},
        {"", DesignCode, "0"},
        {"0123", DesignCode, "123"},
        {"abc", DesignCode, "0"},
        {"1,200", DesignCode, "1200"},
        {"  A-123 대광건설 ", BeforeBlank | First24, "A-123"},
        {"(주) 행복현장", AfterBlank | First24, "행복현장"},
        {"아주아주아주긴회사이름입니다요건설", BeforeBlank | First24, "아주아주아주긴회사이름입"},
        {" 0000000000012 ", Last4, "0012"},
        {"  가나건설 본사", BeforeBlank | Fit, "가나건설"},
        {" 고객 ", Trim, "고객"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planClean(QString::fromUtf8(c.in), c.steps), QString::fromUtf8(c.out)) << c.in;
}

TEST(PlanAdapterRulesTest, EveryOptionValueOfTheDispatchHasItsAdapter)
{
    for (const char* value :
         {"토벤시멘트", "KIT", "세론", "피엘시멘트", "라벤산업", "지벨레미콘", "코렌레미콘(데본)", "기맥"}) {
        const PlanAdapter* a = planAdapter(QString::fromUtf8(value));
        ASSERT_TRUE(a) << value;
        EXPECT_EQ(a->optionValue, QString::fromUtf8(value));
    }
    EXPECT_FALSE(planAdapter("kit"));
    EXPECT_FALSE(planAdapter("세론 "));
}

TEST(PlanAdapterRulesTest, SettingsFileIsWrittenOnceAndMapsDriveLetters)
{
    const QString ini = qctest::tempDir() + "/settings-" + QUuid::createUuid().toString(QUuid::Id128) + ".ini";
    const PlanSettings first = PlanSettings::load(ini, {{"경로", "z:\\tship\\qc\\"}, {"삭제암호", ""}});
    EXPECT_TRUE(first.created());
    EXPECT_TRUE(QFileInfo::exists(ini));
    // Another adapter finds the file: it reads it as it is, and its own defaults are not written.
    const PlanSettings second =
        PlanSettings::load(ini, {{"경로", "c:\\icms\\yjdata\\"}, {"DbName", "Catalog", true}, {"DbPath", "host"}});
    EXPECT_FALSE(second.created());
    EXPECT_EQ(second.value("경로"), "z:\\tship\\qc\\");
    EXPECT_EQ(second.value("DbName"), "Catalog"); // a read default
    EXPECT_EQ(second.value("DbPath"), "");
    EXPECT_FALSE(IniFile(ini).valueExists(PlanSettings::section(), "DbName"));
    EXPECT_EQ(second.value("삭제암호"), "");

    IniFile(ini).writeString(PlanSettings::driveSection(), "z", "/srv/plant/");
    const PlanSettings mapped = PlanSettings::load(ini, {});
    EXPECT_EQ(mapped.localPath("z:\\tship\\qc\\20260310.dat"), "/srv/plant/tship/qc/20260310.dat");
    EXPECT_EQ(mapped.localPath("Z:\\a"), "/srv/plant/a");
    EXPECT_EQ(mapped.localPath("c:\\icms\\"), "c:/icms/"); // no folder for c: — it stays missing
}

// One adapter's day: the files it reads (relative to the test's folder) and the plan it gives.
struct DayCase
{
    const char* handler;
    QMap<QString, QString> files;
    QStringList plan;
};

TEST_P(PlanAdapterTest, EachFileAdapterImportsItsDayTwiceWithTheSameRows)
{
    const QString kit1 = fields({{"20260310", 8},
                                 {"001", 3},
                                 {"가나건설", 20},
                                 {"아파트", 20},
                                 {"12", 4},
                                 {"x", 9},
                                 {"8", 10},
                                 {"5", 10},
                                 {"", 5}});
    // 60 bytes: the quantities lie beyond the line's end.
    const QString kit2 = fields({{"20260310", 8}, {"002", 3}, {"다라", 20}, {"현장2", 20}, {"0012", 4}}) + " ";
    const QString jibel = pad("001", 3) + pad("A-123 대광건설", 30) + pad("(주) 행복현장", 30) + pad("12.0", 4) + " " +
                          pad("25-24-120", 9) + " " + pad("4.5", 7);
    const DayCase cases[] = {
        {"Kit_BtnClick",
         {{"202603/10.dat", kit1 + "\r\n" + kit2 + "\r\n"}},
         {"1|가나건설|아파트|12|25-24-120|8|5", "2|다라|현장2|12|25-24-120||"}},
        {"SeronCon_BtnClick",
         {{"2026-03-10.dat", "12;고객;현장;x;6.5;\r\n0457;고객2;현장2;x;3\r\n"}},
         // 0457 read as the whole number 457 is the lab's design 0457 again.
         {"1|고객|현장|12|25-24-120||6.5", "2|고객2|현장2|0457|25-30-180||3"}},
        {"RabenSanup_BtnClick",
         {{"20260310.txt", "0000000000012,가나건설,아파트,12,x,6,3\r\n\"0000000000099\",\"다,라\",현장,0,x,2,1\r\n"}},
         {"0012|가나건설|아파트|12|25-24-120|6|3", "0099|다,라|현장|0|25-18-100|2|1"}},
        {"Kimac_BtnClick",
         {{"20260310.txt", "2026031000007|다라|현장2|12|x|y|5|4\r\n2026031000008|마바|현장3|12|x|y|1|0\r\n"}},
         {"0007|다라|현장2|12|25-24-120|5|4", "0008|마바|현장3|12|25-24-120|1|0"}},
        {"Jibel_Daekwang_BtnClick",
         {{"Year2026/Month03/Sche10.txt", jibel + "\r\n"}},
         {"001|A-123|행복현장|12|25-24-120||4.5"}},
        // Without 순번 the rows are found again by customer, site and design code; a line without first column is none.
        {"Koren_BtnClick",
         {{"20260310.txt", "거래처\t현장\t코드\t예정량\t출하량\r\n가나\t현장A\t12.0\t7\t2\r\n\t무시\t12\t1\t1\r\n"
                           "다라\t현장B\t\t3\t0\r\n"}},
         {"1|가나|현장A|12|25-24-120|7|2", "2|다라|현장B|0|25-18-100|3|0"}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.handler);
        plan = dayplantest::planGrid();
        QFile::remove(iniFile);
        settings({{"경로", folder}});
        for (auto it = c.files.cbegin(); it != c.files.cend(); ++it)
            writeFile(it.key(), it.value());
        for (int pass = 0; pass < 2; ++pass) {
            const DayPlanImportOutcome out = run(c.handler);
            EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join("\n").toStdString();
            EXPECT_EQ(rows(), c.plan) << "pass " << pass;
        }
        for (auto it = c.files.cbegin(); it != c.files.cend(); ++it)
            QFile::remove(folder + it.key());
    }
}

TEST_P(PlanAdapterTest, FolderAndFileMessagesNameWhatIsMissing)
{
    const QString gone = folder + "nowhere/";
    const struct
    {
        const char* handler;
        QString folderMissing; // with 경로 a folder that does not exist
        QString fileMissing;   // with 경로 the test's folder and no file of the day
    } cases[] = {
        {"Tobenciment_BtnClick", gone + " 폴더가 존재하지 않습니다.", ""},
        {"Kit_BtnClick", "", ""},
        {"SeronCon_BtnClick", "출하자료를 " + gone + " 경로로 가져올수 없습니다.", ""},
        {"Koren_BtnClick", "출하자료를 " + gone + " 경로로 가져올수 없습니다.", ""},
        {"RabenSanup_BtnClick", gone + " 경로를 찾을수가 없습니다.", folder + "20260310.txt 파일을 찾을수가 없습니다."},
        {"Kimac_BtnClick", gone + " 경로를 찾을수가 없습니다.", folder + "20260310.txt 파일을 찾을수가 없습니다."},
        {"Jibel_Daekwang_BtnClick", gone + " 경로를 찾을수가 없습니다.",
         folder + "Year2026\\Month03\\Sche10.txt 파일을 찾을수가 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        QFile::remove(iniFile);
        settings({{"경로", gone}});
        EXPECT_EQ(run(c.handler).messages.join("\n"), c.folderMissing);
        QFile::remove(iniFile);
        settings({{"경로", folder}});
        QDir().mkpath(folder + "202603");
        EXPECT_EQ(run(c.handler).messages.join("\n"), c.fileMissing);
        EXPECT_EQ(rows(), QStringList());
    }
    // The workbook dialog cancelled: no file name before the message.
    workbook.clear();
    EXPECT_EQ(run("PielCiment_BtnClick").messages, QStringList{" 파일을 찾을수가 없습니다."});
    EXPECT_EQ(chosenExtension, "*.XLS");
}

TEST_P(PlanAdapterTest, NewSettingsFileHoldsTheDefaultsAndTheNextAdapterReadsIt)
{
    ASSERT_FALSE(QFileInfo::exists(iniFile));
    EXPECT_EQ(run("Kit_BtnClick").messages, QStringList()); // its default folder is not here: nothing happens
    IniFile ini(iniFile);
    EXPECT_EQ(ini.readString(PlanSettings::section(), "경로"), "c:\\icms\\yjdata\\");
    // 세론 finds the file and takes its folder from it instead of writing its own default.
    EXPECT_EQ(run("SeronCon_BtnClick").messages,
              QStringList{"출하자료를 c:\\icms\\yjdata\\ 경로로 가져올수 없습니다."});
    EXPECT_EQ(IniFile(iniFile).keys(PlanSettings::section()), QStringList{"경로"});
}

TEST_P(PlanAdapterTest, FixedWidthDayIsReplacedOnlyWithTheAccessCodeAndOnlyOnceRead)
{
    // The vendor's Windows folder, its drive mapped to the test's folder.
    settings({{"경로", "z:\\tship\\qc\\"}, {"삭제암호", "Code7"}}, {{"Z", folder}});
    const QString line = pad("가나건설 본사", 40) + pad("(주) 아파트현장", 40) + pad("12", 5) + pad("", 10) +
                         pad("6.5", 6) + pad("3", 6);
    writeFile("tship/qc/20260310.dat", line + "\r\n");
    const QString row = "1|가나건설|아파트현장|12|25-24-120|6.5|3";
    const QString again = "2|가나건설|아파트현장|12|25-24-120|6.5|3";

    // An empty plan reads at once.
    EXPECT_TRUE(run("Tobenciment_BtnClick").messages.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(rows(), QStringList{row});

    // No: the same deliveries are appended (no row is looked for).
    answer = 7;
    run("Tobenciment_BtnClick");
    EXPECT_EQ(asked, QStringList{"경고: 이전자료를 삭제후에 가져오시겠습니까?"});
    EXPECT_EQ(rows(), (QStringList{row, again}));

    const struct
    {
        int answer;
        std::optional<QString> password;
        QStringList messages;
        int deleted;
        QStringList plan;
    } cases[] = {
        {2, std::nullopt, {}, 0, {row, again}},                       // Cancel of the question
        {6, std::nullopt, {}, 0, {row, again}},                       // Cancel of the password prompt
        {6, QString("code7"), {"암호가 틀립니다."}, 0, {row, again}}, // compared with letter case
        {6, QString("Code7"), {}, 1, {row}},                          // the day replaced by the file
    };
    for (const auto& c : cases) {
        answer = c.answer;
        password = c.password;
        deleted = 0;
        EXPECT_EQ(run("Tobenciment_BtnClick").messages, c.messages);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(rows(), c.plan);
    }

    // A day file that cannot be read costs the plan nothing: no question, no delete.
    asked.clear();
    deleted = 0;
    QFile::remove(folder + "tship/qc/20260310.dat");
    QDir().mkpath(folder + "tship/qc/20260310.dat");
    EXPECT_TRUE(run("Tobenciment_BtnClick").messages.isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(rows(), QStringList{row});
}

TEST_P(PlanAdapterTest, AnAccessCodeThatIsNotSetUpMatchesNothing)
{
    settings({{"경로", folder}});
    writeFile("20260310.dat", pad("가", 40) + pad("나", 40) + pad("12", 5) + "\r\n");
    run("Tobenciment_BtnClick");
    answer = 6;
    password = QString();
    EXPECT_EQ(run("Tobenciment_BtnClick").messages, QStringList{"암호가 틀립니다."});
    EXPECT_EQ(deleted, 0);
}

TEST_P(PlanAdapterTest, WorkbookRowsAreTakenByTheirTitles)
{
    const QString xlsx =
        writeWorkbook(folder + "day.xlsx", {{"비고", "거래처명", "현장명", "규격", "품목명", "지시수량", "출하수량"},
                                            {"", "가나", "현장", "#12", "25-30-180", "#6", "#3"},
                                            {"x", "다라", "현장2", "99", "25-30-180", "#2.5", ""}});
    const QString xls = qctest::testDataDir() + "/plan_day.xls";
    const QStringList want = {"1|가나|현장|12|25-24-120|6|3", "2|다라|현장2|99|25-30-180|2.5|"};
    for (const QString& file : {xlsx, xls}) {
        SCOPED_TRACE(file.toStdString());
        if (file.isEmpty())
            continue;
        plan = dayplantest::planGrid();
        workbook = file;
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(run("PielCiment_BtnClick").messages.isEmpty());
            EXPECT_EQ(rows(), want);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(iniFile)); // the workbook adapter has no settings

    // A sheet of titles only imports nothing; a file that is no workbook is named.
    workbook = writeWorkbook(folder + "titles.xlsx", {{"거래처명", "현장명"}});
    plan = dayplantest::planGrid();
    EXPECT_TRUE(run("PielCiment_BtnClick").messages.isEmpty());
    EXPECT_EQ(rows(), QStringList());
    workbook = writeFile("broken.xlsx", "not a workbook");
    const QStringList messages = run("PielCiment_BtnClick").messages;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(workbook)) << messages[0].toStdString();
}

// A day file's import writes nothing to the QC database: its new customers and sites are registered by the day's save,
// in one write with the day's rows. A site the QC database refuses undoes the whole save (no row, customer or site of
// the day); the grid keeps the import and the user's edits, and once the site is corrected the save registers them
// together.
TEST_P(PlanAdapterTest, ARefusedDeliveryUndoesTheWholeSave)
{
    qcdb::registerCoreProcedures();
    registerDayPlanProcedures();
    if (GetParam() == "SQLite") {
        qc->exec("CREATE TRIGGER QM_CUST_FILD_REFUSED BEFORE INSERT ON QM_CUST_FILD WHEN NEW.FILD_NM = '거부현장' "
                 "BEGIN SELECT RAISE(ABORT, 'site refused'); END");
    } else {
        qc->exec("CREATE OR REPLACE FUNCTION qm_fild_refused() RETURNS trigger AS $$ BEGIN IF NEW.FILD_NM = '거부현장' "
                 "THEN RAISE EXCEPTION 'site refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        qc->exec("CREATE TRIGGER qm_fild_refused BEFORE INSERT ON QM_CUST_FILD FOR EACH ROW EXECUTE FUNCTION "
                 "qm_fild_refused()");
    }
    settings({{"경로", folder}});
    writeFile("2026-03-10.dat",
              "12;가나건설;아파트;x;6.5;\r\n0457;다라건설;거부현장;x;3;\r\n12;마바건설;상가;x;1;\r\n");
    // The day as the user has it: a delivery, and an unsaved edit of another.
    dayplantest::setCell(*plan, "ORD_NO", 1, "1");
    dayplantest::setCell(*plan, "CUST_NM", 1, "기존");
    dayplantest::setCell(*plan, "CHK_STR", 1, "Y");
    plan->addRow();
    dayplantest::setCell(*plan, "ORD_NO", 2, "2");
    dayplantest::setCell(*plan, "CUST_NM", 2, "고친거래처");
    plan->setChangedMark(2, true);
    const QStringList before = rows();

    const DayPlanImportOutcome out = run("SeronCon_BtnClick");
    EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join('|').toStdString();
    EXPECT_EQ(out.rowsMerged, 3);
    EXPECT_EQ(rows().mid(0, 2), before) << "the day's rows stay; the deliveries are appended";
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0) << "nothing is registered by the import";
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST_FILD").toInt(), 0);
    const QStringList imported = rows();

    const dayplantest::DaySaved refused = dayplantest::saveDay(*qc, *plan);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message.contains("site refused")) << refused.message.toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0) << "가나건설 and 다라건설 are not registered";
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST_FILD").toInt(), 0);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 0);
    EXPECT_EQ(rows(), imported);

    dayplantest::setCell(*plan, "FILD_NM", 4, "새현장");
    const dayplantest::DaySaved saved = dayplantest::saveDay(*qc, *plan);
    EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS").toInt(), 5);
    // Every customer a saved row names without its code: the three of the file and the two the user typed.
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 5);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_CUST_FILD WHERE FILD_NM IN ('아파트', '새현장', '상가')").toInt(), 3);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QM_QCC_0001_ITEMS WHERE CUST_CD IS NULL OR FILD_CD IS NULL").toInt(), 0);
}

QC_INSTANTIATE_DB_SUITE(PlanAdapterTest);

} // namespace
} // namespace shipping_plan_adapters_text_test
} // namespace plantadaptertest
