#pragma once

#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The ERP material stock ledger of a period S…E: per material the stock on the day before S, the receipts, the issues
// (taken from production, also per product kind made from mixes), the stock adjustments and the stock at E. The ERP
// gives stock figures per material (a procedure whose 누계 figures run from the first of the month), the adjustments
// and the production usage; this is the one computation over those rows, in place of work tables of the client.

namespace stockLedger {

// One row of the ERP's stock procedure (자재재고현황가져오기), or a row added to it by an adjustment or an issue.
struct Figures
{
    QString classCode; // 분류코드
    QString material;  // 자재코드 (class code + material code)
    double prevMonth = 0, cumIn = 0, in = 0, cumOut = 0, out = 0, cumAdj = 0, adj = 0;
    QHash<QString, double> kindOut, kindCumOut; // by product-kind code
};

// A product kind made from mixes (제품구분등록 with 배합 = 'Y').
struct ProductKind
{
    QString code, name;
    // The ledger's issue column of the kind: name + "출고량", "이차제품출고량" for a kind whose name holds "2차".
    QString columnName() const;
};

// A stock adjustment of the ERP's view, dated.
struct Adjustment
{
    QString date, classCode, material;
    double quantity = 0;
};

// One material's production usage per key of the usage procedure: its product kind and mark ('월' before the period,
// '일' within it).
struct UsageLine
{
    QString kindCode, mark, material;
    double quantity = 0, amount = 0;
};

// A material of the ERP's register with its class.
struct Material
{
    QString fullCode, name, callName, sizeName, unit, kindName, productName, combinedCode;
    double safetyStock = 0;
};

struct LedgerRow
{
    QString classCode, kindName, productName, material, name, callName, sizeName, unit;
    double safetyStock = 0;
    // Stock figures; empty for a member of a combined material, whose stock shows on the material it names.
    std::optional<double> prevStock;
    double in = 0, out = 0, adj = 0;
    QList<double> kindOut; // in the order of the kinds
    std::optional<double> todayStock, stock;
    QString combinedCode; // 합산자재코드
    QString combinedName; // the named material's 자재명
    // The order of the shown ledger with combined stock: the named material first, then its members.
    QString sjCode, sjName, sjOrder;
};

struct LedgerInput
{
    QString from, to; // S and E, "yyyy-mm-dd"
    bool combined = false;
    QList<Figures> figures;
    QList<Adjustment> adjustments; // from the first of S's month to E
    QList<UsageLine> usage;        // the same span
    QList<ProductKind> kinds;
    QHash<QString, Material> materials; // by full code
};

// 전일재고량 = 누계입고량 − 입고량 + 전월재고량 − 누계출고량 + 누계재고조정.
double prevStock(double cumIn, double in, double prevMonth, double cumOut, double cumAdj);
// 금일재고량 = 입고량 + 전일재고량 − 출고량 + 재고조정, kept to four decimals ("#0.####").
double todayStock(double in, double prev, double out, double adj);

// One ledger row per material of the figures, adjustments and usage, ordered by class and material code. With
// combined stock the members' stock is added to the material they name and left empty on the members.
QList<LedgerRow> Ledger_Build(const LedgerInput& input);

// The ledger as shown: materials without any receipt, issue, adjustment or stock left out when asked (a material is
// kept when any of these is not 0), ordered by name, with combined stock by the named material's name, the named
// material first.
QList<LedgerRow> ledgerShown(QList<LedgerRow> rows, bool excludeInactive, bool combined);

// The usage filter of a period's material filter: empty (all), a prefix ending in "%" or one material code.
struct MaterialFilter
{
    QString text;
    bool matches(const QString& material) const;
};

// The production usage procedure's rows unpivoted over 자재0–자재20 (생산n, 금액n), filtered and summed per key and
// material. The key columns are those before the first column whose name holds "자재"; they must hold 제품구분코드 and
// 월.
QList<UsageLine> Usage_Build(const qcdb::RowSet& usageRows, const MaterialFilter& filter);

// The period's filter of the search conditions: a material code wins over a class code, which matches by prefix.
QString filterOf(const QString& classCode, const QString& materialCode);

// A figure as the grid and the print show it: "#0.####", empty for an empty figure.
QString figureText(const std::optional<double>& x);

} // namespace stockLedger
