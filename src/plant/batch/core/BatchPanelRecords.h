#pragma once

#include "framework/records/core/SaveResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// The panel record's own records in the QC database: the approvals of a shipping day and plant (QM_QCC_0017_02) and
// the weighing-error criteria of a plant (QM_QCC_0017_02_KIJUN), both written by QM_QCC_0017_02_UDT01_SP from two
// documents in one transaction.

namespace batchpanel {

inline const QString kPrintName = QStringLiteral("레미콘판넬기록자료관리");
inline constexpr int kApprovers = 5;

struct PanelKey
{
    QString buMunCode, subsiteCd, productCd;
};

// The five approval boxes: the text "name/staff code" and the stamp "YYYY-MM-DD HH:NN:SS" (empty: not approved).
struct Approvals
{
    std::array<QString, kApprovers> text, stamp;
    int stamped() const;
    // The staff code of box n (0-based): the text after the first "/"; empty without one.
    QString staffCode(int n) const;
    QString staffName(int n) const;
};

// The criteria of a plant: upper and lower limit per material slot (batchrecord::materialSlots order) as texts, and
// the three option boxes.
struct Criteria
{
    QStringList upper, lower; // 27 each
    bool whap = false, pvisi = false, bphap = false;
    Criteria();
};

// The approvals stored for the day ("YYYY-MM-DD") and plant; all boxes empty when none are.
Approvals Approvals_Load(qcdb::QcDatabase& db, const PanelKey& key, const QString& day, const QString& plant);
// The criteria of the plant; nothing when the plant has none stored (the form then keeps what it showed).
std::optional<Criteria> Criteria_Load(qcdb::QcDatabase& db, const PanelKey& key, const QString& plant);

// DECIDE_COUNT of the print layout "레미콘판넬기록자료관리"; 0 when there is none or it is not a number.
int decideCount(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
// Complete approvals lock the day's import and delete: DECIDE_COUNT set and at least that many stamps.
bool approvalsComplete(int stamped, int decideCount);
// The days ("YYYY-MM-DD") between the two (inclusive) whose approvals of the plant are complete.
QStringList completeDays(qcdb::QcDatabase& db, const PanelKey& key, const QString& plant, const QString& fromDay,
                         const QString& toDay, int decideCount);

// The staff member's password; nothing when the staff code is not in QM_MER of the department and site.
std::optional<QString> staffPassword(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QString& staffCode);

// The two save documents as the procedure receives them (QCC_0017_02.xml, QCC_0017_02_KIJUN.xml).
QByteArray approvalsDocument(const PanelKey& key, const QString& day, const QString& plant, const Approvals& a);
QByteArray criteriaDocument(const PanelKey& key, const QString& plant, const Criteria& c);

// Saves both through QM_QCC_0017_02_UDT01_SP (the documents written into xmlDir first when it is given).
SaveResult ApprovalsCriteria_Save(qcdb::QcDatabase& db, const QString& xmlDir, const PanelKey& key, const QString& day,
                                  const QString& plant, const Approvals& approvals, const Criteria& criteria);

void registerBatchPanelProcedures();

} // namespace batchpanel

namespace batchpanel {
// The site's own value of the option named `name` (no default; empty when the site has none).
QString siteValueByName(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& name);
} // namespace batchpanel
