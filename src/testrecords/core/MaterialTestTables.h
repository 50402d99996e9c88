#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The record tables of the soft-particle, clay-lump, lightweight-piece, soundness and abrasion tests of aggregate and
// of the seven cement tests: each table's test columns (readings, stored results, standards, units, decimals).
struct MaterialTestTable
{
    QString table;
    QStringList testFields;
};
const QList<MaterialTestTable>& MaterialTestTables();

// Registers the five record procedures of each table (generic family). An update whose document lacks a header or
// test field clears it: the save document leaves empty cells out.
void registerMaterialTestProcedures();
