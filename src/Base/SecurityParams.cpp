/*
 * Sets the default security parameters and dumps them as one XML node with a named value per
 * field, the flags in hexadecimal.
 */
#include <QV/Base/SecurityParams.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <string>

namespace QVDB {

namespace {

// Passing the length keeps zero characters inside the text, which a plain c_str() copy would cut
// at.
std::wstring wide(const String& text) { return std::wstring(text.c_str(), text.length()); }

}  // namespace

SecurityParams::SecurityParams()
    : flags(0), provType(0), algId(kDefaultAlgId), keyLength(kDefaultKeyLength) {}

SecurityParams::~SecurityParams() = default;

void SecurityParams::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"SecurityParams");
  // Without a child node the dump is skipped silently.
  if (node == nullptr)
    return;
  node->WriteUInt32Hex(flags, L"Flags", -1, true);
  node->WriteUInt32(provType, L"ProvType", -1, true);
  node->WriteString(wide(provName), L"ProvName", -1, true);
  node->WriteUInt32(algId, L"AlgId", -1, true);
  node->WriteUInt32(keyLength, L"KeyLength", -1, true);
  node->WriteString(wide(certSubject), L"CertSubject", -1, true);
  node->WriteString(wide(certIssuer), L"CertIssuer", -1, true);
  node->WriteString(wide(certSerialNum), L"CertSerialNum", -1, true);
  node->WriteString(wide(comment), L"Comment", -1, true);
  node->WriteString(wide(timeServer), L"TimeServer", -1, true);
}

}  // namespace QVDB
