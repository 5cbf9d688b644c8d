#include "platform/qt/vnc_relay.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <string>

#include "platform/qt/rfb_pixels.h"

namespace platform::qt {
namespace {

constexpr int kVersionLength = 12;
constexpr int kServerInitLength = 24;  // width, height, pixel format, name length

quint32 Word16(const QByteArray& bytes, int at) {
  return static_cast<quint32>(static_cast<unsigned char>(bytes[at])) << 8 |
         static_cast<unsigned char>(bytes[at + 1]);
}

quint32 Word32(const QByteArray& bytes, int at) {
  return Word16(bytes, at) << 16 | Word16(bytes, at + 2);
}

// One viewer's connection and its connection to the platform's server.
class RelayLink : public QObject {
 public:
  RelayLink(QTcpSocket* viewer, quint16 innerPort, QObject* parent)
      : QObject(parent), viewer_(viewer), server_(new QTcpSocket(this)) {
    viewer_->setParent(this);
    connect(viewer_, &QTcpSocket::readyRead, this, [this] { FromViewer(); });
    connect(server_, &QTcpSocket::readyRead, this, [this] { FromServer(); });
    connect(viewer_, &QTcpSocket::disconnected, this, [this] { Close(); });
    connect(server_, &QTcpSocket::disconnected, this, [this] { Close(); });
    connect(server_, &QTcpSocket::errorOccurred, this, [this] { Close(); });
    server_->connectToHost(QHostAddress::LocalHost, innerPort);
  }

 private:
  enum class Stage { Version, Init, Messages };

  void Close() {
    if (closed_) return;
    closed_ = true;
    viewer_->disconnectFromHost();
    server_->disconnectFromHost();
    deleteLater();
  }

  void FromViewer() {
    viewerBytes_ += viewer_->readAll();
    while (!closed_) {
      const int used = TakeViewerUnit();
      if (used <= 0) break;
      viewerBytes_.remove(0, used);
    }
  }

  void FromServer() {
    serverBytes_ += server_->readAll();
    while (!closed_) {
      const int used = TakeServerUnit();
      if (used <= 0) break;
      serverBytes_.remove(0, used);
    }
  }

  // Each takes one whole unit of its stream from the front of its buffer,
  // passes it on (changed where need be) and returns its length; 0 while
  // it is not whole yet.
  int TakeViewerUnit() {
    const QByteArray& in = viewerBytes_;
    if (viewerStage_ == Stage::Version) {
      if (in.size() < kVersionLength) return 0;
      server_->write(in.left(kVersionLength));
      viewerStage_ = Stage::Init;
      return kVersionLength;
    }
    if (viewerStage_ == Stage::Init) {
      if (in.isEmpty()) return 0;
      server_->write(in.left(1));
      viewerStage_ = Stage::Messages;
      return 1;
    }
    if (in.isEmpty()) return 0;
    switch (static_cast<unsigned char>(in[0])) {
      case 0: {  // SetPixelFormat: kept from the platform, done here
        if (in.size() < 20) return 0;
        RfbPixelFormat wanted;
        const QByteArray format = in.mid(4, 16);
        if (ReadRfbPixelFormat(std::string_view(format.constData(), 16), wanted)) {
          viewerFormat_ = wanted;
        } else {
          server_->write(in.left(20));  // the platform refuses it itself
        }
        return 20;
      }
      case 2: {  // SetEncodings: raw only, which the relay can convert
        if (in.size() < 4) return 0;
        const int length = 4 + 4 * static_cast<int>(Word16(in, 2));
        if (in.size() < length) return 0;
        static const char kRawOnly[] = {2, 0, 0, 1, 0, 0, 0, 0};
        server_->write(kRawOnly, sizeof kRawOnly);
        return length;
      }
      case 3:  // FramebufferUpdateRequest
        return Forward(in, 10, server_);
      case 4:  // KeyEvent
        return Forward(in, 8, server_);
      case 5:  // PointerEvent
        return Forward(in, 6, server_);
      case 6: {  // ClientCutText
        if (in.size() < 8) return 0;
        return Forward(in, 8 + static_cast<int>(Word32(in, 4)), server_);
      }
      default:
        Close();
        return 0;
    }
  }

  int TakeServerUnit() {
    const QByteArray& in = serverBytes_;
    switch (serverStage_) {
      case ServerStage::Version:
        if (in.size() < kVersionLength) return 0;
        serverStage_ = ServerStage::Security;
        return Forward(in, kVersionLength, viewer_);
      case ServerStage::Security:
        if (in.size() < 4) return 0;
        if (Word32(in, 0) == 0) {  // refused, with its reason
          if (in.size() < 8) return 0;
          const int length = 8 + static_cast<int>(Word32(in, 4));
          if (in.size() < length) return 0;
          Forward(in, length, viewer_);
          Close();
          return 0;
        }
        serverStage_ = ServerStage::Init;
        return Forward(in, 4, viewer_);
      case ServerStage::Init: {
        if (in.size() < kServerInitLength) return 0;
        const int length = kServerInitLength + static_cast<int>(Word32(in, 20));
        if (in.size() < length) return 0;
        const QByteArray format = in.mid(4, 16);
        if (!ReadRfbPixelFormat(std::string_view(format.constData(), 16), serverFormat_)) {
          Close();
          return 0;
        }
        viewerFormat_ = serverFormat_;
        // The platform sends pixels only in a format a viewer set; it is
        // set to the platform's own, before anything the viewer sends.
        server_->write(QByteArray(4, '\0') + format);
        serverStage_ = ServerStage::Messages;
        return Forward(in, length, viewer_);
      }
      case ServerStage::Messages:
        break;
    }
    if (in.isEmpty()) return 0;
    switch (static_cast<unsigned char>(in[0])) {
      case 0:
        return TakeFramebufferUpdate();
      case 1: {  // SetColourMapEntries
        if (in.size() < 6) return 0;
        return Forward(in, 6 + 6 * static_cast<int>(Word16(in, 4)), viewer_);
      }
      case 2:  // Bell
        return Forward(in, 1, viewer_);
      case 3: {  // ServerCutText
        if (in.size() < 8) return 0;
        return Forward(in, 8 + static_cast<int>(Word32(in, 4)), viewer_);
      }
      default:
        Close();
        return 0;
    }
  }

  // A FramebufferUpdate, passed on once whole, its raw rectangles in the
  // viewer's format.
  int TakeFramebufferUpdate() {
    const QByteArray& in = serverBytes_;
    if (in.size() < 4) return 0;
    const int rectangles = static_cast<int>(Word16(in, 2));
    const int serverBytes = serverFormat_.BytesPerPixel();
    QByteArray out = in.left(4);
    int at = 4;
    for (int i = 0; i < rectangles; ++i) {
      if (in.size() < at + 12) return 0;
      const qint64 width = Word16(in, at + 4), height = Word16(in, at + 6);
      const auto encoding = static_cast<qint32>(Word32(in, at + 8));
      qint64 pixelBytes = 0, maskBytes = 0;
      if (encoding == 0) {
        pixelBytes = width * height * serverBytes;
      } else if (encoding == -239) {  // the cursor, its pixels and its mask
        pixelBytes = width * height * serverBytes;
        maskBytes = (width + 7) / 8 * height;
      } else if (encoding != -223) {  // no desktop size data; anything else cannot be read
        Close();
        return 0;
      }
      if (in.size() < at + 12 + pixelBytes + maskBytes) return 0;
      out += in.mid(at, 12);
      const std::string converted = ConvertRfbPixels(
          std::string_view(in.constData() + at + 12, static_cast<std::size_t>(pixelBytes)),
          serverFormat_, viewerFormat_);
      out.append(converted.data(), static_cast<qsizetype>(converted.size()));
      out += in.mid(at + 12 + static_cast<int>(pixelBytes), static_cast<int>(maskBytes));
      at += 12 + static_cast<int>(pixelBytes + maskBytes);
    }
    viewer_->write(out);
    return at;
  }

  int Forward(const QByteArray& in, int length, QTcpSocket* to) {
    if (in.size() < length) return 0;
    to->write(in.constData(), length);
    return length;
  }

  enum class ServerStage { Version, Security, Init, Messages };

  QTcpSocket* viewer_;
  QTcpSocket* server_;
  QByteArray viewerBytes_, serverBytes_;
  Stage viewerStage_ = Stage::Version;
  ServerStage serverStage_ = ServerStage::Version;
  RfbPixelFormat serverFormat_, viewerFormat_;
  bool closed_ = false;
};

}  // namespace

VncRelay::VncRelay(quint16 innerPort, QObject* parent) : QObject(parent), innerPort_(innerPort) {
  connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
}

bool VncRelay::Listen(quint16 port, QString& problem) {
  if (server_.listen(QHostAddress::LocalHost, port)) return true;
  problem = server_.errorString();
  return false;
}

void VncRelay::Accept() {
  while (QTcpSocket* viewer = server_.nextPendingConnection()) {
    new RelayLink(viewer, innerPort_, this);
  }
}

}  // namespace platform::qt
