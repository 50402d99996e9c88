#pragma once

#include "erpdb/core/SourceTable.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// The batches a batching plant weighed on one shipping day, read from whichever program keeps them: the ERP's table
// 배차BP자료, the shipping program's BEACARLIST, the 새한디지탈 controller's MySQL tables, the 무한4000 controller's
// SQLite or Access file, a fixed-width text file. Every reader gives the same thing: a SourceTable whose columns are
// the batch-record field names (P_DATE, P_PLANT, P_TIME, P_NO, P_BNO, …, P_<slot>, S_<slot>, Q_<slot>, P_MOS1, …) and
// whose values are texts as the source gives them, so that a grid or the stored copy takes each value by its name.
namespace erpdb {

// The material slots of a batch record in record order: S1-S4, G1-G4, C1-C6 (cements and binders), W1-W3, AD1-AD10.
const QStringList& batchSlots();

// The day and plant a read selects. `date` is "YYYYMMDD", `dashedDate` "YYYY-MM-DD", `plant` the plant cell trimmed
// ("A" when empty), `plantCell` the cell as typed (the controller's settings section and the MySQL alias take it so).
struct BatchKeys
{
    QString date;
    QString dashedDate;
    QString plant;
    QString plantCell;
};
// From the header cells: the date cell "YYYY-MM-DD" (today when empty) and the plant cell.
BatchKeys batchKeys(const QString& dateCell, const QString& plantCell, const QDate& today = QDate::currentDate());

// One source of a day's batches. A failure's message is the Korean text the user reads (the source, and the table or
// column it lacks); a source without batches for the day reads as no rows.
class BatchSource
{
public:
    virtual ~BatchSource() = default;
    virtual SourceRead read(const BatchKeys& keys) = 0;
};

// Which reader a site's two options choose, the first that holds (whole texts compared): the controller type
// ("배합비전송처리") "새한디지탈_모벤" or "무한4000", else the shipment link ("출하데이타연동") "SQL", "INTERBASE",
// "토벤산업" or "토벤시멘트"; None when no reader matches.
enum class BatchSourceKind { None, Sehan, Controller, Erp, Shipping, Text };
BatchSourceKind batchSourceKind(const QString& controllerType, const QString& shipmentLink);

// --- ERP table 배차BP자료 (the plant's ERP, or its stand-in): every column of the day's and plant's ready-mixed
// batches ordered by CODE; with onlyCodeP only the rows whose P_Code is "P" (the site switch that replaces the rule on
// one site's name).
SourceRead readErpBatches(qcdb::QcDatabase& erp, const BatchKeys& keys, bool onlyCodeP);

// --- The shipping program's BEACARLIST of the year file the caller switched to: every column, ordered by CODE.
SourceRead readShippingBatches(qcdb::QcDatabase& yearFile, const BatchKeys& keys);

// --- The 새한디지탈 controller's backupdata joined to setdata: the day's batches by batch number. No plant comes back.
SourceRead readSehanBatches(qcdb::QcDatabase& controller, const BatchKeys& keys);

// --- Fixed-width text files of 130 bytes a line in code page 949, one file per plant and day.
// Cuts the first n bytes off the line and returns them; a shorter line gives what is left and becomes empty.
QByteArray Text_CutFront(QByteArray& line, int n);
// The fields of one line (P_PLANT and P_DATE from the keys, P_TIME "HH:MM:SS", P_M3 "0.00", the rest as cut).
QStringList batchTextFields();
QStringList batchTextLine(QByteArray line, const BatchKeys& keys);
// Why a line does not parse (empty when it does): bytes that are no text, or a volume that is neither blank nor a
// number.
QString batchTextLineProblem(const QByteArray& line);
// The file folder + plant + date + ".dat"; a missing folder (empty) or file reads as no rows, without a message. A
// line that does not parse is left out and named in the read's notice; a file over kMaxTextFileBytes is refused.
SourceRead readBatchTextFile(const QString& folder, const BatchKeys& keys);
// The folder of "bp데이타경로.ini" (section "bp데이타경로", key "경로"), written with the default when the file is
// missing.
QString batchTextFolder(const QString& iniFolder);

// --- The 무한4000 controller's file (SQLite, or Access through libmdb).
struct ControllerFile
{
    QString folder;   // 전송경로
    QString fileName; // DbFileName
    QString path() const;
    bool isSqlite() const; // the file name holds "SQLITE", any case
};
// The settings of section "전송기준" + plant cell (as typed) of "배합비전송기준.ini" in the INI folder; false when the
// file does not exist. Defaults: the plant computers' data folders, "bpprod.mdb".
bool controllerFileSettings(const QString& iniFolder, const QString& plantCell, ControllerFile* out);
// What a controller read gives: the panel-record import's columns (set values, formula values, invoice, plan number
// and place; the day must be closed in DayClose first), or the older batch-record form's (the day's batches as they
// stand, P_DATE from B_DATE, without set or formula values).
enum class ControllerRead { Stored, Live };
// A failure's caption in *caption: "오류" for a day that is not closed ("YYYY-MM-DD 데이타가 없습니다."), "에라" for a
// file or table that cannot be read ("YYYYMMDD테이블을 열수가 없습니다." and the reason on the next line), and for the
// current batches (Live) "알림" for a day the controller has no table of ("YYYY-MM-DD 배치 자료가 없습니다.").
SourceRead readControllerBatches(const ControllerFile& file, const BatchKeys& keys, ControllerRead kind,
                                 QString* caption = nullptr);
// The statement text of the day's read (also written to "Temp_Bpdata.sql"); empty for a date that is not eight
// digits.
QString controllerStatement(const QString& date, ControllerRead kind);

} // namespace erpdb
