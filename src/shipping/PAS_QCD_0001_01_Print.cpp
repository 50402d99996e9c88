#include "shipping/PAS_QCD_0001_01.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "report/core/Report.h"
#include "shipping/PAS_QCD_0001_01_LIST.h"
#include "shipping/PAS_QCD_0001_01_MEMO.h"
#include "shipping/PAS_QCD_0001_01_Picture.h"
#include "shipping/core/ProductCertificate.h"
#include "shipping/core/ProductLotPhoto.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

// The form's prints (the four certificates and their blank forms, built by shipping::productCertificateBuild from the
// day the form holds), the print selection, the special remarks, the lot photo and the day's overview.

using namespace Qt::StringLiterals;
using namespace shipping;

namespace {

const QString kPrintColumn = u"출력"_s;

} // namespace

void TFQCD_0001_01::setUpPrinting()
{
    m_certReport = std::make_shared<Report>();
    // "전체선택" sits above the shipment list, beside the overview button.
    Prn_Chk = new QCheckBox(u"전체선택"_s, DayList_Btn->parentWidget());
    Prn_Chk->setObjectName(u"Prn_Chk"_s);
    if (auto* bar = qobject_cast<QHBoxLayout*>(DayList_Btn->parentWidget()->layout()))
        bar->insertWidget(bar->indexOf(DayList_Btn), Prn_Chk);
    // The form's own "빈양식" (F5) replaces the record base's item of the same key.
    if (BinPrintItem) {
        BinPrintItem->setShortcut(QKeySequence());
        removeAction(BinPrintItem);
    }
    BinPrint->setCheckable(true);
    BinPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(BinPrint, &QAction::triggered, this, [this] { BinPrintClick(); });
    connect(Btn_Print1, &QPushButton::clicked, this, [this] { Btn_Print1Click(); });
    connect(Btn_OuntPrint1, &QPushButton::clicked, this, [this] { Btn_OuntPrint1Click(); });
    connect(Btn_OuntPrint2, &QPushButton::clicked, this, [this] { Btn_OuntPrint2Click(); });
    connect(Btn_OuntPrint3, &QPushButton::clicked, this, [this] { Btn_OuntPrint3Click(); });
    connect(Prn_Chk, &QCheckBox::clicked, this, [this] { Prn_ChkClick(); });
    connect(in_b_gr, &QcGrid::checkBoxClicked, this,
            [this](int col, int row, bool checked) { in_b_grCheckBoxClick(col, row, checked); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Btn_RemarkspClick(); });
    connect(Btn_Remarksp, &QPushButton::clicked, this, [this] { Btn_RemarkspClick(); });
    connect(IMAGEPATH_Btn, &QPushButton::clicked, this, [this] { IMAGEPATH_BtnClick(); });
    connect(DayList_Btn, &QPushButton::clicked, this, [this] { DayList_BtnClick(); });
}

Report& TFQCD_0001_01::certificateReport()
{
    return *m_certReport;
}

bool TFQCD_0001_01::saveBeforePrint()
{
    commitEdits();
    recordCollect();
    if (!isModified())
        return true;
    // Saved without a question, as leaving the day saves: the certificate prints what is stored (a pasted lot's
    // source is read from the database). Only a failed save (shown once by the save) asks what to do.
    for (;;) {
        QString status;
        Record_Save(status);
        if (status == u"성공")
            return true;
        const int again =
            MessageBox::askYesNoCancel(this, u"다시 저장하시겠습니까?"_s, u"자료저장"_s, MessageBox::Cancel);
        if (again == MessageBox::Yes)
            continue;
        return again == MessageBox::No; // No prints what the grids show; Cancel stops
    }
}

void TFQCD_0001_01::certificatePrint(int formatValue)
{
    const auto format = CertFormat(formatValue);
    guarded([&] {
        const bool blank = BinPrint->isChecked() && (format == CertFormat::Internal || format == CertFormat::External);
        // An external certificate goes to the customer and its row is recorded as issued: a ticked delivery without a
        // judged lot has nothing to certify. Its tick is cleared before the save, so that it is neither printed as a
        // page of "-" nor stored as issued; the user is told which were left out.
        QStringList leftOut;
        if (!blank && format != CertFormat::Internal) {
            commitEdits();
            recordCollect();
            QcGridModel& b = *in_b_gr->model();
            const int col = Grid_ColByName(b, kPrintColumn);
            for (int i = 0; i < m_day.deliveries.size() && i + 1 < b.rowCount(); ++i)
                if (b.isChecked(col, i + 1) && !certHasJudgedLot(m_day.deliveries[i])) {
                    b.setChecked(col, i + 1, false);
                    CertCells named;
                    for (const char* c : {"ORD_NO", "CUST_NM", "FILD_NM"})
                        named.insert(QString::fromUtf8(c), m_day.deliveries[i].cells.value(QString::fromUtf8(c)));
                    leftOut << certShipmentName(named);
                }
            recordCollect();
        }
        if (!saveBeforePrint())
            return;
        CertJob job;
        job.format = format;
        job.blank = blank;
        job.reportDir = ReportPath;
        job.buMunCode = MyBuMunCode;
        job.subsiteCd = MySubsiteCd;
        job.prIniFile = IniPath + u"PR.INI"_s;
        if (format != CertFormat::Internal)
            job.site = certSite(db(), MyBuMunCode, MySubsiteCd);
        if (blank) {
            job.approvalOnBlank =
                SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000260"_s, QString(), QString());
        } else {
            if (format != CertFormat::Internal) {
                // The confirmer line of the external-report dialog; Cancel prints nothing.
                TFB_PRINT_OUT options(this);
                copyContextTo(&options);
                options.Tag = 1;
                if (ExecDialog(&options) != QDialog::Accepted)
                    return;
                job.confirmer = externalPrintTexts(options.options(), 1).confirmer;
            }
            const QcGridModel& b = *in_b_gr->model();
            QList<bool> ticked;
            for (int i = 0; i < m_day.deliveries.size(); ++i)
                ticked << b.isChecked(Grid_ColByName(b, kPrintColumn), i + 1);
            const bool b2Shown = b.colWidth(Grid_ColByName(b, u"B2"_s)) > 0;
            job.shipments = certShipments(db(), m_day, ticked, b2Shown);
            if (format == CertFormat::Internal)
                job.remarks = certRemarks(db(), MyBuMunCode, MySubsiteCd, MyProductCd, orderDay(), m_kind);
            job.rowAverages =
                Option_Get(m_options, u"검사로트및일반시험사용유무"_s, u"9회검사3회평균출력"_s) == u"사용함";
            if (format == CertFormat::External)
                job.photos = productPhotoLoader(productPhotoStore(db(), MyBuMunCode, MySubsiteCd, ExePath, IniPath));
        }
        const CertOutcome out = productCertificateBuild(*m_certReport, db(), job);
        for (const QString& notice : out.notices)
            MessageBox::info(this, notice);
        if (const QString skipped = certSkippedMessage(leftOut + out.skipped, format != CertFormat::Internal);
            !skipped.isEmpty())
            MessageBox::info(this, skipped);
        if (!out.message.isEmpty()) {
            MessageBox::info(this, out.message);
            return;
        }
        if (out.pages > 0)
            ShowPreview(*m_certReport, this);
    });
}

void TFQCD_0001_01::Btn_Print1Click()
{
    certificatePrint(int(CertFormat::Internal));
}

void TFQCD_0001_01::Btn_OuntPrint1Click()
{
    certificatePrint(int(CertFormat::External));
}

void TFQCD_0001_01::Btn_OuntPrint2Click()
{
    certificatePrint(int(CertFormat::External2));
}

void TFQCD_0001_01::Btn_OuntPrint3Click()
{
    certificatePrint(int(CertFormat::Intermediate));
}

void TFQCD_0001_01::BinPrintClick()
{
    // The tick turns the first print of the kind into its blank forms, for this call only.
    BinPrint->setChecked(true);
    if (isInternal())
        Btn_Print1Click();
    else
        Btn_OuntPrint1Click();
    BinPrint->setChecked(false);
}

void TFQCD_0001_01::Prn_ChkClick()
{
    QcGridModel& b = *in_b_gr->model();
    const int col = Grid_ColByName(b, kPrintColumn);
    const bool on = Prn_Chk->isChecked();
    for (int row = 1; row <= int(m_day.deliveries.size()) && row < b.rowCount(); ++row)
        b.setChecked(col, row, on);
    Prn_Chk->setText(on ? u"전체취소"_s : u"전체선택"_s);
    recordCollect();
}

void TFQCD_0001_01::in_b_grCheckBoxClick(int col, int row, bool checked)
{
    QcGridModel& b = *in_b_gr->model();
    if (col != Grid_ColByName(b, kPrintColumn) || row < 1 || row > m_day.deliveries.size())
        return;
    CertCells cells;
    for (const char* c : {"PRN_DT", "PRN_GB", "PRN_CHK"})
        cells[QString::fromUtf8(c)] = Grid_GetCellByCol(b, QString::fromUtf8(c), row);
    // A delivery without a judged lot is not issued: its tick fills neither the send date nor the issue type (the
    // print leaves it out and says so).
    const bool issuable = isInternal() || certHasJudgedLot(m_day.deliveries[row - 1]);
    if (issuable && certPrintTick(cells, checked, !isInternal(), header(u"PRN_DT"_s))) {
        Grid_SetCellByCol(b, u"PRN_DT"_s, row, cells.value(u"PRN_DT"_s));
        Grid_SetCellByCol(b, u"PRN_GB"_s, row, cells.value(u"PRN_GB"_s));
    }
    recordCollect();
}

void TFQCD_0001_01::Btn_RemarkspClick()
{
    guarded([this] {
        commitEdits();
        recordCollect();
        if (!hasDeliveries())
            return;
        QcGridModel& b = *in_b_gr->model();
        const int row = m_sel + 1;
        TFQCD_0001_01_MEMO editor(this);
        copyContextTo(&editor);
        editor.Memo1->setPlainText(Grid_GetCellByCol(b, u"REMARK_SP"_s, row));
        if (ExecDialog(&editor) != QDialog::Accepted)
            return;
        const QString typed = editor.Memo1->toPlainText();
        if (typed.trimmed() == Grid_GetCellByCol(b, u"REMARK_SP"_s, row).trimmed())
            return;
        // An edit of the shipment row like any other: the record save stores it.
        Grid_SetCellByCol(b, u"REMARK_SP"_s, row, typed);
        recordCollect();
    });
}

void TFQCD_0001_01::IMAGEPATH_BtnClick()
{
    guarded([this] {
        if (!saveBeforePrint())
            return;
        recordCollect();
        const ProductLot* lot = hasDeliveries() && m_lotSel < m_day.deliveries[m_sel].lots.size()
                                    ? &m_day.deliveries[m_sel].lots[m_lotSel]
                                    : nullptr;
        const QString lotCode = lot ? lot->cells.value(u"LOT_IN_CD"_s).trimmed() : QString();
        if (lotCode.isEmpty()) {
            MessageBox::info(this, u"로트신규등록 버튼을 눌러 자료입력후 사용하세요!"_s);
            return;
        }
        const QString folder =
            SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, u"0000000245"_s, QString(), QString()).trimmed();
        if (folder.isEmpty() || folder == u"미설정") {
            MessageBox::info(this, productPhotoNoFolder());
            return;
        }
        const int lotIndex = m_lotSel;
        TFQCD_0001_01_Picture dialog(this);
        copyContextTo(&dialog);
        dialog.BUMUNCODE_Label->setText(MyBuMunCode);
        dialog.SITE_CD_Label->setText(MySubsiteCd);
        dialog.Lot_Label->setText(lotCode);
        dialog.IMAGEPATH_Label->setText(lot->cells.value(u"IMAGEPATH"_s).trimmed());
        ExecDialog(&dialog);
        photoNameStored(lotIndex, dialog.IMAGEPATH_Label->text());
    });
}

void TFQCD_0001_01::photoNameStored(int lot, const QString& name)
{
    // The dialog wrote the name into the lot row at once. The day takes it as read, so that a later save of the
    // lot sends the stored name and not the one the grid showed before.
    if (!hasDeliveries() || lot >= m_day.deliveries[m_sel].lots.size())
        return;
    const bool clean = !isModified(); // edits kept after a failed save stay unsaved
    ProductLot& l = m_day.deliveries[m_sel].lots[lot];
    const QString code = l.cells.value(u"LOT_IN_CD"_s);
    l.cells.set(u"IMAGEPATH"_s, name);
    for (ProductDelivery& d : m_loaded.deliveries)
        for (ProductLot& stored : d.lots)
            if (stored.cells.value(u"LOT_IN_CD"_s) == code)
                stored.cells.set(u"IMAGEPATH"_s, name);
    Grid_SetCellByCol(*in_a_gr->model(), u"IMAGEPATH"_s, lot + 1, name);
    recordCollect();
    if (clean)
        pageSettled(0);
}

void TFQCD_0001_01::DayList_BtnClick()
{
    guarded([this] {
        commitEdits();
        TFQCD_0001_01_LIST dialog(this);
        copyContextTo(&dialog);
        dialog.Kind_Gubun_Label->setText(m_kind);
        dialog.OrdDt = orderDay();
        dialog.setWindowTitle(DayList_Btn->text());
        ExecDialog(&dialog);
    });
}
