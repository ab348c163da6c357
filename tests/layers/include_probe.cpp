// Compiled with one library's include path only: PROBE_HEADER is found when it belongs to that
// library or to a layer below it, and not found when it belongs to a layer above.
#include PROBE_HEADER
