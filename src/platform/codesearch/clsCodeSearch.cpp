#include "clsCodeSearch.h"

namespace codesearch {

void clsCodeSearch::Initialize_Classes() {
    // The component's search classes need nothing beyond the connection, which is set next; this
    // only records that the start-up sequence has reached this point.
    m_initialized = true;
}

} // namespace codesearch
