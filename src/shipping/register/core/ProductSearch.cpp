/*
 * Runs the product picking list from its caption to the rows it hands on. openProductSearchRows
 * turns the products read by registerProducts into an in-memory row set, and the find, toggle and
 * mark-all functions then work on that set by field name. The mark lives in the rows themselves as
 * "Y" or a blank, which is how appendMarkedProducts later knows what was picked. That last step
 * asks the ERP for a design code per marked row and writes into the detail row set, not into the
 * database.
 */
#include "shipping/register/core/ProductSearch.h"

#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/core/RegisterSortKey.h"

#include <algorithm>

namespace shipping {

namespace {

const QString kMark = QStringLiteral("선택");
const QString kMarked = QStringLiteral("Y");

} // namespace

QString productKindNameOfCaption(const QString& caption)
{
    // A caption without the marker word is taken whole as the kind name, and one that starts with
    // it gives an empty name.
    const qsizetype at = caption.indexOf(QStringLiteral("제품"));
    return (at < 0 ? caption : caption.left(at)).trimmed();
}

int productKindCode(qcdb::QcDatabase& erp, const QString& kindName)
{
    // No matching row gives an invalid QVariant, whose toInt() is 0; that is where the "not
    // registered" answer comes from.
    return erp.scalar(QStringLiteral("SELECT 제품구분코드 FROM 제품구분등록 WHERE 제품구분명 = ?"), {kindName}).toInt();
}

ProductSearchOrder productSearchOrderFromText(const QString& text)
{
    // An absent or unknown setting falls back to product-code order, so the text can be passed on
    // unchecked.
    return text == QStringLiteral("규격명") ? ProductSearchOrder::SizeName : ProductSearchOrder::ProductCode;
}

QString productSearchOrderText(ProductSearchOrder order)
{
    return order == ProductSearchOrder::SizeName ? QStringLiteral("규격명") : QStringLiteral("제품코드");
}

QString productSearchIniStem(const QString& kindName)
{
    return kindName + QStringLiteral("시방배합표제품코드등록");
}

void openProductSearchRows(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                           ProductSearchOrder order, erpgrid::ErpRows& rows)
{
    const QList<RegisterProduct> products =
        registerProducts(erp, scope, designNo, order == ProductSearchOrder::SizeName);
    const auto text = [](const char* name, int size, bool visible = true) {
        erpgrid::ErpField f;
        f.name = QString::fromUtf8(name);
        f.size = size;
        f.visible = visible;
        return f;
    };
    // The value lists below are filled by position, so their order must stay that of these fields.
    const QList<erpgrid::ErpField> fields{text("선택", 1),
                                          text("제품코드", 20),
                                          text("제품명", 50),
                                          text("호칭", 30),
                                          text("규격명", 30),
                                          text("설계코드", 4, false),
                                          text("설계코드존재", 1, false),
                                          text("정렬규격명", 30, false)};
    QList<QVariantList> values;
    values.reserve(products.size());
    for (const RegisterProduct& p : products)
        values << QVariantList{QStringLiteral(" "),
                               p.productCode,
                               p.name,
                               p.hoching,
                               p.sizeName,
                               productDefaultDesignCode(p.productCode),
                               p.codeUsed ? kMarked : QStringLiteral(" "),
                               registerSortKey(p.sizeName.trimmed())};
    // Each column as wide as its title and its texts need (the register's sizes would make the list wider than a
    // screen); a Hangul syllable takes two characters.
    const auto chars = [](const QString& text) {
        // Counts every character once and those above 0x7f a second time: "제품코드" is 4 + 4 = 8,
        // "25-24-150" is 9.
        return int(text.size() + std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; }));
    };
    QList<erpgrid::ErpField> sized = fields;
    for (int f = 0; f < sized.size(); ++f) {
        // The title sets the least width, so a column of blanks such as the mark still shows its
        // heading, and an empty list gets usable widths.
        sized[f].displayWidth = chars(sized[f].name);
        for (const QVariantList& v : values)
            sized[f].displayWidth = std::max(sized[f].displayWidth, chars(v[f].toString()));
    }
    rows.openWith(sized, values);
    // openWith keeps the settings of fields held before: the three stay hidden whatever a field setting said.
    for (const char* hidden : {"설계코드", "설계코드존재", "정렬규격명"})
        rows.setFieldVisible(QString::fromUtf8(hidden), false);
    rows.first();
}

int productSearchFind(const erpgrid::ErpRows& rows, ProductSearchOrder order, int productKind, const QString& text)
{
    if (order == ProductSearchOrder::SizeName)
        return rows.locate(QStringLiteral("규격명"), text, Qt::CaseInsensitive);
    // With kind 3 a typed "12" is looked up as "300012"; the size-name branch above passes the
    // text on unchanged.
    return rows.locate(QStringLiteral("제품코드"), productSearchCode(productKind, text), Qt::CaseInsensitive);
}

void productSearchToggle(erpgrid::ErpRows& rows, int row)
{
    // A row of -1, as a failed search gives, is ignored here.
    if (row < 0 || row >= rows.rowCount())
        return;
    // Anything other than "Y" counts as unmarked, so the first toggle always sets the mark.
    const bool marked = rows.text(row, kMark) == kMarked;
    rows.setValue(row, kMark, marked ? QStringLiteral(" ") : kMarked);
    rows.post();
}

void productSearchMarkAll(erpgrid::ErpRows& rows, bool marked)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.setValue(r, kMark, marked ? kMarked : QStringLiteral(" "));
    rows.post();
}

int appendMarkedProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                         const erpgrid::ErpRows& list, erpgrid::ErpRows& detail)
{
    int appended = 0;
    for (int r = 0; r < list.rowCount(); ++r) {
        if (list.text(r, kMark) != kMarked)
            continue;
        const QString product = list.text(r, QStringLiteral("제품코드")).trimmed();
        // The code comes from the rows saved in the ERP; rows appended to detail in this loop have
        // no part in it.
        const QString code = nextDesignCode(erp, scope, designNo, product);
        const int row = detail.appendRow();
        // In the detail rows 제품코드 holds the four-character part ("0012" for "300012"), while the
        // full code goes to 등록제품코드.
        detail.setValue(row, QStringLiteral("제품코드"), productDefaultDesignCode(product));
        detail.setValue(row, QStringLiteral("등록제품코드"), product);
        detail.setValue(row, QStringLiteral("규격명"), list.value(r, QStringLiteral("규격명")));
        detail.setValue(row, QStringLiteral("호칭"), list.value(r, QStringLiteral("호칭")));
        detail.setValue(row, QStringLiteral("설계코드"), code);
        // Closes the edit of this row before the next one is appended.
        detail.post();
        ++appended;
    }
    return appended;
}

} // namespace shipping
