// Annotation context data in the XML form: the part every kind shares (short
// and full forms), the values of each kind, the attribute's nested
// multi-line data, and the extension dictionary and extended data every kind
// takes.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotativeObjectPE.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMLeaderObjectContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbTextObjectContextData.h>

#include "Leaders/DbBlkRefObjectContextDataImpl.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"
#include "Leaders/DbMLeaderAnnotContextImpl.h"
#include "Leaders/DbTextObjectContextDataImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Objects/XDataImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
#include "support/XmlLoading.h"
#include "QvXmlFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;

constexpr std::uint64_t kData = 0x51;

struct Kind {
  const char* element;
  bool fullForm;
};

const Kind kKinds[] = {
    {"QvDbMLeaderObjectContextData", false},        {"QvDbMTextObjectContextData", false},
    {"QvDbTextObjectContextData", false},           {"QvDbMTextAttributeObjectContextData", false},
    {"QvDbBlkRefObjectContextData", false},         {"QvDbLeaderObjectContextData", true},
    {"QvDbFcfObjectContextData", true},
};

std::string attributesOf(std::uint64_t handle, std::uint64_t owner, const std::string& flags) {
  char text[128];
  std::snprintf(text, sizeof text, "handle=\"0x%llX\" objectFlags=\"0x0\" ownerId=\"0x%llX\" reactorsCount=\"0\" ",
                static_cast<unsigned long long>(handle), static_cast<unsigned long long>(owner));
  return text + std::string("hasDsData=\"0\" ") + flags;
}

// The data element `element` (handle 0x51) under key "*A1" of the annotation
// scales' dictionary 0x50, held by the named-objects dictionary; `after` goes
// beside that dictionary (for objects the data refers forward to).
std::string drawing(const char* element, const std::string& children,
                    const std::string& flags = "hasXdata=\"0\" noXDictionary=\"1\"",
                    const std::string& after = std::string()) {
  const std::string data = std::string("<") + element + " " + attributesOf(kData, 0x50, flags) + ">" + children +
                           "</" + element + ">";
  const std::string scales = qvtest::objectElement("QvDbDictionary", 0x50, 0xC, "<Item key=\"*A1\">" + data + "</Item>");
  return qvtest::xmlDrawing("", "", qvtest::objectElement("QvDbDictionary", 0xC, 0,
                                                          "<Item key=\"ACDB_ANNOTATIONSCALES\">" + scales + "</Item>" +
                                                              after));
}

struct Loaded {
  QVDbDatabase db{false, false};
  QVDB::ErrorStatus status;
  explicit Loaded(const std::string& text) : status((qvtest::registerObjectClasses(), qvtest::readXmlText(db, text))) {}
  QVDbObject* data() { return objectAt(db, kData); }
  QVDbAnnotScaleObjectContextDataImpl* common() {
    return dynamic_cast<QVDbAnnotScaleObjectContextDataImpl*>(QVDbObjectImpl::getImpl(data()));
  }
  template <class Impl>
  Impl* impl() {
    return data() != nullptr ? dynamic_cast<Impl*>(QVDbObjectImpl::getImpl(data())) : nullptr;
  }
};

TEST(XmlContextData, EveryKindIsEnteredWithItsCommonValues) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.element);
    {
      // Without values every field keeps the new record's.
      Loaded loaded(drawing(kind.element, ""));
      ASSERT_EQ(loaded.status, QVDB::eOk);
      ASSERT_NE(loaded.data(), nullptr);
      const std::string element = kind.element;
      EXPECT_EQ(loaded.data()->isA()->xmlName(), QVDB::String(element.data(), element.data() + element.size()));
      QVDbAnnotScaleObjectContextDataImpl* common = loaded.common();
      ASSERT_NE(common, nullptr);
      EXPECT_EQ(common->m_version, 3);
      EXPECT_FALSE(common->m_isDefault);
      EXPECT_TRUE(common->m_inMemory);
      EXPECT_TRUE(common->m_scaleId.isNull());
      EXPECT_EQ(common->m_pContext, nullptr);
      auto* scales = dynamic_cast<QVDbDictionary*>(objectAt(loaded.db, 0x50));
      ASSERT_NE(scales, nullptr);
      QVDbObjectId entry;
      ASSERT_EQ(scales->getAt(L"*A1", entry), QVDB::eOk);
      EXPECT_EQ(handleOf(entry), kData);
      EXPECT_EQ(handleOf(loaded.data()->ownerId()), 0x50u);
    }
    {
      // The flag of the filing to the extension dictionary is a value of
      // the full form only.
      Loaded loaded(drawing(kind.element,
                            "<Version value=\"4\"/><Default value=\"1\"/><FileToExtensionDictionary value=\"0\"/>"
                            "<Scale handle=\"0x70\"/>"));
      ASSERT_EQ(loaded.status, QVDB::eOk);
      QVDbAnnotScaleObjectContextDataImpl* common = loaded.common();
      ASSERT_NE(common, nullptr);
      EXPECT_EQ(common->m_version, 4);
      EXPECT_TRUE(common->m_isDefault);
      EXPECT_EQ(common->m_inMemory, !kind.fullForm);
      EXPECT_EQ(handleOf(common->m_scaleId), 0x70u);
    }
    {
      Loaded loaded(drawing(kind.element, "<Scale handle=\"0x70\"/><Scale/>"));
      ASSERT_EQ(loaded.status, QVDB::eOk);
      ASSERT_NE(loaded.common(), nullptr);
      EXPECT_TRUE(loaded.common()->m_scaleId.isNull());
    }
  }
}

TEST(XmlContextData, AScaleLaterInTheDocumentIsTheSameObject) {
  const std::string scale = "<Item key=\"A0\">" +
                            qvtest::objectElement("QvDbScale", 0x70, 0xC,
                                                  "<Name value=\"1:2\"/><PaperUnits value=\"1\"/>"
                                                  "<DrawingUnits value=\"2\"/>") +
                            "</Item>";
  Loaded loaded(drawing("QvDbTextObjectContextData", "<Scale handle=\"0x70\"/>", "hasXdata=\"0\" noXDictionary=\"1\"",
                        scale));
  ASSERT_EQ(loaded.status, QVDB::eOk);
  QVDbObject* later = objectAt(loaded.db, 0x70);
  ASSERT_NE(later, nullptr);
  ASSERT_NE(loaded.common(), nullptr);
  EXPECT_EQ(loaded.common()->m_scaleId, later->objectId());
}

// The fault mended: the short forms take an extension dictionary and
// extended data as the full forms do, under the object's own flags.
TEST(XmlContextData, EveryKindTakesItsExtensionDictionaryAndExtendedData) {
  const std::string children =
      "<QvDbDictionary " + attributesOf(0x90, kData, "hasXdata=\"0\" noXDictionary=\"1\"") +
      "/><XData><XItem><AppId handle=\"0x12\"/><Size value=\"3\"/><Data><![CDATA[QUJD]]></Data></XItem></XData>";
  const struct {
    const char* flags;
    bool dictionary;
    bool xdata;
  } announcements[] = {
      {"hasXdata=\"1\" noXDictionary=\"0\" xDictId=\"0x90\"", true, true},
      {"hasXdata=\"0\" noXDictionary=\"0\" xDictId=\"0x90\"", true, false},
      {"hasXdata=\"1\" noXDictionary=\"1\"", false, true},
      {"hasXdata=\"0\"", false, false},
  };
  for (const Kind& kind : kKinds)
    for (const auto& a : announcements) {
      SCOPED_TRACE(std::string(kind.element) + " " + a.flags);
      Loaded loaded(drawing(kind.element, children, a.flags));
      ASSERT_EQ(loaded.status, QVDB::eOk);
      ASSERT_NE(loaded.data(), nullptr);
      EXPECT_EQ(handleOf(loaded.data()->extensionDictionary()), a.dictionary ? 0x90u : 0u);
      if (a.dictionary) {
        ASSERT_NE(objectAt(loaded.db, 0x90), nullptr);
        EXPECT_EQ(objectAt(loaded.db, 0x90)->ownerId(), loaded.data()->objectId());
      }
      QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(loaded.data());
      EXPECT_EQ(impl->hasXDataStore(), a.xdata);
      if (a.xdata) {
        unsigned position = 0;
        QVXDataImpl::Item item;
        ASSERT_TRUE(impl->xDataStore()->nextItem(position, item));
        EXPECT_EQ(std::string(item.m_pData, item.m_pData + item.m_nSize), "ABC");
      }
    }
}

TEST(XmlContextData, TheMultiLineTextValues) {
  Loaded loaded(drawing("QvDbMTextObjectContextData",
                        "<AttachPt value=\"5\"/><XDir x=\"0\" y=\"1\" z=\"0\"/><Location x=\"1\" y=\"2\" z=\"3\"/>"
                        "<RefRectWidth value=\"10\"/><RefRectHeight value=\"4\"/><BoxWidth value=\"9.5\"/>"
                        "<BoxHeight value=\"3.5\"/><ColumnsDataType value=\"2\"/><NumColumns value=\"3\"/>"
                        "<ColWidth value=\"2.5\"/><Gutter value=\"0.5\"/><AutoHeight value=\"1\"/>"
                        "<FlowReversed value=\"1\"/><ColHeight value=\"1.25\"/><ColHeight/>"));
  ASSERT_EQ(loaded.status, QVDB::eOk);
  auto* mtext = dynamic_cast<QVDbMTextObjectContextData*>(loaded.data());
  ASSERT_NE(mtext, nullptr);
  EXPECT_EQ(mtext->attachment(), 5);
  EXPECT_EQ(mtext->direction(), QVGeVector3d(0, 1, 0));
  EXPECT_EQ(mtext->location(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(mtext->definedWidth(), 10.0);
  EXPECT_EQ(mtext->definedHeight(), 4.0);
  EXPECT_EQ(mtext->actualWidth(), 9.5);
  EXPECT_EQ(mtext->actualHeight(), 3.5);
  EXPECT_EQ(mtext->columnType(), 2);
  EXPECT_EQ(mtext->columnWidth(), 2.5);
  EXPECT_EQ(mtext->columnGutter(), 0.5);
  EXPECT_TRUE(mtext->columnFlowReversed());
  // Not in the form the loader reads: the new record's.
  EXPECT_FALSE(mtext->columnAutoHeight());
  // The count does not size the heights: one per element, a missing value 0.
  EXPECT_EQ(mtext->columnCount(), 3);
  auto* impl = loaded.impl<QVDbMTextObjectContextDataImpl>();
  ASSERT_NE(impl, nullptr);
  ASSERT_EQ(impl->m_columns.ColHeight.size(), 2u);
  EXPECT_EQ(mtext->columnHeight(0), 1.25);
  EXPECT_EQ(mtext->columnHeight(1), 0.0);

  Loaded missing(drawing("QvDbMTextObjectContextData", "<ColumnsDataType value=\"1\"/><ColumnsDataType/>"));
  ASSERT_EQ(missing.status, QVDB::eOk);
  ASSERT_NE(missing.impl<QVDbMTextObjectContextDataImpl>(), nullptr);
  EXPECT_EQ(missing.impl<QVDbMTextObjectContextDataImpl>()->m_columns.ColumnType, 0);
}

TEST(XmlContextData, TheTextAndBlockReferenceValues) {
  Loaded text(drawing("QvDbTextObjectContextData",
                      "<HorizontalMode value=\"4\"/><Angle value=\"0.75\"/><Position x=\"1\" y=\"2\"/>"
                      "<Alignment x=\"3\" y=\"4\"/><TextCDContent><Version value=\"9\"/></TextCDContent>"));
  ASSERT_EQ(text.status, QVDB::eOk);
  auto* data = text.impl<QVDbTextObjectContextDataImpl>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_horizontalMode, 4);
  EXPECT_EQ(data->m_rotation, 0.75);
  EXPECT_EQ(data->m_position, QVGePoint2d(1, 2));
  EXPECT_EQ(data->m_alignment, QVGePoint2d(3, 4));
  // Another kind's element is ignored with its subtree.
  EXPECT_EQ(data->m_version, 3);

  Loaded reference(drawing("QvDbBlkRefObjectContextData",
                           "<Rotation value=\"1.5\"/><PositionInEcs x=\"5\" y=\"6\" z=\"7\"/>"
                           "<ScaleFactors sx=\"2\" sz=\"4\"/>"));
  ASSERT_EQ(reference.status, QVDB::eOk);
  auto* block = dynamic_cast<QVDbBlkRefObjectContextData*>(reference.data());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->rotation(), 1.5);
  EXPECT_EQ(block->positionInEcs(), QVGePoint3d(5, 6, 7));
  EXPECT_EQ(block->scaleFactors(), QVGeScale3d(2, 1, 4));
}

TEST(XmlContextData, LeaderVerticesComeFromThePointsAlone) {
  const struct {
    const char* name;
    std::string points;
    unsigned count;
  } cases[] = {
      {"fewer announced", "<PointsSize value=\"2\"/><Point x=\"1\"/><Point x=\"2\"/><Point x=\"3\"/>", 3},
      {"none announced", "<Point x=\"1\"/><Point x=\"2\"/>", 2},
      {"more announced than the input holds", "<PointsSize value=\"4000000000\"/><Point x=\"1\"/>", 1},
      {"announced without points", "<PointsSize value=\"3\"/>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded(drawing("QvDbLeaderObjectContextData", c.points));
    ASSERT_EQ(loaded.status, QVDB::eOk);
    auto* leader = loaded.impl<QVDbLeaderObjectContextDataImpl>();
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->m_vertices.size(), c.count);
    for (unsigned k = 0; k < c.count; ++k)
      EXPECT_EQ(leader->m_vertices[k], QVGePoint3d(k + 1.0, 0, 0));
  }
  Loaded loaded(drawing("QvDbLeaderObjectContextData",
                        "<Point y=\"2\"/><XDir x=\"1\" y=\"0\" z=\"0\"/><OffsetToBlkInsPt x=\"1\" y=\"1\" z=\"1\"/>"
                        "<TextOffset x=\"2\" y=\"2\" z=\"2\"/><HooklineOnXDir value=\"1\"/>"));
  ASSERT_EQ(loaded.status, QVDB::eOk);
  auto* leader = loaded.impl<QVDbLeaderObjectContextDataImpl>();
  ASSERT_NE(leader, nullptr);
  ASSERT_EQ(leader->m_vertices.size(), 1u);
  EXPECT_EQ(leader->m_vertices[0], QVGePoint3d(0, 2, 0));
  EXPECT_EQ(leader->m_xDirection, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(leader->m_blockOffset, QVGeVector3d(1, 1, 1));
  EXPECT_EQ(leader->m_textOffset, QVGeVector3d(2, 2, 2));
  EXPECT_TRUE(leader->m_hookLineOnXDirection);

  Loaded frame(drawing("QvDbFcfObjectContextData", "<Point x=\"1\" y=\"2\" z=\"3\"/><XDir x=\"0\" y=\"1\" z=\"0\"/>"));
  ASSERT_EQ(frame.status, QVDB::eOk);
  auto* fcf = dynamic_cast<QVDbFcfObjectContextData*>(frame.data());
  ASSERT_NE(fcf, nullptr);
  EXPECT_EQ(fcf->location(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(fcf->horizontal(), QVGeVector3d(0, 1, 0));
}

TEST(XmlContextData, TheAttributesNestedMultiLineData) {
  const std::string first = "<TextCDContent><Location x=\"1\" y=\"1\" z=\"1\"/></TextCDContent>";
  const struct {
    const char* name;
    std::string children;
    std::uint64_t scale;
    QVGePoint3d location;
    bool nested;
  } cases[] = {
      {"none", "<Scale handle=\"0x70\"/><TextCD value=\"1\"/>", 0, QVGePoint3d(), false},
      {"the scale read before it", "<Scale handle=\"0x70\"/>" + first, 0x70, QVGePoint3d(1, 1, 1), true},
      {"its own scale",
       "<Scale handle=\"0x70\"/><TextCDContent><Scale handle=\"0x71\"/><Version value=\"4\"/>"
       "<Default value=\"1\"/><AttachPt value=\"7\"/><NumColumns value=\"2\"/><ColHeight value=\"3\"/>"
       "</TextCDContent>",
       0x71, QVGePoint3d(), true},
      // The second replaces the first, which its holder frees.
      {"two", first + "<TextCDContent><Location x=\"2\" y=\"2\" z=\"2\"/></TextCDContent>", 0, QVGePoint3d(2, 2, 2),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded(drawing("QvDbMTextAttributeObjectContextData",
                          "<HorizontalMode value=\"2\"/><Angle value=\"0.5\"/>" + c.children));
    ASSERT_EQ(loaded.status, QVDB::eOk);
    auto* attribute = dynamic_cast<QVDbMTextAttributeObjectContextData*>(loaded.data());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->rotation(), 0.5);
    QVDbMTextObjectContextData* nested = attribute->getMTextObjectContextData();
    ASSERT_EQ(nested != nullptr, c.nested);
    if (nested == nullptr)
      continue;
    auto* impl = QVDbMTextObjectContextDataImpl::getImpl(nested);
    EXPECT_EQ(handleOf(impl->m_scaleId), c.scale);
    EXPECT_EQ(impl->m_pContext, nullptr);
    EXPECT_TRUE(nested->objectId().isNull());
    EXPECT_EQ(nested->location(), c.location);
    if (c.scale == 0x71) {
      EXPECT_EQ(impl->m_version, 4);
      EXPECT_TRUE(impl->m_isDefault);
      EXPECT_EQ(nested->attachment(), 7);
      EXPECT_EQ(nested->columnCount(), 2);
      EXPECT_EQ(nested->columnHeight(0), 3.0);
    }
  }
}

TEST(XmlContextData, TheMultileaderGeometryComesFromItsNestedElement) {
  Loaded loaded(drawing("QvDbMLeaderObjectContextData",
                        "<Version value=\"4\"/><QvDbMLeaderAnnotContext><LeaderRoot/><LeaderRoot/>"
                        "</QvDbMLeaderAnnotContext>"));
  ASSERT_EQ(loaded.status, QVDB::eOk);
  auto* context = loaded.impl<QVDbMLeaderObjectContextDataImpl>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->m_version, 4);
  EXPECT_EQ(context->m_leaderRoots.size(), 2u);
}

TEST(XmlContextData, ANumberThatIsNoneEndsTheLoad) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.element);
    qvtest::clearLoggedLines();
    Loaded loaded(drawing(kind.element, "<Version value=\"three\"/>"));
    EXPECT_NE(loaded.status, QVDB::eOk);
    EXPECT_TRUE(qvtest::logged("core", "while loading and parsing XML"));
  }
}

// What the engine's writer files, the loader reads: records of every kind
// made in code, dumped and read back, keep their values and, for a short
// form, their extension dictionary.
TEST(XmlContextData, EveryKindMadeInCodeSurvivesDumpAndLoad) {
  qvtest::registerObjectClasses();
  QVDbDatabase source;
  auto* named = dynamic_cast<QVDbDictionary*>(source.getNamedObjectsDictionaryId().openObject(QVDB::kForWrite));
  ASSERT_NE(named, nullptr);
  auto* holder = new QVDbDictionary;
  const QVDbObjectId holderId = named->setAt(L"QVTEST_CONTEXTS", holder);

  auto* mleader = new QVDbMLeaderObjectContextData;
  auto* mtext = new QVDbMTextObjectContextData;
  auto* text = new QVDbTextObjectContextData;
  auto* attribute = new QVDbMTextAttributeObjectContextData;
  auto* block = new QVDbBlkRefObjectContextData;
  auto* leader = new QVDbLeaderObjectContextData;
  auto* fcf = new QVDbFcfObjectContextData;
  QVDbObject* records[] = {mleader, mtext, text, attribute, block, leader, fcf};
  const wchar_t* keys[] = {L"ML", L"MT", L"T", L"MA", L"B", L"L", L"F"};
  std::uint64_t handles[7] = {};
  for (int k = 0; k < 7; ++k) {
    holder->setAt(keys[k], records[k]);
    handles[k] = handleOf(records[k]->objectId());
    auto* common = dynamic_cast<QVDbAnnotScaleObjectContextDataImpl*>(QVDbObjectImpl::getImpl(records[k]));
    common->m_version = 3;
    common->m_isDefault = k % 2 == 0;
    common->m_scaleId = holderId;
  }
  QVDbMLeaderObjectContextDataImpl::getImpl(mleader)->m_leaderRoots.push_back(ML_LeaderRoot());
  mtext->setLocation(QVGePoint3d(1, 2, 3));
  mtext->setDefinedWidth(7.5);
  mtext->setAttachment(QVDbMText::kMiddleCenter);
  text->setRotation(0.25);
  text->setPositionInEcs(QVGePoint2d(4, 5));
  ASSERT_EQ(text->createExtensionDictionary(), QVDB::eOk);
  attribute->setAlignmentPointInEcs(QVGePoint2d(6, 7));
  block->setScaleFactors(QVGeScale3d(2, 3, 4));
  block->setPositionInEcs(QVGePoint3d(8, 9, 10));
  auto* vertices = QVDbLeaderObjectContextDataImpl::getImpl(leader);
  vertices->m_vertices.push_back(QVGePoint3d(1, 1, 0));
  vertices->m_vertices.push_back(QVGePoint3d(2, 3, 0));
  vertices->m_textOffset = QVGeVector3d(0, 0.5, 0);
  fcf->setLocation(QVGePoint3d(3, 2, 1));
  fcf->setHorizontal(QVGeVector3d(0, 1, 0));
  const std::uint64_t textDictionary = handleOf(text->extensionDictionary());

  const qvtest::TempDir dir;
  const std::string root = qvtest::writeDump(source, dir.path()).root();
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);

  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    QVDbObject* back = objectAt(loaded, handles[k]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->isA(), records[k]->isA());
    EXPECT_EQ(handleOf(back->ownerId()), handleOf(holderId));
    auto* common = dynamic_cast<QVDbAnnotScaleObjectContextDataImpl*>(QVDbObjectImpl::getImpl(back));
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->m_isDefault, k % 2 == 0);
    EXPECT_EQ(handleOf(common->m_scaleId), handleOf(holderId));
  }
  EXPECT_EQ(QVDbMLeaderObjectContextDataImpl::getImpl(
                dynamic_cast<QVDbMLeaderObjectContextData*>(objectAt(loaded, handles[0])))
                ->m_leaderRoots.size(),
            1u);
  auto* mtextBack = dynamic_cast<QVDbMTextObjectContextData*>(objectAt(loaded, handles[1]));
  EXPECT_EQ(mtextBack->location(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(mtextBack->definedWidth(), 7.5);
  EXPECT_EQ(mtextBack->attachment(), QVDbMText::kMiddleCenter);
  auto* textBack = dynamic_cast<QVDbTextObjectContextData*>(objectAt(loaded, handles[2]));
  EXPECT_EQ(textBack->rotation(), 0.25);
  EXPECT_EQ(textBack->positionInEcs(), QVGePoint2d(4, 5));
  ASSERT_NE(textDictionary, 0u);
  EXPECT_EQ(handleOf(textBack->extensionDictionary()), textDictionary);
  EXPECT_EQ(dynamic_cast<QVDbTextObjectContextData*>(objectAt(loaded, handles[3]))->alignmentPointInEcs(),
            QVGePoint2d(6, 7));
  auto* blockBack = dynamic_cast<QVDbBlkRefObjectContextData*>(objectAt(loaded, handles[4]));
  EXPECT_EQ(blockBack->scaleFactors(), QVGeScale3d(2, 3, 4));
  EXPECT_EQ(blockBack->positionInEcs(), QVGePoint3d(8, 9, 10));
  auto* leaderBack =
      QVDbLeaderObjectContextDataImpl::getImpl(dynamic_cast<QVDbLeaderObjectContextData*>(objectAt(loaded, handles[5])));
  ASSERT_EQ(leaderBack->m_vertices.size(), 2u);
  EXPECT_EQ(leaderBack->m_vertices[1], QVGePoint3d(2, 3, 0));
  EXPECT_EQ(leaderBack->m_textOffset, QVGeVector3d(0, 0.5, 0));
  auto* fcfBack = dynamic_cast<QVDbFcfObjectContextData*>(objectAt(loaded, handles[6]));
  EXPECT_EQ(fcfBack->location(), QVGePoint3d(3, 2, 1));
  EXPECT_EQ(fcfBack->horizontal(), QVGeVector3d(0, 1, 0));
}

// The scales come after the entities in the document: the per-scale data
// reach the text's manager once the load has read them.
TEST(XmlContextData, AnAnnotativeTextStaysAnnotativeThroughDumpAndLoad) {
  qvtest::registerObjectClasses();
  QVDbDatabase source;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(source.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(space, nullptr);
  auto* text = new QVDbMText;
  QVDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, text), QVDB::eOk);
  text->setContents(L"scaled");
  auto* extension = dynamic_cast<QVDbAnnotativeObjectPE*>(text->queryX(QVDbAnnotativeObjectPE::desc()));
  ASSERT_NE(extension, nullptr);
  ASSERT_EQ(extension->setAnnotative(text, true), QVDB::eOk);

  const qvtest::TempDir dir;
  const std::string root = qvtest::writeDump(source, dir.path()).root();
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(loaded.ReadFile(std::wstring(root.begin(), root.end()).c_str()), QVDB::eOk);
  auto* back = dynamic_cast<QVDbMText*>(objectAt(loaded, handleOf(id)));
  ASSERT_NE(back, nullptr);
  QVDbObjectContextDataManager* manager = QVDbObjectImpl::getImpl(back)->contextDataManager();
  ASSERT_NE(manager, nullptr);
  QVDbContextDataSubManager* scales = manager->getSubManager(L"ACDB_ANNOTATIONSCALES");
  ASSERT_NE(scales, nullptr);
  EXPECT_FALSE(back->extensionDictionary().isNull());
  EXPECT_EQ(scales->getDataCount(), 1u);
}

}  // namespace
