// Program entry: nothing but the host's start-up routine on the Linux platform layer.
#include "platform/linux/linux_platform.hpp"
#include "startup.hpp"

int main(int argc, char** argv) {
  zarn::platform_linux::LinuxPlatform platform(argc, argv);
  return zarn::запустить_программу(platform);
}
