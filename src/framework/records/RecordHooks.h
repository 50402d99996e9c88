#pragma once

#include <QString>
#include <functional>

class QObject;
class QcGridModel;

// What a few record forms do otherwise than the base, set from the form's constructor: each left unset, the base's
// own step holds. The record's editing and its print read them through the form.
struct RecordHooks
{
    // The print of the tool bar's 내부 and of the form's own print button of that name (by the button that started
    // it). The batch, external, blank and hidden prints keep the base's print.
    std::function<void(QObject* sender)> print;
    // The tool bar's 외부.
    std::function<void()> printExternal;
    // False (after saying why) when the open record, as it stands, cannot be printed: asked before a filled print
    // (internal, external, one of a batch), after the unsaved-changes question; never before the blank form.
    std::function<bool()> canPrint;
    // The open record was saved (and read again).
    std::function<void()> saved;
    // An edit of this cell replaces a pasted reading (by default: the cell names one of the pasted fields).
    std::function<bool(const QcGridModel& grid, int col, int row)> readingCell;
    // A day-based form: the day an opener handed over (the day plan's date) that differs from the day shown; empty
    // when there is none. When the tab becomes current the base moves to it through changeDay() with loadDay().
    std::function<QString()> dayHandedOver;
    // The first save of a record 신규등록 showed: its row made after previousCode, inside the save's write (by
    // default the insert 신규등록 ran, again). False when it failed, after saying why.
    std::function<bool(const QString& previousCode)> create;
    // A new record shown by 신규등록 was left unsaved and has gone from the list (nothing of it was stored).
    std::function<void()> newRecordDropped;
};
