/*
 * Writes grid cell texts into report memos. Both fill overloads gather memos and hand them to
 * fillMemos, which splits each memo's tagStr and asks the resolver registered for that grid, so
 * resolvers must be registered before filling.
 */
#include "report/core/TaggedMemoFill.h"

#include "report/core/Report.h"

TaggedMemoFill& TaggedMemoFill::grid(const QString& name, Resolver resolver)
{
    // The key is upper case because parseBinding upper-cases the grid name before the lookup.
    m_resolvers.insert(name.toUpper(), std::move(resolver));
    return *this;
}

int TaggedMemoFill::fill(Report& report, Unresolved unresolved) const
{
    return fillMemos(report.allMemos(), unresolved);
}

int TaggedMemoFill::fill(ReportPage& page, Unresolved unresolved) const
{
    std::vector<ReportMemo*> memos;
    page.forEach([&](ReportComponent* c) {
        if (c->kind() == ComponentKind::Memo)
            memos.push_back(static_cast<ReportMemo*>(c));
    });
    return fillMemos(memos, unresolved);
}

int TaggedMemoFill::fillMemos(const std::vector<ReportMemo*>& memos, Unresolved unresolved) const
{
    int filled = 0;
    for (ReportMemo* memo : memos) {
        if (memo->tag != 1)
            continue;
        std::optional<QString> value;
        QString column, row, gridName;
        if (parseBinding(memo->tagStr, &column, &row, &gridName)) {
            const auto it = m_resolvers.constFind(gridName);
            // An empty std::function would throw when called, so it counts as no resolver.
            if (it != m_resolvers.constEnd() && *it)
                value = (*it)(column, row);
        }
        if (!value && unresolved == Unresolved::Keep)
            continue;
        memo->clearLines();
        memo->addLine(value.value_or(QString()));
        // An empty string from a resolver still counts as filled; only nullopt does not.
        if (value)
            ++filled;
    }
    return filled;
}

bool TaggedMemoFill::parseBinding(const QString& tagStr, QString* column, QString* row, QString* grid)
{
    const qsizetype rowAt = tagStr.indexOf(QStringLiteral("_ROW"));
    // Searching from rowAt keeps the row's length from going negative: "COL3_ROW5_GRIDmain" has
    // rowAt 4 and gridAt 9, giving column "3", row "5", grid "MAIN".
    const qsizetype gridAt = tagStr.indexOf(QStringLiteral("_GRID"), rowAt < 0 ? 0 : rowAt);
    if (!tagStr.startsWith(QStringLiteral("COL")) || rowAt < 0 || gridAt < 0)
        return false;
    *column = tagStr.mid(3, rowAt - 3);
    *row = tagStr.mid(rowAt + 4, gridAt - rowAt - 4);
    *grid = tagStr.mid(gridAt + 5).toUpper();
    return true;
}

QString TaggedMemoFill::binding(const QString& column, const QString& row, const QString& grid)
{
    // A column containing "_ROW" would not parse back intact, since parseBinding cuts at the first
    // one.
    return "COL" + column + "_ROW" + row + "_GRID" + grid;
}
