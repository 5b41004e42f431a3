#pragma once

#include <QString>
#include <stdexcept>

// A database step that failed: a statement SQLite refused, a lock not had within the busy
// timeout. The change it was part of is rolled back; the text says what failed, for the log
// and the window's status line (the runs are still in their files).
class LibraryError : public std::runtime_error
{
public:
    explicit LibraryError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    { }

    QString text() const { return m_text; }

private:
    QString m_text;
};
