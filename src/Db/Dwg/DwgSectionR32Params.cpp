/*
 * Holds the parameters of one section as plain values; the constructor stores its arguments as
 * given, without a range check.
 */
#include <QV/Db/DwgSectionR32Params.h>

QVDwgSectionR32Params::QVDwgSectionR32Params(const QVDB::String& name_, std::uint64_t sectionSize_,
                                             unsigned maxDecompressedSize_, unsigned reserved_, unsigned compressed_,
                                             unsigned encrypted_)
    : name(name_),
      sectionSize(sectionSize_),
      maxDecompressedSize(maxDecompressedSize_),
      reserved(reserved_),
      compressed(compressed_),
      encrypted(encrypted_) {}

// Returns this object, so calls can be chained.
QVDwgSectionR32Params& QVDwgSectionR32Params::Set(const QVDwgSectionR32Params& other) { return *this = other; }
