/*
 * Edits four print settings kept in an INI file and shows trial previews of one fixed report with
 * them. Opening the dialog loads the file into a grid; a trial or a close writes the grid back
 * first. The report code then reads the settings from that same file and not from the grid, so a
 * trial has to save before it builds the report. The trial buttons share one routine and differ in
 * which report objects they hide and whether a second dialog supplies values.
 */
#include "master/TFB_PRINT.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "lookups/GridPrint.h"
#include "lookups/TFB_PRINT_IN.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "report/core/PrintSettings.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kTemplate = QStringLiteral("잔골재인수검사.fr3");
const QString kLayout = QStringLiteral("잔골재인수검사");
const QString kDept = QStringLiteral("000000000");
const QString kSite = QStringLiteral("00001");

// These texts are also keys: the editor callbacks recognise a row by its caption. Their order must
// match the rows that PrintIniLoad and PrintIniSave address by number.
const QStringList kPrintCaptions = {QStringLiteral("프린터설정"), QStringLiteral("여백(위)"),
                                    QStringLiteral("여백(좌)"), QStringLiteral("용지설정")};

// The function-local static is created on first use, so a runner can be set at any time. While it
// is empty, the dialog's own exec() is used.
std::function<int(TFB_PRINT_OUT&)>& dialogRunner()
{
    static std::function<int(TFB_PRINT_OUT&)> runner;
    return runner;
}

QFont editorFont()
{
    QFont f(QStringLiteral("굴림체"));
    f.setPointSize(12);
    return f;
}

} // namespace

void TFB_PRINT::setDialogRunner(std::function<int(TFB_PRINT_OUT&)> runner)
{
    dialogRunner() = std::move(runner);
}

TFB_PRINT::TFB_PRINT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FB_PRINT"));
    setWindowTitle(QStringLiteral("인쇄설정"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("인쇄"));
    SpeedButton2 = button("SpeedButton2", QStringLiteral("미리보기"));
    SpeedButton3 = button("SpeedButton3", QStringLiteral("빈양식"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral("외부"));
    bar->addStretch();
    layout->addLayout(bar);

    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    QcGridModel& g = *b_gr->model();
    g.setColCount(2);
    g.setRowCount(4);
    // There is no header row, so row 0 is already the printer; the captions sit in the fixed
    // column 0.
    g.setFixedRows(0);
    g.setFixedCols(1);
    g.setColWidth(0, 200);
    g.setColWidth(1, 400);
    for (int r = 0; r < 4; ++r) {
        g.setRowHeight(r, 30);
        g.setCellText(0, r, kPrintCaptions[r]);
    }
    g.options().editing = true;
    g.options().alwaysShowEditor = true;
    g.options().enterMoves = GridEnterMove::Down;
    layout->addWidget(b_gr, 1);
    resize(620, 190);

    // Both spin boxes stay hidden here; the grid receives them through editLink as editors of the
    // margin cells. Their ranges limit the margins to 30 and 25.
    SpinTop = new QSpinBox(this);
    SpinTop->setObjectName(QStringLiteral("SpinTop"));
    SpinTop->setRange(0, 30);
    SpinTop->setFont(editorFont());
    SpinTop->hide();
    SpinLeft = new QSpinBox(this);
    SpinLeft->setObjectName(QStringLiteral("SpinLeft"));
    SpinLeft->setRange(0, 25);
    SpinLeft->setFont(editorFont());
    SpinLeft->hide();

    // The editor of a value cell follows the caption to its left.
    b_gr->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        if (col != 1)
            return;
        const QString caption = b_gr->model()->cellText(0, row);
        if (caption == kPrintCaptions[0]) {
            kind = GridEditor::ComboList;
            items = QPrinterInfo::availablePrinterNames();
        } else if (caption == kPrintCaptions[1] || caption == kPrintCaptions[2]) {
            kind = GridEditor::Custom;
        } else if (caption == kPrintCaptions[3]) {
            kind = GridEditor::ComboList;
            items = QStringList{QStringLiteral("A4"), QStringLiteral("Letter")};
        }
    });
    b_gr->editLink.add([this](int, int row) {
        // Anything but the top margin gets SpinLeft, which is enough because getEditorType asks
        // for a custom editor on the two margin rows alone.
        QSpinBox* spin = b_gr->model()->cellText(0, row) == kPrintCaptions[1] ? SpinTop : SpinLeft;
        QcGrid::EditLink link;
        link.widget = spin;
        // Text that is not a number becomes 0, and the spin box clips the rest: a stored 45 opens
        // as 30 for the top margin and 25 for the left.
        link.setText = [spin](const QString& t) { spin->setValue(t.trimmed().toInt()); };
        link.text = [spin] { return QString::number(spin->value()); };
        return link;
    });

    connect(SpeedButton2, &QPushButton::clicked, this, &TFB_PRINT::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFB_PRINT::SpeedButton3Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFB_PRINT::SpeedButton5Click);
}

// A file name set in m_iniFile takes precedence over PR.INI. Loading, saving and the report all
// ask here, so they stay on the same file.
QString TFB_PRINT::iniFileName() const
{
    return m_iniFile.isEmpty() ? IniPath + QStringLiteral("PR.INI") : m_iniFile;
}

void TFB_PRINT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Clearing the flag lets a dialog that was closed and shown again save on its next close.
void TFB_PRINT::FormShow()
{
    m_closing = false;
    PrintIniLoad();
}

void TFB_PRINT::PrintIniLoad()
{
    const PrIniValues v = readPrIniValues(iniFileName());
    QcGridModel& g = *b_gr->model();
    g.setCellText(1, 0, v.printer);
    g.setCellText(1, 1, v.top);
    g.setCellText(1, 2, v.left);
    g.setCellText(1, 3, v.paper);
}

// Returns an empty text on success and the message to show on failure.
QString TFB_PRINT::PrintIniSave()
{
    // An open editor may hold text the model does not have yet; without this the last value typed
    // would be missing from the file.
    b_gr->commitEdit();
    const QcGridModel& g = *b_gr->model();
    const PrIniValues v{g.cellText(1, 0), g.cellText(1, 1), g.cellText(1, 2), g.cellText(1, 3)};
    return writePrIniValues(iniFileName(), v) ? QString() : dialogSave::fileNotSaved(iniFileName());
}

bool TFB_PRINT::savedForTrial()
{
    // A trial prints with the settings as saved: with what was typed unsaved it would show something else.
    const QString failure = PrintIniSave();
    if (failure.isEmpty())
        return true;
    MessageBox::info(this, failure);
    return false;
}

// Accepting and rejecting a QDialog both end here, so either way of closing saves first. If
// saveBeforeClose refuses, the dialog stays open. Once saving is settled, the flag keeps a
// repeated call from saving again.
void TFB_PRINT::done(int result)
{
    if (!m_closing) {
        if (!dialogSave::saveBeforeClose(this, [this] { return PrintIniSave(); }))
            return;
        m_closing = true;
    }
    QDialog::done(result);
}

// Builds the report from the template on every call, so objects hidden by one trial are visible
// again in the next. Names the template lacks are skipped. Pass null for external when no values
// are to be filled in.
void TFB_PRINT::trialPrint(const QStringList& hide, TFB_PRINT_OUT* external)
{
    frxReport1.clear();
    frxReport1.loadFromFile(ReportPath + kTemplate); // a missing template leaves the report empty
    for (const QString& name : hide)
        if (ReportComponent* c = frxReport1.findObject(name))
            c->visible = false;
    if (external)
        external->SetSusinPrint(frxReport1.findMemo(QStringLiteral("susin")),
                                frxReport1.findMemo(QStringLiteral("bday")),
                                frxReport1.findMemo(QStringLiteral("Her")));
    // A missing connection is raised as a DbError so that it takes the same path as a failed
    // query: a message, and no preview.
    try {
        TERPSetData* dm = TERPSetData::instance();
        if (!dm || !dm->QC_Database)
            throw qcdb::DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다!"));
        Report_ApplyPrintSettings(frxReport1, *dm->QC_Database, iniFileName(), kDept, kSite, kLayout, QString());
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("오류"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Critical);
        return;
    }
    PrintPreview_Show(frxReport1, this);
}

void TFB_PRINT::SpeedButton2Click()
{
    if (!savedForTrial())
        return;
    trialPrint({QStringLiteral("susin"), QStringLiteral("bday"), QStringLiteral("Her"), QStringLiteral("Site_Image")},
               nullptr);
}

void TFB_PRINT::SpeedButton3Click()
{
    if (!savedForTrial())
        return;
    trialPrint({QStringLiteral("susin"), QStringLiteral("bday"), QStringLiteral("Her"), QStringLiteral("Site_Image"),
                QStringLiteral("KulJea_Box")},
               nullptr);
}

void TFB_PRINT::SpeedButton5Click()
{
    if (!savedForTrial())
        return;
    // The dialog must outlive trialPrint, which takes the memo texts from it, so it is deleted
    // after the preview call. Cancelling it prints nothing.
    auto* dlg = new TFB_PRINT_OUT(this);
    const int result = dialogRunner() ? dialogRunner()(*dlg) : dlg->exec();
    if (result == QDialog::Accepted)
        trialPrint({QStringLiteral("KulJea_Box")}, dlg);
    delete dlg;
}

// Gives TFB_PRINT_IN a callback that opens this dialog over the caller. A new one is made for
// every call and deleted when exec() returns, so the settings are read from the file afresh.
void registerPrintSettingsDialog()
{
    TFB_PRINT_IN::setPrintSettingsDialog([](TFmProgram* caller) {
        auto* dlg = new TFB_PRINT(caller);
        dlg->exec();
        delete dlg;
    });
}
