// An entity's modeler data as the drawing holds it (SAT text or SAB bytes),
// and the report of a body the 3D model did not take.
#pragma once

#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/ImpMessages.h"

#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdAcisFormat.h>
#include <QV/Wrapper/OdMemoryStream.h>

#include <cstdint>
#include <limits>
#include <string>

// The status of the entity's `acisOut` (0 when written); the text holds
// what the stream held, at most 2^32 - 1 bytes. The facade's errors are
// the caller's to catch.
template <class TEntity>
int WriteModelerText(const TEntity& entity, std::string& text) {
  text.clear();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(2048);
  if (!stream)
    return -1;
  const int status = int(entity.acisOut(stream.get(), kAf_ASCII_700));
  stream->rewind();
  const std::uint64_t length = stream->length();
  const std::uint64_t cap = std::numeric_limits<std::uint32_t>::max();
  text.assign(std::size_t(length < cap ? length : cap), '\0');
  if (!text.empty())
    stream->getBytes(&text[0], unsigned(text.size()));
  return status;
}

// Said on the import's channel, so that no body is left out silently.
inline void ReportBodyNotTaken(const OdDbEntity& ent, const char* reason) {
  Log::Get(impmsg::kChannel)
      ->warn(impmsg::kBodyNotTaken, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent), reason);
}
