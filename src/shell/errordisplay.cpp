/*
 * Turns a failure into one message box: run() catches what a command body throws and passes its
 * text to show(), which adds the title and the punctuation and leaves the box itself to Platform.
 */
#include "shell/errordisplay.h"

#include "buildinfo.h"
#include "shell/platform.h"
#include "split/usererror.h"

#include <exception>

namespace errordisplay {

QString applicationTitle()
{
    return buildinfo::name();
}

QString withFullStop(const QString &text)
{
    // Compares code points: "Disk full" gains a full stop, while "50%" stays as it is, since '%'
    // sorts before '.'.
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + QLatin1Char('.');
    return text;
}

void show(Platform &platform, QWidget *parent, const QString &text)
{
    platform.showError(parent, applicationTitle(), withFullStop(text));
}

bool run(Platform &platform, QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const UserError &error) {
        show(platform, parent, error.text());
    } catch (const std::exception &error) {
        // Not meant to happen (out of memory, a broken invariant); still the user's box.
        show(platform, parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace errordisplay
