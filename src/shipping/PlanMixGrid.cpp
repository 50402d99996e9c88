/*
 * Builds the date picker and the field-chooser menu of a plan grid, and loads or stores the grid's
 * field settings under a key. The two settings functions have two bodies each:
 * QC_HAS_FIELD_CHOOSER, set by whether one header can be found, decides at compile time which is
 * built.
 */
#include "shipping/PlanMixGrid.h"

#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/FieldSettings.h"
#if __has_include("shipping/erpgrid/FieldSettings.h")
#include "shipping/erpgrid/FieldSettings.h"
#define QC_HAS_FIELD_CHOOSER 1
#endif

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

QAction* planMixFieldChooserAction(erpgrid::ErpGrid* grid)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* item = menu->addAction(QStringLiteral("항목선택"));
    item->setObjectName(QStringLiteral("N1"));
    item->setShortcut(QKeySequence(Qt::Key_F3));
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // F3 must work while the menu is closed, so the action is added to the grid as well; its
    // context then limits it to focus on the grid or a child.
    grid->addAction(item);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    return item;
}

void planMixFieldSettings(const QString& key, erpgrid::ErpGrid* grid, bool save)
{
#ifdef QC_HAS_FIELD_CHOOSER
    erpgrid::DBGrid_LoadFieldSettings(key, grid, save, QString(), true, true);
#else
    // Whatever is applied to these local columns reaches the grid only through updateColumns.
    erpgrid::ErpColumns columns = grid->columns();
    erpgrid::FieldSettings_Apply(key, grid->rows(), columns, save, QString(), true, true);
    grid->updateColumns(columns);
#endif
}

void planMixChooseFields(const QString& key, erpgrid::ErpGrid* grid)
{
#ifdef QC_HAS_FIELD_CHOOSER
    erpgrid::PrintFields_Choose(key, grid, true, QString());
#else
    planMixFieldSettings(key, grid, true);
#endif
}
