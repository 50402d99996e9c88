#pragma once

#include "framework/records/core/RecordLayout.h"
#include "master/core/GridStamps.h"
#include "qcdb/core/RowSet.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// Reads and writes of the option tables that the configuration editor and the per-material dialog share. Database
// errors are thrown as qcdb::DbError.

// The option definitions the editor lists, in ORD order: in use, present for the department and site, of the
// module, of the calling program when one is given, and by the listing rule of UMODIFY (administrator mode: 'Y'
// only; opened by a program: all but 'Y', 'A' included; from the menu: neither 'Y' nor 'A').
qcdb::RowSet ConfigOptions_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& moduleCd, const QString& callProgCd, bool adminMode);
// One definition as the per-material dialog loads it (in use, not administrator-only); empty when not found.
qcdb::RowSet ConfigOptions_Definition(qcdb::QcDatabase& db, const QString& cfgCd);
// The site's own value as stored (NULL reads empty; the default is not substituted).
QString ConfigOptions_SiteValue(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& cfgCd);
// The material's own value; empty when the material has no row.
QString ConfigOptions_ItemValue(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& cfgCd, int itemCd);
// The stored value row an option's save writes: the site's own (none stored yet is a state of its own), or the
// material's.
GridStamps::Parts ConfigOptions_SiteParts(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd);
GridStamps::Parts ConfigOptions_ItemParts(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd,
                                          int itemCd);
// The choices of an option in ORDNO order (CB_F1, CB_F2, CB_F3).
qcdb::RowSet ConfigOptions_Choices(qcdb::QcDatabase& db, const QString& cfgCd);
// The values (CB_F1) of the choices, in the same order.
QStringList ConfigOptions_ChoiceValues(qcdb::QcDatabase& db, const QString& cfgCd);
// Replaces the stored choices of the ERP data-source option: the names whose upper-case form contains
// "TARVOERPPRO", numbered by their position in the list, stored in upper case. With useSql false the option is left
// without choices.
void ConfigOptions_RebuildOdbcChoices(qcdb::QcDatabase& db, const QString& cfgCd, bool useSql,
                                      const QStringList& dataSourceNames);
// The user name of a material (ITEM_NM of QMITEM); empty when none.
QString ConfigOptions_ItemName(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int itemCd);
// Creates the per-material value rows of the option that the site lacks: every material of a group offered for the
// option (BSCONFIG_ITEMG, UYN not 'N') gets the group's default, unless the group already has any row for the
// option at this site. Returns the number of rows created.
int ConfigOptions_CreateItemRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& productCd, const QString& cfgCd);
// The per-material value row of a material: ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, CFG_VAL; empty when none.
qcdb::RowSet ConfigOptions_ItemRow(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& cfgCd, int itemCd);

// The editor's option list a_gr: only the value (CFG_VAL) of a program's option is typed, or of any option while one
// material's options are edited (perMaterial); every other cell is grey, and so is a value that says the option is
// set per material. The value's editor and the current row's colour are the form's.
GridLayout ConfigOptions_GridLayout(std::function<bool()> perMaterial);
