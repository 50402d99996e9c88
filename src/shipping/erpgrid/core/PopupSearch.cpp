/*
 * Turns a popup search request into a parameterised SQL statement, runs it, and decides whether a
 * row is written straight back, offered in a list, or reported as not found. Named parameters stay
 * in the text while popupSearchStatement adds conditions and collects values in a NamedSql;
 * sqlBindByName swaps them for positional marks just before the query runs. popupSearchRun drives
 * this and reaches the widgets through hooks alone, so the decisions need no user interface. The
 * remaining functions format values, place the popup windows and choose the look-up step for a
 * grid column.
 */
#include "shipping/erpgrid/core/PopupSearch.h"

#include "qcdb/core/QcDatabase.h"

#include <QLocale>

#include <algorithm>

namespace erpgrid {

namespace {

const QString kDeptParam = QStringLiteral("부문코드");
const QString kTypedParam = QStringLiteral("POPupfield");
const QString kCodeLikeParam = QStringLiteral("POPupcodelike");

// QChar's letter test covers Unicode, so Hangul names such as 부문코드 are read whole, not just ASCII
// ones.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the statement, calling `onName` for every named parameter with its position (at the colon) and length.
template <typename F> void forEachParameter(const QString& sql, F onName)
{
    // A null quote means the walk is outside quoted text. A doubled quote inside a literal closes
    // it and reopens it at once, so 'it''s :x' stays quoted throughout and yields no parameter.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c != u':')
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == u':') { // a cast "::text"
            // Steps over the second colon too; otherwise "::text" would be read as a parameter
            // named text.
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && isNameChar(sql[end]))
            ++end;
        // A colon with no name after it is left in the text as it is. The name runs as far as it
        // can, so :POPupfield1 is never taken for :POPupfield followed by a 1.
        if (end > i + 1) {
            onName(i, end - i, sql.mid(i + 1, end - i - 1));
            // One less than the end, because the loop's own increment then lands on the first
            // character after the name.
            i = end - 1;
        }
    }
}

bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const char* p) { return text.contains(QString::fromUtf8(p)); });
}

bool hasWhere(const QString& sql)
{
    return sql.toUpper().contains(QStringLiteral("WHERE"));
}

// The match is by substring, so a field with a table alias, such as 거자.거래처코드, counts as well.
bool isCustomerField(const QString& popupField)
{
    return containsAny(popupField, {"거래처코드", "거래처명"});
}

} // namespace

QStringList sqlParameterNames(const QString& sql)
{
    QStringList names;
    // Upper-case copies decide what is a repeat, while the result keeps the first spelling:
    // ":Code" followed by ":CODE" gives just "Code".
    QStringList seen;
    forEachParameter(sql, [&](qsizetype, qsizetype, const QString& name) {
        if (!seen.contains(name.toUpper())) {
            seen << name.toUpper();
            names << name;
        }
    });
    return names;
}

qcdb::BoundSql sqlBindByName(const NamedSql& statement)
{
    qcdb::BoundSql out;
    // Marks the end of the last parameter copied; the text between it and the next colon is
    // carried over unchanged. "a=:x and b=:x" becomes "a=? and b=?" with the value of x bound
    // twice, since positional marks cannot share one.
    qsizetype from = 0;
    forEachParameter(statement.sql, [&](qsizetype at, qsizetype length, const QString& name) {
        out.sql += statement.sql.mid(from, at - from);
        out.sql += u'?';
        from = at + length;
        const QVariant v = statement.value(name);
        // A missing value, a null and an empty string all become a null of string type. Text made
        // of spaces is not empty and is bound as it stands.
        if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            out.binds << QVariant(QMetaType::fromType<QString>());
        else
            out.binds << v;
    });
    out.sql += statement.sql.mid(from);
    return out;
}

// Returns only the piece to append, not the whole statement; the caller adds it to its own text.
QString Sql_WhereJoin(const QString& sql, const QString& condition)
{
    return (hasWhere(sql) ? QStringLiteral(" and ") : QStringLiteral(" WHERE ")) + condition;
}

void Sql_AddCodeLike(NamedSql& statement, const QString& code, const qcdb::ErpDialect& dialect)
{
    // The text from the first ORDER onwards is set aside and put back at the end, because a
    // condition after ORDER BY would not be valid SQL.
    const qsizetype order = statement.sql.indexOf(QStringLiteral("ORDER"), 0, Qt::CaseInsensitive);
    QString body = order < 0 ? statement.sql : statement.sql.left(order);
    const QString tail = order < 0 ? QString() : statement.sql.mid(order);
    // This copy serves only to recognise the concatenation: "자재분류코드 || 자재코드" becomes
    // "자재분류코드+자재코드". The condition itself is added to the unaltered body.
    QString compact = body;
    compact.remove(u' ');
    compact.replace(QStringLiteral("||"), QStringLiteral("+"));
    const QString param = u':' + kCodeLikeParam;
    const QString fullCode = dialect.concat({QStringLiteral("자재분류코드"), QStringLiteral("자재코드")});
    // The classification form is tested first, so a statement that also has "자재코드+" is still
    // compared on the full code. Without a WHERE, the full code is used only when both columns
    // stand next to each other in the concatenation.
    if (hasWhere(body)) {
        if (compact.contains(QStringLiteral("자재분류코드+")))
            body += QStringLiteral(" And (%1 LIKE %2) ").arg(fullCode, param);
        else if (compact.contains(QStringLiteral("자재코드+")))
            body += QStringLiteral(" And (자재코드 LIKE %1) ").arg(param);
    } else {
        if (compact.contains(QStringLiteral("자재분류코드+자재코드")))
            body += QStringLiteral(" Where (%1 LIKE %2) ").arg(fullCode, param);
        else if (compact.contains(QStringLiteral("자재코드+")))
            body += QStringLiteral(" Where (자재코드 LIKE %1) ").arg(param);
    }
    statement.sql = body + tail;
    // The value is set even when no condition was added. That has no effect on the query, because
    // sqlBindByName binds only the names it meets in the text.
    statement.set(kCodeLikeParam, code + u'%');
}

// A listed title must match in full, whereas 단위선택 exempts a title that merely contains it.
bool popupDepartmentRule(const QString& title)
{
    static const QStringList plainRegisters = {
        "자재구분선택", "제품구분선택", "가격조건선택", "운반구분선택", "계정과목선택",   "혼화제선택",
        "계산구분선택", "지급구분선택", "결재구분선택", "B/P구분선택",  "관리성격선택",   "거래처구분선택",
        "생산제품선택", "제품분류선택", "주요분류선택", "은행선택",     "시멘트종류선택", "매입사업장선택",
        "시공등급선택", "요청상태선택", "응답상태선택"};
    return !plainRegisters.contains(title) && !title.contains(QStringLiteral("단위선택"));
}

bool popupExactMatch(const QString& title, LookupControlKind control, int typedFieldSize, const QString& typedText)
{
    // Text that fills its field cannot be the start of a longer value, so it is compared with "=".
    // With a field size of 5, "A1234" is exact and "A12" is a prefix. Size 0 means the length is
    // unknown and rules this test out.
    if ((control == LookupControlKind::DbEdit || control == LookupControlKind::DbGrid) && typedFieldSize > 0 &&
        typedFieldSize == typedText.size())
        return true;
    return title == QStringLiteral("결재구분선택") ||
           containsAny(title, {"단위선택", "시멘트종류", "혼화재료", "혼화제"});
}

// The first four tests need the whole field name; the customer and issuer tests accept a part of
// it, so aliased names pass.
QString popupOrderBy(const QString& popupField, const QString& itemSql, const qcdb::ErpDialect& dialect)
{
    const QString& pf = popupField;
    QString order;
    if (pf == QStringLiteral("분류코드"))
        order += QStringLiteral(" ORDER BY 분류코드 ");
    if (pf == QStringLiteral("차량코드"))
        order += QStringLiteral(" ORDER BY 차.차량코드 ");
    if (pf == QStringLiteral("계정명"))
        order += QStringLiteral(" ORDER BY 계정명 ");
    if (pf == QStringLiteral("계정코드"))
        order += QStringLiteral(" ORDER BY 계정코드 ");
    // Outside the 은행입금등록 case, customers are grouped by the first character of their code, then
    // sorted by name. popupCustomerFallback joins 거래처구분등록 on that same character. The aliased form
    // is used when the field or the item's statement names the column through 거자.
    if (isCustomerField(pf)) {
        if (itemSql.contains(QStringLiteral("은행입금등록")))
            order += QStringLiteral(" ORDER BY 거래처명,납품처명 ");
        else if (pf == QStringLiteral("거자.거래처코드") || pf == QStringLiteral("거자.거래처명") ||
                 itemSql.contains(QStringLiteral("거자.거래처코드")))
            order += QStringLiteral(" ORDER BY %1,거래처명,거자.거래처코드 ")
                         .arg(dialect.substring(QStringLiteral("거자.거래처코드"), 1, 1));
        else
            order += QStringLiteral(" ORDER BY %1,거래처명,거래처코드 ")
                         .arg(dialect.substring(QStringLiteral("거래처코드"), 1, 1));
    }
    if (containsAny(pf, {"발행처코드", "발행처명"}))
        order += QStringLiteral(" ORDER BY %1,발행처명,발행처코드 ")
                     .arg(dialect.substring(QStringLiteral("발행처코드"), 1, 1));
    return order;
}

// A matching edit ends the search at once, while a grid match is only provisional: a later edit or
// grid replaces it. If a bound grid gives "10" and a later edit gives "20", the result is "20".
// With no match, the caller's value is left untouched.
bool popupParameterValue(const PopupSearchRequest& request, const QString& name, QString* value)
{
    // A design number of the grid's own row is not taken from the header edits of these two forms.
    const bool skipDesignEdits = name == QStringLiteral("설계번호") && request.control == LookupControlKind::DbGrid &&
                                 containsAny(request.caption, {"원자재출고입력", "제품입고"});
    bool found = false;
    for (const ParameterSource& s : request.sources) {
        switch (s.kind) {
        case ParameterSource::Kind::Edit:
            if (s.hint.compare(name, Qt::CaseInsensitive) == 0 && !skipDesignEdits) {
                *value = s.text;
                return true;
            }
            break;
        case ParameterSource::Kind::BoundGrid:
            // Keys are compared one by one because the match ignores case, which a hash look-up
            // would not.
            for (auto it = s.fields.begin(); it != s.fields.end(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    *value = it.value();
                    found = true;
                    break;
                }
            break;
        case ParameterSource::Kind::SearchGrid:
            // Here the row's item text only has to contain the parameter name, and the first such
            // row of this grid wins.
            for (const ConditionRow& r : s.conditionRows)
                if (r.item.contains(name, Qt::CaseInsensitive)) {
                    *value = r.value1;
                    found = true;
                    break;
                }
            break;
        }
    }
    return found;
}

PopupStatement popupSearchStatement(const PopupSearchRequest& request)
{
    PopupStatement st;
    st.departmentRule = popupDepartmentRule(request.title);
    // The conditions go into this copy. request.sql stays as the item gave it, and the ordering,
    // view and LIKE tests below read that original.
    QString sql = request.sql;
    // A statement with its own WHERE gets no department condition here, but the department value
    // is still set further down in case it names :부문코드 itself.
    if (!hasWhere(sql) && st.departmentRule)
        sql += QStringLiteral(" WHERE (부문코드 =:부문코드) ");

    const QString& text = request.typedText;
    const QString& pf = request.popupField;
    st.typed = !text.trimmed().isEmpty();
    st.exact = popupExactMatch(request.title, request.control, request.typedFieldSize, text);
    // A condition appended to a UNION would belong to its last SELECT only, so the typed text is
    // not applied there. st.typed stays true all the same.
    if (st.typed && !sql.toUpper().contains(QStringLiteral("UNION"))) {
        // Tested again because the department condition may just have added a WHERE; the typed
        // condition must then follow with And.
        const bool where = hasWhere(sql);
        if (st.exact) {
            sql += (where ? QStringLiteral(" And (%1 = :POPupfield) ") : QStringLiteral(" WHERE (%1 = :POPupfield) "))
                       .arg(pf);
            st.statement.set(kTypedParam, text);
        } else {
            if (where && containsAny(pf, {"거래처명", "발행처명", "운반회사명"})) {
                // Names registered after a legal-form mark or after the word 회사 are found too.
                sql += QStringLiteral(" And ((%1 LIKE :POPupfield) ").arg(pf);
                sql += QStringLiteral(" OR (%1 LIKE :POPupfield1)").arg(pf);
                sql += QStringLiteral(" OR (%1 LIKE :POPupfield2)").arg(pf);
                sql += QStringLiteral(" OR (%1 LIKE :POPupfield3)").arg(pf);
                sql += QStringLiteral(" OR (%1 LIKE :POPupfield4))").arg(pf);
                st.statement.set(QStringLiteral("POPupfield1"), QStringLiteral("%)") + text + u'%');
                st.statement.set(QStringLiteral("POPupfield2"), QStringLiteral("%) ") + text + u'%');
                st.statement.set(QStringLiteral("POPupfield3"), QStringLiteral("%회사") + text + u'%');
                st.statement.set(QStringLiteral("POPupfield4"), QStringLiteral("%회사 ") + text + u'%');
            } else if (where) {
                sql += QStringLiteral(" And (%1 LIKE :POPupfield) ").arg(pf);
            } else {
                sql += QStringLiteral(" WHERE (%1 LIKE :POPupfield) ").arg(pf);
            }
            st.statement.set(kTypedParam, text + u'%');
        }
    }
    sql += popupOrderBy(pf, request.sql, request.dialect);
    // Must be assigned before the loop below, since Sql_AddCodeLike edits this text in place.
    st.statement.sql = sql;
    if (st.departmentRule)
        st.statement.set(kDeptParam, request.department);

    QString compact = request.sql;
    compact.remove(u' ');
    compact = compact.toUpper();
    // The names come from the local text, which the loop does not change, so the parameter added
    // by Sql_AddCodeLike is not visited; that function sets its value itself.
    for (const QString& name : sqlParameterNames(sql)) {
        // The typed text and the department are already set and take precedence over the item's
        // binds and the form.
        if (st.statement.values.contains(name.toUpper()))
            continue;
        const auto own = std::find_if(request.binds.keyValueBegin(), request.binds.keyValueEnd(),
                                      [&](const auto& kv) { return kv.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (own != request.binds.keyValueEnd()) {
            // The item's own values skip the form and the LIKE handling, so any wildcard must
            // already be in them.
            st.statement.set(name, (*own).second);
            continue;
        }
        QString v;
        // The result is not checked: when no component supplies the parameter, v stays empty and
        // is later bound as NULL.
        popupParameterValue(request, name, &v);
        if (name == QStringLiteral("분류코드") &&
            !request.sql.contains(QStringLiteral("뷰_자재분류등록_세세분류포함")) && v.size() > 2) {
            // A material code typed into the classification condition narrows the list to codes beginning with it.
            Sql_AddCodeLike(st.statement, v, request.dialect);
            v = v.left(2);
        }
        // Catches "LIKE :name" however it is spaced or cased. An empty value becomes "%" here,
        // which matches every non-null text instead of being bound as NULL.
        if (compact.contains(QStringLiteral("LIKE:") + name.toUpper()))
            v += u'%';
        st.statement.set(name, v);
    }
    return st;
}

NamedSql popupCustomerFallback(const QString& popupField, const QString& department, const qcdb::ErpDialect& dialect)
{
    NamedSql s;
    // The column matching the searched field comes first, and popupSearchRun takes the first
    // column as the value to stand on in the list.
    s.sql = popupField.contains(QStringLiteral("거래처코드")) ? QStringLiteral(" SELECT 거래처코드, 거래처명 ")
                                                              : QStringLiteral(" SELECT 거래처명,거래처코드 ");
    s.sql += QStringLiteral(" From 거래처등록  ");
    s.sql += QStringLiteral(" Left Outer Join  거래처구분등록 ");
    s.sql += QStringLiteral(" On %1 = 거래처구분등록.거래처구분코드 ")
                 .arg(dialect.substring(QStringLiteral("거래처등록.거래처코드"), 1, 1));
    s.sql += QStringLiteral(" Where (거래처등록.부문코드=:부문코드)  And (거래처구분등록.거래처구분명 <> '매출') ");
    s.sql +=
        QStringLiteral(" ORDER BY %1,거래처명,거래처코드 ").arg(dialect.substring(QStringLiteral("거래처코드"), 1, 1));
    s.set(kDeptParam, department);
    return s;
}

PopupSearchResult popupSearchRun(qcdb::QcDatabase& erp, const PopupSearchRequest& request,
                                 const PopupSearchHooks& hooks)
{
    PopupSearchResult res;
    res.tag = request.tag;
    const bool dataAware = request.control == LookupControlKind::DbEdit || request.control == LookupControlKind::DbGrid;
    // With the data set closed no statement runs: searched stays false, done stays true and the
    // tag is returned unchanged.
    if (dataAware && !request.dataSetOpen)
        return res;

    const auto run = [&erp](const NamedSql& s) {
        const qcdb::BoundSql b = sqlBindByName(s);
        return erp.select(b.sql, b.binds);
    };
    const PopupStatement st = popupSearchStatement(request);
    qcdb::RowSet rows = run(st.statement);
    res.searched = true;
    // A lambda rather than a stored flag, because res.tag changes below and later checks must see
    // the new value.
    const auto silent = [&] { return request.hasDataSource && res.tag == kSilentAcceptTag; };
    // Several matches cannot be accepted silently, so the tag is dropped and an interactive search
    // goes on to the list.
    if (silent() && rows.size() > 1)
        res.tag = 0;

    if (rows.isEmpty() && isCustomerField(request.popupField) &&
        request.sql.contains(QStringLiteral("거래처별자재단가등록")))
        rows = run(popupCustomerFallback(request.popupField, request.department, request.dialect));

    // An interactive search shows the whole list, standing on the single match, rather than taking it blindly.
    QString locate;
    // Runs again without the typed condition when nothing matched or when typed text gave a single
    // row. Two or more matches are kept as the narrowed list.
    if (request.interactive && !silent() && (rows.isEmpty() || (rows.size() == 1 && st.typed))) {
        // Read before the wider query replaces the rows; the list uses it to find the single match
        // again.
        if (rows.size() == 1)
            locate = popupValueText(rows.rows[0].value(0));
        NamedSql wide;
        // Reuses the values already worked out for the item's parameters. Those of the typed
        // condition are simply not looked up, as its names are absent from this text.
        wide.values = st.statement.values;
        wide.sql = request.sql;
        if (st.departmentRule && !hasWhere(wide.sql))
            wide.sql += request.hasDataSource ? QStringLiteral(" WHERE (부문코드 =:부문코드) ")
                                              : Sql_WhereJoin(wide.sql, QStringLiteral(" (부문코드 =:부문코드) "));
        if (st.departmentRule)
            wide.set(kDeptParam, request.department);
        if (!wide.sql.toUpper().contains(QStringLiteral("ORDER")))
            wide.sql += popupOrderBy(request.popupField, request.sql, request.dialect);
        rows = run(wide);
    }
    res.rows = rows.size();

    // In this case an empty result does not clear the control, and a single row is not written at
    // once but goes on to the list when there is a data source or the search is interactive.
    const bool useContent = request.control == LookupControlKind::DbEdit &&
                            request.selectedField == QStringLiteral("사용내용") &&
                            containsAny(request.caption, {"입고입력", "출고입력"});
    if (rows.isEmpty()) {
        if (!useContent && hooks.writeBack)
            hooks.writeBack(rows, -1);
        // Without a data source there is no tag to report through, so only done tells the caller
        // that nothing was found.
        if (request.hasDataSource)
            res.tag = -1;
        // These two fields clear the targets without showing the message.
        const bool quiet =
            request.caption == QStringLiteral("매입부가세입력") &&
            (request.selectedField == QStringLiteral("자재코드") || request.selectedField == QStringLiteral("자재명"));
        if (request.control == LookupControlKind::DbGrid && !quiet && hooks.message)
            hooks.message(kNothingFoundMessage);
        res.done = false;
        return res;
    }
    // A search that is not interactive takes row 0 even when several rows came back, since nobody
    // is there to choose.
    if (request.hasDataSource && (rows.size() == 1 || silent() || !request.interactive) && !useContent) {
        if (hooks.writeBack)
            hooks.writeBack(rows, 0);
        res.tag = 0;
        return res;
    }
    if (request.hasDataSource || request.interactive) {
        res.listShown = true;
        // A missing showList hook counts as a cancel. The index is checked before use, and a
        // cancel writes nothing and returns done as false.
        const int chosen = hooks.showList ? hooks.showList(PopupList{rows, request.title, locate}) : -1;
        if (chosen < 0 || chosen >= rows.size()) {
            res.done = false;
            return res;
        }
        if (hooks.writeBack)
            hooks.writeBack(rows, chosen);
        return res;
    }
    // Reached only without a data source in a search that is not interactive: the first row is
    // taken.
    if (hooks.writeBack)
        hooks.writeBack(rows, 0);
    return res;
}

bool popupColumnHidden(const QString& label)
{
    return label.contains(QStringLiteral("FALSE"), Qt::CaseInsensitive);
}

// The cut removes the first five characters, so the mark has to open the label: "FALSE거래처코드"
// writes to 거래처코드.
QString popupColumnTarget(const QString& label)
{
    return popupColumnHidden(label) ? label.mid(5) : label;
}

QString popupValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // The text a float field gives: no exponent, no trailing zeros.
        QString t = QString::number(value.toDouble(), 'f', 6);
        // Looking for the point on every pass keeps whole-number zeros: "100.000000" shrinks to
        // "100." and then "100", where the loop stops.
        while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
            t.chop(1);
        return t;
    }
    return value.toString();
}

QString popupFloatText(double value)
{
    // A fixed locale keeps the comma grouping and the decimal point independent of the system
    // settings: 1234.5 gives "1,234.500" and then "1,234.5".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString t = english.toString(value, 'f', 3);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A small negative such as -0.0001 can round to "-0" once its zeros are stripped.
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t;
}

QRect popupListGeometry(const QRect& screen, const QPoint& anchor, int columnsWidth, int panelHeight, int rowHeight,
                        int records)
{
    const int width = std::max(columnsWidth + 50, 160);
    // With a panel of 40 and rows of 20, 10 records give 40 + 25 x 13 + 40 = 405. From 50 records
    // on the cap of 53 holds, and the height stays at 1405.
    int height = std::max(panelHeight + (rowHeight + 5) * std::min(records + 3, 53) + 40, 110);
    int top = anchor.y();
    int left = anchor.x();
    // QRect::bottom() is the last row inside the rectangle, so the real edge is one further;
    // right() works the same way.
    if (top + height > screen.bottom() + 1) {
        if (height > screen.height())
            height = screen.height() - 100;
        if (height < 200)
            height = 200;
        // The row height and 5 more keep the list clear of the anchor's row. On a screen 1080
        // high, an anchor at 900 and a height of 405 give 900 - 405 - 20 - 5 = 470.
        top = std::max(top - height - rowHeight - 5, 0);
    }
    if (left + width > screen.right() + 1)
        left = screen.right() + 1 - width;
    return QRect(left, top, width, height);
}

QPoint popupListPlace(const QRect& screen, const QPoint& anchor)
{
    return QPoint(std::min(anchor.x(), screen.width() - 30), anchor.y());
}

QPoint popupChooserPlace(const QRect& screen, const QPoint& anchor, const QSize& size)
{
    QPoint p = anchor;
    if (p.x() + size.width() > screen.right() + 1)
        p.setX(screen.right() + 1 - size.width());
    // A chooser 300 high that passes the bottom of a 1080 screen is placed at 1080 - 300 - 20 =
    // 760, whatever the anchor's y was.
    if (p.y() + size.height() > screen.bottom() + 1)
        p.setY(screen.bottom() + 1 - size.height() - 20);
    return p;
}

ColumnLookupStep columnLookupStep(const QString& baseName, const LookupContext& context,
                                  const LookupCatalogueFns& catalogue)
{
    ColumnLookupStep step;
    const std::optional<QString> key = catalogue.derive(baseName, context);
    // No key or an empty one returns the default step, Done, and the catalogue is not asked.
    if (!key || key->isEmpty())
        return step;
    step.key = *key;
    const CatalogueHit hit = catalogue.find(*key, context);
    switch (hit.outcome) {
    case CatalogueHit::Outcome::Search:
        step.kind = ColumnLookupStep::Kind::Search;
        step.item = hit.item;
        break;
    // The step stays Done but carries the key, unlike the early return above, where the key is
    // empty.
    case CatalogueHit::Outcome::NoLookup:
        break;
    case CatalogueHit::Outcome::NoRow:
        step.kind = ColumnLookupStep::Kind::Chooser;
        break;
    }
    return step;
}

} // namespace erpgrid
