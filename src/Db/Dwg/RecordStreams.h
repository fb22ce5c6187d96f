// The split stream of a record written over buffers that outlive it: a
// save's writer and a save's images take one record after another through
// the same buffers.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/ErrorStatus.h>

#include <functional>

class QVDbDwgFiler;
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

// The fields `write` files in a record of `version`, read back by `read`
// through the stream a file's reader opens for it: what a DWG file of the
// version gives back of fields that name no object. False when the read
// fails or throws.
bool roundTrip(int version, const std::function<void(QVDbDwgFiler*)>& write,
               const std::function<QVDB::ErrorStatus(QVDbDwgFiler*)>& read);

}  // namespace RecordStreams
}  // namespace QVDB
