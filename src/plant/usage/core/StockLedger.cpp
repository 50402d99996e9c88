/*
 * Computes the stock ledger from rows already read, without touching a database. Usage_Build turns
 * the wide production rows into one line per key and material; Ledger_Build merges those lines
 * with the stock figures and adjustments, then works out the previous and present stock of each
 * material. ledgerShown comes last, because it filters and sorts on the stock and names that
 * Ledger_Build fills in. Codes must have the same form in all inputs, since rows are joined by
 * class code and full material code.
 */
#include "plant/usage/core/StockLedger.h"

#include "framework/core/DigitRules.h"

#include <QMap>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace stockLedger {

QString ProductKind::columnName() const
{
    return name.contains(u"2차"_s) ? u"이차제품출고량"_s : name + u"출고량"_s;
}

// cumIn runs to the end of the period and so includes in, which is taken off again; cumOut and
// cumAdj hold only what lies before the period. With cumIn 100, in 30, prevMonth 50, cumOut 20 and
// cumAdj -5 the result is 95.
double prevStock(double cumIn, double in, double prevMonth, double cumOut, double cumAdj)
{
    return cumIn - in + prevMonth - cumOut + cumAdj;
}

// Continuing from a previous stock of 95, with in 30, out 40 and adj 2, this gives 87. Rounding
// keeps the residue of binary fractions from making a zero stock look like a small figure.
double todayStock(double in, double prev, double out, double adj)
{
    return RoundDigits(4, in + prev - out + adj);
}

// "01%" takes "01005", while "01005" takes only itself. An empty filter takes every code except a
// blank one, which is how unused material columns are dropped.
bool MaterialFilter::matches(const QString& material) const
{
    if (text.isEmpty())
        return !material.isEmpty();
    if (text.endsWith('%'))
        return material.startsWith(text.chopped(1));
    return material == text;
}

QString filterOf(const QString& classCode, const QString& materialCode)
{
    if (!materialCode.trimmed().isEmpty())
        return materialCode.trimmed();
    if (!classCode.trimmed().isEmpty())
        return classCode.trimmed() + u"%"_s;
    return QString();
}

QString figureText(const std::optional<double>& x)
{
    return x ? FormatNumber(u"#0.####"_s, *x) : QString();
}

QList<UsageLine> Usage_Build(const qcdb::RowSet& rows, const MaterialFilter& filter)
{
    // Without a material column this stays at the column count; the slot list is then empty too,
    // and so is the result.
    int firstMaterial = rows.columns.size();
    for (int i = 0; i < rows.columns.size(); ++i)
        if (rows.columns[i].contains(u"자재"_s)) {
            firstMaterial = i;
            break;
        }
    int kindAt = -1, markAt = -1;
    for (int i = 0; i < firstMaterial; ++i) {
        if (rows.columns[i].compare(u"제품구분코드"_s, Qt::CaseInsensitive) == 0)
            kindAt = i;
        else if (rows.columns[i].compare(u"월"_s, Qt::CaseInsensitive) == 0)
            markAt = i;
    }
    struct Slot
    {
        int material, quantity, amount;
    };
    // A slot ties the columns of one number together. A number without a material column is
    // skipped; a missing quantity or amount column is held as a negative index and adds nothing.
    QList<Slot> usageSlots;
    for (int n = 0; n <= 20; ++n) {
        const int m = rows.indexOf(u"자재%1"_s.arg(n));
        if (m >= 0)
            usageSlots << Slot{m, rows.indexOf(u"생산%1"_s.arg(n)), rows.indexOf(u"금액%1"_s.arg(n))};
    }
    // Summed per key and material, in key and material order.
    QMap<QStringList, UsageLine> sums;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList key;
        for (int i = 0; i < firstMaterial; ++i)
            key << rows.text(r, i);
        for (const Slot& s : usageSlots) {
            const QString material = rows.text(r, s.material).trimmed();
            if (!filter.matches(material))
                continue;
            // The first access creates a line of zeros and later rows with the same key add to it,
            // so 10 and 5 become 15. The key holds all leading columns, so one material can still
            // return several lines, for example one per mix; Ledger_Build adds those up.
            UsageLine& u = sums[key + QStringList{material}];
            u.kindCode = kindAt >= 0 ? rows.text(r, kindAt).trimmed() : QString();
            u.mark = markAt >= 0 ? rows.text(r, markAt).trimmed() : QString();
            u.material = material;
            if (s.quantity >= 0)
                u.quantity += StrToFloatSafe(rows.text(r, s.quantity));
            if (s.amount >= 0)
                u.amount += StrToFloatSafe(rows.text(r, s.amount));
        }
    }
    return sums.values();
}

QList<LedgerRow> Ledger_Build(const LedgerInput& in)
{
    // The work rows: the procedure's, then one per adjustment, then one per usage line; summed per class and
    // material.
    QMap<QPair<QString, QString>, Figures> sums;
    // Merges one work row into the sum for its class and material. A row without a material code
    // is dropped.
    const auto add = [&](const Figures& f) {
        if (f.material.isEmpty())
            return;
        Figures& s = sums[{f.classCode, f.material}];
        s.classCode = f.classCode;
        s.material = f.material;
        s.prevMonth += f.prevMonth;
        s.cumIn += f.cumIn;
        s.in += f.in;
        s.cumOut += f.cumOut;
        s.out += f.out;
        s.cumAdj += f.cumAdj;
        s.adj += f.adj;
        for (auto it = f.kindOut.begin(); it != f.kindOut.end(); ++it)
            s.kindOut[it.key()] += it.value();
        for (auto it = f.kindCumOut.begin(); it != f.kindCumOut.end(); ++it)
            s.kindCumOut[it.key()] += it.value();
    };
    for (const Figures& f : in.figures)
        add(f);
    for (const Adjustment& a : in.adjustments) {
        Figures f;
        f.classCode = a.classCode;
        f.material = a.material;
        // Dates are compared as text, which gives calendar order because they are written year
        // first. As the adjustments end at the period's last day, those outside it lie before it
        // and count toward the previous stock.
        if (a.date >= in.from && a.date <= in.to)
            f.adj = a.quantity;
        else
            f.cumAdj = a.quantity;
        add(f);
    }
    for (const UsageLine& u : in.usage) {
        Figures f;
        // The usage rows carry no class, so it is cut from the full code: "01005" gives "01". It
        // must equal the class of the stock figures, or the usage would form a ledger row of its
        // own.
        f.classCode = u.material.left(2);
        f.material = u.material;
        const bool before = u.mark == u"월"_s;
        (before ? f.cumOut : f.out) = u.quantity;
        // A kind code that is 0, blank or not a number counts in the total issue but under no
        // product kind.
        if (u.kindCode.toInt() != 0)
            (before ? f.kindCumOut : f.kindOut).insert(u.kindCode, u.quantity);
        add(f);
    }

    QList<LedgerRow> ledger;
    ledger.reserve(sums.size());
    for (const Figures& s : std::as_const(sums)) {
        LedgerRow r;
        r.classCode = s.classCode;
        r.material = s.material;
        const auto m = in.materials.constFind(s.material);
        // A material missing from the register still gets a row, with its codes and figures but no
        // names.
        if (m != in.materials.cend()) {
            r.kindName = m->kindName;
            r.productName = m->productName;
            r.name = m->name;
            r.callName = m->callName;
            r.sizeName = m->sizeName;
            r.unit = m->unit;
            r.safetyStock = m->safetyStock;
            if (in.combined && !m->combinedCode.trimmed().isEmpty()) {
                r.combinedCode = m->combinedCode.trimmed();
                r.combinedName = in.materials.value(r.combinedCode).name;
            }
        }
        const double prev = prevStock(s.cumIn, s.in, s.prevMonth, s.cumOut, s.cumAdj);
        r.prevStock = prev;
        r.in = s.in;
        r.out = s.out;
        r.adj = s.adj;
        // Adds one value per kind, 0 where nothing was issued, so the list lines up with in.kinds
        // by position.
        for (const ProductKind& k : in.kinds)
            r.kindOut << s.kindOut.value(k.code);
        r.todayStock = todayStock(s.in, prev, s.out, s.adj);
        r.stock = r.todayStock;
        ledger << r;
    }
    if (in.combined) {
        // Each named material takes its members' stock as computed above; the members then show none.
        QHash<QString, QList<int>> members;
        for (int i = 0; i < ledger.size(); ++i)
            if (!ledger[i].combinedCode.isEmpty())
                members[ledger[i].combinedCode] << i;
        // The sums read from this copy, so a material that is both named and itself a member
        // passes on its own stock, whatever the order of rows. A named material with 100 and
        // members with 20 and 5 ends at 125.
        const QList<LedgerRow> before = ledger;
        for (LedgerRow& r : ledger)
            for (int i : members.value(r.material)) {
                *r.prevStock += *before[i].prevStock;
                *r.stock += *before[i].stock;
                *r.todayStock += *before[i].todayStock;
            }
        // This needs its own pass after the sums, which dereference the members' stock.
        for (LedgerRow& r : ledger)
            if (!r.combinedCode.isEmpty())
                r.prevStock.reset(), r.stock.reset(), r.todayStock.reset();
    }
    return ledger;
}

QList<LedgerRow> ledgerShown(QList<LedgerRow> rows, bool excludeInactive, bool combined)
{
    // An empty stock counts as 0 here, so a member of a combined material goes when it had no
    // movement itself.
    if (excludeInactive)
        rows.removeIf(
            [](const LedgerRow& r) { return r.in == 0 && r.out == 0 && r.adj == 0 && r.stock.value_or(0) == 0; });
    for (LedgerRow& r : rows) {
        if (combined && !r.combinedCode.isEmpty()) {
            r.sjCode = r.combinedCode;
            r.sjName = r.combinedName;
            r.sjOrder = u"1"_s;
        } else {
            r.sjCode = r.material;
            r.sjName = r.name;
            r.sjOrder = u"0"_s;
        }
    }
    // Rows that compare equal keep the class and material order of Ledger_Build. With combined
    // stock, "0" sorts the named material ahead of its members, which carry "1" and its name.
    std::stable_sort(rows.begin(), rows.end(), [combined](const LedgerRow& a, const LedgerRow& b) {
        if (combined) {
            if (a.sjName != b.sjName)
                return a.sjName < b.sjName;
            if (a.sjOrder != b.sjOrder)
                return a.sjOrder < b.sjOrder;
        }
        return a.name < b.name;
    });
    return rows;
}

} // namespace stockLedger
