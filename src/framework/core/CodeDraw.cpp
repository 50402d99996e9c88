/*
 * Draws customer codes by asking the numbering procedure until it yields one the table does not
 * use yet. Each round reduces the document number to its serial, then lets the return value decide
 * whether to stop with a message or to check the table.
 */
#include "framework/core/CodeDraw.h"

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

CodeDraw Cust_DrawCode(qcdb::QcDatabase& db, const QString& progCd, const QString& table, const QString& codeColumn,
                       const QString& today)
{
    CodeDraw draw;
    for (int attempt = 0; attempt < kCodeDrawAsks; ++attempt) {
        qcdb::ProcCall call(db, "Get_BsSequence");
        call.addReturnValue();
        call.addInput("@AS_PROG_CD", progCd, 21);
        call.addInput("@AS_START_DT", today, 10);
        call.addOutput("@rs_Values", 21);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        QString text = call.text("@rs_Values").trimmed();
        if (text.isEmpty())
            text = Sequence_NextOn(db, progCd).trimmed();
        // A document number is prefix, date part and serial; the code is the serial.
        const qcdb::RowSet seq = db.select("SELECT FIRST_CAP, CURRENT_DT FROM BSSEQUENCE WHERE PROG_CD = ?", {progCd});
        // With FIRST_CAP "C" and CURRENT_DT "202403", "C2024030012" is cut to "0012" and read as
        // 12. A text without that prefix is parsed whole.
        if (!seq.isEmpty()) {
            const QString prefix = seq.text(0, "FIRST_CAP") + seq.text(0, "CURRENT_DT");
            if (!prefix.isEmpty() && text.startsWith(prefix))
                text = text.mid(prefix.size());
        }
        const int number = StrToIntSafe(text);
        // A code that reads as 0 is no code: the customer would be stored under "0".
        const QString code = number > 0 ? QString::number(number) : QString();
        switch (call.returnValue()) {
        case 0:
            break;
        // These two results return at once, so their code has not been checked against the table.
        case 3001:
            draw.code = code;
            draw.message = QStringLiteral("프로그램이 등록되어있지 않습니다.");
            return draw;
        case 3002:
            draw.code = code;
            draw.message = QStringLiteral("채번이 등록되어있지 않습니다.");
            return draw;
        default:
            draw.message = ErrorCode_Message(call.returnValue());
            return draw;
        }
        // Ends with neither code nor message, so callers have to test for an empty code.
        if (code.isEmpty())
            return draw;
        if (db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + codeColumn + " = ?", {code}).toInt() == 0) {
            draw.code = code;
            return draw;
        }
    }
    // Reached when every ask gave a code already in use; the code stays empty here too.
    return draw;
}
