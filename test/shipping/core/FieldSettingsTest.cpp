// A database grid's field settings file: what a first open records, how stored widths and visibility come back
// (old "TRUE,<width>" entries rewritten), what the form's product kind does to the admixture fields, the chooser's
// items and its reset, and the in-use condition on the ERP's registers on every backend.
#include "shipping/erpgrid/core/FieldSettings.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/IniFile.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QDir>
#include <QFile>

namespace shipping_field_settings_test {

using namespace erpgrid;

namespace {

const QString kKey = QStringLiteral("배차/일일배합자료");

class FieldSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir(TempIniPath).removeRecursively();
        QList<ErpField> fields;
        for (const char* n : {"순번", "WC", "혼화제명", "고형분율", "소계"}) {
            ErpField f;
            f.name = QString::fromUtf8(n);
            fields << f;
        }
        fields[1].label = "W/C";
        fields[4].label = "합계";
        rows.openWith(fields, {{"1", "0.45", "AE", "0.8", "3"}});
        for (const ErpField& f : rows.fields())
            columns << ErpColumn{f.name, {}, 64, true, -1, false};
    }
    IniFile ini() const { return IniFile(fieldSettingsFile(kKey)); }
    void load(bool save, const QString& kind = {}, bool widths = true, bool visibility = true)
    {
        FieldSettings_Apply(kKey, &rows, columns, save, kind, widths, visibility);
    }
    ErpColumn& col(const char* field) { return columns[columnOfField(columns, QString::fromUtf8(field))]; }
    ErpRows rows;
    ErpColumns columns;
};

TEST_F(FieldSettingsTest, AFirstOpenRecordsWhatIsOnScreenAndChangesNothing)
{
    EXPECT_EQ(fieldSettingsFile("출하/예정"), TempIniPath + "출하예정.INI");
    col("WC").width = 77;
    load(false);
    EXPECT_TRUE(QFile::exists(TempIniPath + "배차일일배합자료.INI"));
    EXPECT_EQ(ini().readString("그리드필드", "W/C"), "TRUE");
    EXPECT_EQ(ini().readString("그리드필드사이즈", "W/C"), "77");
    EXPECT_EQ(ini().readString("그리드필드", "순번"), "TRUE");
    EXPECT_FALSE(ini().valueExists("그리드필드", "WC")); // under the label, not the name
    EXPECT_EQ(col("WC").width, 77);
    // The subtotal field shows its name afterwards (it was recorded under its label first).
    EXPECT_EQ(rows.field(4).displayLabel(), "소계");
}

TEST_F(FieldSettingsTest, StoredWidthsAndVisibilityComeBack)
{
    struct Case
    {
        const char* value;
        const char* size; // nullptr: no width entry
        int width;        // the column's width after the load (64 unchanged)
        bool visible;
        const char* rewritten;
    } cases[] = {
        {"TRUE,85", nullptr, 85, true, "TRUE"},  {"TRUE,1475", nullptr, 147, true, "TRUE"},
        {"TRUE,85", "90", 90, true, "TRUE"},     {"TRUE", "120", 120, true, "TRUE"},
        {"TRUE", "0", 64, true, "TRUE"},         {"TRUE", "abc", 64, true, "TRUE"},
        {"FALSE", "120", 64, false, "FALSE"},    {"true", nullptr, 64, false, "true"}, // only upper case counts
        {"XTRUEX", nullptr, 64, true, "XTRUEX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QFile::remove(fieldSettingsFile(kKey));
        col("WC") = ErpColumn{"WC", {}, 64, true, -1, false};
        IniFile f = ini();
        f.writeString("그리드필드", "W/C", QString::fromUtf8(c.value));
        if (c.size)
            f.writeString("그리드필드사이즈", "W/C", QString::fromUtf8(c.size));
        load(false);
        EXPECT_EQ(col("WC").width, c.width);
        EXPECT_EQ(col("WC").visible, c.visible);
        EXPECT_EQ(ini().readString("그리드필드", "W/C"), QString::fromUtf8(c.rewritten));
    }

    // Both apply flags off: nothing changes on screen, an old entry is still rewritten.
    QFile::remove(fieldSettingsFile(kKey));
    ini().writeString("그리드필드", "W/C", "TRUE,85");
    ini().writeString("그리드필드", "순번", "FALSE");
    load(false, {}, false, false);
    EXPECT_EQ(col("WC").width, 64);
    EXPECT_TRUE(col("순번").visible);
    EXPECT_EQ(ini().readString("그리드필드", "W/C"), "TRUE");
}

TEST_F(FieldSettingsTest, SavingRecordsWidthsAndKeepsAHiddenFieldHidden)
{
    load(false);
    ini().writeString("그리드필드", "순번", "FALSE");
    col("WC").width = 101;
    load(true);
    EXPECT_EQ(ini().readString("그리드필드사이즈", "W/C"), "101");
    EXPECT_EQ(ini().readString("그리드필드", "순번"), "FALSE");
    EXPECT_FALSE(col("순번").visible);
}

TEST_F(FieldSettingsTest, TheProductKindShowsTheAdmixtureFieldsForReadyMixedConcreteOnly)
{
    load(false, "아스콘");
    EXPECT_FALSE(rows.field(2).visible);
    EXPECT_FALSE(ini().valueExists("그리드필드", "혼화제명")); // hidden before recording: neither recorded nor offered
    load(false, "레미콘");
    EXPECT_TRUE(rows.field(2).visible);
    EXPECT_TRUE(ini().valueExists("그리드필드", "혼화제명"));
    rows.setFieldVisible("혼화제명", false);
    load(false, ""); // no kind: left as it is
    EXPECT_FALSE(rows.field(2).visible);
}

TEST_F(FieldSettingsTest, DesignColumnsOfClosedRowsGoByTheirTitles)
{
    rows.close();
    ErpColumns design{{"C1", "시멘트1", 60, true, kEntryColor, false},
                      {"W1", "물", 50, true, kEntryColor, false},
                      {"AD1", "혼화제1", 70, true, kEntryColor, false},
                      {"X", " ", 40, true, -1, false}};
    IniFile f = ini();
    f.writeString("그리드필드", "시멘트1", " TRUE ");
    f.writeString("그리드필드사이즈", "시멘트1", "88");
    f.writeString("그리드필드", "물", "FALSE");
    f.writeString("그리드필드", "혼화제1", "TRUE,70"); // not exactly TRUE: neither shown nor hidden
    FieldSettings_Apply(kKey, &rows, design, false, "아스콘", true, true);
    EXPECT_EQ(design[0].width, 88);
    EXPECT_FALSE(design[1].visible);
    EXPECT_FALSE(design[2].visible); // the product kind hid it
    EXPECT_TRUE(design[3].visible);

    // Saving writes every shown titled column with its width; an untitled column is left out. A shown column takes
    // its stored width before it is recorded, so a width changed on screen does not reach the file in this case.
    design[0].width = 95;
    design[2].visible = true;
    FieldSettings_Apply(kKey, nullptr, design, true, "", true, true);
    EXPECT_EQ(design[0].width, 88);
    EXPECT_EQ(ini().readString("그리드필드사이즈", "시멘트1"), "88");
    EXPECT_EQ(ini().readString("그리드필드", "물"), "FALSE");
    EXPECT_EQ(ini().readString("그리드필드", "혼화제1"), "TRUE");
    EXPECT_EQ(ini().readString("그리드필드사이즈", "혼화제1"), "70");
    EXPECT_FALSE(ini().valueExists("그리드필드", " "));
}

TEST_F(FieldSettingsTest, TheChooserOffersShownFieldsSortedAndItsResetShowsAll)
{
    load(false);
    ini().writeString("그리드필드", "순번", "FALSE");
    ini().writeString("그리드필드", "예전필드", "TRUE"); // in the file, not shown by the grid
    const QStringList shown{"순번", "W/C", "혼화제명", "고형분율"};
    QList<ChooserItem> items = FieldChooser_Items(kKey, shown);
    QStringList labels;
    for (const ChooserItem& i : items)
        labels << i.label + (i.ticked ? "+" : "-");
    EXPECT_EQ(labels, (QStringList{"W/C+", "고형분율+", "순번-", "혼화제명+"}));

    items[0].ticked = false;
    items << ChooserItem{"새필드", true}; // no value yet: not written
    FieldChooser_Write(kKey, items);
    EXPECT_EQ(ini().readString("그리드필드", "W/C"), "FALSE");
    EXPECT_FALSE(ini().valueExists("그리드필드", "새필드"));
    EXPECT_EQ(ini().readString("그리드필드사이즈", "W/C"), "64");

    FieldChooser_Reset(kKey);
    EXPECT_FALSE(QFile::exists(fieldSettingsFile(kKey)));
    load(true);
    for (const ChooserItem& i : FieldChooser_Items(kKey, shown))
        EXPECT_TRUE(i.ticked) << i.label.toStdString();
}

class InUseFilterTest : public qctest::DbTest
{
};

TEST_P(InUseFilterTest, RowsMarkedNAreLeftOut)
{
    for (const auto& [code, inUse] :
         QList<QPair<QString, QVariant>>{{"C1", QVariant()}, {"C2", "Y"}, {"C3", "N"}, {"C4", ""}})
        db->exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명, 사용유무) VALUES ('1', ?, 'x', ?)",
                 {code, inUse.isValid() ? inUse : QVariant(QMetaType::fromType<QString>())});
    const qcdb::ErpDialect dialect = qcdb::ErpDialect::of(*db);
    const QString sql = "SELECT 거래처코드 FROM 거래처등록 WHERE 부문코드 = '1'" +
                        Sql_InUseFilter("거래처", "거래처등록.사용유무", dialect) + "ORDER BY 거래처코드";
    const qcdb::RowSet rs = db->select(sql);
    QStringList codes;
    for (int i = 0; i < rs.size(); ++i)
        codes << rs.text(i, 0);
    EXPECT_EQ(codes, (QStringList{"C1", "C2", "C4"}));
    EXPECT_EQ(Sql_InUseFilter("", "사용유무", qcdb::ErpDialect(qcdb::ErpDialect::Kind::SqlServer)),
              " AND (ISNULL(사용유무, '') <> 'N') ");
}

QC_INSTANTIATE_DB_SUITE(InUseFilterTest);

} // namespace

} // namespace shipping_field_settings_test
