#pragma once

#include "master/core/SiteIdentity.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace qcdb {
class QcDatabase;
}

// The site's name, address and telephone as its prints carry them: asked when a database of a site's own is first
// opened, and changed later from the same place (the site strip of the main window). The identity is saved when the
// user confirms; a name is required.
class SiteIdentityDialog : public QDialog
{
public:
    SiteIdentityDialog(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, bool firstOpen,
                       QWidget* parent = nullptr);

    QLineEdit* Edt_SiteName;
    QLineEdit* Edt_ShortName;
    QLineEdit* Edt_Address;
    QLineEdit* Edt_Tel;
    QLineEdit* Edt_Fax;
    QPushButton* Btn_Save;

    // Shows the dialog (through the program forms' dialog seam) until the identity is saved or the user gives up; a
    // save that fails says why and the dialog comes back with what was typed. True when an identity was saved.
    static bool ask(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, bool firstOpen,
                    QWidget* parent);
};
