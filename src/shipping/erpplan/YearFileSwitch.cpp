/*
 * Asks the shared TERPSetData to open a year's file and shows the text it hands back on failure.
 */
#include "shipping/erpplan/YearFileSwitch.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"

bool shipping::switchYearFile(QWidget* parent, const QString& year)
{
    TERPSetData* dm = TERPSetData::instance();
    // Without an instance the result is false and no message appears.
    if (!dm)
        return false;
    QString message;
    if (dm->SetDataPath(year, dm->Zemo_DataBase, QStringLiteral("확인"), &message))
        return true;
    if (!message.isEmpty())
        MessageBox::info(parent, message);
    return false;
}
