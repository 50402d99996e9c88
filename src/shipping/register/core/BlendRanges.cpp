/*
 * Turns the blend-material ranges of one design number into SQL, checks their codes and saves
 * them, and keeps the rule row of 지정사항 for the owner's product kind. A grid filled by the ranges
 * query is edited outside; its pending changes come back through blendRanges_Save, which applies
 * the shared statements. The code checks work on plain lists of codes and the save does not call
 * them, so a caller that wants their verdict has to ask before saving. Reading the rule creates a
 * missing row, while writing it is a bare update, so the read has to come first.
 */
#include "shipping/register/core/BlendRanges.h"

#include "framework/core/Utilities.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QSet>

namespace shipping {

namespace {

const QString kRuleName = QStringLiteral("혼합재적용기준");

// Product kind 3 gives "103", the class under which the rule row is stored.
QString ruleClass(const RangeOwner& owner)
{
    return QStringLiteral("10") + QString::number(owner.productKind);
}

// The database's words for a start code held twice: the key's name (SQL Server, PostgreSQL) or, on SQLite, which
// names the key's columns instead.
bool isRangeKeyClash(const QString& providerText)
{
    return providerText.contains(QStringLiteral("PK_혼화재료등록"), Qt::CaseInsensitive) ||
           providerText.contains(QStringLiteral("UNIQUE constraint failed: 혼화재료등록."), Qt::CaseInsensitive);
}

} // namespace

const QStringList& blendRangeColumns()
{
    static const QStringList c = {"부문코드",     "SUBSITE_CD", "제품구분",  "설계번호",    "시작설계코드",
                                  "마감설계코드", "혼화재료1",  "혼화재료2", "시멘트종류1", "시멘트종류2"};
    return c;
}

erpgrid::ErpQuery blendRangesQuery(const RangeOwner& owner)
{
    // The binds follow the question marks, so the site goes last; reordering the conditions means
    // reordering this list too.
    return erpgrid::ErpQuery{
        QStringLiteral("SELECT * FROM 혼화재료등록 WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? AND "
                       "SUBSITE_CD = ? ORDER BY 시작설계코드"),
        {owner.department, owner.productKind, owner.designNo.trimmed(), owner.site},
        {QStringLiteral("혼화재료등록")}};
}

const erpgrid::RowStatements& blendRangesStatements()
{
    static const erpgrid::RowStatements s = [] {
        erpgrid::RowStatements r;
        // The start code is both part of the key and editable, hence the :OLD_ values here:
        // changing 0010 to 0012 sets 0012 on the row that still holds 0010. The update and the
        // delete share this text.
        const QString key =
            QStringLiteral(" WHERE 부문코드 = :OLD_부문코드 AND 제품구분 = :OLD_제품구분 AND 설계번호 = "
                           ":OLD_설계번호 AND 시작설계코드 = :OLD_시작설계코드 AND SUBSITE_CD = "
                           ":OLD_SUBSITE_CD");
        r.modify = erpgrid::RowStatement::parse(
            QStringLiteral("UPDATE 혼화재료등록 SET 시작설계코드 = :시작설계코드, 마감설계코드 = :마감설계코드, "
                           "혼화재료1 = :혼화재료1, 혼화재료2 = :혼화재료2, 시멘트종류1 = :시멘트종류1, "
                           "시멘트종류2 = :시멘트종류2") +
            key);
        r.insert = erpgrid::RowStatement::parse(
            QStringLiteral("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, "
                           "마감설계코드, 혼화재료1, 혼화재료2, 시멘트종류1, 시멘트종류2) VALUES (:부문코드, "
                           ":SUBSITE_CD, :제품구분, :설계번호, :시작설계코드, :마감설계코드, :혼화재료1, :혼화재료2, "
                           ":시멘트종류1, :시멘트종류2)"));
        r.remove = erpgrid::RowStatement::parse(QStringLiteral("DELETE FROM 혼화재료등록") + key);
        return r;
    }();
    return s;
}

const erpgrid::RowCheck& blendRangesCheck()
{
    static const erpgrid::RowCheck c{
        QStringLiteral("혼화재료등록"),
        {"부문코드", "제품구분", "설계번호", "시작설계코드", "SUBSITE_CD"},
        {"시작설계코드", "마감설계코드", "혼화재료1", "혼화재료2", "시멘트종류1", "시멘트종류2"},
        {}};
    return c;
}

QString blendRangeCode(const QString& typed)
{
    // "12" becomes "0012"; the order comparison below relies on this form.
    return PadWith(typed, QStringLiteral("0"), 4, 1);
}

RangeCodesFault blendRangeCodesCheck(const QStringList& startCodes)
{
    // Every range counts, wherever the user stands in the grid.
    QSet<QString> seen;
    for (const QString& c : startCodes) {
        // Codes are compared trimmed and without case, so " a01" and "A01" count as repeated. The
        // first fault met decides: 0001, 0001 and then an empty code gives Repeated, not Empty.
        const QString code = c.trimmed();
        if (code.isEmpty())
            return RangeCodesFault::Empty;
        if (seen.contains(code.toUpper()))
            return RangeCodesFault::Repeated;
        seen.insert(code.toUpper());
    }
    return RangeCodesFault::None;
}

int blendRangeFirstInverted(const QStringList& startCodes, const QStringList& endCodes)
{
    // The lists are paired by position and the walk ends with the shorter one. Start "4" with end
    // "3" is compared as 0004 and 0003 and its index returned; unpadded, an end "10" would wrongly
    // sort before a start "9".
    for (int i = 0; i < startCodes.size() && i < endCodes.size(); ++i) {
        const QString start = blendRangeCode(startCodes[i]), end = blendRangeCode(endCodes[i]);
        // Codes of four characters, "0"-padded: their text order is their order.
        if (!start.isEmpty() && !end.isEmpty() && end.compare(start, Qt::CaseInsensitive) < 0)
            return i;
    }
    return -1;
}

QString blendRangeInvertedMessage(const QString& start, const QString& end)
{
    // The end code fills %1 and the start code %2. Passing both in one arg() call keeps a percent
    // sign in the first code from being taken for a placeholder.
    return QStringLiteral("마감코드번호 %1 이(가) 시작코드번호 %2 보다 앞에 있습니다!")
        .arg(blendRangeCode(end), blendRangeCode(start));
}

RangesSaveOutcome blendRanges_Save(qcdb::QcDatabase& erp, erpgrid::ErpRows& ranges)
{
    RangesSaveOutcome out;
    // Taken before anything is applied, because the error handler gets just an index and looks the
    // failed change up in this list.
    const QList<erpgrid::RowChange> pending = ranges.pendingChanges();
    const auto onError = [&out, &pending](const erpgrid::RowError& e) {
        if (!isRangeKeyClash(e.providerText))
            return erpgrid::RowErrorAction::Fail;
        // The range is named by its old start code, or by the new one when it had none.
        const erpgrid::RowChange c = pending.value(e.change);
        // A range changed from 0010 to an already used 0020 is thus reported as 0010, the code it
        // was known by before the edit.
        QString code = c.oldValues.value(QStringLiteral("시작설계코드")).toString().trimmed();
        if (code.isEmpty())
            code = c.values.value(QStringLiteral("시작설계코드")).toString().trimmed();
        out.repeatedMessages << QStringLiteral("중복된 시작설계코드") + code + QStringLiteral(" (이)가 존재합니다!");
        return erpgrid::RowErrorAction::Skip;
    };
    ranges.applyChanges(erp, blendRangesStatements(), onError);
    return out;
}

const QStringList& blendRuleChoices()
{
    static const QStringList c = {"설계코드기준", "제품코드기준", "설계코드끝번호기준", "수동적용"};
    return c;
}

std::optional<QString> blendRule_Read(qcdb::QcDatabase& erp, const RangeOwner& owner)
{
    const qcdb::RowSet rs =
        erp.select(QStringLiteral("SELECT 지정내용 FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = ? AND "
                                  "SUBSITE_CD = ? AND 지정사항 = ?"),
                   {owner.department, ruleClass(owner), owner.site, kRuleName});
    if (rs.size() > 0)
        return rs.text(0, 0);
    // The default is stored at once, but this call still gives no value; the next read finds the
    // row and returns "설계코드기준".
    erp.exec(QStringLiteral("INSERT INTO 지정사항 (부문코드, 제품구분코드, SUBSITE_CD, 지정코드, 지정사항, 지정내용) "
                            "VALUES (?, ?, ?, '1', ?, ?)"),
             {owner.department, ruleClass(owner), owner.site, kRuleName, QStringLiteral("설계코드기준")});
    return std::nullopt;
}

void blendRule_Write(qcdb::QcDatabase& erp, const RangeOwner& owner, const QString& rule)
{
    // Without a rule row this changes nothing and raises no error; blendRule_Read is what creates
    // the row.
    erp.exec(QStringLiteral("UPDATE 지정사항 SET 지정내용 = ? WHERE 부문코드 = ? AND 제품구분코드 = ? AND 지정사항 = ? "
                            "AND SUBSITE_CD = ?"),
             {rule, owner.department, ruleClass(owner), kRuleName, owner.site});
}

qcdb::RowSet blendRangesHeader(qcdb::QcDatabase& erp, const RangeOwner& owner)
{
    // The outer join keeps the header row when the person in charge is not in 담당자등록; 성명 is then
    // null.
    return erp.select(
        QStringLiteral("SELECT h.설계번호, h.설계구분, h.담당자코드, p.성명, h.설계일자, h.설계방법, h.코드범위1, "
                       "h.코드범위2 FROM 시방배합표 h LEFT OUTER JOIN 담당자등록 p ON h.부문코드 = p.부문코드 AND "
                       "h.담당자코드 = p.담당자코드 WHERE h.부문코드 = ? AND h.제품구분 = ? AND h.설계번호 = ? AND "
                       "h.SUBSITE_CD = ?"),
        {owner.department, owner.productKind, owner.designNo, owner.site});
}

} // namespace shipping
