// Fuzz target: the leaderboard's reader of a submitted game. Whatever the bytes, it must not crash or
// throw; an accepted record keeps within its caps, writes back to JSON that reads the same, and its name
// is already clean.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameRecord.h"
#include "FuzzCheck.h"

using dunk::fuzz::Bytes;
using dunk::fuzz::Check;
using dunk::GameRecord;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(Bytes(data, size));
    const std::string cleaned = GameRecord::CleanName(bytes);
    Check(GameRecord::CleanName(cleaned) == cleaned);
    const nlohmann::json in = nlohmann::json::parse(bytes, nullptr, false);
    GameRecord record;
    std::string problem;
    if (!GameRecord::FromJson(in, record, problem)) {
        Check(!problem.empty());
        return 0;
    }
    Check(record.input.size() <= GameRecord::kMaxInputBytes && !record.name.empty());
    Check(GameRecord::CleanName(record.name) == record.name);
    GameRecord again;
    Check(GameRecord::FromJson(record.ToJson(), again, problem));
    Check(again.ToJson() == record.ToJson());
    return 0;
}
