/*
 * Runs a file dialog, hands the chosen name to a command and shows the errors it reports.
 */
#include "shell/filecommand.h"

#include "shell/errordisplay.h"
#include "shell/filedialog.h"

namespace filecommand {

Outcome withFileName(Platform &platform, QWidget *parent, FileDialog &dialog,
                     const std::function<Outcome(const QString &)> &act)
{
    const std::optional<QString> name = dialog.execute(platform, parent);
    if (!name)
        return Outcome::unchanged();
    const Outcome outcome = act(*name);
    // Shown here once; a caller that showed the returned outcome again would repeat its boxes.
    errordisplay::show(platform, parent, outcome);
    return outcome;
}

} // namespace filecommand
