// The kernel's exchange of models with byte buffers: ACIS data into a model
// and a model back into ACIS data.
#pragma once

#include <gmk/GkModel.h>

#include <cstdint>

class IProgressIndicator;

enum GkeModelExchangeFormat : int {
  gkmefUnknown = 0,
  gkmefACIS = 1,
};

// The properties of one conversion, handed to every import and export.
class IConvertorProperty3D {
 public:
  virtual ~IConvertorProperty3D();
};

class ConvConvertorProperty3D : public IConvertorProperty3D {
 public:
  ConvConvertorProperty3D();
  ~ConvConvertorProperty3D() override;
};

namespace gmk {

// Exchange data: the bytes and their count. An export allocates the bytes
// with array new; the caller frees them with array delete.
struct GMKExchangeBuffer {
  char* data = nullptr;
  std::uint64_t size = 0;
};

// 0 on success.
int ImportFromBuffer(GkModel& model, const GMKExchangeBuffer& buffer, GkeModelExchangeFormat format,
                     IConvertorProperty3D* properties, IProgressIndicator* progress);
// 0 on success; `buffer` must come with both members zero.
int ExportIntoBuffer(GkModel& model, GkeModelExchangeFormat format, GMKExchangeBuffer& buffer,
                     IConvertorProperty3D* properties, IProgressIndicator* progress);

}  // namespace gmk
