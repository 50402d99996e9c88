/*
 * Fetches what the mix transfer needs from outside its own format and settings: rows of the
 * quality database, a controller's company list and an Access controller table. The functions
 * share no state; each is handed or opens its source and returns what it read. Company codes come
 * from a Paradox folder or from a database, and both paths fill the same in-memory table so that
 * one loop can format them. Of the file helpers, one turns the configured name into a path and
 * another classifies it by its text alone, without opening the file.
 */
#include "mixdesign/table/core/MixSendController.h"

#include "erpdb/core/AccessReader.h"
#include "erpdb/core/ParadoxTable.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SafeFileName.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace mixdesign {

QString JunSong_SiteOption(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& name)
{
    return SiteConfig_GetOn(db, dept, site, QString(), name, QString());
}

qcdb::RowSet Transfer_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                           const QString& serkeNo)
{
    // The bound values follow the order of the question marks, so a change to the WHERE clause
    // needs the same change in the list.
    return db.select(u"SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                     u"AND SERKE_NO = ? ORDER BY I_NO"_s,
                     {dept, site, product, serkeNo});
}

bool JunSong_AliasKnown(const QString& aliasFile, const QString& alias)
{
    // The blank test comes first, so an empty or all-space alias is answered without a lookup.
    return !alias.trimmed().isEmpty() && qcdb::DbAliasFile(aliasFile).exists(alias.trimmed());
}

bool Nubel_PlantCodes(const QString& aliasFile, const QString& alias, QStringList* codes, QString* error)
{
    const qcdb::DbAliasFile file(aliasFile);
    // Cleared before anything can fail, so a failed call leaves an empty list and not the codes of
    // an alias read earlier.
    codes->clear();
    erpdb::SourceTable table;
    if (file.isParadoxFolder(alias)) {
        const QString folder = file.paradoxFolder(alias);
        const QString path = erpdb::findTableFile(folder, u"Plant_Code.db"_s);
        if (path.isEmpty()) {
            *error = u"%1 폴더에 Plant_Code 테이블이 없습니다."_s.arg(folder);
            return false;
        }
        erpdb::SourceRead read = erpdb::readParadoxTable(path);
        if (!read.ok()) {
            *error = read.message;
            return false;
        }
        table = read.table;
    } else {
        std::unique_ptr<qcdb::QcDatabase> db = qcdb::openAlias(file, alias, error);
        if (!db)
            return false;
        try {
            const qcdb::RowSet rs = db->select(u"SELECT * FROM Plant_Code"_s);
            // Copies the rows into the shape the Paradox reader returns. Cells are added in column
            // order, so a cell's index equals that of its column.
            table.columns = rs.columns;
            for (int r = 0; r < rs.size(); ++r) {
                QStringList row;
                for (int c = 0; c < rs.columns.size(); ++c)
                    row << rs.text(r, c);
                table.rows << row;
            }
        } catch (const qcdb::DbError& e) {
            *error = e.text();
            return false;
        }
    }
    const int no = table.column(u"Plant_no"_s), name = table.column(u"Plant_Name"_s);
    // Plant_no "001" with Plant_Name "A" gives "001(A)". The number has to stay in front:
    // Send_Bpupdown takes the first three characters of the company code as the plant.
    for (int r = 0; r < table.rows.size(); ++r)
        *codes << table.value(r, no).trimmed() + u"("_s + table.value(r, name).trimmed() + u")"_s;
    return true;
}

QString Muhan_File(const QString& folder, const QString& fileName, QString* error)
{
    // DbFileName comes from the settings file: it names a file of the transfer folder and nothing else.
    return qcdb::fileInFolder(folder, fileName, error);
}

bool Muhan_IsSqlite(const QString& fileName)
{
    // Send_Formula applies the same test to decide whether it can write the file, so the two have
    // to change together.
    return fileName.toUpper().contains(u"SQLITE"_s);
}

erpdb::SourceRead Muhan_ReadAccess(const QString& file)
{
    erpdb::SourceRead read = erpdb::readAccessTable(file, u"formula"_s);
    const int code = read.table.column(u"code"_s);
    // Without a column code the rows keep the order they were read in. Codes compare as text: "10"
    // sorts before "9", while zero-padded "0009" sorts before "0010". Rows with equal codes keep
    // their relative order.
    if (read.ok() && code >= 0)
        std::stable_sort(read.table.rows.begin(), read.table.rows.end(),
                         [code](const QStringList& a, const QStringList& b) { return a.value(code) < b.value(code); });
    return read;
}

} // namespace mixdesign
