// The kernel's exchange of models with byte buffers: ACIS data into a model
// and a model back into ACIS data.
#pragma once

#include <gmk/GkModel.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkProgress.h>

#include <cstdint>
#include <string>
#include <vector>

class IProgressIndicator;

enum GkeModelExchangeFormat : int {
  gkmefUnknown = 0,
  gkmefACIS = 1,
};

// The properties of one conversion, handed to every import and export and to
// Tarven's 3D back end. Every operation has a neutral default.
class IConvertorProperty3D {
 public:
  virtual ~IConvertorProperty3D();
  virtual std::string GetDocumentName() const { return std::string(); }
  virtual std::string FullFilePath() const { return std::string(); }
  virtual bool IsFileAscii() const { return false; }
  virtual bool IsOutOnlySurfaces() const { return false; }
  virtual bool IsAssembling() const { return false; }
  virtual bool GetIoPermission(int permission) const;
  virtual void GetIoPermissions(int& permissions) const;
  virtual void SetIoPermission(int permission, bool allowed);
  // False, and `value` untouched, for a key it does not hold.
  virtual bool GetPropertyString(const std::string& key, std::string& value) const;
  virtual void SetPropertyString(const std::string& key, const std::string& value);
  virtual GkPlacement3D GetOriginLocation() const { return GkPlacement3D(); }
  virtual bool ReplaceLocationsToRight() const { return false; }
  // False, and `precision` untouched, when the models are not stitched.
  virtual bool EnableAutoStitch(double& precision) const;
  virtual void LogReport(const std::string& text);
  virtual bool CanShowMessages() const { return false; }
  virtual GkStepData& StepData() { return m_stepData; }

 private:
  GkStepData m_stepData;
};

// The kind of a conversion message (0 to 4: header, error, warning, info,
// message as the kernel numbers them) and its detail code.
enum eMsgType : std::int32_t {};
enum eMsgDetail : std::int32_t {};

struct GkConvMessage {
  eMsgType type;
  eMsgDetail detail;
};

class ConvConvertorProperty3D : public IConvertorProperty3D {
 public:
  ConvConvertorProperty3D();
  ~ConvConvertorProperty3D() override;

  // What the conversions reported, in order; the caller empties it.
  std::vector<GkConvMessage>& Messages() { return m_messages; }

 private:
  std::vector<GkConvMessage> m_messages;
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
