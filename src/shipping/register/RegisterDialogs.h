#pragma once

#include <QString>
#include <QStringList>

class TFmProgram;

// The dialogs the register of specified mixes (TFSP0_0015_01) opens, one entry each. Every entry creates its dialog
// with the caller as parent (the dialog takes the caller's context through TFmProgram::copyContextTo), runs it through
// TFmProgram::ExecDialog (the seam tests answer dialogs through), frees it and returns what the register needs to
// know afterwards. Rows are always kept under key.site, the register form's own site: the register lists by its site,
// so rows written under another site would never be found again.

// One design number of the register: department, site, product kind (3 = "레미콘") and design number.
struct RegisterKey
{
    QString department;
    QString site;
    int productKind = 3;
    QString designNo;
    QString productKindName = QStringLiteral("레미콘");
};

// "시방배합표": the detail editor TKJ_SIBANDBAE of key.designNo (caption "시방배합표"). methodCaption and
// methodVisible are the caption and visibility of the register's label "배합W/C구분", which the editor gives its
// own label of 설계방법. True when the editor wrote rows to the ERP.
bool register_OpenDetail(TFmProgram* parent, const RegisterKey& key,
                         const QString& methodCaption = QStringLiteral("배합W/C구분"), bool methodVisible = true);

// "혼화재료등록": the blend-material ranges TKJ_HONJEARYO of key.designNo. True when ranges or the rule were written.
bool register_OpenRanges(TFmProgram* parent, const RegisterKey& key);

// "시방배합표복사" (mode 0), "혼화재료복사" (mode 1) and "응급용전송" (mode 2): the copy dialog TKJ_SIBANDBAE_COPY
// with key.designNo as its current design number (Cur_Serkecode) and the button's caption as its caption.
// emergencyOn ticks its EmergencyCon_Check in mode 2 (the register's "응급용전송" button is enabled). True when the
// dialog wrote rows to the ERP (mode 2 writes only the emergency side: false); copiedTo then gets the target design
// number, which the register moves to.
bool register_OpenCopy(TFmProgram* parent, const RegisterKey& key, int mode, bool emergencyOn = true,
                       QString* copiedTo = nullptr);

// How "신규등록" creates a design number: the registration-method dialog TKJ_SIBANGBEAHAPADD ("등록방법").
enum class RegisterAddMethod {
    None,   // closed, or a choice without effect
    Manual, // "배합표 수동등록": the register appends a row typed by hand
    FromQc  // "배합표 자동등록(품질관리 시방배합표)": the QC design list below
};
RegisterAddMethod register_ChooseAddMethod(TFmProgram* parent);

// "품질관리의 설계번호 등록현황": the QC design-number list TQCTOERP_SerlKeaBunho_load_Sql, positioned on
// key.designNo (the number typed in the register, its Hint) when the QC designs hold it. Its confirmation opens the
// transfer below. Returns the last ERP design number the transfer registered (what the register form's QCNEWSNO
// holds), empty when nothing was transferred.
QString register_OpenQcDesignList(TFmProgram* parent, const RegisterKey& key);

// The QC-to-ERP transfer TKJ_QC_DATALOAD_SQL ("기호설정 및 등록코드 선택") for the QC design numbers chosen in the
// list (at most three), into the register of key.department, key.site and key.productKind (key.designNo is not
// read: the transfer registers under the list's current design number). The list above opens it; the register does
// not open it directly. Returns the ERP design number it registered (QCNEWSNO), empty when none.
QString register_OpenTransfer(TFmProgram* parent, const RegisterKey& key, const QStringList& qcDesignNos);
