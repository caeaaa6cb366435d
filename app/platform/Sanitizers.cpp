/*
 * Pins loaded graphics driver libraries in address sanitizer builds, and supplies the leak
 * suppression text.
 */
#include "platform/Sanitizers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace app {

void KeepDriverLibrariesLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* path = info->dlpi_name;
        // RTLD_NOLOAD only finds a library that is already in the process, and RTLD_NODELETE keeps
        // it mapped even after its last dlclose.
        if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libgallium") || std::strstr(path, "libLLVM")))
          dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // one more reference, never dropped
        // Zero lets the walk go on; any other value would end it.
        return 0;
      },
      nullptr);
#endif
}

const char* LibraryLeakSuppressions() {
  // The pieces join into one string literal, one pattern per line.
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLX.so\n"
         "leak:libGL.so\n"
         "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libasound.so\n"
         "leak:libpulse\n"
         "leak:libSDL2\n";
}

}  // namespace app
