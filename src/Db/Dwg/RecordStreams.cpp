#include "Dwg/RecordStreams.h"

#include <QV/Base/KindCast.h>
#include <QV/Db/DwgStreams.h>

#include <typeinfo>

namespace QVDB {
namespace RecordStreams {

void openRecordStream(QVDwgFileSplitStream& s, int version, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                      QVDB::BinaryData& strings, QVDbFilerController& controller) {
  if (version >= kSplitStreamR24From) {
    auto* split = QVDB::kindCast<QVDwgR24FileSplitStream>(&s);
    if (split == nullptr)
      throw std::bad_cast();
    split->OpenW(&data, &handles, &strings, &controller);
  } else {
    s.OpenW(&data, &handles, &controller);
  }
  s.setStreamEndBit(0);
  s.handleStream().setStreamEndBit(0);
  if (QVDwgR21Stream* text = s.getStrStream())
    text->setStreamEndBit(0);
}

void detachBuffers(QVDwgFileSplitStream& s) {
  s.setBuffer(nullptr);
  s.setStreamEndBit(0);
  s.handleStream().setBuffer(nullptr);
  s.handleStream().setStreamEndBit(0);
  if (QVDwgR21Stream* strings = s.getStrStream()) {
    strings->setBuffer(nullptr);
    strings->setStreamEndBit(0);
  }
}

}  // namespace RecordStreams
}  // namespace QVDB
