// Fuzz target: the answer parser of the remote configuration service. Whatever the bytes, it must not
// crash or throw; an accepted answer stays within its limits and reads the same way twice.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/RemoteConfigAnswer.h"
#include "FuzzCheck.h"

using dunk::fuzz::Bytes;
using dunk::fuzz::Check;
using dunk::RemoteConfigAnswer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = Bytes(data, size);
    const RemoteConfigAnswer::Result result = RemoteConfigAnswer::Parse(bytes);
    if (!result.answer) {
        Check(!result.problem.empty());
        return 0;
    }
    const RemoteConfigAnswer& answer = *result.answer;
    Check(size <= RemoteConfigAnswer::kMaxBytes);
    Check(answer.Size() <= RemoteConfigAnswer::kMaxKeys);
    for (const char* key : {"SetAdmobOn", "SetAdsOn", "ShowHouseAds", ""}) {
        Check(answer.GetBool(key, false) == answer.GetBool(key, true) || !answer.Has(key) || answer.IsWrongType(key));
        Check(!answer.IsWrongType(key) || answer.Has(key));
    }
    const RemoteConfigAnswer::Result again = RemoteConfigAnswer::Parse(bytes);
    Check(again.answer && again.answer->Size() == answer.Size() && again.notes == result.notes);
    return 0;
}
