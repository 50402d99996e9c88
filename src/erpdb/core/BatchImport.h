#pragma once

#include "erpdb/core/BatchSource.h"

#include <QString>
#include <functional>

namespace qcdb {
class QcDatabase;
}

// The import of a closed 무한4000 controller day into the weighing-data database's 배차BP자료: the day's batches of the
// department and plant are replaced in one transaction, so that a failing import leaves the stored day as it was.
namespace erpdb {

// How customer and delivery site are named (option "레미콘판넬자료관리불러오기옵션"): from the ERP's shipment plan by
// plan number ("예정번호"), from the ERP's dispatch list by the departure time of each load's first batch ("시간"), or
// from the controller's place text.
enum class BatchNaming { Controller, PlanNumber, DepartureTime };
BatchNaming batchNaming(const QString& optionValue);

struct BatchImportContext
{
    QString buMunCode;
    QString subsiteCd;
    BatchNaming naming = BatchNaming::Controller;
    qcdb::QcDatabase* erp = nullptr; // the ERP as connected (plan and dispatch views); needed for the two ERP namings
    QString tempIniFolder;           // where "Temp_Bpdata.sql" is written; empty: not written
    // n of count, before each batch is appended (the form repaints its progress text).
    std::function<void(int n, int count)> progress;
};

struct BatchImportResult
{
    bool ok = false;
    int stored = 0;  // batches stored (0 with ok: the controller day had none, the stored day stays)
    QString message; // the Korean message of a failure
    QString caption; // its caption ("오류" or "에라")
};

// Reads the closed day from the controller file and replaces the stored day of the department, date and plant.
BatchImportResult importControllerDay(qcdb::QcDatabase& weigh, const ControllerFile& file, const BatchKeys& keys,
                                      const BatchImportContext& context);
// The same from a read already made (the controller's Stored read): the store step alone.
BatchImportResult storeBatches(qcdb::QcDatabase& weigh, const SourceTable& batches, const BatchKeys& keys,
                               const BatchImportContext& context);

} // namespace erpdb
