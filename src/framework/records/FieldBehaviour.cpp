#include "framework/records/FieldBehaviour.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/LookupFollowUps.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace {

QHash<QString, LookupRun>& lookupRegistry()
{
    static QHash<QString, LookupRun> r;
    return r;
}

GridEditor editorOf(const FieldLayout& f)
{
    switch (f.editor) {
    case FieldEditor::Number:
        return GridEditor::Float;
    case FieldEditor::Date:
    case FieldEditor::Time:
        return GridEditor::Mask;
    case FieldEditor::Choice:
        return GridEditor::ComboList;
    case FieldEditor::Lookup:
        return GridEditor::Ellipsis;
    case FieldEditor::LookupOnly:
        return GridEditor::EllipsisReadOnly;
    case FieldEditor::Check:
        return GridEditor::Check;
    case FieldEditor::Custom:
        return GridEditor::Custom;
    case FieldEditor::None:
        return GridEditor::None;
    case FieldEditor::Default:
        break;
    }
    return GridEditor::Default;
}

// A cell of a grid by field name: a header's tagged cell, or the column's cell in a row of a grid of rows.
QPoint cellOf(GridKind kind, QcGridModel& g, const QString& field, int row)
{
    if (kind == GridKind::Header) {
        TCellColRow rec;
        Grid_NamedCell(g, field, rec);
        return QPoint(rec.Col, rec.Row);
    }
    return QPoint(Grid_ColByName(g, field), row);
}

// Writes {field, text} into the fields of a header or of the row.
void writeFields(GridKind kind, QcGridModel& g, int row, const FieldWrites& writes)
{
    for (const auto& [target, text] : writes) {
        const QPoint at = cellOf(kind, g, target, row);
        if (at.x() >= 0 && at.y() >= 0)
            g.setCellText(at.x(), at.y(), text);
    }
}

// The fields a lookup writes, each from its answer (an empty answer name: the whole answer).
void writeAnswer(GridKind kind, QcGridModel& g, int row, const FieldLookup& lookup,
                 const QHash<QString, QString>& answer)
{
    FieldWrites writes;
    for (const auto& [target, key] : lookup.writes)
        writes.append({target, key.isEmpty() ? answer.value(QString()) : answer.value(key)});
    writeFields(kind, g, row, writes);
}

// The value a filter reads: a field of the asking grid (none when asked from a button or an edit box: a plain field
// name then reads nothing), of another grid of the form, or of the form's context.
QString valueFrom(TFmProgram* form, QcGridModel* g, GridKind kind, int row, const QString& from)
{
    const int colon = from.indexOf(u':');
    if (colon < 0) {
        if (!g)
            return QString();
        if (kind == GridKind::Header)
            return Grid_GetNamed(*g, from);
        return Grid_GetCellByCol(*g, from, row);
    }
    const QString where = from.left(colon), field = from.mid(colon + 1);
    if (where == u"context") {
        if (field == u"부문코드")
            return form->MyBuMunCode;
        if (UpperAscii(field) == u"SUBSITE_CD")
            return form->MySubsiteCd;
        if (UpperAscii(field) == u"PRODUCT_CD")
            return form->MyProductCd;
        return QString();
    }
    auto* other = form->findChild<QcGrid*>(where);
    if (!other)
        return QString();
    QcGridModel& o = *other->model();
    TCellColRow rec;
    Grid_NamedCell(o, field, rec);
    if (rec.Col >= 0)
        return o.cellText(rec.Col, rec.Row);
    return Grid_GetCellByCol(o, field, o.currentRow());
}

// The answer of a field's lookup asked from a cell (or from a button: no grid): refused (its message thrown) when its
// kind or follow-up is not registered; else the edit in progress is taken (or given up, as the lookup says) and the
// list opened with the field's filters and entry.
LookupAnswer askDeclared(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLayout& field,
                         const LookupRun& run)
{
    const QString problem = fieldLookupRules::problem(field.lookup, bool(run));
    if (!problem.isEmpty())
        throw qcdb::DbError(problem);
    // The text being typed is what the list looks for, and an editor left open would write it over the answer.
    if (grid && field.lookup.dropsEdit)
        grid->cancelEdit();
    else if (grid && grid->isEditing() && !grid->commitEdit())
        return std::nullopt;
    QcGridModel* g = grid ? grid->model() : nullptr;
    LookupRequest request{form, grid, col, row, &field, g ? g->cellText(col, row) : QString(), {}, {}};
    const auto valueOf = [&](const QString& from) { return valueFrom(form, g, kind, row, from); };
    request.filters = fieldLookupRules::conditions(field.lookup, valueOf);
    request.entry = field.lookup.entryFrom.isEmpty() ? field.lookup.entry : valueOf(field.lookup.entryFrom);
    if (!field.lookup.locateFrom.isEmpty())
        request.located = valueOf(field.lookup.locateFrom).section(u'/', 1);
    return run(request);
}

// Whether an answer would leave every field the lookup writes as it stands.
bool answerChangesNothing(GridKind kind, QcGridModel& g, int row, const FieldLookup& lookup,
                          const QHash<QString, QString>& answer)
{
    for (const auto& [target, key] : lookup.writes) {
        const QPoint at = cellOf(kind, g, target, row);
        if (at.x() >= 0 && at.y() >= 0 && g.cellText(at.x(), at.y()) != answer.value(key))
            return false;
    }
    return true;
}

// A field's lookup asked from a cell, start to end: the answer (askDeclared) written, the follow-up run and its fields
// written. True when something was picked.
bool runDeclared(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLayout& field,
                 const LookupRun& run)
{
    const LookupAnswer answer = askDeclared(form, grid, col, row, kind, field, run);
    if (!answer)
        return false;
    QcGridModel& g = *grid->model();
    if (field.lookup.changesOnly && answerChangesNothing(kind, g, row, field.lookup, *answer))
        return false;
    writeAnswer(kind, g, row, field.lookup, *answer);
    if (field.lookup.followUp.isEmpty())
        return true;
    FollowUpRequest follow;
    follow.answer = *answer;
    follow.values = fieldLookups::fieldValues(g, kind, row);
    // A follow-up that reads the database says so itself when there is none (qcdb::DbError).
    TERPSetData* dm = TERPSetData::instance();
    follow.db = dm ? dm->ADOConnection1 : nullptr;
    follow.buMunCode = form->MyBuMunCode;
    follow.subsiteCd = form->MySubsiteCd;
    follow.productCd = form->MyProductCd;
    writeFields(kind, g, row, fieldFollowUps::find(field.lookup.followUp)(follow));
    return true;
}

// A cell's text written as markup rather than plain text.
bool isMarkup(const QString& text)
{
    return text.startsWith(u'<');
}

// Markup drawn as rich text in a cell's rectangle, centred in its height; a carriage return breaks the line.
void drawMarkup(QPainter& p, const QString& text, const QRect& r, const QFont& font)
{
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(2);
    QString html = text;
    html.replace(QStringLiteral("\r"), QStringLiteral("<br>"));
    doc.setHtml(html);
    doc.setTextWidth(r.width());
    p.save();
    const qreal top = r.top() + qMax<qreal>(0, (r.height() - doc.size().height()) / 2);
    p.translate(r.left(), top);
    p.setClipRect(QRectF(0, 0, r.width(), r.bottom() - top));
    doc.drawContents(&p);
    p.restore();
}

} // namespace

namespace fieldText {

bool isNumber(const QString& text)
{
    return cellValue::numberAllowed(text);
}

} // namespace fieldText

namespace fieldLookups {

void add(const QString& kind, LookupRun run)
{
    lookupRegistry().insert(kind, std::move(run));
}

LookupRun find(const QString& kind)
{
    return lookupRegistry().value(kind);
}

bool runAt(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLookup& lookup)
{
    if (!form || !grid)
        return false;
    FieldLayout field;
    field.lookup = lookup;
    try {
        return runDeclared(form, grid, col, row, kind, field, find(lookup.kind));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return false;
    }
}

LookupAnswer ask(TFmProgram* form, QcGrid* grid, int col, int row, GridKind kind, const FieldLookup& lookup)
{
    if (!form || !grid)
        return std::nullopt;
    FieldLayout field;
    field.lookup = lookup;
    try {
        return askDeclared(form, grid, col, row, kind, field, find(lookup.kind));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return std::nullopt;
    }
}

LookupAnswer askFromEdit(TFmProgram* form, QLineEdit* edit, const FieldLookup& lookup)
{
    if (!form || !edit)
        return std::nullopt;
    FieldLayout field;
    field.lookup = lookup;
    try {
        const LookupRun run = find(lookup.kind);
        const QString problem = fieldLookupRules::problem(lookup, bool(run));
        if (!problem.isEmpty())
            throw qcdb::DbError(problem);
        LookupRequest request{form, nullptr, -1, -1, &field, edit->text(), {}, lookup.entry, edit};
        request.filters = fieldLookupRules::conditions(
            lookup, [&](const QString& from) { return valueFrom(form, nullptr, GridKind::Rows, -1, from); });
        return run(request);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return std::nullopt;
    }
}

LookupAnswer askFromButton(TFmProgram* form, const FieldLookup& lookup)
{
    if (!form)
        return std::nullopt;
    FieldLayout field;
    field.lookup = lookup;
    try {
        return askDeclared(form, nullptr, -1, -1, GridKind::Header, field, find(lookup.kind));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return std::nullopt;
    }
}

LookupAnswer askList(const LookupRequest& request, GridKind kind, const QString& listKind)
{
    if (!request.field)
        return std::nullopt;
    FieldLookup list = request.field->lookup;
    list.kind = listKind;
    list.writes.clear();
    list.followUp.clear();
    return ask(request.form, request.grid, request.col, request.row, kind, list);
}

QHash<QString, QString> fieldValues(const QcGridModel& grid, GridKind kind, int row)
{
    QHash<QString, QString> values;
    const QStringList names = grid.columnHeaders();
    for (int c = 0; c < names.size(); ++c) {
        if (kind == GridKind::Rows) {
            if (!names[c].isEmpty() && !values.contains(UpperAscii(names[c])))
                values.insert(UpperAscii(names[c]), grid.cellText(c, row));
            continue;
        }
        TCellColRow rec;
        CellTag_Parse(names[c], rec);
        if (rec.Col >= 0 && !values.contains(rec.Name))
            values.insert(rec.Name, grid.cellText(rec.Col, rec.Row));
    }
    return values;
}

} // namespace fieldLookups

FieldBehaviour::FieldBehaviour(QcGrid* grid, const GridLayout& layout, TFmProgram* form)
    : QObject(grid), m_grid(grid), m_layout(layout), m_form(form)
{}

FieldBehaviour* FieldBehaviour::install(QcGrid* grid, const GridLayout& layout, TFmProgram* form,
                                        std::shared_ptr<const void> keepAlive)
{
    auto* b = new FieldBehaviour(grid, layout, form);
    b->m_keep = std::move(keepAlive);
    b->setObjectName(grid->objectName() + QStringLiteral("_fields"));
    b->wire();
    return b;
}

void FieldBehaviour::addLookup(const QString& kind, LookupRun run)
{
    m_lookups.insert(kind, std::move(run));
}

void FieldBehaviour::onChange(const QString& field, std::function<void(int col, int row)> run)
{
    m_changes.insert(UpperAscii(field), std::move(run));
}

const FieldLayout* FieldBehaviour::fieldAt(int col, int row) const
{
    return recordLayout::fieldAt(m_layout, *m_grid->model(), col, row);
}

void FieldBehaviour::onTyped(const QString& field, std::function<void(int col, int row)> run)
{
    m_typed.insert(UpperAscii(field), std::move(run));
}

void FieldBehaviour::onEnter(const QString& field, std::function<void(int col, int row)> run)
{
    m_entered.insert(UpperAscii(field), std::move(run));
}

void FieldBehaviour::afterLookup(const QString& field, std::function<void(int col, int row, bool picked)> run)
{
    m_after.insert(UpperAscii(field), std::move(run));
}

void FieldBehaviour::changed(const FieldLayout* f, int col, int row, bool typed)
{
    if (!f)
        return;
    emit fieldChanged(f->name, col, row);
    auto runFrom = [&](const QHash<QString, std::function<void(int col, int row)>>& hooks) {
        const auto it = hooks.constFind(UpperAscii(f->name));
        if (it != hooks.constEnd() && m_form) {
            const auto run = *it;
            m_form->guarded([&] { run(col, row); });
        }
    };
    runFrom(m_changes);
    if (typed)
        runFrom(m_typed);
}

namespace {

// A caption cell's text as one line of words: without the markup of a rich caption and its line breaks.
QString plainCaption(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text.simplified();
}

} // namespace

QString FieldBehaviour::cellName(const FieldLayout& f, int col, int row) const
{
    const QcGridModel& g = *m_grid->model();
    if (m_layout.kind == GridKind::Header) {
        if (!f.label.isEmpty())
            return f.label.simplified();
        // A value without a label of its own goes by the caption field shown left of it (one the display rewrites).
        // Beside a field that has a label or a name of its own (the kind of a value, chosen left of it) it goes by the
        // item that field names, with the unit shown right of it ("공기량 %"), never by its column's code.
        for (const FieldLayout& left : m_layout.fields) {
            if (left.col != f.col - 1 || left.row != f.row)
                continue;
            if (left.fixed && left.label.isEmpty()) {
                const QString text = plainCaption(g.cellText(left.col, left.row));
                return text.isEmpty() ? f.name : text;
            }
            const QString item = cellName(left, left.col, left.row);
            if (item.isEmpty() || item == left.name)
                break;
            for (const FieldLayout& unit : m_layout.fields)
                if (unit.fixed && unit.col == f.col + 1 && unit.row == f.row)
                    if (const QString text = plainCaption(g.cellText(unit.col, unit.row)); !text.isEmpty())
                        return item + u' ' + text;
            return item;
        }
        return f.name;
    }
    // A grid of rows without caption rows (a record shown down one value column) names its cells as the grid does:
    // by the row, never by the column's code name.
    if (g.fixedRows() == 0)
        return QString();
    const QString column = g.fixedRows() > 0 ? g.cellText(col, 0).simplified() : QString();
    if (f.onlyRow.isEmpty()) {
        // A row is named by the first label field that holds something in it ("NO 2" for a numbered set, a sieve,
        // a vehicle), so that the message says which row's cell it is.
        const QString own = column.isEmpty() ? f.name : column;
        if (m_layout.rowName)
            if (const QString name = m_layout.rowName(g, row); !name.isEmpty())
                return name + u' ' + own;
        // The field the layout names its rows by comes first, typed as it is (the vehicle of a slump test).
        QList<const FieldLayout*> labels;
        for (const FieldLayout& label : m_layout.fields)
            if (!m_layout.rowNamedBy.isEmpty() && label.name == m_layout.rowNamedBy && label.name != f.name)
                labels.prepend(&label);
            else if (label.fixed && !label.hidden)
                labels.append(&label);
        for (const FieldLayout* label : labels) {
            const int c = Grid_ColByName(g, label->name);
            const QString text = c >= 0 && g.colWidth(c) > 0 ? plainCaption(g.cellText(c, row)) : QString();
            if (text.isEmpty())
                continue;
            bool number = false;
            text.toInt(&number);
            const QString caption = g.cellText(c, 0).simplified();
            return (number && !caption.isEmpty() ? caption + u' ' + text : text) + u' ' + own;
        }
        // Else by its caption in the grid's fixed columns ("보고배합").
        for (int c = 0; c < g.fixedCols() && c < g.colCount(); ++c) {
            const QString text = plainCaption(g.cellText(c, row));
            if (g.colWidth(c) > 0 && !text.isEmpty())
                return text + u' ' + own;
        }
        return own;
    }
    // A field of one named row: the row's caption (its first shown fixed column: the item, not its unit) and the
    // column's, as a message says them ("계 산 값" is "계산값").
    QString rowCaption = f.onlyRow;
    for (int c = 0; c < g.fixedCols() && c < g.colCount(); ++c) {
        const QString text = plainCaption(g.cellText(c, row));
        if (g.colWidth(c) > 0 && !text.isEmpty()) {
            rowCaption = text;
            break;
        }
    }
    return rowCaption + u' ' + cellValue::spokenName(column.isEmpty() ? f.name : column);
}

int FieldBehaviour::lengthLimit(const FieldLayout& f) const
{
    // A grid saved by a writer of the form's own names its table in its hint, as the save document does; a field the
    // form copies into a table of its own names that table itself.
    const QString table = !f.savedTable.isEmpty()    ? f.savedTable
                          : m_layout.table.isEmpty() ? m_grid->model()->hint()
                                                     : m_layout.table;
    if (table.isEmpty() || (f.store != FieldStore::Saved && f.savedTable.isEmpty()) || !m_form)
        return 0;
    auto limits = m_limits.find(table);
    if (limits == m_limits.end()) {
        QHash<QString, int> found;
        try {
            for (const qcdb::ColumnDef& c : m_form->db().columns(table))
                if (c.maxLength() > 0)
                    found.insert(UpperAscii(c.name), c.maxLength());
        } catch (const qcdb::DbError&) {
            // No database: nothing is saved from here either, and nothing is refused.
        }
        limits = m_limits.insert(table, found);
    }
    return limits->value(UpperAscii(f.savedColumn.isEmpty() ? f.name : f.savedColumn), 0);
}

void FieldBehaviour::wire()
{
    QcGrid* grid = m_grid;
    const GridLayout& layout = m_layout;
    grid->isFixedCell.add(
        [grid, &layout](int col, int row) { return recordLayout::isFixed(layout, *grid->model(), col, row); });
    grid->canEditCell.add(
        [grid, &layout](int col, int row) { return recordLayout::isTyped(layout, *grid->model(), col, row); });
    grid->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        const FieldLayout* f = fieldAt(col, row);
        if (!f)
            return;
        const GridEditor e = editorOf(*f);
        if (e != GridEditor::Default)
            kind = e;
        if (f->editor == FieldEditor::Choice)
            items = f->items;
        if (f->choiceWhen && f->choiceWhen(*m_grid->model(), col, row)) {
            kind = GridEditor::ComboList;
            items = f->items;
        }
        if (f->numberWhen && f->numberWhen(*m_grid->model(), col, row))
            kind = GridEditor::Float;
    });
    grid->getEditMask.add([this](int col, int row) {
        const FieldLayout* f = fieldAt(col, row);
        if (f && !f->mask.isEmpty())
            return f->mask;
        if (f && f->editor == FieldEditor::Date)
            return QStringLiteral("####-##-##");
        if (f && f->editor == FieldEditor::Time)
            return QStringLiteral("##:##");
        return QString();
    });
    grid->getAlignment.add([this](int col, int row) -> int {
        if (m_layout.kind == GridKind::Rows && row < m_grid->model()->fixedRows())
            return m_layout.captionAlign;
        const FieldLayout* f = fieldAt(col, row);
        return f ? f->align : 0;
    });
    grid->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (m_grid->cellFixed(col, row))
            return;
        const QcGridModel& g = *m_grid->model();
        if (const FieldLayout* f = fieldAt(col, row)) {
            if (f->textColour.isValid())
                s.foreground = f->textColour;
            s.bold = s.bold || f->bold;
        }
        const FieldColour colour = recordLayout::cellColour(m_layout, g, col, row);
        if (colour == FieldColour::Lookup)
            s.background = recordLayout::lookupColour();
        else if (colour == FieldColour::Computed)
            s.background = recordLayout::computedColour();
        if (m_layout.markCurrent && (colour != FieldColour::Computed || m_layout.currentOverGrey) &&
            (colour != FieldColour::Lookup || m_layout.currentOverLookup) && m_grid->gridHasFocus() &&
            col == g.currentCol() && row == g.currentRow())
            s.background = recordLayout::currentColour();
    });
    if (m_layout.spaceOpensLookup) {
        // Space on a tick box ticks it, as in any grid.
        grid->keyDown.add([grid](int& key, Qt::KeyboardModifiers) {
            const QcGridModel& g = *grid->model();
            if (key == Qt::Key_Space && !g.hasCheckBox(g.currentCol(), g.currentRow()))
                key = Qt::Key_F4;
        });
        // A blank is never typed into a looked-up or grey field.
        grid->keyPress.add([this](QChar& ch) {
            if (ch != u' ')
                return;
            const QcGridModel& g = *m_grid->model();
            const FieldLayout* f = fieldAt(g.currentCol(), g.currentRow());
            if (f && recordLayout::colourOf(*f) != FieldColour::Plain)
                ch = QChar(0);
        });
    }
    if (std::any_of(m_layout.fields.cbegin(), m_layout.fields.cend(),
                    [](const FieldLayout& f) { return f.enterEdits; })) {
        grid->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
            if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_grid->isEditing())
                return;
            const QcGridModel& g = *m_grid->model();
            const FieldLayout* f = fieldAt(g.currentCol(), g.currentRow());
            if (!f || !f->enterEdits)
                return;
            key = 0;
            m_grid->showEditor(); // nothing opens where the cell is not typed
        });
    }
    grid->autoAdvance.add([this](int col, int row, QcGrid::Advance& next) {
        if (m_layout.enterBy)
            if (const std::optional<QPoint> to = m_layout.enterBy(m_layout, *m_grid->model(), col, row)) {
                next.kind = QcGrid::Advance::Kind::ToCell;
                next.col = to->x();
                next.row = to->y();
                return;
            }
        const FieldLayout* f = fieldAt(col, row);
        if (f && m_form) {
            const auto it = m_entered.constFind(UpperAscii(f->name));
            if (it != m_entered.constEnd()) {
                const auto run = *it;
                m_form->guarded([&] { run(col, row); });
            }
        }
        if (f && f->enterWhen) {
            QcGridModel& g = *m_grid->model();
            const QString to = f->enterWhen(g, row);
            const int c = to.isEmpty() ? -1 : Grid_ColByName(g, to);
            if (c >= 0) {
                next.kind = QcGrid::Advance::Kind::ToCell;
                next.col = c;
                next.row = row;
                return;
            }
        }
        if (!f || f->enterNext.isEmpty())
            return;
        const int colon = f->enterNext.indexOf(u':');
        if (colon < 0) {
            // A field of this grid: in a grid of rows, its cell in the next row (the first after the last).
            QcGridModel& g = *m_grid->model();
            int nextRow = m_layout.kind == GridKind::Rows ? (row + 1 < g.rowCount() ? row + 1 : g.fixedRows()) : row;
            if (m_layout.kind == GridKind::Rows && !f->enterNextRow.isEmpty())
                nextRow = int(g.rowHeaders().indexOf(f->enterNextRow));
            const QPoint to = cellOf(m_layout.kind, g, f->enterNext, nextRow);
            if (to.x() < 0 || to.y() < 0)
                return;
            next.kind = QcGrid::Advance::Kind::ToCell;
            next.col = to.x();
            next.row = to.y();
            return;
        }
        // Another grid: the focus moves there once this edit is complete.
        auto* form = m_form.data();
        auto* target = form ? form->findChild<QcGrid*>(f->enterNext.left(colon)) : nullptr;
        if (!target || !target->isEnabled())
            return;
        next.kind = QcGrid::Advance::Kind::Stay;
        const QString field = f->enterNext.mid(colon + 1), rowName = f->enterNextRow;
        QMetaObject::invokeMethod(
            this,
            [target, field, rowName] {
                QcGridModel& g = *target->model();
                const int c = Grid_ColByName(g, field);
                if (c >= 0) {
                    const int r = rowName.isEmpty() ? g.fixedRows() : int(g.rowHeaders().indexOf(rowName));
                    if (r >= 0)
                        target->editCell(c, r);
                    return;
                }
                TCellColRow rec;
                Grid_NamedCell(g, field, rec);
                if (rec.Col >= 0)
                    target->editCell(rec.Col, rec.Row);
            },
            Qt::QueuedConnection);
    });
    // A number cell refusing letters and a date cell refusing an impossible day are the grid's own rule; the
    // message names the cell as the layout does.
    // A saved text never runs past its column: typed or pasted, it is refused at once and again at the save, named
    // as the user sees the cell, so that the database's own refusal (naming the column) is never what the user reads.
    grid->maxLength.add([this](int col, int row) {
        const FieldLayout* f = fieldAt(col, row);
        return f ? lengthLimit(*f) : 0;
    });
    grid->cellCaption.add([this](int col, int row) {
        if (!m_layout.namesCells)
            return QString();
        const FieldLayout* f = fieldAt(col, row);
        return f ? cellName(*f, col, row) : QString();
    });
    if (m_layout.richText) {
        grid->getDisplayText.add([](int, int, QString& text) {
            if (isMarkup(text))
                text.clear();
        });
        grid->drawCell.add([grid](QPainter& p, int col, int row, const QRect& r) {
            const QString text = grid->model()->cellText(col, row);
            if (isMarkup(text))
                drawMarkup(p, text, r, grid->font());
        });
    }
    connect(grid, &QcGrid::cellChanged, this, [this](int col, int row) { changed(fieldAt(col, row), col, row); });
    connect(grid, &QcGrid::comboChanged, this, [this](int col, int row, int, const QString& text) {
        const FieldLayout* f = fieldAt(col, row);
        if (!f || !(f->editor == FieldEditor::Choice || (f->choiceWhen && f->choiceWhen(*m_grid->model(), col, row))))
            return;
        m_grid->model()->setCellText(col, row, text);
        changed(f, col, row);
    });
    connect(grid, &QcGrid::ellipsisClicked, this, [this](int col, int row) { runLookup(col, row); });
}

void FieldBehaviour::openLookupsBySpace()
{
    auto lookupHere = [this] {
        const QcGridModel& g = *m_grid->model();
        const FieldLayout* f = fieldAt(g.currentCol(), g.currentRow());
        return f && f->looksUp();
    };
    m_grid->keyDown.add([this, lookupHere](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Space || !lookupHere())
            return;
        key = 0;
        runLookup(m_grid->model()->currentCol(), m_grid->model()->currentRow());
    });
    m_grid->keyPress.add([lookupHere](QChar& ch) {
        if (ch == u' ' && lookupHere())
            ch = QChar(0);
    });
}

void FieldBehaviour::runLookup(int col, int row)
{
    const FieldLayout* f = fieldAt(col, row);
    if (!f || !f->looksUp() || !m_form)
        return;
    const bool own = m_lookups.contains(f->lookup.kind);
    const LookupRun run = own ? m_lookups.value(f->lookup.kind) : fieldLookups::find(f->lookup.kind);
    QcGridModel& g = *m_grid->model();
    const auto after = m_after.constFind(UpperAscii(f->name));
    m_form->guarded([&] {
        const bool picked = runDeclared(m_form, m_grid, col, row, m_layout.kind, *f, run);
        if (picked)
            changed(f, col, row, false);
        if (after != m_after.constEnd()) {
            (*after)(col, row, picked);
            return; // the form places the cursor
        }
        if (own)
            return; // a lookup of the form's own places the cursor itself
        if (!f->lookup.next.isEmpty()) {
            const QPoint to = cellOf(m_layout.kind, g, f->lookup.next, row);
            if (to.x() >= 0 && to.y() >= 0) {
                if (f->lookup.nextOpens) {
                    m_grid->editCell(to.x(), to.y());
                    return;
                }
                g.setCurrentCell(to.x(), to.y());
            }
        }
        m_grid->setFocus();
    });
}
