#pragma once
// MessageXml: the GBK text form of a message bean.
//   BeanToXml(bean)      -> "<?xml version="1.0" encoding="GBK"?><DATA>...</DATA>"
//   XmlToBean(xml, bean) fills an existing bean (as a rule one just built).
// Writing never fails. Reading throws vusk::Error only for a bad integer
// ("Invalid integer value (%s).") or date ("Error in datetime property %s")
// value; a text without the exact declaration or <DATA> root is ignored, and
// a malformed text is read as far as it was well-formed, without an error.
// The first date element read sets the process date settings to "-" and
// "yyyy-mm-dd" (platform::processDateSettings()).
#include <string>
#include <string_view>

#include "messages/records.h"

namespace vusk::messages {

template <class Bean>
std::string BeanToXml(const Bean& bean);

// Whether `text` has the frame of a message: the exact declaration, then the
// root <DATA>. XmlToBean reads nothing from a text without it.
bool hasMessageFrame(std::string_view text);

template <class Bean>
void XmlToBean(std::string_view xml, Bean& bean);

// Defined for every bean type of records.h in message_xml.cpp.
#define VUSK_DECLARE_MESSAGE_XML(Bean)                    \
    extern template std::string BeanToXml(const Bean&); \
    extern template void XmlToBean(std::string_view, Bean&);
VUSK_MESSAGE_BEANS(VUSK_DECLARE_MESSAGE_XML)
#undef VUSK_DECLARE_MESSAGE_XML

}  // namespace vusk::messages
