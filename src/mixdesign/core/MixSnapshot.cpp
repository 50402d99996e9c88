/*
 * Copies the form's grids into plain tables and option sets, so that a calculation reads one fixed
 * state while the grids may go on changing. Mix_TakeSnapshot picks the header cells by their tags,
 * turns the base-data and material grids into NamedTable objects and gathers the option cells into
 * OptionSets. Names pass through one key function on writing and on reading, which is what makes
 * lookups ignore letter case. Missing names and cells read as empty text instead of failing.
 */
#include "mixdesign/core/MixSnapshot.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

// Both storing and looking up must go through this, or a name stored in one case is not found in
// another.
QString key(const QString& name)
{
    return UpperAscii(name);
}

} // namespace

void NamedTable::setColumns(const QStringList& names)
{
    m_cols.clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString k = key(names[i]);
        // Unnamed columns are not indexed but still count toward the width, so the indexes of the
        // others stay those of the grid.
        if (!k.isEmpty() && !m_cols.contains(k))
            m_cols.insert(k, i); // the first column of a name wins
    }
    m_width = int(names.size());
    // Rows that exist already are brought to the new width, which lets columns and rows be set in
    // either order.
    for (QStringList& row : m_cells)
        row.resize(m_width);
}

void NamedTable::setRowCount(int rows)
{
    m_cells.resize(rows);
    for (QStringList& row : m_cells)
        row.resize(m_width);
}

void NamedTable::setRowName(int row, const QString& name)
{
    const QString k = key(name);
    // The first row given a name keeps it; a later row of that name is reached by index.
    if (!k.isEmpty() && !m_rows.contains(k))
        m_rows.insert(k, row);
}

void NamedTable::set(int row, const QString& column, const QString& text)
{
    // An unknown column gives -1, and the text is then dropped without a sign.
    const int c = this->column(column);
    if (row < 0 || row >= m_cells.size() || c < 0)
        return;
    if (c >= m_cells[row].size())
        m_cells[row].resize(c + 1);
    m_cells[row][c] = text;
}

int NamedTable::column(const QString& name) const
{
    return m_cols.value(key(name), -1);
}

int NamedTable::rowByName(const QString& name) const
{
    // The -1 of an unknown name is a valid argument for text, which answers it with an empty
    // string.
    return m_rows.value(key(name), -1);
}

QString NamedTable::text(int row, const QString& column) const
{
    const int c = this->column(column);
    if (row < 0 || row >= m_cells.size() || c < 0 || c >= m_cells[row].size())
        return QString();
    return m_cells[row][c];
}

double NamedTable::number(const QString& text)
{
    QString t = text.trimmed();
    // Thousands separators go first: "1,250" reads as 1250.
    t.remove(u',');
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The whole text must be a number; "12 mm" gives 0, not 12.
    return ok ? v : 0;
}

void OptionSets::set(const QString& setName, const QString& option, const QString& value)
{
    // The set name is matched exactly, unlike the option name, which goes through key.
    m_sets[setName].insert(key(option), value);
}

QString OptionSets::value(const QString& setName, const QString& option) const
{
    const auto s = m_sets.constFind(setName);
    if (s == m_sets.constEnd())
        return QString();
    return s->value(key(option));
}

double MixSnapshot::SaW_Kijun_Value(const QString& kind, const QString& name) const
{
    return NamedTable::number(SaW_Kijun_Text(kind, name));
}

QString MixSnapshot::SaW_Kijun_Text(const QString& kind, const QString& name) const
{
    // The kind is compared exactly and in capitals; another kind gives an empty text, hence 0 as a
    // value.
    if (kind == u"S/A")
        return saw.text(name, QStringLiteral("SA_VALUE"));
    if (kind == u"W")
        return saw.text(name, QStringLiteral("W_VALUE"));
    return QString();
}

NamedTable NamedTable_FromGrid(const QcGridModel& grid)
{
    NamedTable t;
    QStringList cols;
    for (int c = 0; c < grid.colCount(); ++c)
        cols << (c < grid.columnHeaders().size() ? grid.columnHeaders().at(c) : QString());
    t.setColumns(cols);
    t.setRowCount(grid.rowCount());
    // Row indexes stay those of the grid, caption rows included, so firstRow tells a reader where
    // the data begins.
    t.setFirstRow(grid.fixedRows());
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (r < grid.rowHeaders().size())
            t.setRowName(r, grid.rowHeaders().at(r));
        for (int c = 0; c < grid.colCount(); ++c)
            t.set(r, cols[c], grid.cellText(c, r));
    }
    return t;
}

namespace {

// The named cells of a label-value grid ("[col,row]=NAME" tags) into one option set.
void takeNamedCells(const QcGridModel* grid, const QString& setName, OptionSets& out)
{
    if (!grid)
        return;
    for (const QString& entry : grid->columnHeaders()) {
        // Plain column names share the header list with the cell tags and are passed over.
        if (!entry.startsWith(u'[') || !entry.contains(QStringLiteral("]=")))
            continue;
        TCellColRow rec;
        CellTag_Parse(entry, rec);
        if (rec.Col < 0 || rec.Name.isEmpty())
            continue;
        if (out.value(setName, rec.Name).isNull())
            out.set(setName, rec.Name, grid->cellText(rec.Col, rec.Row));
    }
}

QString namedCell(const QcGridModel* grid, const QString& name)
{
    // A grid that was not handed over reads like a cell that is not there.
    if (!grid)
        return QString();
    for (const QString& entry : grid->columnHeaders()) {
        TCellColRow rec;
        if (!entry.startsWith(u'['))
            continue;
        CellTag_Parse(entry, rec);
        // The wanted name is put in capitals here and must then equal the parsed name exactly.
        if (rec.Col >= 0 && rec.Name == UpperAscii(name))
            return grid->cellText(rec.Col, rec.Row);
    }
    return QString();
}

} // namespace

MixSnapshot Mix_TakeSnapshot(const MixGrids& g, const QString& modeName)
{
    MixSnapshot s;
    s.modeName = modeName;
    // Without a header grid the defaults of the struct stand, such as the unit MPa.
    if (g.header) {
        s.unit = namedCell(g.header, QStringLiteral("UNIT"));
        s.kkangdo = namedCell(g.header, QStringLiteral("KKANGDO"));
        s.method = namedCell(g.header, QStringLiteral("BKANGDO_GB"));
        s.relation = namedCell(g.header, QStringLiteral("WC_GB"));
        s.beahapGb = namedCell(g.header, QStringLiteral("BEAHAP_GB"));
    }
    if (g.ilban)
        s.ilban = NamedTable_FromGrid(*g.ilban);
    if (g.saw)
        s.saw = NamedTable_FromGrid(*g.saw);
    if (g.slump)
        s.slump = NamedTable_FromGrid(*g.slump);
    if (g.chisu)
        s.chisu = NamedTable_FromGrid(*g.chisu);
    if (g.kejur)
        s.kejur = NamedTable_FromGrid(*g.kejur);
    if (g.kangdo)
        s.kangdo = NamedTable_FromGrid(*g.kangdo);
    if (g.items)
        s.items = NamedTable_FromGrid(*g.items);
    // These set names are the keys the calculation asks with; a changed word here makes its
    // options read as empty.
    takeNamedCells(g.cfgKibon, QStringLiteral("기본자료옵션설정"), s.options);
    takeNamedCells(g.cfgChamgo, QStringLiteral("참고자료설정기준"), s.options);
    takeNamedCells(g.cfgSosu, QStringLiteral("배합설계소수점설정"), s.options);
    return s;
}

} // namespace mixdesign
