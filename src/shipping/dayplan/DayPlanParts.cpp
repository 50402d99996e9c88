#include "shipping/dayplan/DayPlanParts.h"

#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/TFmProgram.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "shipping/dayplan/core/DayPlanSettings.h"

#include <QComboBox>

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace shipping {

void showDesignCodeChoice(QLineEdit* digit, QComboBox* rule)
{
    const DayPlanDesignCodeChoice choice = dayPlanDesignCodeChoice();
    const QSignalBlocker q1(digit), q2(rule);
    digit->setText(choice.digit);
    rule->setCurrentIndex(choice.ruleIndex);
}

void keepDesignCodeChoice(QLineEdit* digit, QComboBox* rule)
{
    QObject::connect(rule, &QComboBox::currentIndexChanged, rule, [](int index) {
        if (index >= 0)
            dayPlanDesignCodeRule_Write(index);
    });
    QObject::connect(digit, &QLineEdit::textEdited, digit, [](const QString& d) { dayPlanDesignCodeDigit_Write(d); });
}

void openSalesPlan(TFmProgram* from, const QString& link, const QString& day)
{
    QString id;
    if (link == QStringLiteral("INTERBASE"))
        id = QStringLiteral("QCC_0001_01");
    else if (link == QStringLiteral("SQL"))
        id = QStringLiteral("QCC_0001_02");
    else {
        MessageBox::info(from, QStringLiteral("Tarvo ERP, 영업출하 시스템만 지원됩니다. 관리자에게 문의 바랍니다."));
        return;
    }
    // The ERP's plan editor is nothing without the ERP: an ERP that cannot be reached is said once, in Korean
    // first, and no tab opens empty. The connection is made from DBALIAS.ini as the file is now.
    if (id == QStringLiteral("QCC_0001_02")) {
        TERPSetData* dm = TERPSetData::instance();
        if (!dm)
            throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
        dm->SetErp_Database(from->MyBuMunCode, from->MySubsiteCd);
    }
    const QString module = QStringLiteral("PVX");
    // The editors are the ERP plan module's forms: made and found by their class, which serves only these ids here.
    const QString cls = QStringLiteral("TF") + id;
    const auto handOverDay = [&day](TFmProgram* f) {
        if (auto* label = f->findChild<QLabel*>(QStringLiteral("Temp_SerkeDt_Label")))
            label->setText(day);
    };
    // The day plan itself may be open under the same id: the source plan's editor is found by its class.
    if (TFmProgram* open = ProgramForm_Activate(id, module, cls)) {
        handOverDay(open);
        open->MyFormCurrenDataLoad();
        return;
    }
    TFmProgram* f = ProgramForm_Create(from, cls);
    if (!f)
        return;
    handOverDay(f);
    f->MyBuMunCode = from->MyBuMunCode;
    f->MyProgramId = id;
    f->MyProgCd = id;
    f->MyTitle = QStringLiteral("영업출하예정표");
    f->MyModuleCd = module;
    f->MySubsiteCd = from->MySubsiteCd;
    f->MySubsiteNm = from->MySubsiteNm;
    f->MyProductCd = QStringLiteral("1-52P");
    f->MyExeId.clear();
    if (!ProgramForm_Host(f, f->MyTitle))
        delete f;
}

QString chooseWorkbookFile(QWidget* parent, const QString& extension)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Excel (") + extension + QStringLiteral(" *.xls *.xlsx)"));
}

PlanHooks dayPlanImportHooks(QWidget* parent, std::function<QString(const QString& extension)> chooseWorkbook,
                             std::function<bool()> deleteDay)
{
    PlanHooks hooks;
    hooks.askYesNoCancel = [parent](const QString& text, const QString& caption) {
        return MessageBox::askYesNoCancel(parent, text, caption);
    };
    hooks.askPassword = [parent]() -> std::optional<QString> {
        TFPW pw(parent);
        if (TFmProgram::ExecDialog(&pw) != QDialog::Accepted)
            return std::nullopt;
        return pw.Password->text();
    };
    hooks.chooseWorkbook = std::move(chooseWorkbook);
    hooks.deleteDay = std::move(deleteDay);
    return hooks;
}

} // namespace shipping
