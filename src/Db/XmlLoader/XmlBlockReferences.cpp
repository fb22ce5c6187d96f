// The processors of attribute definitions, block references and multiple
// inserts with their attributes, the sequence ends of every sub-entity list,
// and the multi-line text a multi-line attribute embeds. A reference's
// insertion point comes in the plane of its normal and is turned into the
// world position at the end of its element, with the normal in force then.
#include "Blocks/DbAttributeDefinitionImpl.h"
#include "Blocks/DbAttributeImpl.h"
#include "Blocks/DbBlockReferenceImpl.h"
#include "Curves/Db2dEntityImpl.h"
#include "Entities/DbTextImpl.h"
#include "Hatch/DbMInsertBlockImpl.h"
#include "Text/DbMTextImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlSubEntities.h"
#include "XmlLoader/XmlTexts.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbMInsertBlock.h>
#include <QV/Db/DbMText.h>

namespace XmlProcessor {

void appendSubEntity(QVDbBlockReference* owner, QVDbAttribute* attribute) { owner->appendAttribute(attribute); }

std::unique_ptr<IBase> sequenceEndChild(XmlfileSAXHandler* handler, QVDbObject* owner,
                                        QVDbEntitySeqEndContainer& list, int attributeCount, const char** attributes) {
  auto end = std::make_unique<DbSequenceEnd>(handler);
  end->readAttributes(handler, attributeCount, attributes);
  if (!end->bound())
    return nullptr;
  list.seqEndId() = end->object()->objectId();
  end->object()->setOwnerId(owner->objectId());
  return end;
}

namespace {

// "MultiLineAttrDefinition": the dump of the multi-line text an attribute
// embeds, its entity part included. The text is in no database and has no
// handle; what it reads goes straight into it.
class MultiLineAttrDefinition : public Base {
 public:
  explicit MultiLineAttrDefinition(QVDbMTextImpl* text) : m_pText(text) {}

  // The stored box stands, as for a multi-line text of its own.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pText->keepStoredExtents(); }

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbMTextImpl& text = *m_pText;
    QVColumnsData& columns = text.columns();
    if (is(name, "QvDbDictionary"))
      return extensionDictionaryChild(handler, m_pText, attributeCount, attributes);
    if (is(name, "EntityColor")) {
      QVCmEntityColor color = text.entityColorWord();
      if (filer.ReadEntityColor(color, attributeCount, attributes))
        text.setEntityColorWord(color);
    } else if (is(name, "LinetypeScale")) {
      double scale = text.linetypeScale();
      filer.ReadDouble(scale, attributeCount, attributes);
      text.setLinetypeScale(scale, false);
    } else if (is(name, "EntityFlags")) {
      text.setEntityFlags(readOver<unsigned char>(handler, text.entityFlags(), attributeCount, attributes));
    } else if (is(name, "LayerId")) {
      const QVDbObjectId layer = handleId(handler, attributeCount, attributes);
      if (!layer.isNull())
        text.setLayer(layer, false);
    } else if (is(name, "LinetypeId")) {
      text.setLinetype(handleId(handler, attributeCount, attributes), false);
    } else if (is(name, "MaterialId")) {
      text.setMaterialId(handleId(handler, attributeCount, attributes));
    } else if (is(name, "LineweightIndex")) {
      text.setLineWeightIndex(readOver<signed char>(handler, text.lineWeightIndex(), attributeCount, attributes));
    } else if (is(name, "PlotStyleNameType")) {
      text.setPlotStyleNameType(readOver<signed char>(handler, text.plotStyleNameType(), attributeCount, attributes));
    } else if (is(name, "ColumnsDataType")) {
      short type = static_cast<short>(columns.ColumnType);
      if (filer.ReadInt16(type, attributeCount, attributes))
        columns.ColumnType = type;
    } else if (is(name, "ColWidth")) {
      filer.ReadDouble(columns.ColWidth, attributeCount, attributes);
    } else if (is(name, "Gutter")) {
      filer.ReadDouble(columns.Gutter, attributeCount, attributes);
    } else if (is(name, "AutoHeight")) {
      filer.ReadBool(columns.AutoHeight, attributeCount, attributes);
    } else if (is(name, "FlowReversed")) {
      filer.ReadBool(columns.FlowReversed, attributeCount, attributes);
    } else {
      // The text's own children as a multi-line text reads them, its column
      // settings ("ColumnsData", as the dump writes them) among them, so
      // that the embedded text comes back whole.
      bool handled = false;
      return mtextChild(handler, text, name, attributeCount, attributes, handled);
    }
    return nullptr;
  }

 private:
  QVDbMTextImpl* m_pText;
};

// The text and attribute children attribute definitions and attributes
// share, over the entity processor `P` of the kind; the rest is the kind's.
template <class P>
class AttributeLike : public P {
 public:
  using P::P;

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The annotative block is the engine's own constant, written again from
    // the attribute's scales; its bytes are not kept.
    handler->blocks.clear(kAnnoData);
    P::onEnd(handler, name);
  }

 protected:
  // Null with `handled` false for a name that is none of them.
  std::unique_ptr<IBase> attributeChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                        const char** attributes, bool& handled) {
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbAttributeImpl& attribute = *this->m_pImpl;
    handled = true;
    if (textChild(handler, attribute, name, attributeCount, attributes))
      return nullptr;
    if (is(name, "Oblique")) {
      attribute.setStoredOblique(readOver<double>(handler, attribute.oblique(), attributeCount, attributes));
    } else if (is(name, "TextStyleId")) {
      const QVDbObjectId style = handleId(handler, attributeCount, attributes);
      if (!style.isNull())
        attribute.setTextStyleId(style);
    } else if (is(name, "Tag")) {
      const QVDB::String tag = readTemporary<QVDB::String>(handler, attributeCount, attributes);
      attribute.setTag(tag.c_str());
    } else if (is(name, "AssembleFlags")) {
      unsigned char flags = attribute.assembleFlags();
      if (filer.ReadUInt8(flags, attributeCount, attributes))
        attribute.disassembleFlags(flags);
    } else if (is(name, "Lock")) {
      bool locked = attribute.hasFlag(QVDbAttributeImpl::kLockPosition);
      if (filer.ReadBool(locked, attributeCount, attributes))
        attribute.setFlag(QVDbAttributeImpl::kLockPosition, locked);
    } else if (is(name, "FieldLength")) {
      attribute.setFieldLength(readOver<short>(handler, attribute.fieldLength(), attributeCount, attributes));
    } else if (is(name, "AttributeVersion")) {
      attribute.setVersion(readOver<unsigned char>(handler, attribute.version(), attributeCount, attributes));
    } else if (is(name, "IdRegAppTableRec")) {
      attribute.setRegAppId(handleId(handler, attributeCount, attributes));
    } else if (is(name, "AnnoData")) {
      handler->blocks.setKey(kAnnoData);
    } else if (is(name, "MultiLineAttrDefinition") || is(name, "QvDbMText")) {
      // Either form stays embedded in the attribute: it never joins a block.
      this->takeGraphics(handler);
      // Of the drawing, with no properties but those its element gives, as
      // a DWG read makes it: the database's defaults are not its own.
      QVDbMText* text = QVDbMText::createObject();
      attribute.adoptMText(text);
      QVDbMTextImpl::getImpl(text)->setDatabase(handler->database);
      return std::make_unique<MultiLineAttrDefinition>(QVDbMTextImpl::getImpl(text));
    } else {
      handled = false;
    }
    return nullptr;
  }

  static constexpr char kAnnoData[] = "AnnoData";
};

class DbAttributeDefinition : public AttributeLike<DbEntity<QVDbAttributeDefinition, QVDbAttributeDefinitionImpl>> {
 public:
  using AttributeLike::AttributeLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    std::unique_ptr<IBase> child = attributeChild(handler, name, attributeCount, attributes, handled);
    if (handled)
      return child;
    if (is(name, "Prompt")) {
      const QVDB::String prompt = readTemporary<QVDB::String>(handler, attributeCount, attributes);
      m_pImpl->setPrompt(prompt.c_str());
    } else if (is(name, "AttributeDefinitionVersion")) {
      unsigned char version = m_pImpl->definitionVersion();
      handler->filer->ReadUInt8(version, attributeCount, attributes);
      m_pImpl->setDefinitionVersion(version);
    }
    return nullptr;
  }
};

// The end of an attribute is a sub-entity's: the reference its "ownerId"
// names lists it.
class DbAttribute : public AttributeLike<DbSubEntity<QVDbAttribute, QVDbAttributeImpl, QVDbBlockReference>> {
 public:
  using AttributeLike::AttributeLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = this->entityChild(handler, name, attributeCount, attributes))
      return child;
    bool handled = false;
    return attributeChild(handler, name, attributeCount, attributes, handled);
  }
};

// The reference part block references and multiple inserts share.
template <class T, class TImpl>
class ReferenceLike : public DbListOwner<T, TImpl> {
 public:
  explicit ReferenceLike(XmlfileSAXHandler* handler) : DbListOwner<T, TImpl>(handler) {
    const QVDbBlockReferenceImpl& reference = *this->m_pImpl;
    m_position = reference.QVDbBlockReferenceImpl::position();
    m_scale = reference.QVDbBlockReferenceImpl::scaleFactors();
    m_rotation = reference.QVDbBlockReferenceImpl::rotation();
    m_normal = reference.normal();
  }

  // The position read is in the plane of the normal in force at the end.
  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    QVGePoint3d position = m_position;
    if (!QVDb2dEntityImpl::isWorldNormal(m_normal))
      position = QVDb2dEntityImpl::planeToWorld(m_normal, m_position);
    this->m_pImpl->setStoredFields(position, m_scale, m_rotation, m_normal);
    DbListOwner<T, TImpl>::onEnd(handler, name);
  }

 protected:
  std::unique_ptr<IBase> referenceChild(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                        const char** attributes) {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "OcsPosition")) {
      filer.ReadPoint3d(m_position, attributeCount, attributes);
    } else if (is(name, "Scale")) {
      filer.ReadScale3d(m_scale, attributeCount, attributes);
    } else if (is(name, "Angle")) {
      filer.ReadDouble(m_rotation, attributeCount, attributes);
    } else if (is(name, "Normal")) {
      filer.ReadVector3d(m_normal, attributeCount, attributes);
    } else if (is(name, "BlockRecord")) {
      // The block's list comes with its record, in its order; the load's
      // end adds what it lacks.
      this->m_pImpl->setBlockRecordIdAsRead(handleId(handler, attributeCount, attributes));
    } else if (is(name, "QvDbAttribute")) {
      return this->template subEntityChild<DbAttribute>(handler, attributeCount, attributes);
    } else if (is(name, "QvDbSequenceEnd")) {
      return this->sequenceEnd(handler, attributeCount, attributes);
    }
    return nullptr;
  }

  QVGePoint3d m_position;
  QVGeScale3d m_scale;
  double m_rotation = 0.0;
  QVGeVector3d m_normal;
};

class DbBlockReference : public ReferenceLike<QVDbBlockReference, QVDbBlockReferenceImpl> {
 public:
  using ReferenceLike::ReferenceLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    return referenceChild(handler, name, attributeCount, attributes);
  }
};

class DbMInsertBlock : public ReferenceLike<QVDbMInsertBlock, QVDbMInsertBlockImpl> {
 public:
  using ReferenceLike::ReferenceLike;
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbMInsertBlockImpl& insert = *m_pImpl;
    // The grid as 16 bits, as read.
    auto count = [&](std::uint16_t held) {
      auto value = static_cast<short>(held);
      filer.ReadInt16(value, attributeCount, attributes);
      return static_cast<std::uint16_t>(value);
    };
    if (is(name, "NumCols")) {
      insert.setColumns(count(insert.columns()));
    } else if (is(name, "NumRows")) {
      insert.setRows(count(insert.rows()));
    } else if (is(name, "ColDist")) {
      insert.setColumnSpacing(readOver<double>(handler, insert.columnSpacing(), attributeCount, attributes));
    } else if (is(name, "RowDist")) {
      insert.setRowSpacing(readOver<double>(handler, insert.rowSpacing(), attributeCount, attributes));
    } else {
      return referenceChild(handler, name, attributeCount, attributes);
    }
    return nullptr;
  }
};

[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbAttributeDefinition", &entity<DbAttributeDefinition>},
    {"QvDbBlockReference", &entity<DbBlockReference>},
    {"QvDbMInsertBlock", &entity<DbMInsertBlock>},
});

}  // namespace
}  // namespace XmlProcessor
