#pragma once

#include "framework/records/core/RecordStamp.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QObject;
class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// What a few record forms do otherwise than the base, set from the form's constructor: each left unset, the base's
// own step holds. The record's editing and its print read them through the form.
struct RecordHooks
{
    // The handlers of 신규등록, 저장 and 삭제 of a form whose own tool row carries buttons of those names and
    // meanings, in place of the base's.
    std::function<void()> add;
    std::function<void()> save;
    std::function<void()> remove;
    // The tool bar's 환경설정 (the site settings) and 참고자료 (the reference note of the program).
    std::function<void()> settings;
    std::function<void()> reference;
    // The print of the tool bar's 내부 and of the form's own print button of that name (by the button that started
    // it). The batch, external, blank and hidden prints keep the base's print.
    std::function<void(QObject* sender)> print;
    // The tool bar's 외부.
    std::function<void()> printExternal;
    // The blank form ("빈양식"), of a form whose blank forms differ by page.
    std::function<void()> printBlank;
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
    // Creates a record after previousCode (empty when the list is empty) and sets *code (left empty when the
    // procedure issued none: the base takes the next document number). False when it failed, after saying why. By
    // default the table's insert with newRecordFields.
    std::function<bool(const QString& previousCode, QString* code)> insert;
    // The fields a new record is inserted with besides its program, site and calculation version.
    std::function<QList<QPair<QString, QString>>()> newRecordFields;
    // Brings the form's own controls (remarks) into their saved grid cells before the record is compared or saved.
    std::function<void()> collect;
    // What is stored of the record now, read without touching the views, for a record read otherwise than the
    // table's read of one record and its grids of rows (a day's rows); none where it is not compared.
    std::function<recordStamp::Stored(const QString& inCd)> stored;
    // The outside database a form edits in place (the ERP, the shipping program's year file), in which a record saved
    // page by page is written, so that no write of the QC database is held open around it (by default the QC
    // database).
    std::function<qcdb::QcDatabase&()> pageDatabase;
    // A day-based form's load of the day an opener handed over.
    std::function<void(const QString& day)> loadDay;
    // A new record shown by 신규등록 was left unsaved and has gone from the list (nothing of it was stored).
    std::function<void()> newRecordDropped;
};
