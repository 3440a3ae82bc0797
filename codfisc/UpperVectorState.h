#pragma once

namespace tessiora {

// Some code inside the database layer returns with the upper halves of the
// processor's wide vector registers still in use. Until they are cleared,
// every plain vector instruction afterwards runs slower: a bulk run that
// asked the database once was measured 40% slower over its whole length.
// Call this after the database has been asked; it does nothing where the
// processor has no such registers.
void ClearUpperVectorState();

} // namespace tessiora
