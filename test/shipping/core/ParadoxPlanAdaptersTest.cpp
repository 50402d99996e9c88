// The two adapters that read a vendor's Paradox tables, from tables written with pxlib into the QC day plan on every
// backend: 누벨's gg.db in the folder of a DBALIAS.ini alias (the day's rows by Yjdate) and 프리엔터's table of the day
// in a folder; the settings they write and read, and every way the source can be missing.
#include "DayPlanFixture.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/IniFile.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>
#include <QDir>
#include <QFile>

using qctest::ParadoxField;
using qctest::ParadoxType;

namespace dayplantest {
namespace shipping_paradox_plan_adapters_test {
using namespace shipping;
namespace {

const QString kDay = QStringLiteral("2026-03-10");

const QList<ParadoxField>& ggFields()
{
    static const QList<ParadoxField> fields{{"YJNUM", ParadoxType::Long},       {"Yjdate", ParadoxType::Date},
                                            {"Ggname", ParadoxType::Alpha, 40}, {"Hjname", ParadoxType::Alpha, 40},
                                            {"Bhcode", ParadoxType::Alpha, 8},  {"Yjm3", ParadoxType::Number},
                                            {"Sam3", ParadoxType::Number}};
    return fields;
}

// Three deliveries of the day among those of the day before and after.
QList<QVariantList> ggRows()
{
    const QDate day(2026, 3, 10);
    return {{101, day, QStringLiteral(" 가나건설 "), QStringLiteral("한빛아파트 "), "457.0", 6.5, 3.0},
            {100, day.addDays(-1), QStringLiteral("어제건설"), QStringLiteral("현장"), "123", 1.0, 1.0},
            {102, day, QStringLiteral("다라개발"), QStringLiteral("물류센터"), "", 12.0, 0.0},
            {103, day, QStringLiteral("가나건설"), QStringLiteral("한빛아파트"), "0123", 8.0, QVariant()},
            {104, day.addDays(1), QStringLiteral("내일건설"), QStringLiteral("현장"), "457", 2.0, 2.0}};
}

const QList<ParadoxField>& freeEnterFields()
{
    static const QList<ParadoxField> fields{
        {QStringLiteral("예정NO"), ParadoxType::Alpha, 10}, {QStringLiteral("판매처"), ParadoxType::Alpha, 50},
        {QStringLiteral("납품처"), ParadoxType::Alpha, 50}, {QStringLiteral("배합NO"), ParadoxType::Number},
        {QStringLiteral("예정량"), ParadoxType::Number},    {QStringLiteral("출하량"), ParadoxType::Number}};
    return fields;
}

class ParadoxPlanAdaptersTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepareQc(*db);
        plan = planGrid();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = qctest::tempDir() + "/paradoxplan/" + QString::fromUtf8(info->name()).replace('/', '_');
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/INI");
    }

    QString iniFile() const { return root + QStringLiteral("/INI/출하예정경로.ini"); }
    QString setting(const QString& key) const
    {
        return IniFile(iniFile()).readString(QStringLiteral("예정데이타경로"), key, QStringLiteral("<none>"));
    }
    void writeAliases(const QString& text) const
    {
        QFile f(root + "/INI/DBALIAS.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The vendor's folder with gg.db, under an alias of that name.
    void nubelSource(const QString& aliasLine = QStringLiteral("[GGCODE]")) const
    {
        QDir().mkpath(root + "/Siljuk/db");
        QString error;
        ASSERT_TRUE(qctest::writeParadoxTable(root + "/Siljuk/db/gg.db", ggFields(), ggRows(), &error))
            << error.toStdString();
        writeAliases(aliasLine + "\nConnection=Provider=Paradox;Data Source=" + root + "/Siljuk/db\n");
    }

    DayPlanImportOutcome run(const char* handler, DayPlanImportMode mode = DayPlanImportMode::Plan,
                             const QString& day = kDay)
    {
        const PlanAdapter* adapter = planAdapterByHandler(QString::fromLatin1(handler));
        EXPECT_NE(adapter, nullptr) << handler;
        return planAdapterImport(*adapter, *db, *plan, context(), day, mode, PlanHooks{}, iniFile());
    }

    // The imported columns of every data row.
    QList<QStringList> rows() const
    {
        QList<QStringList> out;
        for (int r = plan->fixedRows(); r < plan->rowCount(); ++r) {
            QStringList row;
            for (const char* c : {"ORD_NO", "CUST_NM", "FILD_NM", "SERKE_CD", "BEAHAPBI", "ORD_QT", "ORDOUT_QT"})
                row << cell(*plan, c, r);
            out << row;
        }
        return out;
    }

    std::unique_ptr<QcGridModel> plan;
    QString root;
};

// 누벨: the day's rows of gg.db in the file's order, names trimmed, design codes as integers (an empty one "0", whose
// QC design gives the mix), quantities and plan numbers as read. A second import finds its rows by plan number and
// adds none.
TEST_P(ParadoxPlanAdaptersTest, NubelImportsTheDaysRowsOfGgDbTwiceWithTheSameResult)
{
    nubelSource(QStringLiteral("[ggcode]")); // the alias is found whatever its letter case
    const DayPlanImportOutcome first = run("Nubel_BtnClick");
    EXPECT_TRUE(first.messages.isEmpty()) << first.messages.join('\n').toStdString();
    EXPECT_EQ(first.rowsRead, 3);
    EXPECT_EQ(first.rowsMerged, 3);
    const QList<QStringList> expected{
        // The file's whole-number codes 457 and 123 are the lab's designs 0457 and 0123: found, with their mixes.
        {"101", QStringLiteral("가나건설"), QStringLiteral("한빛아파트"), "0457", "25-30-180", "6.5", "3"},
        {"102", QStringLiteral("다라개발"), QStringLiteral("물류센터"), "0", "25-18-100", "12", "0"},
        {"103", QStringLiteral("가나건설"), QStringLiteral("한빛아파트"), "0123", "25-24-150", "8", ""}};
    EXPECT_EQ(rows(), expected);
    // The settings file was written with the adapter's defaults.
    EXPECT_EQ(setting(QStringLiteral("경로")), QStringLiteral("c:\\Siljuk\\db\\"));
    EXPECT_EQ(setting("DbAlias"), "GGCODE");

    const DayPlanImportOutcome second = run("Nubel_BtnClick");
    EXPECT_TRUE(second.messages.isEmpty()) << second.messages.join('\n').toStdString();
    EXPECT_EQ(rows(), expected);

    // 출하량가져오기 changes only the shipped quantity of the rows found.
    QString error;
    QList<QVariantList> shipped = ggRows();
    shipped[0][6] = 6.5;
    ASSERT_TRUE(qctest::writeParadoxTable(root + "/Siljuk/db/gg.db", ggFields(), shipped, &error));
    setCell(*plan, "ORD_QT", 1, "7");
    run("Nubel_BtnClick", DayPlanImportMode::Shipped);
    EXPECT_EQ(cell(*plan, "ORDOUT_QT", 1), "6.5");
    EXPECT_EQ(cell(*plan, "ORD_QT", 1), "7");
    EXPECT_EQ(rows().size(), 3);
}

// 프리엔터: the table of the day (S, the day with underscores, ".db") in the folder of 경로; the default folder of a
// new settings file is the vendor's Windows folder, reached once the site maps its drive letter.
TEST_P(ParadoxPlanAdaptersTest, FreeEnterImportsTheTableOfTheDayTwiceWithTheSameResult)
{
    const QString folder = root + QStringLiteral("/FreeEnter/생산현황관리/Schdule");
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(qctest::writeParadoxTable(
        folder + "/S2026_03_10.db", freeEnterFields(),
        {{"7", QStringLiteral(" 마바건설 "), QStringLiteral(" 신도시 3공구"), 457.0, 6.0, 6.0},
         {"8", QStringLiteral("사아산업"), QStringLiteral("공장"), QVariant(), 4.5, QVariant()}},
        &error))
        << error.toStdString();
    ASSERT_TRUE(qctest::writeParadoxTable(folder + "/S2026_03_11.db", freeEnterFields(),
                                          {{"9", QStringLiteral("다음날"), QStringLiteral("현장"), 1.0, 1.0, 1.0}},
                                          &error));

    // The first run writes the defaults; drive c: is not mapped on this machine yet.
    DayPlanImportOutcome out = run("FreeEnter_BtnClick");
    EXPECT_EQ(out.messages,
              QStringList{QStringLiteral("c:\\FreeEnter\\생산현황관리\\Schdule\\ 경로를 찾을수가 없습니다.")});
    EXPECT_EQ(setting(QStringLiteral("경로")), QStringLiteral("c:\\FreeEnter\\생산현황관리\\Schdule\\"));
    EXPECT_EQ(rows(), (QList<QStringList>{QStringList(7, QString())}));

    ASSERT_TRUE(IniFile(iniFile()).writeString(QStringLiteral("드라이브"), "C", root));
    const QList<QStringList> expected{
        {"7", QStringLiteral("마바건설"), QStringLiteral("신도시 3공구"), "0457", "25-30-180", "6", "6"},
        {"8", QStringLiteral("사아산업"), QStringLiteral("공장"), "0", "25-18-100", "4.5", ""}};
    for (int run_ = 0; run_ < 2; ++run_) {
        out = run("FreeEnter_BtnClick");
        EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join('\n').toStdString();
        EXPECT_EQ(rows(), expected) << "run " << run_ + 1;
    }
}

// Every way 누벨's source can be missing ends the import with one message and leaves the plan as it was; the settings
// file's empty or missing DbAlias becomes GGCODE and is written back.
TEST_P(ParadoxPlanAdaptersTest, NubelNamesAMissingSourceAndMendsAnEmptyAlias)
{
    const QString before = QStringLiteral("[예정데이타경로]\n");
    struct Case
    {
        const char* name;
        QString settings; // the settings file as the site left it; empty: none
        QString aliases;  // DBALIAS.ini
        bool table;       // gg.db written
        QString message;  // empty: the import succeeds
        QString aliasAfter;
    };
    const QString folder = root + "/Siljuk/db";
    const QString paradox = "Connection=Provider=Paradox;Data Source=" + folder + "\n";
    const QString noProgram = QStringLiteral("출하관리 프로그램이 없습니다. 출하자료를 가져올수 없습니다.");
    const QList<Case> cases{
        {"empty alias",
         before + QStringLiteral("경로=c:\\Siljuk\\db\\\nDbAlias=\n"),
         "[GGCODE]\n" + paradox,
         true,
         {},
         "GGCODE"},
        {"file of another adapter",
         before + QStringLiteral("경로=z:\\tship\\qc\\\n"),
         "[GGCODE]\n" + paradox,
         true,
         {},
         "GGCODE"},
        {"lower-case alias", before + "DbAlias=ggcode\n", "[GGCODE]\n" + paradox, true, {}, "ggcode"},
        {"alias unknown", before + "DbAlias=SILJUK\n", "[GGCODE]\n" + paradox, true, noProgram, "SILJUK"},
        {"no alias file", {}, {}, true, noProgram, "GGCODE"},
        {"alias of a database",
         {},
         "[GGCODE]\nConnection=Provider=SQLite;Data Source=x.db\n",
         true,
         QStringLiteral("DBALIAS.ini의 GGCODE 별칭이 파라독스 폴더가 아닙니다. 출하자료를 가져올수 없습니다."),
         "GGCODE"},
        {"folder gone",
         {},
         "[GGCODE]\nConnection=Provider=Paradox;Data Source=" + root + "/gone\n",
         true,
         QStringLiteral("GGCODE 별칭의 %1/gone\\ 경로를 찾을수가 없습니다.").arg(root),
         "GGCODE"},
        {"table gone",
         {},
         "[GGCODE]\n" + paradox,
         false,
         folder + QStringLiteral("\\gg.db 파일을 찾을수가 없습니다."),
         "GGCODE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/INI");
        QDir().mkpath(folder);
        plan = planGrid();
        if (!c.settings.isEmpty()) {
            QFile f(iniFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(qcdb::toCp949(c.settings)); // the program's INI files are in code page 949
        }
        if (!c.aliases.isEmpty())
            writeAliases(c.aliases);
        if (c.table) {
            ASSERT_TRUE(qctest::writeParadoxTable(folder + "/GG.DB", ggFields(), ggRows()));
        }
        const DayPlanImportOutcome out = run("Nubel_BtnClick");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(out.messages.isEmpty()) << out.messages.join('\n').toStdString();
            EXPECT_EQ(rows().size(), 3);
        } else {
            EXPECT_EQ(out.messages, QStringList{c.message});
            EXPECT_EQ(rows(), (QList<QStringList>{QStringList(7, QString())}));
        }
        EXPECT_EQ(setting("DbAlias"), c.aliasAfter);
    }
}

// A table that lacks a column the adapter maps or chooses its rows by, one that cannot be read, a day without its
// table and a folder that is gone: one message naming the file and the column, and the plan as it was.
TEST_P(ParadoxPlanAdaptersTest, AnUnreadableTableIsNamedAndChangesNothing)
{
    const QString gg = root + "/Siljuk/db";
    QDir().mkpath(gg);
    writeAliases("[GGCODE]\nConnection=Provider=Paradox;Data Source=" + gg + "\n");
    const QString fe = root + "/FreeEnter";
    QDir().mkpath(fe);
    ASSERT_TRUE(IniFile(iniFile()).writeString(QStringLiteral("예정데이타경로"), QStringLiteral("경로"), fe + "/"));

    QList<ParadoxField> noDate = ggFields();
    noDate.removeAt(1);
    QList<QVariantList> noDateRows = ggRows();
    for (QVariantList& r : noDateRows)
        r.removeAt(1);
    QList<ParadoxField> noSite = freeEnterFields();
    noSite.removeAt(2);
    struct Case
    {
        const char* handler;
        std::function<void()> prepare;
        QString message;
    };
    const QList<Case> cases{
        {"Nubel_BtnClick", [&] { ASSERT_TRUE(qctest::writeParadoxTable(gg + "/gg.db", noDate, noDateRows)); },
         gg + QStringLiteral("\\gg.db: Yjdate 항목이 없습니다.")},
        {"Nubel_BtnClick",
         [&] {
             QFile f(gg + "/gg.db");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("YJNUM;Yjdate;Ggname\r\n");
         },
         gg + QStringLiteral("\\gg.db 파일을 읽을 수 없습니다.")},
        {"FreeEnter_BtnClick",
         [&] {
             ASSERT_TRUE(qctest::writeParadoxTable(fe + "/S2026_03_10.db", noSite,
                                                   {{"7", QStringLiteral("마바건설"), 457.0, 6.0, 6.0}}));
         },
         QStringLiteral("납품처 항목이 없습니다.")},
        {"FreeEnter_BtnClick", [&] { QFile::remove(fe + "/S2026_03_10.db"); },
         fe + QStringLiteral("/S2026_03_10.db 파일을 찾을수가 없습니다.")},
        {"FreeEnter_BtnClick", [&] { QDir(fe).removeRecursively(); },
         fe + QStringLiteral("/ 경로를 찾을수가 없습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        c.prepare();
        const DayPlanImportOutcome out = run(c.handler);
        ASSERT_EQ(out.messages.size(), 1) << out.messages.join('\n').toStdString();
        EXPECT_TRUE(out.messages[0].contains(c.message)) << out.messages[0].toStdString();
        EXPECT_EQ(out.rowsMerged, 0);
        EXPECT_EQ(rows(), (QList<QStringList>{QStringList(7, QString())}));
    }
}

QC_INSTANTIATE_DB_SUITE(ParadoxPlanAdaptersTest);

} // namespace
} // namespace shipping_paradox_plan_adapters_test
} // namespace dayplantest
