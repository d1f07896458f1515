/*
 * Keeps the UTF-8 text as a member, so what()'s pointer stays valid.
 */
#include "platform/Error.h"

namespace platform {

Error::Error(long number, const QString& description, const QString& source)
    : m_number(number), m_description(description), m_source(source), m_what(description.toUtf8())
{
}

} // namespace platform
