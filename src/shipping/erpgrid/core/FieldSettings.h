#pragma once

#include "shipping/erpgrid/core/ErpGridColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class ErpDialect;
}

// Which fields a database grid shows and how wide its columns are, kept per form key on the user's machine in
// TEMP_INI/<key without "/">.INI: section "그리드필드" holds "TRUE"/"FALSE" under each field's display label (an old
// "TRUE,<width>" carries a width in its first three digits), section "그리드필드사이즈" the width in pixels.
namespace erpgrid {

class ErpRows;

// The settings file of a form key (every "/" of the key removed).
QString fieldSettingsFile(const QString& key);

// Applies the settings file of the key to the grid's columns and, with save, records their current state in it.
// rows may be null or closed: then the columns the form laid out are handled by their titles. A product kind, when
// given, first shows the fields and columns labelled "혼화제" for "레미콘" only and hides them for any other kind.
void FieldSettings_Apply(const QString& key, ErpRows* rows, ErpColumns& columns, bool save, const QString& productKind,
                         bool applyWidths, bool applyVisibility);

// One item of the field chooser.
struct ChooserItem
{
    QString label;
    bool ticked = false;
};
// The chooser's items: the labels of the file's "그리드필드" section that the grid shows (shownLabels), ticked when
// their value holds "TRUE", in ascending order of the labels.
QList<ChooserItem> FieldChooser_Items(const QString& key, const QStringList& shownLabels);
// Writes the ticks back: "TRUE" or "FALSE" for every item that already has a value (widths are left alone), all in
// one write; false when the file cannot be written (it then stays as it was).
bool FieldChooser_Write(const QString& key, const QList<ChooserItem>& items);
// "초기화": the key's settings file goes, so that the next recording pass shows every field again.
void FieldChooser_Reset(const QString& key);

// The condition that keeps rows whose in-use flag is anything but "N" (NULL counts as in use), in the ERP's own SQL:
// " AND (ISNULL(column, '') <> 'N') " on SQL Server, COALESCE elsewhere. The first argument is not read.
QString Sql_InUseFilter(const QString& ignored, const QString& column, const qcdb::ErpDialect& dialect);

} // namespace erpgrid
