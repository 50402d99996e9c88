/*
 * Lists the staff of one department and site and adds, edits and deletes them through stored
 * procedures. A modal record dialog collects the fields, password and signature; the list window
 * reads them back, writes the staff row, then writes the signature as a separate step. The grid
 * rows double as the data source for editing, and the stamps taken at load time let an edit or
 * delete notice a row changed by someone else. Stamps are therefore retaken after this window's
 * own add or edit.
 */
#include "master/TFB_MER.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "master/RegisterWrite.h"
#include "master/TFB_QMCUST_ED.h"
#include "master/core/Customers.h"
#include "master/core/Staff.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Row names and captions pair up by position, so both lists must change together. Values are later
// fetched by these names.
const QStringList kDialogRows = {"MER_CD", "MER", "IN_DATE", "REMARK", "ORDNO", "UYN"};
const QStringList kDialogCaptions = {"코드", "성명", "등록일자", "비고", "순서", "사용유무"};
// Appended after Staff_Columns() in a document call; the values must end with MyBuMunCode and
// MySubsiteCd in this same order.
const QStringList kDocKeys = {"부문코드", "SUBSITE_CD"};

} // namespace

// An empty result means the choice was cancelled, and SpeedButton6Click then leaves the signature
// as it was.
std::function<QString(QWidget*)> TFB_MER_ED::ChooseFile = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("사인등록"), QString(),
                                        QStringLiteral("그림 파일 (*.jpg *.jpeg *.bmp *.png *.gif)"));
};

TFB_MER_ED::TFB_MER_ED(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_MER_ED");
    setWindowTitle(QStringLiteral("담당자등록"));
    auto* layout = new QVBoxLayout(this);
    c_gr = new QcGrid("c_gr", this);
    Master_RecordGrid(c_gr, kDialogRows, kDialogCaptions);
    Master_RecordFields(c_gr, this, "MER_CD");
    layout->addWidget(c_gr);
    layout->addWidget(new QLabel(QStringLiteral("* 코드가 빈칸이면 자동부여 됩니다."), this));

    auto* row = new QHBoxLayout;
    auto* pass = new QGroupBox(QStringLiteral("암호설정"), this);
    auto* pv = new QVBoxLayout(pass);
    PassEdit = new QLineEdit(pass);
    PassEdit->setObjectName("PassEdit");
    PassCheckEdit = new QLineEdit(pass);
    PassCheckEdit->setObjectName("PassCheckEdit");
    // The limit also applies to text set by code, which matters for the password comparison in
    // Btn_EditClick.
    for (QLineEdit* e : {PassEdit, PassCheckEdit}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(8);
    }
    pv->addWidget(new QLabel(QStringLiteral("암호"), pass));
    pv->addWidget(PassEdit);
    pv->addWidget(new QLabel(QStringLiteral("암호확인"), pass));
    pv->addWidget(PassCheckEdit);
    pv->addStretch(1);
    row->addWidget(pass);

    auto* sign = new QGroupBox(QStringLiteral("사인등록"), this);
    auto* sh = new QHBoxLayout(sign);
    Image1 = new QLabel(sign);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(85, 85);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);
    sh->addWidget(Image1);
    auto* sv = new QVBoxLayout;
    SpeedButton6 = Master_ToolButton(sign, "SpeedButton6", QStringLiteral("사인등록"));
    testbtn = Master_ToolButton(sign, "testbtn", QStringLiteral("사인삭제"));
    Stamp_Stretch_Check = new QCheckBox(QStringLiteral("원본크기유지"), sign);
    Stamp_Stretch_Check->setObjectName("Stamp_Stretch_Check");
    sv->addWidget(SpeedButton6);
    sv->addWidget(testbtn);
    sv->addWidget(Stamp_Stretch_Check);
    sv->addStretch(1);
    sh->addLayout(sv);
    row->addWidget(sign);
    layout->addLayout(row);

    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("등록"), QDialogButtonBox::AcceptRole)->setObjectName("BitBtn1");
    box->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole)->setObjectName("BitBtn2");
    connect(box, &QDialogButtonBox::accepted, this, &TFB_MER_ED::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TFB_MER_ED::reject);
    layout->addWidget(box);

    connect(SpeedButton6, &QToolButton::clicked, this, &TFB_MER_ED::SpeedButton6Click);
    connect(testbtn, &QToolButton::clicked, this, &TFB_MER_ED::testbtnClick);
    // A toggle needs a fresh paint from SignData, because the label may hold a picture already
    // stretched to 85 by 85.
    connect(Stamp_Stretch_Check, &QCheckBox::toggled, this, [this] { paintSign(); });
}

QString TFB_MER_ED::value(const QString& name) const
{
    return Master_RecordValue(c_gr, name);
}

void TFB_MER_ED::setValue(const QString& name, const QString& text)
{
    Master_SetRecordValue(c_gr, name, text);
}

// Bytes that do not load as a picture are dropped, so hasPicture() is true just when there is
// something to draw. SignFile stays untouched, which is how SignSave tells a stored signature from
// a newly chosen one.
void TFB_MER_ED::showSign(const QByteArray& data)
{
    SignData = QPixmap().loadFromData(data) ? data : QByteArray();
    paintSign();
}

// Decodes SignData anew on every call instead of reusing the label's pixmap, so switching between
// the two sizes loses no quality.
void TFB_MER_ED::paintSign()
{
    QPixmap pix;
    if (SignData.isEmpty() || !pix.loadFromData(SignData)) {
        Image1->clear();
        return;
    }
    // Checked: the picture at its own size (cut to the box); otherwise stretched to the box.
    Image1->setPixmap(Stamp_Stretch_Check->isChecked()
                          ? pix
                          : pix.scaled(Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The file is read before any state changes: a cancelled choice or an unreadable file leaves the
// earlier signature, and an earlier deletion, in force.
void TFB_MER_ED::SpeedButton6Click()
{
    const QString file = ChooseFile(this);
    if (file.isEmpty())
        return;
    const QByteArray data = Staff_SignFromFile(file);
    if (data.isEmpty()) {
        MessageBox::info(this, QStringLiteral("그림 파일을 읽을수 없습니다: ") + file);
        return;
    }
    SignFile = file;
    // Choosing a picture after a deletion cancels the deletion; with the flag still set, SignSave
    // would store an empty signature instead of the new file.
    SignDeleted = false;
    showSign(data);
}

// Changes the dialog's state and nothing in the database. The deletion is carried out by SignSave
// once the staff row has been saved, so cancelling the dialog keeps the stored signature.
void TFB_MER_ED::testbtnClick()
{
    if (MessageBox::askYesNo(this, QStringLiteral("등록된 사인을 지우시겠습니까?"), QStringLiteral("사인삭제")) !=
        MessageBox::Yes)
        return;
    SignData.clear();
    SignDeleted = true;
    SignFile.clear();
    paintSign();
}

// The confirmation is needed just for a changed password. Opened with "abc", leaving it alone
// passes with an empty confirmation box, while typing "abcd" passes after "abcd" is repeated. A
// new staff member starts from an empty OpenedPassword, so leaving the password blank passes too.
bool TFB_MER_ED::PasswordOk()
{
    if (PassEdit->text() != OpenedPassword && PassEdit->text() != PassCheckEdit->text()) {
        MsgBox_Top(QStringLiteral("입력한 암호가 다릅니다."), QStringLiteral("경고"), MessageBox::Buttons::Ok,
                   QStringLiteral("TOP"));
        return false;
    }
    return true;
}

// The base accept is reached after the password check passes; otherwise the dialog stays open with
// everything typed.
void TFB_MER_ED::accept()
{
    if (PasswordOk())
        TFmProgram::accept();
}

void TFB_MER_ED::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    // The arguments are column, then row: column 1 holds the values, and the row is looked up by
    // name so that reordering kDialogRows does not misplace the cursor.
    c_gr->model()->setCurrentCell(1, Grid_RowByName(*c_gr->model(), "MER"));
    c_gr->setFocus();
}

TFB_MER::TFB_MER(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_MER");
    setWindowTitle(QStringLiteral("담당자등록"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    SpeedButton35 = Master_ToolButton(this, "SpeedButton35", QStringLiteral("신규등록"));
    Btn_Edit = Master_ToolButton(this, "Btn_Edit", QStringLiteral("수정"));
    SpeedButton9 = Master_ToolButton(this, "SpeedButton9", QStringLiteral("삭제"));
    SpeedButton18 = Master_ToolButton(this, "SpeedButton18", QStringLiteral("닫기"));
    for (QToolButton* b : {SpeedButton35, Btn_Edit, SpeedButton9})
        tools->addWidget(b);
    tools->addStretch(1);
    tools->addWidget(SpeedButton18);
    layout->addLayout(tools);
    in_b_gr = new QcGrid("in_b_gr", this);
    layout->addWidget(in_b_gr, 1);
    MerGridInit();
    connect(SpeedButton35, &QToolButton::clicked, this, &TFB_MER::SpeedButton35Click);
    connect(Btn_Edit, &QToolButton::clicked, this, &TFB_MER::Btn_EditClick);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFB_MER::SpeedButton9Click);
    connect(SpeedButton18, &QToolButton::clicked, this, &QWidget::close);
}

// The list is read at the first show. Later show events keep the rows, the current row and the
// stamps as they are.
void TFB_MER::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        MerListLoad();
    }
}

void TFB_MER::MerGridInit()
{
    Master_ListGrid(in_b_gr, Staff_Columns(), Staff_Captions(), 1);
    in_b_gr->model()->setColWidth(0, 12);
}

void TFB_MER::MerListLoad()
{
    guarded([&] {
        // Stamps come before the rows on purpose. If another user writes between the two reads,
        // the stamp is older than the row shown and the change is noticed on saving; in the
        // reverse order it would go unnoticed.
        m_stamps.take(db(), MyBuMunCode, MySubsiteCd);
        Master_FillList(in_b_gr, Staff_List(db(), MyBuMunCode, MySubsiteCd), 1);
        // Width zero keeps the password out of sight, but the column must remain: Btn_EditClick
        // fills the dialog from this cell.
        in_b_gr->model()->setColWidth(Grid_ColByName(*in_b_gr->model(), "USERPASS"), 0);
    });
}

// Decides between three outcomes: a picture without a chosen file leaves the stored signature
// alone, a chosen file replaces it, and a deletion or the lack of a picture stores empty bytes.
// Call it after the staff row is saved.
void TFB_MER::SignSave(TFB_MER_ED& dialog, const QString& code)
{
    if (!dialog.SignDeleted && dialog.hasPicture()) {
        if (dialog.SignFile.isEmpty())
            return; // the stored signature stays
        // The file is read again here and may have gone since it was chosen. An empty result must
        // not be passed on, since empty bytes are what a deletion stores.
        const QByteArray jpeg = Staff_SignFromFile(dialog.SignFile);
        if (!jpeg.isEmpty())
            Staff_SaveSign(db(), MyBuMunCode, MySubsiteCd, code, jpeg);
        return;
    }
    Staff_SaveSign(db(), MyBuMunCode, MySubsiteCd, code, {});
}

void TFB_MER::SpeedButton35Click()
{
    guarded([&] {
        TFB_MER_ED dialog(this);
        dialog.setValue("IN_DATE", QDate::currentDate().toString("yyyy-MM-dd"));
        QString saved;
        // The callback runs for a confirmed dialog; returning false brings the dialog back with
        // its input, returning true ends it. The saved code leaves through the captured variable.
        const bool done = dialogSave::execUntilSaved(&dialog, [&] {
            if (dialog.value("MER").trimmed().isEmpty()) {
                MessageBox::info(this, QStringLiteral("성명이 없어서 등록할수 없습니다."));
                return false;
            }
            QString code = dialog.value("MER_CD").trimmed();
            // A typed code is kept. A generated one is not written back to the dialog, so another
            // attempt after a failure asks for the next code again.
            if (code.isEmpty())
                code = Staff_NextCode(db());
            if (code.isEmpty()) {
                MessageBox::info(this, QStringLiteral("코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"));
                return false;
            }
            QcGridModel& m = *in_b_gr->model();
            // An empty list still has one blank row under the header, and that row is used first.
            // With three staff members rowCount() is 4; adding a row makes it 5 and the new row is
            // 4.
            int row = 1;
            if (!Grid_GetCellByCol(m, "MER_CD", 1).trimmed().isEmpty()) {
                m.addRow();
                row = m.rowCount() - 1;
            }
            m.setCurrentCell(m.currentCol(), row);
            // The order must be that of Staff_Columns(): the loop below and the document call both
            // match values to columns by position.
            const QStringList values = {Cust_CodeText(code),
                                        dialog.value("MER"),
                                        dialog.value("UYN"),
                                        dialog.value("IN_DATE"),
                                        dialog.value("REMARK"),
                                        dialog.value("ORDNO"),
                                        dialog.Stamp_Stretch_Check->isChecked() ? "Y" : "N",
                                        dialog.PassEdit->text()};
            for (int i = 0; i < values.size(); ++i)
                Grid_SetCellByCol(m, Staff_Columns()[i], row, values[i]);
            const DocCallResult r =
                Document_Call(db(), "QM_MER_INS_01_SP", "QM_MER_INS_01_SP.xml", "QM_MER", Staff_Columns() + kDocKeys,
                              {values + QStringList{MyBuMunCode, MySubsiteCd}}, false);
            if (!r.ok) {
                MessageBox::info(this, r.message);
                // The row was filled before the call, so a failure has to take it out again. A
                // count of 2 is the header plus this row, which is blanked to keep one data row;
                // with 5 rows the last one is removed.
                if (m.rowCount() <= 2)
                    m.clearRow(row);
                else
                    m.removeRows(row, 1);
                return false;
            }
            // Keeps the code as formatted by Cust_CodeText, so the signature and the stamp use the
            // same text as the staff row.
            saved = values[0];
            return true;
        });
        if (!done)
            return;
        // The staff row is stored: what follows does not bring the dialog back.
        SignSave(dialog, saved);
        // Taken after the signature write so that the new stamp covers both steps, and a later
        // edit of this row is not mistaken for a clash with another user.
        m_stamps.retake(db(), saved);
        Master_FitColumns(in_b_gr);
    });
}

// Edits the current row. The code and row number are fixed before the dialog opens, and the save
// callback keeps using both on every attempt.
void TFB_MER::Btn_EditClick()
{
    guarded([&] {
        QcGridModel& m = *in_b_gr->model();
        const int row = m.currentRow();
        const QString code = Grid_GetCellByCol(m, "MER_CD", row).trimmed();
        if (code.isEmpty())
            return;
        TFB_MER_ED dialog(this);
        dialog.Hint = QStringLiteral("수정");
        for (const char* c : {"MER_CD", "MER", "IN_DATE", "REMARK", "ORDNO"})
            dialog.setValue(c, Grid_GetCellByCol(m, c, row));
        const QString uyn = Grid_GetCellByCol(m, "UYN", row);
        // A blank flag in the list does not overwrite the value the dialog starts with.
        if (!uyn.isEmpty())
            dialog.setValue("UYN", uyn);
        dialog.PassEdit->setText(Grid_GetCellByCol(m, "USERPASS", row));
        // Read back from the field, not from the grid, because the field cuts text at 8
        // characters. A stored text of 10 would otherwise differ from the 8 shown, and an
        // untouched password would ask for confirmation.
        dialog.OpenedPassword = dialog.PassEdit->text();
        dialog.Stamp_Stretch_Check->setChecked(Grid_GetCellByCol(m, "USERSTRETCH", row) == "Y");
        dialog.showSign(Staff_LoadSign(db(), MyBuMunCode, MySubsiteCd, code));
        const bool done = dialogSave::execUntilSaved(&dialog, [&] {
            QStringList values;
            // Built by looping over Staff_Columns(), so the values follow its order by themselves.
            // MER_CD comes from the opened row, so a code retyped in the dialog cannot redirect
            // the update to another staff member.
            for (const QString& c : Staff_Columns()) {
                if (c == "USERSTRETCH")
                    values << (dialog.Stamp_Stretch_Check->isChecked() ? "Y" : "N");
                else if (c == "USERPASS")
                    values << dialog.PassEdit->text();
                else if (c == "MER_CD")
                    values << code;
                else
                    values << dialog.value(c);
            }
            DocCallResult r;
            // The procedure's result leaves the callback through r, because the return value just
            // tells whether the write went ahead. Both have to be checked before the save counts
            // as done.
            const bool ran = registerWrite(
                this, db(), m_stamps, code, code + QStringLiteral(" ") + dialog.value("MER"), false,
                [&] {
                    r = Document_Call(db(), "QM_MER_UDT_01_SP", "QM_MER_UDT_01_SP.xml", "QM_MER",
                                      Staff_Columns() + kDocKeys, {values + QStringList{MyBuMunCode, MySubsiteCd}},
                                      true);
                    return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
                },
                [&] {
                    // The list row and the dialog show the stored staff member.
                    const QStringList stored = Staff_Row(db(), MyBuMunCode, MySubsiteCd, code);
                    // The loop runs over what was returned, so an empty result leaves the row's
                    // cells unchanged.
                    for (int i = 0; i < stored.size(); ++i)
                        Grid_SetCellByCol(m, Staff_Columns()[i], row, stored[i]);
                    for (const char* c : {"MER", "IN_DATE", "REMARK", "ORDNO", "UYN"})
                        dialog.setValue(c, Grid_GetCellByCol(m, c, row));
                });
            if (!ran) {
                // Nothing was written: the list row shows what the table holds.
                const QStringList stored = Staff_Row(db(), MyBuMunCode, MySubsiteCd, code);
                for (int i = 0; i < stored.size(); ++i)
                    Grid_SetCellByCol(m, Staff_Columns()[i], row, stored[i]);
                return false;
            }
            if (!r.ok) {
                // The list shows what the table holds.
                const QStringList stored = Staff_Row(db(), MyBuMunCode, MySubsiteCd, code);
                for (int i = 0; i < stored.size(); ++i)
                    Grid_SetCellByCol(m, Staff_Columns()[i], row, stored[i]);
                MessageBox::info(this, r.message);
                return false;
            }
            return true;
        });
        if (!done)
            return;
        // Reached after a successful update, so a refused or cancelled edit never touches the
        // stored signature.
        SignSave(dialog, code);
        m_stamps.retake(db(), code); // the signature is this user's own write too
        MessageBox::info(this, QStringLiteral("저장되었습니다!"), QStringLiteral("저장"));
        Master_FitColumns(in_b_gr);
    });
}

// Deletes the current row after a confirmation. The grid changes last, once the procedure has
// reported no error, so a failed delete leaves the person listed.
void TFB_MER::SpeedButton9Click()
{
    guarded([&] {
        QcGridModel& m = *in_b_gr->model();
        const int row = m.currentRow();
        const QString code = Grid_GetCellByCol(m, "MER_CD", row).trimmed();
        if (code.isEmpty())
            return; // an empty list has nothing to delete
        if (MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("경고")) !=
            MessageBox::Yes)
            return;
        DocCallResult r;
        r.ok = true; // a row another user removed already leaves the list all the same
        const bool ran = registerWrite(
            this, db(), m_stamps, code, code + QStringLiteral(" ") + Grid_GetCellByCol(m, "MER", row), true,
            [&] {
                // Parameter names and values pair by position; swapping entries in one list alone
                // would send a value under the wrong name.
                r = Positional_Call(db(), "QM_MER_DEL_01_SP", {"@AS_BuMunCode", "@AS_SUBSITE_CD", "@AN_MER_CD"},
                                    {MyBuMunCode, MySubsiteCd, code});
                return r.ok ? SaveResult::saved() : SaveResult::notRun(r.message);
            },
            [&] { MerListLoad(); });
        if (!ran)
            return;
        if (!r.ok) {
            MessageBox::info(this, r.message);
            return;
        }
        // The same rule as when adding: with a count of 2 the last person's row is blanked, not
        // removed, because SpeedButton35Click expects a row 1 to look at.
        if (m.rowCount() <= 2)
            m.clearRow(row);
        else
            m.removeRows(row, 1);
        Master_FitColumns(in_b_gr);
    });
}
