// The kernel's exchange of models with byte buffers: ACIS data into a model
// and a model back into ACIS data.
#pragma once

#include <gmk/GkModel.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkProgress.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IProgressIndicator;

enum GkeModelExchangeFormat : int {
  gkmefUnknown = 0,
  gkmefACIS = 1,
};

// The form an ACIS export writes: the one the data was read in, SAT text or
// SAB binary data.
enum GkeAcisForm : int {
  acisAsRead = 0,
  acisText = 1,
  acisBinary = 2,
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
  virtual GkeAcisForm AcisForm() const { return acisAsRead; }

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
  GkeAcisForm AcisForm() const override { return m_form; }
  void SetAcisForm(GkeAcisForm form) { m_form = form; }

 private:
  std::vector<GkConvMessage> m_messages;
  GkeAcisForm m_form = acisAsRead;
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
// 0 on success; `buffer` must come with both members zero. ACIS data read
// by the kernel is written in the form the properties ask for (as read
// without properties), of the version it was read in.
int ExportIntoBuffer(GkModel& model, GkeModelExchangeFormat format, GMKExchangeBuffer& buffer,
                     IConvertorProperty3D* properties, IProgressIndicator* progress);

// What a body of ACIS data holds: its faces, and the edges and vertices of
// their loops.
struct AcisBodyCounts {
  int faces = 0;
  int edges = 0;
  int vertices = 0;
  // Where the vertices are, in model coordinates.
  std::vector<GkCartPoint3D> points;
  // Per face, in order: points of the face on a grid over its parameters
  // with the surface's unit normal there (none for planes and for surfaces
  // the kernel cannot evaluate).
  std::vector<std::vector<std::pair<GkCartPoint3D, GkVector3D>>> faceNormals;
};

// The bodies of ACIS data in their order; false, with the reason in
// `error`, when the kernel cannot read the data.
bool DescribeAcis(const char* data, std::uint64_t size, std::vector<AcisBodyCounts>& bodies, std::string* error);

}  // namespace gmk
