// The processors of raster images, wipeouts and OLE frames. Images and
// wipeouts share one vocabulary and collect their clip points, from which
// the boundary is rebuilt at the element's end; a frame's item bytes come
// as one binary block under the bare key "OleItem".
#include "Entities/DbOle2FrameImpl.h"
#include "Entities/DbRasterImageImpl.h"
#include "Entities/DbWipeoutImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbOle2Frame.h>
#include <QV/Db/DbRasterImage.h>
#include <QV/Db/DbWipeout.h>

#include <cstring>
#include <vector>

namespace XmlProcessor {
namespace {

// The shortest clip point child, for the cap on the announced count.
constexpr std::size_t kSmallestClipPoint = 20;

// The values raster images and wipeouts share; `withDefinition` adds the
// image definition and its reactor, which a wipeout has not.
template <class T, class TImpl, bool withDefinition>
class RasterLike : public DbEntity<T, TImpl> {
  using Entity = DbEntity<T, TImpl>;

 public:
  using Entity::Entity;

  // Elements that entityChild doesn't take are matched by name and read straight into the
  // implementation object. They open no processor of their own, so the result is null, and an
  // unknown name is skipped the same way.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    // Binding to the raster image type means TImpl must convert to it, so wipeouts fill the very
    // same fields.
    QVDbRasterImageImpl& image = *this->m_pImpl;
    if (is(name, "ClassVersion")) {
      filer.ReadInt32(image.m_classVersion, attributeCount, attributes);
    } else if (is(name, "Origin")) {
      filer.ReadPoint3d(image.m_position, attributeCount, attributes);
    } else if (is(name, "UVector")) {
      filer.ReadVector3d(image.m_u, attributeCount, attributes);
    } else if (is(name, "VVector")) {
      filer.ReadVector3d(image.m_v, attributeCount, attributes);
    } else if (is(name, "Size")) {
      filer.ReadVector2d(image.m_size, attributeCount, attributes);
    } else if (is(name, "DisplayProps")) {
      filer.ReadUInt8(image.m_displayOptions, attributeCount, attributes);
    } else if (is(name, "Clipping")) {
      filer.ReadBool(image.m_clipped, attributeCount, attributes);
    } else if (is(name, "Brightness")) {
      filer.ReadUInt8(image.m_brightness, attributeCount, attributes);
    } else if (is(name, "Contrast")) {
      filer.ReadUInt8(image.m_contrast, attributeCount, attributes);
    } else if (is(name, "Fade")) {
      filer.ReadUInt8(image.m_fade, attributeCount, attributes);
    } else if (is(name, "ClipBoundaryType")) {
      // The local starts at 0, so an element that yields no value counts as type 0, which means no
      // clip.
      unsigned char type = 0;
      filer.ReadUInt8(type, attributeCount, attributes);
      m_clipType = type;
    } else if (is(name, "ClipInverted")) {
      filer.ReadBool(image.m_clipInverted, attributeCount, attributes);
    } else if (is(name, "NumClipPts")) {
      filer.ReadUInt32(m_announced, attributeCount, attributes);
      // Only the reservation is capped. m_announced keeps the number as read, because onEnd
      // compares it with the points that really came.
      m_clipPoints.reserve(handler->capped(m_announced, kSmallestClipPoint));
    } else if (is(name, "ClipPoint")) {
      // Points wait here in file order. Which of them form the boundary depends on the type and
      // the count, both settled only at the element's end.
      m_clipPoints.push_back(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    } else if (withDefinition && is(name, "ImageDefId")) {
      // This is a plain `if`, so the branch is compiled for wipeouts too. There the constant is
      // false and the element is passed over.
      image.m_imageDefId = handleId(handler, attributeCount, attributes);
    } else if (withDefinition && is(name, "ImageReactorId")) {
      image.m_reactorId = handleId(handler, attributeCount, attributes);
    }
    return nullptr;
  }

  // The entity end, then the boundary from the clip points.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    Entity::onEnd(handler, name);
    QVGePoint2dArray& boundary = this->m_pImpl->m_clipBoundary;
    // Starting from empty means type 0 and a refused clip both leave no boundary behind.
    boundary.clear();
    // Without a type there is no clip.
    switch (m_clipType) {
      case 0:
        return;
      case 1:
        // Type 1 takes exactly two points and isn't closed. The announced count plays no part, and
        // a third point would be ignored.
        if (m_clipPoints.size() < 2) {
          handler->refuse(QVDB::XmlLoaderMessages::kClipBoundaryShort, this->m_pObject, this->m_handle);
          return;
        }
        boundary.push_back(m_clipPoints[0]);
        boundary.push_back(m_clipPoints[1]);
        return;
      case 2:
        // Besides meaning an empty clip, this return keeps the access to m_clipPoints[0] below
        // from running on an empty list.
        if (m_announced == 0)
          return;
        // More points than announced are tolerated, fewer are refused. With 4 announced, 3 read
        // points end here with an empty boundary.
        if (m_clipPoints.size() < m_announced) {
          handler->refuse(QVDB::XmlLoaderMessages::kClipBoundaryShort, this->m_pObject, this->m_handle);
          return;
        }
        boundary.reserve(m_announced + 1);
        for (unsigned i = 0; i < m_announced; ++i)
          boundary.push_back(m_clipPoints[i]);
        // The first point is repeated to close the polygon: 4 announced points give 5 entries, the
        // last equal to the first.
        boundary.push_back(m_clipPoints[0]);
        return;
      default:
        custom_fatal("src/Db/XmlLoader", 2604, "onEnd");
    }
  }

 private:
  int m_clipType = 0;
  unsigned m_announced = 0;
  std::vector<QVGePoint2d> m_clipPoints;
};

using DbRasterImage = RasterLike<QVDbRasterImage, QVDbRasterImageImpl, true>;
using DbWipeout = RasterLike<QVDbWipeout, QVDbWipeoutImpl, false>;

// Fills an OLE frame in two steps: onStart reads the plain values and opens the binary block, and
// onEnd moves the collected bytes into the frame.
class DbOle2Frame : public DbEntity<QVDbOle2Frame, QVDbOle2FrameImpl> {
 public:
  using DbEntity::DbEntity;

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbOle2FrameImpl& frame = *m_pImpl;
    if (is(name, "Version")) {
      filer.ReadInt32(frame.m_version, attributeCount, attributes);
    } else if (is(name, "OutputQuality")) {
      filer.ReadUInt8(frame.m_outputQuality, attributeCount, attributes);
    } else if (is(name, "UpLeft")) {
      filer.ReadPoint3d(frame.m_upLeft, attributeCount, attributes);
    } else if (is(name, "LowLeft")) {
      filer.ReadPoint3d(frame.m_lowLeft, attributeCount, attributes);
    } else if (is(name, "UpRight")) {
      filer.ReadPoint3d(frame.m_upRight, attributeCount, attributes);
    } else if (is(name, "LowRight")) {
      filer.ReadPoint3d(frame.m_lowRight, attributeCount, attributes);
    } else if (is(name, "Unknown0")) {
      filer.ReadInt32(frame.m_unknown0, attributeCount, attributes);
    } else if (is(name, "Unknown1")) {
      filer.ReadUInt8(frame.m_unknown1, attributeCount, attributes);
    } else if (is(name, "Unknown2")) {
      filer.ReadUInt8(frame.m_unknown2, attributeCount, attributes);
    } else if (is(name, "HimetricWidth")) {
      filer.ReadUInt16(frame.m_himetricWidth, attributeCount, attributes);
    } else if (is(name, "HimetricHeight")) {
      filer.ReadUInt16(frame.m_himetricHeight, attributeCount, attributes);
    } else if (is(name, "UserType")) {
      // Read as well, so that a frame read back names its item's kind.
      filer.ReadString(frame.m_userType, attributeCount, attributes);
    } else if (is(name, "Type")) {
      // The writer gives the type as a 16-bit value; the frame keeps 8 bits.
      unsigned short type = frame.m_type;
      filer.ReadUInt16(type, attributeCount, attributes);
      // The cast keeps the low 8 bits, so 258 would be stored as 2.
      frame.m_type = static_cast<std::uint8_t>(type);
    } else if (is(name, "OleItemSize")) {
      // Only a hint: the decoded block decides the length.
      unsigned size = 0;
      filer.ReadUInt32(size, attributeCount, attributes);
      // Reserving changes the capacity, not the length, so a wrong size in the file can't alter
      // the item itself.
      frame.m_item.reserve(static_cast<unsigned>(handler->capped(size, 1)));
    } else if (is(name, m_itemName)) {
      // From here on the block is known by this key, and onEnd fetches it under the same one.
      handler->blocks.setKey(m_itemName);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    DbEntity::onEnd(handler, name);
    QVDB::BinaryData* block = handler->blocks.getData(m_itemName);
    // A frame without an item element has no block, and its m_item stays as it was.
    if (block == nullptr)
      return;
    QVArray<char>& item = m_pImpl->m_item;
    item.resize(block->size(), 0);
    // An empty block still sets the length to 0 above, but the copy is skipped, since memcpy needs
    // valid pointers even for zero bytes.
    if (block->size() != 0)
      std::memcpy(item.data(), block->data(), block->size());
    // The key is the same for every frame read by this class, so the block is dropped once copied.
    // Otherwise a later frame without an item could pick up these bytes.
    handler->blocks.clear(m_itemName);
  }

 private:
  // Serves both as the element name to match and as the key of the block, so the two can't drift
  // apart.
  const char* m_itemName = "OleItem";
};

// The initializer does the work: it enters the processors under their element names during static
// initialization. The constant itself is not read here.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbRasterImage", &entity<DbRasterImage>},
    {"QvDbWipeout", &entity<DbWipeout>},
    {"QvDbOle2Frame", &entity<DbOle2Frame>},
});

}  // namespace
}  // namespace XmlProcessor
