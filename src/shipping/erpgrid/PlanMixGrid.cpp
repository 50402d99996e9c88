/*
 * Shared pieces for forms with a plan mix grid: a date picker, a context menu entry for choosing
 * fields, and calls into the field settings with widths and visibility both applied.
 */
#include "shipping/erpgrid/PlanMixGrid.h"

#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/FieldSettings.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QMenu>

QDateEdit* planMixDatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(QStringLiteral("DTP_ChulHaDate"));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

// Call it once per grid, since a second call adds another menu and a competing F3. The caller
// connects the returned action, which the menu owns.
QAction* planMixFieldChooserAction(erpgrid::ErpGrid* grid)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* item = menu->addAction(QStringLiteral("항목선택"));
    item->setObjectName(QStringLiteral("N1"));
    item->setShortcut(QKeySequence(Qt::Key_F3));
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut works through the widgets the action is added to; on the grid, F3 also reaches
    // it from a child such as a cell editor.
    grid->addAction(item);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    return item;
}

void planMixFieldSettings(const QString& key, erpgrid::ErpGrid* grid, bool save)
{
    erpgrid::DBGrid_LoadFieldSettings(key, grid, save, QString(), true, true);
}

void planMixChooseFields(const QString& key, erpgrid::ErpGrid* grid)
{
    erpgrid::PrintFields_Choose(key, grid, true, QString());
}
