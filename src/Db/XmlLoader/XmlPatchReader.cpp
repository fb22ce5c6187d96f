/*
 * Patches objects that are already in a database with values from an XML file, read through
 * libxml2's SAX2 callbacks. QvXmlFileReader::parse hands both callbacks one ParseState, whose
 * stack holds a processor for each open element: a start asks the top processor for a child and
 * pushes it, an end runs the top's onEnd and pops it. The entity processors gather values in their
 * members and look up their object by handle in onEnd, so an element that never ends changes
 * nothing. An error in a callback is held by the guard and thrown again once the parser is gone.
 */
#include "XmlLoader/XmlPatchReader.h"

#include "Curves/DbArcImpl.h"
#include "Curves/DbFaceImpl.h"
#include "Curves/DbLineImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/SaxParsing.h"
#include "XmlLoader/Utf8Decode.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <QV/Base/DbHandle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Logger/FileName.h>

#include <libxml/parser.h>

#include <cstring>

// ============================================================ readers

namespace rds {
namespace {

bool value(const char* name, int count, const char** attributes, const char*& begin, const char*& end) {
  return QVDbXmlFiler::findValue(name, count, attributes, begin, end);
}

}  // namespace

// A coordinate without an attribute keeps what the caller put in: x="5" alone turns (0, 0, 0) into
// (5, 0, 0).
void readPt3d(QVGePoint3d& point, int count, const char** attributes) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value("x", count, attributes, begin, end))
    point.x = QVDbXmlNumbers::toDouble(begin, end, "stod");
  if (value("y", count, attributes, begin, end))
    point.y = QVDbXmlNumbers::toDouble(begin, end, "stod");
  if (value("z", count, attributes, begin, end))
    point.z = QVDbXmlNumbers::toDouble(begin, end, "stod");
}

void readDouble(double& number, int count, const char** attributes) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value("value", count, attributes, begin, end))
    number = QVDbXmlNumbers::toDouble(begin, end, "stod");
}

void readUInt8(std::uint8_t& number, int count, const char** attributes) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value("value", count, attributes, begin, end))
    number = static_cast<std::uint8_t>(QVDbXmlNumbers::toUnsigned(begin, end, 10, "stoul"));
}

// Handles are hexadecimal: "1F" gives 31. Without the attribute the caller's value stays, and
// Entity passes 0, which finds no object.
void readHandle(std::uint64_t& handle, const char* name, int count, const char** attributes) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value(name, count, attributes, begin, end))
    handle = QVDbXmlNumbers::toUnsigned(begin, end, 16, "stoull");
}

void readStr(QVDB::String& text, int count, const char** attributes) {
  // Unlike the number readers, this one clears its target first, so a missing attribute gives an
  // empty string.
  text = QVDB::String();
  for (int i = 0; i < count; ++i) {
    // libxml2 passes five pointers for each attribute: local name, prefix, namespace URI, and the
    // start and end of the value. The second attribute thus starts at index 5, with its value
    // between entries 8 and 9.
    const char** attribute = attributes + 5 * i;
    if (attribute[0] == nullptr || std::strcmp(attribute[0], "value") != 0)
      continue;
    const std::wstring wide = utf8_to_wstring(std::string(attribute[3], attribute[4]));
    text = QVDB::String(wide.c_str(), static_cast<unsigned long>(wide.size()));
  }
}

std::wstring utf8_to_wstring(const std::string& text) { return QVDbXmlText::utf8ToWide(text.data(), text.size()); }

}  // namespace rds

// ============================================================ processors

namespace processors {
namespace {

bool is(const char* name, const char* element) { return std::strcmp(name, element) == 0; }

// The object the DWG reader gave `handle`, exactly that handle, as the
// implementation `T` of its class; null for any other.
template <class T>
T* loaded(XmlfileSAXHandler* handler, std::uint64_t handle) {
  if (handler->database == nullptr || handle == 0)
    return nullptr;
  QVDbObjectId id;
  QVDbDatabase* db = handler->database->database();
  if (db == nullptr || db->getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
    return nullptr;
  auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForWrite));
  if (object == nullptr || static_cast<std::uint64_t>(object->objectId().handle()) != handle)
    return nullptr;
  // A handle that belongs to another class gives null here, so a QvDbLine element naming an arc
  // changes nothing.
  return dynamic_cast<T*>(QVDbObjectImpl::getImpl(object));
}

class Base : public IBase {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char*, int, const char**) override { return nullptr; }
  void onEnd(XmlfileSAXHandler*, const char*) override {}
};

// Its direct children get a plain Base, which knows no child, so the level below falls back to
// Entity in the start callback. For QVDB_DOCUMENT, A, B, QvDbLine nested in that order, A gets
// Base, B gets Entity and QvDbLine its own processor; entity elements higher up are not
// recognised.
class QVDB_DOCUMENT : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char*, int, const char**) override {
    return std::make_unique<Base>();
  }
};

class QvDbLine : public Base {
 public:
  explicit QvDbLine(std::uint64_t handle) : m_handle(handle) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int count, const char** attributes) override {
    // Both names feed one list, and onEnd tells the ends apart by position, not by name.
    if (is(name, "StartPoint") || is(name, "EndPoint")) {
      QVGePoint3d point(0, 0, 0);
      rds::readPt3d(point, count, attributes);
      m_points.push_back(point);
    } else if (is(name, "Thickness")) {
      rds::readDouble(m_thickness, count, attributes);
    }
    return nullptr;
  }
  // The points in the order read; a line given fewer than two keeps its
  // other end.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDbLineImpl* line = loaded<QVDbLineImpl>(handler, m_handle);
    if (line == nullptr)
      return;
    if (!m_points.empty())
      line->setStartPoint(m_points[0]);
    if (m_points.size() > 1)
      line->setEndPoint(m_points[1]);
    line->setThickness(m_thickness);
  }

 private:
  std::uint64_t m_handle;
  double m_thickness = 0.0;
  std::vector<QVGePoint3d> m_points;
};

// Carries state only; reading and applying it is left to QvDbArc.
class QvDbCircle : public Base {
 protected:
  std::uint64_t m_handle = 0;
  double m_thickness = 0.0;
  double m_radius = 0.0;
  QVGePoint3d m_center{0, 0, 0};
};

class QvDbArc : public QvDbCircle {
 public:
  explicit QvDbArc(std::uint64_t handle) { m_handle = handle; }
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int count, const char** attributes) override {
    if (is(name, "EndAngle"))
      rds::readDouble(m_endAngle, count, attributes);
    else if (is(name, "StartAngle"))
      rds::readDouble(m_startAngle, count, attributes);
    else if (is(name, "Center"))
      rds::readPt3d(m_center, count, attributes);
    else if (is(name, "Radius"))
      rds::readDouble(m_radius, count, attributes);
    else if (is(name, "Thickness"))
      rds::readDouble(m_thickness, count, attributes);
    return nullptr;
  }
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDbArcImpl* arc = loaded<QVDbArcImpl>(handler, m_handle);
    if (arc == nullptr)
      return;
    // All five values are written, read or not. An element with Radius 5 alone also moves the
    // centre to (0, 0, 0) and sets thickness and both angles to 0, so the file has to give each
    // value that should stay.
    arc->setCenter(m_center);
    arc->setThickness(m_thickness);
    arc->setRadius(m_radius);
    arc->setStartAngle(m_startAngle);
    arc->setEndAngle(m_endAngle);
  }

 private:
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};

class QvDbText : public Base {
 public:
  explicit QvDbText(std::uint64_t handle) : m_handle(handle) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int count, const char** attributes) override {
    if (is(name, "Position"))
      rds::readPt3d(m_position, count, attributes);
    else if (is(name, "AlignmentPoint"))
      rds::readPt3d(m_alignment, count, attributes);
    else if (is(name, "Height"))
      rds::readDouble(m_height, count, attributes);
    else if (is(name, "Angle"))
      rds::readDouble(m_angle, count, attributes);
    else if (is(name, "Oblique"))
      rds::readDouble(m_oblique, count, attributes);
    else if (is(name, "Text"))
      rds::readStr(m_text, count, attributes);
    return nullptr;
  }
  // Both points are in the text's plane; the alignment point's z is the
  // elevation that stays.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDbTextImpl* text = loaded<QVDbTextImpl>(handler, m_handle);
    if (text == nullptr)
      return;
    text->setOcsPosition(m_position);
    text->setOcsAlignmentPoint(m_alignment);
    text->setRotation(m_angle);
    text->setHeight(m_height);
    text->setTextString(m_text);
    text->setOblique(m_oblique);
  }

 private:
  std::uint64_t m_handle;
  double m_height = 0.0;
  double m_angle = 0.0;
  double m_oblique = 0.0;
  QVDB::String m_text;
  QVGePoint3d m_position{0, 0, 0};
  QVGePoint3d m_alignment{0, 0, 0};
};

class QvDbFace : public Base {
 public:
  explicit QvDbFace(std::uint64_t handle) : m_handle(handle) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int count, const char** attributes) override {
    if (is(name, "Point")) {
      QVGePoint3d point(0, 0, 0);
      rds::readPt3d(point, count, attributes);
      m_points.push_back(point);
    } else if (is(name, "FaceFlags")) {
      rds::readUInt8(m_edgeFlags, count, attributes);
    }
    return nullptr;
  }
  // Corners and edges beyond the points given keep their values; a fifth
  // point ends in the face's index error once the four are set.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDbFaceImpl* face = loaded<QVDbFaceImpl>(handler, m_handle);
    if (face == nullptr)
      return;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
      const auto index = static_cast<unsigned short>(i);
      face->setCorner(index, m_points[i]);
      // A set bit hides its edge: with flags 5, binary 0101, edges 0 and 2 are hidden and 1 and 3
      // visible. Without FaceFlags the value is 0, and each edge given a point becomes visible.
      face->setEdgeVisible(index, (m_edgeFlags & (1u << index)) == 0);
    }
  }

 private:
  std::uint64_t m_handle;
  std::uint8_t m_edgeFlags = 0;
  std::vector<QVGePoint3d> m_points;
};

// Doubles as the fallback for elements no processor claims, such as the StartPoint of a line,
// where it does nothing unless a known entity is nested inside. Because it returns null for other
// names and a new one is then pushed, entities are found at any depth below it.
class Entity : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int count, const char** attributes) override {
    std::uint64_t handle = 0;
    if (is(name, "QvDbLine")) {
      rds::readHandle(handle, "handle", count, attributes);
      return std::make_unique<QvDbLine>(handle);
    }
    if (is(name, "QvDbArc")) {
      rds::readHandle(handle, "handle", count, attributes);
      return std::make_unique<QvDbArc>(handle);
    }
    if (is(name, "QvDbText")) {
      rds::readHandle(handle, "handle", count, attributes);
      return std::make_unique<QvDbText>(handle);
    }
    if (is(name, "QvDbFace")) {
      rds::readHandle(handle, "handle", count, attributes);
      return std::make_unique<QvDbFace>(handle);
    }
    return nullptr;
  }
};

// The parse's record with the first error of a callback.
struct ParseState : XmlfileSAXHandler {
  // Borrowed from the FileParser in parse(), and set before parsing starts because each callback
  // hands it to the guard.
  xmlParserCtxtPtr parser = nullptr;
  QVDbSax::CallbackGuard guard;
};

// libxml2 is C code that an exception must not cross, so the work of the callback runs inside the
// guard.
void onStartElementNs(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*, int, const xmlChar**,
                      int nbAttributes, int, const xmlChar** attributes) {
  auto* state = static_cast<ParseState*>(ctx);
  state->guard.run(state->parser, [&] {
    const char* name = reinterpret_cast<const char*>(localname);
    if (is(name, "QVDB_DOCUMENT")) {
      state->stack.push_back(std::make_unique<QVDB_DOCUMENT>());
      return;
    }
    // Elements outside a QVDB_DOCUMENT are not pushed; their ends meet an empty stack too and are
    // skipped there.
    if (state->stack.empty())
      return;
    std::unique_ptr<IBase> child =
        state->stack.back()->onStart(state, name, nbAttributes, reinterpret_cast<const char**>(attributes));
    // Exactly one push for each start inside the document keeps the stack level with the open
    // elements; without the fallback, the end of an unknown element would pop its parent.
    state->stack.push_back(child ? std::move(child) : std::make_unique<Entity>());
  });
}

void onEndElementNs(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*) {
  auto* state = static_cast<ParseState*>(ctx);
  state->guard.run(state->parser, [&] {
    if (state->stack.empty())
      return;
    state->stack.back()->onEnd(state, reinterpret_cast<const char*>(localname));
    state->stack.pop_back();
  });
}

}  // namespace
}  // namespace processors

// ============================================================ the reader

QvXmlFileReader::QvXmlFileReader(const wchar_t* path, QVDbDatabaseImpl* database)
    : m_path(path != nullptr ? path : L""), m_pDatabase(database) {}

int QvXmlFileReader::parse() {
  xmlSAXHandler sax;
  // Callbacks left null are not called, so text and comments are passed over.
  std::memset(&sax, 0, sizeof sax);
  // Without this mark libxml2 would not use the two namespace-aware callbacks below.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &processors::onStartElementNs;
  sax.endElementNs = &processors::onEndElementNs;
  processors::ParseState state;
  state.database = m_pDatabase;
  int result = -1;
  bool wellFormed = false;
  {
    // The inner block ends the parser's life before the processors are released and an error is
    // rethrown.
    QVDbSax::FileParser parser(QVFileName::toPath(m_path.c_str()).c_str(), &sax, &state, QVDB::XmlLoaderMessages::kReaderParserIsNull);
    state.parser = parser.context();
    result = parser.parse();
    wellFormed = parser.wellFormed();
  }
  // A document cut short leaves processors; they go without their ends.
  while (!state.stack.empty())
    state.stack.pop_back();
  // Objects whose elements ended before the error keep their new values: nothing here rolls them
  // back.
  state.guard.rethrow();
  return wellFormed && result == 0 ? 0 : -1;
}
