// Two labs on the demo ERP, each with its own connection and form, on the pages that edit the ERP's rows in place in a
// grid of its rows (the register of specified mixes and its delete of a whole design number, its detail rows, its
// blend-material ranges, the specified items, the day's solids readings): another lab's change of a row this lab
// changed or deletes too is never written over unseen, and changes of different rows are both stored.
#include "ErpFormFixture.h"
#include "ErpSecondClient.h"
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_GOHYUNGBUN.h"
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"
#include "shipping/register/PAS_SP0_0015_01.h"
#include "shipping/register/TKJ_HONJEARYO.h"
#include "shipping/register/TKJ_SIBANDBAE.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>

namespace shipping_register_two_clients_test {

namespace {

const QString kDemoD = QStringLiteral("000000000"), kDemoS = QStringLiteral("00001");

// One page as two labs use it: how it is made (before it is shown), its grid, the field typed and the rows, its save
// with the questions it asks before writing (answered Ok), and what the ERP stores of a row's field.
struct Case
{
    std::string name;
    std::function<TFmProgram*()> make;
    QString programId, title;
    std::function<erpgrid::ErpGrid*(TFmProgram&)> grid;
    QString field;
    // Typed into the page's own edit of the field rather than into the grid (the grid shows the rows read-only).
    std::function<erpgrid::ErpFieldEdit*(TFmProgram&)> edit;
    int row = 0, otherRow = -1; // otherRow -1: the page has one row only
    std::function<void(TFmProgram&)> save;
    int confirms = 0;
    std::function<QString(qcdb::QcDatabase&, TFmProgram&, int row)> stored;
    QStringList values; // B's and A's of the Yes round, of the No round, then B's and A's of different rows
    // Lab A deletes its row (the current one) with this button instead of typing and saving; B still types and saves.
    std::function<void(TFmProgram&)> remove;
    // The rows a round starts from, laid before the labs open the page.
    std::function<void(qcdb::QcDatabase&)> lay;
    // Whether the page holds unsaved edits (a record form's own state unless the page keeps it otherwise).
    std::function<bool(TFmProgram&)> modified = [](TFmProgram& f) { return dynamic_cast<RecordForm&>(f).isModified(); };
};

class RegisterTwoClients : public ::testing::TestWithParam<std::string>
{
protected:
    // On PostgreSQL through psqlODBC (the plant's path) the demo is laid natively, and both labs reach it through ODBC.
    std::string backend() const { return GetParam() == "PgViaOdbc" ? "PostgreSQL" : GetParam(); }
    std::unique_ptr<qcdb::QcDatabase> anotherErp() const
    {
        if (GetParam() != "PgViaOdbc")
            return qctest::openAnotherConnection(backend());
        QString error;
        auto db = plantest::openPgViaOdbc(&error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }
    void SetUp() override
    {
        qctest::installDataModule(qctest::openFreshDb(backend(), true));
        auto erp = qctest::openFreshDb(backend(), true);
        erp->applySchema(qcdb::SchemaSet::Erp, true);
        if (GetParam() == "PgViaOdbc")
            erp = anotherErp();
        ASSERT_TRUE(erp);
        TERPSetData::instance()->setErp(std::move(erp));
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir().mkpath(TempIniPath);
    }
    void TearDown() override
    {
        delete a;
        a = nullptr;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    qcdb::QcDatabase& erp() { return *TERPSetData::instance()->Erp_DataBase; }
    TFmProgram* openA(const Case& c)
    {
        if (c.lay)
            c.lay(erp());
        delete a;
        a = c.make();
        a->MyProgramId = c.programId;
        a->MyModuleCd = QStringLiteral("QM");
        a->MyProductCd = QStringLiteral("1-52P");
        a->MyBuMunCode = kDemoD;
        a->MySubsiteCd = kDemoS;
        a->MyTitle = c.title;
        a->show();
        return a;
    }
    static void typeIn(const Case& c, TFmProgram& f, int row, const QString& value)
    {
        if (!c.edit) {
            erpformtest::typeCell(c.grid(f), row, c.field, value);
            return;
        }
        erpgrid::ErpFieldEdit* e = c.edit(f);
        c.grid(f)->rows()->setCurrentRow(row);
        e->setText(value); // as typed: the edit hears its text edited
        emit e->textEdited(value);
        ASSERT_TRUE(e->commit());
    }
    // Lab A's write of its row: the value typed and saved, or the row deleted.
    void write(const Case& c, TFmProgram& f, int row, const QString& value, const QList<int>& after)
    {
        if (!c.remove) {
            typeIn(c, f, row, value);
            save(c, f, after);
            return;
        }
        c.grid(f)->rows()->setCurrentRow(row);
        MessageBox::clear();
        answers.boxes(QList<int>{MessageBox::Ok} + after);
        c.remove(f);
    }
    // What the ERP stores of the row after lab A's write of value.
    static QString written(const Case& c, const QString& value) { return c.remove ? QString() : value; }
    void save(const Case& c, TFmProgram& f, const QList<int>& after)
    {
        MessageBox::clear();
        QList<int> boxes;
        for (int i = 0; i < c.confirms; ++i)
            boxes << MessageBox::Ok;
        answers.boxes(boxes + after);
        c.save(f);
    }
    static QString texts() { return MessageBox::shownTexts().join('|'); }

    TFmProgram* a = nullptr;
    qctest::DialogAnswers answers;
};

QString scalarText(qcdb::QcDatabase& db, const QString& sql, const QVariantList& binds)
{
    return db.scalar(sql, binds).toString().trimmed();
}

// What the ERP stores of a page's field: the one value the query reads, by the department and the key of the page's
// first row (0) or its other row.
std::function<QString(qcdb::QcDatabase&, TFmProgram&, int)> storedOf(const char* sql, const char* first,
                                                                     const char* other)
{
    return [=](qcdb::QcDatabase& db, TFmProgram&, int row) {
        return scalarText(db, QString::fromUtf8(sql), {kDemoD, QString::fromUtf8(row == 0 ? first : other)});
    };
}

std::vector<Case> cases()
{
    const auto click = [](const char* button) {
        return [button](TFmProgram& f) { f.findChild<QAbstractButton*>(QString::fromUtf8(button))->click(); };
    };
    std::vector<Case> out;
    {
        Case c;
        c.name = "SpecifiedMixRegister";
        c.make = [] { return new TFSP0_0015_01; };
        c.programId = "SP0_0015_01";
        c.title = "시방배합표등록";
        c.grid = [](TFmProgram& f) { return static_cast<TFSP0_0015_01&>(f).DBGrid1; };
        c.field = "비고";
        c.edit = [](TFmProgram& f) { return static_cast<TFSP0_0015_01&>(f).End_Edit; };
        c.save = click("Btn_Save");
        c.confirms = 1;
        c.stored = [](qcdb::QcDatabase& db, TFmProgram&, int) {
            return scalarText(db, "SELECT 비고 FROM 시방배합표 WHERE 부문코드 = ? AND 설계번호 = '2026-01'", {kDemoD});
        };
        c.values = {"B1", "A1", "B2", "A2"};
        out.push_back(c);
    }
    {
        Case c;
        c.name = "BlendMaterialRanges";
        c.make = [] {
            return new TKJ_HONJEARYO(nullptr, shipping::RangeOwner{kDemoD, kDemoS, 3, QStringLiteral("2026-01")},
                                     QStringLiteral("레미콘"));
        };
        c.programId = "KJ_HONJEARYO";
        c.title = "혼화재료등록";
        c.grid = [](TFmProgram& f) { return static_cast<TKJ_HONJEARYO&>(f).DBGrid1; };
        c.field = "마감설계코드";
        c.row = 1;
        c.otherRow = 0;
        c.save = click("BitBtn4");
        c.confirms = 1;
        c.stored = storedOf("SELECT 마감설계코드 FROM 혼화재료등록 WHERE 부문코드 = ? AND 설계번호 = '2026-01' AND "
                            "시작설계코드 = ?",
                            "0001", "0004");
        c.values = {"0011", "0012", "0013", "0014", "0002", "0020"};
        out.push_back(c);
    }
    {
        Case c;
        c.name = "SpecifiedItems";
        c.make = [] { return new TFQCC_0001_03_ERP_GIJUNGSAHANG; };
        c.programId = "QCC_0001_03_ERP_GIJUNGSAHANG";
        c.title = "지정사항";
        c.grid = [](TFmProgram& f) { return static_cast<TFQCC_0001_03_ERP_GIJUNGSAHANG&>(f).DBGrid_GijungSaHang; };
        c.field = "지정내용";
        c.row = 5;
        c.otherRow = 6;
        c.save = click("Btn_Save");
        c.confirms = 1;
        c.stored = [](qcdb::QcDatabase& db, TFmProgram& f, int row) {
            const QString code =
                static_cast<TFQCC_0001_03_ERP_GIJUNGSAHANG&>(f).Query_GijungSaHang->text(row, "지정코드");
            return scalarText(db,
                              "SELECT 지정내용 FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = '3' AND "
                              "SUBSITE_CD = ? AND 지정코드 = ?",
                              {kDemoD, kDemoS, code});
        };
        c.values = {"B1", "A1", "B2", "A2", "B3", "A3"};
        out.push_back(c);
    }
    {
        Case c;
        c.name = "SolidsReadings";
        c.make = [] {
            auto* f = new TFQCC_0001_03_ERP_GOHYUNGBUN;
            f->DTP_ChulHaDate->setDate(QDate(2026, 3, 10));
            f->resize(1400, 420);
            return f;
        };
        c.programId = "QCC_0001_03_ERP_GOHYUNGBUN";
        c.title = "고형분율자료";
        c.grid = [](TFmProgram& f) { return static_cast<TFQCC_0001_03_ERP_GOHYUNGBUN&>(f).DBGrid1; };
        c.field = "비고";
        c.row = 0;
        c.otherRow = 1;
        c.save = click("Btn_Save");
        c.stored = storedOf("SELECT 비고 FROM 배차관리_일일고형분회수수등록 WHERE 부문코드 = ? AND 등록일 = "
                            "'2026-03-10' AND BP = 'A' AND 출발시 = ?",
                            "07:00", "09:00");
        c.values = {"B1", "A1", "B2", "A2", "B3", "A3"};
        out.push_back(c);
    }
    {
        Case c;
        c.name = "DetailRows";
        c.make = [] {
            auto* f = new TKJ_SIBANDBAE;
            f->Edt_SubSite_cd = kDemoS;
            f->Start_Edit->setText(QStringLiteral("2026-01"));
            f->resize(1400, 420);
            return f;
        };
        c.programId = "KJ_SIBANDBAE";
        c.title = "시방배합표등록";
        c.grid = [](TFmProgram& f) { return static_cast<TKJ_SIBANDBAE&>(f).DBGrid1; };
        c.field = "특기사항";
        c.row = 0;
        c.otherRow = 1;
        c.save = [](TFmProgram& f) { static_cast<TKJ_SIBANDBAE&>(f).BitBtn4->click(); };
        c.confirms = 1;
        c.stored = storedOf("SELECT REMARK FROM 시방배합표디테일 WHERE 부문코드 = ? AND 설계번호 = '2026-01' AND "
                            "설계코드 = ?",
                            "0001", "0002");
        c.modified = [](TFmProgram& f) {
            return static_cast<TKJ_SIBANDBAE&>(f).QSIBANDBAE_DETAIL->hasPendingChanges();
        };
        c.values = {"B1", "A1", "B2", "A2", "B3", "A3"};
        out.push_back(c);
    }
    {
        // Last: it deletes the demo's design number. Each round lays it again, with a second one for the round of
        // different rows.
        Case c = out.front();
        c.name = "SpecifiedMixDelete";
        c.remove = click("Btn_Delete");
        c.otherRow = 1;
        c.lay = [](qcdb::QcDatabase& db) {
            for (const char* no : {"2026-01", "2026-02"})
                if (scalarText(db, "SELECT COUNT(*) FROM 시방배합표 WHERE 부문코드 = ? AND 설계번호 = ?",
                               {kDemoD, no}) == "0")
                    db.exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 담당자코드, "
                            "설계방법, 설계일자, 비고, 사용유무) VALUES (?, ?, 3, ?, '표준배합', '000001', 'W/C', "
                            "'2026-01-05', '', 'Y')",
                            {kDemoD, kDemoS, no});
        };
        c.stored = storedOf("SELECT 비고 FROM 시방배합표 WHERE 부문코드 = ? AND 설계번호 = ?", "2026-01", "2026-02");
        c.values = {"B1", "A1", "B2", "A2", "B3", "A3"};
        out.push_back(c);
    }
    return out;
}

} // namespace

TEST_P(RegisterTwoClients, AnotherLabsChangeOfTheSameRowIsNeverWrittenOverUnseen)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        for (const int answer : {MessageBox::Yes, MessageBox::No}) {
            SCOPED_TRACE(answer == MessageBox::Yes ? "reload" : "keep mine");
            const int round = answer == MessageBox::Yes ? 0 : 2;
            const QString bValue = c.values[round], aValue = c.values[round + 1];
            erpformtest::ErpSecondClient b(anotherErp());
            TFmProgram* fa = openA(c);
            TFmProgram* fb = b.open(c.make(), c.programId, c.title, kDemoD, kDemoS);
            b.run([&] {
                typeIn(c, *fb, c.row, bValue);
                save(c, *fb, {});
                EXPECT_EQ(MessageBox::shown().size(), c.confirms) << texts().toStdString();
            });
            ASSERT_EQ(c.stored(erp(), *fa, c.row), bValue);

            write(c, *fa, c.row, aValue, {answer});
            ASSERT_EQ(MessageBox::shown().size(), c.confirms + 1) << texts().toStdString();
            const MessageBox::Shown asked = MessageBox::shown().last();
            EXPECT_EQ(asked.caption, c.remove ? "자료삭제" : "자료저장");
            EXPECT_EQ(asked.buttons, MessageBox::Buttons::YesNo);
            EXPECT_TRUE(asked.text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다")) << asked.text.toStdString();
            EXPECT_EQ(c.stored(erp(), *fa, c.row), bValue); // B's work stands
            erpgrid::ErpRows& rows = *c.grid(*fa)->rows();
            if (answer == MessageBox::Yes) {
                EXPECT_EQ(rows.text(c.row, c.field).trimmed(), bValue);
                EXPECT_FALSE(c.modified(*fa));
            } else if (!c.remove) {
                EXPECT_EQ(rows.text(c.row, c.field).trimmed(), aValue);
                EXPECT_TRUE(c.modified(*fa));
            }
            if (answer == MessageBox::Yes || c.remove) {
                write(c, *fa, c.row, aValue, {});
            } else {
                save(c, *fa, {});
            }
            EXPECT_EQ(MessageBox::shown().size(), c.remove ? 1 : c.confirms) << texts().toStdString();
            EXPECT_EQ(c.stored(erp(), *fa, c.row), written(c, aValue));
            EXPECT_FALSE(c.modified(*fa));
        }
        if (c.otherRow < 0)
            continue;
        // Different rows: both stored, nothing asked.
        erpformtest::ErpSecondClient b(anotherErp());
        TFmProgram* fa = openA(c);
        TFmProgram* fb = b.open(c.make(), c.programId, c.title, kDemoD, kDemoS);
        b.run([&] {
            typeIn(c, *fb, c.otherRow, c.values[4]);
            save(c, *fb, {});
        });
        write(c, *fa, c.row, c.values[5], {});
        EXPECT_EQ(MessageBox::shown().size(), c.remove ? 1 : c.confirms) << texts().toStdString();
        EXPECT_EQ(c.stored(erp(), *fa, c.otherRow), c.values[4]);
        EXPECT_EQ(c.stored(erp(), *fa, c.row), written(c, c.values[5]));
    }
}

INSTANTIATE_TEST_SUITE_P(Erp, RegisterTwoClients, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace shipping_register_two_clients_test
