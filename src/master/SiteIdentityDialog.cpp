/*
 * Shows and saves the name, short name, address and phone numbers of one site in a modal dialog.
 * The constructor builds the fields and fills them from the database; ask() runs the dialog and
 * writes the fields back through a callback. firstOpen changes only the wording, not what is read
 * or saved.
 */
#include "master/SiteIdentityDialog.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "qcdb/core/DbError.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SiteIdentityDialog::SiteIdentityDialog(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                       bool firstOpen, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SiteIdentityDialog"));
    setWindowTitle(QStringLiteral("사업장 정보"));
    // Makes one field owned by the dialog. The object name matches the member's name, and text
    // beyond maxLength is not accepted.
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setMinimumWidth(320);
        return e;
    };
    // The lengths are those of the site row's columns.
    Edt_SiteName = edit("Edt_SiteName", 100);
    Edt_ShortName = edit("Edt_ShortName", 100);
    Edt_Address = edit("Edt_Address", 200);
    Edt_Tel = edit("Edt_Tel", 20);
    Edt_Fax = edit("Edt_Fax", 20);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("사업장명"), Edt_SiteName);
    form->addRow(QStringLiteral("약칭"), Edt_ShortName);
    form->addRow(QStringLiteral("주소"), Edt_Address);
    form->addRow(QStringLiteral("전화"), Edt_Tel);
    form->addRow(QStringLiteral("팩스"), Edt_Fax);
    auto* note =
        new QLabel(firstOpen ? QStringLiteral("새 데이타베이스입니다. 성적서와 보고서에 인쇄될 사업장 정보를 "
                                              "입력하십시오.\n나중에 주 화면 왼쪽 위의 사업장명을 눌러 바꿀 수 "
                                              "있습니다.")
                             : QStringLiteral("성적서와 보고서에 인쇄될 사업장 정보입니다."),
                   this);
    note->setObjectName(QStringLiteral("Lbl_Note"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    Btn_Save = buttons->button(QDialogButtonBox::Save);
    Btn_Save->setText(QStringLiteral("저장"));
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    // On first opening the cancel button reads "나중에" (later), but it rejects the dialog just the
    // same.
    buttons->button(QDialogButtonBox::Cancel)->setText(firstOpen ? QStringLiteral("나중에") : QStringLiteral("취소"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The row is read last, when all fields exist. A database error is shown and goes no further,
    // so the dialog still opens, with its fields empty.
    try {
        const master::SiteIdentity id = master::siteIdentity(db, buMunCode, subsiteCd);
        Edt_SiteName->setText(id.name);
        Edt_ShortName->setText(id.shortName);
        Edt_Address->setText(id.address);
        Edt_Tel->setText(id.tel);
        Edt_Fax->setText(id.fax);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
}

// The dialog lives on the stack for the whole call, so the callback can read its fields at each
// attempt to save.
bool SiteIdentityDialog::ask(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, bool firstOpen,
                             QWidget* parent)
{
    SiteIdentityDialog dialog(db, buMunCode, subsiteCd, firstOpen, parent);
    return dialogSave::execUntilSaved(&dialog, [&] {
        // The values are matched by position: name, short name, address, phone, fax. All are
        // strings, so the compiler would not notice two of them swapped.
        master::saveSiteIdentity(db, buMunCode, subsiteCd,
                                 {dialog.Edt_SiteName->text(), dialog.Edt_ShortName->text(), dialog.Edt_Address->text(),
                                  dialog.Edt_Tel->text(), dialog.Edt_Fax->text()});
        // Reached only when the save did not throw; true reports it as done.
        return true;
    });
}
