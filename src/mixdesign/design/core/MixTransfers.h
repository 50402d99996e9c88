#pragma once

#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// Moves between designs: the mix rows a trial design sends to a specified design, and the lists the choosers
// offer. Every query binds its values.

// A design a list offers: "SERKE_NO - SERKE_NO2", its number and key.
struct DesignChoice
{
    QString serkeNoAll, serkeNo, serkeNo2, inCd;
};

// The specified designs of the site a trial design may send to (newest design date first, then larger key).
QList<DesignChoice> JunSong_Targets(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                    const QString& product);
// The other designs of the site, of both modes, the open one never listed (the chooser of base-data transfers).
QList<DesignChoice> JunSong_OtherDesigns(qcdb::QcDatabase& db, const MixKey& open);
// The header context a transfer writes under: the target's key and its own design number.
MixSaveContext JunSong_TargetContext(qcdb::QcDatabase& db, const MixKey& target, const QString& kind);

// Base data, material standards and options of the open design's grids stored under another design ("전송" of
// "기본자료전송" and "기본+자재기준전송+설계옵션"): every row carries the target's key and its own design number. The
// ticked parts are one write: all of them, or none when one is refused (whose result is returned).
struct KijunGrids
{
    const QcGridModel *ilban = nullptr, *saw = nullptr, *slump = nullptr, *chisu = nullptr, *kejur = nullptr,
                      *kangdo = nullptr, *items = nullptr, *kibon = nullptr, *chamgo = nullptr, *sosu = nullptr;
};
struct KijunParts
{
    bool baseData = true, materials = true, options = true;
};
SaveResult Kijun_SendTo(qcdb::QcDatabase& db, const KijunGrids& g, const MixSaveContext& target,
                        const KijunParts& parts, const QString& xmlDir = QString());

// The row of the target's SERKE_NO that already carries a design code (any SERKE_NO2).
struct JunSongFound
{
    QString rowKey, serkeNo2, gubun;
};
JunSongFound Table_JunSongLookup(qcdb::QcDatabase& db, const MixSaveContext& target, const QString& designCode);

// The question before a found row is overwritten; no text when nothing was found.
struct JunSongQuestion
{
    QString text;
    bool defaultYes = false;
};
JunSongQuestion Table_JunSongQuestion(const MixSaveContext& target, const JunSongFound& found,
                                      const QString& designCode, const QString& mixCode);

// The outcome of a transfer: status "성공", "에러" or empty (stopped before the call), and the message to show.
struct JunSongResult
{
    QString status;
    QString message;
    QString caption;
    int sent = 0;
};

// Table_JunSong: every ticked ("전송") row of the trial design's mix table that has a design code and a saved key,
// asked about through `ask` (true = overwrite) when the target already has its design code, in one document and one
// call. `trial` carries the trial design's site, key and number; no target (empty key) stops with a message.
// checked, when given, runs the write (compared first with what was read of the target): none when another user's
// change stopped it (said by checked); the result is then empty, nothing written.
using JunSongChecked = std::function<std::optional<SaveResult>(const std::function<SaveResult()>& write)>;
JunSongResult Table_JunSong(qcdb::QcDatabase& db, const QcGridModel& trialTable, const MixSaveContext& trial,
                            const MixSaveContext& target, const std::function<bool(const JunSongQuestion&)>& ask,
                            const QString& xmlDir = QString(), const QString& messageMode = QStringLiteral("출력"),
                            const JunSongChecked& checked = {});

} // namespace mixdesign
