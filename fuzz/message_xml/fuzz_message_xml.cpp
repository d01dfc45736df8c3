// Reads any text into the beans with a detail list and with every field kind,
// then writes the result back: neither may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "messages/message_xml.h"
#include "platform/error.h"

namespace {

template <class Bean>
void readAndWrite(std::string_view text) {
    Bean bean;
    try {
        vusk::messages::XmlToBean(text, bean);
    } catch (const vusk::Error&) {
        // bad integer or date value: what was read so far stays
    }
    (void)vusk::messages::BeanToXml(bean);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    readAndWrite<vusk::messages::TI1OutBean>(text);
    readAndWrite<vusk::messages::TE1InBean>(text);
    readAndWrite<vusk::messages::TD1InBean>(text);
    return 0;
}
