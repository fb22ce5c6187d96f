// The parts of a drawing: one layout sheet with its stamp (a parts list:
// the sheets its rows fill), the technical
// demand, the roughness sign, and one sheet parts list in the first
// collection of parts list descriptions (the second is empty). They
// hold nothing of their own here: plug-ins only reach them.
#include "Document.h"

namespace tvhost::model {
namespace {

// The host kind each part answers.
template <class I>
constexpr int kPartType = 0;
template <>
constexpr int kPartType<tvapi::IStamp> = tvapi::tvObjectStamp;
template <>
constexpr int kPartType<tvapi::ITechnicalDemand> = tvapi::tvObjectTechnicalDemand;
template <>
constexpr int kPartType<tvapi::ISpecRough> = tvapi::tvObjectSpecRough;
template <>
constexpr int kPartType<tvapi::ISheetPartsList> = tvapi::tvObjectPartsListObject;

template <class I>
class PartObject final : public Counted, public I {
 public:
  TVHOST_FACES(PartObject, I, tvapi::ITarvenAPIObject)
  bool IsValid() override { return true; }
  tvapi::IApplicationPtr GetApplication() override { return applicationPtr(); }
  int GetAPIObjectType() override { return kPartType<I>; }
};

template <class I>
tvapi::SmartPtr<I> part() {
  return new PartObject<I>;
}

class LayoutSheetObject final : public Counted, public tvapi::ILayoutSheet {
 public:
  TVHOST_FACES(LayoutSheetObject, tvapi::ILayoutSheet)
  tvapi::IStampPtr GetStamp() override { return part<tvapi::IStamp>(); }
};

class LayoutSheetsObject final : public Counted, public tvapi::ILayoutSheets {
 public:
  explicit LayoutSheetsObject(std::size_t count) : count_(count) {}
  TVHOST_FACES(LayoutSheetsObject, tvapi::ILayoutSheets)
  std::size_t GetCount() override { return count_; }
  tvapi::ILayoutSheetPtr GetItem(std::size_t index) override {
    return index < count_ ? new LayoutSheetObject : nullptr;
  }

 private:
  std::size_t count_;
};

class DescriptionObject final : public Counted, public tvapi::IPartsListDescription {
 public:
  TVHOST_FACES(DescriptionObject, tvapi::IPartsListDescription)
  tvapi::ISheetPartsListPtr GetSheetPartsList() override {
    return part<tvapi::ISheetPartsList>();
  }
};

class DescriptionsObject final : public Counted, public tvapi::IPartsListDescriptions {
 public:
  explicit DescriptionsObject(std::size_t count) : count_(count) {}
  TVHOST_FACES(DescriptionsObject, tvapi::IPartsListDescriptions)
  std::size_t GetCount() override { return count_; }
  tvapi::IPartsListDescriptionPtr GetItem(std::size_t index) override {
    return index < count_ ? new DescriptionObject : nullptr;
  }

 private:
  std::size_t count_;
};

}  // namespace

// A drawing has its one sheet; a parts list the sheets its rows fill.
tvapi::ILayoutSheetsPtr DocumentObject::GetLayoutSheets() {
  if (!IsValid())
    return nullptr;
  if (GetDocumentType() == tvapi::tvDocumentPartsList)
    return new LayoutSheetsObject(std::size_t(partsListSheets(*this)));
  if (GetDocumentType() != tvapi::tvDocumentDrawing)
    return nullptr;
  return new LayoutSheetsObject(1);
}

tvapi::ITechnicalDemandPtr DocumentObject::GetTechnicalDemand() {
  return IsValid() ? part<tvapi::ITechnicalDemand>() : nullptr;
}

tvapi::ISpecRoughPtr DocumentObject::GetSpecRough() { return IsValid() ? part<tvapi::ISpecRough>() : nullptr; }

tvapi::IPartsListDescriptionsPtr DocumentObject::GetPartsListDescriptions() {
  return IsValid() ? new DescriptionsObject(1) : nullptr;
}

tvapi::IPartsListDescriptionsPtr DocumentObject::GetPartsListDescriptions2() {
  return IsValid() ? new DescriptionsObject(0) : nullptr;
}

}  // namespace tvhost::model
