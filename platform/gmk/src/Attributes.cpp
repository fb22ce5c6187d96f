/*
 * Keeps at most one attribute of each type and a reference on each one held. Setters and container
 * copies go through Duplicate, while AddAttribute can also take the caller's object itself.
 */
#include <gmk/GkColor.h>

GkAttributeContainer::GkAttributeContainer(const GkAttributeContainer& other) { *this = other; }

GkAttributeContainer& GkAttributeContainer::operator=(const GkAttributeContainer& other) {
  if (this == &other)
    return *this;
  Clear();
  for (const GkAttribute* a : other.m_attributes)
    SetSimpleAttribute(*a);
  return *this;
}

GkAttributeContainer::~GkAttributeContainer() { Clear(); }

void GkAttributeContainer::Clear() {
  std::vector<GkAttribute*> attributes;
  // The list is emptied before the first Release, so the container no longer names attributes that
  // are being let go.
  attributes.swap(m_attributes);
  for (GkAttribute* a : attributes)
    a->Release();
}

void GkAttributeContainer::SetSimpleAttribute(const GkAttribute& attribute) {
  AddAttribute(attribute.Duplicate(), true, false);
}

GkAttribute* GkAttributeContainer::SetSimpleAttribute(GkeAttributeType type) const {
  for (GkAttribute* a : m_attributes)
    if (a->AttributeType() == type)
      return a;
  return nullptr;
}

bool GkAttributeContainer::AddAttribute(GkAttribute* attribute, bool replace, bool copy) {
  if (!attribute)
    return false;
  GkAttribute* held = copy ? attribute->Duplicate() : attribute;
  for (GkAttribute*& a : m_attributes)
    if (a->AttributeType() == held->AttributeType()) {
      if (!replace) {
        // The caller's own attribute stays the caller's.
        if (copy)
          delete held;
        return false;
      }
      // Taking the new reference first keeps the attribute alive when the same object replaces
      // itself.
      held->AddRef();
      a->Release();
      a = held;
      return true;
    }
  held->AddRef();
  m_attributes.push_back(held);
  return true;
}
