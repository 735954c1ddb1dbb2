// A library whose loading registers an exit handler (the destructor of its static object) and
// whose unloading runs it: each dlopen and dlclose of it takes the C library's exit-handler lock
// for a moment, as a plugin that is loaded and unloaded does.

#include <cstddef>
#include <string>

namespace {

std::string held("held by the library's static object, long enough not to fit in place");

}  // namespace

extern "C" std::size_t ExitHandlerHolderSize() { return held.size(); }
