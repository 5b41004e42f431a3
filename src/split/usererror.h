#pragma once

#include <QString>
#include <stdexcept>

// A failure the user is meant to read: a value that does not convert, a file that cannot be
// opened. The command that meets it stops and the window shows text() in the standard error box.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text)
    { }

    QString text() const { return m_text; }

private:
    QString m_text;
};
