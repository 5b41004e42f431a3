#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace benchmain {

// The folders a run of the program keeps its settings and its library of runs in, for the
// length of a benchmark: temporary ones, so measuring never changes the user's own. Made before
// the application object, and handed down to the processes the benchmark starts.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (!m_dir.isValid())
            return;
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const QString folder = m_dir.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            ::setenv(name, QDir::toNativeSeparators(folder).toLocal8Bit().constData(), 1);
        }
    }
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

private:
    QTemporaryDir m_dir;
};

} // namespace benchmain
