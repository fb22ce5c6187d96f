// QVDbAsciiDxfFiler: ASCII DXF text as groups, a code line and a value line
// each, read from and written to the stream of its controller (the DXF
// loader when reading, the DXF writer when writing). It owns neither the
// stream nor the database.
//
// Reading: a group is read when one is asked for and none is pending;
// nextItem consumes it, pushBackItem makes it pending again, and the typed
// reads interpret the value text of the current group as the read asks,
// whatever the code's type. Lines end at CR, LF, CR LF or LF CR.
//
// Writing: every line ends with CR LF; codes are right-aligned in three
// columns, numbers in fixed widths, doubles with the filer's precision (or
// the one given), texts escaped for the file version.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Db/DbCommonDxfFiler.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QVDbRWStream;

class QVDbAsciiDxfFiler : public QVDbCommonDxfFiler {
 public:
  // The longest code line taken; more bytes on the line are the value line.
  static constexpr unsigned kMaxCodeLine = 256;
  static constexpr int kDefaultDigits = 16;
  // Entry p is half a unit of the p-th decimal: values below it print as 0.
  static const double m_dEpsilonArray[17];

  // No group pending, no lines counted, precision 16.
  QVDbAsciiDxfFiler();
  ~QVDbAsciiDxfFiler() override;

  // Not implemented: the filer keeps no status and has no error text.
  QVDB::ErrorStatus filerStatus() const override;
  void setFilerStatus(QVDB::ErrorStatus status) override;
  void resetFilerStatus() override;
  QVDB::ErrorStatus rewindFiler() override;
  QVDB::ErrorStatus setError(QVDB::ErrorStatus status, const wchar_t* format, ...) override;
  QVDB::ErrorStatus setError(const wchar_t* format, ...) override;
  QVDB::String errorMessage() const override;

  int precision() const override;
  // Decimal places of doubles written with the default precision; the zero
  // threshold follows.
  void setPrecision(int digits) override;
  // Moves the controller's stream; a pending group is dropped. eOk.
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  // Where the next line is read from.
  long tell() const override;

  // Not implemented.
  QVDB::ErrorStatus readResBuf(resbuf* rb) override;
  QVDB::ErrorStatus writeResBuf(const resbuf& rb) override;
  // Writes nothing; eOk.
  QVDB::ErrorStatus writeXDataStart() override;

  // --- reading the groups. Each test reads a group when none is pending
  // and leaves it pending.
  void pushBackItem() override;
  // The end of an object's fields: codes 0, 100, 101 and 1001.
  bool atEOF() override;
  bool atExtendedData() override;
  bool atEndOfObject() override;
  // Not implemented.
  void haltAtClassBoundaries(bool halt) override;
  // A group 101 "Embedded Object" is consumed: true.
  bool atEmbeddedObjectStart() override;
  // Not implemented.
  double elevation() const override;
  double thickness() const override;
  bool isModifyingExistingObject() const override;
  int nextItem() override;
  // The code of the pending group, read first when there is none.
  int currentGroupCode();
  // The next group as a buffer of its code, its value by the code's type
  // (ids as their handles). A code without a type is an internal error.
  QVDB::ErrorStatus nextRb(resbuf* rb) override;

  // --- typed reads of the current group's value
  QVDB::String ReadString() override;
  void ReadString(QVDB::String& value);
  // The value's bytes after caret decoding; AC1021 and later values of
  // ASCII bytes only are tagged UTF-8.
  void ReadAnsiString(AnsiString& value);
  bool ReadBool() override;
  signed char ReadInt8() override;
  short ReadInt16() override;
  int ReadInt32() override;
  std::int64_t ReadInt64() override;
  unsigned char ReadUInt8() override;
  unsigned short ReadUInt16() override;
  unsigned ReadUInt32() override;
  std::uint64_t ReadUInt64() override;
  QVDbHandle ReadHandle() override;
  QVDbObjectId ReadObjectId() override;
  double ReadAngle() override;
  // Degrees become radians for a code of type Angle. invalid_argument when
  // the value holds no number, out_of_range for one beyond a double.
  double ReadDouble() override;
  void ReadBinaryChunk(QVDB::BinaryData& data) override;
  // The coordinates that follow under code + 10 and code + 20 are read
  // with the first (see the implementation for what stays pending).
  void ReadPoint2d(QVGePoint2d& value) override;
  void ReadPoint3d(QVGePoint3d& value) override;
  void ReadVector2d(QVGeVector2d& value) override;
  void ReadVector3d(QVGeVector3d& value) override;
  void ReadScale3d(QVGeScale3d& value) override;
  // A group 100 of exactly this text is consumed: true.
  bool AtSubclassData(const QVDB::String& name) override;
  // Whether the value read as text, each character upper-cased by the C
  // library, is `upperName`.
  bool valueUpperIs(const wchar_t* upperName);

  // --- writing
  void WriteName(int code, const QVDB::String& value) override;
  void WriteString(int code, const QVDB::String& value) override;
  void WriteBool(int code, bool value) override;
  void WriteInt8(int code, signed char value) override;
  void WriteUInt8(int code, unsigned char value) override;
  void WriteInt16(int code, short value) override;
  void WriteUInt16(int code, unsigned short value) override;
  void WriteInt32(int code, int value) override;
  void WriteUInt32(int code, unsigned value) override;
  void WriteInt64(int code, long value) override;
  void WriteUInt64(int code, unsigned long value) override;
  void WriteHandle(int code, QVDbHandle value) override;
  // Ids under ownership codes (350 to 369) also join the DXF writer's queue
  // of objects to write.
  void WriteObjectId(int code, QVDbObjectId value) override;
  void WriteAngle(int code, double value, int precision = kDefaultPrecision) override;
  void WriteDouble(int code, double value, int precision = kDefaultPrecision) override;
  void WritePoint2d(int code, const QVGePoint2d& value, int precision = kDefaultPrecision) override;
  void WritePoint3d(int code, const QVGePoint3d& value, int precision = kDefaultPrecision) override;
  void WriteVector2d(int code, const QVGeVector2d& value, int precision = kDefaultPrecision) override;
  void WriteVector3d(int code, const QVGeVector3d& value, int precision = kDefaultPrecision) override;
  void WriteScale3d(int code, const QVGeScale3d& value, int precision = kDefaultPrecision) override;
  using QVDbDxfFiler::WriteBinaryChunk;
  // Groups of the code with 127 bytes each as hexadecimal text.
  void WriteBinaryChunk(int code, const unsigned char* data, unsigned size) override;
  void WriteEmbeddedObjectStart() override;
  // The bytes as they are.
  void WriteAnsiString(int code, const AnsiString& value);

  // A place in the text to come back to: where the pending group starts,
  // or the stream's position when no group is pending, with the lines read
  // up to there.
  struct Mark {
    long position;
    std::uint64_t line;
  };
  Mark mark() const;
  // Back to the place; the group there is read again.
  void restore(const Mark& place);

  // Small writers leave the subclass markers out of records of R13 and
  // later files. Given the markers such a record lacks, the filer reads
  // them as if they stood before the record's first group that is not one
  // of the object's own (handle, owner, reactors, extension dictionary); an
  // empty list stops that. Whether the record holds a marker is looked up
  // from the group to come up to the next group 0; the place is kept.
  void supplySubclassMarkers(std::vector<std::string> markers);
  bool recordHoldsSubclassMarker();
  // Whether a group 100 of the text was read since the mark was last set
  // to false, and whether a group of the fields (not the object's own:
  // handle, owner, reactors, extension dictionary) came before it: the
  // loader asks them record by record.
  struct MarkerState {
    bool markerRead = false;
    bool fieldBeforeMarker = false;
  };
  bool subclassMarkerRead() const { return m_markerRead; }
  MarkerState markerState() const { return {m_markerRead, m_fieldBeforeMarker}; }
  void setMarkerState(const MarkerState& state) {
    m_markerRead = state.markerRead;
    m_fieldBeforeMarker = state.fieldBeforeMarker;
  }
  // Both anew from the group to come on, the pending one included.
  void watchMarkersFromHere();
  // Whether the record whose groups begin at `fields` holds groups of its
  // fields (beyond the object's own ones) and no subclass marker, up to
  // the next group 0; the place is kept.
  bool recordHoldsFieldsWithoutMarker(const Mark& fields);

  // A record of the file read into an object the database held before the
  // read: the ids the file gives by the record's handle name that object.
  void aliasHandle(const QVDbHandle& handle, const QVDbObjectId& id) {
    m_aliases[static_cast<std::uint64_t>(handle)] = id;
  }

  // The group read last, for a message: `group 10 "abc" at line 17`.
  std::string currentGroupText() const;
  // Whether the first line read starts with UTF-8's byte-order mark.
  bool startsWithByteOrderMark() const;
  // The lines read so far.
  std::uint64_t currentLine() const { return m_lines; }
  void setCurrentLine(std::uint64_t line) { m_lines = line; }

  // The text as the file version keeps it: from AC1021 UTF-8, earlier ASCII
  // with \U+ escapes; control characters and carets as caret pairs in both.
  const AnsiString& convertToDxf(const QVDB::String& text);
  static AnsiString convertToDxfAnsi(const AnsiString& text);
  // Undoing the caret pairs.
  static QVDB::String convertFromDxf(const QVDB::String& text);
  static AnsiString convertFromDxfAnsi(const AnsiString& text);

  // The text of a double and of a vector component as written, without the
  // line end; `digits` -1 is the filer's precision.
  void formatDouble(char* buffer, double value, int digits) const;
  static void formatVector(char* buffer, double value);
  // Whether the value prints as 0 with these digits.
  bool isZero(double value, int digits) const;

 private:
  enum State { NotReady, Ready };

  QVDbRWStream* stream() const;
  void readNext();
  // The next supplied marker in place of the group read last, which is
  // read again after it.
  void supplyMarker();
  void readGroupIfNone();
  // Reads the groups from `from` up to the next group 0 or until `look`
  // answers false, and comes back to the place it left.
  template <class Look>
  void lookAhead(const Mark& from, Look look);
  // The stream to read, the read-ahead dropped when the stream is another
  // one or was moved by someone else; logic_error without a stream.
  QVDbRWStream* readStream();
  // Whether the read-ahead still stands for the stream's bytes.
  bool readAheadValid(QVDbRWStream* s) const;
  // The next bytes of the stream into the read-ahead, which must be used
  // up; false at the end of the stream.
  bool fillReadAhead(QVDbRWStream* s);
  // The stream to write to, at the place reading reached.
  QVDbRWStream* writeStream();
  // One line into `line`, at most `limit` bytes; logic_error at the end of
  // the stream.
  void readLine(QVDbRWStream* s, std::string& line, unsigned long limit);
  std::uint64_t streamSize(QVDbRWStream* s);
  long percentOf(QVDbRWStream* s, std::uint64_t position);
  // The value as it is when it is ASCII without carets: then the text read
  // is its bytes.
  bool valueIsPlain() const;
  long readLong() const;
  std::int64_t readLongLong() const;
  double readDoubleValue() const;
  // x, then y and z when the groups that follow carry them.
  void readCoordinates(double* xyz, int count, bool readAhead);

  void putCode(int code);
  void putLine(const char* text, unsigned length);
  void putNumber(int code, int width, long long value);
  void putDouble(int code, double value, int digits);
  void putVector(int code, double value);
  void putText(int code, const char* bytes, unsigned long length);

  std::map<std::uint64_t, QVDbObjectId> m_aliases;
  State m_state = NotReady;
  std::uint64_t m_lines = 0;
  // Where the group read last began.
  long m_groupPosition = 0;
  std::uint64_t m_groupLine = 0;
  short m_groupCode = 0;
  std::string m_value;
  std::string m_codeLine;
  AnsiString m_converted;
  char m_line[260] = {};
  int m_precision = kDefaultDigits;
  double m_zeroThreshold = 5e-17;
  // The stream size, taken once per stream: asking a file for it costs two
  // seeks.
  QVDbRWStream* m_sizedStream = nullptr;
  std::uint64_t m_streamSize = 0;
  // Bytes read ahead of the lines: taking them one by one from the stream
  // cost more than the parsing. They are bytes from m_readAheadStart of
  // m_readAheadStream, which stands at m_streamAt after them.
  std::unique_ptr<char[]> m_readAhead;
  QVDbRWStream* m_readAheadStream = nullptr;
  std::uint64_t m_readAheadStart = 0;
  std::uint64_t m_streamAt = 0;
  unsigned m_readAheadEnd = 0;
  unsigned m_readAt = 0;
  // Markers still to be given to a record without them, first first.
  std::vector<std::string> m_suppliedMarkers;
  bool m_markerRead = false;
  bool m_fieldBeforeMarker = false;
};

// Parses a code line: blanks skipped, then 1 to 5 digits, the rest ignored;
// false, with code 0, for a line that holds no code.
bool gc_atoi(const char* text, short& code);
// The two upper-case hexadecimal digits of the byte, high digit first.
void byte_to_hex(char* buffer, unsigned char byte);
