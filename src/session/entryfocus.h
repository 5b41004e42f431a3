#pragma once

// What Insert needs of the window's entry panel besides the field texts: before a split is
// recorded the focus goes to the split time field, and a field that may not be left (a time
// typed only in part) keeps it. Without a window there is no focus to move.
class EntryFocus
{
public:
    virtual ~EntryFocus() = default;

    // True while a field that refused to be left waits for the user: its error is shown, and a
    // command that would record a split waits as well.
    virtual bool leaveRefusalPending() const = 0;
    // Moves to the split time field; throws UserError, and stays, when the field that has the
    // focus may not be left.
    virtual void enterSplitTime() = 0;
};
