// Stand-ins for the register's dialogs until their own units land (they are dropped then): each does nothing and
// reports that nothing changed.
#include "shipping/register/RegisterDialogs.h"

bool register_OpenDetail(TFmProgram*, const RegisterKey&, const QString&, bool)
{
    return false;
}

bool register_OpenRanges(TFmProgram*, const RegisterKey&)
{
    return false;
}

bool register_OpenCopy(TFmProgram*, const RegisterKey&, int, bool)
{
    return false;
}

RegisterAddMethod register_ChooseAddMethod(TFmProgram*)
{
    return RegisterAddMethod::None;
}

QString register_OpenQcDesignList(TFmProgram*, const RegisterKey&)
{
    return QString();
}

QString register_OpenTransfer(TFmProgram*, const RegisterKey&, const QStringList&)
{
    return QString();
}
