// The mix transfer dialog on the demo database, driven as a user would: the design's rows and the send format it
// opens with, "전체선택", the design-code search, the format and settings stored by every closing (also without a send;
// a format whose save fails keeps the dialog open), the dialog that closes itself when its controller's alias is
// missing, and the controller page of a "무한4000" controller's SQLite files per BP number.
#include "common/FormFixture.h"
#include "common/JetWriter.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/table/PAS_QCG_0002_01_JUNSONG.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>

namespace mixdesign_mix_send_dialog_test {

using namespace Qt::StringLiterals;

namespace {

// The department and site the tests work under: showForm() opens the dialog with them, addRow()
// inserts under them and the SQL checks filter by them. They have to be the keys of the seeded
// demo design, or the dialog would find no rows.
const QString kDept = u"000000000"_s, kSite = u"00001"_s;

// Opens the dialog on the demo data and checks it from outside: through its grids and labels,
// through the ini and send files, and through raw, which queries the database directly. State left
// in ExePath, IniPath or the message list would leak into later checks, so SetUp() resets the
// files and the tests clear the messages between steps.
class MixSendDialog : public qctest::FormFixture
{
protected:
    // The tests rely on the demo design 2026-01, sub-number 1, with its three mix rows; the
    // expected row counts and codes come from there.
    bool demoSeed() const override { return true; }
    void registerProcedures() override { registerMixDesignProcedures(); }
    // Puts the files the dialog reads or writes back to a known start. ExePath is emptied so that
    // a check for a send file speaks of this test alone, and both ini files go because a stored
    // path, company, BP kind or alias would change how the dialog opens.
    void SetUp() override
    {
        FormFixture::SetUp();
        ExePath = qctest::tempDir() + u"/exe/"_s;
        QDir(ExePath).removeRecursively();
        QDir().mkpath(ExePath);
        QFile::remove(IniPath + u"배합비전송기준.ini"_s);
        QFile::remove(IniPath + u"DBALIAS.ini"_s);
    }

    // The transfer type and the design number are set before the dialog is shown, because its
    // rows, format and controller page depend on them. The type given here decides the opening
    // only: a send reads the site's setting again, so tests that send also set CFG_CD 0000000530.
    // Ini entries, aliases and extra mix rows must be in place before this call.
    TFQCG_0002_01_JUNSONG* open(const QString& type, const QString& serkeNo = u"2026-01"_s)
    {
        auto* d = new TFQCG_0002_01_JUNSONG;
        d->setTransferType(type);
        d->setDesignNumber(serkeNo);
        d->resize(1180, 620);
        showForm(d, u"QCG_0002_01"_s, u"시방배합표"_s, kDept, kSite);
        // Lets events queued while showing run, so that the tests look at a settled dialog.
        QApplication::processEvents();
        return d;
    }
    // Row 0 of a QcGridModel holds the captions and data starts at row 1, so a rowCount() of 4
    // means three mixes.
    static QcGridModel& rows(TFQCG_0002_01_JUNSONG* d) { return *d->sb_table_in_gr->model(); }
    // Below the captions, row 1 holds the BP symbol and row 2 the length of the field named by the
    // column.
    static QcGridModel& format(TFQCG_0002_01_JUNSONG* d) { return *d->item_kijun_gr->model(); }
    static bool checked(TFQCG_0002_01_JUNSONG* d, int row)
    {
        return rows(d).isChecked(Grid_ColByName(rows(d), u"전송"_s), row);
    }
    QString ini(const QString& section, const QString& key)
    {
        return IniFile(IniPath + u"배합비전송기준.ini"_s).readString(section, key, u"<none>"_s);
    }
    // Adds a mix row to the demo design. The demo rows take numbers 1 to 3, so callers start at 4;
    // iNo is also appended to T_IN_CD to keep the keys apart, 4 giving QCGT20260105000000094. C1
    // is fixed at 300, which the sendRows() check expects to find again.
    void addRow(int iNo, const QString& code, const QString& mix)
    {
        raw->exec(u"INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_NO, "
                  u"SERKE_NO2, KIND, SERKE_CD, BEAHAPBI, C1) VALUES (?, ?, '1-52P', 'QCG202601050000000001', ?, ?, "
                  u"'2026-01', '1', '시방배합', ?, ?, '300')"_s,
                  {kDept, kSite, u"QCGT2026010500000009"_s + QString::number(iNo), iNo, code, mix});
    }
    // Replaces the whole alias file, since WriteOnly truncates it; a second call would drop the
    // aliases of the first. A failed ASSERT leaves this helper but not the calling test.
    void writeAliases(const QString& text)
    {
        QFile f(IniPath + u"DBALIAS.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};

TEST_P(MixSendDialog, OpensWithTheDesignsRowsAndTheStandardFormat)
{
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    QcGridModel& g = rows(d);
    ASSERT_EQ(g.rowCount(), 4); // the demo design's three mix rows
    EXPECT_EQ(Grid_GetCellByCol(g, u"SERKE_CD"_s, 3), u"3"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"SERKE_CD"_s, 1), u"1"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"BEAHAPBI"_s, 2), u"25-27-150"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"WC"_s, 1), u"51.0"_s); // the stored text, unformatted
    EXPECT_EQ(Grid_GetCellByCol(g, u"AD1"_s, 1), u"2.06"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"BKANGDO"_s, 2), u"33.5"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"SERKE_NO"_s, 1), u"2026-01 - 1"_s);
    EXPECT_FALSE(checked(d, 1));
    EXPECT_FALSE(checked(d, 2));
    EXPECT_EQ(g.cellText(Grid_ColByName(g, u"G1"_s), 0), u"25G"_s);

    // The demo site links its shipments by "SQL": the coarse aggregates keep their symbols.
    QcGridModel& f = format(d);
    EXPECT_EQ(d->ChulhaDataTypeLabel->text(), u"SQL"_s);
    EXPECT_EQ(Grid_GetCellByCol(f, u"G1"_s, 1), u"G1"_s);
    EXPECT_EQ(Grid_GetCellByCol(f, u"W3"_s, 1), QString());
    EXPECT_EQ(Grid_GetCellByCol(f, u"SERKE_CD"_s, 1), u"배합No"_s);
    EXPECT_EQ(Grid_GetCellByCol(f, u"BEAHAPBI"_s, 2), u"10"_s);
    EXPECT_EQ(f.cellText(1, 1), u"BP기호"_s);
    EXPECT_EQ(f.cellText(1, 2), u"길이"_s);

    // The standard format has no controller panel and no controller page; its folder is the program folder.
    EXPECT_FALSE(d->Nubel_Panel->isVisible());
    EXPECT_FALSE(d->AdvTabSet1->isTabVisible(1));
    EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    EXPECT_EQ(d->JusongPathLabel->text(), ExePath);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    qctest::grab(d, u"mix-send-dialog-rows"_s);
}

// Row 4 gets an empty design code and row 5 the code "12". The first shows that ticking all passes
// over a row without a code, the second that a search for "1" does not stop at a code merely
// beginning with it.
TEST_P(MixSendDialog, CheckAllSkipsRowsWithoutADesignCodeAndTheSearchFindsACode)
{
    addRow(4, QString(), u"25-30-150"_s);
    addRow(5, u"12"_s, u"25-21-120"_s);
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    ASSERT_EQ(rows(d).rowCount(), 6);
    d->Tbl_JunSong_Chk->click();
    for (int r : {1, 2, 3, 5})
        EXPECT_TRUE(checked(d, r)) << r;
    EXPECT_FALSE(checked(d, 4)); // no design code
    EXPECT_EQ(d->Tbl_JunSong_Chk->text(), u"전체취소"_s);
    const QList<mixdesign::SendRow> send = d->sendRows();
    ASSERT_EQ(send.size(), 5); // every row goes to the writers, in grid order, with its check state
    // sendRows() counts from 0 and has no caption row: send[3] is grid row 4, the one left
    // unticked, and send[4] is grid row 5.
    EXPECT_FALSE(send[3].checked);
    EXPECT_EQ(send[4].cell(u"SERKE_CD"_s), u"12"_s);
    EXPECT_EQ(send[4].cell(u"C1"_s), u"300"_s);
    EXPECT_EQ(send[4].cell(u"SERKE_NO"_s), u"2026-01 - 1"_s);

    d->Tbl_JunSong_Chk->click();
    EXPECT_FALSE(checked(d, 1));
    EXPECT_FALSE(checked(d, 5));
    EXPECT_EQ(d->Tbl_JunSong_Chk->text(), u"전체선택"_s);

    // The whole code, case-sensitive: "1" finds row 1, not "12".
    d->Edit1->setText(u"12"_s);
    // setText() does not emit returnPressed, so the signal that starts the search is sent by hand.
    emit d->Edit1->returnPressed();
    EXPECT_EQ(rows(d).currentRow(), 5);
    d->Edit1->setText(u"1"_s);
    // Row 5 is current at this point, so reaching row 1 shows that the search also covers the rows
    // above the current one.
    emit d->Edit1->returnPressed();
    EXPECT_EQ(rows(d).currentRow(), 1);
}

TEST_P(MixSendDialog, ClosingWithoutSendingStoresTheFormatAndTheSettings)
{
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    QcGridModel& f = format(d);
    // An emptied cell is the hard case for the store: it has to come back empty at the next
    // opening and not be filled with the default symbol again.
    Grid_SetCellByCol(f, u"W1"_s, 1, QString()); // a default cleared by the user
    Grid_SetCellByCol(f, u"W3"_s, 1, u"W2"_s);
    Grid_SetCellByCol(f, u"BEAHAPBI"_s, 2, u"12"_s);
    d->SlumpKijunCombo->setCurrentIndex(2);
    d->KangdoKijunCombo->setCurrentIndex(3);
    d->CloseButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // The format is filed under SERKE_NO '0', not under the design 2026-01 the dialog was opened
    // for. Ordering by GUBUN puts the symbol row at index 0 and the length row at index 1.
    const qcdb::RowSet stored = raw->select(
        u"SELECT GUBUN, W1, W3, BEAHAPBI FROM QM_QCG_0002_JUNSONG WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
        u"PRODUCT_CD = '1-52P' AND SERKE_NO = '0' ORDER BY GUBUN"_s,
        {kDept, kSite});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.text(0, u"GUBUN"_s), u"BP기호"_s);
    EXPECT_EQ(stored.text(0, u"W3"_s), u"W2"_s);
    EXPECT_EQ(stored.text(0, u"W1"_s), QString());
    EXPECT_EQ(stored.text(1, u"BEAHAPBI"_s), u"12"_s);
    EXPECT_TRUE(QFile::exists(XmlPath + u"QCG_0002_01_JUNSONG.xml"_s));
    // The combo boxes are stored by index, not by text: index 2 chosen above is read back as "2".
    EXPECT_EQ(ini(u"전송기준"_s, u"슬럼프기준"_s), u"2"_s);
    EXPECT_EQ(ini(u"전송기준"_s, u"강도기준"_s), u"3"_s);
    EXPECT_EQ(ini(u"전송기준"_s, u"전송경로"_s), ExePath);
    EXPECT_EQ(ini(u"전송기준"_s, u"DbAlias"_s), u"<none>"_s); // never written

    // The next opening shows what was stored, over the defaults.
    TFQCG_0002_01_JUNSONG* again = open(u"Tarvo표준"_s);
    EXPECT_EQ(Grid_GetCellByCol(format(again), u"W1"_s, 1), QString());
    EXPECT_EQ(Grid_GetCellByCol(format(again), u"W3"_s, 1), u"W2"_s);
    EXPECT_EQ(Grid_GetCellByCol(format(again), u"BEAHAPBI"_s, 2), u"12"_s);
    EXPECT_EQ(again->SlumpKijunCombo->currentIndex(), 2);
    EXPECT_EQ(again->KangdoKijunCombo->currentIndex(), 3);
    EXPECT_EQ(again->sendSettings().slumpIndex, 2);
}

TEST_P(MixSendDialog, AFailedFormatSaveIsShownOnceKeepsTheDialogOpenAndTheSettingsAreStillWritten)
{
    // Puts a failing procedure in place of the one that saves the format, under the same name.
    // Calling registerMixDesignProcedures() further down brings the real one back.
    qcdb::ProcRegistry::add(u"QM_QCG_0002_JUNSONG_UDT01_SP"_s, [](qcdb::ProcContext& ctx) {
        return mixdesign::procs::fail(ctx, 4001, u"전송포맷을 저장할 수 없습니다."_s);
    });
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    d->SlumpKijunCombo->setCurrentIndex(1);
    Grid_SetCellByCol(format(d), u"BEAHAPBI"_s, 2, u"12"_s);
    // Esc on a QDialog also ends in reject(), so this covers a closing that does not go through
    // the close button.
    d->reject();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().first().text.startsWith(u"전송포맷을 저장할 수 없습니다.\n"_s))
        << MessageBox::shown().first().text.toStdString();
    EXPECT_EQ(MessageBox::shown().first().caption, u"자료저장"_s);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Grid_GetCellByCol(format(d), u"BEAHAPBI"_s, 2), u"12"_s);
    // The settings are written even though the format was refused: the two saves do not depend on
    // each other. The count of 0 below shows that no part of the format was stored.
    EXPECT_EQ(ini(u"전송기준"_s, u"슬럼프기준"_s), u"1"_s);
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM QM_QCG_0002_JUNSONG"_s).toInt(), 0);

    // The store works again: the next close keeps the format and closes.
    registerMixDesignProcedures();
    // Emptied so that the check below speaks of the second closing alone and not of the failure
    // already shown.
    MessageBox::clear();
    d->reject();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_GT(raw->scalar(u"SELECT COUNT(*) FROM QM_QCG_0002_JUNSONG"_s).toInt(), 0);
}

// Neither controller has an alias here, because SetUp() removed DBALIAS.ini. Both show the
// controller panel and the BP kind, but the company list belongs to "누벨" alone, which plantCode
// records.
TEST_P(MixSendDialog, AControllerWithoutItsAliasSaysSoOnceAndClosesItself)
{
    struct Case
    {
        QString type;
        bool plantCode;
    };
    for (const Case& c : {Case{u"누벨"_s, true}, Case{u"새한디지탈_모벤"_s, false}}) {
        SCOPED_TRACE(c.type.toStdString());
        MessageBox::clear();
        TFQCG_0002_01_JUNSONG* d = open(c.type);
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().first().text,
                  u"배합비를 전송할 데이터베이스가 없습니다. 관리자에게 문의 하세요!"_s);
        EXPECT_EQ(MessageBox::shown().first().caption, u"오류"_s);
        // isVisibleTo() asks whether the child would show if the dialog did, so these checks hold
        // whether or not the dialog has already closed itself.
        EXPECT_TRUE(d->Nubel_Panel->isVisibleTo(d));
        EXPECT_EQ(d->Plant_CodeCombo->isVisibleTo(d), c.plantCode);
        EXPECT_TRUE(d->BpGubunCombo->isVisibleTo(d));
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible()); // the close it asked itself for
    }
}

TEST_P(MixSendDialog, NubelListsTheCompaniesOfItsAliasDatabase)
{
    const QString file = qctest::tempDir() + u"/nubel.sqlite"_s;
    QFile::remove(file);
    {
        // Kept in its own block so that bp goes out of scope before the dialog opens the same
        // file.
        QString error;
        auto bp = qcdb::QcDatabase::open(u"Provider=SQLite;Data Source="_s + file, &error);
        ASSERT_TRUE(bp) << error.toStdString();
        bp->createTable(u"CREATE TABLE Plant_Code (Plant_no VARCHAR(10), Plant_Name VARCHAR(40))"_s);
        bp->exec(u"INSERT INTO Plant_Code VALUES ('001', '본사'), ('002', '세종')"_s);
    }
    writeAliases(u"[BPDATA]\nConnection=Provider=SQLite;Data Source="_s + file + u"\n"_s);
    // The second company is stored on purpose: "001(본사)" would also be current if the dialog
    // simply took the first entry. The text has to match the list entry exactly, which is built as
    // number(name) from Plant_Code.
    IniFile(IniPath + u"배합비전송기준.ini"_s).writeString(u"전송기준"_s, u"회사코드"_s, u"002(세종)"_s);
    TFQCG_0002_01_JUNSONG* d = open(u"누벨"_s);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    ASSERT_EQ(d->Plant_CodeCombo->count(), 2);
    EXPECT_EQ(d->Plant_CodeCombo->itemText(0), u"001(본사)"_s);
    EXPECT_EQ(d->Plant_CodeCombo->currentText(), u"002(세종)"_s); // the stored choice stays
    EXPECT_FALSE(d->AdvTabSet1->isTabVisible(1));
    EXPECT_FALSE(d->JusongPathLabel->isVisibleTo(d));
    EXPECT_EQ(d->DbAliasLabel->text(), u"BPDATA"_s);
    // A change of the BP kind is saved at once.
    d->BpGubunCombo->setCurrentText(u"3"_s);
    // The dialog is still open here, so the value cannot come from the save done at closing.
    EXPECT_EQ(ini(u"전송기준"_s, u"BP구분"_s), u"3"_s);
}

TEST_P(MixSendDialog, MuhanControllerPageFollowsTheBpNumbersSqliteFile)
{
    const QString base = qctest::tempDir() + u"/muhan/"_s;
    QDir(base).removeRecursively();
    // Gives BP numbers A and B a folder, a database and an ini section each. The contents differ
    // so that the grid reveals which file is shown: A has two rows, B has one with code 0007.
    for (const QString& bp : {u"A"_s, u"B"_s}) {
        QDir().mkpath(base + bp);
        QString error;
        auto file = qcdb::QcDatabase::open(u"Provider=SQLite;Data Source="_s + base + bp + u"/bp.sqlite"_s, &error);
        ASSERT_TRUE(file) << error.toStdString();
        file->createTable(u"CREATE TABLE Formula (code VARCHAR(4), name VARCHAR(20), G1 REAL, C1 REAL)"_s);
        // A's rows go in with 0002 before 0001, so that finding 0001 first proves the sorting and
        // not the insertion order.
        if (bp == u"A")
            file->exec(
                u"INSERT INTO Formula VALUES ('0002', '25-27-150', 900, 371), ('0001', '25-24-150', 921, 343)"_s);
        else
            file->exec(u"INSERT INTO Formula VALUES ('0007', '25-30-150', 910, 400)"_s);
        IniFile ini(IniPath + u"배합비전송기준.ini"_s);
        // The BP number is part of the section name, for example 전송기준A. The folder ends in a slash
        // and the file name is stored apart from it.
        ini.writeString(u"전송기준"_s + bp, u"전송경로"_s, base + bp + u"/"_s);
        ini.writeString(u"전송기준"_s + bp, u"DbFileName"_s, u"bp.sqlite"_s);
    }
    TFQCG_0002_01_JUNSONG* d = open(u"무한4000"_s);
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join(u'\n').toStdString();
    EXPECT_TRUE(d->AdvTabSet1->isTabVisible(1));
    EXPECT_FALSE(d->BpGubunCombo->isVisibleTo(d)); // no BP kind for this controller
    EXPECT_TRUE(d->JusongPathLabel->isVisibleTo(d));
    QAbstractItemModel* m = d->DBGrid2->model();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 2);
    // This is a plain item model without a caption row: index 0 is the first record, unlike in the
    // two QcGridModel grids.
    EXPECT_EQ(m->index(0, 0).data().toString(), u"0001"_s); // ordered by code

    // An edit is written to the file at once.
    ASSERT_TRUE(m->setData(m->index(0, 1), u"25-24-120"_s));
    {
        // Reads through a second connection while the dialog is still open, so the edit must have
        // reached the file and not just the model.
        QString error;
        auto check = qcdb::QcDatabase::open(u"Provider=SQLite;Data Source="_s + base + u"A/bp.sqlite"_s, &error);
        EXPECT_EQ(check->scalar(u"SELECT name FROM Formula WHERE code = '0001'"_s).toString(), u"25-24-120"_s);
    }
    d->AdvTabSet1->setCurrentIndex(1);
    EXPECT_EQ(d->PageControl1->currentIndex(), 1);
    // The same search box serves both pages. With the controller page in front it moves in
    // DBGrid2, where 0002 sorts after 0001 and so stands at index 1.
    d->Edit1->setText(u"0002"_s);
    emit d->Edit1->returnPressed();
    EXPECT_EQ(d->DBGrid2->currentIndex().row(), 1);
    qctest::grab(d, u"mix-send-dialog-controller"_s);

    // Another BP number: its own section and its own file.
    d->BpNoCombo->setCurrentText(u"B"_s);
    EXPECT_EQ(d->JusongPathLabel->text(), base + u"B/"_s);
    // Fetched again, since the view may hold another model after the change of file and the old
    // pointer must not be relied on.
    m = d->DBGrid2->model();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 0).data().toString(), u"0007"_s);
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_P(MixSendDialog, SendWritesTheCheckedRowsAsTheyStandInTheGrid)
{
    // A site that sends the standard format (the demo site's plant is a 무한4000 now) and links its shipments by "SQL":
    // the ERP table first.
    raw->exec(u"UPDATE BSCONFIG_SITE SET CFG_VAL = 'Tarvo표준' WHERE CFG_CD = '0000000530'"_s);
    // The alias leads back to the test's own database, so what the send writes to the ERP table
    // can be counted through raw.
    writeAliases(u"[TARVOERPPRO]\nConnection="_s + qctest::lastConnectionString(GetParam()) + u"\n"_s);
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    QcGridModel& g = rows(d);
    const int check = Grid_ColByName(g, u"전송"_s);

    d->SpeedButton21->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, u"선택 체크된 자료가 없습니다. 체크후 전송하세요!"_s);

    // Row 3 (25-35-150) has no amounts: ticked with the others, nothing is sent anywhere and the row is named.
    g.setChecked(check, 1, true);
    g.setChecked(check, 2, true);
    g.setChecked(check, 3, true);
    MessageBox::clear();
    d->SpeedButton21->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text,
              u"배합량이 없는 배합은 전송할 수 없습니다. 아무것도 전송하지 않았습니다.\n"
              u"설계코드 3 (25-35-150): 시멘트 없음, 물 없음, 합계 0"_s);
    // Rows 1 and 2 were ticked as well and do have amounts, yet neither file nor the ERP table
    // received them: one row without amounts holds back the whole send.
    EXPECT_FALSE(QFile::exists(ExePath + u"전송배합표.db"_s));
    EXPECT_FALSE(QFile::exists(ExePath + u"전송배합표.txt"_s));
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM 전송배합표 WHERE 부문코드 = ?"_s, {kDept}).toInt(), 0);
    g.setChecked(check, 3, false);

    // Changed in the grid alone. The text file must then show 350 and not the stored 343, which
    // proves that the send takes the cells as shown and does not read the design again.
    Grid_SetCellByCol(g, u"C1"_s, 1, u"350"_s); // edited before sending
    MessageBox::clear();
    d->SpeedButton21->click();
    ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(MessageBox::shown().first().text, u"전송이 완료되었습니다."_s);
    EXPECT_TRUE(checked(d, 1)); // the boxes stay checked
    EXPECT_TRUE(QFile::exists(ExePath + u"전송배합표.db"_s));
    QFile text(ExePath + u"전송배합표.txt"_s);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Index 1 is the line of grid row 1; the line before it carries no mix. The fields are padded
    // on the left, so code 1 appears as five blanks and the digit, and 350 has at least two blanks
    // before it.
    const QList<QByteArray> lines = text.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("     1")) << lines[1].toStdString(); // 배합No, six bytes to the right
    EXPECT_TRUE(lines[1].contains("  350")) << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains("  343")) << lines[1].toStdString();
    // Two records for rows 1 and 2; row 3 was unticked before this send.
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM 전송배합표 WHERE 부문코드 = ?"_s, {kDept}).toInt(), 2);

    // The type is read again when sending: a site whose transfer was switched off is refused.
    raw->exec(u"UPDATE BSCONFIG_SITE SET CFG_VAL = '' WHERE CFG_CD = '0000000530'"_s);
    MessageBox::clear();
    d->SpeedButton21->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, u"배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!"_s);
}

TEST_P(MixSendDialog, SehanWithoutItsSuffixShowsTheControllerButIsRefusedWhenSending)
{
    // The controller's server does not answer: the page says so once and the dialog stays.
    writeAliases(u"[Tarvo_Sehan_Myodbc_A]\nConnection=Provider=MySQL;Data Source=127.0.0.1,1;Initial Catalog=bp\n"_s);
    // The site is set to the very name the dialog opens with, so the refusal below is due to the
    // name lacking its suffix and not to an empty setting.
    raw->exec(u"UPDATE BSCONFIG_SITE SET CFG_VAL = '새한디지탈' WHERE CFG_CD = '0000000530'"_s);
    TFQCG_0002_01_JUNSONG* d = open(u"새한디지탈"_s);
    // The alias exists and only the connection fails. That gives one message but, unlike an absent
    // alias, does not make the dialog close itself.
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->Nubel_Panel->isVisible());
    EXPECT_TRUE(d->AdvTabSet1->isTabVisible(1));
    EXPECT_EQ(d->DbAliasLabel->text(), u"Tarvo_Sehan_Myodbc_A"_s);
    rows(d).setChecked(Grid_ColByName(rows(d), u"전송"_s), 1, true);
    MessageBox::clear();
    d->SpeedButton21->click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, u"배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!"_s);
}

TEST_P(MixSendDialog, ThePathButtonMovesTheFolderAndSavesIt)
{
    const QString folder = qctest::tempDir() + u"/sendhere/"_s;
    QDir().mkpath(folder);
    TFQCG_0002_01_JUNSONG* d = open(u"Tarvo표준"_s);
    // The answer has to be registered before the click, because the button opens a dialog that
    // waits for it. A dialog that is not a file dialog is rejected, and the folder checks below
    // would then fail.
    answers.dialogs([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        EXPECT_EQ(QFileInfo(files->selectedFiles().value(0)).fileName(), u"전송배합표.txt"_s);
        files->selectFile(folder + u"전송배합표.txt"_s);
        return int(QDialog::Accepted);
    });
    d->SpeedButton1->click();
    // A file is picked but its folder is what counts: the file name is cut off and the closing
    // slash kept. The ini check that follows runs with the dialog still open, so the path is saved
    // at once.
    EXPECT_EQ(d->JusongPathLabel->text(), folder);
    EXPECT_EQ(ini(u"전송기준"_s, u"전송경로"_s), folder);
}

TEST_P(MixSendDialog, MuhanAccessControllerIsShownOrderedByCode)
{
    const QString folder = qctest::tempDir() + u"/muhanmdb/"_s;
    QDir().mkpath(folder);
    // The codes are text and stand in reverse order, so 0003 has to be moved ahead of 0012 by the
    // dialog.
    qctest::JetTable formula{u"formula"_s,
                             {{u"code"_s}, {u"name"_s}, {u"G1"_s, qctest::JetType::Double}},
                             {{u"0012"_s, u"25-24-150"_s, 921.0}, {u"0003"_s, u"25-21-120"_s, 930.0}}};
    // An empty result means the file was written; otherwise the returned text appears in the
    // failure.
    ASSERT_EQ(qctest::writeJetFile(folder + u"bpprod.mdb"_s, {formula}), QString());
    // Only the folder is stored, for BP number A with which the dialog opens. The file name is
    // left out so that the controller's default has to be used.
    IniFile(IniPath + u"배합비전송기준.ini"_s).writeString(u"전송기준A"_s, u"전송경로"_s, folder);
    TFQCG_0002_01_JUNSONG* d = open(u"무한4000"_s);
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(d->DbFileNameLabel->text(), u"bpprod.mdb"_s); // the default file of this controller
    QAbstractItemModel* m = d->DBGrid2->model();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), u"0003"_s);
    EXPECT_EQ(m->index(1, 1).data().toString(), u"25-24-150"_s);
    EXPECT_FALSE(m->flags(m->index(0, 1)).testFlag(Qt::ItemIsEditable)); // Access files are read, never written

    // A file that is not there: one message naming it.
    MessageBox::clear();
    d->BpNoCombo->setCurrentText(u"B"_s);
    // No section was written for B, so the folder with the Access file is not found for it.
    EXPECT_EQ(MessageBox::shown().size(), 1);
}

// TEST_P cases run only when their suite is instantiated, so without this line none of the tests
// above would run.
QC_INSTANTIATE_DB_SUITE(MixSendDialog);

} // namespace

} // namespace mixdesign_mix_send_dialog_test
