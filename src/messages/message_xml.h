#pragma once
// MessageXml: the GBK text form of a message bean.
//   BeanToXml(bean)      -> "<?xml version="1.0" encoding="GBK"?><DATA>...</DATA>"
//   XmlToBean(xml, bean) fills an existing bean (as a rule one just built).
// Writing never fails. Reading throws vusk::Error for a bad integer
// ("Invalid integer value (%s).") or date ("Error in datetime property %s")
// value and for a text past the reader's own limit (limits::kXmlNodes:
// "报文超出读取上限:" with where and why); a text without the exact
// declaration or <DATA> root is ignored, and a malformed text is read as far
// as it was well-formed, without an error.
// The first date element read sets the process date settings to "-" and
// "yyyy-mm-dd" (platform::processDateSettings()).
#include <string>
#include <string_view>

#include "messages/records.h"
#include "messages/xml_document.h"

namespace vusk::messages {

template <class Bean>
std::string BeanToXml(const Bean& bean);

// Whether `text` has the frame of a message: the exact declaration, then the
// root <DATA>. XmlToBean reads nothing from a text without it.
bool hasMessageFrame(std::string_view text);

template <class Bean>
void XmlToBean(std::string_view xml, Bean& bean);

// As XmlToBean, and says where and why the reader stopped (Complete: the
// root's end tag was read). A limit is not thrown here: the caller that
// needs the whole text (the monitoring store) decides.
template <class Bean>
XmlStopPoint readMessageXml(std::string_view xml, Bean& bean);

// "<why> at byte <offset>", for messages about a text that was not read whole.
std::string describeStop(const XmlStopPoint& stop);

// Defined for every bean type of records.h in message_xml.cpp.
#define VUSK_DECLARE_MESSAGE_XML(Bean)                    \
    extern template std::string BeanToXml(const Bean&); \
    extern template void XmlToBean(std::string_view, Bean&); \
    extern template XmlStopPoint readMessageXml(std::string_view, Bean&);
VUSK_MESSAGE_BEANS(VUSK_DECLARE_MESSAGE_XML)
#undef VUSK_DECLARE_MESSAGE_XML

}  // namespace vusk::messages
