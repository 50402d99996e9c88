/*
 * Turns a search result into a pick list and reports which row was taken. showList builds typed
 * fields from the result, loads them into Query1, which feeds the grid, and puts the current row
 * on the remembered value. FormShow then applies the field settings stored under the caption and
 * sizes the window from the shown columns, so it has to run after showList and setAnchor. Once the
 * list is accepted, chosenRow reads the pick back from Query1's current row.
 */
#include "shipping/erpgrid/TDBPOPUP2.h"

#include "framework/FormParts.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/FieldSettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace erpgrid;

namespace {

// A column is as wide as its label and its first rows need (a list of thousands is scrolled, not read whole), in
// characters as the ERP counts them (a Hangul syllable takes two).
constexpr int kMeasuredRows = 200;

// Counts UTF-16 units, two for each above 0x7f: "품목A" gives 2 + 2 + 1 = 5.
int displayChars(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        n += c.unicode() > 0x7f ? 2 : 1;
    return n;
}

} // namespace

TDBPOPUP2::TDBPOPUP2(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("DBPOPUP2");

    Query1 = new ErpRows(this);
    Query1->setObjectName("Query1");
    DBGrid1 = new ErpGrid("DBGrid1", this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRows(Query1);
    DBGrid1->options().rowSelect = true;
    // The key arrives by reference, so the handler can clear it as well as read it.
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyDown(key); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("항목선택"));
    N1->setObjectName("N1");
    N1->setShortcut(Qt::Key_F3);
    // Without this policy the grid would not emit customContextMenuRequested and the menu below
    // would stay shut.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });

    // BitBtn2 goes first here, as OK; TLISTPOPUP passes its two buttons the other way round.
    Panel1 = formParts::okCancelPanel(this, &BitBtn2, &BitBtn1);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1->setObjectName("BitBtn1");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);
}

void TDBPOPUP2::showList(const PopupList& list)
{
    setWindowTitle(list.title);
    const qcdb::RowSet& rows = list.rows;
    QList<ErpField> fields;
    for (int c = 0; c < rows.columns.size(); ++c) {
        ErpField f;
        f.name = rows.columns[c];
        f.visible = !popupColumnHidden(f.name);
        // The first value that is not null decides the column's type; a column of nulls keeps
        // ErpField's default type.
        for (const QVariantList& row : rows.rows) {
            const QVariant& v = row.value(c);
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                f.type = FieldType::Float;
                f.displayFormat = QStringLiteral("#,##0.###");
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                       v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong) {
                f.type = FieldType::Integer;
            }
            break;
        }
        int chars = displayChars(f.name);
        for (int r = 0; r < std::min<int>(rows.size(), kMeasuredRows); ++r)
            chars = std::max(chars, displayChars(f.type == FieldType::Float
                                                     ? formatFloat(f.displayFormat, rows.rows[r].value(c).toDouble())
                                                     : popupValueText(rows.rows[r].value(c))));
        // Two characters is the floor, so a column with a one-letter label and empty values stays
        // visible.
        f.displayWidth = std::max(chars, 2);
        fields << f;
    }
    // Opening makes the first row current, so the remembered row has to be set afterwards.
    Query1->openWith(fields, rows.rows);
    int current = rows.isEmpty() ? -1 : 0;
    // The first match wins; without one the list stands on its first row.
    if (!list.locate.isEmpty())
        for (int r = 0; r < rows.size(); ++r)
            if (popupValueText(rows.rows[r].value(0)).compare(list.locate, Qt::CaseInsensitive) == 0) {
                current = r;
                break;
            }
    Query1->setCurrentRow(current);
    if (current >= 0)
        DBGrid1->scrollToCell(DBGrid1->model()->currentCol(), current + 1);
}

int TDBPOPUP2::records() const
{
    return Query1->isOpen() ? Query1->rowCount() : 0;
}

// The check against records() lets a caller index its result with whatever comes back other than
// -1.
int TDBPOPUP2::chosenRow() const
{
    const int r = Query1->currentRow();
    return r >= 0 && r < records() ? r : -1;
}

// The caption is part of the key, so it must be set first: "A/B" gives "팝업AB".
QString TDBPOPUP2::settingsKey() const
{
    return QStringLiteral("팝업") + windowTitle().remove(u'/');
}

void TDBPOPUP2::DBGrid1KeyDown(QChar& key)
{
    if (key == QLatin1Char('\r') || key == QLatin1Char(' ')) {
        // Cleared before closing, so whoever holds the key after this handler finds a null
        // character.
        key = QChar();
        accept();
    }
}

void TDBPOPUP2::FormShow()
{
    DBGrid1->setFocus();
    // The settings work on a copy of the columns, which goes back to the grid in one step.
    ErpColumns columns = DBGrid1->columns();
    FieldSettings_Apply(settingsKey(), Query1, columns, false, QString(), true, true);
    DBGrid1->updateColumns(columns);
    // Summed after the settings were applied, because they can hide columns or change their
    // widths.
    int width = 0;
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        if (DBGrid1->columnShown(i))
            width += DBGrid1->columns()[i].width;
    // screenAt gives null for a point on no screen; the primary screen and then a fixed area stand
    // in.
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    const QPoint place = popupListPlace(area, m_anchor);
    setGeometry(
        popupListGeometry(area, place, width, Panel1->minimumHeight(), DBGrid1->options().defaultRowHeight, records()));
}
