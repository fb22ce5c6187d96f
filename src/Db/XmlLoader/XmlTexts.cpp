// The processors of single-line and multi-line texts and of the column
// settings of a multi-line text. The single-line text takes its points,
// oblique angle and string through the implementation's setters (the shared
// elevation, the oblique limit); everything else, and all of a multi-line
// text, is stored as read: a normal or direction is neither made unit nor
// tested, codes are not checked.
#include "XmlLoader/XmlTexts.h"

#include "Entities/DbTextImpl.h"
#include "Text/DbMTextImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbMText.h>
#include <QV/Db/DbText.h>

#include <cmath>

namespace XmlProcessor {
namespace {

// The smallest list item the writer makes, for the cap on announced counts.
constexpr std::size_t kSmallestItem = 8;
// Within half a turn either side the reduction gives the angle itself.
constexpr double kHalfTurn = 3.141592653589793;

// "ColumnsData" of a multi-line text.
class MTextColumnsData : public Base {
 public:
  explicit MTextColumnsData(QVColumnsData* columns) : m_pColumns(columns) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVColumnsData& columns = *m_pColumns;
    if (is(name, "ColumnType")) {
      auto type = static_cast<unsigned char>(columns.ColumnType);
      if (filer.ReadUInt8(type, attributeCount, attributes))
        columns.ColumnType = type;
    } else if (is(name, "NumColumns")) {
      auto count = static_cast<unsigned>(columns.NumColumns);
      if (!filer.ReadUInt32(count, attributeCount, attributes))
        return nullptr;
      columns.NumColumns = static_cast<std::int32_t>(count);
      const auto room = static_cast<unsigned>(handler->capped(count, kSmallestItem));
      columns.ColHeight.reserve(room);
      columns.ColActWidth.reserve(room);
      columns.ColActHeight.reserve(room);
      columns.ChildId.reserve(room);
      columns.ChildContent.reserve(room);
    } else if (is(name, "AutoHeight")) {
      filer.ReadBool(columns.AutoHeight, attributeCount, attributes);
    } else if (is(name, "FlowReversed")) {
      filer.ReadBool(columns.FlowReversed, attributeCount, attributes);
    } else if (is(name, "Gutter")) {
      filer.ReadDouble(columns.Gutter, attributeCount, attributes);
    } else if (is(name, "ColWidth")) {
      filer.ReadDouble(columns.ColWidth, attributeCount, attributes);
    } else if (is(name, "ColHeight")) {
      columns.ColHeight.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "ColActWidth")) {
      // The measured columns and the texts older files keep for the later
      // columns come back too: nothing the dump holds is lost.
      columns.ColActWidth.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "ColActHeight")) {
      columns.ColActHeight.push_back(readTemporary<double>(handler, attributeCount, attributes));
    } else if (is(name, "ChildId")) {
      columns.ChildId.push_back(handleId(handler, attributeCount, attributes));
    } else if (is(name, "ChildContent")) {
      columns.ChildContent.push_back(readTemporary<QVDB::String>(handler, attributeCount, attributes));
    } else if (is(name, "LastColumnRenderedHeight")) {
      filer.ReadDouble(columns.LastColumnRenderedHeight, attributeCount, attributes);
    }
    return nullptr;
  }

 private:
  QVColumnsData* m_pColumns;
};

class DbText : public DbEntity<QVDbText, QVDbTextImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    QVDbTextImpl& text = *m_pImpl;
    if (textChild(handler, text, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "Oblique")) {
      m_oblique = text.oblique();
      handler->filer->ReadDouble(m_oblique, attributeCount, attributes);
      // An angle the limit takes is kept to the bit: the setter's turn
      // reduction would change its last digits.
      if (text.setOblique(m_oblique) == QVDB::eOk && std::fabs(m_oblique) < kHalfTurn)
        text.setStoredOblique(m_oblique);
    } else if (is(name, "TextStyleId")) {
      text.setTextStyleId(handleId(handler, attributeCount, attributes));
    }
    return nullptr;
  }

 private:
  double m_oblique = 0.0;
};

class DbMText : public DbEntity<QVDbMText, QVDbMTextImpl> {
 public:
  using DbEntity::DbEntity;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    return mtextChild(handler, *m_pImpl, name, attributeCount, attributes, handled);
  }
  // As a DWG or DXF read, the stored box stands until the text changes.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    m_pImpl->keepStoredExtents();
    DbEntity::onEnd(handler, name);
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbText", &entity<DbText>},
    {"QvDbMText", &entity<DbMText>},
});

}  // namespace

bool textChild(XmlfileSAXHandler* handler, QVDbTextImpl& text, const char* name, int attributeCount,
               const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  if (is(name, "Thickness")) {
    text.setThickness(readOver<double>(handler, text.thickness(), attributeCount, attributes));
  } else if (is(name, "Position")) {
    text.setOcsPosition(readOver<QVGePoint3d>(handler, text.ocsPosition(), attributeCount, attributes));
  } else if (is(name, "AlignmentPoint")) {
    text.setOcsAlignmentPoint(readOver<QVGePoint3d>(handler, text.ocsAlignmentPoint(), attributeCount, attributes));
  } else if (is(name, "Height")) {
    text.setHeight(readOver<double>(handler, text.height(), attributeCount, attributes));
  } else if (is(name, "Angle")) {
    text.setRotation(readOver<double>(handler, text.rotation(), attributeCount, attributes));
  } else if (is(name, "WidthFactor")) {
    text.setWidthFactor(readOver<double>(handler, text.widthFactor(), attributeCount, attributes));
  } else if (is(name, "Text")) {
    text.setTextString(readTemporary<QVDB::String>(handler, attributeCount, attributes));
  } else if (is(name, "HorizontalMode")) {
    auto mode = static_cast<unsigned char>(text.horizontalMode());
    filer.ReadUInt8(mode, attributeCount, attributes);
    text.setHorizontalMode(mode);
  } else if (is(name, "VerticalMode")) {
    auto mode = static_cast<unsigned char>(text.verticalMode());
    filer.ReadUInt8(mode, attributeCount, attributes);
    text.setVerticalMode(mode);
  } else if (is(name, "Normal")) {
    // A text in another plane keeps that plane.
    text.setNormal(readOver<QVGeVector3d>(handler, text.normal(), attributeCount, attributes));
  } else if (is(name, "GenerationFlags")) {
    // Mirrored texts stay mirrored.
    auto flags = static_cast<short>(text.getGenerationFlags());
    if (filer.ReadInt16(flags, attributeCount, attributes))
      text.setGenerationFlags(static_cast<unsigned>(flags));
  } else {
    return false;
  }
  return true;
}

std::unique_ptr<IBase> mtextChild(XmlfileSAXHandler* handler, QVDbMTextImpl& text, const char* name,
                                  int attributeCount, const char** attributes, bool& handled) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVMTextRendererData& r = text.renderer();
  QVBackgroundData& background = text.background();
  handled = true;
  if (is(name, "Location")) {
    filer.ReadPoint3d(r.Location, attributeCount, attributes);
  } else if (is(name, "Normal")) {
    text.setNormal(readOver<QVGeVector3d>(handler, text.normal(), attributeCount, attributes));
  } else if (is(name, "XDir")) {
    filer.ReadVector3d(r.XDir, attributeCount, attributes);
  } else if (is(name, "Height")) {
    filer.ReadDouble(r.Height, attributeCount, attributes);
  } else if (is(name, "RefRectWidth")) {
    filer.ReadDouble(r.RefRectWidth, attributeCount, attributes);
  } else if (is(name, "RefRectHeight")) {
    filer.ReadDouble(r.RefRectHeight, attributeCount, attributes);
  } else if (is(name, "AttachPt")) {
    filer.ReadUInt8(r.AttachPt, attributeCount, attributes);
  } else if (is(name, "DrawDir")) {
    filer.ReadUInt8(r.DrawDir, attributeCount, attributes);
  } else if (is(name, "BoxHeight")) {
    filer.ReadDouble(r.BoxHeight, attributeCount, attributes);
  } else if (is(name, "BoxWidth")) {
    filer.ReadDouble(r.BoxWidth, attributeCount, attributes);
  } else if (is(name, "Text")) {
    r.Contents = readTemporary<QVDB::String>(handler, attributeCount, attributes);
  } else if (is(name, "TextStyleId")) {
    const QVDbObjectId style = handleId(handler, attributeCount, attributes);
    if (!style.isNull())
      text.setTextStyleId(style);
  } else if (is(name, "LinespacingStyle")) {
    auto style = static_cast<short>(r.LineSpacingStyle);
    if (filer.ReadInt16(style, attributeCount, attributes))
      r.LineSpacingStyle = style;
  } else if (is(name, "LinespacingFactor")) {
    filer.ReadDouble(r.LineSpacingFactor, attributeCount, attributes);
  } else if (is(name, "BackgroundFlags")) {
    filer.ReadUInt8(background.BackgroundFlags, attributeCount, attributes);
  } else if (is(name, "BackgroundScaleFactor")) {
    filer.ReadDouble(background.BackgroundScaleFactor, attributeCount, attributes);
  } else if (is(name, "BackgroundColor")) {
    // The word as written: a DXF read keeps words of no known method too,
    // which the validating setter would refuse with the whole load.
    unsigned int word = 0;
    if (filer.ReadUInt32Hex(word, "value", attributeCount, attributes))
      background.BackgroundColor.setFiledColor(word);
    // With the index a true colour keeps for older readers.
    unsigned short own = 0;
    if (filer.ReadUInt16(own, "ownIndex", attributeCount, attributes))
      background.BackgroundColor.setOwnColorIndex(own);
  } else if (is(name, "BackgroundTransparency")) {
    filer.ReadTransparency(background.BackgroundTransparency, attributeCount, attributes);
  } else if (is(name, "Version")) {
    // The embedded data's version and default flag, and its application.
    int version = text.embeddedVersion();
    if (filer.ReadInt32(version, attributeCount, attributes))
      text.embeddedVersion() = static_cast<std::int16_t>(version);
  } else if (is(name, "Default")) {
    filer.ReadBool(text.embeddedDefault(), attributeCount, attributes);
  } else if (is(name, "IdRegAppTableRec")) {
    text.regAppId() = handleId(handler, attributeCount, attributes);
  } else if (is(name, "ColumnsData")) {
    return std::make_unique<MTextColumnsData>(&text.columns());
  } else {
    handled = false;
  }
  return nullptr;
}

}  // namespace XmlProcessor
