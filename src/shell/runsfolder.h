#pragma once

#include <QString>

class SettingsBackend;

// The runs folder the library scans and watches: a text "Folder" in a settings key of its own
// ("\software\norvexa\split\Library", the group [Library] of the settings file). None by
// default. Read from the store each time it is asked for, so two copies of the program agree.
class RunsFolder final
{
public:
    explicit RunsFolder(SettingsBackend &backend);

    static QString keyPath();

    // The folder as stored; empty when none is chosen or the key cannot be opened.
    QString folder() const;
    // Stores `folder` (made absolute); an empty one takes the choice away. False when the store
    // refused.
    bool setFolder(const QString &folder);

private:
    SettingsBackend &m_backend;
};
