/*
 * Stands in for the card driver, the identity-card reader and the voucher library behind their
 * interfaces. A test sets the answers first, hands the fake to the code under test and afterwards
 * inspects the recorded calls. The card driver and the voucher library step through a list of
 * answers and stay on the last one, while the card reader returns fixed values. The voucher
 * library also hands out loaded objects that refer back to the fake, so it must outlive them.
 */
#pragma once
// In-process fakes of the vendor devices, for business tests that need no
// real library: each answers from a table the test fills and records every
// call. The shared-library doubles (tools/sim/doubles) test the libraries'
// binding instead. Header-only.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "identification/card_driver.h"
#include "identification/id_card_device.h"
#include "identification/voucher_library.h"

namespace vusk::test {

using identification::CardDriver;
using identification::DriverAnswer;
using identification::IdCardDevice;
using identification::IdCardField;
using identification::LoadedVoucherLibrary;
using identification::VoucherLibrary;
using identification::kDriverAnswerBytes;
using identification::kDriverFault;

// The card driver: answers per entry, given in turn (the last repeats; an
// entry without answers is a driver fault), every call with its argument.

struct DriverCall {
    std::string entry;
    std::string argument;  // the integer or text passed in
    // The buffer size the caller asked for in iReadQRInfoBas; the other entries record the
    // default, kDriverAnswerBytes.
    std::size_t answerBytes = 0;
    bool operator==(const DriverCall&) const = default;
};

class FakeCardDriver : public CardDriver {
public:
    // Replaces the entry's list and starts again at its first answer, so a test can script a new
    // sequence halfway through.
    void answer(const std::string& entry, std::vector<DriverAnswer> answers) { answers_[entry] = {std::move(answers), 0}; }
    const std::vector<DriverCall>& calls() const { return calls_; }
    std::vector<std::string> entriesCalled() const {
        std::vector<std::string> names;
        for (const DriverCall& c : calls_) names.push_back(c.entry);
        return names;
    }

    DriverAnswer iReadCardBas(int cardType) override { return next("iReadCardBas", std::to_string(cardType)); }
    DriverAnswer iReadCardBas_HSM_Step1(int cardType) override {
        return next("iReadCardBas_HSM_Step1", std::to_string(cardType));
    }
    DriverAnswer iReadCardBas_HSM_Step2(std::string_view input) override {
        return next("iReadCardBas_HSM_Step2", std::string(input));
    }
    DriverAnswer iVerifyPIN(int cardType) override { return next("iVerifyPIN", std::to_string(cardType)); }
    DriverAnswer iChangePIN(int cardType) override { return next("iChangePIN", std::to_string(cardType)); }
    DriverAnswer iReadQRInfoBas(std::string_view qrCode, std::size_t answerBytes) override {
        return next("iReadQRInfoBas", std::string(qrCode), answerBytes);
    }

private:
    struct Answers {
        std::vector<DriverAnswer> list;
        std::size_t next = 0;
    };
    DriverAnswer next(const std::string& entry, std::string argument, std::size_t answerBytes = kDriverAnswerBytes) {
        // Recorded before the lookup, so a call to an entry without answers still shows up in
        // calls().
        calls_.push_back({entry, std::move(argument), answerBytes});
        auto it = answers_.find(entry);
        // The empty list must be caught here, because size() - 1 below would wrap around.
        if (it == answers_.end() || it->second.list.empty()) return {kDriverFault, "no answer for " + entry};
        Answers& a = it->second;
        // The position stops at the list's size and the index at its last element: with two
        // answers, four calls take 0, 1, 1, 1.
        const DriverAnswer& answer = a.list[std::min(a.next, a.list.size() - 1)];
        if (a.next < a.list.size()) ++a.next;
        return answer;
    }

    std::map<std::string, Answers> answers_;
    std::vector<DriverCall> calls_;
};

// The identity-card reader: one result per step, texts per field.
struct FakeIdCardDevice : IdCardDevice {
    // The differing defaults show in the log which handle a caller passed on: a step given the
    // result of dc_init logs "find 7", one given that of dc_start_i_d logs "end 3".
    int init = 7, find = 0, start = 3, photo = 0;
    std::map<IdCardField, std::string> texts;
    std::vector<std::string> calls;  // "init 100,100", "query 3", ...
    std::string photoPath;

    int dc_init(int port, int baud) override {
        calls.push_back("init " + std::to_string(port) + "," + std::to_string(baud));
        return init;
    }
    int dc_exit(int device) override { return note("exit", device, 0); }
    int dc_find_i_d(int device) override { return note("find", device, find); }
    int dc_start_i_d(int device) override { return note("start", device, start); }
    std::string query(IdCardField field, int identity) override {
        note("query", identity, 0);
        // A field the test did not set reads as an empty text. The log holds the identity but not
        // which field was asked for.
        return texts[field];
    }
    int dc_i_d_query_photo_file(int identity, const std::string& path) override {
        // Keeps the path of the latest request; no photo file is written.
        photoPath = path;
        return note("photo", identity, photo);
    }
    int dc_end_i_d(int identity) override { return note("end", identity, 0); }

private:
    int note(const char* what, int handle, int result) {
        calls.push_back(std::string(what) + " " + std::to_string(handle));
        return result;
    }
};

// The voucher library: loads while `present`; each NationEcTrans call takes
// the next reply (the last repeats), or throws when its code is "throw".
class FakeVoucherLibrary : public VoucherLibrary {
public:
    struct Reply {
        std::string code, answer;
    };
    struct Request {
        std::string address, request;
    };
    bool present = true;
    bool hasEntry = true;
    std::string version;
    std::vector<Reply> replies{{"0", "{\"code\":0}"}};
    std::vector<Request> requests;
    int loads = 0, kept = 0;

    std::unique_ptr<LoadedVoucherLibrary> load() override {
        // A missing library gives null and is not counted in loads.
        if (!present) return nullptr;
        ++loads;
        return std::make_unique<Loaded>(*this);
    }
    // The library passed in is destroyed when the call ends; what remains is the count, and the
    // replies and requests live in the fake itself.
    void keepLoaded(std::unique_ptr<LoadedVoucherLibrary>) override { ++kept; }

private:
    class Loaded : public LoadedVoucherLibrary {
    public:
        explicit Loaded(FakeVoucherLibrary& owner) : owner_(owner) {}
        std::string fileVersion() override { return owner_.version; }
        bool hasNationEcTrans() override { return owner_.hasEntry; }
        std::string NationEcTrans(const std::string& address, const std::string& request,
                                  std::string& answer) override {
            // The number of requests so far picks the reply, so the sequence runs on across
            // several loads and starts over if a test clears requests. The list of replies must
            // not be empty.
            const Reply& reply = owner_.replies[std::min(owner_.requests.size(), owner_.replies.size() - 1)];
            // Stored before the throw below, so a failing call is recorded too and the next call
            // moves on to the next reply.
            owner_.requests.push_back({address, request});
            if (reply.code == "throw") throw std::runtime_error(reply.answer);
            answer = reply.answer;
            return reply.code;
        }

    private:
        FakeVoucherLibrary& owner_;
    };
};

}  // namespace vusk::test
