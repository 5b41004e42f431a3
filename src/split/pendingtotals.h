#pragma once

#include "split/entryfields.h"

class SplitRecorder;

// The rules for a total the user is still typing. While a total field is typed into, a text
// that does not convert (an incomplete mask, a lone decimal separator) is no error yet: the
// split beside it waits, and the text is reported only if it still does not convert when the
// user leaves the field or inserts. A total the user did not type (Escape back to the text
// before the typing, a text of the language tables) is derived and reported at once, and a
// total the recorder writes over a waiting one ends the wait.
// A total below the total so far (the run cannot go back) waits the same way, typed or not, and
// is reported the same way; it then stays an error for as long as it stands in its field and
// is below: Insert reports it again each time and records nothing, until the user types another
// total or the recorder writes one.
class PendingTotals
{
public:
    explicit PendingTotals(SplitRecorder &recorder);

    // The user changed the text of the total field `total`; `complete` is false while its mask
    // still has a required position blank. A total that converts sets the split beside it; one
    // that does not (or is incomplete, or is below the total so far) waits, without a word.
    void typed(EntryFields::Field total, bool complete = true);
    // The total field took a text the user did not type: the split follows at once. Throws
    // UserError when the total does not convert; the split field then keeps its text. A total
    // below the total so far keeps the split as it is and waits, as if it had been typed.
    void replaced(EntryFields::Field total);
    // The user left a total field: each total still waiting is reported now, once, as its change
    // would have been. Throws UserError for the first that does not convert or is below the
    // total so far (a waiting total after it stays waiting).
    void report();
    // The user pressed Insert: report(), then a total below the total so far that still stands
    // in its field, reported before or not, is reported (again). Insert goes on only when this
    // returns.
    void reportBeforeInsert();
    // Whether the text typed into `total` waits to be reported.
    bool waiting(EntryFields::Field total) const;
    // Whether `total` holds a total below the total so far that the user put there.
    bool below(EntryFields::Field total) const;

private:
    struct Wait
    {
        bool waiting = false;
        bool below = false;
        // The recorder's count of writes to the field when the text was typed.
        int writes = 0;
    };
    Wait &of(EntryFields::Field total);
    const Wait &of(EntryFields::Field total) const;
    // The split from the field's text: true when the total was taken.
    bool tryDerive(EntryFields::Field total);
    // The split from the field's text; throws UserError when the total is not taken, and
    // remembers a total below the total so far.
    void derive(EntryFields::Field total);

    SplitRecorder &m_recorder;
    Wait m_time;
    Wait m_distance;
};
