#include "erpdb/core/ControllerTable.h"

#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <vector>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace erpdb {

namespace {

void onPxError(pxdoc_t*, int level, const char* msg, void* data)
{
    if (level != PX_Warning && data)
        *static_cast<QString*>(data) = QString::fromLocal8Bit(msg);
}

// The file the writer works on, beside the table, so that a rename puts it in place in one step.
QString workPath(const QString& path)
{
    const QFileInfo fi(path);
    return fi.dir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".writing"));
}

QString numberText(double d)
{
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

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
    ParadoxControllerTable(const QString& path) : ControllerTable(QFileInfo(path).fileName()), m_path(path) {}
    ~ParadoxControllerTable() override { rollback(); }

    // An existing table: copied beside and opened for writing; its records read into memory for the key search.
    void openExisting(const QList<QPair<QString, QVariant>>& filter)
    {
        if (!QFileInfo(m_path).isFile())
            throw qcdb::DbError(QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(m_path));
        m_work = workPath(m_path);
        QFile::remove(m_work);
        if (!QFile::copy(m_path, m_work))
            throw qcdb::DbError(QStringLiteral("%1 폴더에 쓸 수 없습니다.").arg(QFileInfo(m_path).absolutePath()));
        QFile(m_work).setPermissions(QFile(m_work).permissions() | QFileDevice::WriteOwner);
        newDoc();
        if (PX_open_file(m_doc, QFile::encodeName(m_work).constData()) < 0)
            throw qcdb::DbError(QStringLiteral("%1 파일을 읽을 수 없습니다. 파라독스 테이블이 아닙니다. %2").arg(m_path, m_error));
        readFields();
        for (const auto& [name, value] : filter) {
            requireFields({name});
            m_filter << qMakePair(index(name), value.toString().trimmed());
        }
        const int count = PX_get_num_records(m_doc);
        for (int r = 0; r < count; ++r) {
            pxval_t** vals = PX_retrieve_record(m_doc, r);
            if (!vals)
                throw qcdb::DbError(QStringLiteral("%1 파일의 %2번째 자료를 읽을 수 없습니다. %3").arg(m_path).arg(r + 1).arg(m_error));
            QVariantList rec;
            for (int f = 0; f < m_fields.size(); ++f) {
                rec << fromPx(vals[f]);
                if (vals[f]->type == pxfAlpha && vals[f]->value.str.val)
                    m_doc->free(m_doc, vals[f]->value.str.val);
                m_doc->free(m_doc, vals[f]);
            }
            m_doc->free(m_doc, vals);
            m_rows << rec;
            m_recno << r;
        }
    }

    // A new table of those fields in place of the file's (the old one stays until commit).
    void create(const QList<ParadoxFieldDef>& defs)
    {
        if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
            throw qcdb::DbError(QStringLiteral("%1 폴더가 없습니다.").arg(QFileInfo(m_path).absolutePath()));
        m_work = workPath(m_path);
        QFile::remove(m_work);
        newDoc();
        std::vector<QByteArray> names;
        names.reserve(size_t(defs.size()));
        auto* px = static_cast<pxfield_t*>(m_doc->malloc(m_doc, sizeof(pxfield_t) * size_t(defs.size()), "fields"));
        for (int i = 0; i < defs.size(); ++i) {
            names.push_back(qcdb::toCp949(defs[i].name));
            px[i].px_fname = PX_strdup(m_doc, names.back().constData());
            switch (defs[i].type) {
            case ParadoxFieldType::Alpha:
                px[i].px_ftype = pxfAlpha;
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
        if (PX_create_file(m_doc, px, int(defs.size()), QFile::encodeName(m_work).constData(), pxfFileTypNonIndexDB) < 0)
            throw qcdb::DbError(QStringLiteral("%1 파일을 만들 수 없습니다. %2").arg(m_path, m_error));
        PX_set_value(m_doc, "codepage", 949);
        readFields();
    }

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

    void post() override
    {
        const int n = int(m_fields.size());
        std::vector<pxval_t> values(static_cast<size_t>(n));
        std::vector<pxval_t*> pointers(static_cast<size_t>(n));
        std::vector<QByteArray> texts(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) {
            pxval_t& v = values[size_t(f)];
            pointers[size_t(f)] = &v;
            v.type = m_types[f];
            const QVariant& value = m_record[f];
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
                    throw qcdb::DbError(QStringLiteral("%1 필드에 숫자가 아닌 값 '%2' 을 넣을 수 없습니다.").arg(m_fields[f], value.toString()));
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
            m_rows[m_current] = m_record;
        } else {
            const int recno = PX_insert_record(m_doc, pointers.data());
            if (recno < 0)
                throw qcdb::DbError(QStringLiteral("%1 파일에 자료를 넣을 수 없습니다. %2").arg(m_path, m_error));
            m_rows << m_record;
            m_recno << recno;
            m_current = int(m_rows.size()) - 1;
        }
        m_changed.fill(false);
        m_found = true;
    }

    void commit() override
    {
        closeDoc();
        // rename() replaces the old table in one step: a reader sees either the old file or the new one.
        if (std::rename(QFile::encodeName(m_work).constData(), QFile::encodeName(m_path).constData()) != 0) {
            QFile::remove(m_work);
            m_work.clear();
            throw qcdb::DbError(QStringLiteral("%1 파일을 바꿀 수 없습니다.").arg(m_path));
        }
        m_work.clear();
    }

    void rollback() noexcept override
    {
        closeDoc();
        if (!m_work.isEmpty())
            QFile::remove(m_work);
        m_work.clear();
    }

private:
    void newDoc()
    {
        m_doc = PX_new3(onPxError, nullptr, nullptr, nullptr, &m_error);
        if (!m_doc)
            throw qcdb::DbError(QStringLiteral("pxlib을 시작할 수 없습니다."));
        PX_set_parameter(m_doc, "warning", "false");
    }

    void closeDoc() noexcept
    {
        if (m_doc) {
            if (m_opened)
                PX_close(m_doc);
            PX_delete(m_doc);
        }
        m_doc = nullptr;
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
    QString m_work;
    QString m_error;
    pxdoc_t* m_doc = nullptr;
    bool m_opened = false;
    QList<char> m_types;
    QList<int> m_sizes;
    QList<QPair<int, QString>> m_filter;
    QList<QVariantList> m_rows;
    QList<int> m_recno;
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
