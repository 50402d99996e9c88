#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The record of one menu node.
struct TNodeMenu
{
    QString MENU_CD;
    QString MENU_NM;
    QString MODULE_CD;
    QString DESCT;
    QString EXEID;
    QString PROG_CD;
    int level = 1;
    QString PRODUCT_CD;
    QString PRODUCT_NM;
    QString TABMENU_NM;
};

// A node as the tree shows it: its record, its caption and whether it can be expanded.
struct MenuEntry
{
    TNodeMenu node;
    QString caption;
    bool expandable = false;
};

// The menu code of a module root: the module code padded with "0" to 10 characters.
QString Menu_ModuleMenuCd(const QString& moduleCd);

// Module roots: the module table's rows whose code contains "QM", in ORDNO order.
QList<MenuEntry> Menu_ModuleRoots(qcdb::QcDatabase& db);
// Menu roots: the bsMenu rows without a parent, in ORDNO order, whether in use or not.
QList<MenuEntry> Menu_Roots(qcdb::QcDatabase& db);
// Children of a node: its bsMenu rows in use, in ORDNO order. The weighing-data entries appear only when the
// weighing-data server option is set.
QList<MenuEntry> Menu_Children(qcdb::QcDatabase& db, const TNodeMenu& parent);
// True when any bsMenu row, in use or not, has the menu code as its parent.
bool Menu_HasChildren(qcdb::QcDatabase& db, const QString& menuCd);
// True when option "0000000254" (the weighing-data server) has a value.
bool Menu_WeighServerSet(qcdb::QcDatabase& db);

// The department and site of the login: the first row of bsSUBSITE into the run-time state (cleared first).
// Database errors are thrown as qcdb::DbError.
void Site_Load(qcdb::QcDatabase& db);

namespace shell {

// The programs of the menu, "name (program id)", each once, in menu order (rows in use that name a program).
QStringList menuPrograms(qcdb::QcDatabase& db);

} // namespace shell
