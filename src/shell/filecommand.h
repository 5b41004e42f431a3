#pragma once

#include "session/outcome.h"

#include <QString>
#include <functional>

class FileDialog;
class Platform;
class QWidget;

// The commands that act on a file the user picks: the dialog runs, nothing happens when it is
// cancelled, and what the act reports is shown in the error box.
namespace filecommand {

// The act's outcome, already shown; Unchanged when the dialog was cancelled.
Outcome withFileName(Platform &platform, QWidget *parent, FileDialog &dialog,
                     const std::function<Outcome(const QString &)> &act);

} // namespace filecommand
