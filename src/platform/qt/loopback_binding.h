#pragma once
// Servers of this process that listen on every network address (Qt's VNC
// platform does, and cannot be told otherwise) listen on the loopback
// address only, once this is switched on: a bind of a TCP socket to the
// wildcard address (0.0.0.0, or :: for IPv6) is made to 127.0.0.1 instead
// (::ffff:127.0.0.1 for an IPv6 socket, which takes IPv4 connections to
// 127.0.0.1 only). Other binds are left as they are. The program's binary
// exports its bind for this (see src/CMakeLists.txt).

namespace platform::qt {

void KeepServersOnLoopback(bool on);
bool ServersKeptOnLoopback();

}  // namespace platform::qt
