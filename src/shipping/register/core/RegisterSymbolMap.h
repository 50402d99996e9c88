#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace qcdb {
class QcDatabase;
}

// Which QC material slots feed each amount 배합1..배합20 of the ERP's register when QC designs are transferred into
// it: an entry per amount, empty, one QC symbol or several joined with "+" (S1+S2 is the sum of S1 and S2). The
// symbols are the QC slots by name, the coarse aggregates by size (25G = G1, 40G = G2, 20G = G3, 13G = G4).
// Entries are read as whole symbols without regard to case everywhere (the checks and the amounts agree): AD10 never
// stands for AD1, and "ad1" is AD1.
namespace shipping {

inline constexpr int kRegisterAmounts = 20;

// The symbols the map offers, in the order of its list box: the empty entry first.
const QStringList& transferSymbols();
// The 27 QC slots C1..C3, B1..B3, W1..W3, S1..S4, G1..G4, AD1..AD10.
const QStringList& transferSlots();
// The slot a symbol stands for ("25G" -> "G1", "ad1" -> "AD1"); empty for a symbol that is none of the list.
QString transferSlotOfSymbol(const QString& symbol);
// The symbol the map writes for a slot ("G1" -> "25G", "AD1" -> "AD1").
QString transferSymbolOfSlot(const QString& slot);

// The symbols of an entry: split at "+", trimmed, empty parts left out.
QStringList symbolMapParts(const QString& entry);

// The checks before a transfer, on the twenty entries (index n-1 = 배합n). Each returns the message that stops the
// transfer, empty when the map passes: nothing mapped at all; a symbol that is not in the list; a slot that holds an
// amount somewhere among the rows (slotSums by slot name) but that no entry names.
QString checkSymbolMap(const QStringList& entries);
QString checkSymbolMapCovers(const QStringList& entries, const QHash<QString, double>& slotSums);

// The amount an entry gives for a row's slot amounts (by slot name): 0 for an empty entry, else the sum of its symbols.
double symbolMapAmount(const QString& entry, const QHash<QString, double>& slotAmounts);

// The map a department starts from when it has no default of its own (배합18 empty).
QStringList defaultSymbolMap();
// The map the register's forms write where a design number or a kind has none: the same without 13G (배합9 empty).
QStringList registerDefaultSymbolMap();

// Where maps are kept in QC데이타설정: the department, the register form's site and the product kind.
struct SymbolMapScope
{
    QString department;
    QString site;
    int productKind = 3;
};

// The row of QC데이타설정 a map of a design number (용도 "시험실배합NEW") is kept in. Without a site or design number
// the row stands for the department's kind at any site and design number: it is written without them, and any row of
// the kind counts as one.
struct SymbolMapRowKey
{
    QString department;
    std::optional<QString> site;
    int productKind = 3;
    std::optional<QString> designNo; // "" is a design number of its own (the register's empty list)
};

// Whether the writer keeps a map already there or replaces it.
enum class DefaultMapWrite { IfMissing, Replace };

// Writes the entries as the map of the key, in one transaction (the caller's when one is open): with IfMissing only
// when no row of the key exists, with Replace in place of the rows of the key. True when it wrote. The one writer of
// the register's starting maps: the master form's per design number, the detail editor's per kind and the transfer's
// at its first opening.
bool writeDefaultSymbolMap(qcdb::QcDatabase& erp, const SymbolMapRowKey& key, const QStringList& entries,
                           DefaultMapWrite when);

// The map of a QC design number as the transfer dialog opens it. A design number already in the register keeps the
// map remembered for it; any other gets its map anew from the department's default (or defaultSymbolMap() when the
// department has none), and that map is written as the design number's own. One transaction.
QStringList openSymbolMap(qcdb::QcDatabase& erp, const SymbolMapScope& scope, const QString& designNo, bool registered);

// After a transfer: the map used becomes the design number's map and the department's default. Runs inside the
// transfer's transaction (it opens none of its own when one is open).
void saveSymbolMapUsed(qcdb::QcDatabase& erp, const SymbolMapScope& scope, const QString& designNo,
                       const QStringList& entries);

} // namespace shipping
