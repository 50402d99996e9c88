/*
 * Builds a Paradox table through pxlib in one pass: the field list is turned into pxlib's
 * descriptors, the file is created from them, then each row is converted to pxlib values and
 * inserted. The same type mapping serves the descriptors and the row values, so the two cannot
 * disagree. Errors from pxlib arrive through a callback that fills a string local to the write,
 * which the failure messages then quote. A row that fails ends the writing, and the partial file
 * is deleted.
 */
#include "ParadoxWriter.h"

#include "qcdb/core/Cp949.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}
#include <vector>

namespace qctest {

namespace {

// Paradox counts days from 1 January of the year 1, one day after the Julian day number's count begins there.
constexpr long kJulianOffset = 1721425;

// The data pointer is the QString given to PX_new3, so that string must outlive the document.
// Warnings are dropped, and a later error replaces an earlier one.
void onPxError(pxdoc_t*, int level, const char* msg, void* data)
{
    if (level != PX_Warning && data)
        *static_cast<QString*>(data) = QString::fromLocal8Bit(msg);
}

// Returns false in every case, so a caller can report and leave in one statement; a null error
// pointer discards the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

struct Field
{
    char type;
    int size;
};

// Only an alpha field takes its length from the caller. A BCD field's size means decimal places,
// so its length here is a fixed 17.
Field pxField(const ParadoxField& f)
{
    switch (f.type) {
    case ParadoxType::Alpha:
        return {pxfAlpha, f.size};
    case ParadoxType::Short:
        return {pxfShort, 2};
    case ParadoxType::Long:
        return {pxfLong, 4};
    case ParadoxType::Number:
        return {pxfNumber, 8};
    case ParadoxType::Currency:
        return {pxfCurrency, 8};
    case ParadoxType::Date:
        return {pxfDate, 4};
    case ParadoxType::Time:
        return {pxfTime, 4};
    case ParadoxType::Timestamp:
        return {pxfTimestamp, 8};
    case ParadoxType::Logical:
        return {pxfLogical, 1};
    case ParadoxType::AutoInc:
        return {pxfAutoInc, 4};
    case ParadoxType::Bcd:
        return {pxfBCD, 17};
    }
    return {pxfAlpha, f.size};
}

} // namespace

bool writeParadoxTable(const QString& path, const QList<ParadoxField>& fields, const QList<QVariantList>& rows,
                       QString* error)
{
    // The old table goes first, so a failure further on leaves no file at this path, not the
    // previous one.
    QFile::remove(path);
    QString pxError;
    pxdoc_t* doc = PX_new3(onPxError, nullptr, nullptr, nullptr, &pxError);
    if (!doc)
        return fail(error, QStringLiteral("pxlib을 시작할 수 없습니다."));

    // The names must outlive the create call; pxlib copies them into the header.
    std::vector<QByteArray> names;
    names.reserve(size_t(fields.size()));
    pxfield_t* pxFields =
        static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(fields.size()), "fields"));
    for (int i = 0; i < fields.size(); ++i) {
        names.push_back(qcdb::toCp949(fields[i].name));
        const Field f = pxField(fields[i]);
        // Checked before the file is created. The list still belongs to this function here, so it
        // is freed with the document's own allocator before the document goes.
        if (f.type == pxfAlpha && (f.size < 1 || f.size > 255)) {
            doc->free(doc, pxFields);
            PX_delete(doc);
            return fail(error, QStringLiteral("%1: 문자 필드의 길이는 1에서 255 사이입니다.").arg(fields[i].name));
        }
        pxFields[i].px_fname = PX_strdup(doc, names.back().constData());
        pxFields[i].px_ftype = f.type;
        pxFields[i].px_flen = f.size;
        pxFields[i].px_fdc = fields[i].type == ParadoxType::Bcd ? fields[i].size : 0;
    }
    // pxlib takes over the field list and frees it with the document.
    if (PX_create_file(doc, pxFields, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) <
        0) {
        PX_delete(doc);
        return fail(error, QStringLiteral("%1 파일을 만들 수 없습니다. %2").arg(path, pxError));
    }
    PX_set_value(doc, "codepage", 949);

    bool ok = true;
    QString message;
    for (int r = 0; r < rows.size() && ok; ++r) {
        const QVariantList& row = rows[r];
        std::vector<pxval_t> values(size_t(fields.size()));
        std::vector<pxval_t*> pointers(size_t(fields.size()));
        // Owns the converted bytes that the alpha values point into, so it must live until the row
        // is inserted.
        std::vector<QByteArray> texts(size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i) {
            pxval_t& v = values[size_t(i)];
            pointers[size_t(i)] = &v;
            const Field f = pxField(fields[i]);
            v.type = f.type;
            // A row shorter than the field list is filled up with NULLs; surplus values are
            // ignored.
            const QVariant value = i < row.size() ? row[i] : QVariant();
            v.isnull = value.isNull() || fields[i].type == ParadoxType::Bcd ? 1 : 0;
            if (v.isnull)
                continue;
            switch (fields[i].type) {
            case ParadoxType::Alpha:
                texts[size_t(i)] = qcdb::toCp949(value.toString());
                // The limit counts code page 949 bytes, not characters: a Hangul syllable takes
                // two, so a field of 10 holds five. The remaining fields are still converted, but
                // the row is not inserted.
                if (texts[size_t(i)].size() > f.size) {
                    ok = false;
                    message = QStringLiteral("%1행 %2: %3바이트를 넘는 글자입니다.")
                                  .arg(r + 1)
                                  .arg(fields[i].name)
                                  .arg(f.size);
                }
                v.value.str.val = texts[size_t(i)].data();
                v.value.str.len = int(texts[size_t(i)].size());
                break;
            case ParadoxType::Short:
            case ParadoxType::Long:
            case ParadoxType::AutoInc:
                v.value.lval = value.toLongLong();
                break;
            case ParadoxType::Number:
            case ParadoxType::Currency:
                v.value.dval = value.toDouble();
                break;
            case ParadoxType::Date:
                // For example, 1 January 2000 is Julian day 2451545, stored as 730120.
                v.value.lval = long(value.toDate().toJulianDay() - kJulianOffset);
                break;
            case ParadoxType::Time:
                // Milliseconds since midnight: 08:30 is stored as 30600000.
                v.value.lval = value.toTime().msecsSinceStartOfDay();
                break;
            case ParadoxType::Timestamp: {
                const QDateTime t = value.toDateTime();
                // Milliseconds on the same day count as a date: midnight on 1 January 2000 gives
                // 730120 * 86400000 = 63082368000000.
                v.value.dval =
                    double(t.date().toJulianDay() - kJulianOffset) * 86400000.0 + t.time().msecsSinceStartOfDay();
                break;
            }
            case ParadoxType::Logical:
                v.value.lval = value.toBool() ? 1 : 0;
                break;
            case ParadoxType::Bcd:
                break;
            }
        }
        if (ok && PX_insert_record(doc, pointers.data()) < 0) {
            ok = false;
            message = QStringLiteral("%1행을 쓸 수 없습니다. %2").arg(r + 1).arg(pxError);
        }
    }
    // The document is closed before the failure branch below removes the file.
    PX_close(doc);
    PX_delete(doc);
    if (!ok) {
        QFile::remove(path);
        return fail(error, QStringLiteral("%1: %2").arg(path, message));
    }
    return true;
}

} // namespace qctest
