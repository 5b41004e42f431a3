#pragma once

#include "split/entryfields.h"

class SplitRecorder;

// The rules for a total the user is still typing. While a total field is typed into, a text
// that does not convert (an incomplete mask, a lone decimal separator) is no error yet: the
// split beside it waits, and the text is reported only if it still does not convert when the
// user leaves the field or inserts. A total the user did not type (Escape back to the text
// before the typing, a text of the language tables) is derived and reported at once, and a
// total the recorder writes over a waiting one ends the wait.
class PendingTotals
{
public:
    explicit PendingTotals(SplitRecorder &recorder);

    // The user changed the text of the total field `total`; `complete` is false while its mask
    // still has a required position blank. A total that converts sets the split beside it; one
    // that does not (or is incomplete) waits, without a word.
    void typed(EntryFields::Field total, bool complete = true);
    // The total field took a text the user did not type: the split follows at once. Throws
    // UserError when the total does not convert; the split field then keeps its text.
    void replaced(EntryFields::Field total);
    // The user left a total field or pressed Insert: each total still waiting is reported now,
    // once, as its change would have been. Throws UserError for the first that does not convert
    // (a waiting total after it stays waiting).
    void report();
    // Whether the text typed into `total` waits to be reported.
    bool waiting(EntryFields::Field total) const;

private:
    struct Wait
    {
        bool waiting = false;
        // The recorder's count of writes to the field when the text was typed.
        int writes = 0;
    };
    Wait &of(EntryFields::Field total);
    const Wait &of(EntryFields::Field total) const;
    // The split from the field's text: true when the total converted.
    bool tryDerive(EntryFields::Field total);
    void derive(EntryFields::Field total);

    SplitRecorder &m_recorder;
    Wait m_time;
    Wait m_distance;
};
