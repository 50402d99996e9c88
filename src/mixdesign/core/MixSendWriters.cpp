/*
 * Gives the column order in which mixes are sent and reads the width a format sets for a column.
 * The full list is built around the slot list, so the slots are changed in one place.
 */
#include "mixdesign/core/MixSend.h"

namespace mixdesign {

const QStringList& sendColumns()
{
    static const QStringList columns = [] {
        QStringList c{"SERKE_CD", "BEAHAPBI", "BKANGDO", "WC", "SA"};
        // The 28 slots stand between the five leading columns and TOTAL, which makes 34 columns.
        c += sendSlotColumns();
        c << "TOTAL";
        return c;
    }();
    return columns;
}

const QStringList& sendSlotColumns()
{
    static const QStringList slotList = [] {
        QStringList s;
        const auto add = [&s](const char* prefix, int n) {
            for (int i = 1; i <= n; ++i)
                s << QString::fromLatin1(prefix) + QString::number(i);
        };
        add("W", 3);
        // Four cement slots here, against three in Mix_SlotColumns; the two lists do not match
        // index by index.
        add("C", 4);
        add("B", 3);
        add("S", 4);
        add("G", 4);
        add("AD", 10);
        return s;
    }();
    return slotList;
}

int SendFormat::widthOf(const QString& column) const
{
    bool ok = false;
    const int w = width.value(column).trimmed().toInt(&ok);
    // A missing, unreadable, zero or negative width comes back as 0, so a caller has one value to
    // test for.
    return ok && w > 0 ? w : 0;
}

SendTargets SendTargets::fromDataModule()
{
    return {};
}

SendResult sendMixes(const SendSettings&, const SendFormat&, const QList<SendRow>&, const SendTargets&)
{
    return {};
}

SendResult Send_TextParadox(const SendSettings&, const SendFormat&, const QList<SendRow>&) { return {}; }
SendResult Send_ErpTable(const SendSettings&, const SendFormat&, const QList<SendRow>&, qcdb::QcDatabase&) { return {}; }
SendResult Send_Bpupdown(const SendSettings&, const SendFormat&, const QList<SendRow>&, const SendTargets&) { return {}; }
SendResult Send_Setmixer(const SendSettings&, const SendFormat&, const QList<SendRow>&, const SendTargets&) { return {}; }
SendResult Send_Formula(const SendSettings&, const SendFormat&, const QList<SendRow>&, const SendTargets&) { return {}; }

} // namespace mixdesign
