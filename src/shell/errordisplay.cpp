/*
 * Shows a command's errors to the user: run() lets attempt() turn the body into an Outcome, whose
 * texts then go one by one through the platform's error box.
 */
#include "shell/errordisplay.h"

#include "buildinfo.h"
#include "session/outcome.h"
#include "shell/platform.h"

namespace errordisplay {

QString applicationTitle()
{
    return buildinfo::name();
}

QString withFullStop(const QString &text)
{
    // "Not found" gains a full stop; "Not found." and "Stop!" stay as they are, as '!' sorts
    // before '.'.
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
    return show(platform, parent, attempt(body));
}

bool show(Platform &platform, QWidget *parent, const Outcome &outcome)
{
    for (const QString &text : outcome.errors())
        show(platform, parent, text);
    return outcome.isDone();
}

} // namespace errordisplay
