#pragma once

#include <QString>

// The per-machine settings of the mix transfer, INI/배합비전송기준.ini: one section per transfer target, "전송기준"
// followed by the BP number for the controllers that keep one per BP ("새한디지탈", "무한4000" types), "전송기준" alone
// otherwise. The batch-record import of the plant link and the controller connection read the same keys with the same
// defaults, so JunSong_Read is the one reader every caller uses.
namespace mixdesign {

// What a transfer type text means to the layout and the settings (substring tests on the type).
bool junSongIsNubel(const QString& type); // contains "누벨"
bool junSongIsSehan(const QString& type); // contains "새한디지탈"
bool junSongIsMuhan(const QString& type); // contains "무한4000"
bool junSongIsTarvo(const QString& type); // contains "Tarvo표준"
// A controller connected to directly (누벨, 새한디지탈, 무한4000): the BP panel shows, the folder default is empty.
bool junSongIsController(const QString& type);

struct JunSongSettings
{
    QString folder;      // 전송경로: the transfer folder
    QString folder2;     // 전송경로2: the second path
    QString plantCode;   // 회사코드
    QString bpNo;        // BPNO
    QString bpGubun;     // BP구분
    QString dbAlias;     // DbAlias: an alias of INI/DBALIAS.ini or a connection prefix; never written
    int slumpIndex = 0;  // 슬럼프기준: index of "슬럼프전송기준" (0-3)
    int kangdoIndex = 0; // 강도기준: index of "강도전송기준" (0-3)
    QString dbFileName;  // DbFileName
    QString dbUserName;  // DbUserName (default "root"): the controller database's login; never written
    QString dbPassword;  // DbPassword (default empty); never written
};

// The file stem (INI folder + stem + ".ini") and the section of a type and BP number.
QString junSongIniStem();
QString junSongSection(const QString& type, const QString& bpNo);

// The defaults of a type: the folder is the program folder, empty for the controller types (no shared folder of a
// plant PC is built in: a "무한4000" site keeps its folder in the file); the alias "BPDATA" for "누벨",
// "Tarvo_Sehan_Myodbc_" + BP number for "새한디지탈", the Jet prefix for "무한4000"; BPNO the BP number for
// "새한디지탈" and "무한4000"; the file "bpprod.mdb" for "무한4000"; the conversion indexes the current ones.
JunSongSettings JunSong_Defaults(const QString& type, const QString& bpNo, const QString& programFolder,
                                 int slumpIndex = 0, int kangdoIndex = 0);

// Reads the section of the type and BP number from iniFolder (IniPath when empty) with the defaults above. A stored
// index that is not 0-3 keeps the default.
JunSongSettings JunSong_Read(const QString& type, const QString& bpNo, const QString& programFolder, int slumpIndex = 0,
                             int kangdoIndex = 0, const QString& iniFolder = QString());

// Writes 전송경로, 전송경로2, 회사코드, BPNO, BP구분, 슬럼프기준, 강도기준 and DbFileName into the section of the type
// and BP number (DbAlias and the login stay as the file has them), all in one write. False when the file cannot be
// written: it then stays as it was.
bool JunSong_Write(const QString& type, const QString& bpNo, const JunSongSettings& s,
                   const QString& iniFolder = QString());

} // namespace mixdesign
