#pragma once
// The limits every reader of a picture file applies, so that a few bytes that claim a huge
// picture cannot take gigabytes or minutes: a side of at most 32000 pixels, and at most a set
// amount of memory for the decoded picture (Qt's allocation limit, which its decoders check
// before they allocate). The size a picture decodes to is known before it is decoded.

#include <QSize>

class QImageReader;

namespace quintora {

inline constexpr int kMaxPictureSide = 32000;

// The memory one decoded picture may take, in MB (a Letter or A4 page at 1200 pixels per inch
// takes about 560 MB at 32 bits). Settable for the fuzz target, which wants quick inputs.
int pictureMemoryLimitMb();
void setPictureMemoryLimitMb(int megabytes);

// Sets the limit on Qt's decoders (a setting of the whole process) and returns the size the
// reader's picture will decode to, invalid when the file does not say. Call it before anything
// else reads from the reader. A GIF decodes to its logical screen, which its header gives and
// the reader does not report (it reports the first frame's size).
QSize preparePictureReader(QImageReader &reader);

// Whether a picture of that size is taken: both sides 1 to 32000 and its 32-bit pixels within
// the memory limit.
bool pictureSizeFits(QSize size);

} // namespace quintora
