/*
 * Maintains the designated items of one product class in 지정사항, sixteen rows told apart by a code.
 * Preparing adds missing rows and renames old ones; the form then reads the items by part, a grid
 * and three single options, and saves the edits of its queries in one transaction. Preparing
 * should come before the reading, so that each part has its row. The site is optional throughout:
 * when it is empty, the condition, its bind and the key column are all dropped together.
 */
#include "shipping/register/core/DesignatedItems.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace shipping {

namespace {

// Goes with keyBinds, which tests the same field: the extra question mark and the extra value must
// appear together, or the binds shift.
QString siteCondition(const ItemsContext& ctx)
{
    return ctx.site.isEmpty() ? QString() : QStringLiteral(" AND SUBSITE_CD = ?");
}

QVariantList keyBinds(const ItemsContext& ctx)
{
    QVariantList b{ctx.department, designatedItemsClass()};
    if (!ctx.site.isEmpty())
        b << ctx.site;
    return b;
}

// An unknown code gives an empty item instead of failing. Both results are static, so the
// reference stays valid after the call.
const DesignatedItem& item(const QString& code)
{
    for (const DesignatedItem& i : designatedItems())
        if (i.code == code)
            return i;
    static const DesignatedItem none;
    return none;
}

// The items as the register holds them: name (as stored) and value by position, searched by name without case.
struct Register
{
    qcdb::RowSet rows;
    int find(const QString& name) const
    {
        for (int r = 0; r < rows.size(); ++r)
            if (rows.text(r, QStringLiteral("지정사항")).compare(name, Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    }
    QString value(int r) const { return rows.text(r, QStringLiteral("지정내용")); }
};

// Opens no transaction of its own and relies on the one its user holds. It keeps references to the
// database and the context, so both must outlive it.
class Writer
{
public:
    Writer(qcdb::QcDatabase& erp, const ItemsContext& ctx) : m_erp(erp), m_ctx(ctx) {}

    // The result is a snapshot: a later add or rewrite does not show in it until the part is read
    // again.
    Register read(ItemsPart part) const
    {
        const erpgrid::ErpQuery q = designatedItemsQuery(m_ctx, part);
        return Register{m_erp.select(q.sql, q.binds)};
    }
    void add(const QString& code, const QString& value) const
    {
        const DesignatedItem& i = item(code);
        if (m_ctx.site.isEmpty())
            m_erp.exec(QStringLiteral("INSERT INTO 지정사항 (부문코드, 제품구분코드, 지정코드, 지정사항, 지정내용) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {m_ctx.department, designatedItemsClass(), code, i.name, value});
        else
            m_erp.exec(QStringLiteral("INSERT INTO 지정사항 (부문코드, 제품구분코드, 지정코드, SUBSITE_CD, 지정사항, "
                                      "지정내용) VALUES (?, ?, ?, ?, ?, ?)"),
                       {m_ctx.department, designatedItemsClass(), code, m_ctx.site, i.name, value});
    }
    // The row is found by its code, so a row stored under an older name can be given the name from
    // the item list together with its value.
    void rewrite(const QString& code, const QString& value) const
    {
        // Bind order is name, value, department, class, the site if there is one, and the code
        // last, as in the statement below.
        QVariantList b{item(code).name, value, m_ctx.department, designatedItemsClass()};
        if (!m_ctx.site.isEmpty())
            b << m_ctx.site;
        b << code;
        m_erp.exec(QStringLiteral("UPDATE 지정사항 SET 지정사항 = ?, 지정내용 = ? WHERE 부문코드 = ? AND "
                                  "제품구분코드 = ?") +
                       siteCondition(m_ctx) + QStringLiteral(" AND 지정코드 = ?"),
                   b);
    }

private:
    qcdb::QcDatabase& m_erp;
    const ItemsContext& m_ctx;
};

} // namespace

const QString& designatedItemsClass()
{
    static const QString c = QStringLiteral("3");
    return c;
}

const QString& designatedItemsClassName()
{
    static const QString n = QStringLiteral("레미콘");
    return n;
}

const QList<DesignatedItem>& designatedItems()
{
    // The third text is the starting value, used when Prepare fills an empty grid. Rows are looked
    // up by code, not by position.
    static const QList<DesignatedItem> items = {
        {"1", "콘크리트구분", "보통콘크리트"},
        {"2", "시멘트종류", "보통포틀랜드1종"},
        {"3", "염화물량", ""},
        {"4", "공기량기준", ""},
        {"5", "공기량범위", ""},
        {"6", "출하인", ""},
        {"7", "지정사항", ""},
        {"8", "슬럼프표시", ""},
        {"9", "슬럼프표시_부가세", ""},
        {"10", "표시사항확인", ""},
        {"11", "혼화제종류", ""},
        {"12", "혼화재료1", ""},
        {"13", "혼화재료2", ""},
        {"14", "시멘트종류2", ""},
        {"15", "설계코드설정", ""},
        {"16", "고형분율표시", ""},
    };
    return items;
}

erpgrid::ErpQuery designatedItemsQuery(const ItemsContext& ctx, ItemsPart part)
{
    QString sql = QStringLiteral("SELECT * FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = ?") + siteCondition(ctx);
    QVariantList binds = keyBinds(ctx);
    switch (part) {
    case ItemsPart::Grid:
        sql += QStringLiteral(" AND NOT (지정사항 LIKE ? OR 지정사항 = ? OR 지정사항 = ?)");
        // The pattern keeps out both 슬럼프표시 and 슬럼프표시_부가세. The Slump part asks for the exact name,
        // so it returns just the first of them.
        binds << QStringLiteral("슬럼프표시%") << QStringLiteral("설계코드설정") << QStringLiteral("고형분율표시");
        break;
    case ItemsPart::Slump:
    case ItemsPart::CodeSetting:
    case ItemsPart::Solids:
        sql += QStringLiteral(" AND 지정사항 = ?");
        binds << (part == ItemsPart::Slump         ? QStringLiteral("슬럼프표시")
                  : part == ItemsPart::CodeSetting ? QStringLiteral("설계코드설정")
                                                   : QStringLiteral("고형분율표시"));
        break;
    }
    // Codes are numbers kept as text: shown in their numeric order.
    sql += QStringLiteral(" ORDER BY CAST(지정코드 AS INTEGER)");
    return erpgrid::ErpQuery{sql, binds, {QStringLiteral("지정사항")}};
}

erpgrid::RowStatements designatedItemsStatements(const ItemsContext& ctx)
{
    // The site is not a field the form edits: the statements carry the row's own SUBSITE_CD as read.
    const QString site = ctx.site.isEmpty() ? QString() : QStringLiteral(" AND SUBSITE_CD = :OLD_SUBSITE_CD");
    erpgrid::RowStatements s;
    s.modify = erpgrid::RowStatement::parse(
        QStringLiteral("UPDATE 지정사항 SET 지정사항 = :지정사항, 지정내용 = :지정내용 WHERE 부문코드 = :OLD_부문코드 "
                       "AND 제품구분코드 = :OLD_제품구분코드") +
        site + QStringLiteral(" AND 지정코드 = :OLD_지정코드"));
    // Rows are neither added nor deleted by the form.
    return s;
}

erpgrid::RowCheck designatedItemsCheck(const ItemsContext& ctx)
{
    erpgrid::RowCheck c{
        QStringLiteral("지정사항"), {"부문코드", "제품구분코드", "지정코드"}, {"지정사항", "지정내용"}, {}};
    // The site joins the key under the same condition as in the UPDATE, so the check and the write
    // address the same row.
    if (!ctx.site.isEmpty())
        c.keys << QStringLiteral("SUBSITE_CD");
    return c;
}

SaveResult designatedItems_Save(qcdb::QcDatabase& erp, const DesignatedItemsEdits& edits)
{
    try {
        const erpgrid::RowStatements statements = designatedItemsStatements(edits.ctx);
        // One transaction covers the changes of all queries. It is declared inside the try, so on
        // an error it ends uncommitted before the failure text is built.
        qcdb::WriteTransaction tx(erp);
        for (const QList<erpgrid::RowChange>& changes : edits.queries)
            erpgrid::applyRowChanges(erp, statements, changes);
        tx.commit();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    return SaveResult::saved();
}

// Brings the register up to the current set of items in one transaction. Missing rows are added
// first, then old names replaced. The grid snapshot is read again after changes because the later
// steps look names up in it and use row positions.
void designatedItems_Prepare(qcdb::QcDatabase& erp, const ItemsContext& ctx)
{
    qcdb::WriteTransaction tx(erp);
    const Writer w(erp, ctx);
    Register grid = w.read(ItemsPart::Grid);
    if (grid.rows.size() == 0) {
        for (const char* code : {"1", "2", "3", "4", "5", "8", "9", "11", "12", "13", "14", "15", "16", "6", "7", "10"})
            w.add(QString::fromLatin1(code), item(QString::fromLatin1(code)).initial);
        grid = w.read(ItemsPart::Grid);
    }
    // The row of code 8 stands for both slump items: if it is missing, 9 is added along with it.
    if (w.read(ItemsPart::Slump).rows.size() == 0) {
        w.add(QStringLiteral("8"), QString());
        w.add(QStringLiteral("9"), QString());
    }
    for (const char* code : {"11", "12", "13"}) {
        if (grid.find(item(QString::fromLatin1(code)).name) < 0) {
            w.add(QString::fromLatin1(code), QString());
            grid = w.read(ItemsPart::Grid);
        }
    }
    if (w.read(ItemsPart::CodeSetting).rows.size() == 0)
        w.add(QStringLiteral("15"), QStringLiteral("설계코드"));
    if (w.read(ItemsPart::Solids).rows.size() == 0)
        w.add(QStringLiteral("16"), QStringLiteral("표시안함"));

    // Older registers named three items otherwise.
    if (grid.find(QStringLiteral("골재종류")) >= 0) {
        // Unlike the two air content items below, this one does not keep its old value; it is set
        // to the default.
        w.rewrite(QStringLiteral("1"), QStringLiteral("보통콘크리트"));
        grid = w.read(ItemsPart::Grid);
    }
    // The value moves over to the new name: 공기량상한 holding "6.0" becomes 공기량기준 with "6.0". Likewise
    // 공기량하한 becomes 공기량범위 below.
    if (const int r = grid.find(QStringLiteral("공기량상한")); r >= 0) {
        w.rewrite(QStringLiteral("4"), grid.value(r));
        grid = w.read(ItemsPart::Grid);
    }
    if (const int r = grid.find(QStringLiteral("공기량하한")); r >= 0) {
        w.rewrite(QStringLiteral("5"), grid.value(r));
        grid = w.read(ItemsPart::Grid);
    }
    // A newly filled register already has this item, so this serves older ones. Row 0 exists in
    // any case, because an empty grid was filled above.
    if (grid.find(QStringLiteral("표시사항확인")) < 0) {
        const int shipper = grid.find(QStringLiteral("출하인"));
        // Without 출하인, the row the grid stands on: its first.
        w.add(QStringLiteral("10"), grid.value(shipper >= 0 ? shipper : 0));
    }
    tx.commit();
}

QString ItemOption::stored(int choice) const
{
    // "변환안함" of the slump display is stored as an empty value; the other choices as their text.
    if (part == ItemsPart::Slump && choice == 0)
        return QString();
    // A choice outside the list gives an empty text rather than an error.
    return choices.value(choice);
}

int ItemOption::choiceOf(const QString& value) const
{
    // Any text at all counts as "mm변환", not just that exact word; empty means "변환안함".
    if (part == ItemsPart::Slump)
        return value.isEmpty() ? 0 : 1;
    // A stored text that is not among the choices shows as the first one.
    const int i = choices.indexOf(value);
    return i < 0 ? 0 : i;
}

const QList<ItemOption>& itemOptions()
{
    // The order of the choices matters: the first is the fallback for unknown values, and for the
    // slump display position 0 is the one stored as empty.
    static const QList<ItemOption> options = {
        {ItemsPart::Slump, "슬럼프표시", "납품서 슬럼프표시방법", {"변환안함", "mm변환"}},
        {ItemsPart::CodeSetting, "설계코드설정", "코드설정", {"설계코드", "제품코드"}},
        {ItemsPart::Solids, "고형분율표시", "고형분율표시", {"표시안함", "표시함"}},
    };
    return options;
}

} // namespace shipping
