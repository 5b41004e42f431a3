#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What a command of the session did, for the caller to show: whether it did its work, the texts
// the user must read in the error box (the error that ended it, or a total it wrote that does
// not read back, after which it went on), and a passing note for the status bar.
class Outcome
{
public:
    enum class Kind {
        Done, // the command did its work
        Unchanged, // there was nothing to do, or it waits for the user; nothing to say
        Refused, // an error ended it; what it had not done stays undone
    };

    Outcome() = default;
    static Outcome done(const QString &notice = QString())
    {
        Outcome o;
        o.m_notice = notice;
        return o;
    }
    static Outcome unchanged()
    {
        Outcome o;
        o.m_kind = Kind::Unchanged;
        return o;
    }
    static Outcome refused(const QString &error)
    {
        Outcome o;
        o.m_kind = Kind::Refused;
        o.m_errors << error;
        return o;
    }

    Kind kind() const { return m_kind; }
    bool isDone() const { return m_kind == Kind::Done; }
    bool isRefused() const { return m_kind == Kind::Refused; }
    // In the order they arose; the last is the one that ended a refused command.
    const QStringList &errors() const { return m_errors; }
    QString error() const { return m_errors.isEmpty() ? QString() : m_errors.constLast(); }
    const QString &notice() const { return m_notice; }

    // Texts reported while the command went on, shown before its own.
    void prependErrors(const QStringList &errors) { m_errors = errors + m_errors; }
    // A step's outcome folded into the command's: its errors follow, a refusal refuses.
    void add(const Outcome &step)
    {
        m_errors += step.m_errors;
        if (step.isRefused())
            m_kind = Kind::Refused;
        if (!step.m_notice.isEmpty())
            m_notice = step.m_notice;
    }

private:
    Kind m_kind = Kind::Done;
    QStringList m_errors;
    QString m_notice;
};

// Runs a step that reports failure by throwing UserError (or, not meant to happen, another
// std::exception): Done when it returns, else Refused with the error's text.
Outcome attempt(const std::function<void()> &step);
