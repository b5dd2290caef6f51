#pragma once

namespace forms {

// Shows the hourglass while a long read runs; the previous cursor comes back when the guard
// goes out of scope, also when the read throws.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace forms
