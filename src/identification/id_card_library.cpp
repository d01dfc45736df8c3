#include "identification/id_card_library.h"

#include "identification/vendor/answer_buffer.h"

namespace vusk::identification {

template <typename Entry, typename... Args>
int IdCardLibrary::call(Entry& entry, Args... args) {
    std::lock_guard guard(lock_);
    if (!table_.bound() && !table_.bind(kIdCardReaderDll).loaded) {
        table_.unbind();  // tried again at the next call
        return -1;
    }
    return entry ? entry(args...) : -1;
}

int IdCardLibrary::dc_init(int port, int baud) { return call(table_.dc_init, port, baud); }
int IdCardLibrary::dc_exit(int device) { return call(table_.dc_exit, device); }
int IdCardLibrary::dc_find_i_d(int device) { return call(table_.dc_find_i_d, device); }
int IdCardLibrary::dc_start_i_d(int device) { return call(table_.dc_start_i_d, device); }
int IdCardLibrary::dc_end_i_d(int identity) { return call(table_.dc_end_i_d, identity); }

int IdCardLibrary::dc_i_d_query_photo_file(int identity, const std::string& nativePath) {
    if (!isPlainText(nativePath)) return -1;
    return call(table_.dc_i_d_query_photo_file, identity, nativePath.c_str());
}

std::string IdCardLibrary::query(IdCardField field, int identity) {
    using Query = decltype(table_.dc_i_d_query_name);
    Query* const entries[] = {&table_.dc_i_d_query_name,       &table_.dc_i_d_query_id_number,
                              &table_.dc_i_d_query_sex,        &table_.dc_i_d_query_birth,
                              &table_.dc_i_d_query_address,    &table_.dc_i_d_query_department,
                              &table_.dc_i_d_query_expire_day, &table_.dc_i_d_query_nation};
    const Query& entry = *entries[static_cast<std::size_t>(field)];
    std::lock_guard guard(lock_);
    if (!table_.bound() || !entry) return {};
    return boundedCopy(entry(identity), kIdCardTextBytes);  // the reader's own text: copied at once
}

void IdCardLibrary::unload() {
    std::lock_guard guard(lock_);
    table_.unbind();
}

}  // namespace vusk::identification
