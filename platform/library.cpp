/*
 * Wraps dlopen and dlsym; RTLD_NOW makes unresolved functions fail at opening, not mid-call.
 */
#include "platform/library.h"

#include <dlfcn.h>

namespace platform {

void* OpenLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

void* LibraryFunction(void* library, const char* name) { return dlsym(library, name); }

}  // namespace platform
