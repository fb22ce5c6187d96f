// Shells and texts of the proxy graphics: their payloads hold optional
// blocks and padded texts.
#include "Dxf/ProxyDrawer.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Ge/GeContext.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiTextStyle.h>
#include <QV/Gi/GiWorldDraw.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A drawer over a bare stream may have no database; the code page of a default AnsiString then
// stands in.
QVDB::code_page_id codePage(const ProxyDrawer* pd) {
  return pd->database() ? pd->database()->getDWGCODEPAGE() : AnsiString().codepage();
}

// Copies the i-th value out, as the bytes may lie at an address unfit for T. The index counts
// values, not bytes: i = 3 with a 16-bit T reads bytes 6 and 7.
template <class T>
T at(const unsigned char* bytes, std::size_t i) {
  T value;
  std::memcpy(&value, bytes + i * sizeof(T), sizeof(T));
  return value;
}

// 16-bit values padded to 4 bytes, copied when the buffer is not aligned.
const unsigned short* colors(ProxyDrawer* pd, std::size_t n, std::vector<unsigned short>& storage) {
  // Three colours take 6 bytes, and the reader moves on by 8. The result points into the record's
  // buffer or into storage, so both must outlive the use of the array.
  const unsigned char* bytes = pd->ReadInt16n(n);
  if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(unsigned short) == 0)
    return reinterpret_cast<const unsigned short*>(bytes);
  storage.resize(n);
  if (n)
    std::memcpy(storage.data(), bytes, 2 * n);
  return storage.data();
}

// Reads n table positions of 16 bits and looks each up as a layer or a linetype. Position -1 means
// no entry, and its id stays as constructed, so the array still has n elements in step with the
// edges or faces.
std::unique_ptr<QVDbObjectId[]> tableIds(ProxyDrawer* pd, std::size_t n, bool layers) {
  const unsigned char* bytes = pd->ReadInt16n(n);
  std::unique_ptr<QVDbObjectId[]> ids(new QVDbObjectId[n]);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int16_t position = at<std::int16_t>(bytes, i);
    if (position != -1)
      ids[i] = layers ? pd->layerIdByIndex(position, QVDbObjectId::kNull)
                      : pd->linetypeIdByIndex(position, QVDbObjectId::kNull);
  }
  return ids;
}

// The record holds 32-bit markers while the interface takes long, whose size depends on the
// platform, so the values are widened one by one and never used in place.
std::unique_ptr<long[]> markers(ProxyDrawer* pd, std::size_t n) {
  const unsigned char* bytes = pd->ReadInt32n(n);
  std::unique_ptr<long[]> values(new long[n]);
  for (std::size_t i = 0; i < n; ++i)
    values[i] = at<std::int32_t>(bytes, i);
  return values;
}

// The record spends a whole 32-bit word on each flag; the interface wants bytes, so the low byte
// is kept.
std::unique_ptr<unsigned char[]> visibility(ProxyDrawer* pd, std::size_t n) {
  const unsigned char* bytes = pd->ReadInt32n(n);
  std::unique_ptr<unsigned char[]> values(new unsigned char[n]);
  for (std::size_t i = 0; i < n; ++i)
    values[i] = static_cast<unsigned char>(at<std::uint32_t>(bytes, i) & 0xFF);
  return values;
}

// The arrays a shell hands on; the data objects only borrow them.
struct ShellArrays {
  std::vector<unsigned short> edgeColors, faceColors;
  std::vector<QVGeVector3d> faceNormals, vertexNormals;
  std::unique_ptr<QVDbObjectId[]> edgeLayers, edgeLinetypes, faceLayers;
  std::unique_ptr<long[]> edgeMarkers, faceMarkers;
  std::unique_ptr<unsigned char[]> edgeVisibility, faceVisibility;
};

void normalizeAxes(QVGeVector3d& normal, QVGeVector3d& direction) {
  normal.normalize(QVGeContext::gTol);
  direction.normalize(QVGeContext::gTol);
}

// Decides whether proxyStyledText8 questions the stored text length. On a page not listed here, a
// length that fits is taken as it stands.
bool isDoubleByte(QVDB::code_page_id page) {
  switch (static_cast<int>(page)) {
    case 22: case 24: case 25: case 26: case 31: case 38: case 39: case 40: case 41: case 42:
      return true;
    default:
      return false;
  }
}

// Reads 52 bytes common to both styled texts: four doubles, then five 32-bit flags. The statements
// follow the stream and cannot be reordered.
void readStyleValues(ProxyDrawer* pd, QVGiTextStyle& style) {
  style.setTextSize(pd->ReadDouble());
  style.setXScale(pd->ReadDouble());
  style.setObliquingAngle(pd->ReadDouble());
  style.setTrackingPercent(pd->ReadDouble());
  style.setBackward(pd->ReadInt32() != 0);
  style.setUpsideDown(pd->ReadInt32() != 0);
  style.setVertical(pd->ReadInt32() != 0);
  style.setUnderlined(pd->ReadInt32() != 0);
  style.setOverlined(pd->ReadInt32() != 0);
  style.setCodePage(codePage(pd));
}

struct TextFrame {
  QVGePoint3d position;
  QVGeVector3d normal;
  QVGeVector3d direction;
};

TextFrame readFrame(ProxyDrawer* pd) {
  TextFrame frame;
  frame.position = pd->ReadPoint3d();
  frame.normal = pd->ReadVector3d();
  frame.direction = pd->ReadVector3d();
  return frame;
}

void plainText(ProxyDrawer* pd, QVGiWorldDraw* wd, bool wide) {
  TextFrame f = readFrame(pd);
  const double height = pd->ReadDouble();
  const double width = pd->ReadDouble();
  const double oblique = pd->ReadDouble();
  QVDB::String text;
  if (wide) {
    text = pd->ReadText16();
  } else {
    AnsiString bytes = pd->ReadText8();
    // The code page must be set before the conversion to String, which uses it to interpret the
    // bytes.
    bytes.setCodepage(codePage(pd));
    text = QVDB::String(bytes);
  }
  normalizeAxes(f.normal, f.direction);
  wd->geometry().text(f.position, f.normal, f.direction, height, width, oblique, text.c_str());
}

}  // namespace

// Reads vertices and face list, checks the list, then reads the optional edge, face and vertex
// blocks and draws once. The blocks carry no counts of their own: their lengths are the edge and
// face totals taken from the list, so the check has to come first.
void proxyShell(ProxyDrawer* pd, QVGiWorldDraw* wd) {
  const std::uint32_t nv = pd->ReadUInt32();
  std::vector<QVGePoint3d> vertexStorage;
  const QVGePoint3d* vertices = pd->ReadPoints3d(nv, vertexStorage);
  const std::uint32_t nl = pd->ReadUInt32();
  const unsigned char* listBytes = pd->ReadInt32n(nl);
  std::vector<int> listStorage;
  const int* faceList = reinterpret_cast<const int*>(listBytes);
  if (reinterpret_cast<std::uintptr_t>(listBytes) % alignof(int) != 0) {
    listStorage.resize(nl);
    if (nl)
      std::memcpy(listStorage.data(), listBytes, 4 * std::size_t(nl));
    faceList = listStorage.data();
  }

  // Every loop and every index must lie inside what the record gave, or
  // the receivers would read outside the vertices.
  std::size_t nf = 0;
  std::size_t ne = 0;
  // A loop is a count followed by that many vertex indices; a negative count adds edges but no
  // face. For 4 0 1 2 3 -3 4 5 6 and seven vertices, the first loop gives nf = 1, ne = 4, the
  // second leaves nf at 1 and makes ne = 7. A zero count just moves on by one.
  for (std::size_t i = 0; i < nl;) {
    // Held in 64 bits so that the most negative 32-bit count can be negated without overflow.
    const std::int64_t c = faceList[i];
    const std::size_t count = static_cast<std::size_t>(c < 0 ? -c : c);
    // As i is below nl, the subtraction cannot wrap; adding count to i could on a small size_t.
    if (count > nl - i - 1)
      throw ProxyOverrun();
    for (std::size_t k = 1; k <= count; ++k)
      if (faceList[i + k] < 0 || static_cast<std::uint32_t>(faceList[i + k]) >= nv)
        throw ProxyOverrun();
    if (c > 0)
      ++nf;
    ne += count;
    i += count + 1;
  }

  // Declared before the three data objects, so it is destroyed after them and their borrowed
  // pointers stay valid.
  ShellArrays arrays;
  QVGiEdgeData edges;
  QVGiFaceData faces;
  QVGiVertexData vertexData;
  edges.setArraysLent(true);
  faces.setArraysLent(true);
  vertexData.setArraysLent(true);

  // The blocks follow in stream order, each present if its bit is set. A record that ends early
  // gives flags of 0, and the draw call below then gets a null pointer for that group.
  const std::uint32_t edgeFlags = pd->ReadFlags();
  if (edgeFlags & 0x01)
    edges.setColors(colors(pd, ne, arrays.edgeColors));
  if (edgeFlags & 0x02) {
    arrays.edgeLayers = tableIds(pd, ne, true);
    edges.setLayers(arrays.edgeLayers.get());
  }
  if (edgeFlags & 0x04) {
    arrays.edgeLinetypes = tableIds(pd, ne, false);
    edges.setLinetypes(arrays.edgeLinetypes.get());
  }
  if (edgeFlags & 0x20) {
    arrays.edgeMarkers = markers(pd, ne);
    edges.setSelectionMarkers(arrays.edgeMarkers.get());
  }
  if (edgeFlags & 0x40) {
    arrays.edgeVisibility = visibility(pd, ne);
    edges.setVisibility(arrays.edgeVisibility.get());
  }

  const std::uint32_t faceFlags = pd->ReadFlags();
  if (faceFlags & 0x01)
    faces.setColors(colors(pd, nf, arrays.faceColors));
  if (faceFlags & 0x02) {
    arrays.faceLayers = tableIds(pd, nf, true);
    faces.setLayers(arrays.faceLayers.get());
  }
  if (faceFlags & 0x20) {
    arrays.faceMarkers = markers(pd, nf);
    faces.setSelectionMarkers(arrays.faceMarkers.get());
  }
  // Normals come before visibility in the record although their bit is the higher one, so sorting
  // these tests by bit would misread it.
  if (faceFlags & 0x80)
    faces.setNormals(pd->ReadVectors3d(nf, arrays.faceNormals));
  if (faceFlags & 0x40) {
    arrays.faceVisibility = visibility(pd, nf);
    faces.setVisibility(arrays.faceVisibility.get());
  }

  const std::uint32_t vertexFlags = pd->ReadFlags();
  if (vertexFlags & 0x80)
    vertexData.setNormals(pd->ReadVectors3d(nv, arrays.vertexNormals));
  if (vertexFlags & 0x400)
    vertexData.setOrientationFlag(static_cast<QVGiOrientationType>(pd->ReadUInt32()));

  wd->geometry().shell(nv, vertices, nl, faceList, edgeFlags ? &edges : nullptr, faceFlags ? &faces : nullptr,
                       vertexFlags ? &vertexData : nullptr, nullptr, true);
  edges.clear();
  faces.clear();
  vertexData.clear();
}

void proxyText8(ProxyDrawer* pd, QVGiWorldDraw* wd) { plainText(pd, wd, false); }

void proxyText16(ProxyDrawer* pd, QVGiWorldDraw* wd) { plainText(pd, wd, true); }

void proxyStyledText8(ProxyDrawer* pd, QVGiWorldDraw* wd) {
  TextFrame f = readFrame(pd);
  const QVDB::code_page_id page = codePage(pd);
  AnsiString bytes = pd->ReadText8();
  bytes.setCodepage(page);
  const std::int32_t stored = pd->ReadInt32();
  const bool raw = pd->ReadInt32() != 0;
  QVGiTextStyle style;
  readStyleValues(pd, style);
  AnsiString font = pd->ReadText8();
  AnsiString bigFont = pd->ReadText8();
  font.setCodepage(page);
  bigFont.setCodepage(page);
  // With both names empty the style's file names are not touched before loadStyleRec.
  if (!font.isEmpty() || !bigFont.isEmpty()) {
    style.setFileName(QVDB::String(font));
    style.setBigFontFileName(QVDB::String(bigFont));
  }
  style.loadStyleRec(pd->database());
  normalizeAxes(f.normal, f.direction);

  const std::size_t length = bytes.length();
  // A stored length that is negative or exceeds the text counts for nothing, and the whole text is
  // shown. On a single-byte page a stored 3 with five bytes shows the first three.
  std::size_t taken = length;
  if (stored >= 0 && static_cast<std::size_t>(stored) <= length) {
    taken = static_cast<std::size_t>(stored);
    if (isDoubleByte(page)) {
      const std::size_t characters = QVDB::String(bytes).length();
      const bool paragraph = taken + 1 < length && bytes.c_str()[taken] == '\\' && bytes.c_str()[taken + 1] == 'P';
      if (taken != characters && taken * 2 == length && !paragraph)
        taken = length;
    }
  }
  // The cut is made on bytes, before conversion; the copy is a new string and needs its code page
  // set again.
  AnsiString shown(bytes.c_str(), static_cast<unsigned long>(taken));
  shown.setCodepage(page);
  const QVDB::String text(shown);
  wd->geometry().text(f.position, f.normal, f.direction, text.c_str(), static_cast<int>(text.length()), raw,
                      &style);
}

void proxyStyledText16(ProxyDrawer* pd, QVGiWorldDraw* wd) {
  TextFrame f = readFrame(pd);
  const QVDB::String text = pd->ReadText16();
  // Skips the word that holds the stored length in the 8-bit form; the text is shown in full here.
  pd->ReadBytes(4);
  const bool raw = pd->ReadInt32() != 0;
  QVGiTextStyle style;
  readStyleValues(pd, style);
  const bool bold = pd->ReadInt32() != 0;
  const bool italic = pd->ReadInt32() != 0;
  const unsigned charset = pd->ReadUInt8();
  pd->ReadBytes(3);
  const unsigned pitch = pd->ReadUInt8();
  pd->ReadBytes(3);
  QVTtfDescriptor& descriptor = style.ttfDescriptor();
  // Packs the font traits into one word: bold and italic as high bits, charset in bits 8 to 15,
  // pitch in the low byte. Bold with charset 1 and pitch 34 gives 0x02000122.
  descriptor.flags = (bold ? 0x02000000u : 0u) | (italic ? 0x01000000u : 0u) | (charset << 8) | pitch;
  descriptor.typeface = pd->ReadText16();
  descriptor.fileName = pd->ReadText16();
  style.setBigFontFileName(pd->ReadText16());
  style.loadStyleRec(pd->database());
  normalizeAxes(f.normal, f.direction);
  wd->geometry().text(f.position, f.normal, f.direction, text.c_str(), static_cast<int>(text.length()), raw,
                      &style);
}
