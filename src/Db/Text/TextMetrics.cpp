#include <QV/Db/TextMetrics.h>

#include "Text/Engine.h"

#include <new>

using textmetrics::Engine;

void* tu_engine_create() {
  try {
    return new Engine();
  } catch (...) {
    // Even without memory for an engine the caller gets a handle that answers.
    return nullptr;
  }
}

void tu_engine_free(void* engine) { delete Engine::fromHandle(engine); }

int tu_get_parametrs(void* engine, const tu_text_s_* request, tu_text_param_s_* answer) {
  Engine* self = Engine::fromHandle(engine);
  if (self == nullptr)
    return Engine::kEngineFailed;
  if (request == nullptr || answer == nullptr)
    return Engine::kNotFound;
  try {
    return self->GetParametrs(*request, *answer);
  } catch (...) {
    // A catalogue or a face that could not be had, in whatever way.
    return Engine::kNoFaceOrSize;
  }
}

int tu_add_font_source_parametrs(void* engine, const wchar_t* const* paths, int count) {
  if (Engine* self = Engine::fromHandle(engine)) {
    try {
      return self->AddFontSources(paths, count);
    } catch (...) {
      return 0;
    }
  }
  return 0;
}
