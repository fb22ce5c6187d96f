#include <QV/Db/ResBuf.h>

#include <QV/Base/BinaryData.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>

#include <cstring>

namespace {

// The code of a colour item, which owns its colour.
constexpr int kColorCode = 5011;

void releaseValue(resbuf* rb) {
  if (rb->restype == kColorCode) {
    delete static_cast<QVCmColor*>(rb->resval.rptr);
    rb->resval.rptr = nullptr;
    return;
  }
  switch (QVDxfCode::GetType(rb->restype)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      delete static_cast<QVDB::String*>(rb->resval.rptr);
      break;
    case QVDxfCode::BinaryChunk:
      delete static_cast<QVDB::BinaryData*>(rb->resval.rptr);
      break;
    default:
      break;
  }
  rb->resval.rptr = nullptr;
}

}  // namespace

resbuf* newRb(int type) {
  auto* rb = new resbuf;
  std::memset(rb, 0, sizeof *rb);
  rb->restype = type;
  return rb;
}

void relRb(resbuf* chain) {
  while (chain != nullptr) {
    resbuf* next = chain->next;
    releaseValue(chain);
    delete chain;
    chain = next;
  }
}
