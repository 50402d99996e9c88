#pragma once

#include "shipping/erpplan/core/PlanPickers.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The shipping program's day plan (CHULHACR of its year file), one day at a time, as the laboratory sets the mix
// columns of each planned delivery in place: read with every column, written back with one UPDATE per changed row in
// one transaction of the year file. Every value is read and written as text.
namespace shipping {

// A column of the plan editor's day grid.
struct ChulhacrColumn
{
    const char* name;
    const char* title;
    int width;
    bool editable;
};
// The day grid's columns in order (after the grid's fixed first column).
const QList<ChulhacrColumn>& Chulhacr_Columns();
// The editable columns: the set number and the six columns with a picker.
bool Chulhacr_IsEditable(const QString& column);
// The concrete class and air content: only in year files whose CHULHACR has CON_GB.
bool Chulhacr_IsOptional(const QString& column);

// Whether the year file's CHULHACR has the concrete class (and with it the air content).
bool Chulhacr_HasConcreteClass(qcdb::QcDatabase& zemo);
// The plan rows of a day ("YYYY-MM-DD"), by DISPLAYNO, with every column of the table.
qcdb::RowSet Chulhacr_ReadDay(qcdb::QcDatabase& zemo, const QString& day);

// One plan row as the editor holds it, by column name (DISPLAYNO included).
using ChulhacrRow = QHash<QString, QString>;
// The DISPLAYNOs of changed rows that matched no row of the day (deleted from the plan since they were read): their
// change was not written.
struct ChulhacrSaveOutcome
{
    QStringList missing;
};
// Writes the changed rows of the day, each by CREATEDAY and DISPLAYNO, in one transaction: the two blend materials,
// the two cement types, the set number only when the row's is not blank (a cleared set number keeps the stored one),
// and the concrete class and air content only when `concreteClass`. A failure rolls the whole save back and is thrown
// as qcdb::DbError.
ChulhacrSaveOutcome Chulhacr_SaveRows(qcdb::QcDatabase& zemo, const QString& day, bool concreteClass,
                                      const QList<ChulhacrRow>& changed);

// The blend materials of the first HONJERYO_KIJUN range that holds the set number (compared as text, as the shipping
// program keeps them); nothing when no range does.
struct BlendPair
{
    QString honjeryo1;
    QString honjeryo2;
};
std::optional<BlendPair> HonJeryo_ForSetNo(qcdb::QcDatabase& zemo, const QString& setNo);

// The lists of the plan's blend-material and cement pickers (TFPOPUP_GDB), with the caption and the message of an
// empty table.
PickList HonJeryo_PickList(qcdb::QcDatabase& zemo);
PickList Ciment_PickList(qcdb::QcDatabase& zemo);

// Where the blend-material basis ("SetNo기준" 0, "규격No기준" 1) is kept: HonJeryo.cfg beside the year file the alias
// names when that file is on this machine, else (a server's file, or no year file named) in the INI folder.
QString honJeryoCfgPath(const QString& dataSource, const QString& iniDir);
// The basis kept in the file; a missing file is written with 0 first. An unreadable line reads as 0.
int honJeryoCfg_Load(const QString& path);
// Writes the basis as the file's only line; false when the file could not be written.
bool honJeryoCfg_Save(const QString& path, int index);

} // namespace shipping
