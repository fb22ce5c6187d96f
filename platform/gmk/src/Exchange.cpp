/*
 * Holds a model's items and carries them in and out of ACIS buffers. Import either replays a test
 * script, keeping the raw bytes, or parses the data into a shared ACIS model with a solid for each
 * body. Export must follow a successful import and takes its path from what that import left in
 * the content. Moves go to the items themselves and are noted in a flag that matters only for kept
 * bytes.
 */
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>
#include <gmk/testing/GmkScript.h>

#include "ModelItems.h"
#include "acis/AcisItems.h"

#include <cstring>
#include <memory>
#include <vector>

// A model read from ACIS data holds the data's records and one solid per
// body over them; the solids move the records, so the model written again
// is the moved model. Models built by the test seam keep the bytes given.
struct GkModel::Content {
  std::vector<char> bytes;
  // Each held by one reference.
  std::vector<GkItem*> items;
  // Export refuses until an import has set this, so a model filled by AddItem alone cannot be
  // written.
  bool loaded = false;
  // Set by Transform: kept bytes no longer describe the model.
  bool transformed = false;
  // Shared with the solids made from it; when set, export writes its document instead of the kept
  // bytes.
  std::shared_ptr<gmk_acis::Model> acis;
};

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;

constexpr eMsgType kErrorMessage = static_cast<eMsgType>(4);

void report(IConvertorProperty3D* properties, int detail) {
  // The cast gives null for a null pointer or another implementation, and the message is then
  // dropped.
  if (auto* conversion = dynamic_cast<ConvConvertorProperty3D*>(properties))
    conversion->Messages().push_back({kErrorMessage, static_cast<eMsgDetail>(detail)});
}

}  // namespace

// --------------------------------------------------------------- GkModel

GkModel::GkModel(int) : m_content(new Content) {}

GkModel::~GkModel() {
  // Gives back the reference that AddItem took on each item.
  for (GkItem* item : m_content->items)
    item->Release();
  delete m_content;
}

void GkModel::Transform(const GkMatrix3D& matrix, GkRegTransform*) {
  // The values go row by row, so row 3, column 0 is recorded at index 3 * 4 + 0 = 12.
  std::vector<double> values;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      values.push_back(matrix.Get(row, column));
  gmk::testing::Script::Record("Transform", this, std::move(values));
  for (GkItem* item : m_content->items)
    gmk_detail::transformItem(*item, matrix);
  m_content->transformed = true;
}

// Applies the matrix itself instead of calling Transform, so the record shows a single "Move" with
// three values.
void GkModel::Move(const GkVector3D& v, GkRegTransform*) {
  gmk::testing::Script::Record("Move", this, {v.x, v.y, v.z});
  GkMatrix3D matrix;
  matrix.Move(v);
  for (GkItem* item : m_content->items)
    gmk_detail::transformItem(*item, matrix);
  m_content->transformed = true;
}

void GkModel::CalculateGabarit(GkCube& cube) const {
  gmk::testing::Script::Record("CalculateGabarit", this, {});
  for (const GkItem* item : m_content->items)
    gmk_detail::includeItem(*item, cube);
}

void GkModel::AddItem(GkItem* item) {
  if (item == nullptr)
    return;
  item->AddRef();
  m_content->items.push_back(item);
}

std::size_t GkModel::ItemCount() const { return m_content->items.size(); }

void GkModel::GetItems(std::vector<const GkItem*>& items) const {
  gmk::testing::Script::Record("GetItems", this, {});
  // Appends to what the caller already has; the pointers are lent, with no reference added.
  items.insert(items.end(), m_content->items.begin(), m_content->items.end());
}

// --------------------------------------------------------------- exchange

IConvertorProperty3D::~IConvertorProperty3D() = default;

bool IConvertorProperty3D::GetIoPermission(int) const { return false; }

void IConvertorProperty3D::GetIoPermissions(int& permissions) const { permissions = 0; }

void IConvertorProperty3D::SetIoPermission(int, bool) {}

bool IConvertorProperty3D::GetPropertyString(const std::string&, std::string&) const { return false; }

void IConvertorProperty3D::SetPropertyString(const std::string&, const std::string&) {}

bool IConvertorProperty3D::EnableAutoStitch(double&) const { return false; }

void IConvertorProperty3D::LogReport(const std::string&) {}

ConvConvertorProperty3D::ConvConvertorProperty3D() = default;

ConvConvertorProperty3D::~ConvConvertorProperty3D() = default;

namespace gmk {

int ImportFromBuffer(GkModel& model, const GMKExchangeBuffer& buffer, GkeModelExchangeFormat format,
                     IConvertorProperty3D* properties, IProgressIndicator*) {
  // Refused before anything is recorded, so such a call leaves no "Import" entry.
  if (format != gkmefACIS || buffer.data == nullptr || buffer.size == 0)
    return kRefused;
  gmk::testing::Script::Record("Import", &model, {double(buffer.size)});
  if (const gmk::testing::Import* script = gmk::testing::Script::CurrentImport()) {
    // Messages are delivered before the result is looked at, so a scripted failure still reports
    // them.
    if (auto* conversion = dynamic_cast<ConvConvertorProperty3D*>(properties))
      for (const GkConvMessage& message : script->messages)
        conversion->Messages().push_back(message);
    if (script->result != kDone)
      return script->result;
    GkModel::Content& content = model.content();
    content.bytes.assign(buffer.data, buffer.data + buffer.size);
    content.loaded = true;
    content.transformed = false;
    // Runs after the flags are set: if the script moves the model here, it counts as transformed
    // and the kept bytes can no longer be exported.
    if (script->build)
      script->build(model);
    return kDone;
  }
  std::shared_ptr<gmk_acis::Model> acis;
  try {
    // Parsing finishes before the model is touched, so data that raises an AcisError leaves the
    // model as it was.
    acis = std::make_shared<gmk_acis::Model>(gmk_acis::Document::read(buffer.data, std::size_t(buffer.size)));
  } catch (const gmk_acis::AcisError& error) {
    report(properties, error.detail);
    return kRefused;
  }
  GkModel::Content& content = model.content();
  content.bytes.clear();
  content.loaded = true;
  content.transformed = false;
  content.acis = acis;
  for (std::size_t body = 0; body < acis->bodies().size(); ++body)
    model.AddItem(new gmk_acis::AcisSolid(acis, int(body)));
  return kDone;
}

int ExportIntoBuffer(GkModel& model, GkeModelExchangeFormat format, GMKExchangeBuffer& buffer,
                     IConvertorProperty3D* properties, IProgressIndicator*) {
  const GkModel::Content& content = model.content();
  if (format != gkmefACIS || !content.loaded)
    return kRefused;
  // Tested ahead of the transformed flag, which does not block this path because the document
  // follows the solids' moves.
  if (content.acis) {
    const gmk_acis::Document& document = content.acis->document();
    const GkeAcisForm form = properties != nullptr ? properties->AcisForm() : acisAsRead;
    // With no properties the form read is kept: binary data goes out binary, text as text.
    // Otherwise, only acisBinary gives binary.
    const bool binary = form == acisAsRead ? document.binary() : form == acisBinary;
    std::string bytes;
    try {
      bytes = binary ? document.writeBinary() : document.writeText();
    } catch (const gmk_acis::AcisError& error) {
      report(properties, error.detail);
      return kRefused;
    }
    // The caller receives an array from new[] with exactly buffer.size bytes and no closing zero;
    // the buffer's earlier pointer is overwritten, not freed.
    buffer.data = new char[bytes.size()];
    std::memcpy(buffer.data, bytes.data(), bytes.size());
    buffer.size = bytes.size();
    return kDone;
  }
  if (content.transformed)
    return kRefused;
  buffer.data = new char[content.bytes.size()];
  std::memcpy(buffer.data, content.bytes.data(), content.bytes.size());
  buffer.size = content.bytes.size();
  return kDone;
}

bool DescribeAcis(const char* data, std::uint64_t size, std::vector<AcisBodyCounts>& bodies, std::string* error) {
  // Works on a model of its own that ends with the call. Results are appended, and bodies finished
  // before an error stay in the vector.
  try {
    const gmk_acis::Model model(gmk_acis::Document::read(data, std::size_t(size)));
    for (const gmk_acis::Body& body : model.bodies()) {
      AcisBodyCounts counts;
      counts.faces = int(body.faces.size());
      counts.edges = int(body.edges.size());
      counts.vertices = int(body.vertices.size());
      // The body's index is its distance from the first element, so the loop must bind by
      // reference: the third body gives 2.
      const GkMatrix3D placement = model.placement(int(&body - model.bodies().data()));
      for (int vertex : body.vertices) {
        // The stored position is copied and the copy placed, so the points come out where the body
        // stands.
        GkCartPoint3D p = model.vertexPosition(vertex);
        p.Transform(placement);
        counts.points.push_back(p);
      }
      for (const gmk_acis::Face& face : body.faces)
        counts.faceNormals.push_back(model.faceSamples(int(&body - model.bodies().data()), face, 12));
      bodies.push_back(counts);
    }
    return true;
  } catch (const gmk_acis::AcisError& e) {
    if (error != nullptr)
      *error = e.what();
    return false;
  }
}

}  // namespace gmk
