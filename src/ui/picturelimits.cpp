/*
 * Limits on pictures that are checked before decoding: a shared memory limit in MB that every
 * reader is given, the size a reader will decode to, and the test of that size against the side
 * and memory limits.
 */
#include "ui/picturelimits.h"

#include <QIODevice>
#include <QImageReader>

#include <atomic>

namespace quintora {

namespace {
std::atomic<int> g_limitMb{1024};

// The caller has checked that both bytes exist.
quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}
} // namespace

int pictureMemoryLimitMb()
{
    return g_limitMb.load();
}

void setPictureMemoryLimitMb(int megabytes)
{
    // At least 1 MB, so the limit is never zero or negative.
    g_limitMb.store(std::max(1, megabytes));
}

QSize preparePictureReader(QImageReader &reader)
{
    QImageReader::setAllocationLimit(pictureMemoryLimitMb());
    QSize screen;
    if (QIODevice *device = reader.device(); device && (device->isOpen() || device->open(QIODevice::ReadOnly))) {
        const QByteArray head = device->peek(10);
        // peek leaves the bytes unread, so the reader still decodes from the start; the two 16-bit
        // sizes follow the 6-byte signature.
        if (head.size() == 10 && (head.startsWith("GIF87a") || head.startsWith("GIF89a")))
            screen = QSize(littleEndian16(head, 6), littleEndian16(head, 8));
    }
    const QSize reported = reader.size();
    if (!screen.isValid())
        return reported;
    // Each side is the larger of the two: reported 100x50 and screen 120x40 give 120x50.
    return reported.isValid() ? reported.expandedTo(screen) : screen;
}

bool pictureSizeFits(QSize size)
{
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return false;
    // In 64 bits: 32000x32000 takes 4,096,000,000 bytes, more than 1024 MB (1,073,741,824), so it
    // is refused at the default limit.
    return qint64(size.width()) * size.height() * 4 <= qint64(pictureMemoryLimitMb()) * 1024 * 1024;
}

} // namespace quintora
