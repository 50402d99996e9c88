#pragma once

#include "framework/TFmProgram.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

class QcGrid;

// The non-conformance entry of a delivery ("불합격처리입력"): five named cells, nothing read or written elsewhere.
class TFQCD_0001_01_NPASS : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01_NPASS(QWidget* parent = nullptr);
    QcGrid* in_a_gr = nullptr;
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);
    static const QStringList& fields();
    // Every entry from the delivery's texts by field, and the entries back as (field, text) in field order.
    void setValues(const QMap<QString, QString>& values);
    QList<QPair<QString, QString>> values() const;

protected:
    void showEvent(QShowEvent* event) override;
};
