/*
 * Turns a record's layout into small in-memory grids that go along with a save. One function tells
 * whether the layout calls for them and another builds them; a separate helper shapes the single
 * row of a new record.
 */
#include "framework/records/core/RecordSave.h"

#include "framework/records/core/RecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace recordSave {

bool calculated(const RecordLayout& layout)
{
    return !layout.documents.isEmpty() || std::any_of(layout.grids.cbegin(), layout.grids.cend(),
                                                      [](const GridLayout& g) { return !g.leadingFields.isEmpty(); });
}

std::vector<std::unique_ptr<QcGridModel>> documents(const RecordLayout& layout, const QStringList& savedGrids,
                                                    QObject* owner)
{
    // Each grid belongs to this vector and is also a child of owner, so the vector must be
    // released before owner is destroyed, or the grids would be deleted twice.
    std::vector<std::unique_ptr<QcGridModel>> out;
    // The fields a grid's rows start with go as its "<grid>CALC_FIELD" list, for this save only.
    for (const GridLayout& g : layout.grids) {
        if (g.leadingFields.isEmpty() || !savedGrids.contains(g.grid))
            continue;
        auto list = std::make_unique<QcGridModel>(owner);
        list->setObjectName(g.grid + QStringLiteral("CALC_FIELD"));
        list->setFixedRows(0);
        list->setFixedCols(0);
        list->setColCount(1);
        // One field per row in one column: three leading fields fill cells (0, 0) to (0, 2).
        list->setRowCount(int(g.leadingFields.size()));
        for (int r = 0; r < g.leadingFields.size(); ++r)
            list->setCellText(0, r, g.leadingFields[r]);
        out.push_back(std::move(list));
    }
    for (const RecordDocument& d : layout.documents) {
        auto doc = std::make_unique<QcGridModel>(owner);
        doc->setObjectName(d.name);
        doc->setHint(d.table);
        d.fill(*doc);
        out.push_back(std::move(doc));
    }
    return out;
}

void fillInsertDocument(QcGridModel& xml, const QList<QPair<QString, QString>>& fields)
{
    // Without fixed rows or columns the data starts at cell (0, 0), so fields[c] lands in column c
    // under its own name.
    xml.setFixedCols(0);
    xml.setFixedRows(0);
    QStringList names;
    for (const auto& field : fields)
        names << field.first;
    xml.setColCount(int(names.size()));
    xml.setRowCount(1);
    xml.setColumnHeaders(names);
    for (int c = 0; c < fields.size(); ++c) {
        xml.setCellText(c, 0, fields[c].second);
        xml.setCellTag(c, 0, 100);
    }
}

} // namespace recordSave
