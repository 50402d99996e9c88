/*
 * Keeps the visibility and width of grid columns in one INI file per form key and brings them back
 * to the columns. FieldSettings_Apply reads and records in the same pass: with open rows it finds
 * entries by the fields' display labels, otherwise by the column titles. The chooser functions
 * list, rewrite or delete the same entries, so a change made there takes effect at the next
 * FieldSettings_Apply. Sql_InUseFilter stands apart and builds an SQL condition without touching
 * the file.
 */
#include "shipping/erpgrid/core/FieldSettings.h"

#include "framework/core/RunState.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/IniFile.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QFile>
#include <algorithm>

namespace erpgrid {

namespace {

const QString kFields = QStringLiteral("그리드필드");
const QString kSizes = QStringLiteral("그리드필드사이즈");
const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");
const QString kAdmixture = QStringLiteral("혼화제");
const QString kSubtotal = QStringLiteral("소계");

// Every write rewrites the file: a value already there is not written again.
void put(IniFile& ini, const QString& section, const QString& key, const QString& value)
{
    // An absent key is written even when reading it already gives the wanted value.
    if (!ini.valueExists(section, key) || ini.readString(section, key) != value)
        ini.writeString(section, key, value);
}

void record(IniFile& ini, const QString& label, const QString& shown, int width)
{
    put(ini, kFields, label, shown);
    put(ini, kSizes, label, QString::number(width));
}

} // namespace

QString fieldSettingsFile(const QString& key)
{
    // Keys that differ only in their slashes share a file: "A/B" and "AB" both give AB.INI.
    return TempIniPath + DeleteAll(key, QStringLiteral("/")) + QStringLiteral(".INI");
}

void FieldSettings_Apply(const QString& key, ErpRows* rows, ErpColumns& columns, bool save, const QString& productKind,
                         bool applyWidths, bool applyVisibility)
{
    const bool open = rows && rows->isOpen();
    // The admixture fields belong to ready-mixed concrete only.
    if (!productKind.isEmpty()) {
        // Done before the file is applied, because the pass over open rows skips fields that are
        // not visible: a field hidden here is neither shown nor recorded there.
        const bool shown = productKind == QStringLiteral("레미콘");
        if (rows) {
            for (const ErpField& f : rows->fields()) {
                if (f.displayLabel().contains(kAdmixture))
                    rows->setFieldVisible(f.name, shown);
            }
        }
        for (ErpColumn& c : columns) {
            if (columnTitle(c, rows).contains(kAdmixture))
                c.visible = shown;
        }
    }

    IniFile ini(fieldSettingsFile(key));
    if (!open) {
        // The columns the form laid out, by their titles.
        for (ErpColumn& c : columns) {
            const QString title = columnTitle(c, rows);
            // A blank title names no entry, so the column is passed over unless its field is the
            // subtotal.
            if (title.trimmed().isEmpty() && c.fieldName != kSubtotal)
                continue;
            const QString value = ini.readString(kFields, title).trimmed();
            // Only the bare words count on this path. An entry "TRUE,120" matches neither and
            // falls to the last branch, which rewrites it when save is on and the column is
            // visible.
            if (value == kTrue) {
                c.visible = true;
                const QString size = ini.readString(kSizes, title);
                // A missing, unreadable or non-positive width leaves the one the form gave.
                if (!size.isEmpty() && StrToIntOrZero(size) > 0)
                    c.width = StrToIntOrZero(size);
                // Recorded after the reading above, so a usable stored width stays and otherwise
                // the form's own is filled in.
                if (save)
                    record(ini, title, kTrue, c.width);
            } else if (value == kFalse) {
                c.visible = false;
                if (save)
                    record(ini, title, kFalse, c.width);
            } else if (save && c.visible) {
                // No usable entry yet: a visible column gets one, a hidden one stays unrecorded.
                record(ini, title, kTrue, c.width);
            }
        }
        return;
    }

    for (const ErpField& f : rows->fields()) {
        const QString label = f.displayLabel();
        if (!f.visible || label.trimmed().isEmpty())
            continue;
        const int i = columnOfField(columns, f.name);
        if (i < 0)
            continue;
        ErpColumn& c = columns[i];
        const QString value = ini.readString(kFields, label);
        // This entry is written even without save, so that the field chooser, which lists what the
        // file holds, can offer the field.
        if (value.isEmpty()) {
            record(ini, label, kTrue, c.width); // a field seen for the first time: as it is on screen
        } else if (value.contains(kTrue)) {
            // With save the screen wins: its width goes into the file and nothing is taken from
            // there.
            if (save) {
                record(ini, label, kTrue, c.width);
            } else {
                int width = StrToIntOrZero(ini.readString(kSizes, label));
                const int comma = value.indexOf(QLatin1Char(','));
                if (comma >= 0) {
                    // An old entry with its width after the comma: the width entry, when it has one, wins.
                    put(ini, kFields, label, kTrue);
                    // "TRUE,120" without a width entry gives "120" and so a width of 120. value
                    // was read before the entry was rewritten, so the part after the comma is
                    // still at hand.
                    if (width == 0)
                        width = StrToIntOrZero(value.mid(comma + 1, 3));
                }
                // 0 stands for no usable width; the column then keeps its own.
                if (applyWidths && width != 0)
                    c.width = width;
                if (applyVisibility)
                    c.visible = true;
            }
        } else if (applyVisibility) {
            c.visible = false;
        }
    }
    // A subtotal shows its field name.
    for (const ErpField& f : rows->fields()) {
        // Comes after the loop above, which finds a field's entry by the label cleared here.
        if (f.name.trimmed() == kSubtotal)
            rows->setFieldLabel(f.name, QString());
    }
}

QList<ChooserItem> FieldChooser_Items(const QString& key, const QStringList& shownLabels)
{
    const IniFile ini(fieldSettingsFile(key));
    QList<ChooserItem> items;
    for (const QString& label : ini.keys(kFields)) {
        if (!shownLabels.contains(label))
            continue;
        const QString value = ini.readString(kFields, label);
        items << ChooserItem{label, !value.isEmpty() && value.contains(kTrue)};
    }
    // The comparison goes by Unicode value, which for Korean syllables is also their dictionary
    // order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ChooserItem& a, const ChooserItem& b) { return a.label < b.label; });
    return items;
}

bool FieldChooser_Write(const QString& key, const QList<ChooserItem>& items)
{
    IniFile ini(fieldSettingsFile(key));
    // Holds the single writes back until commit, whose result is the answer to the caller.
    ini.holdWrites();
    for (const ChooserItem& item : items) {
        if (!ini.readString(kFields, item.label).isEmpty())
            put(ini, kFields, item.label, item.ticked ? kTrue : kFalse);
    }
    return ini.commit();
}

void FieldChooser_Reset(const QString& key)
{
    const QString file = fieldSettingsFile(key);
    if (QFile::exists(file))
        QFile::remove(file);
}

QString Sql_InUseFilter(const QString& ignored, const QString& column, const qcdb::ErpDialect& dialect)
{
    Q_UNUSED(ignored);
    // In SQL a comparison of NULL with 'N' is not true, so without ifNull rows with no flag would
    // drop out. The leading AND means the text is appended to an existing condition.
    return QStringLiteral(" AND (") + dialect.ifNull(column, QStringLiteral("''")) + QStringLiteral(" <> 'N') ");
}

} // namespace erpgrid
