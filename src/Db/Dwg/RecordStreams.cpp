/*
 * Opens split record streams over buffers the caller owns, detaches them again, and checks a pair
 * of field functions by writing and rereading one record. roundTrip makes fresh buffers, writes
 * through openRecordStream, then opens the reading stream its version calls for over the same
 * data.
 */
#include "Dwg/RecordStreams.h"

#include <QV/Base/KindCast.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DwgStreams.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace QVDB {
namespace RecordStreams {

void openRecordStream(QVDwgFileSplitStream& s, int version, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                      QVDB::BinaryData& strings, QVDbFilerController& controller) {
  // The R24 split stream takes a third buffer, for strings. From this version on, a stream of
  // another kind throws instead of being opened without it.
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
  // The string stream may be absent, so the pointer is tested first.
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

bool roundTrip(int version, const std::function<void(QVDbDwgFiler*)>& write,
               const std::function<QVDB::ErrorStatus(QVDbDwgFiler*)>& read) {
  // Records up to AC1021 begin with their data size; the reader takes
  // those of AC1021 through a stream of their own.
  constexpr int kLastSizedVersion = 27;
  constexpr int kReadR21From = 26;
  constexpr int kReadR24From = 28;
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  std::uint64_t handleStart = 0;
  {
    std::unique_ptr<QVDwgFileSplitStream> out;
    if (version >= kSplitStreamR24From)
      out = std::make_unique<QVDwgR24FileSplitStream>();
    else
      out = std::make_unique<QVDwgFileSplitStream>();
    openRecordStream(*out, version, data, handles, strings, controller);
    // Version 27 falls in both ranges: it is written through the R24 stream, yet has its size
    // position reserved and is read through the R21 one.
    if (version <= kLastSizedVersion)
      out->reserveDataSizePos();
    write(out.get());
    out->Close();
    handleStart = out->idStreamPos();
  }
  std::unique_ptr<QVDwgFileSplitStream> in;
  if (version >= kReadR24From)
    in = std::make_unique<QVDwgR24FileSplitStream>();
  else if (version >= kReadR21From)
    in = std::make_unique<QVDwgR21FileSplitStream>();
  else
    in = std::make_unique<QVDwgFileSplitStream>();
  // Only reading is guarded: an exception from write reaches the caller.
  try {
    in->OpenR(&data, &controller);
    // From version 28 on the reader is handed the handle position saved from the writer.
    if (version >= kReadR24From)
      in->setIdStreamPos(handleStart);
    in->ReadInitData();
    return read(in.get()) == QVDB::eOk;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace RecordStreams
}  // namespace QVDB
