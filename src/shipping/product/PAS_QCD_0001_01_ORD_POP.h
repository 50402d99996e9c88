#pragma once

#include "framework/TFmProgram.h"

#include <QStringList>

class DateCalendar;
class QcGrid;

// The plan picker ("출하예정표 자료선택"): the QC day plan's items of a date, one chosen with 확인.
class TFQCD_0001_01_ORD_POP : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01_ORD_POP(QWidget* parent = nullptr);
    QcGrid* in_t_gr = nullptr;
    QcGrid* pop_gr = nullptr;
    void Pop_DataLoad();
    // Selects the first row whose column holds the value; none: row 1.
    void Pop_Locate(const QString& column, const QString& value);
    QString orderDay;
    static const QStringList& columns();

    DateCalendar* PCalendar1 = nullptr;
    // The date cell ORD_DT (label "출하일자") and the calendar marking the days that hold plan items.
    void Pop_HeadInit();
    // A day chosen: the date cell, the month's marks and the list of that day.
    void Pop_SetDay(const QString& day);
};
