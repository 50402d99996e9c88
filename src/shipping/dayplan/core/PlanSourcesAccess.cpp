// The adapter that reads a vendor's Access file (one file a month, a year's files in a folder of their own) and the
// reader of that kind.
#include "erpdb/core/AccessReader.h"
#include "shipping/dayplan/core/PlanAdapters.h"

#include <QFileInfo>

namespace shipping {

QList<PlanAdapter> planAdaptersAccess()
{
    PlanAdapter a;
    a.optionValue = QStringLiteral("키온");
    a.handler = QStringLiteral("Kion_Muka_BtnClick");
    a.kind = PlanSourceKind::Access;
    // The plant was chosen by the site's name; here the site sets it, and an import without it says so.
    a.settings = {{QStringLiteral("경로"), QStringLiteral("z:\\")}, {QStringLiteral("공장구분"), QString()}};
    a.requiredKeys = {QStringLiteral("공장구분")};
    a.folder = QStringLiteral("{경로}Year{YYYY}");
    a.folderMissing = QStringLiteral("{folder} 경로를 찾을수가 없습니다.");
    a.file = QStringLiteral("{경로}Year{YYYY}\\GSSuSa{MM}.mdb");
    a.fileMissing = QStringLiteral("{file} 파일을 찾을수가 없습니다.");
    a.statement = QStringLiteral("Select Sna as panmeacher, Hna as nappumcher, Bco as BEAHAPNO, Bsi as BEAHAPBI, "
                                 "SuQty as YejungYang, SaQty as ChulhaYang from su where Wkd = ? and StTm = ?");
    a.binds = {QStringLiteral("{YYYYMMDD}"), QStringLiteral("{공장구분}")};
    a.customer = {QStringLiteral("panmeacher"), Trim};
    a.site = {QStringLiteral("nappumcher"), Trim};
    a.designCode = {QStringLiteral("BEAHAPNO"), Trim | DesignCode};
    a.shipped = {QStringLiteral("ChulhaYang")};
    a.emptyMessage = QStringLiteral("해당일자에 출하된 자료가 없습니다.");
    return {a};
}

erpdb::SourceRead planReadAccess(PlanImport& import)
{
    const QString file = import.localFile();
    if (!QFileInfo(file).isFile()) {
        QString message = import.adapter.fileMissing.isEmpty() ? QStringLiteral("{file} 파일을 찾을수가 없습니다.")
                                                               : import.adapter.fileMissing;
        return {{}, message.replace(QStringLiteral("{file}"), import.file)};
    }
    return erpdb::readAccessSelect(file, import.adapter.statement, import.bindValues());
}

} // namespace shipping
