#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QObject;
class QcGridModel;
struct RecordLayout;

// The save documents a record form sends beside its saved grids, built from its layout.
namespace recordSave {

// Whether the record goes as a calculated update: the layout has documents of its own, or a grid whose rows start with
// leading fields.
bool calculated(const RecordLayout& layout);

// The hidden grids a calculated update sends beside the saved grids (children of owner, where the save finds them by
// name): per saved grid with leading fields its "<grid>CALC_FIELD" list, then every document of the layout, filled.
std::vector<std::unique_ptr<QcGridModel>> documents(const RecordLayout& layout, const QStringList& savedGrids,
                                                    QObject* owner);

// The one-row document a new record is inserted with: a column per field, every cell saved.
void fillInsertDocument(QcGridModel& document, const QList<QPair<QString, QString>>& fields);

} // namespace recordSave
