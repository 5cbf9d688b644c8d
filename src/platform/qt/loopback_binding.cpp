#include "platform/qt/loopback_binding.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform::qt {
namespace {

std::atomic<bool> g_loopbackOnly{false};

using BindFunction = int (*)(int, const sockaddr*, socklen_t);

BindFunction SystemBind() {
  static const auto system = reinterpret_cast<BindFunction>(dlsym(RTLD_NEXT, "bind"));
  return system;
}

bool IsStreamSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
}

}  // namespace

void KeepServersOnLoopback(bool on) {
  g_loopbackOnly = on;
}

bool ServersKeptOnLoopback() {
  return g_loopbackOnly;
}

}  // namespace platform::qt

extern "C" int bind(int fd, const sockaddr* address, socklen_t length) noexcept {
  using namespace platform::qt;
  const BindFunction system = SystemBind();
  if (system == nullptr) {
    errno = ENOSYS;
    return -1;
  }
  if (!g_loopbackOnly || address == nullptr || !IsStreamSocket(fd)) {
    return system(fd, address, length);
  }
  if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
    sockaddr_in local;
    std::memcpy(&local, address, sizeof local);
    if (local.sin_addr.s_addr == htonl(INADDR_ANY)) {
      local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      return system(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    }
  } else if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
    sockaddr_in6 local;
    std::memcpy(&local, address, sizeof local);
    if (IN6_IS_ADDR_UNSPECIFIED(&local.sin6_addr)) {
      // A dual-stack socket keeps IPv4 connections to 127.0.0.1; one that
      // takes IPv6 only keeps ::1.
      inet_pton(AF_INET6, "::ffff:127.0.0.1", &local.sin6_addr);
      if (system(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0) return 0;
      local.sin6_addr = in6addr_loopback;
      return system(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    }
  }
  return system(fd, address, length);
}
