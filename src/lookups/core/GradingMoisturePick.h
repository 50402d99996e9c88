#pragma once

#include "framework/core/DigitOptionCodes.h"

#include <QString>
#include <array>

namespace qcdb {
class QcDatabase;
}

// The latest aggregate grading and surface moisture of a batch plant at a date and time, for the eight aggregate
// symbols: what the grading-and-moisture picker shows and what the field-mix forms copy from it.
//
// Tables: QM_QCC_0005_SIEVE_WATER (the aggregate rows of the process-control tests with their work date and plant),
// QM_QCC_0005_S_WATER / _B_WATER (moisture measurements of fine / coarse aggregates) and QM_QCC_0005 (the header,
// which gives a measurement its plant). Dates "yyyy-mm-dd" and times "hh:mm" are compared as texts.

// One symbol's line. Values are formatted by the item's digit rules; empty where there is nothing to show.
struct GradingMoistureLine
{
    QString mark;         // "S1".."S4", "25G", "40G", "20G", "13G"
    QString specName;     // item name, or "item/group" when the two names differ
    QString workDate;     // the date of the test used
    QString sieveTime;    // time of the sieve analysis
    QString fiveMm;       // fine: % retained on the 5 mm sieve (a); coarse: % passing it (b)
    QString moistureTime; // time of the moisture measurement
    QString moisture;     // surface moisture % (c for fine, d for coarse)
    QString itemCd, itemNm, itemgCd, itemgNm;
};

struct GradingMoisturePick
{
    QString date; // the date of the latest test; empty when no test qualifies
    std::array<GradingMoistureLine, 8> lines;
};

// The symbol of line i (0-7).
QString GradingMoisture_Mark(int i);
inline bool GradingMoisture_IsFine(int i)
{
    return i < 4;
}

// Reads the pick for department, site and batch plant (empty: tests stored without a plant) at the date and time.
// The 5-mm rule of an item is its site option "0000000002", the moisture rule its option "0000000137". Database
// errors are thrown as qcdb::DbError.
GradingMoisturePick GradingMoisture_Load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QString& bpDiv, const QString& time, const QString& date);
