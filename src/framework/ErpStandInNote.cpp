/*
 * Tells from the backend of the ERP connection whether an SQLite file stands in for the ERP, and
 * labels a form when it does. An ERP connection object is asked first; without one the alias file
 * is parsed and nothing is opened.
 */
#include "framework/ErpStandInNote.h"

#include "framework/core/TERPSetData.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

bool erpIsStandIn()
{
    TERPSetData* dm = TERPSetData::instance();
    if (dm && dm->Erp_DataBase)
        return dm->Erp_DataBase->backend() == qcdb::Backend::SQLite;
    const QString file = TERPSetData::aliasFilePath();
    if (!QFileInfo::exists(file))
        return true;
    const QString alias = dm ? dm->erpAliasName() : QStringLiteral("TARVOERPPRO");
    qcdb::ConnectionInfo info;
    return qcdb::ConnectionInfo::parse(qcdb::DbAliasFile(file).connection(alias), &info, nullptr) &&
           info.backend == qcdb::Backend::SQLite;
}

QString erpStandInNoteText()
{
    return QStringLiteral("※ ERP 연결: 프로그램에 내장된 대체 ERP 파일(데모 자료)입니다. 공장의 ERP 자료가 아닙니다. "
                          "공장 ERP는 INI/DBALIAS.ini의 [TARVOERPPRO]에 지정하십시오.");
}

QLabel* addErpStandInNote(QWidget* form, QBoxLayout* layout, int index)
{
    if (!form || !layout || !erpIsStandIn())
        return nullptr;
    auto* note = new QLabel(erpStandInNoteText(), form);
    note->setObjectName(QStringLiteral("Lbl_ErpStandIn"));
    note->setWordWrap(true);
    note->setContentsMargins(6, 3, 6, 3);
    note->setAutoFillBackground(true);
    QPalette p = note->palette();
    p.setColor(QPalette::Window, QColor(255, 243, 205));
    p.setColor(QPalette::WindowText, QColor(133, 77, 14));
    note->setPalette(p);
    // insertWidget would append for a negative index; the clamp puts it first instead. With three
    // items, -1 becomes 0 and 9 becomes 3, the end.
    layout->insertWidget(std::clamp(index, 0, layout->count()), note);
    return note;
}
