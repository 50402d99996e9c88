/*
 * Edits a Paradox table in memory through pxlib and replaces the file on disk at commit. A factory
 * function builds the object and loads an existing table or starts a new one. Callers then pair
 * edit, which picks a row or prepares a blank one, with post, which writes it, and finish with
 * commit or rollback. pxlib works on a FILE whose reads and writes land in m_memory, while decoded
 * copies in m_rows serve the key search. Closing the document completes the bytes, so commit
 * closes before it saves.
 */
#include "erpdb/core/ControllerTable.h"

#include "erpdb/core/ParadoxHeader.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"

#include <QBuffer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace erpdb {

namespace {

// data is the address of the table's m_error, handed over in newDoc. Warnings are passed over and
// a later error replaces an earlier one, so the exceptions quote the last error pxlib reported.
void onPxError(pxdoc_t*, int level, const char* msg, void* data)
{
    if (level != PX_Warning && data)
        *static_cast<QString*>(data) = QString::fromLocal8Bit(msg);
}

// The table is worked on in memory and written to its file in one step at commit: pxlib seeks and reads the block
// list for every record it places, which on a file cost a system call each time and seconds for a thousand records,
// and a table that is never half-written on disk needs no clean-up after a failure.
struct MemoryFile
{
    std::vector<char> data;
    size_t pos = 0;
};

// Near the end it returns what is left: with 5000 bytes held and pos at 4096, a request for 4096
// gives 904. At or past the end it returns 0, which stdio takes as end of file.
ssize_t memoryRead(void* cookie, char* buffer, size_t size)
{
    auto* m = static_cast<MemoryFile*>(cookie);
    const size_t n = m->pos >= m->data.size() ? 0 : std::min(size, m->data.size() - m->pos);
    std::memcpy(buffer, m->data.data() + m->pos, n);
    m->pos += n;
    return ssize_t(n);
}

ssize_t memoryWrite(void* cookie, const char* buffer, size_t size)
{
    auto* m = static_cast<MemoryFile*>(cookie);
    // A write beyond the end grows the vector first: with 60 bytes held and pos at 100, writing 10
    // bytes makes it 110 long, and bytes 60 to 99 read as zero.
    if (m->pos + size > m->data.size())
        m->data.resize(m->pos + size); // zero-filled, as a file's gap reads
    std::memcpy(m->data.data() + m->pos, buffer, size);
    m->pos += size;
    return ssize_t(size);
}

int memorySeek(void* cookie, off64_t* offset, int whence)
{
    auto* m = static_cast<MemoryFile*>(cookie);
    const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off64_t(m->pos) : off64_t(m->data.size());
    // A target before the start is refused and pos stays put. One past the end is allowed; the
    // vector grows only when memoryWrite gets there.
    if (base + *offset < 0)
        return -1;
    // fopencookie expects the resulting position, counted from the start, back through offset
    // whatever whence was.
    m->pos = size_t(base + *offset);
    *offset = off64_t(m->pos);
    return 0;
}

// Nothing is released here: the bytes belong to the table object, and commit reads them after the
// stream is closed.
int memoryClose(void*)
{
    return 0;
}

FILE* openMemory(MemoryFile* m)
{
    // On a cookie stream the mode w+ allows reading and writing but empties nothing, so bytes
    // openExisting has put into m beforehand are kept.
    return fopencookie(m, "w+", cookie_io_functions_t{memoryRead, memoryWrite, memorySeek, memoryClose});
}

// Gives no exponent and no padding zeros: 12.0 becomes "12" and 0.1 becomes "0.1", so a stored
// number matches the same key given as text.
QString numberText(double d)
{
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

// These types keep their value in lval of pxval_t, those of isFloatType in dval. fromPx and post
// pick the member by these two tests, and the switch in rawRecord has to agree with them: a type
// without a case there leaves zero bytes in a new record.
bool isWholeType(char t)
{
    return t == pxfShort || t == pxfLong || t == pxfAutoInc || t == pxfLogical || t == pxfDate || t == pxfTime;
}

bool isFloatType(char t)
{
    return t == pxfNumber || t == pxfCurrency || t == pxfTimestamp;
}

class ParadoxControllerTable final : public ControllerTable
{
public:
    // Only notes the path. Opening is left to openExisting and create, so that when one of them
    // throws, the object is already complete and its destructor closes the stream and the
    // document.
    ParadoxControllerTable(const QString& path) : ControllerTable(QFileInfo(path).fileName()), m_path(path) {}
    ~ParadoxControllerTable() override { rollback(); }

    // An existing table: copied beside and opened for writing; its records read into memory for the key search.
    void openExisting(const QList<QPair<QString, QVariant>>& filter)
    {
        QFile file(m_path);
        if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly))
            throw qcdb::DbError(QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(m_path));
        const QByteArray bytes = file.readAll();
        // The controller's table is a file from outside: its header and block chain are checked before pxlib, which
        // trusts them, opens it in this process.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        // At most 630 bytes; a shorter file gives what it has, and its real size is passed
        // separately to the header check.
        const QByteArray head = bytes.left(0x78 + 2 * 255);
        QString problem = paradoxHeaderProblem(head, bytes.size());
        if (problem.isEmpty())
            problem = paradoxBlockChainProblem(buffer, head);
        if (!problem.isEmpty())
            throw qcdb::DbError(
                QStringLiteral("%1 파일을 읽을 수 없습니다. 파일이 손상되었거나 파라독스 테이블이 아닙니다. %2")
                    .arg(m_path, problem));
        // Must come before PX_open_fp, which reads the table through the stream out of m_memory.
        m_memory.data.assign(bytes.begin(), bytes.end());
        newDoc();
        if (PX_open_fp(m_doc, m_fp) < 0)
            throw qcdb::DbError(
                QStringLiteral("%1 파일을 읽을 수 없습니다. 파라독스 테이블이 아닙니다. %2").arg(m_path, m_error));
        // The field names have to be known before the filter's names can be turned into positions.
        // The filter values are kept as trimmed text, the form edit compares with.
        readFields();
        for (const auto& [name, value] : filter) {
            requireFields({name});
            m_filter << qMakePair(index(name), value.toString().trimmed());
        }
        const int count = PX_get_num_records(m_doc);
        for (int r = 0; r < count; ++r) {
            pxval_t** vals = PX_retrieve_record(m_doc, r);
            if (!vals)
                throw qcdb::DbError(
                    QStringLiteral("%1 파일의 %2번째 자료를 읽을 수 없습니다. %3").arg(m_path).arg(r + 1).arg(m_error));
            QVariantList rec;
            for (int f = 0; f < m_fields.size(); ++f) {
                rec << fromPx(vals[f]);
                // fromPx has already copied the text into a QString. The memory came from the
                // document's allocator, so it goes back through m_doc->free, from the inside out:
                // text, value, then the array of pointers.
                if (vals[f]->type == pxfAlpha && vals[f]->value.str.val)
                    m_doc->free(m_doc, vals[f]->value.str.val);
                m_doc->free(m_doc, vals[f]);
            }
            m_doc->free(m_doc, vals);
            m_rows << rec;
            // Entry i of m_recno belongs to row i of m_rows; post uses it to find the record to
            // overwrite, so the two lists must grow together.
            m_recno << r;
        }
    }

    // A new table of those fields in place of the file's (the old one stays until commit).
    void create(const QList<ParadoxFieldDef>& defs)
    {
        if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
            throw qcdb::DbError(QStringLiteral("%1 폴더가 없습니다.").arg(QFileInfo(m_path).absolutePath()));
        newDoc();
        std::vector<QByteArray> names;
        names.reserve(size_t(defs.size()));
        // Allocated with the document's own malloc, and the names copied with PX_strdup, so that
        // pxlib can release both with its matching free.
        auto* px = static_cast<pxfield_t*>(m_doc->malloc(m_doc, sizeof(pxfield_t) * size_t(defs.size()), "fields"));
        for (int i = 0; i < defs.size(); ++i) {
            names.push_back(qcdb::toCp949(defs[i].name));
            px[i].px_fname = PX_strdup(m_doc, names.back().constData());
            switch (defs[i].type) {
            case ParadoxFieldType::Alpha:
                px[i].px_ftype = pxfAlpha;
                // The size counts CP949 bytes, not characters: 10 holds five Hangul syllables.
                px[i].px_flen = defs[i].size;
                break;
            case ParadoxFieldType::Long:
                px[i].px_ftype = pxfLong;
                px[i].px_flen = 4;
                break;
            case ParadoxFieldType::Number:
                px[i].px_ftype = pxfNumber;
                px[i].px_flen = 8;
                break;
            }
            px[i].px_fdc = 0;
        }
        // pxlib takes over the field list and frees it with the document.
        if (PX_create_fp(m_doc, px, int(defs.size()), m_fp, pxfFileTypNonIndexDB) < 0)
            throw qcdb::DbError(QStringLiteral("%1 파일을 만들 수 없습니다. %2").arg(m_path, m_error));
        // Declares the code page that toCp949 writes the names and texts in.
        PX_set_value(m_doc, "codepage", 949);
        // Reads the definitions back from the document, so a new table fills m_fields, m_types and
        // m_sizes just as an opened one does.
        readFields();
    }

    // Starts from a record of null values and fills it from the first row, in file order, that
    // fits the key and the filter. With an empty keyField, or when nothing fits, m_current stays
    // -1 and the next post appends a record.
    bool edit(const QString& keyField, const QVariant& key) override
    {
        m_record = QVariantList(m_fields.size());
        m_changed = QList<bool>(m_fields.size(), false);
        m_current = -1;
        if (!keyField.isEmpty()) {
            requireFields({keyField});
            const int k = index(keyField);
            const QString wanted = textOf(key);
            for (int r = 0; r < m_rows.size() && m_current < 0; ++r) {
                // Both sides are compared as text, so a stored 12.0 fits the key "12" and a blank
                // field fits a null key. The key ignores letter case; the filter below does not.
                if (textOf(m_rows[r][k]).compare(wanted, Qt::CaseInsensitive) != 0)
                    continue;
                bool inFilter = true;
                for (const auto& [f, v] : m_filter)
                    inFilter = inFilter && textOf(m_rows[r][f]) == v;
                if (inFilter)
                    m_current = r;
            }
        }
        m_found = m_current >= 0;
        if (m_found)
            m_record = m_rows[m_current];
        return m_found;
    }

    // Writes the whole of m_record, not just the changed fields, and relies on edit having sized
    // it to the field count. A value that is no number throws before pxlib is called, which leaves
    // the table as it was.
    void post() override
    {
        const int n = int(m_fields.size());
        std::vector<pxval_t> values(static_cast<size_t>(n));
        std::vector<pxval_t*> pointers(static_cast<size_t>(n));
        // Holds the converted texts until pxlib has taken them, since str.val only points into
        // these arrays. All three vectors get their full size up front because growing would move
        // what the pointers refer to.
        std::vector<QByteArray> texts(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) {
            pxval_t& v = values[size_t(f)];
            pointers[size_t(f)] = &v;
            v.type = m_types[f];
            const QVariant& value = m_record[f];
            // An empty string is stored as a blank field, so clearing a number field does not
            // reach the conversion below and fail there.
            v.isnull = value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()) ? 1 : 0;
            if (v.isnull)
                continue;
            if (v.type == pxfAlpha) {
                texts[size_t(f)] = qcdb::toCp949(value.toString());
                if (texts[size_t(f)].size() > m_sizes[f])
                    texts[size_t(f)].truncate(m_sizes[f]);
                v.value.str.val = texts[size_t(f)].data();
                v.value.str.len = int(texts[size_t(f)].size());
            } else if (isWholeType(v.type) || isFloatType(v.type)) {
                bool ok = false;
                const double d = value.toString().trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(d))
                    throw qcdb::DbError(QStringLiteral("%1 필드에 숫자가 아닌 값 '%2' 을 넣을 수 없습니다.")
                                            .arg(m_fields[f], value.toString()));
                if (isWholeType(v.type))
                    v.value.lval = long(std::llround(d));
                else
                    v.value.dval = d;
            } else {
                v.isnull = 1; // memos and pictures are kept in files of their own; this writer leaves them empty
            }
        }
        if (m_current >= 0) {
            if (PX_update_record(m_doc, pointers.data(), m_recno[m_current]) < 0)
                throw qcdb::DbError(QStringLiteral("%1 파일의 자료를 고칠 수 없습니다. %2").arg(m_path, m_error));
            // The copy follows only after pxlib has succeeded, so later key searches see what the
            // table holds.
            m_rows[m_current] = m_record;
        } else {
            // A new record goes after the last one: pxlib's own insert looks for a free slot from the start of the
            // file on every call, which made a table of a thousand records take seconds.
            const int recno = PX_put_recordn(m_doc, rawRecord(values).data(), PX_get_num_records(m_doc));
            if (recno < 0)
                throw qcdb::DbError(QStringLiteral("%1 파일에 자료를 넣을 수 없습니다. %2").arg(m_path, m_error));
            m_rows << m_record;
            m_recno << recno;
            // The new row becomes the current one; a second post without another edit updates it
            // instead of adding a duplicate.
            m_current = int(m_rows.size()) - 1;
        }
        m_changed.fill(false);
        m_found = true;
    }

    void commit() override
    {
        // Has to come first: m_memory is complete only once the document and the stream are
        // closed. m_doc is null from here on, so no post can follow.
        closeDoc();
        // QSaveFile replaces the old table in one step: a reader sees either the old file or the new one.
        QSaveFile out(m_path);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(m_memory.data.data(), qint64(m_memory.data.size())) != qint64(m_memory.data.size()) ||
            !out.commit())
            throw qcdb::DbError(QStringLiteral("%1 파일을 저장할 수 없습니다. %2").arg(m_path, out.errorString()));
    }

    // Whatever pxlib writes while closing reaches only m_memory, so the file on disk stays
    // untouched.
    void rollback() noexcept override { closeDoc(); }

private:
    void newDoc()
    {
        m_fp = openMemory(&m_memory);
        // pxlib keeps the address of m_error for its handler, so the table object must stay in one
        // place while the document lives.
        m_doc = m_fp ? PX_new3(onPxError, nullptr, nullptr, nullptr, &m_error) : nullptr;
        if (!m_doc)
            throw qcdb::DbError(QStringLiteral("pxlib을 시작할 수 없습니다."));
        PX_set_parameter(m_doc, "warning", "false");
    }

    // Closes the document before the stream, because pxlib may still write while closing. The
    // pointers are cleared so that the destructor's call after a commit does nothing.
    void closeDoc() noexcept
    {
        if (m_doc) {
            // False when opening or creating failed; such a document is only deleted.
            if (m_opened)
                PX_close(m_doc);
            PX_delete(m_doc);
        }
        if (m_fp)
            std::fclose(m_fp); // flushes what pxlib left in the stream's buffer into memory
        m_doc = nullptr;
        m_fp = nullptr;
        m_opened = false;
    }

    void readFields()
    {
        m_opened = true;
        const int count = PX_get_num_fields(m_doc);
        pxfield_t* fields = PX_get_fields(m_doc);
        for (int f = 0; f < count; ++f) {
            m_fields << qcdb::fromCp949(QByteArray(fields[f].px_fname)).trimmed();
            m_types << fields[f].px_ftype;
            m_sizes << fields[f].px_flen;
        }
    }

    // The record in the file's own layout, for PX_put_recordn; a blank field is all zero bytes.
    QByteArray rawRecord(const std::vector<pxval_t>& values)
    {
        QByteArray data(PX_get_recordsize(m_doc), '\0');
        int offset = 0;
        for (int f = 0; f < int(m_fields.size()); ++f) {
            const pxval_t& v = values[size_t(f)];
            char* at = data.data() + offset;
            // Moves on before the blank test, so an empty field still takes its room: sizes 10, 4
            // and 8 start at 0, 10 and 14.
            offset += m_sizes[f];
            if (v.isnull)
                continue;
            switch (v.type) {
            case pxfAlpha: {
                // PX_put_data_alpha is told the field's size but not the text's length, so the
                // text must end in a zero byte, which QByteArray adds.
                const QByteArray text(v.value.str.val, v.value.str.len);
                PX_put_data_alpha(m_doc, at, m_sizes[f], const_cast<char*>(text.constData()));
                break;
            }
            case pxfShort:
                PX_put_data_short(m_doc, at, m_sizes[f], short(v.value.lval));
                break;
            case pxfLogical:
                PX_put_data_byte(m_doc, at, m_sizes[f], char(v.value.lval));
                break;
            case pxfLong:
            case pxfAutoInc:
            case pxfDate:
            case pxfTime:
                PX_put_data_long(m_doc, at, m_sizes[f], int(v.value.lval));
                break;
            case pxfNumber:
            case pxfCurrency:
            case pxfTimestamp:
                PX_put_data_double(m_doc, at, m_sizes[f], v.value.dval);
                break;
            default:
                break;
            }
        }
        return data;
    }

    // A blank field and a type outside the three groups both become a null QVariant. Dates and
    // times stay the plain numbers pxlib gives, which post can write back unchanged.
    static QVariant fromPx(const pxval_t* v)
    {
        if (v->isnull)
            return {};
        if (v->type == pxfAlpha)
            return v->value.str.val ? qcdb::fromCp949(QByteArray(v->value.str.val, v->value.str.len)) : QString();
        if (isWholeType(v->type))
            return qlonglong(v->value.lval);
        if (isFloatType(v->type))
            return v->value.dval;
        return {};
    }

    static QString textOf(const QVariant& v)
    {
        if (v.typeId() == QMetaType::Double)
            return numberText(v.toDouble());
        return v.toString().trimmed();
    }

    QString m_path;
    QString m_error;
    MemoryFile m_memory;
    FILE* m_fp = nullptr;
    pxdoc_t* m_doc = nullptr;
    bool m_opened = false;
    QList<char> m_types;
    QList<int> m_sizes;
    QList<QPair<int, QString>> m_filter;
    QList<QVariantList> m_rows;
    // pxlib's record number for the row at the same position in m_rows.
    QList<int> m_recno;
    // Position in m_rows of the row being edited, or -1 for a record not yet stored.
    int m_current = -1;
};

} // namespace

std::unique_ptr<ControllerTable> openParadoxControllerTable(const QString& path,
                                                            const QList<QPair<QString, QVariant>>& filter)
{
    auto t = std::make_unique<ParadoxControllerTable>(path);
    t->openExisting(filter);
    return t;
}

std::unique_ptr<ControllerTable> createParadoxControllerTable(const QString& path, const QList<ParadoxFieldDef>& fields)
{
    auto t = std::make_unique<ParadoxControllerTable>(path);
    t->create(fields);
    return t;
}

} // namespace erpdb
