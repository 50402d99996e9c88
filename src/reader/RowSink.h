#pragma once

#include <QStringList>

#include <functional>

namespace reader {

// Where a read hands its table as it reads it: the helper writes each row at once, so that the program sees a long
// read go on (and stops only a helper that makes no progress). A read given a sink keeps no rows itself; the columns
// come once, before the first row.
struct RowSink
{
    std::function<void(const QStringList& columns)> columns;
    std::function<void(const QStringList& row)> row;
};

} // namespace reader
