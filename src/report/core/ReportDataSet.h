#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A data set that a caller serves to a report from its own rows (a grid, a list): the data bands of a template
// name it by its user name and print one band per record. The cursor is the data set's tag; the handlers are the
// caller's. Without handlers it counts records 0 .. rangeEndCount − 1 and gives empty values.
class ReportDataSet
{
public:
    explicit ReportDataSet(QString userName = QString(), QStringList fields = {})
        : userName(std::move(userName)), fields(std::move(fields))
    {}

    QString userName;
    QStringList fields;
    int tag = 0;           // the cursor
    int rangeEndCount = 0; // the end count

    std::function<void(ReportDataSet&)> onFirst;
    std::function<void(ReportDataSet&)> onNext;
    std::function<void(ReportDataSet&)> onPrior;
    std::function<bool(ReportDataSet&)> onCheckEOF;
    std::function<QVariant(ReportDataSet&, const QString& field)> onGetValue;

    // Walks the records first .. rangeEndCount − 1 (the rows of a grid or list after its fixed rows): First goes to the
    // first, Next stops at the end, Prior not before the first; a field's value is value(record, field).
    void walkRows(int firstRecord, std::function<QVariant(int record, const QString& field)> value)
    {
        onFirst = [firstRecord](ReportDataSet& d) { d.tag = firstRecord; };
        onNext = [](ReportDataSet& d) {
            if (d.tag < d.rangeEndCount)
                ++d.tag;
        };
        onPrior = [firstRecord](ReportDataSet& d) {
            if (d.tag > firstRecord)
                --d.tag;
        };
        onCheckEOF = [](ReportDataSet& d) { return d.tag >= d.rangeEndCount; };
        onGetValue = [value = std::move(value)](ReportDataSet& d, const QString& field) { return value(d.tag, field); };
    }

    void first()
    {
        if (onFirst)
            onFirst(*this);
        else
            tag = 0;
    }
    void next()
    {
        if (onNext)
            onNext(*this);
        else
            ++tag;
    }
    void prior()
    {
        if (onPrior)
            onPrior(*this);
        else if (tag > 0)
            --tag;
    }
    bool eof() { return onCheckEOF ? onCheckEOF(*this) : tag >= rangeEndCount; }
    QVariant value(const QString& field) { return onGetValue ? onGetValue(*this, field) : QVariant(); }
};
