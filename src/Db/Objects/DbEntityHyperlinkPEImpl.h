// QVDbEntityHyperlinkPEImpl: the engine's hyperlink extension, one object
// shared by every class that carries hyperlinks, and the reader and writer
// of the "PE_URL" extended data that holds them:
//
//   1000 name
//   1002 "{"                 when a description block follows
//     1000 description
//     1000 sub-location      optional
//     1002 "{" 1071 flags 1002 "}"   optional, read only
//   1002 "}"
#pragma once

#include <QV/Db/DbEntityHyperlinkPE.h>
#include <QV/Base/String.h>

struct resbuf;
class QVDbHyperlink;

class QVDbEntityHyperlinkPEImpl : public QVDbEntityHyperlinkPE {
 public:
  // The object attached at start-up.
  static QVDbEntityHyperlinkPEImpl& instance();

  QVDB::ErrorStatus getHyperlinkCollection(const QVArray<QVDbObjectId>*& path, QVDbHyperlinkCollection*& result,
                                           bool oneOnly, bool) override;
  QVDB::ErrorStatus getHyperlinkCollection(QVDbObject* object, QVDbHyperlinkCollection*& result, bool oneOnly,
                                           bool) override;
  // Not implemented.
  QVDB::ErrorStatus getHyperlinkCount(const QVArray<QVDbObjectId>*& path, unsigned& count, bool) override;
  QVDB::ErrorStatus getHyperlinkCount(QVDbObject* object, unsigned& count, bool) override;
  QVDB::ErrorStatus hasHyperlink(const QVArray<QVDbObjectId>*& path, bool& has, bool) override;
  QVDB::ErrorStatus hasHyperlink(QVDbObject* object, bool& has, bool) override;
  QVDB::ErrorStatus setHyperlinkCollection(QVDbObject* object, QVDbHyperlinkCollection* collection) override;

  // Appends the hyperlinks stored in `object` (a database object) to the
  // collection, only the first with `oneOnly`.
  void getHyperlinks(QVRxObject* object, QVDbHyperlinkCollection* collection, bool oneOnly);
};

namespace xdata {

// One hyperlink's items from `rb` on: true when one was read, `rb` then on
// the item after it; false at the end or at an item that starts none (`rb`
// then null). Values the items do not hold keep what the caller passed.
bool readNextUrl(resbuf*& rb, QVDB::String& name, QVDB::String& description, QVDB::String& subLocation, int& flags);
// Appends the link's items after `tail` (no flags; a sub-location only with
// a description); `tail` ends on the last item appended.
void addNextUrl(resbuf*& tail, QVDbHyperlink* link);
// A node of the code with a copy of the text, linked after `tail`, which
// then is that node; returns it.
resbuf* addString(resbuf*& tail, int code, const wchar_t* text);

}  // namespace xdata
