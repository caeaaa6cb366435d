// savanna: the game on the desktop.
#include <cstdio>
#include <string>

#include "client/Client.h"
#include "client/ClientOptions.h"
#include "gallery/Gallery.h"

int main(int argc, char** argv) {
  app::ClientOptions options;
  std::string error;
  if (!app::ParseClientOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "savanna: %s\n%s", error.c_str(), app::ClientUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::ClientUsage(), stdout);
    return 0;
  }
  if (!options.gallery.empty()) return app::RunGallery(options.gallery, options.width, options.height);
  app::Client client;
  return client.Run(options);
}
