// Libraries that only some runs need (SDL for the window, cairo for PDF
// print-outs) are opened when first used, so that the other runs load none of
// them nor what they pull in.
#pragma once

namespace platform {

// The library by its versioned file name, or null; it stays open to the end
// of the run, since its exit handlers may still run.
void* OpenLibrary(const char* name);

// A function of an opened library, or of one it pulls in; null when missing.
void* LibraryFunction(void* library, const char* name);

}  // namespace platform

// Declares `struct Type`, a pointer to each function of LIST (an X-macro of
// the functions' names, whose declarations give the pointers' types), and
// `const Type* Load##Type()`, which opens the library on its first call and
// is null when the library or any of the functions is missing.
#define TAVIRONA_LIBRARY(Type, fileName, LIST)                                       \
  struct Type {                                                                      \
    LIST(TAVIRONA_LIBRARY_POINTER)                                                   \
  };                                                                                 \
  const Type* Load##Type() {                                                         \
    static const Type* loaded = []() -> const Type* {                                \
      void* library = ::platform::OpenLibrary(fileName);                             \
      if (library == nullptr) return nullptr;                                        \
      static Type calls;                                                             \
      LIST(TAVIRONA_LIBRARY_RESOLVE)                                                 \
      return &calls;                                                                 \
    }();                                                                             \
    return loaded;                                                                   \
  }

#define TAVIRONA_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define TAVIRONA_LIBRARY_RESOLVE(name)                                                        \
  calls.name = reinterpret_cast<decltype(&::name)>(::platform::LibraryFunction(library, #name)); \
  if (calls.name == nullptr) return nullptr;
