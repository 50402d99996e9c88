#pragma once

#include "framework/records/core/SaveResult.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The ERP's register of designated items (table 지정사항) of ready-mixed concrete (product class "3") for a department
// and site: the sixteen items with their defaults, the items the grid leaves to option groups, and the step that
// creates an empty register and brings an older one up to date.
namespace shipping {

struct ItemsContext
{
    QString department;
    QString site; // empty: the register has no site condition and no SUBSITE_CD is written
};

// The product class of the register and its name.
const QString& designatedItemsClass();     // "3"
const QString& designatedItemsClassName(); // "레미콘"

// What a query of the register selects: the items the grid shows, or one of the three items set by option groups.
enum class ItemsPart { Grid, Slump, CodeSetting, Solids };
erpgrid::ErpQuery designatedItemsQuery(const ItemsContext& ctx, ItemsPart part);
// The register's update, insert and delete statements (the row found by department, class, site and old code).
erpgrid::RowStatements designatedItemsStatements(const ItemsContext& ctx);
// What a save of changed items compares first: the two columns the update writes, by the item's key.
erpgrid::RowCheck designatedItemsCheck(const ItemsContext& ctx);

// One item of the register as created.
struct DesignatedItem
{
    QString code;
    QString name;
    QString initial; // the value written when the register is created
};
// The sixteen items by code.
const QList<DesignatedItem>& designatedItems();

// Creates the sixteen items of an empty register, adds the items an older register lacks and renames its old items
// (골재종류, 공기량상한, 공기량하한), in one transaction of the ERP. Item 10 "표시사항확인", when missing, takes the
// value of "출하인".
void designatedItems_Prepare(qcdb::QcDatabase& erp, const ItemsContext& ctx);

// The register's edits as the form holds them: each query's pending rows (the grid's items, then the option items).
struct DesignatedItemsEdits
{
    ItemsContext ctx;
    QList<QList<erpgrid::RowChange>> queries;
};
// Writes every query's edits in one transaction of the ERP: a row the ERP refuses writes none of them (notRun,
// "저장실패!" and the ERP's text, the row named), and the edits stay the form's to save again.
SaveResult designatedItems_Save(qcdb::QcDatabase& erp, const DesignatedItemsEdits& edits);

// An option group: its choices, the value each stores and the choice a stored value selects.
struct ItemOption
{
    ItemsPart part;
    QString item;  // 슬럼프표시, 설계코드설정, 고형분율표시
    QString title; // the group's caption
    QStringList choices;
    QString stored(int choice) const;         // the value a choice stores
    int choiceOf(const QString& value) const; // the choice a stored value selects
};
const QList<ItemOption>& itemOptions();

} // namespace shipping
