#pragma once

#include <QString>
#include <QVariant>

namespace qcdb {
class ProcContext;
}

// Registers the procedures of the master data: option values (QM_BSCONFIG_SITE_UDT_01,
// QM_BSCONFIG_ITEMG_SITE_UDT_01, QM_BSCONFIG_QMITEM_LIST01_SP), the material tree by group (QMITEM_TLIST01_SP,
// QMITEM_TLIST02_SP), quality standards (QMITEM_INSPT_LIST02, QMITEM_INSPT_UDT_01) and grading limits
// (QMITEM_SIEVE_INS02_SP, QMITEM_SIEVE_LIST01, QMITEM_SIEVE_UDT01_SP).
void registerMasterProcedures();

// What the master procedures share in reading their arguments and writing their values: the n-th argument of a
// positional call as trimmed text ("" when absent or NULL), and an empty text written as NULL.
QString positionalText(qcdb::ProcContext& ctx, int index);
QVariant nullIfEmpty(const QString& s);
