#include "report/core/TaggedMemoFill.h"

#include "report/core/Report.h"

TaggedMemoFill& TaggedMemoFill::grid(const QString& name, Resolver resolver)
{
    m_resolvers.insert(name.toUpper(), std::move(resolver));
    return *this;
}

int TaggedMemoFill::fill(Report& report, Unresolved unresolved) const
{
    int filled = 0;
    for (ReportMemo* memo : report.allMemos())
        filled += fillMemo(*memo, unresolved) ? 1 : 0;
    return filled;
}

int TaggedMemoFill::fill(ReportPage& page, Unresolved unresolved) const
{
    int filled = 0;
    page.forEach([&](ReportComponent* c) {
        if (c->kind() == ComponentKind::Memo)
            filled += fillMemo(*static_cast<ReportMemo*>(c), unresolved) ? 1 : 0;
    });
    return filled;
}

// True when a resolver gave the memo its text.
bool TaggedMemoFill::fillMemo(ReportMemo& memo, Unresolved unresolved) const
{
    if (memo.tag != 1)
        return false;
    std::optional<QString> value;
    QString column, row, gridName;
    if (parseBinding(memo.tagStr, &column, &row, &gridName)) {
        const auto it = m_resolvers.constFind(gridName);
        if (it != m_resolvers.constEnd() && *it)
            value = (*it)(column, row);
    }
    if (!value && unresolved == Unresolved::Keep)
        return false;
    memo.clearLines();
    memo.addLine(value.value_or(QString()));
    return value.has_value();
}

bool TaggedMemoFill::parseBinding(const QString& tagStr, QString* column, QString* row, QString* grid)
{
    const qsizetype rowAt = tagStr.indexOf(QStringLiteral("_ROW"));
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
    return "COL" + column + "_ROW" + row + "_GRID" + grid;
}
