// Preloaded into the sanitized programs that start SDL video or GL: closing a
// library leaves it loaded until the process exits.
//
// The leak check runs at exit. SDL, the GL dispatch library and Mesa's loader
// open and close libraries as they go; a block allocated by a library that
// was closed before then is reported with "<unknown module>" in place of its
// stack, and no suppression can name it. Left loaded, a library keeps its
// static data, so what it still points to is not reported, and what nothing
// points to is reported with the library's name.
//
// Closing is made a no-op rather than pinning the libraries loaded at some
// moment: it holds for every library, whenever it is loaded during the run,
// and opening, whose search depends on the caller, stays untouched.

#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
