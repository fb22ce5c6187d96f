// An object's state kept in memory as its record of the current version,
// written by a filer of memory images: what a file leaves out or reads back
// otherwise is kept as the object holds it. Reading the image back into the
// object gives it that state again. The extended data are not part of it:
// their store is shared, and kept as it is.
#pragma once

#include <QV/Base/BinaryData.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QVDbDatabase;
class QVDbObject;

// An image where it lies: its bytes and the bit its references start at.
struct QVDbRecordImageView {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::uint64_t handleStart = 0;

  bool operator==(const QVDbRecordImageView& other) const;
  bool operator!=(const QVDbRecordImageView& other) const { return !(*this == other); }
};

// The images of one object after another. The filer stands for the
// database while the imager lives, and its buffers serve every image: set
// up for each, a pass over a drawing's objects would take as long again.
// Nothing but images should run meanwhile: getters that would make or keep
// a default (a layer's material, an entity's plot style) give none then.
class QVDbRecordImager {
 public:
  explicit QVDbRecordImager(QVDbDatabase& db);
  ~QVDbRecordImager();
  QVDbRecordImager(const QVDbRecordImager&) = delete;
  QVDbRecordImager& operator=(const QVDbRecordImager&) = delete;

  // The image of `object`, held until the next; false, an empty image, when
  // the object's writer throws.
  bool write(const QVDbObject& object);
  QVDbRecordImageView image() const;

  // `object` takes the state `image` holds: its fields are read from it,
  // over what it holds now. False when the reader fails or throws; what it
  // read so far stays.
  bool read(QVDbObject& object, const QVDbRecordImageView& image);

 private:
  struct Pass;
  std::unique_ptr<Pass> m_pass;
};

// Many images in one block, each found by the number `add` gave it.
class QVDbRecordImages {
 public:
  std::size_t add(const QVDbRecordImageView& image);
  // Valid until the next `add`.
  QVDbRecordImageView at(std::size_t index) const;
  std::size_t count() const { return m_images.size(); }
  void reserve(std::size_t images, std::size_t bytes);

 private:
  struct Place {
    std::size_t at = 0;
    std::size_t size = 0;
    std::uint64_t handleStart = 0;
  };
  std::vector<unsigned char> m_bytes;
  std::vector<Place> m_images;
};

// One image of its own.
struct QVDbRecordImage {
  QVDB::BinaryData data;
  std::uint64_t handleStart = 0;

  QVDbRecordImageView view() const { return {data.data(), data.size(), handleStart}; }
  bool operator==(const QVDbRecordImage& other) const { return view() == other.view(); }
  bool operator!=(const QVDbRecordImage& other) const { return !(*this == other); }
};

// The image of `object` by an imager of its own; false, `image` empty, when
// the object's writer throws.
bool writeRecordImage(QVDbDatabase& db, const QVDbObject& object, QVDbRecordImage& image);

// `object` takes the state `image` holds, as `QVDbRecordImager::read`.
bool readRecordImage(QVDbDatabase& db, QVDbObject& object, const QVDbRecordImage& image);
