#pragma once

#include "platform/db/Error.h"

namespace reports {

// A report that cannot be opened, filled or printed. It derives from db::Error so that it reaches
// the user through the same general error handling as a failed database step, with a description
// that names the report file (and the line, for a malformed one).
class Error : public db::Error {
public:
    using db::Error::Error;
};

} // namespace reports
