#pragma once

#include "qcdb/core/RowSet.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The print options of a site: the layout rows of QM_PR as the layout editor changes them, the approval boxes and
// signatures of grid reports, the site's seal for external reports, the printer settings of PR.INI and the
// external-report options of "외부출력.INI". The layout row itself is read (and created when missing) by
// readPrintLayout of report/core/PrintSettings.h.

// Registers QM_PR_UDT_01 and the layout-name catalogue procedure QMS_PR_INS_01_SP. Start-up and tests call it once.
void registerPrintProcedures();

// Messages of the layout save.
inline constexpr const char* kDecideCountMessage = "결재칸수는 0에서 5까지의 숫자로 입력하세요!";

// --- Layout editor ------------------------------------------------------------------------------------------------

// Whether QM_PR of this database has the stamp switch FSTAMPYN (older databases lack it).
bool printLayoutsHaveStamp(qcdb::QcDatabase& db);
// The rows the layout editor lists: the site's layouts whose name begins with "레미콘", ordered by display name.
qcdb::RowSet readEditorLayouts(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
// Whether a 결재칸수 value is acceptable: empty or a whole number from 0 to 5.
bool decideCountValid(const QString& text);

// --- Approval boxes of grid reports -------------------------------------------------------------------------------

// The boxes of a layout row with the caller's approvers. There is room for ten titles and staff codes.
struct ApprovalBoxes
{
    int count = 0;          // number of boxes drawn
    QStringList titles;     // ten entries
    QStringList staffCodes; // ten entries; empty: no signature
};
// Box count and titles from the layout (DECIDE_COUNT, DECIDE1..). A non-empty approver list replaces every title:
// an entry "title/MER_CD" fills the box at its own position, an entry without "/" leaves its box blank; when no
// entry has a "/", no box is drawn.
ApprovalBoxes approvalBoxes(const qcdb::RowSet& layout, const QStringList& approvers);
// The signature picture (JPEG) of a staff member; empty when the member or the picture is missing.
QByteArray staffSignature(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& merCd);

// --- External stamp -----------------------------------------------------------------------------------------------

// The site's seal and its printed size as the stamp dialog shows them: sizes as text, "" for 0 or unset.
struct SiteStamp
{
    QByteArray image; // JPEG; empty when no seal is registered
    QString height;
    QString width;
};
SiteStamp readSiteStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// The stamp position of a layout: stamp top, stamp left and the shift of the site texts, as text.
struct LayoutStamp
{
    QString top;
    QString left;
    QString siteShift;
};
LayoutStamp readLayoutStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                            const QString& printCd);

// What the stamp dialog saves. Sizes and positions are typed texts; empty counts as 0.
struct StampSave
{
    bool storeImage = false; // a new seal was chosen in the dialog
    QByteArray jpeg;
    QString height;
    QString width;
    QString top;
    QString left;
    QString siteShift;
    bool allLayouts = false; // every layout of the site, not only printCd
};
// Checks the typed values, then writes the seal (when chosen), its size and the layout's position in one
// transaction. Returns "" on success, else the message for the user (nothing is written then).
QString saveStampSettings(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& printCd, const StampSave& save);
// Removes the site's seal at once.
void deleteSiteStamp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
// A picture file as JPEG data: a file whose name in capitals contains ".JPG" is taken as it is, any other picture is
// converted. Empty and a message in *error when the file cannot be read as a picture.
QByteArray pictureFileToJpeg(const QString& fileName, QString* error);

// --- PR.INI as the print settings dialog edits it -----------------------------------------------------------------

// The four values as written, "" when absent (the printing readers apply their defaults themselves).
struct PrIniValues
{
    QString printer;
    QString top;
    QString left;
    QString paper;
};
PrIniValues readPrIniValues(const QString& fileName);
// The four values in one write; false when the file cannot be written (it then stays as it was).
bool writePrIniValues(const QString& fileName, const PrIniValues& values);

// --- "외부출력.INI" ------------------------------------------------------------------------------------------------

inline constexpr const char* kExternalIniName = "외부출력.INI";

// The options of an external report: output mode (0 recipient lines, 1 message lines), send date, recipient and
// confirmer texts.
struct ExternalPrintOptions
{
    int mode = 0;
    QDate sendDate;
    QString recipient;
    QString confirmer;
};
// Missing entries give mode 0, today's date and empty texts; a mode the list does not have gives 0, a date that
// does not read as "YYYY-MM-DD" gives today.
ExternalPrintOptions loadExternalPrintOptions(const QString& fileName, const QDate& today);
// All options in one write; false when the file cannot be written (it then stays as it was).
bool saveExternalPrintOptions(const QString& fileName, const ExternalPrintOptions& options);

// The texts written into a report's recipient, send-date and confirmer objects. formTag 1 is the confirmer mode.
struct ExternalPrintTexts
{
    QString recipient;
    QString sendDate;
    QString confirmer;
};
ExternalPrintTexts externalPrintTexts(const ExternalPrintOptions& options, int formTag);
