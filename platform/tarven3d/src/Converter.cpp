#include "Format.h"
#include "Names.h"

#include <tarven3d/DXFConverter.h>

#include <gmk/GkText.h>
#include <gmk/GmkExchange.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace tarven3d;

DXFHandle::DXFHandle(const unsigned char* bytes) {
  if (bytes)
    std::memcpy(m_bytes, bytes, sizeof m_bytes);
}

std::string DXFHandle::Text() const { return hex(m_bytes, sizeof m_bytes); }

bool DXFHandle::operator==(const DXFHandle& other) const {
  return std::memcmp(m_bytes, other.m_bytes, sizeof m_bytes) == 0;
}

DXFConverter::DXFConverter() = default;

DXFConverter::~DXFConverter() = default;

void DXFConverter::Put(std::size_t depth, const std::string& line) {
  // Inside composites records are indented by their depth; a block
  // composite's component gets them relative to itself.
  for (std::size_t i = 0; i < depth; ++i)
    if (m_open[i].component != kNoComponent)
      m_components[m_open[i].component].records.push_back(std::string(2 * (depth - i - 1), ' ') + line);
  m_records.push_back(std::string(2 * depth, ' ') + line);
}

void DXFConverter::Record(std::string line) {
  // A stitched composite goes into the model with the first object it holds.
  for (std::size_t i = 0; i < m_open.size(); ++i)
    if (m_open[i].pending) {
      m_open[i].pending = false;
      Put(i, "stitched");
    }
  Put(m_open.size(), line);
}

void DXFConverter::Record(std::string line, const DXFEntity& entity) {
  if (const auto* colour = dynamic_cast<const GkColor*>(entity.Attributes().SetSimpleAttribute(at_Color)))
    line += " color=" + color(colour->GetColor());
  Record(std::move(line));
}

void DXFConverter::Reset() {
  m_records.clear();
  m_blocks.clear();
  m_components.clear();
  m_open.clear();
  m_stitch = false;
  m_factor = 1;
}

void DXFConverter::SetProperty(IConvertorProperty3D* property) {
  if (!property) {
    Record("property none");
    return;
  }
  // The import's narrow names are UTF-8.
  const auto quoted = [](const std::string& text) {
    return tvhost::Quote(gmk::FromUtf8(text).value_or(std::wstring(text.begin(), text.end())));
  };
  Record("property document=" + quoted(property->GetDocumentName()) + " file=" + quoted(property->FullFilePath()) +
         " origin=" + point(property->GetOriginLocation().GetOrigin()) +
         " assembling=" + (property->IsAssembling() ? "1" : "0"));
}

void DXFConverter::SetStitch(bool stitch) {
  m_stitch = stitch;
  Record(std::string("stitch ") + (stitch ? "on" : "off"));
}

void DXFConverter::SetFactor(double factor) {
  m_factor = factor;
  Record("factor " + tvhost::Real(factor));
}

namespace {

// Whether a placement of a block can be undone, so that its records can be
// placed anew for another reference: no axis collapsed, none flattened
// onto the others.
bool undoable(const GkMatrix3D& blockTransform, const GkMatrix3D& current) {
  GkMatrix3D placement;
  placement.Init(current, blockTransform);
  const double lengths = placement.GetScaleX() * placement.GetScaleY() * placement.GetScaleZ();
  if (!(lengths > 0) || !std::isfinite(lengths))
    return false;
  GkVector3D axes[3];
  for (int r = 0; r < 3; ++r)
    axes[r] = GkVector3D(placement.Get(r, 0), placement.Get(r, 1), placement.Get(r, 2));
  constexpr double kFlattest = 1e-9;
  return std::fabs(axes[0].Cross(axes[1]).Dot(axes[2])) > kFlattest * lengths;
}

}  // namespace

bool DXFConverter::BeginComposite(GkMatrix3D& blockTransform, const DXFCompositeData& data) {
  std::wstring name = data.Name();
  if (!isPlainName(name)) {
    // A drawing's block name names a component file: one that is no plain
    // name is refused, and the composite goes by its handle instead.
    tvhost::LogEvent("a3d-name-refused name=" + tvhost::Quote(name) + " handle=" + data.Handle().Text());
    const std::string handle = data.Handle().Text();
    name = L"block_" + std::wstring(handle.begin(), handle.end());
  }
  // A block comes again when a full composite of it can be placed anew;
  // until then each of its composites takes the geometry.
  const bool known = std::any_of(m_blocks.begin(), m_blocks.end(),
                                 [&](const DXFHandle& block) { return block == data.Handle(); });
  if (!known && undoable(blockTransform, data.Current()))
    m_blocks.push_back(data.Handle());
  Record("composite handle=" + data.Handle().Text() + " name=" + tvhost::Quote(name) +
         " scales=" + vector(data.Scales()) + " placement=" + matrix(data.Placement()) +
         " current=" + matrix(data.Current()) + " block=" + matrix(blockTransform) + " again=" + (known ? "1" : "0"));
  // One component file a block, of its first full composite.
  const std::string handle = data.Handle().Text();
  std::size_t component = kNoComponent;
  if (!known && std::none_of(m_components.begin(), m_components.end(),
                             [&](const DXFComponent& c) { return c.handle == handle; })) {
    component = m_components.size();
    m_components.push_back({name, handle, m_open.empty(), {}});
  }
  m_open.push_back({component, false});
  return known;
}

void DXFConverter::BeginComposite() {
  // Nothing stitched makes nothing in the model: the composite is recorded
  // once an object goes into it.
  m_open.push_back({kNoComponent, true});
}

void DXFConverter::ConvertLastComposite(uint32_t colour) {
  if (m_open.empty() || m_open.back().pending)
    return;
  // The closing record stands at the composite's own depth.
  Put(m_open.size() - 1, "stitched-end color=" + color(colour));
}

void DXFConverter::EndComposite() {
  if (m_open.empty())
    return;
  const bool empty = m_open.back().pending;
  m_open.pop_back();
  if (!empty)
    Record("end");
}

bool DXFConverter::CompleteDocument(DXFModelDocument* document, IProgressIndicator* progress) {
  if (!document)
    return false;
  if (progress) {
    GkConverterMessage message(pbarId_Cnv_Create_Model);
    progress->Initialize(m_records.size(), 1, message);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
      if (progress->IsCancel()) {
        tvhost::LogEvent("a3d-complete path=" + tvhost::Quote(document->Path()) + " cancelled=1");
        return false;
      }
      progress->Progress(i + 1);
    }
    progress->Success();
  }
  std::vector<std::string> records = m_records;
  // Composites left open are closed where the records end.
  for (std::size_t i = m_open.size(); i-- > 0;)
    if (!m_open[i].pending)
      records.push_back(std::string(2 * i, ' ') + "end");
  document->Take(std::move(records), m_components);
  tvhost::LogEvent("a3d-complete path=" + tvhost::Quote(document->Path()) +
                   " records=" + std::to_string(document->Records().size()) + " cancelled=0");
  return true;
}
