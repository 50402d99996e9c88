#pragma once

#include <QString>
#include <stdexcept>

namespace qcdb {

// A database failure carrying the provider's text, as the user will see it.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace qcdb
