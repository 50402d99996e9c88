#pragma once

#include "acceptance/core/CementAcceptance.h"

#include <QList>
#include <QString>

class QcGridModel;
class Report;
struct AcceptanceDef;

// The certificate of a cement acceptance lot. Its item table is not part of the template: a layout core turns the
// item rows into bands and cells measured in centimetres (one band per printed row or row group), and a thin renderer
// chains those bands after the template's column-caption band "Child2".

// One item row as the certificate reads it, every value trimmed.
struct CertRow
{
    QString div, name, userCode, itemCode, unit, standard, trial1, trial2, trial3, mean, decision;
};
// The age sub-labels of a compressive-strength group: "91일" first, then "1일", "3일", "7일", "14일", "28일".
QList<QPair<QString, QString>> CertAgeLabels();
// The groups of the cement lots (Portland, slag and fly-ash cement), from their rules.
QList<CertGroup> CertGroups_Cement(const CertificateRules& rules);

// The data rows of an item grid (by its column names).
QList<CertRow> CertRows_FromGrid(const QcGridModel& d_gr);

enum CertAlign { CertLeft, CertCenter, CertRight };
enum CertLine : unsigned { CertNoLine = 0, CertTopLine = 2, CertRightLine = 4, CertBottomLine = 8 };

struct CertCell
{
    double left = 0, top = 0, width = 0, height = 0; // cm, within the band
    QString text;
    CertAlign align = CertLeft;
    unsigned lines = CertNoLine;
    double gap = 10;       // horizontal text gap, report units
    bool fitWidth = false; // the width follows the text
};

struct CertBand
{
    double height = 0; // cm
    QList<CertCell> cells;
};

struct CertLayout
{
    double A = 0; // item area
    double W = 0; // width of the row frame
    QList<CertBand> bands;
};

inline constexpr double kCertRowHeight = 0.7; // H

// The bands of the item table. memo44Width is the width of the template's item caption in cm (A of the members that
// read it); blank leaves every value empty (labels, group titles, ages, phases and units stay).
CertLayout CementCertificate_Layout(const QList<CertRow>& rows, const CertificateRules& rules, double memo44Width,
                                    bool blank);

// Chains the bands after "Child2" on the template's first page, taking over its before-print behaviour, and ends the
// chain with "SP_MEMO_BAND" when the template has it. False when the template has no "Child2".
bool CementCertificate_Render(Report& report, const CertLayout& layout);

// Fills a loaded certificate template from the record's grids: captions, the item table, the header fields and the
// remarks (not on a blank form). The external lines, approval box and print settings are the caller's.
struct CementPrint
{
    bool blank = false;
    QString remarks;
};
void CementCertificate_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, const QcGridModel& d_gr,
                            const CementPrint& print);
