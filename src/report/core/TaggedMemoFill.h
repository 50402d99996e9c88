#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class Report;
class ReportMemo;
class ReportPage;

// Fills the memos of a report that are bound to a cell of a form's grid: a memo with tag 1 whose tagStr reads
// "COL<column>_ROW<row>_GRID<grid>". Each grid name has a resolver that gives the text of a column and row of that
// grid, or nothing when the cell is not its business. Every form fills its reports through this one service.
class TaggedMemoFill
{
public:
    using Resolver = std::function<std::optional<QString>(const QString& column, const QString& row)>;

    // What happens to a bound memo that no resolver answers (another grid, an unknown cell, a tagStr of another
    // form): emptied (the first fill of a report) or left as it is (a later fill of a few memos).
    enum class Unresolved { Empty, Keep };

    // The resolver of the grid name (compared without case); a second call for the same name replaces the first.
    TaggedMemoFill& grid(const QString& name, Resolver resolver);
    // Fills every bound memo of every page; returns how many memos got a text from a resolver.
    int fill(Report& report, Unresolved unresolved) const;
    // The same on one page (a report whose pages show different rows of one grid).
    int fill(ReportPage& page, Unresolved unresolved) const;

    // Splits a binding "COL<column>_ROW<row>_GRID<grid>" (grid in upper case); false when it has not that form.
    static bool parseBinding(const QString& tagStr, QString* column, QString* row, QString* grid);
    // The binding of a cell, as report templates write it.
    static QString binding(const QString& column, const QString& row, const QString& grid);

private:
    bool fillMemo(ReportMemo& memo, Unresolved unresolved) const;
    QHash<QString, Resolver> m_resolvers;
};
