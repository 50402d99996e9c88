// The registered "pop" lookup run as a form declares it, on a real list of both databases: the delivery sites listed
// are those of the asking row's customer, the cell's text is located or searched as the field says, the chosen row's
// cells land in that row only, and a list nobody declared is refused before anything opens.
#include "lookups/FieldLookupKinds.h"

#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/LookupFollowUps.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopMaintenance.h"
#include "widgets/QcGrid.h"

#include <QDialog>

namespace lookups_field_lookup_kinds_test {

namespace {

// What the list showed when it opened: its data rows' site codes and the current one.
struct Opened
{
    QStringList codes;
    QString current;
};

class FieldLookupKindsTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerLookupProcedures();
        registerFieldLookups();
        TERPSetData::create();
        TERPSetData::instance()->ADOConnection1 = db.get();
        MessageBox::clear();
        const char* sites[][4] = {{"00001", "C1", "F1", "가현장"},
                                  {"00001", "C1", "F2", "나현장"},
                                  {"00001", "C2", "F3", "다현장"},
                                  {"00002", "C2", "F4", "라현장"}};
        for (const auto& s : sites)
            db->exec(
                QStringLiteral("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, FILD_CD, FILD_NM) "
                               "VALUES ('000000000', ?, ?, ?, ?)"),
                {QString::fromUtf8(s[0]), QString::fromUtf8(s[1]), QString::fromUtf8(s[2]), QString::fromUtf8(s[3])});
        m_exec = TFmProgram::ExecDialog;
        TFmProgram::ExecDialog = [this](QDialog* d) {
            auto* pop = qobject_cast<TFB_POP*>(d);
            if (!pop)
                return int(QDialog::Rejected);
            Opened o;
            const QcGridModel& g = *pop->pop_gr->model();
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                o.codes << Grid_GetCellByCol(g, QStringLiteral("FILD_CD"), r);
            o.current = pop->chosen(QStringLiteral("FILD_CD"));
            opened << o;
            return int(QDialog::Accepted);
        };
        form.MyBuMunCode = QStringLiteral("000000000");
        form.MySubsiteCd = QStringLiteral("00001");
        grid = new QcGrid(QStringLiteral("b_gr"), &form);
        QcGridModel& b = *grid->model();
        b.setColCount(4);
        b.setRowCount(4);
        b.setFixedRows(1);
        b.setColumnHeaders({"NO", "CUST_CD", "FILD_CD", "FILD_NM"});
        const char* rows[][3] = {{"C1", "F2", "나현장"}, {"C2", "", ""}, {"C1", "", "나"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                b.setCellText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
    }
    void TearDown() override
    {
        TFmProgram::ExecDialog = m_exec;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    // The site lookup of a column, narrowed by the row's customer.
    static FieldLookup siteLookup(const QString& column, LookupFind find)
    {
        FieldLookup l = popLookup(QStringLiteral("납품처코드"), column,
                                  {{QStringLiteral("FILD_CD"), QStringLiteral("FILD_CD")},
                                   {QStringLiteral("FILD_NM"), QStringLiteral("FILD_NM")}});
        l.find = find;
        l.filters = {{QStringLiteral("CUST_CD"), QStringLiteral("CUST_CD")}};
        return l;
    }
    bool ask(const char* column, int row, const FieldLookup& lookup)
    {
        return fieldLookups::runAt(&form, grid, Grid_ColByName(*grid->model(), QString::fromUtf8(column)), row,
                                   GridKind::Rows, lookup);
    }
    QString at(const char* column, int row) const
    {
        return Grid_GetCellByCol(*grid->model(), QString::fromUtf8(column), row);
    }

    TFmProgram form;
    QcGrid* grid = nullptr;
    QList<Opened> opened;
    std::function<int(QDialog*)> m_exec;
};

TEST_P(FieldLookupKindsTest, TheSitesListedAreThoseOfTheRowsCustomerAndThePickLandsInThatRow)
{
    // Row 1 (C1, F2): both of C1's sites, F2 located.
    ASSERT_TRUE(ask("FILD_CD", 1, siteLookup(QStringLiteral("FILD_CD"), LookupFind::Locate)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].codes, (QStringList{"F1", "F2"}));
    EXPECT_EQ(opened[0].current, "F2");
    // Row 2 (C2): its one site of this plant (F4 is another plant's), chosen into row 2 alone.
    ASSERT_TRUE(ask("FILD_CD", 2, siteLookup(QStringLiteral("FILD_CD"), LookupFind::Locate)));
    EXPECT_EQ(opened[1].codes, (QStringList{"F3"}));
    EXPECT_EQ(at("FILD_CD", 2), "F3");
    EXPECT_EQ(at("FILD_NM", 2), "다현장");
    EXPECT_EQ(at("FILD_CD", 1), "F2");
    EXPECT_EQ(at("FILD_NM", 1), "나현장");
    EXPECT_EQ(at("FILD_CD", 3), "");
    EXPECT_EQ(at("FILD_NM", 3), "나");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_P(FieldLookupKindsTest, ASearchNarrowsTheListToTheTypedTextWhereALocateOnlyLooksForIt)
{
    // Row 3 holds "나" typed in the name: the search lists 나현장 alone; a locate finds no site named exactly "나"
    // and lists both on the first; a whole name is located.
    const struct
    {
        const char* typed;
        LookupFind find;
        QStringList codes;
        const char* current;
    } cases[] = {
        {"나", LookupFind::Search, {"F2"}, "F2"},
        {"나", LookupFind::Locate, {"F1", "F2"}, "F1"},
        {"나현장", LookupFind::Locate, {"F1", "F2"}, "F2"},
        {"", LookupFind::Search, {"F1", "F2"}, "F1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        opened.clear();
        Grid_SetCellByCol(*grid->model(), QStringLiteral("FILD_NM"), 3, QString::fromUtf8(c.typed));
        ASSERT_TRUE(ask("FILD_NM", 3, siteLookup(QStringLiteral("FILD_NM"), c.find)));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].codes, c.codes);
        EXPECT_EQ(opened[0].current, c.current);
        EXPECT_EQ(at("FILD_CD", 3), c.current) << "the row takes the site chosen";
    }
}

TEST_P(FieldLookupKindsTest, AListNobodyDeclaredIsRefusedBeforeItOpens)
{
    FieldLookup l = siteLookup(QStringLiteral("FILD_CD"), LookupFind::Locate);
    l.source = QStringLiteral("없는목록");
    EXPECT_FALSE(ask("FILD_CD", 2, l));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{fieldLookupRules::unknownKindMessage("없는목록")});
    EXPECT_EQ(at("FILD_CD", 2), "");
}

QC_INSTANTIATE_DB_SUITE(FieldLookupKindsTest);

} // namespace

} // namespace lookups_field_lookup_kinds_test
