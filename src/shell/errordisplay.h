#pragma once

#include <QString>
#include <functional>

class Outcome;
class Platform;
class QWidget;

// The standard error display. Every command handler runs its body through run(), so an error
// ends the command, the user reads it in one kind of box, and no exception reaches Qt's loop.
namespace errordisplay {

// The application title: the task bar name and the caption of the error box.
QString applicationTitle();

// A full stop is added when the last character sorts after '.' (a letter, a digit, '?').
QString withFullStop(const QString &text);

// The box itself: caption applicationTitle(), error icon, OK.
void show(Platform &platform, QWidget *parent, const QString &text);

// Runs body; a UserError (or any std::exception) ends it and is shown. True when body finished.
bool run(Platform &platform, QWidget *parent, const std::function<void()> &body);

// What a command reported, each text in a box of its own, in order. True when it did its work.
bool show(Platform &platform, QWidget *parent, const Outcome &outcome);

} // namespace errordisplay
