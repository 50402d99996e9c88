/*
 * Keeps the settings of the mix transfer in an INI file and derives from the transfer type text
 * which controller family applies. Reading computes the defaults of the type first and hands each
 * one over as the fallback of its key, so an absent file or key still gives a complete set.
 * Writing puts back a subset of the keys as one batch. Both directions build the file name and
 * section with the same helpers, so they meet only when called with the same folder and with a
 * type and BP number that give the same section.
 */
#include "mixdesign/table/core/MixSendSettings.h"

#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"

using namespace Qt::StringLiterals;

namespace mixdesign {
namespace {

const QString kFolder = u"전송경로"_s;
const QString kFolder2 = u"전송경로2"_s;
const QString kPlant = u"회사코드"_s;
const QString kBpNo = u"BPNO"_s;
const QString kBpGubun = u"BP구분"_s;
const QString kAlias = u"DbAlias"_s;
const QString kSlump = u"슬럼프기준"_s;
const QString kKangdo = u"강도기준"_s;
const QString kFile = u"DbFileName"_s;
const QString kUser = u"DbUserName"_s;
const QString kPassword = u"DbPassword"_s;

QString iniFile(const QString& iniFolder)
{
    // The parts are joined without a separator, so a folder passed in has to end with one.
    return (iniFolder.isEmpty() ? IniPath : iniFolder) + junSongIniStem() + u".ini"_s;
}

int readIndex(const IniFile& ini, const QString& section, const QString& key, int fallback)
{
    bool ok = false;
    // A missing key reads back as the fallback's own text. With fallback 1, a stored "2" gives 2,
    // while "4", "-1" and "abc" give 1.
    const int v = ini.readString(section, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 3 ? v : fallback;
}

} // namespace

bool junSongIsNubel(const QString& type)
{
    return type.contains(u"누벨"_s);
}

bool junSongIsSehan(const QString& type)
{
    return type.contains(u"새한디지탈"_s);
}

bool junSongIsMuhan(const QString& type)
{
    return type.contains(u"무한4000"_s);
}

bool junSongIsTarvo(const QString& type)
{
    return type.contains(u"Tarvo표준"_s);
}

bool junSongIsController(const QString& type)
{
    return junSongIsNubel(type) || junSongIsSehan(type) || junSongIsMuhan(type);
}

QString junSongIniStem()
{
    return u"배합비전송기준"_s;
}

QString junSongSection(const QString& type, const QString& bpNo)
{
    // The number is appended directly: BP number "2" gives "전송기준2". An empty number gives the
    // plain section that the other types use.
    return junSongIsSehan(type) || junSongIsMuhan(type) ? u"전송기준"_s + bpNo : u"전송기준"_s;
}

JunSongSettings JunSong_Defaults(const QString& type, const QString& bpNo, const QString& programFolder, int slumpIndex,
                                 int kangdoIndex)
{
    JunSongSettings s;
    s.folder = programFolder;
    s.slumpIndex = slumpIndex;
    s.kangdoIndex = kangdoIndex;
    s.dbUserName = u"root"_s;
    // Controller types drop the program folder set above. "BPDATA" remains only for "누벨", as the
    // branches below replace it for the other two. "새한디지탈" is tested first here, so a text
    // containing both names gets its defaults.
    if (junSongIsController(type)) {
        s.folder.clear();
        s.dbAlias = u"BPDATA"_s;
        if (junSongIsSehan(type)) {
            // BP number "1" gives the alias "Tarvo_Sehan_Myodbc_1", so each BP has its own
            // connection.
            s.dbAlias = u"Tarvo_Sehan_Myodbc_"_s + bpNo;
            s.bpNo = bpNo;
        } else if (junSongIsMuhan(type)) {
            s.dbAlias = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s;
            s.bpNo = bpNo;
            s.dbFileName = u"bpprod.mdb"_s;
        }
    }
    return s;
}

JunSongSettings JunSong_Read(const QString& type, const QString& bpNo, const QString& programFolder, int slumpIndex,
                             int kangdoIndex, const QString& iniFolder)
{
    const JunSongSettings d = JunSong_Defaults(type, bpNo, programFolder, slumpIndex, kangdoIndex);
    const IniFile ini(iniFile(iniFolder));
    const QString section = junSongSection(type, bpNo);
    JunSongSettings s;
    s.folder = ini.readString(section, kFolder, d.folder);
    s.folder2 = ini.readString(section, kFolder2, d.folder2);
    s.plantCode = ini.readString(section, kPlant, d.plantCode);
    s.bpNo = ini.readString(section, kBpNo, d.bpNo);
    s.bpGubun = ini.readString(section, kBpGubun, d.bpGubun);
    s.dbAlias = ini.readString(section, kAlias, d.dbAlias);
    // The two indexes go through readIndex and not a plain read, so a damaged entry falls back to
    // the index the caller passed in and a value outside the list never gets through.
    s.slumpIndex = readIndex(ini, section, kSlump, d.slumpIndex);
    s.kangdoIndex = readIndex(ini, section, kKangdo, d.kangdoIndex);
    s.dbFileName = ini.readString(section, kFile, d.dbFileName);
    s.dbUserName = ini.readString(section, kUser, d.dbUserName);
    s.dbPassword = ini.readString(section, kPassword, d.dbPassword);
    return s;
}

bool JunSong_Write(const QString& type, const QString& bpNo, const JunSongSettings& s, const QString& iniFolder)
{
    IniFile ini(iniFile(iniFolder));
    const QString section = junSongSection(type, bpNo);
    const QList<QPair<QString, QString>> values = {
        {kFolder, s.folder},
        {kFolder2, s.folder2},
        {kPlant, s.plantCode},
        {kBpNo, s.bpNo},
        {kBpGubun, s.bpGubun},
        {kSlump, QString::number(s.slumpIndex)},
        {kKangdo, QString::number(s.kangdoIndex)},
        {kFile, s.dbFileName},
    };
    // Has to come before the loop: the eight values then wait for commit(). Its result is the
    // function's only sign of failure, as the single writeString calls are not checked.
    ini.holdWrites();
    for (const auto& [key, value] : values)
        ini.writeString(section, key, value);
    return ini.commit();
}

} // namespace mixdesign
