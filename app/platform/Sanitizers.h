#pragma once
// Builds with the address sanitizer check the client's own memory at exit.
// The window system, sound server and OpenGL driver keep a few allocations
// to the end of the process; those are named here by their libraries so a
// leak report lists only ours. The driver is loaded and unloaded by the GL
// library itself, and an unloaded library's frames have no name: it is kept
// loaded to the end so its allocations can be told apart.
namespace app {

// Pins the OpenGL driver libraries loaded now (after the context is made).
void KeepDriverLibrariesLoaded();

// The leak suppressions for the libraries above (the sanitizer's format).
const char* LibraryLeakSuppressions();

}  // namespace app
