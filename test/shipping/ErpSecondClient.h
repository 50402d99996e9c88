#pragma once

#include "common/SecondClient.h"

namespace erpformtest {

// A second lab on the same ERP: its own ERP connection put in the program's place for its work (the QC connection
// stays the first lab's: these forms write only the ERP).
class ErpSecondClient : public qctest::SecondClient
{
public:
    explicit ErpSecondClient(std::unique_ptr<qcdb::QcDatabase> erp) : SecondClient(Swaps::Erp, std::move(erp)) {}

    template <class Form>
    Form* open(Form* f, const QString& programId, const QString& title, const QString& buMunCode,
               const QString& subsiteCd, const std::function<void(Form*)>& before = {})
    {
        return SecondClient::open(f, programId, title, buMunCode, subsiteCd, QString(), before);
    }
};

} // namespace erpformtest
