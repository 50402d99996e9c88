// The register's entries into the transfer of QC designs: the registration method, the QC design list and the
// transfer itself.
#include "shipping/register/PAS_KJ_QC_DATALOAD_SQL.h"
#include "shipping/register/Pas_KJ_SIBANGBEAHAPADD.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/pas_QCTOERP_SerlKeaBunho_load_Sql.h"

#include <QRadioButton>
#include <memory>

// Maps the closed dialog to a method. Anything but an accepted dialog is None, whatever button was
// ticked.
RegisterAddMethod register_ChooseAddMethod(TFmProgram* parent)
{
    // Owned here because the radio buttons are read after ExecDialog returns; each return path
    // frees the dialog.
    std::unique_ptr<TKJ_SIBANGBEAHAPADD> dialog(new TKJ_SIBANGBEAHAPADD(parent));
    parent->copyContextTo(dialog.get());
    if (TFmProgram::ExecDialog(dialog.get()) != QDialog::Accepted)
        return RegisterAddMethod::None;
    if (dialog->RadioButton1->isChecked())
        return RegisterAddMethod::Manual;
    if (dialog->RadioButton3->isChecked())
        return RegisterAddMethod::FromQc;
    return RegisterAddMethod::None;
}

// The result of ExecDialog is ignored on purpose of the contract: QCNEWSNO alone tells whether a
// number was registered, so it is reported however the list was closed.
QString register_OpenQcDesignList(TFmProgram* parent, const RegisterKey& key)
{
    std::unique_ptr<TQCTOERP_SerlKeaBunho_load_Sql> dialog(new TQCTOERP_SerlKeaBunho_load_Sql(parent));
    parent->copyContextTo(dialog.get());
    dialog->key = key;
    dialog->Hint = key.designNo;
    TFmProgram::ExecDialog(dialog.get());
    return dialog->QCNEWSNO;
}

QString register_OpenTransfer(TFmProgram* parent, const RegisterKey& key, const QStringList& qcDesignNos)
{
    std::unique_ptr<TKJ_QC_DATALOAD_SQL> dialog(new TKJ_QC_DATALOAD_SQL(parent));
    parent->copyContextTo(dialog.get());
    // Hint carries the product kind's name here, while the design list above gets the design
    // number in its Hint.
    dialog->Hint = key.productKindName;
    dialog->setDesigns({key.department, key.site, key.productKind}, qcDesignNos);
    TFmProgram::ExecDialog(dialog.get());
    return dialog->QCNEWSNO;
}
