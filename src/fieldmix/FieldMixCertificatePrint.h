#pragma once

#include "fieldmix/daily/core/FieldMixCertificate.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class Report;
class TFmProgram;
namespace qcdb {
class QcDatabase;
}

// The print of the external field-mix certificates, shared by the day page of the field-mix design form and the plan
// form: the confirmer dialog (TFB_PRINT_OUT with Tag 1), then the pages the form computes, collected into one report
// and shown in the preview. The form keeps what differs: which rows are ticked, how each page is computed and what
// it marks, and the rules of its templates (FieldMixCertificateRules).

namespace fieldmix {

struct CertificatePrint
{
    TFmProgram* form = nullptr; // owner of the dialog; its department and site codes are the run's
    qcdb::QcDatabase* db = nullptr;
    QWidget* parent = nullptr; // of the messages and the preview
    QString reportDir;         // the templates' folder
    FieldMixCertificateRules rules;
    FieldMixCertificateRecord record; // the run's record: pages without one of their own take it
    // Whether any row is ticked for printing; asked before the dialog, so that a user who ticked nothing is told so
    // before typing a confirmer. Not set: the dialog comes first.
    std::function<bool()> anyTicked;
    // Called once the dialog was accepted: the pages in print order, each computed. It may throw qcdb::DbError.
    std::function<QList<FieldMixCertificateReport>()> pages;
    // Called after the pages were built (also after a failure), before any message: the form puts its editors back.
    std::function<void()> afterPages;
    // The preview of the collected pages.
    std::function<void(Report&, QWidget*)> preview;
};

// Runs the print. Cancel in the dialog ends it with nothing printed. A template that is missing or lacks a named
// object is named in a message and nothing is printed; without any page "출력할 자료가 없습니다 출력에 체크하세요!"
// (caption "알림"); a database error shows its text. Returns the pages shown in the preview (0 otherwise).
int printCertificates(const CertificatePrint& run);

} // namespace fieldmix
