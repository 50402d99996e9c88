/*
 * Builds the XML document of a program's note, hands it to the save procedure and reads the stored
 * note back. saveRefMemo gets its bytes from RefMemo_Document and sends the same bytes to the
 * optional file and to the database. RefMemo_Load bypasses the document and selects by the same
 * four keys.
 */
#include "lookups/core/RefMemo.h"

#include "framework/records/core/SaveXml.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"

#include <QStringList>

namespace {

// The split runs after encodeSaveValue, so it sees the text as it will stand in the document.
// "a]]>b" becomes two sections holding "a]]" and ">b", which a parser joins again.
QString cdata(const QString& typed)
{
    QString text = qcdb::encodeSaveValue(typed);
    text.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return "<![CDATA[" + text + "]]>";
}

// Only the value is protected; the name goes in as it is and must be a valid XML name.
QString element(const QString& name, const QString& value)
{
    return "<" + name + ">" + cdata(value) + "</" + name + ">";
}

} // namespace

QByteArray RefMemo_Document(const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                            const QString& programId, const QString& text)
{
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>"),
        QStringLiteral("<QM_REF_MEMO>"),
        QStringLiteral("<ROW>"),
        element(QStringLiteral("부문코드"), buMunCode),
        element(QStringLiteral("SUBSITE_CD"), subsiteCd),
        element(QStringLiteral("PRODUCT_CD"), productCd),
        element(QStringLiteral("TB_NM"), programId),
        element(QStringLiteral("V_DIV"), QStringLiteral("1")),
        element(QStringLiteral("REF_MEMO"), text),
        QStringLiteral("</ROW>"),
        QStringLiteral("</QM_REF_MEMO>"),
    };
    // The bytes must match the encoding declared in the first line. join puts breaks only between
    // lines, so the last one is added separately.
    return qcdb::toCp949(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString RefMemo_Load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd,
                     const QString& programId)
{
    const qcdb::RowSet rs = db.select("SELECT * FROM QM_REF_MEMO WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                      "PRODUCT_CD = ? AND TB_NM = ?",
                                      {buMunCode, subsiteCd, productCd, programId});
    return rs.isEmpty() ? QString() : rs.text(0, "REF_MEMO");
}

namespace testrecords {

SaveResult saveRefMemo(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                       const QString& productCd, const QString& programId, const QString& text, const QString& xmlFile)
{
    const QByteArray doc = RefMemo_Document(buMunCode, subsiteCd, productCd, programId, text);
    QString error;
    // The file comes first: when it cannot be written, the procedure is not called and the stored
    // note stays unchanged.
    if (!xmlFile.isEmpty() && !SaveXml_WriteFile(xmlFile, doc, &error))
        return SaveResult::notRun(QStringLiteral("Cannot Create file ") + xmlFile);
    qcdb::ProcCall call(db, QStringLiteral("QM_REF_MEMO_UDT01_SP"));
    call.addReturnValue();
    // The size is counted in encoded bytes, not in characters; a Korean syllable takes two.
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, int(doc.size()), doc);
    call.addOutput(QStringLiteral("@RS_ERROR"), 4);
    call.addOutput(QStringLiteral("@RS_MSG"), 1000);
    if (!call.execute())
        return SaveResult::notRun(call.error());
    // Any return value other than 0 is a refusal and is passed on to the caller.
    return call.returnValue() == 0 ? SaveResult::saved() : SaveResult::refused(call.returnValue());
}

} // namespace testrecords
