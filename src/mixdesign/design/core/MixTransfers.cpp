/*
 * Sends a design's standards, or marked rows of a trial design's mix table, to another design
 * through the save procedures. The design lists supply the target's key, and JunSong_TargetContext
 * turns it into the context the documents are built with. Kijun_SendTo then writes the ticked
 * standards in one transaction, while Table_JunSong looks up each marked row under the target's
 * number, asks before replacing one, and sends the accepted rows in a single call.
 */
#include "mixdesign/design/core/MixTransfers.h"

#include "framework/core/GridAccess.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

QList<DesignChoice> choices(const qcdb::RowSet& rows)
{
    QList<DesignChoice> out;
    for (int i = 0; i < rows.size(); ++i) {
        DesignChoice d;
        d.serkeNo = rows.text(i, "SERKE_NO");
        d.serkeNo2 = rows.text(i, "SERKE_NO2");
        // Numbers "12" and "3" are joined as "12 - 3".
        d.serkeNoAll = d.serkeNo + QStringLiteral(" - ") + d.serkeNo2;
        d.inCd = rows.text(i, "IN_CD");
        out << d;
    }
    return out;
}

// %1 takes the condition that holds the fourth placeholder, so the values must be bound as
// department, site, product and then that condition's value. A design without a date counts as ''
// and sorts after the dated ones.
const QString kDesignList = QStringLiteral("SELECT SERKE_NO, SERKE_NO2, IN_CD FROM QM_QCG_0001 WHERE 부문코드 = ? AND "
                                           "SUBSITE_CD = ? AND PRODUCT_CD = ? AND %1 "
                                           "ORDER BY COALESCE(SERKE_DT, '') DESC, IN_CD DESC");

} // namespace

QList<DesignChoice> JunSong_Targets(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                    const QString& product)
{
    return choices(
        db.select(kDesignList.arg(QStringLiteral("KIND = ?")), {dept, site, product, QStringLiteral("시방배합")}));
}

QList<DesignChoice> JunSong_OtherDesigns(qcdb::QcDatabase& db, const MixKey& open)
{
    // Relies on binds() giving the four key values in the order of the placeholders, IN_CD last.
    return choices(db.select(kDesignList.arg(QStringLiteral("IN_CD <> ?")), open.binds()));
}

// A kind passed in wins over the stored one; the header's KIND is used only when it is empty.
// Without a header row both numbers stay empty.
MixSaveContext JunSong_TargetContext(qcdb::QcDatabase& db, const MixKey& target, const QString& kind)
{
    MixSaveContext c;
    c.dept = target.dept;
    c.site = target.site;
    c.product = target.product;
    c.inCd = target.inCd;
    c.kind = kind;
    const qcdb::RowSet h = Mix_HeaderRow(db, target);
    if (!h.isEmpty()) {
        c.serkeNo = h.text(0, "SERKE_NO");
        c.serkeNo2 = h.text(0, "SERKE_NO2");
        if (c.kind.isEmpty())
            c.kind = h.text(0, "KIND");
    }
    return c;
}

SaveResult Kijun_SendTo(qcdb::QcDatabase& db, const KijunGrids& g, const MixSaveContext& target,
                        const KijunParts& parts, const QString& xmlDir)
{
    QString repeated;
    // Built before anything is written, so that a symbol given to two rows refuses the whole
    // transfer, including base data and options that could have gone through.
    const MixSaveDoc items = parts.materials ? ItemKijun_Doc(*g.items, target, &repeated) : MixSaveDoc();
    if (!repeated.isEmpty())
        return SaveResult::notRun(repeatedSymbolMessage(repeated));
    QList<std::pair<QString, QList<QPair<QString, MixSaveDoc>>>> calls;
    if (parts.baseData)
        calls.append(
            {QStringLiteral("QM_QCG_0001_KIBON_KIJUN_UDT01_SP"),
             KibonKijun_Params(KibonKijun_Docs(*g.ilban, *g.saw, *g.slump, *g.chisu, *g.kejur, *g.kangdo, target))});
    if (parts.materials)
        calls.append({QStringLiteral("QM_QCG_0001_ITEM_KIJUN_UDT01_SP"), {{QStringLiteral("@MYXML"), items}}});
    if (parts.options)
        calls.append({QStringLiteral("QM_QCG_0001_CFG_KIJUN_UDT01_SP"),
                      {{QStringLiteral("@MYXML"), CfgKijun_Doc(*g.kibon, *g.chamgo, *g.sosu, target)}}});
    try {
        qcdb::WriteTransaction tx(db);
        for (const auto& [proc, docs] : calls) {
            const SaveResult r = Mix_CallSave(db, proc, docs, xmlDir).toSaveResult(false);
            // Leaving here skips commit(), so a refused options call also keeps the base data and
            // materials sent before it from being committed.
            if (!r.ok())
                return r;
        }
        tx.commit();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    return SaveResult::saved();
}

// Searches by SERKE_NO and not by SERKE_NO2 or IN_CD, so a code used in a sibling design with the
// same first number is found too. No match gives an empty result, which raises no question.
JunSongFound Table_JunSongLookup(qcdb::QcDatabase& db, const MixSaveContext& target, const QString& designCode)
{
    const qcdb::RowSet r = db.select("SELECT T_IN_CD, SERKE_NO2, GUBUN FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND "
                                     "SUBSITE_CD = ? AND PRODUCT_CD = ? AND SERKE_NO = ? AND SERKE_CD = ?",
                                     {target.dept, target.site, target.product, target.serkeNo, designCode});
    if (r.isEmpty())
        return {};
    return {r.text(0, "T_IN_CD"), r.text(0, "SERKE_NO2"), r.text(0, "GUBUN")};
}

// Picks the question by two facts: whether the row found belongs to the target's own SERKE_NO2,
// and whether it came from a trial. For target 100-2, a row found under "1" with GUBUN "시험" asks
// about a transfer already made to 100-1. The flag is true only for a trial row in the target
// itself.
JunSongQuestion Table_JunSongQuestion(const MixSaveContext& target, const JunSongFound& found,
                                      const QString& designCode, const QString& mixCode)
{
    if (found.rowKey.trimmed().isEmpty())
        return {};
    const QString head =
        QStringLiteral("설계코드(") + designCode + QStringLiteral("):배합비(") + mixCode + QStringLiteral(") 는 ");
    const bool sameDesign = found.serkeNo2 == target.serkeNo2;
    const bool fromTrial = found.gubun == u"시험";
    const QString other = target.serkeNo + QStringLiteral("-") + found.serkeNo2;
    if (sameDesign && fromTrial)
        return {head + QStringLiteral("이미 전송된 자료있습니다. 덮어 쓸까요?"), true};
    if (sameDesign)
        return {head + QStringLiteral("시방배합으로 설계된 배합입니다. 그래도 덮어 쓸까요?"), false};
    if (fromTrial)
        return {head + QStringLiteral("이미 다른설계번호(") + other +
                    QStringLiteral(")에 전송된 자료있습니다. 덮어 쓸까요?"),
                false};
    return {head + QStringLiteral("다른설계번호(") + other +
                QStringLiteral(")에 시방배합으로 설계된 배합입니다. 그래도 덮어 쓸까요?"),
            false};
}

JunSongResult Table_JunSong(qcdb::QcDatabase& db, const QcGridModel& t, const MixSaveContext& trial,
                            const MixSaveContext& target, const std::function<bool(const JunSongQuestion&)>& ask,
                            const QString& xmlDir, const QString& messageMode, const JunSongChecked& checked)
{
    JunSongResult res;
    if (target.inCd.isEmpty()) {
        res.message = QStringLiteral("전송할 설계번호를 선택하세요!");
        return res;
    }
    const int sendCol = Grid_ColByName(t, QStringLiteral("전송"));
    const int codeCol = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    const int mixCol = Grid_ColByName(t, QStringLiteral("BEAHAPBI"));
    const int keyCol = Grid_ColByName(t, QStringLiteral("T_IN_CD"));
    QList<JunSongRow> rows;
    for (int r = t.fixedRows(); r < t.rowCount(); ++r) {
        const QString code = t.cellText(codeCol, r).trimmed();
        const QString mix = t.cellText(mixCol, r).trimmed();
        // A row needs a design code, a T_IN_CD of its own and the send mark. The column test comes
        // before isChecked(), so a grid without the "전송" column sends nothing.
        if (code.isEmpty() || t.cellText(keyCol, r).trimmed().isEmpty() || sendCol < 0 || !t.isChecked(sendCol, r))
            continue;
        const JunSongFound found = Table_JunSongLookup(db, target, code);
        const JunSongQuestion q = Table_JunSongQuestion(target, found, code, mix);
        // A refusal, or a missing ask callback, drops this row alone; the loop goes on with the
        // others.
        if (!q.text.isEmpty() && !(ask && ask(q)))
            continue;
        rows << JunSongRow{r, found.rowKey};
    }
    const MixSaveDoc doc = Table_JunSongDoc(t, rows, target, trial.inCd, trial.serkeNo, trial.serkeNo2);
    // The file is written before the test for chosen rows, so a transfer with nothing to send
    // still leaves its document in the folder.
    if (!xmlDir.isEmpty()) {
        QString error;
        if (!doc.writeFile(xmlDir + QStringLiteral("/QCG_0001_01_TABLE_JUNSONG.xml"), &error)) {
            res.message = error;
            return res;
        }
    }
    if (rows.isEmpty()) {
        res.message = QStringLiteral("전송할 배합이 없습니다. 전송체크후 전송하세요!");
        return res;
    }
    // Kept outside the lambda because checked() hands back only a SaveResult, while the code below
    // needs the procedure's return value.
    MixSaveResult call;
    const auto write = [&] {
        call = Mix_CallSave(db, QStringLiteral("QM_QCG_0001_TABLE_UDT01_SP"), {{"@MYXML", doc}});
        return call.toSaveResult(false);
    };
    if (!checked) {
        write();
    } else if (const std::optional<SaveResult> r = checked(write); !r) {
        // The result goes back with no status and no message, so the caller has nothing more to
        // show.
        return res; // stopped by another user's change, said already
    } else if (!call.ran && !r->ran) {
        // Neither ran, so the error shown below is taken from the check's result. Once the
        // procedure has run, its own outcome in call decides.
        call.error = r->message; // the check itself failed
    }
    if (!call.ran) {
        res.status = QStringLiteral("에러");
        res.message = call.error;
        res.caption = QStringLiteral("알림");
        return res;
    }
    // The procedure ran but refused; the text comes from its return value, not from the provider.
    if (call.returnValue != 0) {
        res.status = QStringLiteral("에러");
        res.message = ErrorCode_Message(call.returnValue);
        res.caption = QStringLiteral("알림");
        return res;
    }
    res.status = QStringLiteral("성공");
    // Counts the rows accepted: three marked and one refused gives 2.
    res.sent = int(rows.size());
    // Only the mode "출력" announces success; in other modes message and caption stay unset and the
    // status alone tells it.
    if (messageMode == u"출력") {
        res.message = QStringLiteral("전송되었습니다!");
        res.caption = QStringLiteral("전송");
    }
    return res;
}

} // namespace mixdesign
