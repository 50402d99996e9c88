#pragma once

#include "framework/TFmProgram.h"
#include "master/core/RegisterStamps.h"

#include <QByteArray>
#include <functional>

class QcGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
namespace qcdb {
class QcDatabase;
}

// "담당자등록": one staff member with password and signature.
class TFB_MER_ED : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_MER_ED(QWidget* parent = nullptr);

    // Chooses a picture file; tests replace it.
    static std::function<QString(QWidget*)> ChooseFile;

    QcGrid* c_gr = nullptr;
    QLineEdit* PassEdit = nullptr;
    QLineEdit* PassCheckEdit = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* testbtn = nullptr;
    QCheckBox* Stamp_Stretch_Check = nullptr;

    QString OpenedPassword; // the password the dialog was opened with
    QString SignFile;       // the picture chosen in this showing
    bool SignDeleted = false;
    QByteArray SignData; // the picture shown (stored or chosen)

    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);
    void showSign(const QByteArray& data);
    bool hasPicture() const { return !SignData.isEmpty(); }

    void SpeedButton6Click();
    void testbtnClick();
    // The password check of "등록": false keeps the dialog open.
    bool PasswordOk();

protected:
    void showEvent(QShowEvent* e) override;
    void accept() override;

private:
    void paintSign();
};

// The staff register of the department and site.
class TFB_MER : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_MER(QWidget* parent = nullptr);

    QcGrid* in_b_gr = nullptr;
    QToolButton* SpeedButton35 = nullptr;
    QToolButton* Btn_Edit = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton18 = nullptr;

    void MerGridInit();
    void MerListLoad();
    void SpeedButton35Click();
    void Btn_EditClick();
    void SpeedButton9Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SignSave(TFB_MER_ED& dialog, const QString& code);
    bool m_shown = false;
    // What each listed staff row held when the list was read: an edit or delete of a row another user changed since
    // stops with the one question.
    RegisterStamps m_stamps{QStringLiteral("QM_MER"), QStringLiteral("MER_CD")};
};
