/*
 * Builds a hyperlink from its texts and picks the text to show for it.
 */
#include "Objects/DbHyperlinkImpl.h"

#include <QV/Base/Hooks.h>

QVDbHyperlinkImpl::QVDbHyperlinkImpl(const QVDB::String& name, const QVDB::String& description,
                                     const QVDB::String& subLocation)
    : m_name(name), m_description(description), m_subLocation(subLocation) {}

QVDbHyperlinkImpl::~QVDbHyperlinkImpl() = default;

// The description wins when there is one. Otherwise name "plan.dwg" with sub-location "Sheet1"
// gives "plan.dwg - Sheet1", and without a sub-location just "plan.dwg".
QVDB::String QVDbHyperlinkImpl::getDisplayString() const {
  if (!m_description.isEmpty())
    return m_description;
  if (m_subLocation.isEmpty())
    return m_name;
  return m_name + L" - " + m_subLocation;
}

int QVDbHyperlinkImpl::getNestedLevel() const { QV_NOT_IMPLEMENTED("getNestedLevel"); }

bool QVDbHyperlinkImpl::isOutermostContainer() const { QV_NOT_IMPLEMENTED("isOutermostContainer"); }
