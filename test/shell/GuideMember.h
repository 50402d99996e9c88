#pragma once

// A member of the test-record family written only by the steps of docs/adding-a-form.md ("A member of a record
// family"), for the suite that proves the steps are enough: the pH of mixing water, two readings. It is compiled into
// the tests alone; the menu row, the table and the demo record its seed and schema files would hold are written by
// the suite into its database.
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/TestRecordDef.h"

namespace guideMember {

// Step 2: the definition.
inline const TestRecordDef& phDef()
{
    static const TestRecordDef def = [] {
        TestRecordDef d;
        d.programId = QStringLiteral("QCA_9901_01");
        d.table = QStringLiteral("QM_QCA_9901");
        d.reportFile = QStringLiteral("0.08mm체통과량시험.fr3");
        d.printLayoutName = QStringLiteral("레미콘사용수pH시험");
        d.trials = 2;
        d.itemColumns = {"시험항목", "단위", "품질기준"};
        // The result is computed by its declared rule, trial by trial: the pH read (none where it was not read).
        d.rows = {ItemRow_Reading("PH", "수소이온농도", "pH", "", "PH%n"),
                  ItemRow_Result(1, "R", "pH", "pH", "", "", "수소이온농도(사용수)", "RESULT1_%n")
                      .computedBy([](const TrialValue& value) { return value("PH"); })};
        return d;
    }();
    return def;
}

} // namespace guideMember

// Step 4: the form class, which hands its definition over.
class TFQCA_9901_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_9901_01(QWidget* parent = nullptr) : TestRecordForm(guideMember::phDef(), parent)
    {
        setObjectName(QStringLiteral("TFQCA_9901_01"));
    }
};
