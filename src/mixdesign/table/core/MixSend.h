#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "mixdesign/table/core/MixCodeConvert.h"

namespace qcdb {
class QcDatabase;
}

// Sending the checked rows of the mix transfer to the batching-plant controller of the site, in that controller's own
// format: the standard Paradox table and fixed-width text file (with the ERP table before them when the shipment link
// is "SQL"), or the controllers' own tables `bpupdown`, `setmixer` and `formula`.
namespace mixdesign {

// The columns of the send format and of the transfer grid, in the order the writers walk them: the key columns
// SERKE_CD, BEAHAPBI, BKANGDO, WC, SA, the 28 slot columns W1-W3, C1-C4, B1-B3, S1-S4, G1-G4, AD1-AD10, then TOTAL.
const QStringList& sendColumns();
// The 28 slot columns W1 … AD10 in that order.
const QStringList& sendSlotColumns();

// The send format: per column its controller symbol ("BP기호") and its width in the text file ("길이"), as the grid
// holds them (texts; an empty symbol is a column not sent).
struct SendFormat
{
    QHash<QString, QString> symbol; // column name (upper case, as sendColumns()) -> symbol
    QHash<QString, QString> width;  // column name -> width text

    QString symbolOf(const QString& column) const { return symbol.value(column).trimmed(); }
    // The width as a whole number; 0 for an empty or non-numeric text.
    int widthOf(const QString& column) const;
};

// The settings a send works with: the site's options and what the dialog's settings hold (INI\배합비전송기준.ini).
struct SendSettings
{
    QString transferType; // site option "배합비전송처리", read again just before sending
    QString link;         // site option "출하데이타연동" ("SQL", "INTERBASE", …)
    QString folder;       // 전송경로: the transfer folder (with or without a trailing separator)
    QString folder2;      // 전송경로2
    QString companyCode;  // 회사코드 (text of the company combo, "001(name)")
    QString bpNo;         // BPNO
    QString bpKind;       // BP구분
    QString dbAlias; // DbAlias: an alias of DBALIAS.ini (누벨: "BPDATA"), or the Jet connection prefix (무한4000)
    QString dbFileName;    // DbFileName (무한4000: the controller file in the transfer folder)
    int strengthIndex = 0; // 강도기준, index of "강도전송기준" (0-3)
    int slumpIndex = 0;    // 슬럼프기준, index of "슬럼프전송기준" (0-3)
    QString department;    // the session's department code (9 characters)
    QString site;          // SUBSITE_CD of the shown design
    QString product;       // PRODUCT_CD
};

// One row of the transfer grid: its check box and its cells by column name, texts as they stand in the grid
// (SERKE_CD, BEAHAPBI, BKANGDO, WC, SA, W1 … AD10, TOTAL, SERKE_NO as "설계번호 - 부번"). Rows are passed in grid
// order, unchecked ones included (the progress of the formula writer counts every row).
struct SendRow
{
    bool checked = false;
    QHash<QString, QString> cells;

    QString cell(const QString& column) const { return cells.value(column); }
};

// What the send came to: the one message to show and its caption ("알림" on success, "오류" with a warning icon for a
// refused precondition or a failure). Nothing is written unless `ok`; a failure keeps what the target held before.
struct SendResult
{
    bool ok = false;
    QString message;
    QString caption;
    bool warning = false; // show with the warning icon
};

// Where a send reaches the outside: by default the data module (TERPSetData: the ERP connection after
// SetErp_Database, the ERP table lookup, SehanDatabase after SetSehanDgt_Database, INI/DBALIAS.ini); tests and
// benches fill in their own.
struct SendTargets
{
    // The ERP connection for the site (nullptr: none reachable). Called only when the link is "SQL".
    std::function<qcdb::QcDatabase*(const QString& department, const QString& site)> erp;
    // Whether the ERP database has a table whose name contains the text.
    std::function<bool(const QString& text)> erpHasTable;
    // The 새한디지탈 controller's MySQL database for a BP number; nullptr and a message in *error when it cannot be
    // reached.
    std::function<qcdb::QcDatabase*(const QString& bpNo, QString* error)> sehan;
    QString aliasFile; // INI/DBALIAS.ini (누벨: the alias DbAlias, a Paradox folder or a database)
    QDateTime now;     // F_DATE / F_TIME of `formula`; the current time when invalid
    std::function<void(int row, int rowCount)> progress; // "전송중입니다. r/n" of the formula writer

    // The data module's connections and the current time.
    static SendTargets fromDataModule();
};

// The dispatch of "배합전송": no checked row gives "선택 체크된 자료가 없습니다. 체크후 전송하세요!"; a type
// containing "Tarvo표준" sends to the ERP table first (link "SQL" and an ERP table whose name contains "전송배합표")
// and then to the Paradox table and the text file; "누벨", "새한디지탈_모벤" and "무한4000" (exact values) go to their
// controller's table; any other type gives "배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!".
// Success: "전송이 완료되었습니다.".
SendResult sendMixes(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                     const SendTargets& targets = SendTargets::fromDataModule());

// The company list of the "누벨" controller ("회사코드"): one item per record of table Plant_Code in the database of
// the alias (a Paradox folder's Plant_Code.db, or a database's table), Plant_no + "(" + Plant_Name + ")", in the
// table's order. Empty, and the message in *error, when the alias or the table cannot be read.
QStringList plantCodeItems(const QString& aliasFile, const QString& alias, QString* error = nullptr);

// The writers one by one (sendMixes chooses among them).
SendResult Send_TextParadox(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows);
SendResult Send_ErpTable(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         qcdb::QcDatabase& erp);
SendResult Send_Bpupdown(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         const SendTargets& targets);
SendResult Send_Setmixer(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         const SendTargets& targets);
SendResult Send_Formula(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                        const SendTargets& targets);

} // namespace mixdesign
