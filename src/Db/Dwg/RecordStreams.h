// The split stream of a record written over buffers that outlive it: a
// save's writer and a save's images take one record after another through
// the same buffers.
#pragma once

#include <QV/Base/BinaryData.h>

class QVDbFilerController;
class QVDwgFileSplitStream;

namespace QVDB {
namespace RecordStreams {

// From this version a record is written through the R2010 split stream.
inline constexpr int kSplitStreamR24From = 27;

// Opens the split stream of a record of `version` for writing. The buffers
// may still hold an earlier record: each stream starts empty all the same and
// writes over those bytes from the start, which spares zeroing them again.
// Every byte up to where a stream ends is one it wrote: seeks stay within what
// was written, and an appending write clears the bits after its own.
void openRecordStream(QVDwgFileSplitStream& s, int version, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                      QVDB::BinaryData& strings, QVDbFilerController& controller);

// The split stream's buffers belong to one record; the stream must not
// reach them once the record is done.
void detachBuffers(QVDwgFileSplitStream& s);

}  // namespace RecordStreams
}  // namespace QVDB
