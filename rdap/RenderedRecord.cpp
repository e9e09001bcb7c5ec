#include "rdap/RenderedRecord.h"

RenderedRecord::RenderedRecord(std::size_t limit, const JsonValue& answer)
    : RenderedText(limit), m_redactions(RedactionNotes(answer))
{
}
