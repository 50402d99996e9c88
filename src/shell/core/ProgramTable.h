#pragma once

#include <QString>
#include <QStringList>

// Which form class a program id of the menu opens.

// The class name for the id: "TF" + id as a rule, the shared classes and master-data forms by the table. Empty
// for an id that opens no form (MM0_0020_01) and for ids the program does not know.
QString Program_FormClass(const QString& progId);
// Every program id the table knows, in the table's order.
QStringList Program_Ids();
// Ids of the ERP side that need the shipment link "출하데이타연동" = "SQL".
bool Program_NeedsErpLink(const QString& progId);
