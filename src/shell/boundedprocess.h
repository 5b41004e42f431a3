#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// A helper program asked one question (xdg-mime): run without a shell, in a process group of
// its own, until it ends or its time is up, and then the whole group is ended, so that nothing
// it started (a subshell, a grep waiting on a FIFO) outlives the call.
namespace boundedprocess {

// What `program` (found on PATH) writes to its standard output, at most `maxBytes` of it, when
// it ends by itself with status 0 within `limit`; nullopt when it cannot be started, fails, or
// runs out of time. Its input is /dev/null and its error output goes nowhere.
std::optional<QByteArray> output(const QString &program, const QStringList &arguments,
                                 std::chrono::milliseconds limit, qint64 maxBytes);

} // namespace boundedprocess
