#pragma once
// tlvx --vnc: Qt's VNC platform serves the screen on an inner port of the
// loopback address; the relay takes the viewers' connections on
// 127.0.0.1:PORT and passes the protocol through both ways, with one
// mend: each viewer gets the pixels in the format it asked for. The
// platform sends its own 32-bit layout (blue in the low byte) whatever a
// 32-bit viewer asks for, so a viewer that asks for red in the low byte
// shows red and blue swapped; the relay keeps the platform at its own
// layout and converts the pixels for the viewer instead.

#include <QObject>
#include <QString>
#include <QTcpServer>

namespace platform::qt {

class VncRelay : public QObject {
  Q_OBJECT
 public:
  explicit VncRelay(quint16 innerPort, QObject* parent = nullptr);
  // Listens on 127.0.0.1:port; false with the reason when it cannot.
  bool Listen(quint16 port, QString& problem);

 private:
  void Accept();

  QTcpServer server_;
  quint16 innerPort_;
};

}  // namespace platform::qt
